// Every field of every section, from the sections' own tables: one field at a time set to a value no new
// configuration has, then written to a file and read back into a new configuration, and written to the
// simulated device (Modbus TCP on 127.0.0.1) and read back from it. The field must come back, and the
// records' comparison must see it: a row missing from a writer, a reader or the comparison, or a register
// that two rows share, shows here as that field's case. A text goes with characters of the device's code
// that Latin-1 has no byte for, and the device must hold its bytes in that code; a real goes with a value
// that needs all nine significant digits a 32-bit real has.
#include "common/Ambienteteste.h"
#include "common/Bancadatransferencia.h"
#include "common/Camposconfiguracao.h"

#include "config/Camposarquivo.h"
#include "config/Gerenciadorconfiguracao.h"
#include "core/Datahora.h"
#include "core/Espera.h"
#include "transfer/Camposregistradores.h"

#include <QtTest>

#include <functional>

namespace {

// Texts with their bytes in the device's code (Windows-1252), written out here rather than through the
// program's conversion: characters of 0x80-0x9F, which a text coded as Latin-1 sends as "?" and reads back
// as control characters. The user name is cut where the device splits its user names (after 10 and 20
// bytes), with such a character on either side of each cut.
struct TTextoDispositivo {
    QString texto;
    QByteArray bytes;
};
const TTextoDispositivo TextosDispositivo[] = {
    {QStringLiteral("\u20ACv1\u201C"), "\x80v1\x93"},
    {QStringLiteral("\u0160v2\u0178"), "\x8Av2\x9F"},
    {QStringLiteral("\u0192v3\u2122"), "\x83v3\x99"},
    {QStringLiteral("\u20ACusuario-\u0160\u201Cnome-com\u0178\u201D-1234"),
     "\x80usuario-\x8A"
     "\x93nome-com\x9F"
     "\x94-1234"},
    {QStringLiteral("\u201Eservidor.exemplo\u2026"), "\x84servidor.exemplo\x85"},
};
const QString& TextoA = TextosDispositivo[0].texto;
const QString& TextoB = TextosDispositivo[1].texto;
const QString& TextoC = TextosDispositivo[2].texto;
const QString& TextoUsuario = TextosDispositivo[3].texto;
const QString& TextoServidor = TextosDispositivo[4].texto;

// The device's bytes of one of the texts above; null for any other.
QByteArray BytesDispositivo(const QString& texto) {
    for (const TTextoDispositivo& t : TextosDispositivo)
        if (t.texto == texto) return t.bytes;
    return {};
}

// Two 32-bit reals that need all nine significant digits to come back, and that six decimals (the file's
// calibration lists) still carry.
constexpr float RealA = 123.400024f;
constexpr float RealB = -1000.10004f;

template <typename T>
struct EhArray : std::false_type {};
template <typename T, std::size_t N>
struct EhArray<std::array<T, N>> : std::true_type {};

// A value of the member's kind that differs from `atual` and that every screen and file keeps as it is.
template <typename M>
M OutroValor(const M& atual) {
    if constexpr (EhArray<M>::value) {
        M outro = atual;
        for (auto& v : outro) v = OutroValor(v);
        return outro;
    } else if constexpr (std::is_same_v<M, QString>)
        return atual == TextoA ? TextoB : TextoA;
    else if constexpr (std::is_same_v<M, QStringList>)
        return QStringList{OutroValor(atual.value(0)), TextoC};
    else if constexpr (std::is_same_v<M, bool>)
        return !atual;
    else if constexpr (std::is_same_v<M, TiposCanais>)
        return atual == tcVirtual ? tcRemoto : tcVirtual;
    else if constexpr (std::is_same_v<M, double>)
        return atual == 1.25 ? 2.5 : 1.25;
    else if constexpr (std::is_same_v<M, float>)
        return atual == RealA ? RealB : RealA;
    else
        return static_cast<M>(atual == M(7) ? 5 : 7);
}

struct Caso {
    QString nome;
    std::function<void(T_configuracao&)> alterar;
    std::function<bool(const T_configuracao&, const T_configuracao&)> igual;
};

// One case per value or list row of `tabela`, the record reached in a configuration through `registro`
// (a table's entries have cases of their own).
template <typename R, typename Tabela>
void AdicionarCasos(QList<Caso>& casos, const QString& secao, const Tabela& tabela,
                    std::function<R&(T_configuracao&)> registro) {
    const auto adicionar = [&]<typename Campo>(const Campo& campo) {
        if constexpr (!requires { campo.campos; }) {
            const auto membro = campo.membro;
            casos.append({secao + "." + QString::fromLatin1(campo.elemento),
                          [=](T_configuracao& c) {
                              auto& valor = registro(c).*membro;
                              valor = OutroValor(valor);
                          },
                          [=](const T_configuracao& a, const T_configuracao& b) {
                              auto& ra = registro(const_cast<T_configuracao&>(a));
                              auto& rb = registro(const_cast<T_configuracao&>(b));
                              return ra.*membro == rb.*membro;
                          }});
        }
    };
    std::apply([&](const auto&... campo) { (adicionar(campo), ...); }, tabela);
}

QList<Caso> Casos() {
    namespace T = CamposArquivo;
    using C = T_configuracao;
    QList<Caso> casos;
    // Channel tables: the last entry, so a writer or reader that stops short is caught.
    AdicionarCasos<T_config_gerais>(
        casos, "ConfigGerais", T::ConfigGerais, [](C & c) -> auto& { return c.ConfigGerais; });
    AdicionarCasos<T_interf_serial>(
        casos, "InterfaceSerial", T::InterfaceSerial, [](C & c) -> auto& { return c.InterfaceSerial; });
    AdicionarCasos<T_interf_ethernet>(
        casos, "InterfaceEthernet", T::InterfaceEthernet, [](C & c) -> auto& { return c.InterfaceEthernet; });
    AdicionarCasos<T_canais_analogicos>(
        casos, "CanaisAnalogicos", T::CanaisAnalogicos, [](C & c) -> auto& { return c.CanaisAnalogicos; });
    AdicionarCasos<T_canal_analogico>(
        casos, "CanaisAnalogicos.Canal", T::CanalAnalogico,
        [](C & c) -> auto& { return c.CanaisAnalogicos.Canais.back(); });
    AdicionarCasos<T_canal_digital>(
        casos, "CanaisDigitais.Canal", T::CanalDigital, [](C & c) -> auto& { return c.CanaisDigitais.Canais.back(); });
    AdicionarCasos<T_rele>(
        casos, "CanaisDigitais.Rele", T::Rele, [](C & c) -> auto& { return c.CanaisDigitais.Reles.back(); });
    AdicionarCasos<T_canais_remotos>(
        casos, "CanaisRemotos", T::CanaisRemotos, [](C & c) -> auto& { return c.CanaisRemotos; });
    AdicionarCasos<T_canal_remoto>(
        casos, "CanaisRemotos.Canal", T::CanalRemoto, [](C & c) -> auto& { return c.CanaisRemotos.Canais.back(); });
    AdicionarCasos<T_canal_virtual>(
        casos, "CanaisVirtuais.Canal", T::CanalVirtual, [](C & c) -> auto& { return c.CanaisVirtuais.Canais.back(); });
    AdicionarCasos<T_registros>(
        casos, "Registros", T::Registros, [](C & c) -> auto& { return c.Registros; });
    AdicionarCasos<T_alarmes>(
        casos, "Alarmes", T::Alarmes, [](C & c) -> auto& { return c.Alarmes; });
    AdicionarCasos<T_alarme>(
        casos, "Alarmes.Alarme", T::Alarme, [](C & c) -> auto& { return c.Alarmes.Alarmes.back(); });
    return casos;
}

// ---------------------------------------------------------------------------------------------------
// Registers

// A section's transfer through the manager: its record sent, then read back.
struct SecaoDispositivo {
    std::function<bool(CGerenciadorConfiguracao&, const T_configuracao&)> enviar;
    std::function<bool(CGerenciadorConfiguracao&)> ler;
};

// Where a text lies on the device: `n` registers from `registrador`, holding `bytes` two a register, the first
// in the high byte, zeros after.
struct TLugarTexto {
    int registrador;
    int n;
    QByteArray bytes;
};

struct CasoRegistrador {
    QString nome;
    SecaoDispositivo secao;
    std::function<void(T_configuracao&)> alterar;
    std::function<bool(const T_configuracao&, const T_configuracao&)> igual;
    // The texts a write of the changed configuration leaves on the device; none for a value of another kind.
    std::function<QList<TLugarTexto>(const T_configuracao&)> textos = {};
};

template <typename R, typename M>
CasoRegistrador CasoMembro(const QString& nome, const SecaoDispositivo& secao,
                           std::function<R&(T_configuracao&)> registro, M R::*membro, bool bit) {
    return {nome, secao,
            [=](T_configuracao& c) {
                M& valor = registro(c).*membro;
                // A bit carries 1 or 0 of a whole-number member.
                if constexpr (std::is_integral_v<M> && !std::is_same_v<M, bool>)
                    valor = bit ? M(valor == 0) : OutroValor(valor);
                else
                    valor = OutroValor(valor);
            },
            [=](const T_configuracao& a, const T_configuracao& b) {
                return registro(const_cast<T_configuracao&>(a)).*membro ==
                       registro(const_cast<T_configuracao&>(b)).*membro;
            }};
}

// The place of a text member on the device: its `n` registers from `registrador`.
template <typename R>
std::function<QList<TLugarTexto>(const T_configuracao&)> LugarTexto(std::function<R&(T_configuracao&)> registro,
                                                                    QString R::*membro, int registrador, int n) {
    return [=](const T_configuracao& c) {
        const QString& texto = registro(const_cast<T_configuracao&>(c)).*membro;
        return QList<TLugarTexto>{{registrador, n, BytesDispositivo(texto)}};
    };
}

// One case per member a row of a register table carries: the section record's own through `registro`,
// an element's (the last one, number `ultimo`, enabled) through `elemento`.
template <typename Registro, typename E>
struct CAdicionarCasos {
    QList<CasoRegistrador>& casos;
    QString nome;
    SecaoDispositivo secao;
    std::function<Registro&(T_configuracao&)> registro;
    std::function<E&(T_configuracao&)> elemento;
    int ultimo;

    QString Nome(int registrador) const { return nome + "@" + QString::number(registrador); }
    template <typename M>
    void operator()(const TCampoRegistrador<Registro, M>& l) {
        if constexpr (std::is_same_v<M, QString>)
            if (l.codificacao == TCodificacao::EnderecoIP)
                return Fixo(l.registrador, l.membro, QStringLiteral("10.1.2.3"));
        casos.append(CasoMembro(Nome(l.registrador), secao, registro, l.membro, false));
        if constexpr (std::is_same_v<M, QString>)
            casos.last().textos = LugarTexto(registro, l.membro, l.registrador, l.tamanho);
    }
    template <typename M>
    void operator()(const TCampoRegistrador<E, M>& l) {
        casos.append(CasoMembro(Nome(l.registrador), secao, elemento, l.membro, false));
        if constexpr (std::is_same_v<M, QString>)
            casos.last().textos = LugarTexto(elemento, l.membro, l.registrador + l.passo * ultimo, l.tamanho);
        // The device keeps this real as a whole number: a value with a fraction would not come back.
        if constexpr (std::is_floating_point_v<M>)
            if (l.codificacao == TCodificacao::InteiroDeReal) {
                const auto e = elemento;
                const auto membro = l.membro;
                casos.last().alterar = [=](T_configuracao& c) {
                    M& valor = e(c).*membro;
                    valor = valor == M(-1234) ? M(4321) : M(-1234);
                };
            }
    }
    template <typename M>
    void operator()(const TBits<E, M>& l) {
        casos.append(CasoMembro(Nome(l.registrador), secao, elemento, l.membro, true));
    }
    template <std::size_t K>
    void operator()(const TBits<Registro, std::array<bool, K>>& l) {
        casos.append(CasoMembro(Nome(l.registrador), secao, registro, l.membro, true));
    }
    // A moment the device keeps to the second: a date and time, or a time of day alone.
    void operator()(const TMomento& l) {
        const auto membro = l.membro;
        const double valor =
            l.comData ? CDataHora::Compor(QDate(2020, 5, 6), QTime(7, 8, 9)) : CDataHora::DeHora(QTime(0, 0, 17));
        const auto r = registro;
        casos.append({Nome(l.registrador), secao, [=](T_configuracao& c) { r(c).*membro = valor; },
                      [=](const T_configuracao& a, const T_configuracao& b) {
                          return r(const_cast<T_configuracao&>(a)).*membro == r(const_cast<T_configuracao&>(b)).*membro;
                      }});
    }
    // Derived on a read, not carried.
    void operator()(const TRotulosAlarme&) {}
    void operator()(const TPausa&) {}
    template <typename Linhas>
    void operator()(const TSe<Registro, Linhas>& se) {
        std::apply([this](const auto&... l) { ((*this)(l), ...); }, se.linhas);
    }
    // The Ethernet interface's own kinds, each with a value of its form.
    template <typename M>
    void Fixo(int registrador, M Registro::*membro, M valor, const QString& sufixo = {}) {
        const auto r = registro;
        casos.append({Nome(registrador) + sufixo, secao, [=](T_configuracao& c) { r(c).*membro = valor; },
                      [=](const T_configuracao& a, const T_configuracao& b) {
                          return r(const_cast<T_configuracao&>(a)).*membro == r(const_cast<T_configuracao&>(b)).*membro;
                      }});
    }
    void operator()(const TServidor& l) {
        Fixo(l.registradorIP, l.membro, QStringLiteral("10.4.5.6"), "(address)");
        Fixo(l.registradorNome, l.membro, TextoServidor, "(name)");
        casos.last().textos = LugarTexto(registro, l.membro, l.registradorNome, RegistradoresNome);
    }
    // Longer than its first group of registers, so it goes over both.
    void operator()(const TUsuario& l) {
        Fixo(l.registrador, l.membro, TextoUsuario);
        const QByteArray bytes = BytesDispositivo(TextoUsuario);
        casos.last().textos = [=](const T_configuracao&) {
            return QList<TLugarTexto>{{l.registrador, l.tamanho, bytes.left(2 * l.tamanho)},
                                      {l.registradorResto, l.tamanhoResto, bytes.mid(2 * l.tamanho)}};
        };
    }
    void operator()(const THorario& l) { Fixo(l.registrador, l.membro, CDataHora::DeHora(QTime(4, 5))); }
    void operator()(const TBitIndicador& l) {
        casos.append(CasoMembro(Nome(5507) + "(bit " + QString::number(l.bit) + ")", secao, registro, l.membro, true));
    }
    void operator()(const TDestinatarios& l) {
        Fixo(l.registrador, &T_interf_ethernet::Destinatarios, QStringList{TextoA, TextoB});
        casos.last().textos = [=](const T_configuracao&) {
            return QList<TLugarTexto>{
                {l.registrador + 1, RegistradoresNome, BytesDispositivo(TextoA)},
                {l.registrador + 1 + RegistradoresNome, RegistradoresNome, BytesDispositivo(TextoB)}};
        };
    }
    void operator()(const TModbusTCP& l) {
        casos.append(
            CasoMembro(Nome(l.registrador) + "(on)", secao, registro, &T_interf_ethernet::HabilitarModbusTCP, true));
        casos.append(
            CasoMembro(Nome(l.registrador) + "(gateway)", secao, registro, &T_interf_ethernet::GatewayModbusTCP, true));
    }
    template <typename... Campos>
    void operator()(const TPassagem<Campos...>& p) {
        std::apply([this](const auto&... c) { ((*this)(c), ...); }, p.campos);
    }
};

template <typename Registro, typename E, typename Tabela>
void AdicionarCasosRegistradores(QList<CasoRegistrador>& casos, const QString& nome, const SecaoDispositivo& secao,
                                 const Tabela& tabela, std::function<Registro&(T_configuracao&)> registro,
                                 std::function<E&(T_configuracao&)> elemento, std::size_t elementos = 1) {
    CAdicionarCasos<Registro, E> adicionar{casos, nome, secao, registro, elemento, int(elementos) - 1};
    std::apply([&](const auto&... linha) { (adicionar(linha), ...); }, tabela);
}

QList<CasoRegistrador> CasosRegistradores() {
    namespace T = CamposRegistradores;
    using C = T_configuracao;
    using G = CGerenciadorConfiguracao;
    QList<CasoRegistrador> casos;
    const SecaoDispositivo gerais{[](G& g, const C& c) { return g.SaveConfigGerais(c.ConfigGerais); },
                                  [](G& g) { return g.LoadConfigGerais(); }};
    const SecaoDispositivo serial{[](G& g, const C& c) {
                                      const T_interf_serial& s = c.InterfaceSerial;
                                      return g.SaveInterfaceSerial(s.Modo, s.Endereco, s.BaudRate, s.BitsParada,
                                                                   s.Paridade);
                                  },
                                  [](G& g) { return g.LoadInterfaceSerial(); }};
    const SecaoDispositivo analogicos{[](G& g, const C& c) { return g.SaveCanaisAnalogicos(c.CanaisAnalogicos); },
                                      [](G& g) { return g.LoadCanaisAnalogicos(); }};
    const SecaoDispositivo digitais{[](G& g, const C& c) { return g.SaveCanaisDigitais(c.CanaisDigitais); },
                                    [](G& g) { return g.LoadCanaisDigitais(); }};
    const SecaoDispositivo remotos{[](G& g, const C& c) { return g.SaveCanaisRemotos(c.CanaisRemotos); },
                                   [](G& g) { return g.LoadCanaisRemotos(); }};
    const SecaoDispositivo virtuais{[](G& g, const C& c) { return g.SaveCanaisVirtuais(c.CanaisVirtuais); },
                                    [](G& g) { return g.LoadCanaisVirtuais(); }};

    const auto nenhum = [](C & c) -> auto& { return c; };
    AdicionarCasosRegistradores<T_config_gerais, C>(
        casos, "ConfigGerais", gerais, T::ConfigGerais, [](C & c) -> auto& { return c.ConfigGerais; }, nenhum);
    AdicionarCasosRegistradores<T_interf_serial, C>(
        casos, "InterfaceSerial", serial, T::InterfaceSerial, [](C & c) -> auto& { return c.InterfaceSerial; }, nenhum);
    AdicionarCasosRegistradores<T_canais_analogicos, T_canal_analogico>(
        casos, "CanaisAnalogicos", analogicos, T::CanaisAnalogicos, [](C & c) -> auto& { return c.CanaisAnalogicos; },
        [](C & c) -> auto& { return c.CanaisAnalogicos.Canais.back(); }, NumCanaisAnalogicos);
    AdicionarCasosRegistradores<T_canais_digitais, T_canal_digital>(
        casos, "CanaisDigitais", digitais, T::CanaisDigitais, [](C & c) -> auto& { return c.CanaisDigitais; },
        [](C & c) -> auto& { return c.CanaisDigitais.Canais.back(); }, NumCanaisDigitais);
    AdicionarCasosRegistradores<T_canais_remotos, T_canal_remoto>(
        casos, "CanaisRemotos", remotos, T::AjustesCanaisRemotos, [](C & c) -> auto& { return c.CanaisRemotos; },
        [](C & c) -> auto& { return c.CanaisRemotos.Canais.back(); }, NumCanaisRemotos);
    AdicionarCasosRegistradores<T_canais_remotos, T_canal_remoto>(
        casos, "CanaisRemotos", remotos, T::CanaisRemotos, [](C & c) -> auto& { return c.CanaisRemotos; },
        [](C & c) -> auto& { return c.CanaisRemotos.Canais.back(); }, NumCanaisRemotos);
    for (const auto* tabela : {&T::CanaisVirtuaisAntesDaFormula})
        AdicionarCasosRegistradores<T_canais_virtuais, T_canal_virtual>(
            casos, "CanaisVirtuais", virtuais, *tabela, [](C & c) -> auto& { return c.CanaisVirtuais; },
            [](C & c) -> auto& { return c.CanaisVirtuais.Canais.back(); }, NumCanaisVirtuais);
    AdicionarCasosRegistradores<T_canais_virtuais, T_canal_virtual>(
        casos, "CanaisVirtuais", virtuais, T::CanaisVirtuaisAposFormula,
        [](C & c) -> auto& { return c.CanaisVirtuais; }, [](C & c) -> auto& { return c.CanaisVirtuais.Canais.back(); },
        NumCanaisVirtuais);
    const SecaoDispositivo registros{[](G& g, const C& c) { return g.SaveRegistros(c.Registros); },
                                     [](G& g) { return g.LoadRegistros(); }};
    AdicionarCasosRegistradores<T_registros, C>(
        casos, "Registros", registros, T::Registros, [](C & c) -> auto& { return c.Registros; }, nenhum);
    const SecaoDispositivo ethernet{[](G& g, const C& c) { return g.SaveInterfaceEthernet(c.InterfaceEthernet); },
                                    [](G& g) { return g.LoadInterfaceEthernet(); }};
    AdicionarCasosRegistradores<T_interf_ethernet, C>(
        casos, "InterfaceEthernet", ethernet, T::InterfaceEthernet, [](C & c) -> auto& { return c.InterfaceEthernet; },
        nenhum);
    const SecaoDispositivo alarmes{[](G& g, const C& c) { return g.SaveAlarmes(c.Alarmes); },
                                   [](G& g) { return g.LoadAlarmes(); }};
    AdicionarCasosRegistradores<T_alarmes, T_alarme>(
        casos, "Alarmes", alarmes, T::Alarmes, [](C & c) -> auto& { return c.Alarmes; },
        [](C & c) -> auto& { return c.Alarmes.Alarmes.back(); }, NumAlarmes);
    return casos;
}

// The configuration every register case starts from: the last channel of every table enabled, every alarm
// in use, the serial port master (so the remote channels travel), logging on, every network service on
// with a fixed address and DNS server.
T_configuracao BaseRegistradores() {
    T_configuracao c = ObterConfiguracaoPadrao();
    c.InterfaceSerial.Modo = ModoSerialMestre;
    c.Registros.DesabilitarRegistros = false;
    c.Alarmes.NoAlarmesConfigurados = int32_t(NumAlarmes);
    c.InterfaceEthernet = EthernetLigada();
    c.InterfaceEthernet.ConfigIPAuto = false;
    c.InterfaceEthernet.DnsEnable = true;
    c.InterfaceEthernet.ConfigDNSAuto = false;
    c.CanaisAnalogicos.Canais.back().CanalHabilitado = true;
    c.CanaisDigitais.Canais.back().CanalHabilitado = true;
    c.CanaisRemotos.Canais.back().CanalHabilitado = true;
    c.CanaisVirtuais.Canais.back().CanalHabilitado = true;
    c.CanaisVirtuais.Canais.back().Operador = 2;
    return c;
}

}  // namespace

class TstIdaEVoltaCampos : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    QList<Caso> m_casos = Casos();
    QList<CasoRegistrador> m_casosRegistradores = CasosRegistradores();
    CBancadaTransferencia m_b;

private slots:
    void initTestCase() {
        CRelogio::DefinirFonte([] { return QDateTime(QDate(2012, 4, 20), QTime(10, 30)); });
    }
    void cleanupTestCase() { CRelogio::DefinirFonte({}); }

    void arquivo_data() {
        QTest::addColumn<int>("caso");
        for (int i = 0; i < m_casos.size(); ++i) QTest::newRow(qPrintable(m_casos[i].nome)) << i;
    }
    void arquivo() {
        QFETCH(int, caso);
        const Caso& c = m_casos[caso];
        T_configuracao padrao = ObterConfiguracaoPadrao();
        // The default 01:00 comes back within the file's fifteen digits only; 03:00 exactly.
        padrao.InterfaceEthernet.Horario = 0.125;
        T_configuracao alterada = padrao;
        c.alterar(alterada);
        QVERIFY2(!c.igual(alterada, padrao), "the value chosen is the default's");
        QVERIFY2(!VerificarIgual(alterada, padrao), "the comparison does not see the field");

        CGerenciadorConfiguracao g;
        g.DefinirNomeArquivo(m_ambiente.caminho("ida.KVZ"));
        QVERIFY(g.SalvarArquivo(alterada));
        CGerenciadorConfiguracao lida;
        lida.DefinirNomeArquivo(g.ObterNomeArquivo());
        QVERIFY(lida.CarregarArquivo());
        const T_configuracao volta = ObterTudo(lida);
        QVERIFY2(c.igual(volta, alterada), "the file does not carry the field");
        const QStringList diferencas = ListarDiferencas(volta, alterada);
        QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas.join("; ")));
    }

    void registradores_data() {
        QTest::addColumn<int>("caso");
        for (int i = 0; i < m_casosRegistradores.size(); ++i)
            QTest::newRow(qPrintable(m_casosRegistradores[i].nome)) << i;
    }
    void registradores() {
        QFETCH(int, caso);
        const CasoRegistrador& c = m_casosRegistradores[caso];
        if (!m_b.comunicacao.VerificarConexao()) QVERIFY(m_b.Conectar(false));
        m_b.Limpar();
        m_b.dispositivo.DefinirRegistros(0, QVector<uint16_t>(CDispositivoSimulado::QuantidadeRegistros, 0));
        const T_configuracao base = BaseRegistradores();
        T_configuracao alterada = base;
        c.alterar(alterada);
        QVERIFY2(!c.igual(alterada, base), "the value chosen is the base's");

        CGerenciadorConfiguracao& g = m_b.configuracao;
        DefinirTudo(g, alterada);
        QVERIFY(c.secao.enviar(g, alterada));
        if (c.textos)
            for (const TLugarTexto& t : c.textos(alterada)) {
                QVERIFY2(!t.bytes.isEmpty(), "a text of the case has no bytes written out");
                QByteArray bytes;
                for (uint16_t r : m_b.dispositivo.ObterRegistros(t.registrador, t.n))
                    bytes.append(char(r >> 8)).append(char(r & 0xFF));
                QCOMPARE(bytes, t.bytes.leftJustified(2 * t.n, '\0', true));
            }
        DefinirTudo(g, base);
        QVERIFY(c.secao.ler(g));
        QVERIFY2(c.igual(ObterTudo(g), alterada), "the device does not carry the field");
    }
};

QTEST_MAIN(TstIdaEVoltaCampos)
#include "tst_idaevoltacampos.moc"
