#include "config/Gerenciadorxml.h"

#include "config/Camposarquivo.h"

#include "core/Datahora.h"
#include "core/Espera.h"
#include "core/Formatonumerico.h"

#include <QDomElement>
#include <QList>
#include <QLocale>
#include <QRegularExpression>
#include <QVersionNumber>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

const QString CGerenciadorXML::NomeDispositivo = QStringLiteral("Veltracordo");
const QString CGerenciadorXML::VersaoArquivo = QStringLiteral("1.0.0");

namespace {

const QString kConfiguracao = QStringLiteral("CONFIGURACAO");
const QString kHeader = QStringLiteral("HEADER");
const QString kDispositivos = QStringLiteral("DISPOSITIVOS");
const QString kFamilia = QStringLiteral("Serie_Veltracordo");

const QString kConfigGerais = QStringLiteral("CONFIGURACOES_GERAIS");
const QString kInterfaceSerial = QStringLiteral("INTERFACE_SERIAL");
const QString kInterfaceEthernet = QStringLiteral("INTERFACE_ETHERNET");
const QString kCanaisAnalogicos = QStringLiteral("CANAIS_ANALOGICOS");
const QString kCanaisDigitais = QStringLiteral("CANAIS_DIGITAIS");
const QString kCanaisRemotos = QStringLiteral("CANAIS_REMOTOS");
const QString kCanaisVirtuais = QStringLiteral("CANAIS_VIRTUAIS");
const QString kRegistros = QStringLiteral("REGISTROS");
const QString kAlarmes = QStringLiteral("ALARMES");

// The file's deepest element: CONFIGURACAO, DISPOSITIVOS, the family, the device, a section, a list, a
// channel, a calibration table and its point. A file that nests deeper is no configuration file.
constexpr int kProfundidadeArquivo = 9;

const QString kTipo = QStringLiteral("type");
const QString kTamanho = QStringLiteral("size");

// ---------------------------------------------------------------------------------------------------
// Writing

// The "type" attribute that goes with the kind of a value.
QString TipoDoValor(const T_texto_filho& valor) {
    if (std::holds_alternative<int32_t>(valor.valor)) return QStringLiteral("UINT");
    if (std::holds_alternative<QString>(valor.valor)) return QStringLiteral("AnsiString");
    if (std::holds_alternative<bool>(valor.valor)) return QStringLiteral("BOOL");
    return QStringLiteral("double");
}

QChar SeparadorUsuario() {
    const QString separador = CFormatoNumerico::ObterSeparadorDecimal();
    return separador.isEmpty() ? CFormatoNumerico::SeparadorDecimal : separador.at(0);
}

// Appends one element per value, each with "type" and then "size", then sets all their texts in one go.
void AnexarValores(CXML& documento, const QDomNode& pai, const QList<T_texto_filho>& valores) {
    for (const T_texto_filho& valor : valores)
        documento.AdicionarFilhoComAtributos(pai, valor.nome, kTipo, TipoDoValor(valor), kTamanho, QStringLiteral("0"));
    documento.DefinirTextosFilhos(pai, valores, SeparadorUsuario());
}

// The first child of that name; an error when there is none (a writer never creates what it looks for).
QDomNode FilhoExistente(CXML& documento, const QDomNode& pai, const QString& nome) {
    QDomNodeList filhos;
    documento.ObterFilhos(pai, filhos);
    QDomNode no;
    documento.LocalizarFilho(filhos, nome, no);
    if (no.isNull()) throw CErroXML(QStringLiteral("element %1 not found").arg(nome));
    return no;
}

// The section element of a writer: the device element in the family element's child list, then the
// section among its children.
QDomNode SecaoParaEscrita(CXML& documento, const QDomNodeList& filhosFamilia, const QString& nomeDispositivo,
                          const QString& secao) {
    QDomNode dispositivo;
    documento.LocalizarFilho(filhosFamilia, nomeDispositivo, dispositivo);
    if (dispositivo.isNull()) throw CErroXML(QStringLiteral("element %1 not found").arg(nomeDispositivo));
    return FilhoExistente(documento, dispositivo, secao);
}

// A list container appended to `pai` with `quantidade` empty entries; returns the container.
QDomNode AnexarLista(CXML& documento, const QDomNode& pai, const QString& lista, const QString& entrada,
                     std::size_t quantidade) {
    documento.AdicionarFilho(pai, lista);
    const QDomNode container = FilhoExistente(documento, pai, lista);
    for (std::size_t i = 0; i < quantidade; ++i) documento.AdicionarFilho(container, entrada);
    return container;
}

// ---------------------------------------------------------------------------------------------------
// Reading

// The entries of a list: its element children in document order. Text between elements and comments
// are not entries.
QList<QDomElement> Entradas(const QDomNode& container) {
    QList<QDomElement> entradas;
    for (QDomElement e = container.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) entradas << e;
    return entradas;
}

// An element's text; false for a missing element and for one that holds elements (it has no value).
bool TextoDoElemento(const QDomNode& no, QString& texto) {
    if (no.isNull() || !no.isElement()) return false;
    if (!no.firstChildElement().isNull()) return false;
    texto = no.toElement().text();
    return true;
}

// The values among the children of one node (a section, a channel, an alarm). Each value is read on its
// own: a missing element or a text that does not convert gives that value's fallback and nothing else.
class CValores {
public:
    explicit CValores(const QDomNode& no) : m_filhos(no.childNodes()) {}
    explicit CValores(const QDomNodeList& filhos) : m_filhos(filhos) {}

    QDomNode No(const QString& nome) const {
        for (int i = 0; i < m_filhos.count(); ++i) {
            const QDomNode item = m_filhos.item(i);
            if (item.isElement() && item.nodeName() == nome) return item;
        }
        return {};
    }

    // A present but empty element is an empty text; the fallback is for a missing element (and one
    // that holds elements), so an empty text comes back from a file as it went in.
    QString Texto(const QString& nome, const QString& reserva = {}) const {
        QString texto;
        return TextoDoElemento(No(nome), texto) ? texto : reserva;
    }

    // The element's value by `converter`, or `reserva` when it is missing or does not convert.
    template <typename T>
    T Ler(const QString& nome, T reserva, bool (*converter)(const QString&, T&)) const {
        QString texto;
        T valor = reserva;
        if (!TextoDoElemento(No(nome), texto) || !converter(texto, valor)) return reserva;
        return valor;
    }

private:
    QDomNodeList m_filhos;
};

// An entry of a list of values: its value, or the kind's zero when it holds none or does not convert.
template <typename T>
T ValorDaEntrada(const QDomElement& no, bool (*converter)(const QString&, T&)) {
    QString texto;
    T valor{};
    return TextoDoElemento(no, texto) && converter(texto, valor) ? valor : T{};
}

// Fills entries of a fixed table from the entries of a list, by position, and gives the number filled,
// or -1 for a missing list. A missing list leaves every entry as it was; a shorter one the entries after
// it. Entries beyond the table are never read, however many there are; `cortado` is set when there are.
template <typename Tabela, typename Preencher>
qsizetype LerLista(const CValores& valores, const QString& lista, Tabela& tabela, Preencher preencher, bool* cortado) {
    const QDomNode container = valores.No(lista);
    if (container.isNull()) return -1;
    std::size_t n = 0;
    QDomElement e = container.firstChildElement();
    for (; !e.isNull() && n < tabela.size(); e = e.nextSiblingElement()) preencher(e, tabela[n++]);
    if (!e.isNull() && cortado) *cortado = true;
    return static_cast<qsizetype>(n);
}

// True when the HEADER's format version is newer than the one this program writes. A file without one,
// or with one that reads as no version, is taken for an old file.
bool VerificarVersaoMaisNova(const QDomNode& configuracao) {
    const QString texto = configuracao.firstChildElement(kHeader).attribute(QStringLiteral("file_version"));
    const QVersionNumber versao = QVersionNumber::fromString(texto.trimmed());
    if (versao.isNull()) return false;
    return QVersionNumber::compare(versao, QVersionNumber::fromString(CGerenciadorXML::VersaoArquivo)) > 0;
}

double Agora() { return CDataHora::Agora(); }

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Conversions

bool CGerenciadorXML::ConverterInteiro(const QString& texto, int32_t& valor) {
    static const QRegularExpression re(QStringLiteral(R"(^\s*([+-]?)([0-9]+)\s*$)"));
    const auto m = re.match(texto);
    if (!m.hasMatch()) return false;
    QString digitos = m.captured(2);
    while (digitos.size() > 1 && digitos.startsWith(u'0')) digitos.remove(0, 1);
    if (digitos.size() > 10) return false;
    qlonglong v = digitos.toLongLong();
    if (m.captured(1) == QStringLiteral("-")) v = -v;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    valor = static_cast<int32_t>(v);
    return true;
}

bool CGerenciadorXML::ConverterInteiro16(const QString& texto, int16_t& valor) {
    int32_t v = 0;
    if (!ConverterInteiro(texto, v)) return false;
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) return false;
    valor = static_cast<int16_t>(v);
    return true;
}

bool CGerenciadorXML::ConverterBooleano(const QString& texto, bool& valor) {
    const QString limpo = texto.trimmed();
    for (const bool palavra : {true, false}) {
        if (limpo.compare(palavra ? QLatin1String("true") : QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            valor = palavra;
            return true;
        }
    }
    double numero = 0.0;
    if (!ConverterReal(limpo, numero)) return false;
    valor = numero != 0.0;
    return true;
}

bool CGerenciadorXML::ConverterReal(const QString& texto, double& valor) {
    const QString limpo = texto.trimmed();
    // How non-finite values are written; a device may hold them as error values.
    if (limpo.compare(QStringLiteral("NAN"), Qt::CaseInsensitive) == 0) {
        valor = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    for (const QString& infinito : {QStringLiteral("INF"), QStringLiteral("INFINITY")}) {
        const bool negativo = limpo.startsWith(u'-');
        const QString resto = (negativo || limpo.startsWith(u'+')) ? limpo.mid(1) : limpo;
        if (resto.compare(infinito, Qt::CaseInsensitive) == 0) {
            valor = negativo ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
            return true;
        }
    }

    // One decimal separator at most, "." or ","; a second separator makes the text no number, so
    // "1.000" is one and "1.000,5" nothing: a separator is never digit grouping.
    static const QRegularExpression re(QStringLiteral(R"(^([+-]?)([0-9]*)(?:[.,]([0-9]*))?(?:[eE]([+-]?[0-9]+))?$)"));
    const auto m = re.match(limpo);
    if (!m.hasMatch()) return false;
    const QString inteira = m.captured(2);
    const QString fracao = m.captured(3);
    if (inteira.isEmpty() && fracao.isEmpty()) return false;
    QString c = m.captured(1) + (inteira.isEmpty() ? QStringLiteral("0") : inteira);
    if (!fracao.isEmpty()) c += u'.' + fracao;
    if (!m.captured(4).isEmpty()) c += u'e' + m.captured(4);
    return CFormatoNumerico::LerRealNotacaoC(c, valor);
}

bool CGerenciadorXML::ConverterRealSimples(const QString& texto, float& valor) {
    double v = 0.0;
    if (!ConverterReal(texto, v)) return false;
    if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
        // Up to half a unit beyond the largest single value still rounds to it; further is out of range.
        const double limite = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
        if (std::fabs(v) >= limite) return false;
        valor = v < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
        return true;
    }
    valor = static_cast<float>(v);
    return true;
}

bool CGerenciadorXML::ConverterDataHora(const QString& texto, double& valor) {
    // First as the number of days the writer puts there (with either separator), then as a date and
    // time text as the user would type it.
    double v = 0.0;
    if (ConverterReal(texto, v) && std::isfinite(v)) {
        valor = v;
        return true;
    }
    return CFormatoNumerico::LerDataHora(texto, valor);
}

QString CGerenciadorXML::FormatarPonto(float valor) {
    return CFormatoNumerico::FormatarFixo(static_cast<double>(valor), 6);
}

// ---------------------------------------------------------------------------------------------------
// Sections, walked by their tables (config/Camposarquivo.h)

namespace {

using namespace CamposArquivo;

// Single-precision fields are widened to double first: the file carries their exact value.
int32_t ValorDoArquivo(int16_t v) { return v; }
int32_t ValorDoArquivo(TiposCanais v) { return static_cast<int32_t>(v); }
int32_t ValorDoArquivo(int32_t v) { return v; }
bool ValorDoArquivo(bool v) { return v; }
double ValorDoArquivo(float v) { return v; }
double ValorDoArquivo(double v) { return v; }
QString ValorDoArquivo(const QString& v) { return v; }

// A section or entry without lists of its own.
const auto SemListas = [](auto&&...) {};

// The rows' values into `no` in table order; a table row writes its entries, each with its rows, and at
// a list row `lista(no, r, nome)` writes that list there.
template <typename R, typename Tabela, typename Lista>
void EscreverCampos(CXML& documento, const QDomNode& no, const R& r, const Tabela& tabela, Lista lista) {
    QList<T_texto_filho> valores;
    const auto anexar = [&] {
        if (!valores.isEmpty()) AnexarValores(documento, no, valores);
        valores.clear();
    };
    const auto escrever = [&]<typename Campo>(const Campo& campo) {
        const QString nome = QString::fromLatin1(campo.elemento);
        if constexpr (std::is_same_v<Campo, TListaArquivo<R>>) {
            anexar();
            lista(no, r, nome);
        } else if constexpr (requires { campo.entrada; }) {
            anexar();
            const auto& entradas = r.*campo.membro;
            const QDomNode container =
                AnexarLista(documento, no, nome, QString::fromLatin1(campo.entrada), entradas.size());
            const QList<QDomElement> nos = Entradas(container);
            for (std::size_t i = 0; i < entradas.size(); ++i)
                EscreverCampos(documento, nos.at(qsizetype(i)), entradas[i], *campo.campos, lista);
        } else {
            valores << T_texto_filho{nome, ValorDoArquivo(r.*campo.membro)};
        }
    };
    std::apply([&](const auto&... campo) { (escrever(campo), ...); }, tabela);
    anexar();
}

// One value from the file into its member, or the row's fallback.
template <typename R, typename M>
void LerValor(const CValores& v, const TCampoArquivo<R, M>& campo, R& r, double agora) {
    const QString nome = QString::fromLatin1(campo.elemento);
    M& valor = r.*campo.membro;
    using X = CGerenciadorXML;
    if constexpr (std::is_same_v<M, QString>)
        valor = v.Texto(nome, *campo.reservaTexto ? QString::fromLatin1(campo.reservaTexto) : QString());
    else if constexpr (std::is_same_v<M, bool>)
        valor = v.Ler(nome, campo.reserva != 0.0, X::ConverterBooleano);
    else if constexpr (std::is_same_v<M, int16_t>)
        valor = v.Ler(nome, static_cast<int16_t>(campo.reserva), X::ConverterInteiro16);
    else if constexpr (std::is_same_v<M, float>)
        valor = v.Ler(nome, static_cast<float>(campo.reserva), X::ConverterRealSimples);
    else if constexpr (std::is_same_v<M, double>)
        valor = v.Ler(nome, campo.reservaAgora ? agora : campo.reserva, X::ConverterDataHora);
    else
        valor = static_cast<M>(v.Ler(nome, static_cast<int32_t>(campo.reserva), X::ConverterInteiro));
}

// The rows' values from the children of a node, each on its own with its fallback; a table row reads its
// entries by position (LerLista), and at a list row `lista(v, r, nome)` reads that list.
template <typename R, typename Tabela, typename Lista>
void LerCampos(const CValores& v, R& r, const Tabela& tabela, bool* cortado, Lista lista) {
    const double agora = Agora();
    const auto ler = [&]<typename Campo>(const Campo& campo) {
        if constexpr (std::is_same_v<Campo, TListaArquivo<R>>) {
            lista(v, r, QString::fromLatin1(campo.elemento));
        } else if constexpr (requires { campo.entrada; }) {
            const auto preencher = [&](const QDomElement& no, auto& e) {
                LerCampos(CValores(no), e, *campo.campos, cortado, lista);
            };
            LerLista(v, QString::fromLatin1(campo.elemento), r.*campo.membro, preencher, cortado);
        } else {
            LerValor(v, campo, r, agora);
        }
    };
    std::apply([&](const auto&... campo) { (ler(campo), ...); }, tabela);
}

// A section that is only its table.
template <auto membro, const auto& campos>
bool SalvarTabela(CXML& documento, const QDomNode& secao, const T_configuracao& c) {
    EscreverCampos(documento, secao, c.*membro, campos, SemListas);
    return true;
}
template <auto membro, const auto& campos>
bool CarregarTabela(const CValores& v, T_configuracao& c, bool* cortado) {
    LerCampos(v, c.*membro, campos, cortado, SemListas);
    return true;
}

// The texts of a list of texts (a container of one element per text); an entry that holds no text is
// an empty text, so the later ones keep their places.
QString TextoDaEntrada(const QDomElement& no) {
    QString texto;
    return TextoDoElemento(no, texto) ? texto : QString();
}

bool SalvarInterfaceEthernet(CXML& documento, const QDomNode& secao, const T_configuracao& c) {
    // Every recipient is written, also past the ten the editor keeps, with the format's "size" 255.
    const auto destinatarios = [&documento](const QDomNode& secao, const T_interf_ethernet& r, const QString& lista) {
        const QDomNode container = AnexarLista(documento, secao, lista, {}, 0);
        for (const QString& destinatario : r.Destinatarios)
            documento.AdicionarFilhoComTexto(container, QStringLiteral("Destinatario"), destinatario, kTipo,
                                             QStringLiteral("AnsiString"), kTamanho, QStringLiteral("255"));
    };
    EscreverCampos(documento, secao, c.InterfaceEthernet, InterfaceEthernet, destinatarios);
    return true;
}

bool CarregarInterfaceEthernet(const CValores& v, T_configuracao& c, bool* cortado) {
    // The recipient list is rebuilt from the file whatever it held: empty without Destinatarios, and an
    // entry that holds no text is kept as an empty address so the later ones keep their places (an
    // alarm's recipient mask addresses them by position). The device has ten slots; the entries after
    // the tenth are not collected at all.
    const auto destinatarios = [cortado](const CValores& v, T_interf_ethernet& r, const QString& lista) {
        r.Destinatarios.clear();
        QDomElement entrada = v.No(lista).firstChildElement();
        for (; !entrada.isNull() && r.Destinatarios.size() < qsizetype(NumDestinatariosMascara);
             entrada = entrada.nextSiblingElement())
            r.Destinatarios << TextoDaEntrada(entrada);
        if (!entrada.isNull() && cortado) *cortado = true;
    };
    LerCampos(v, c.InterfaceEthernet, InterfaceEthernet, cortado, destinatarios);
    return true;
}

bool SalvarCanaisAnalogicos(CXML& documento, const QDomNode& secao, const T_configuracao& c) {
    // All ten points of both tables, whatever CalibracaoCount says; their text always carries ",".
    const auto pontos = [&documento](const QDomNode& no, const T_canal_analogico& c, const QString& lista) {
        const bool padrao = lista == QLatin1String("PadraoCalib");
        const QString entrada = padrao ? QStringLiteral("padrao") : QStringLiteral("Instrumento");
        const QDomNode container = AnexarLista(documento, no, lista, {}, 0);
        for (float ponto : padrao ? c.PadraoCalib : c.InstrumentoCalib)
            documento.AdicionarFilhoComTexto(container, entrada, CGerenciadorXML::FormatarPonto(ponto), kTipo,
                                             QStringLiteral("5"), kTamanho, QStringLiteral("255"));
    };
    EscreverCampos(documento, secao, c.CanaisAnalogicos, CanaisAnalogicos, pontos);
    return true;
}

bool CarregarCanaisAnalogicos(const CValores& v, T_configuracao& c, bool* cortado) {
    const auto pontos = [cortado](const CValores& v, T_canal_analogico& c, const QString& lista) {
        const auto lerPonto = [](const QDomElement& ponto, float& valor) {
            valor = ValorDaEntrada(ponto, CGerenciadorXML::ConverterRealSimples);
        };
        LerLista(v, lista, lista == QLatin1String("PadraoCalib") ? c.PadraoCalib : c.InstrumentoCalib, lerPonto,
                 cortado);
    };
    LerCampos(v, c.CanaisAnalogicos, CanaisAnalogicos, cortado, pontos);
    return true;
}

// Calls f(name of a flag's element, flags) with the logging flags of the list named `lista`.
template <typename R, typename F>
void ComSinaisRegistro(R& r, const QString& lista, F f) {
    if (lista == QLatin1String("CanaisAnalogicos"))
        f(QStringLiteral("CanalAnalogico"), r.CanaisAnalogicos);
    else if (lista == QLatin1String("CanaisDigitais"))
        f(QStringLiteral("CanalDigital"), r.CanaisDigitais);
    else if (lista == QLatin1String("CanaisRemotos"))
        f(QStringLiteral("CanalRemoto"), r.CanaisRemotos);
    else
        f(QStringLiteral("CanalVirtual"), r.CanaisVirtuais);
}

bool SalvarRegistros(CXML& documento, const QDomNode& secao, const T_configuracao& c) {
    // The logging flags are the only values whose "size" is "1".
    const auto sinais = [&documento](const QDomNode& secao, const T_registros& r, const QString& lista) {
        const QDomNode container = AnexarLista(documento, secao, lista, {}, 0);
        ComSinaisRegistro(r, lista, [&](const QString& entrada, const auto& flags) {
            for (bool sinal : flags)
                documento.AdicionarFilhoComBooleano(container, entrada, sinal, kTipo, QStringLiteral("BOOL"), kTamanho,
                                                    QStringLiteral("1"));
        });
    };
    EscreverCampos(documento, secao, c.Registros, Registros, sinais);
    return true;
}

bool CarregarRegistros(const CValores& v, T_configuracao& c, bool* cortado) {
    const auto sinais = [cortado](const CValores& v, T_registros& r, const QString& lista) {
        const auto lerSinal = [](const QDomElement& no, bool& sinal) {
            sinal = ValorDaEntrada(no, CGerenciadorXML::ConverterBooleano);
        };
        ComSinaisRegistro(r, lista, [&](const QString&, auto& flags) { LerLista(v, lista, flags, lerSinal, cortado); });
    };
    LerCampos(v, c.Registros, Registros, cortado, sinais);
    return true;
}

bool CarregarAlarmes(const CValores& v, T_configuracao& c, bool* cortado) {
    // Whatever walks the alarms by the count stays within the table (AlarmesEmUso); the count itself is
    // cut to the alarms the file holds: an alarm in use that the file does not hold would be an empty one
    // made up here (all 32 are there when the list is missing and the entries keep what they held).
    T_alarmes& r = c.Alarmes;
    LerCampos(v, r, Alarmes, cortado, SemListas);
    const QDomNode lista = v.No(QStringLiteral("Alarmes"));
    const int32_t disponiveis =
        int32_t(lista.isNull() ? NumAlarmes : std::min<std::size_t>(Entradas(lista).size(), NumAlarmes));
    if (r.NoAlarmesConfigurados > disponiveis) {
        r.NoAlarmesConfigurados = disponiveis;
        if (cortado) *cortado = true;
    }
    return true;
}

void Cortar(QString& texto, qsizetype limite, bool& cortado) {
    if (texto.size() <= limite) return;
    texto.truncate(limite);
    cortado = true;
}

// The rows' texts that the device keeps, each cut to its room, also in the entries of a table row.
template <typename R, typename Tabela>
void CortarCampos(R& r, const Tabela& tabela, bool& cortado) {
    const auto cortar = [&]<typename Campo>(const Campo& campo) {
        if constexpr (std::is_same_v<Campo, TCampoArquivo<R, QString>>) {
            if (campo.caracteres > 0) Cortar(r.*campo.membro, campo.caracteres, cortado);
        } else if constexpr (requires { campo.entrada; }) {
            for (auto& e : r.*campo.membro) CortarCampos(e, *campo.campos, cortado);
        }
    };
    std::apply([&](const auto&... campo) { (cortar(campo), ...); }, tabela);
}

// Cuts every text that the device keeps to the device's room for it, so no screen is ever handed more
// than the device can take. True when anything was cut.
bool CortarTextos(T_configuracao& c) {
    bool cortado = false;
    CortarCampos(c.ConfigGerais, ConfigGerais, cortado);
    CortarCampos(c.InterfaceEthernet, InterfaceEthernet, cortado);
    CortarCampos(c.CanaisAnalogicos, CanaisAnalogicos, cortado);
    CortarCampos(c.CanaisDigitais, CanaisDigitais, cortado);
    CortarCampos(c.CanaisRemotos, CanaisRemotos, cortado);
    CortarCampos(c.CanaisVirtuais, CanaisVirtuais, cortado);
    CortarCampos(c.Alarmes, Alarmes, cortado);
    // By hand: the recipients are a list, of ten at most; a virtual channel's second operand is a channel's
    // tag except under the constant operator (1), whose constant the device does not keep as a text.
    T_interf_ethernet& e = c.InterfaceEthernet;
    if (e.Destinatarios.size() > qsizetype(NumDestinatariosMascara)) {
        e.Destinatarios.resize(qsizetype(NumDestinatariosMascara));
        cortado = true;
    }
    for (QString& destinatario : e.Destinatarios) Cortar(destinatario, CaracteresNome, cortado);
    for (T_canal_virtual& v : c.CanaisVirtuais.Canais)
        if (v.Operador != 1) Cortar(v.Canal2, CaracteresTag, cortado);
    return cortado;
}

// The nine sections in the file's order, each by its element's name.
struct TSecaoArquivo {
    const QString& nome;
    bool (*salvar)(CXML&, const QDomNode&, const T_configuracao&);
    bool (*carregar)(const CValores&, T_configuracao&, bool*);
};
template <auto membro, const auto& campos>
TSecaoArquivo SecaoTabela(const QString& nome) {
    return {nome, SalvarTabela<membro, campos>, CarregarTabela<membro, campos>};
}
using C = T_configuracao;
const TSecaoArquivo SecoesArquivo[] = {
    SecaoTabela<&C::ConfigGerais, ConfigGerais>(kConfigGerais),
    SecaoTabela<&C::InterfaceSerial, InterfaceSerial>(kInterfaceSerial),
    {kInterfaceEthernet, SalvarInterfaceEthernet, CarregarInterfaceEthernet},
    {kCanaisAnalogicos, SalvarCanaisAnalogicos, CarregarCanaisAnalogicos},
    SecaoTabela<&C::CanaisDigitais, CanaisDigitais>(kCanaisDigitais),
    SecaoTabela<&C::CanaisRemotos, CanaisRemotos>(kCanaisRemotos),
    SecaoTabela<&C::CanaisVirtuais, CanaisVirtuais>(kCanaisVirtuais),
    {kRegistros, SalvarRegistros, CarregarRegistros},
    {kAlarmes, SalvarTabela<&C::Alarmes, Alarmes>, CarregarAlarmes},
};

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Whole file

bool CGerenciadorXML::SalvarArquivoConfiguracao(const QString& arquivo, T_config_gerais configGerais,
                                                T_interf_serial interfaceSerial, T_interf_ethernet interfaceEthernet,
                                                T_canais_analogicos canaisAnalogicos, T_canais_digitais canaisDigitais,
                                                T_canais_remotos canaisRemotos, T_canais_virtuais canaisVirtuais,
                                                T_registros registros, T_alarmes alarmes) const {
    return SalvarArquivoConfiguracao(
        arquivo, T_configuracao{std::move(configGerais), interfaceSerial, std::move(interfaceEthernet),
                                std::move(canaisAnalogicos), std::move(canaisDigitais), std::move(canaisRemotos),
                                std::move(canaisVirtuais), std::move(registros), std::move(alarmes)});
}

bool CGerenciadorXML::SalvarArquivoConfiguracao(const QString& arquivo, const T_configuracao& c) const {
    if (arquivo.isEmpty()) return false;
    try {
        CXML documento;
        QDomNodeList nos;
        documento.CriarRaizConfiguracao(nos);
        documento.AdicionarFilhoEm(nos, kConfiguracao, kHeader);
        documento.AdicionarFilhoEm(nos, kConfiguracao, kDispositivos);

        QDomNode raiz;
        documento.LocalizarFilho(nos, kConfiguracao, raiz);
        const QDomNode header = FilhoExistente(documento, raiz, kHeader);
        documento.DefinirAtributo(header, QStringLiteral("file_version"), VersaoArquivo);
        documento.DefinirAtributo(header, QStringLiteral("date"),
                                  CRelogio::Agora().date().toString(QStringLiteral("dd/MM/yyyy")));

        const QDomNode dispositivos = FilhoExistente(documento, raiz, kDispositivos);
        const QDomNodeList familia = CriarNoDispositivo(documento, dispositivos, NomeDispositivo);
        if (familia.isEmpty()) return false;
        if (!CriarSecoes(documento, familia, NomeDispositivo)) return false;
        for (const TSecaoArquivo& secao : SecoesArquivo)
            if (!secao.salvar(documento, SecaoParaEscrita(documento, familia, NomeDispositivo, secao.nome), c))
                return false;

        // Written to a temporary file beside the target and renamed over it: a failed write leaves the
        // former file whole.
        documento.SalvarArquivo(arquivo);
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorXML::CarregarArquivoConfiguracao(const QString& arquivo, T_config_gerais& configGerais,
                                                  T_interf_serial& interfaceSerial,
                                                  T_interf_ethernet& interfaceEthernet,
                                                  T_canais_analogicos& canaisAnalogicos,
                                                  T_canais_digitais& canaisDigitais, T_canais_remotos& canaisRemotos,
                                                  T_canais_virtuais& canaisVirtuais, T_registros& registros,
                                                  T_alarmes& alarmes, T_avisos_arquivo* avisos) const {
    T_configuracao c{configGerais,  interfaceSerial, interfaceEthernet, canaisAnalogicos, canaisDigitais,
                     canaisRemotos, canaisVirtuais,  registros,         alarmes};
    if (!CarregarArquivoConfiguracao(arquivo, c, avisos)) return false;
    std::tie(configGerais, interfaceSerial, interfaceEthernet, canaisAnalogicos, canaisDigitais, canaisRemotos,
             canaisVirtuais, registros, alarmes) =
        std::forward_as_tuple(std::move(c.ConfigGerais), c.InterfaceSerial, std::move(c.InterfaceEthernet),
                              std::move(c.CanaisAnalogicos), std::move(c.CanaisDigitais), std::move(c.CanaisRemotos),
                              std::move(c.CanaisVirtuais), std::move(c.Registros), std::move(c.Alarmes));
    return true;
}

bool CGerenciadorXML::CarregarArquivoConfiguracao(const QString& arquivo, T_configuracao& configuracao,
                                                  T_avisos_arquivo* avisos) const {
    if (arquivo.isEmpty()) return false;
    try {
        CXML documento;
        documento.DefinirArquivo(arquivo, kProfundidadeArquivo);
        // Neither the number of top-level nodes nor that of the root's children matters.
        documento.CarregarNosDocumento();
        documento.LocalizarRaiz(kConfiguracao);
        documento.LocalizarFilhoRaiz(kDispositivos);
        documento.CarregarFilhos(kDispositivos);

        QDomNode dispositivos;
        documento.LocalizarNoConfiguracao(kDispositivos, dispositivos);
        if (dispositivos.isNull() || !dispositivos.isElement()) return false;
        QDomNodeList filhos;
        documento.ObterFilhos(dispositivos, filhos);
        QDomNode familia;
        documento.LocalizarFilho(filhos, kFamilia, familia);
        if (familia.isNull() || !familia.isElement()) return false;
        documento.ObterFilhos(familia, filhos);
        QDomNode dispositivo;
        documento.LocalizarFilho(filhos, NomeDispositivo, dispositivo);
        if (dispositivo.isNull() || !dispositivo.isElement()) return false;
        QDomNodeList filhosDispositivo;
        documento.ObterFilhos(dispositivo, filhosDispositivo);

        // Read into a copy and handed over at the end, so the caller's records change only when the whole
        // read went through. A missing section leaves its record as it was; one that fails midway keeps
        // what it read and the others go on.
        T_configuracao c = configuracao;
        bool cortado = false;
        for (const TSecaoArquivo& secao : SecoesArquivo) {
            const QDomNode no = CValores(filhosDispositivo).No(secao.nome);
            if (no.isNull()) continue;
            try {
                secao.carregar(CValores(no), c, &cortado);
            } catch (...) {}
        }
        if (CortarTextos(c)) cortado = true;
        if (avisos) {
            avisos->Cortado = cortado;
            avisos->VersaoMaisNova = VerificarVersaoMaisNova(documento.ObterRaiz());
        }
        configuracao = std::move(c);
        return true;
    } catch (...) {
        return false;
    }
}

QDomNodeList CGerenciadorXML::CriarNoDispositivo(CXML& documento, const QDomNode& dispositivos,
                                                 const QString& nome) const {
    try {
        documento.AdicionarFilho(dispositivos, kFamilia);
        const QDomNode familia = FilhoExistente(documento, dispositivos, kFamilia);
        documento.AdicionarFilho(familia, nome);
        QDomNodeList filhos;
        documento.ObterFilhos(familia, filhos);
        return filhos;
    } catch (...) {
        return {};
    }
}

bool CGerenciadorXML::CriarSecoes(CXML& documento, const QDomNodeList& filhosFamilia, const QString& nome) const {
    try {
        QDomNode dispositivo;
        documento.LocalizarFilho(filhosFamilia, nome, dispositivo);
        if (dispositivo.isNull()) return false;
        for (const TSecaoArquivo& secao : SecoesArquivo) documento.AdicionarFilho(dispositivo, secao.nome);
        return true;
    } catch (...) {
        return false;
    }
}

// ---------------------------------------------------------------------------------------------------
// One section at a time, through the same section code as the whole file

namespace {

const TSecaoArquivo& SecaoArquivo(const QString& nome) {
    return *std::find_if(std::begin(SecoesArquivo), std::end(SecoesArquivo),
                         [&](const TSecaoArquivo& s) { return s.nome == nome; });
}

template <typename R>
bool SalvarUmaSecao(CXML& documento, const QDomNodeList& filhosFamilia, const QString& nomeDispositivo,
                    const QString& nome, R T_configuracao::*membro, R registro) {
    try {
        T_configuracao c;
        c.*membro = std::move(registro);
        return SecaoArquivo(nome).salvar(documento, SecaoParaEscrita(documento, filhosFamilia, nomeDispositivo, nome),
                                         c);
    } catch (...) {
        return false;
    }
}

template <typename R>
bool CarregarUmaSecao(const QDomNodeList& filhosDispositivo, const QString& nome, R T_configuracao::*membro,
                      R& registro, bool* cortado = nullptr) {
    try {
        const QDomNode secao = CValores(filhosDispositivo).No(nome);
        if (secao.isNull()) return false;
        T_configuracao c;
        c.*membro = registro;
        SecaoArquivo(nome).carregar(CValores(secao), c, cortado);
        registro = std::move(c.*membro);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

// One writer and one reader per section, alike but for their record (the readers of the sections
// without lists take no `cortado`).
#define SECAO_ARQUIVO(Tipo, Nome, Elemento, ...)                                                          \
    bool CGerenciadorXML::SalvarSecao##Nome(CXML& documento, const QDomNodeList& filhosFamilia,           \
                                            const QString& nomeDispositivo, Tipo registro) const {        \
        return SalvarUmaSecao(documento, filhosFamilia, nomeDispositivo, Elemento, &T_configuracao::Nome, \
                              std::move(registro));                                                       \
    }                                                                                                     \
    bool CGerenciadorXML::CarregarSecao##Nome(CXML&, const QDomNodeList& filhosDispositivo,               \
                                              Tipo& registro __VA_OPT__(, bool* __VA_ARGS__)) const {     \
        return CarregarUmaSecao(filhosDispositivo, Elemento, &T_configuracao::Nome,                       \
                                registro __VA_OPT__(, __VA_ARGS__));                                      \
    }

SECAO_ARQUIVO(T_config_gerais, ConfigGerais, kConfigGerais)
SECAO_ARQUIVO(T_interf_serial, InterfaceSerial, kInterfaceSerial)
SECAO_ARQUIVO(T_interf_ethernet, InterfaceEthernet, kInterfaceEthernet, cortado)
SECAO_ARQUIVO(T_canais_analogicos, CanaisAnalogicos, kCanaisAnalogicos, cortado)
SECAO_ARQUIVO(T_canais_digitais, CanaisDigitais, kCanaisDigitais, cortado)
SECAO_ARQUIVO(T_canais_remotos, CanaisRemotos, kCanaisRemotos, cortado)
SECAO_ARQUIVO(T_canais_virtuais, CanaisVirtuais, kCanaisVirtuais, cortado)
SECAO_ARQUIVO(T_registros, Registros, kRegistros, cortado)
SECAO_ARQUIVO(T_alarmes, Alarmes, kAlarmes, cortado)

#undef SECAO_ARQUIVO
