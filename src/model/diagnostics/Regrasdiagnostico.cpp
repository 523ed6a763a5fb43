/*
 * Turns the raw values the diagnostics screen reads into the texts it shows. Texts that depend on
 * language are looked up by key in the message map the caller passes, and fixed texts come from
 * small tables indexed by the value. An index outside a table gives a blank, an empty text or no
 * value at all, depending on the function. The alarm helpers clamp counts to the number of alarm
 * boxes before they use them.
 */
#include "diagnostics/Regrasdiagnostico.h"

#include "core/Datahora.h"
#include "core/Formatonumerico.h"
#include "core/Utils.h"

#include <algorithm>

namespace RegrasDiagnostico {

namespace {
QString Mensagem(const MapaMensagens& mensagens, const char* chave) {
    return mensagens.value(QString::fromLatin1(chave));
}
}  // namespace

// rightJustified does not truncate by default, so a serial number longer than eight characters is
// kept whole.
QString TextoNumeroSerie(const QString& numeroSerie) { return numeroSerie.rightJustified(8, u'0'); }

QString TextoFirmware(double versao) { return VirgulaParaPonto(CFormatoNumerico::FormatarFixo(versao, 2)); }

std::optional<QString> TextoModoSerial(int32_t modo, const MapaMensagens& mensagens) {
    switch (modo) {
    case 0: return Mensagem(mensagens, "msgTelaDiagDesabilitado");
    case 1: return Mensagem(mensagens, "msgTelaDiagMestre");
    case 2: return Mensagem(mensagens, "msgTelaDiagEscravo");
    default: return std::nullopt;
    }
}

QString TextoBaudRate(int32_t indice) {
    static const char* const taxas[] = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
    // The table size is cast to int32_t so a negative index fails the signed test; index 3 gives
    // "9600", index 8 gives " ".
    if (indice < 0 || indice >= int32_t(std::size(taxas))) return QStringLiteral(" ");
    return QString::fromLatin1(taxas[indice]);
}

QString TextoParidade(int32_t indice, const MapaMensagens& mensagens) {
    switch (indice) {
    case 0: return Mensagem(mensagens, "msgTelaDiagPar");
    case 1: return Mensagem(mensagens, "msgTelaDiagImpar");
    case 2: return Mensagem(mensagens, "msgTelaDiagNenhum");
    default: return QStringLiteral(" ");
    }
}

// The widening to qint64 keeps INT32_MAX + 1 from overflowing; index 0 gives "1".
QString TextoBitsParada(int32_t indice) { return QString::number(qint64(indice) + 1); }

QString TextoRelogio(double dataHora) {
    return CDataHora::ParaQDateTime(dataHora).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString TextoCondicao(int32_t condicao) {
    static const char* const condicoes[] = {">", ">=", "<", "<=", "==", "!="};
    // Codes are 1-based: code 3 reads condicoes[2], "<"; codes 0 and 7 give an empty text.
    if (condicao < 1 || condicao > int32_t(std::size(condicoes))) return QString();
    return QString::fromLatin1(condicoes[condicao - 1]);
}

QString TextoAlarme(const T_alarme& alarme) {
    return alarme.NomeCanal + u' ' + TextoCondicao(alarme.Condicao) + u' ' +
           CFormatoNumerico::FormatarFixo(alarme.ValorReferencia, 3);
}

// For example, 40 gives 32 and -1 gives 0.
int AlarmesVisiveis(int32_t numeroAlarmes) { return std::clamp<int32_t>(numeroAlarmes, 0, int32_t(NumAlarmes)); }

QString TextoNumeroAlarmes(int32_t numeroAlarmes) { return QString::number(std::max<int32_t>(numeroAlarmes, 0)); }

int ContarAlarmesAtivos(const T_status_alarmes& estados, int visiveis) {
    // Clamped again here so the counted range never runs past the first NumAlarmes states,
    // whatever the caller passes.
    visiveis = std::clamp(visiveis, 0, int(NumAlarmes));
    return int(std::count_if(estados.begin(), estados.begin() + visiveis, [](int32_t e) { return e != 0; }));
}

}  // namespace RegrasDiagnostico
