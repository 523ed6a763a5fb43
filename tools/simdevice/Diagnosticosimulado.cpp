#include "Diagnosticosimulado.h"

#include "Dispositivosimulado.h"

#include "core/Registradoresdispositivo.h"
#include "model/config/Dadosconfiguracao.h"

#include <QByteArray>
#include <QDate>
#include <QTime>

#include <bit>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Identity and status.
constexpr int RegSerie = 0;         // two halves of four decimal digits
constexpr int RegFirmware = 2;      // version times 100
constexpr int RegEnderecoIP = 648;  // first octet in the low byte
constexpr int RegAlarmesAltos = 735;
constexpr int RegAlarmesBaixos = 736;
constexpr int RegRelogio = 738;  // seconds, minutes, hours, day, month, year
constexpr int RegistrosRelogio = 6;
constexpr int RegCartaoSD = 745;  // present, then capacity and free space in four registers each
constexpr int RegPenDrive = 754;
constexpr int RegFlash = 763;  // capacity and free space in two registers each
constexpr int RegAquisicao = 768;
constexpr int RegIHM = 769;
constexpr int RegLinkEthernet = 771;
constexpr int RegComando = 990;  // 1 starts logging, 2 ends it
constexpr int RegControleRegistros = RegistradoresDispositivo::ControleRegistros;
using RegistradoresDispositivo::BitFimComModbus;
using RegistradoresDispositivo::BitInicioComModbus;
using RegistradoresDispositivo::BitRegistrosDesabilitados;
constexpr int RegPortaSerial = 1504;  // mode, address, baud-rate index, parity index, stop-bits index
constexpr int RegTagEquipamento = 2520;
constexpr int RegModelo = 5232;
constexpr int RegEthernetHabilitada = 5497;
constexpr int RegIPAutomatico = 5498;  // 1: address, mask, gateway and DNS from DHCP
constexpr int RegMac = 10002;

// Live values and the switches of the channels they belong to.
constexpr int NumAnalogicos = int(NumCanaisAnalogicos), NumDigitais = int(NumCanaisDigitais),
              NumRemotos = int(NumCanaisRemotos), NumVirtuais = int(NumCanaisVirtuais);
constexpr int RegValorAnalogico = 224;  // + 2i, IEEE single, high word first
constexpr int RegValorDigital = 240;
constexpr int RegValorRemoto = 256;
constexpr int RegValorRemotoInteiro = 32;  // + i: the remote value again, as one signed register
constexpr int RegValorVirtual = 384;
constexpr int RegIntervaloAnalogico = 1403;  // scan interval, tenths of a millisecond
constexpr int RegHabAnalogicos = 1466;       // bit i: channel i enabled
constexpr int RegHabDigitais = 1467;
constexpr int RegHabRemotos = 1468;     // four registers
constexpr int RegPollingRemoto = 2260;  // interval (tenths of a second), retries, time-out and gap (ms)
constexpr int RegHabVirtuais = 1472;    // eight registers
int RegNivel0(int i) { return 2227 + 4 * i; }
int RegNivel1(int i) { return 2229 + 4 * i; }

// Alarm table: the count, then eight registers per alarm (source channel, set point, condition, ...).
constexpr int RegNumAlarmes = 5240;
constexpr int RegAlarmes = 5241;
constexpr int RegistrosAlarme = 8;

// Demonstration configuration: a channel's tag and unit in the registers every text of its kind takes.
using RegistradoresDispositivo::RegistradoresTag;
using RegistradoresDispositivo::RegistradoresUnidade;
int RegTagAnalogico(int i) { return 2528 + RegistradoresTag * i; }
int RegTagDigital(int i) { return 2592 + RegistradoresTag * i; }
int RegTagRemoto(int i) { return 2656 + RegistradoresTag * i; }
int RegTagVirtual(int i) { return 3168 + RegistradoresTag * i; }
int RegUnidadeAnalogico(int i) { return 4192 + RegistradoresUnidade * i; }
int RegUnidadeRemoto(int i) { return 4272 + RegistradoresUnidade * i; }
int RegUnidadeVirtual(int i) { return 4592 + RegistradoresUnidade * i; }
int RegErroAnalogico(int i) { return 1033 + 2 * i; }
int RegCasasAnalogico(int i) { return 1025 + i; }
int RegErroRemoto(int i) { return 1049 + i; }
int RegFormulaVirtual(int i) { return 1843 + 3 * i; }
int RegErroVirtual(int i) { return 1113 + 2 * i; }
// Logging: the memory (0 flash), the interval (in tenths of a millisecond, or seconds, minutes, hours) and
// the logging flags (analog, digital, remote in four registers, virtual in eight).
constexpr int RegMemoriaRegistro = 1419;
constexpr int RegUnidades100MS = 1426;
constexpr int RegIntervaloRegistro = 1427;
constexpr int RegMascarasRegistro = 1484;

uint32_t Bits(float v) { return std::bit_cast<uint32_t>(v); }
float DeBits(uint16_t alta, uint16_t baixa) { return std::bit_cast<float>((uint32_t(alta) << 16) | baixa); }

void EscreverFloat(uint16_t* r, int registrador, float v) {
    r[registrador] = uint16_t(Bits(v) >> 16);
    r[registrador + 1] = uint16_t(Bits(v) & 0xFFFF);
}

bool Habilitado(const uint16_t* r, int primeiro, int i) { return (r[primeiro + i / 16] >> (i % 16)) & 1; }

bool Cobre(const CDispositivoSimulado::Requisicao& q, int inicio, int fim) {
    const int ultimo = q.endereco + std::max(q.quantidade, 1) - 1;
    return q.endereco < fim && ultimo >= inicio;
}

// A read that sees any of the registers the device keeps renewing.
bool LeDinamico(const CDispositivoSimulado::Requisicao& q) {
    return q.funcao == 3 && (Cobre(q, RegValorRemotoInteiro, RegValorRemotoInteiro + NumRemotos) ||
                             Cobre(q, RegValorAnalogico, RegValorVirtual + 2 * NumVirtuais) ||
                             Cobre(q, RegAlarmesAltos, RegRelogio + RegistrosRelogio));
}

constexpr double DoisPi = 2.0 * std::numbers::pi;

struct Estado {
    CDiagnosticoSimulado::Relogio relogio;
    QDateTime inicio;
    qint64 deslocamentoMs = 0;  // device clock minus host clock

    QDateTime Agora() const { return relogio ? relogio() : QDateTime::currentDateTime(); }
    double Segundos(const QDateTime& agora) const { return inicio.msecsTo(agora) / 1000.0; }

    void RenovarRelogio(uint16_t* r, const QDateTime& agora) const {
        const QDateTime d = agora.addMSecs(deslocamentoMs);
        const int campos[RegistrosRelogio] = {d.time().second(), d.time().minute(), d.time().hour(),
                                              d.date().day(),    d.date().month(),  d.date().year()};
        for (int k = 0; k < RegistrosRelogio; ++k) r[RegRelogio + k] = uint16_t(campos[k]);
    }

    // One clock register written: that field of the device's present time changes; a combination that is
    // no date (31 in a month of 30 days) leaves the clock as it was.
    void EscreverRelogio(int campo, int16_t valor, const QDateTime& agora) {
        const QDateTime d = agora.addMSecs(deslocamentoMs);
        int c[RegistrosRelogio] = {d.time().second(), d.time().minute(), d.time().hour(),
                                   d.date().day(),    d.date().month(),  d.date().year()};
        c[campo] = valor;
        const QDate data(c[5], c[4], c[3]);
        const QTime hora(c[2], c[1], c[0]);
        if (!data.isValid() || !hora.isValid()) return;
        deslocamentoMs = agora.msecsTo(QDateTime(data, hora));
    }

    static void RenovarValores(uint16_t* r, double t) {
        for (int i = 0; i < NumAnalogicos; ++i)
            if (Habilitado(r, RegHabAnalogicos, i))
                EscreverFloat(r, RegValorAnalogico + 2 * i, CDiagnosticoSimulado::ValorAnalogico(i, t));
        for (int i = 0; i < NumDigitais; ++i) {
            if (!Habilitado(r, RegHabDigitais, i)) continue;
            float nivel0 = DeBits(r[RegNivel0(i)], r[RegNivel0(i) + 1]);
            float nivel1 = DeBits(r[RegNivel1(i)], r[RegNivel1(i) + 1]);
            if (nivel0 == 0.0f && nivel1 == 0.0f) nivel1 = 1.0f;  // levels never set: plain 0 and 1
            EscreverFloat(r, RegValorDigital + 2 * i, CDiagnosticoSimulado::NivelDigital(i, t) ? nivel1 : nivel0);
        }
        for (int i = 0; i < NumRemotos; ++i) {
            if (!Habilitado(r, RegHabRemotos, i)) continue;
            // The device keeps a remote value twice: as a single with the other live values, and as the
            // signed register it polled; both say the same.
            const int16_t v = CDiagnosticoSimulado::ValorRemoto(i, t);
            EscreverFloat(r, RegValorRemoto + 2 * i, float(v));
            r[RegValorRemotoInteiro + i] = uint16_t(v);
        }
        // Virtual channels in order, so one may build on an earlier one.
        for (int i = 0; i < NumVirtuais; ++i)
            if (Habilitado(r, RegHabVirtuais, i)) EscreverFloat(r, RegValorVirtual + 2 * i, ValorVirtual(r, i, t));
    }

    // A constant and a sum of two live values are computed as the device would; every other operator
    // gives a swing of its own.
    static float ValorVirtual(const uint16_t* r, int i, double t) {
        const int f = RegFormulaVirtual(i);
        const int operador = r[f + 2] & 0xFF;
        if (operador == OpConstante) return DeBits(r[f], r[f + 1]);
        float a = 0.0f, b = 0.0f;
        if (operador == OpSoma && ValorReferencia(r, int16_t(r[f]), a) && ValorReferencia(r, int16_t(r[f + 1]), b))
            return a + b;
        return CDiagnosticoSimulado::ValorVirtual(i, t);
    }

    // The live value behind a channel reference, or false for a reference to no live value.
    static bool ValorReferencia(const uint16_t* r, int referencia, float& valor) {
        const bool valorVivo =
            referencia >= RegValorAnalogico && referencia < RegValorVirtual + 2 * NumVirtuais && referencia % 2 == 0;
        if (!valorVivo) return false;
        valor = DeBits(r[referencia], r[referencia + 1]);
        return true;
    }

    // An alarm is active while its condition holds on its source channel's value (the hysteresis only
    // delays the way back; a simulated value crosses cleanly).
    static void RenovarAlarmes(uint16_t* r) {
        const int numero = std::clamp(int(int16_t(r[RegNumAlarmes])), 0, int(NumAlarmes));
        uint32_t ativos = 0;
        for (int k = 0; k < numero; ++k) {
            const int b = RegAlarmes + RegistrosAlarme * k;
            float valor = 0.0f;
            if (!ValorReferencia(r, int16_t(r[b]), valor)) continue;
            const float referencia = DeBits(r[b + 1], r[b + 2]);
            bool ativo = false;
            switch (r[b + 3]) {
            case 1: ativo = valor > referencia; break;
            case 2: ativo = valor >= referencia; break;
            case 3: ativo = valor < referencia; break;
            case 4: ativo = valor <= referencia; break;
            case 5: ativo = valor == referencia; break;
            case 6: ativo = valor != referencia; break;
            default: break;
            }
            if (ativo) ativos |= 1u << k;
        }
        r[RegAlarmesBaixos] = uint16_t(ativos & 0xFFFF);
        r[RegAlarmesAltos] = uint16_t(ativos >> 16);
    }

    // The logging commands act only when the control word allows them and logging is not off.
    static void ExecutarComando(uint16_t* r) {
        const uint16_t controle = r[RegControleRegistros];
        const bool desligado = controle & BitRegistrosDesabilitados;
        if (r[RegComando] == 1 && !desligado && (controle & BitInicioComModbus)) r[RegAquisicao] = 1;
        if (r[RegComando] == 2 && !desligado && (controle & BitFimComModbus)) r[RegAquisicao] = 0;
    }

    void Tratar(uint16_t* r, const CDispositivoSimulado::Requisicao& q) {
        const QDateTime agora = Agora();
        if (q.funcao == 6) {
            if (q.endereco >= RegRelogio && q.endereco < RegRelogio + RegistrosRelogio)
                EscreverRelogio(q.endereco - RegRelogio, int16_t(q.valor), agora);
            else if (q.endereco == RegComando)
                ExecutarComando(r);
            else if (q.endereco == RegControleRegistros && (q.valor & BitRegistrosDesabilitados))
                r[RegAquisicao] = 0;  // logging switched off
            return;
        }
        if (!LeDinamico(q)) return;
        RenovarRelogio(r, agora);
        RenovarValores(r, Segundos(agora));
        RenovarAlarmes(r);
    }
};

}  // namespace

void CDiagnosticoSimulado::Instalar(CDispositivoSimulado& dispositivo, Relogio relogio) {
    auto estado = std::make_shared<Estado>();
    estado->relogio = std::move(relogio);
    estado->inicio = estado->Agora();
    dispositivo.AdicionarComportamento(
        [estado](uint16_t* registros, const CDispositivoSimulado::Requisicao& q) { estado->Tratar(registros, q); });
}

float CDiagnosticoSimulado::ValorAnalogico(int canal, double segundos) {
    // A slow swing with a faster ripple on it, each channel a little higher and out of phase.
    return float(20.0 + 3.0 * canal + 5.0 * std::sin(DoisPi * segundos / 60.0 + canal) +
                 0.4 * std::sin(DoisPi * segundos / 7.0 + 2.0 * canal));
}

int16_t CDiagnosticoSimulado::ValorRemoto(int canal, double segundos) {
    return int16_t(std::lround(100.0 + 10.0 * (canal % 8) + 20.0 * std::sin(DoisPi * segundos / 45.0 + canal)));
}

float CDiagnosticoSimulado::ValorVirtual(int canal, double segundos) {
    return float(50.0 + 25.0 * std::sin(DoisPi * segundos / 90.0 + 0.5 * canal));
}

bool CDiagnosticoSimulado::NivelDigital(int canal, double segundos) {
    return (static_cast<long long>(std::floor(segundos / 5.0)) + canal) % 2 != 0;
}

void CDiagnosticoSimulado::DefinirIdentidade(CDispositivoSimulado& d) {
    d.DefinirRegistros(RegSerie, {12, 3456});  // serial number 00123456
    d.DefinirRegistro(RegFirmware, 215);       // firmware 2.15
    d.DefinirTexto(RegTagEquipamento, RegistradoresTag, "Simulador");
    d.DefinirTexto(RegModelo, RegistradoresTag, "Veltracordo 8A");
    d.DefinirRegistros(RegMac, {0x12, 0x3456});           // 02:5C:3E:12:34:56
    d.DefinirRegistros(RegEnderecoIP, {0x007F, 0x0100});  // 127.0.0.1, where it is served
    d.DefinirRegistro(RegEthernetHabilitada, 1);
    // RS485 slave 1 at 19200 baud, no parity, one stop bit.
    d.DefinirRegistros(RegPortaSerial, {2, 1, 4, 2, 0});
    d.DefinirRegistro(RegIHM, 1);
    d.DefinirRegistro(RegPenDrive, 0);
    d.DefinirRegistro(RegLinkEthernet, 1);
    // 16 MiB of flash with 10,719,232 bytes free (a low word above 0x7FFF, as real sizes have).
    d.DefinirRegistros(RegFlash, {0x0100, 0x0000, 0x00A3, 0x9000});
    // A 4 GB card: 3,965,059,072 bytes, 2,147,516,416 free.
    d.DefinirRegistro(RegCartaoSD, 1);
    d.DefinirRegistros(RegCartaoSD + 1, {0, 0, 0xEC56, 0x0000, 0, 0, 0x8000, 0x8000});
    d.DefinirRegistro(RegAquisicao, 1);
    d.DefinirRegistro(RegControleRegistros, BitInicioComModbus | BitFimComModbus);
}

void CDiagnosticoSimulado::DefinirConfiguracaoDemonstracao(CDispositivoSimulado& d) {
    // Windows-1252, as the device keeps its texts; the masculine ordinal (0xBA) is what the program writes
    // for degrees, so a configuration read and walked in the editor stays as it was.
    const QByteArray graus(
        "\xBA"
        "C");
    // Master: the device polls its remote channels, so they count.
    d.DefinirRegistro(RegPortaSerial, 1);

    // The network settings from DHCP, as a device fresh from the factory has them.
    d.DefinirRegistro(RegIPAutomatico, 1);
    // The DNS server from DHCP too (indicator bit 7), as the editor sets it with an automatic address.
    d.DefinirRegistro(RegistradoresDispositivo::Indicadores, 1u << 7);

    const char* analogicos[] = {"Caldeira", "Retorno", "Ambiente", "Exaustao"};
    d.DefinirRegistro(RegIntervaloAnalogico, 10000);  // scanned once a second
    d.DefinirRegistro(RegHabAnalogicos, 0x000F);
    for (int i = 0; i < 4; ++i) {
        d.DefinirTexto(RegTagAnalogico(i), RegistradoresTag, analogicos[i]);
        d.DefinirTexto(RegUnidadeAnalogico(i), RegistradoresUnidade, graus);
        d.DefinirRegistro(RegCasasAnalogico(i), i == 3 ? 1 : 2);
        d.DefinirFloat(RegErroAnalogico(i), -9999.0f);
        // A Pt100 input over the sensor's whole range, as the editor stores a new channel.
        d.DefinirRegistro(1017 + i, 3);  // filter
        d.DefinirRegistro(1009 + i, 1);  // gain
        d.DefinirRegistro(1001 + i, 0);  // input type
        d.DefinirFloat(1369 + 4 * i, -200.0f);
        d.DefinirFloat(1371 + 4 * i, 850.0f);
    }

    const char* digitais[] = {"Bomba", "Porta"};
    d.DefinirRegistro(RegHabDigitais, 0x0003);
    for (int i = 0; i < 2; ++i) {
        d.DefinirTexto(RegTagDigital(i), RegistradoresTag, digitais[i]);
        d.DefinirFloat(RegNivel0(i), 0.0f);
        d.DefinirFloat(RegNivel1(i), 1.0f);
    }

    const char* remotos[] = {"Pressao", "Vazao"};
    d.DefinirRegistro(RegHabRemotos, 0x0003);
    d.DefinirRegistros(RegPollingRemoto, {10, 3, 500, 100});  // every second, 3 tries, 500 ms, 100 ms apart
    for (int i = 0; i < 2; ++i) {
        d.DefinirTexto(RegTagRemoto(i), RegistradoresTag, remotos[i]);
        d.DefinirTexto(RegUnidadeRemoto(i), RegistradoresUnidade, i == 0 ? "kPa" : "m3/h");
        d.DefinirRegistro(RegErroRemoto(i), uint16_t(-1));  // one signed register, like the value itself
        d.DefinirRegistros(2264 + 4 * i, {uint16_t(2 + i), 3, uint16_t(100 + 2 * i), 1});
    }

    // Virtual channel 1: the sum of the first two analog channels, two decimals.
    d.DefinirRegistro(RegHabVirtuais, 0x0001);
    d.DefinirTexto(RegTagVirtual(0), RegistradoresTag, "Soma");
    d.DefinirTexto(RegUnidadeVirtual(0), RegistradoresUnidade, graus);
    d.DefinirRegistros(RegFormulaVirtual(0), {RegValorAnalogico, RegValorAnalogico + 2, uint16_t((2 << 8) | OpSoma)});
    d.DefinirFloat(RegErroVirtual(0), -9999.0f);

    // Every channel of it logged to the flash memory once a minute, logging on and both Modbus commands
    // allowed.
    d.DefinirRegistro(RegControleRegistros, BitInicioComModbus | BitFimComModbus);
    d.DefinirRegistro(RegMemoriaRegistro, 0);
    d.DefinirRegistro(RegUnidades100MS, 0);
    d.DefinirRegistros(RegIntervaloRegistro, {0, 1, 0});
    d.DefinirRegistros(RegMascarasRegistro, {0x000F, 0x0003, 0x0003, 0, 0, 0, 0x0001});

    // The values as they stand at the start, before any read renews them (the logged records start
    // from them).
    for (int i = 0; i < 4; ++i) d.DefinirFloat(RegValorAnalogico + 2 * i, ValorAnalogico(i, 0));
    for (int i = 0; i < 2; ++i) d.DefinirFloat(RegValorDigital + 2 * i, NivelDigital(i, 0) ? 1.0f : 0.0f);
    for (int i = 0; i < 2; ++i) {
        d.DefinirFloat(RegValorRemoto + 2 * i, float(ValorRemoto(i, 0)));
        d.DefinirRegistro(RegValorRemotoInteiro + i, uint16_t(ValorRemoto(i, 0)));
    }
    d.DefinirFloat(RegValorVirtual, ValorAnalogico(0, 0) + ValorAnalogico(1, 0));

    // Three alarms: the boiler above 22 degrees, the pump on, the pressure above 110 kPa.
    struct Alarme {
        int canal;
        float referencia;
        int condicao;
    };
    const Alarme alarmes[] = {{RegValorAnalogico, 22.0f, 1}, {RegValorDigital, 1.0f, 5}, {RegValorRemoto, 110.0f, 1}};
    d.DefinirRegistro(RegNumAlarmes, 3);
    for (int k = 0; k < 3; ++k) {
        const int b = RegAlarmes + RegistrosAlarme * k;
        d.DefinirRegistro(b, uint16_t(alarmes[k].canal));
        d.DefinirFloat(b + 1, alarmes[k].referencia);
        d.DefinirRegistros(b + 3, {uint16_t(alarmes[k].condicao), 0, 0});
        d.DefinirFloat(b + 6, 0.5f);
    }
}
