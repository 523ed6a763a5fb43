/*
 * Maps the dialog's radio indices and the unattended export types to format codes and channel
 * limits, counts and overwrites channel selections, and checks an export's choices in a fixed
 * order so that the destination's functions run only once the cheaper checks have passed. It also
 * checks a typed file name character by character, joins it into a destination path, works out the
 * period of an unattended export and picks the dialog's heading by language.
 */
#include "export/Regrasexportacao.h"

#include "messages/Mensagenspadrao.h"

#include "core/Arquivosexportacao.h"
#include "core/Motivos.h"
#include "core/Stringutils.h"
#include "core/Verificaconsistencias.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

int CodigoFormatoDialogo(int indice) {
    switch (indice) {
    case IndicePDF: return FormatoPDF;
    case IndiceCSV: return FormatoCSV;
    case IndiceRTF: return FormatoRTF;
    case IndiceXLS: return FormatoXLS;
    case IndiceLumoscape: return FormatoLumoscape;
    case IndiceGraventide: return FormatoGraventide;
    default: return FormatoNenhum;
    }
}

// Types 2, 7 and any unknown type fall to the default, so each of them checks CSV.
int IndiceFormatoDoTipo(int tipo) {
    switch (tipo) {
    case 1: return IndicePDF;
    case 3: return IndiceRTF;
    case 4: return IndiceXLS;
    case 5: return IndiceLumoscape;
    case 6: return IndiceGraventide;
    default: return IndiceCSV;
    }
}

int LimiteCanaisFormato(int formato) {
    switch (formato) {
    case FormatoPDF:
    case FormatoRTF: return 8;
    case FormatoLumoscape:
    case FormatoGraventide: return 16;
    default: return 0;
    }
}

// The key follows the limit's value, so only limits of 8 and 16 have a message. For example, PDF
// with 9 channels gives a limit of 8, and 9 > 8 gives "msgTelaColeta_Lim08". Lumoscape with
// exactly 16 gives an empty key.
QString ChaveLimiteCanais(int formato, int selecionados) {
    const int limite = LimiteCanaisFormato(formato);
    if (limite == 0 || selecionados <= limite) return {};
    return limite == 8 ? QStringLiteral("msgTelaColeta_Lim08") : QStringLiteral("msgTelaColeta_Lim16");
}

// CSV and XLS (2, 4) take CanaisMaximosExportacao, while 5, 6, the report 7 and any other type
// take 16.
int LimiteCanaisTipo(int tipo) {
    switch (tipo) {
    case 1:
    case 3: return 8;
    case 2:
    case 4: return CanaisMaximosExportacao;
    default: return 16;
    }
}

int ContarCanaisSelecionados(const T_LISTA_CANAIS& canais) {
    int n = 0;
    // A null element pointer counts as an empty list, whatever quantidade says.
    const int quantidade = canais.elementos ? canais.quantidade : 0;
    for (int i = 0; i < quantidade; ++i)
        if (canais.elementos[i].selecionado) ++n;
    return n;
}

void SelecionarPrimeirosCanais(T_LISTA_CANAIS& canais, int limite) {
    const int quantidade = canais.elementos ? canais.quantidade : 0;
    // Every flag is written: the library hands its elements back with flags of its own choosing, and a
    // channel beyond the limit must not slip into a format that cannot take it.
    for (int i = 0; i < quantidade; ++i) canais.elementos[i].selecionado = i < limite ? 1 : 0;
}

T_verificacao_exportacao ValidarExportacao(const T_escolhas_exportacao& escolhas, const T_destino_exportacao& destino) {
    // With the key left empty, the refusal tells the user nothing.
    const auto recusa = [](VerificacaoExportacao resultado, const QString& chave = {}) {
        T_verificacao_exportacao recusada;
        recusada.resultado = resultado;
        recusada.chave = chave;
        return recusada;
    };
    // The channel limit is checked first, so too many channels are reported even when the name is
    // also wrong.
    const QString limite = ChaveLimiteCanais(escolhas.formato, escolhas.selecionados);
    if (!limite.isEmpty()) return recusa(VerificacaoExportacao::LimiteCanais, limite);
    // The name first: an empty or unusable name is the user's to mend before any test of the folder.
    if (escolhas.nomeArquivo.isEmpty()) return recusa(VerificacaoExportacao::NomeVazio);
    if (!VerificarNomeArquivoExportacao(escolhas.nomeArquivo))
        return recusa(VerificacaoExportacao::NomeInvalido, QStringLiteral("msgExpNomeInvalido"));
    if (!escolhas.relatorio && escolhas.separadorFaltando)
        return recusa(VerificacaoExportacao::SeparadorVazio, QStringLiteral("msgExpSeparadorVazio"));
    // Preparar runs only after every check on the choices has passed, because it sets the
    // service's destination and format code.
    const QString caminho = destino.Preparar();
    if (caminho.isEmpty()) return recusa(VerificacaoExportacao::PastaAusente);
    // The writable test leaves a file behind for a moment, so it runs only once the folder is
    // known to exist.
    if (const int erro = destino.ObterErroGravacao(caminho); erro != 0) {
        T_verificacao_exportacao recusada = recusa(VerificacaoExportacao::PastaNaoGravavel, ChaveErroSalvar(erro));
        // The folder reported is the absolute folder of the document's path, not the path itself.
        recusada.pasta = QFileInfo(caminho).absolutePath();
        recusada.erroSistema = erro;
        return recusada;
    }
    T_verificacao_exportacao aceita;
    // Only an accepted result asks whether the document exists; every refusal leaves sobrescrever
    // false.
    aceita.sobrescrever = destino.VerificarExiste(caminho);
    return aceita;
}

bool VerificarNomeArquivoExportacao(const QString& nome) {
    // ".." is refused anywhere in the name, so "a..b" fails as well.
    if (nome.isEmpty() || nome.contains(QLatin1String(".."))) return false;
    // A name that starts with a dot makes a hidden file ("." itself, "..csv"); one that starts or ends with a
    // blank or ends with a dot cannot be told apart in a listing from the name without them ("   .csv").
    if (nome.front() == u'.' || nome.back() == u'.' || nome.front().isSpace() || nome.back().isSpace()) return false;
    for (qsizetype i = 0; i < nome.size(); ++i) {
        const QChar c = nome.at(i);
        char32_t caractere = c.unicode();
        // A high surrogate followed by a low one is joined into one code point for the
        // hidden-character test, and i steps past the low half. A surrogate without its partner
        // refuses the name.
        if (c.isHighSurrogate() && i + 1 < nome.size() && nome.at(i + 1).isLowSurrogate())
            caractere = QChar::surrogateToUcs4(c, nome.at(++i));
        else if (c.isSurrogate())
            return false;  // half a character
        // A name shown as another than the file's, or with something hidden in it.
        if (VerificarCaractereOculto(caractere)) return false;
        // The same filter the typing uses: a character it turns into null is one the user could
        // not have typed.
        QChar tecla = c;
        FiltrarTeclaNomeArquivo(tecla);
        if (tecla.isNull()) return false;
    }
    return true;
}

QString MontarDestinoExportacao(const QString& pasta, const QString& nome, int formato) {
    const QString extensao = ExtensaoFormato(formato);
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir() || !VerificarNomeArquivoExportacao(nome) || extensao.isEmpty())
        return {};
    // cleanPath normalizes the separators of the joined path.
    return QDir::cleanPath(QDir(pasta).filePath(nome + extensao));
}

bool CalcularPeriodoExportacao(bool temIntervalo, double primeiro, double ultimo, int dias, double agora,
                               double& inicio, double& fim) {
    // For example, with dias 7, agora 100 and the interval [95, 98], a becomes 93 and is raised to
    // 95, while b becomes 100 and is cut to 98. With the interval [80, 90], a is 93 and b is 90,
    // so a > b and the function returns false.
    if (!temIntervalo || primeiro > ultimo) return false;
    double a = primeiro, b = ultimo;
    if (dias != 0) {
        a = agora - dias;
        b = agora;
        if (primeiro > a) a = primeiro;
        if (ultimo < b) b = ultimo;
    }
    if (a > b) return false;
    inicio = a;
    fim = b;
    return true;
}

QString TextoMensagemExportacao(const QMap<QString, QString>& mensagens, const QString& chave) {
    return ObterTextoMensagem(mensagens, chave);
}

QString TituloDialogoExportacao(const QString& idioma, bool relatorio) {
    // The comparison is made after trimming and upper-casing, so " english" matches. "2" selects
    // English and "1" selects Spanish.
    const QString n = idioma.trimmed().toUpper();
    if (n == QLatin1String("2") || n == QLatin1String("ENGLISH") || n == QLatin1String("INGLES"))
        return relatorio ? QStringLiteral("Report") : QStringLiteral("Export");
    if (n == QLatin1String("1") || n == QLatin1String("SPANISH") || n == QLatin1String("ESPANOL") ||
        n == QString::fromUtf8("ESPAÑOL") || n == QLatin1String("ESPANHOL"))
        return relatorio ? QStringLiteral("Informe") : QString::fromUtf8("Exportação");
    return relatorio ? QString::fromUtf8("Relatório") : QString::fromUtf8("Exportação");
}
