// What the diagnostics reads make of a running device's registers (the configuration manager's identity,
// status, alarm states and live values), and a configuration section read from it (the remote channels, which
// the diagnostics' channel read takes too), through the communication manager over a Modbus TCP link.
//
// The target is the device: it listens on 127.0.0.1 and answers every register the link asks with a word drawn
// from the input the first time that register is asked (the same word after).
//
// Properties, each field judged against the registers the device's register table gives it, read apart from
// the program:
// - every request reads one register with function 3, the registers in the read's order (the identity: tag,
//   model, serial halves, firmware, the RS485 port with stop bits before parity, the Ethernet switch, the
//   address, the MAC; the status: the clock, the RS485 port, the address, HMI, USB stick, flash, SD card only
//   when one is present, acquisition, Ethernet; the live values: two registers a float, one a remote value);
// - a read that succeeds gives what those registers mean: a register as one number is signed 16-bit; a serial
//   half is its register's last four decimal digits; the firmware is its register times 0.01; texts and the
//   address as the device encodes them; the MAC's fourth octet is register 10002 as a signed number in
//   hexadecimal, then the two bytes of 10003; the clock's date and time of day each from their registers or each
//   their fallback; the memory sizes are unsigned words, most significant first (the SD card's kept when no card
//   is present); alarm k is bit k of 736, alarm 16 + k bit k of 735; a live value is its channel's float with
//   the high word first, or a remote channel's signed register, for the first channel of its kind that bears
//   the tag (none for a tag no channel bears; a kind that is none ends the read, false, with the values
//   before it);
// - the remote channels' section read asks its four settings, the four enable registers, then of each enabled
//   channel in turn its tag, then its four numbers, then its unit, then its error value; it gives the settings
//   and numbers signed, the first slave register unsigned, channel i enabled by bit i mod 16 of register
//   1468 + i div 16, the tag of 2656 + 8i on and the unit of 4272 + 5i on as texts, the error value register
//   1049 + i signed; a disabled channel keeps all but its switch.
//
// Input, from the front (bytes past its end read 0): the read; for the live values, the watched channels (each
// its kind, tag and the channel it sits on, or a tag only put on a channel); then the device's words, high byte
// first, in the order the registers are first asked.

#include "Apoiocodificacao.h"
#include "Apoiofuzz.h"
#include "Apoiotcp.h"

#include "config/Gerenciadorconfiguracao.h"
#include "core/Datahora.h"
#include "core/Espera.h"
#include "link/Gerenciadorcomunicacao.h"

#include <QCoreApplication>

#include <algorithm>
#include <bit>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using Fuzz::CEntrada;

struct TPedido {
    int funcao, registrador, quantidade;
};

// The device's registers: each drawn from the input when first asked.
class CRegistradores {
public:
    void Preparar(CEntrada* entrada) {
        std::lock_guard trava(m_mutex);
        m_entrada = entrada;
        m_valores.clear();
        m_pedidos.clear();
    }
    // Once the read is over: the input is the target's again.
    void Largar() {
        std::lock_guard trava(m_mutex);
        m_entrada = nullptr;
    }
    std::map<int, uint16_t> Valores() {
        std::lock_guard trava(m_mutex);
        return m_valores;
    }
    std::vector<TPedido> Pedidos() {
        std::lock_guard trava(m_mutex);
        return m_pedidos;
    }

    bool Responder(const std::vector<uint8_t>& q, std::vector<uint8_t>& r) {
        std::lock_guard trava(m_mutex);
        const int funcao = q[7];
        const int registrador = q[8] << 8 | q[9];
        const int quantidade = q[10] << 8 | q[11];
        m_pedidos.push_back({funcao, registrador, quantidade});
        r.assign(q.begin(), q.begin() + 8);
        if (funcao == 3 && quantidade == 1 && m_entrada) {
            auto [valor, novo] = m_valores.try_emplace(registrador, uint16_t(0));
            if (novo) valor->second = m_entrada->Palavra();
            r.insert(r.end(), {2, uint8_t(valor->second >> 8), uint8_t(valor->second & 0xFF)});
        } else {
            r[7] = uint8_t(funcao | 0x80);
            r.push_back(1);
        }
        r[4] = 0;
        r[5] = uint8_t(r.size() - 6);
        return true;
    }

private:
    std::mutex m_mutex;
    CEntrada* m_entrada = nullptr;
    std::map<int, uint16_t> m_valores;
    std::vector<TPedido> m_pedidos;
};

CRegistradores g_registradores;
Fuzz::CDispositivoTcp g_dispositivo;
CGerenciadorComunicacao* g_comunicacao = nullptr;

enum TLeitura { Identidade, Status, EstadosAlarmes, Valores, SecaoRemota, QuantasLeituras };

std::vector<int> Faixa(int primeiro, int quantos) {
    std::vector<int> r;
    for (int k = 0; k < quantos; ++k) r.push_back(primeiro + k);
    return r;
}
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string Descrever(const std::vector<TPedido>& pedidos) {
    std::string texto;
    for (const TPedido& p : pedidos)
        texto +=
            " f" + std::to_string(p.funcao) + "@" + std::to_string(p.registrador) + "x" + std::to_string(p.quantidade);
    return texto.empty() ? " none" : texto;
}

QString Hexa(uint32_t valor) { return QString::number(valor, 16).toUpper().rightJustified(2, u'0'); }

// The date the device's day, month and year name, if there is one.
std::optional<QDate> Data(int dia, int mes, int ano) {
    static constexpr int Dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1) return std::nullopt;
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    if (dia > Dias[mes - 1] + (mes == 2 && bissexto ? 1 : 0)) return std::nullopt;
    return QDate(ano, mes, dia);
}

// The live values asked for: the sections they are looked up in and the channels watched.
struct TCanais {
    T_canais_analogicos analogicos;
    T_canais_digitais digitais;
    T_canais_remotos remotos;
    T_canais_virtuais virtuais;
    T_mapa_canais vigiados;
};

constexpr int Remotos = int(NumCanaisRemotos);
constexpr int QuantosPorTipo[4] = {NumCanaisDigitais, NumCanaisAnalogicos, NumCanaisRemotos, NumCanaisVirtuais};

QString& Tag(TCanais& c, int tipo, int i) {
    switch (tipo) {
    case tcDigital: return c.digitais.Canais[std::size_t(i)].Tag;
    case tcAnalogico: return c.analogicos.Canais[std::size_t(i)].Tag;
    case tcRemoto: return c.remotos.Canais[std::size_t(i)].Tag;
    default: return c.virtuais.Canais[std::size_t(i)].Tag;
    }
}

TCanais Canais(CEntrada& entrada) {
    TCanais c;
    for (int tipo = 0; tipo < 4; ++tipo)
        for (int i = 0; i < QuantosPorTipo[tipo]; ++i) Tag(c, tipo, i) = QStringLiteral("c%1.%2").arg(tipo).arg(i);
    const int quantos = entrada.Byte() % 9;
    for (int k = 0; k < quantos; ++k) {
        const uint8_t tipo = entrada.Byte(), nome = entrada.Byte(), canal = entrada.Byte();
        const QString tag = QStringLiteral("T") + QChar(u'a' + nome % 6);
        // 0-3 a kind watched, 4 a kind that is none, 5-7 the tag only put on a channel.
        const int t = tipo % 8 < 4 ? tipo % 8 : tipo % 8 == 4 ? 4 : tipo % 4;
        if (t < 4) Tag(c, t, canal % QuantosPorTipo[t]) = tag;
        if (tipo % 8 <= 4) c.vigiados.insert(tag, t < 4 ? TiposCanais(t) : TiposCanais(7));
    }
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication aplicacao(*argc, *argv);
    CEspera::DefinirDormidor([](int) {});
    g_dispositivo.Iniciar(
        [](const std::vector<uint8_t>& q, std::vector<uint8_t>& r) { return g_registradores.Responder(q, r); });
    static CGerenciadorComunicacao comunicacao;
    // The device answers at once; the link's time-out only bounds a machine too busy to let it.
    if (!comunicacao.ConectarEthernet(QStringLiteral("127.0.0.1"), QString::number(g_dispositivo.Porta()),
                                      QStringLiteral("5000"), QStringLiteral("0")))
        Fuzz::Violada("the link connects to the device");
    g_comunicacao = &comunicacao;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    CEntrada entrada(dados, tamanho);
    const auto leitura = TLeitura(entrada.Byte() % QuantasLeituras);
    CGerenciadorConfiguracao configuracao;
    std::optional<TCanais> canais;
    if (leitura == Valores) {
        // The channel sections as the device's configuration was read: without a link the channel read takes
        // the sections the manager holds.
        canais = Canais(entrada);
        configuracao.DefinirComunicacao(nullptr);
        configuracao.DefinirCanaisAnalogicos(canais->analogicos);
        configuracao.DefinirCanaisDigitais(canais->digitais);
        configuracao.DefinirCanaisRemotos(canais->remotos);
        configuracao.DefinirCanaisVirtuais(canais->virtuais);
        if (!configuracao.LoadDiagCanais()) Fuzz::Violada("the channels are taken without a link");
    }
    // What the remote channels held before their read: values no register gives.
    T_canais_remotos antes;
    for (int i = 0; i < Remotos; ++i) {
        T_canal_remoto& c = antes.Canais[std::size_t(i)];
        c = {true, QStringLiteral("antes %1").arg(i), 100000 + i, -100000, 70000, 80000,
             0.5f, QStringLiteral("u%1").arg(i)};
    }
    if (leitura == SecaoRemota) configuracao.DefinirCanaisRemotos(antes);
    configuracao.DefinirComunicacao(g_comunicacao);

    g_registradores.Preparar(&entrada);
    bool ok = false;
    switch (leitura) {
    case Identidade: ok = configuracao.LoadDiagInfoGeral(); break;
    case Status: ok = configuracao.LoadDiagValrGeral(); break;
    case EstadosAlarmes: ok = configuracao.LoadDiagStatusAlarmes(); break;
    case Valores: ok = configuracao.LoadDiagValores(canais->vigiados); break;
    case SecaoRemota: ok = configuracao.LoadCanaisRemotos(); break;
    case QuantasLeituras: break;
    }
    g_registradores.Largar();
    const std::map<int, uint16_t> w = g_registradores.Valores();
    const std::vector<TPedido> pedidos = g_registradores.Pedidos();
    const std::string detalhe =
        "read " + std::to_string(int(leitura)) + (ok ? " (true)" : " (false)") + ", requests" + Descrever(pedidos);
    // A request the link gave up on (a machine too busy to let the device answer) fails the read: what it
    // gave is then not judged.
    if (!ok && leitura != Valores) return 0;
    for (const TPedido& p : pedidos)
        FUZZ_EXIGIR(p.funcao == 3 && p.quantidade == 1, "every request reads one register with function 3", detalhe);
    std::vector<int> lidos;
    for (const TPedido& p : pedidos)
        if (lidos.empty() || lidos.back() != p.registrador) lidos.push_back(p.registrador);
    const auto palavra = [&](int r) { return w.at(r); };
    const auto numero = [&](int r) { return int32_t(int16_t(w.at(r))); };
    const auto exigirOrdem = [&](const std::vector<int>& esperados) {
        FUZZ_EXIGIR(lidos == esperados, "the read asks its registers in its order", detalhe);
    };
    const auto exigirPorta = [&](int32_t modo, int32_t endereco, int32_t baud, int32_t paridade, int32_t parada) {
        FUZZ_EXIGIR(modo == numero(1504) && endereco == numero(1505) && baud == numero(1506) &&
                        paridade == numero(1507) && parada == numero(1508),
                    "the RS485 port's mode, address, baud rate, parity and stop bits are 1504 to 1508, signed",
                    detalhe);
    };

    switch (leitura) {
    case Identidade: {
        exigirOrdem(Faixa(2520, 8) + Faixa(5232, 8) + std::vector<int>{0, 1, 2, 1504, 1505, 1506, 1508, 1507, 5497} +
                    Faixa(648, 2) + Faixa(10002, 2));
        const T_TDIAGINFOGERAL d = configuracao.ObterDiagInfoGeral();
        std::vector<uint16_t> tag, modelo;
        for (int k = 0; k < 8; ++k) tag.push_back(palavra(2520 + k)), modelo.push_back(palavra(5232 + k));
        FUZZ_EXIGIR(d.TagEquipamento == Fuzz::TextoDosRegistros(tag) && d.Modelo == Fuzz::TextoDosRegistros(modelo),
                    "the tag is the text of 2520 on, the model that of 5232 on",
                    detalhe + "; " + d.TagEquipamento.toStdString() + ", " + d.Modelo.toStdString());
        // A half is the register in decimal as the download library names the device's folder: unsigned.
        const auto metade = [](uint16_t v) { return QString::number(v % 10000).rightJustified(4, u'0'); };
        FUZZ_EXIGIR(d.NumeroSerie == metade(palavra(0)) + metade(palavra(1)),
                    "the serial number is the last four digits of register 0, then of register 1",
                    detalhe + "; " + d.NumeroSerie.toStdString());
        FUZZ_EXIGIR(d.VersaoFirmware == numero(2) * 0.01, "the firmware is register 2, signed, times 0.01",
                    detalhe + "; " + std::to_string(d.VersaoFirmware));
        exigirPorta(d.ModoSerial, d.EnderecoSerial, d.BaudRateSerial, d.ParidadeSerial, d.BitsParadaSerial);
        FUZZ_EXIGIR(d.EthernetHabilitada == numero(5497), "the Ethernet switch is register 5497, signed", detalhe);
        FUZZ_EXIGIR(d.IPEquipamento == Fuzz::EnderecoDosRegistros(palavra(648), palavra(649)),
                    "the address is that of 648 and 649", detalhe + "; " + d.IPEquipamento.toStdString());
        const QString mac = QStringLiteral("02:5C:3E:") + Hexa(uint32_t(numero(10002))) + u':' +
                            Hexa(palavra(10003) >> 8) + u':' + Hexa(palavra(10003) & 0xFF);
        FUZZ_EXIGIR(d.EnderecoMAC == mac,
                    "the MAC's fourth octet is 10002 signed in hexadecimal, then the high and low bytes of 10003",
                    detalhe + "; " + d.EnderecoMAC.toStdString() + " against " + mac.toStdString());
        break;
    }
    case Status: {
        const bool cartao = numero(745) != 0;
        exigirOrdem(Faixa(738, 6) + std::vector<int>{1504, 1505, 1506, 1508, 1507, 648, 649, 769, 754} + Faixa(763, 4) +
                    std::vector<int>{745} + (cartao ? Faixa(746, 8) : std::vector<int>{}) + std::vector<int>{768, 771});
        const T_TDIAGVALRGERAL d = configuracao.ObterDiagValrGeral();
        const std::optional<QDate> data = Data(numero(741), numero(742), numero(743));
        const int h = numero(740), m = numero(739), s = numero(738);
        const bool hora = h >= 0 && h <= 23 && m >= 0 && m <= 59 && s >= 0 && s <= 59;
        const double relogio =
            CDataHora::Compor(data.value_or(QDate(2009, 12, 30)), hora ? QTime(h, m, s) : QTime(0, 0));
        FUZZ_EXIGIR(d.Relogio == relogio,
                    "the clock is the date of 741 to 743 and the time of 738 to 740, each or its fallback",
                    detalhe + "; " + std::to_string(d.Relogio) + " against " + std::to_string(relogio));
        exigirPorta(d.ModoSerial, d.EnderecoSerial, d.BaudRateSerial, d.ParidadeSerial, d.BitsParadaSerial);
        FUZZ_EXIGIR(d.IPEquipamento == Fuzz::EnderecoDosRegistros(palavra(648), palavra(649)),
                    "the address is that of 648 and 649", detalhe);
        FUZZ_EXIGIR(
            d.StatusIHM == numero(769) && d.StatusPenDrive == numero(754) && d.CartaoSDPresente == numero(745) &&
                d.StatusAquisicao == numero(768) && d.StatusEthernet == numero(771),
            "HMI, USB stick, SD card, acquisition and Ethernet are 769, 754, 745, 768 and 771, signed", detalhe);
        const auto tamanho = [&](int primeiro, int quantos) {
            uint64_t t = 0;
            for (int k = 0; k < quantos; ++k) t = t << 16 | palavra(primeiro + k);
            return t;
        };
        FUZZ_EXIGIR(d.CapacidadeFlash == tamanho(763, 2) && d.LivreFlash == tamanho(765, 2),
                    "the flash's capacity and free space are 763-764 and 765-766, unsigned, high word first",
                    detalhe + "; " + std::to_string(d.CapacidadeFlash) + ", " + std::to_string(d.LivreFlash));
        // A fresh manager read no card before.
        const uint64_t capacidade = cartao ? tamanho(746, 4) : 0, livre = cartao ? tamanho(750, 4) : 0;
        FUZZ_EXIGIR(d.CapacidadeCartaoSD == capacidade && d.LivreCartaoSD == livre,
                    "the SD card's capacity and free space are 746-749 and 750-753, unsigned, most significant "
                    "first; without a card they are kept",
                    detalhe + "; " + std::to_string(d.CapacidadeCartaoSD) + ", " + std::to_string(d.LivreCartaoSD));
        break;
    }
    case EstadosAlarmes: {
        exigirOrdem({736, 735});
        const T_status_alarmes estados = configuracao.ObterDiagStatusAlarmes();
        for (int k = 0; k < 32; ++k)
            FUZZ_EXIGIR(estados[std::size_t(k)] == ((k < 16 ? palavra(736) >> k : palavra(735) >> (k - 16)) & 1),
                        "alarm k is bit k of 736, alarm 16 + k bit k of 735", detalhe + "; alarm " + std::to_string(k));
        break;
    }
    case Valores: {
        // Each watched channel in the tags' order, up to a kind that is none.
        static constexpr int Primeiro[4] = {240, 224, 32, 384};
        std::vector<int> esperados;
        T_mapa_valores valores;
        bool aceito = true;
        std::string vigiados;
        for (auto it = canais->vigiados.cbegin(); it != canais->vigiados.cend(); ++it) {
            const int tipo = it.value();
            vigiados += " " + it.key().toStdString() + ":" + std::to_string(tipo);
            if (tipo > 3) {
                aceito = false;
                break;
            }
            int i = 0;
            while (i < QuantosPorTipo[tipo] && Tag(*canais, tipo, i) != it.key()) ++i;
            if (i == QuantosPorTipo[tipo]) continue;
            if (tipo == tcRemoto) {
                const int r = Primeiro[tipo] + i;
                esperados.push_back(r);
                if (w.count(r)) valores.insert(it.key(), float(numero(r)));
            } else {
                const int r = Primeiro[tipo] + 2 * i;
                esperados.push_back(r);
                esperados.push_back(r + 1);
                if (w.count(r) && w.count(r + 1))
                    valores.insert(it.key(), std::bit_cast<float>(uint32_t(palavra(r)) << 16 | palavra(r + 1)));
            }
        }
        const std::string detalheValores = detalhe + "; watched" + vigiados;
        FUZZ_EXIGIR(aceito || !ok, "a kind that is none ends the read with false", detalheValores);
        if (!ok) {
            // A kind that is none, or a request the link gave up on: the requests up to there.
            FUZZ_EXIGIR(lidos.size() <= esperados.size() && std::equal(lidos.begin(), lidos.end(), esperados.begin()),
                        "the read asks its registers in its order", detalheValores);
            if (aceito) return 0;
        }
        exigirOrdem(esperados);
        const T_mapa_valores lidos = configuracao.ObterDiagValores();
        FUZZ_EXIGIR(lidos.keys() == valores.keys(), "a value for each watched tag a channel of its kind bears",
                    detalheValores);
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            FUZZ_EXIGIR(std::bit_cast<uint32_t>(lidos.value(it.key())) == std::bit_cast<uint32_t>(it.value()),
                        "a live value is its first channel's float, high word first, or a remote channel's signed "
                        "register",
                        detalheValores + "; " + it.key().toStdString() + " = " + std::to_string(lidos.value(it.key())) +
                            " against " + std::to_string(it.value()));
        break;
    }
    case SecaoRemota: {
        const auto habilitado = [&](int i) { return (palavra(1468 + i / 16) >> (i % 16) & 1) != 0; };
        std::vector<int> esperados = Faixa(2260, 4) + Faixa(1468, 4);
        if (w.count(1468) && w.count(1469) && w.count(1470) && w.count(1471)) {
            for (int i = 0; i < Remotos; ++i)
                if (habilitado(i)) esperados = esperados + Faixa(2656 + 8 * i, 8);
            for (int i = 0; i < Remotos; ++i)
                if (habilitado(i)) esperados = esperados + Faixa(2264 + 4 * i, 4);
            for (int i = 0; i < Remotos; ++i)
                if (habilitado(i)) esperados = esperados + Faixa(4272 + 5 * i, 5);
            for (int i = 0; i < Remotos; ++i)
                if (habilitado(i)) esperados.push_back(1049 + i);
        }
        exigirOrdem(esperados);
        const T_canais_remotos r = configuracao.ObterCanaisRemotos();
        FUZZ_EXIGIR(r.IntervaloVarredura == numero(2260) && r.Retentativas == numero(2261) &&
                        r.TempoMaxResposta == numero(2262) && r.TempoMinEntreComandos == numero(2263),
                    "the remote settings are 2260 to 2263, signed", detalhe);
        for (int i = 0; i < Remotos; ++i) {
            const T_canal_remoto& c = r.Canais[std::size_t(i)];
            const T_canal_remoto& a = antes.Canais[std::size_t(i)];
            const std::string canal = detalhe + "; channel " + std::to_string(i);
            FUZZ_EXIGIR(c.CanalHabilitado == habilitado(i),
                        "remote channel i is enabled by bit i mod 16 of 1468 + i div 16", canal);
            if (!habilitado(i)) {
                FUZZ_EXIGIR(c.Tag == a.Tag && c.Endereco == a.Endereco && c.ComandoModbus == a.ComandoModbus &&
                                c.RegistradorInicial == a.RegistradorInicial &&
                                c.NoRegistradores == a.NoRegistradores && c.ValorErro == a.ValorErro &&
                                c.Unidade == a.Unidade,
                            "a disabled remote channel keeps all but its switch", canal);
                continue;
            }
            std::vector<uint16_t> tag, unidade;
            for (int k = 0; k < 8; ++k) tag.push_back(palavra(2656 + 8 * i + k));
            for (int k = 0; k < 5; ++k) unidade.push_back(palavra(4272 + 5 * i + k));
            FUZZ_EXIGIR(c.Tag == Fuzz::TextoDosRegistros(tag) && c.Unidade == Fuzz::TextoDosRegistros(unidade),
                        "a remote channel's tag is the text of 2656 + 8i on, its unit that of 4272 + 5i on", canal);
            const int n = 2264 + 4 * i;
            FUZZ_EXIGIR(c.Endereco == numero(n) && c.ComandoModbus == numero(n + 1) &&
                            c.RegistradorInicial == int32_t(palavra(n + 2)) && c.NoRegistradores == numero(n + 3),
                        "a remote channel's numbers are 2264 + 4i on, signed, but its first register unsigned", canal);
            FUZZ_EXIGIR(c.ValorErro == float(numero(1049 + i)), "a remote channel's error value is 1049 + i, signed",
                        canal);
        }
        break;
    }
    case QuantasLeituras: break;
    }
    return 0;
}
