#include "config/Gerenciadorxml.h"

#include "config/Camposarquivo.h"

#include "core/Datahora.h"
#include "core/Espera.h"
#include "core/Formatonumerico.h"
#include "core/Windows1252.h"

#include <QDomElement>
#include <QRegularExpression>
#include <QVersionNumber>

#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

const QString CGerenciadorXML::NomeDispositivo = QStringLiteral("Veltracordo");

namespace {

const QString kConfiguracao = QStringLiteral("CONFIGURACAO");
const QString kHeader = QStringLiteral("HEADER");
const QString kDispositivos = QStringLiteral("DISPOSITIVOS");
const QString kFamilia = QStringLiteral("Serie_Veltracordo");
const QString kVersaoArquivo = QStringLiteral("1.0.0");  // written into every file's HEADER

// The file's deepest element: CONFIGURACAO, DISPOSITIVOS, the family, the device, a section, a list, a
// channel, a calibration table and its point. A file that nests deeper is no configuration file.
constexpr int kProfundidadeArquivo = 9;

// True when the HEADER's format version is newer than the one this program writes. A file without one,
// or with one that reads as no version, is taken for an old file.
bool VerificarVersaoMaisNova(const QDomNode& configuracao) {
    const QString texto = configuracao.firstChildElement(kHeader).attribute(QStringLiteral("file_version"));
    const QVersionNumber versao = QVersionNumber::fromString(texto.trimmed());
    if (versao.isNull()) return false;
    return QVersionNumber::compare(versao, QVersionNumber::fromString(kVersaoArquivo)) > 0;
}

// A whole number in decimal within the range of T.
template <typename T>
bool ConverterInteiroAte(const QString& texto, T& valor) {
    static const QRegularExpression re(QStringLiteral(R"(^\s*([+-]?[0-9]+)\s*$)"));
    const auto m = re.match(texto);
    bool ok = false;
    const qlonglong v = m.captured(1).toLongLong(&ok);
    if (!m.hasMatch() || !ok || v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
    valor = static_cast<T>(v);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Conversions

bool CGerenciadorXML::ConverterInteiro(const QString& texto, int32_t& valor) {
    return ConverterInteiroAte(texto, valor);
}

bool CGerenciadorXML::ConverterInteiro16(const QString& texto, int16_t& valor) {
    return ConverterInteiroAte(texto, valor);
}

bool CGerenciadorXML::ConverterBooleano(const QString& texto, bool& valor) {
    const QString limpo = texto.trimmed();
    double numero = 0.0;
    if (limpo.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        valor = true;
    else if (limpo.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        valor = false;
    else if (ConverterReal(limpo, numero))
        valor = numero != 0.0;
    else
        return false;
    return true;
}

bool CGerenciadorXML::ConverterReal(const QString& texto, double& valor) {
    const QString limpo = texto.trimmed();
    // How non-finite values are written; a device may hold them as error values.
    if (limpo.compare(QStringLiteral("NAN"), Qt::CaseInsensitive) == 0) {
        valor = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    static const QRegularExpression infinito(QStringLiteral("^([+-]?)INF(INITY)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (const auto m = infinito.match(limpo); m.hasMatch()) {
        valor = (m.captured(1) == u"-" ? -1 : 1) * std::numeric_limits<double>::infinity();
        return true;
    }

    // Either separator is the decimal one, and a second makes the text no number: "1.000" is one and
    // "1.000,5" nothing, as a separator is never digit grouping.
    return CFormatoNumerico::LerReal(QString(limpo).replace(u'.', CFormatoNumerico::SeparadorDecimal), valor);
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

// ---------------------------------------------------------------------------------------------------
// Sections, walked by their tables (config/Camposarquivo.h)

namespace {

using namespace CamposArquivo;

const QString kTipo = QStringLiteral("type");
const QString kTamanho = QStringLiteral("size");

// A value's "type" and its text.
template <typename M>
std::pair<QString, QString> TipoETexto(const M& v) {
    if constexpr (std::is_same_v<M, QString>) {
        return {QStringLiteral("AnsiString"), v};
    } else if constexpr (std::is_same_v<M, bool>) {
        return {QStringLiteral("BOOL"), v ? QStringLiteral("1") : QStringLiteral("0")};
    } else if constexpr (std::is_floating_point_v<M>) {
        const QString separador = CFormatoNumerico::ObterSeparadorDecimal();
        return {QStringLiteral("double"),
                CXML::FormatarReal(v, separador.isEmpty() ? CFormatoNumerico::SeparadorDecimal : separador.at(0))};
    } else {
        return {QStringLiteral("UINT"), QString::number(static_cast<int32_t>(v))};
    }
}

// An entry's text in a list: reals there are calibration points, with six decimals and always ",".
template <typename E>
QString TextoDaEntrada(const E& e) {
    if constexpr (std::is_same_v<E, float>)
        return CFormatoNumerico::FormatarFixo(static_cast<double>(e), 6);
    else
        return TipoETexto(e).second;
}

// The rows' values as children of `no`, in table order, each with "type" and then "size".
template <typename R, typename Tabela>
void EscreverCampos(CXML& documento, const QDomNode& no, const R& r, const Tabela& tabela) {
    const auto escrever = [&]<typename Campo>(const Campo& campo) {
        const QString nome = QString::fromLatin1(campo.elemento);
        const auto& valor = r.*campo.membro;
        if constexpr (requires { campo.reserva; }) {
            const auto [tipo, texto] = TipoETexto(valor);
            documento.AdicionarFilhoComTexto(no, nome, texto, kTipo, tipo, kTamanho, QStringLiteral("0"));
        } else {
            documento.AdicionarFilho(no, nome);
            const QDomNode filho = no.lastChild();
            if constexpr (requires { campo.tipo; }) {
                for (const auto& e : valor)
                    documento.AdicionarFilhoComTexto(filho, QString::fromLatin1(campo.entrada), TextoDaEntrada(e),
                                                     kTipo, QString::fromLatin1(campo.tipo), kTamanho,
                                                     QString::fromLatin1(campo.tamanho));
            } else if constexpr (requires { campo.entrada; }) {
                for (const auto& e : valor) {
                    documento.AdicionarFilho(filho, QString::fromLatin1(campo.entrada));
                    EscreverCampos(documento, filho.lastChild(), e, *campo.campos);
                }
            } else {
                EscreverCampos(documento, filho, valor, *campo.campos);
            }
        }
    };
    std::apply([&](const auto&... campo) { (escrever(campo), ...); }, tabela);
}

// Where an element stands below the device element, by the file's names: "CANAIS_ANALOGICOS > Canais >
// Canal 2 > LimiteMin". An element among siblings of its name carries its place among its parent's elements.
QString LocalDoElemento(const QDomElement& no) {
    QStringList partes;
    for (QDomElement e = no; !e.isNull() && e.tagName() != CGerenciadorXML::NomeDispositivo;
         e = e.parentNode().toElement()) {
        QString parte = e.tagName();
        if (!e.previousSiblingElement(e.tagName()).isNull() || !e.nextSiblingElement(e.tagName()).isNull()) {
            int posicao = 1;
            for (QDomElement antes = e.previousSiblingElement(); !antes.isNull();
                 antes = antes.previousSiblingElement())
                ++posicao;
            parte += u' ' + QString::number(posicao);
        }
        partes.prepend(parte);
    }
    return partes.join(QStringLiteral(" > "));
}

// A field's value as the user reads it, numbers with the decimal comma.
template <typename M>
QString TextoDoValor(const M& v) {
    if constexpr (std::is_same_v<M, bool>)
        return v ? QStringLiteral("1") : QStringLiteral("0");
    else if constexpr (std::is_same_v<M, float>)
        return CFormatoNumerico::FormatarRealCurto(v);
    else if constexpr (std::is_same_v<M, double>)
        return CFormatoNumerico::FormatarDataHora(v);
    else
        return QString::number(static_cast<int32_t>(v));
}

// The value of an element's text, or `reserva` for a missing element, one that holds elements (it has
// no value) and a text that is not a value of its kind. A present but empty element is an empty text, so
// an empty text comes back from a file as it went in. A text that is there but gives no value of the
// field's kind (a word, 1e40 for a 32-bit real) is listed in `substituidos` with the fallback it took.
template <typename M>
M LerValor(const QDomElement& no, M reserva, QStringList* substituidos = nullptr) {
    if (no.isNull() || !no.firstChildElement().isNull()) return reserva;
    const QString texto = no.text();
    using X = CGerenciadorXML;
    // A conversion that fails leaves `valor` as it was.
    M valor = reserva;
    [[maybe_unused]] bool lido = true;
    if constexpr (std::is_same_v<M, QString>)
        valor = texto;
    else if constexpr (std::is_same_v<M, bool>)
        lido = X::ConverterBooleano(texto, valor);
    else if constexpr (std::is_same_v<M, int16_t>)
        lido = X::ConverterInteiro16(texto, valor);
    else if constexpr (std::is_same_v<M, float>)
        lido = X::ConverterRealSimples(texto, valor);
    else if constexpr (std::is_same_v<M, double>)
        lido = X::ConverterDataHora(texto, valor);
    else if (int32_t inteiro = 0; (lido = X::ConverterInteiro(texto, inteiro)))
        valor = static_cast<M>(inteiro);
    if constexpr (!std::is_same_v<M, QString>)
        if (!lido && substituidos && !texto.trimmed().isEmpty())
            *substituidos
                << QStringLiteral("%1: %2 \u2192 %3").arg(LocalDoElemento(no), texto.trimmed(), TextoDoValor(valor));
    return valor;
}

// Calls ler(entry, position) for the entries of a list (its element children, in document order), at
// most `vagas` of them, and gives how many, or -1 for a missing list. Entries beyond are never read,
// however many there are; `cortado` is set when there are.
template <typename F>
qsizetype PorPosicao(const QDomElement& lista, qsizetype vagas, bool* cortado, F ler) {
    if (lista.isNull()) return -1;
    qsizetype n = 0;
    QDomElement e = lista.firstChildElement();
    for (; !e.isNull() && n < vagas; e = e.nextSiblingElement()) ler(e, n++);
    if (!e.isNull() && cortado) *cortado = true;
    return n;
}

// Whatever walks the alarms by the count stays within the table (AlarmesEmUso); the count itself is cut
// to the alarms the file holds: an alarm in use that the file does not hold would be an empty one made
// up here (all 32 are there when the list is missing and the entries keep what they held).
void LimitarAlarmes(const QDomNode& secao, T_alarmes& r, bool* cortado) {
    const qsizetype lidos = PorPosicao(secao.firstChildElement(QStringLiteral("Alarmes")), qsizetype(NumAlarmes),
                                       nullptr, [](const QDomElement&, qsizetype) {});
    const int32_t disponiveis = int32_t(lidos < 0 ? NumAlarmes : lidos);
    if (r.NoAlarmesConfigurados > disponiveis) {
        r.NoAlarmesConfigurados = disponiveis;
        if (cortado) *cortado = true;
    }
}

// The rows' values from the children of `no`, each on its own: a missing element or a text that does
// not convert gives that value's fallback and nothing else. A missing list, table or section leaves what
// it held as it was (but for a list of texts, which is rebuilt from the file), a shorter one the entries
// after it.
template <typename R, typename Tabela>
void LerCampos(const QDomNode& no, R& r, const Tabela& tabela, bool* cortado, QStringList* substituidos = nullptr) {
    const auto ler = [&]<typename Campo>(const Campo& campo) {
        const QDomElement filho = no.firstChildElement(QString::fromLatin1(campo.elemento));
        auto& valor = r.*campo.membro;
        using M = std::remove_cvref_t<decltype(valor)>;
        if constexpr (requires { campo.reserva; }) {
            if constexpr (std::is_same_v<M, QString>)
                valor = LerValor(filho, QString::fromLatin1(campo.reservaTexto));
            else
                valor = LerValor(filho, static_cast<M>(campo.reservaAgora ? CDataHora::Agora() : campo.reserva),
                                 substituidos);
        } else if constexpr (std::is_same_v<M, QStringList>) {
            valor.clear();
            PorPosicao(filho, campo.entradas, cortado,
                       [&](const QDomElement& e, qsizetype) { valor << LerValor(e, QString()); });
        } else if constexpr (requires { campo.tipo; }) {
            PorPosicao(filho, qsizetype(valor.size()), cortado, [&](const QDomElement& e, qsizetype i) {
                valor[std::size_t(i)] = LerValor(e, typename M::value_type{}, substituidos);
            });
        } else if constexpr (requires { campo.entrada; }) {
            PorPosicao(filho, qsizetype(valor.size()), cortado, [&](const QDomElement& e, qsizetype i) {
                LerCampos(e, valor[std::size_t(i)], *campo.campos, cortado, substituidos);
            });
        } else if (!filho.isNull()) {
            LerCampos(filho, valor, *campo.campos, cortado, substituidos);
        }
    };
    std::apply([&](const auto&... campo) { (ler(campo), ...); }, tabela);
    if constexpr (std::is_same_v<R, T_alarmes>) LimitarAlarmes(no, r, cortado);
}

void Cortar(QString& texto, qsizetype limite, bool& cortado) {
    if (limite == 0 || texto.size() <= limite) return;
    const qsizetype antes = texto.size();
    texto = CortarParaWindows1252(texto, limite);
    if (texto.size() < antes) cortado = true;
}

// The rows' texts that the device keeps, each cut to its room, also in lists, tables and sections.
template <typename R, typename Tabela>
void CortarCampos(R& r, const Tabela& tabela, bool& cortado) {
    const auto cortar = [&]<typename Campo>(const Campo& campo) {
        auto& valor = r.*campo.membro;
        using M = std::remove_cvref_t<decltype(valor)>;
        if constexpr (std::is_same_v<M, QString>) {
            Cortar(valor, campo.caracteres, cortado);
        } else if constexpr (std::is_same_v<M, QStringList>) {
            if (valor.size() > campo.entradas) {
                valor.resize(campo.entradas);
                cortado = true;
            }
            for (QString& texto : valor) Cortar(texto, campo.caracteres, cortado);
        } else if constexpr (
            requires { campo.entrada; } && requires { campo.campos; }) {
            for (auto& e : valor) CortarCampos(e, *campo.campos, cortado);
        } else if constexpr (requires { campo.campos; }) {
            CortarCampos(valor, *campo.campos, cortado);
        }
    };
    std::apply([&](const auto&... campo) { (cortar(campo), ...); }, tabela);
}

template <typename R, typename Campos>
bool SalvarSecao(CXML& documento, const QDomNodeList& filhosFamilia, const QString& nomeDispositivo,
                 const TSecaoArquivo<T_configuracao, R, Campos>& secao, const R& r) {
    QDomNode dispositivo;
    documento.LocalizarFilho(filhosFamilia, nomeDispositivo, dispositivo);
    const QDomElement no = dispositivo.firstChildElement(QString::fromLatin1(secao.elemento));
    if (no.isNull()) return false;
    EscreverCampos(documento, no, r, *secao.campos);
    return true;
}

template <typename R, typename Campos>
bool CarregarSecao(const QDomNodeList& filhosDispositivo, const TSecaoArquivo<T_configuracao, R, Campos>& secao, R& r,
                   bool* cortado = nullptr) {
    const QDomNode dispositivo = filhosDispositivo.item(0).parentNode();
    const QDomElement no = dispositivo.firstChildElement(QString::fromLatin1(secao.elemento));
    if (no.isNull()) return false;
    LerCampos(no, r, *secao.campos, cortado);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Whole file

bool CGerenciadorXML::SalvarArquivoConfiguracao(const QString& arquivo, T_config_gerais configGerais,
                                                T_interf_serial interfaceSerial, T_interf_ethernet interfaceEthernet,
                                                T_canais_analogicos canaisAnalogicos, T_canais_digitais canaisDigitais,
                                                T_canais_remotos canaisRemotos, T_canais_virtuais canaisVirtuais,
                                                T_registros registros, T_alarmes alarmes) const {
    return SalvarArquivoConfiguracao(
        arquivo, T_configuracao{configGerais, interfaceSerial, interfaceEthernet, canaisAnalogicos, canaisDigitais,
                                canaisRemotos, canaisVirtuais, registros, alarmes});
}

bool CGerenciadorXML::SalvarArquivoConfiguracao(const QString& arquivo, const T_configuracao& c) const {
    if (arquivo.isEmpty()) return false;
    try {
        CXML documento;
        QDomNodeList nos;
        documento.CriarRaizConfiguracao(nos);
        documento.LocalizarRaiz(kConfiguracao);
        const QDomNode raiz = documento.ObterRaiz();
        documento.AdicionarFilhoComAtributos(raiz, kHeader, QStringLiteral("file_version"), kVersaoArquivo,
                                             QStringLiteral("date"),
                                             CRelogio::Agora().date().toString(QStringLiteral("dd/MM/yyyy")));
        documento.AdicionarFilho(raiz, kDispositivos);
        const QDomNodeList familia = CriarNoDispositivo(documento, raiz.lastChild(), NomeDispositivo);
        if (familia.isEmpty()) return false;
        EscreverCampos(documento, familia.item(0), c, Secoes);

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
        std::tie(c.ConfigGerais, c.InterfaceSerial, c.InterfaceEthernet, c.CanaisAnalogicos, c.CanaisDigitais,
                 c.CanaisRemotos, c.CanaisVirtuais, c.Registros, c.Alarmes);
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
        QDomNode dispositivo = documento.ObterRaiz();
        for (const QString& nome : {kDispositivos, kFamilia, NomeDispositivo}) {
            documento.LocalizarFilho(dispositivo.childNodes(), nome, dispositivo);
            if (!dispositivo.isElement()) return false;
        }

        // Read into a copy and handed over at the end, so the caller's records change only when the whole
        // read went through.
        T_configuracao c = configuracao;
        bool cortado = false;
        QStringList substituidos;
        LerCampos(dispositivo, c, Secoes, &cortado, &substituidos);
        // Every text that the device keeps is cut to the device's room for it, so no screen is ever handed
        // more than the device can take. By hand: a virtual channel's second operand is a channel's tag
        // except under the constant operator (1), whose constant the device does not keep as a text.
        CortarCampos(c, Secoes, cortado);
        for (T_canal_virtual& v : c.CanaisVirtuais.Canais)
            if (v.Operador != 1) Cortar(v.Canal2, CaracteresTag, cortado);
        if (avisos) *avisos = {cortado, VerificarVersaoMaisNova(documento.ObterRaiz()), std::move(substituidos)};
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
        documento.AdicionarFilho(dispositivos.lastChild(), nome);
        return dispositivos.lastChild().childNodes();
    } catch (...) {
        return {};
    }
}

bool CGerenciadorXML::CriarSecoes(CXML& documento, const QDomNodeList& filhosFamilia, const QString& nome) const {
    try {
        QDomNode dispositivo;
        documento.LocalizarFilho(filhosFamilia, nome, dispositivo);
        if (dispositivo.isNull()) return false;
        std::apply(
            [&](const auto&... s) { (documento.AdicionarFilho(dispositivo, QString::fromLatin1(s.elemento)), ...); },
            Secoes);
        return true;
    } catch (...) {
        return false;
    }
}

// One writer and one reader per section, alike but for their record and its place among the sections
// (the readers of the sections without lists take no `cortado`).
#define SECAO_ARQUIVO(Tipo, Nome, Indice, ...)                                                                 \
    bool CGerenciadorXML::SalvarSecao##Nome(CXML& documento, const QDomNodeList& filhosFamilia,                \
                                            const QString& nomeDispositivo, Tipo registro) const {             \
        return SalvarSecao(documento, filhosFamilia, nomeDispositivo, std::get<Indice>(Secoes), registro);     \
    }                                                                                                          \
    bool CGerenciadorXML::CarregarSecao##Nome(CXML&, const QDomNodeList& filhosDispositivo,                    \
                                              Tipo& registro __VA_OPT__(, bool* __VA_ARGS__)) const {          \
        return CarregarSecao(filhosDispositivo, std::get<Indice>(Secoes), registro __VA_OPT__(, __VA_ARGS__)); \
    }

SECAO_ARQUIVO(T_config_gerais, ConfigGerais, 0)
SECAO_ARQUIVO(T_interf_serial, InterfaceSerial, 1)
SECAO_ARQUIVO(T_interf_ethernet, InterfaceEthernet, 2, cortado)
SECAO_ARQUIVO(T_canais_analogicos, CanaisAnalogicos, 3, cortado)
SECAO_ARQUIVO(T_canais_digitais, CanaisDigitais, 4, cortado)
SECAO_ARQUIVO(T_canais_remotos, CanaisRemotos, 5, cortado)
SECAO_ARQUIVO(T_canais_virtuais, CanaisVirtuais, 6, cortado)
SECAO_ARQUIVO(T_registros, Registros, 7, cortado)
SECAO_ARQUIVO(T_alarmes, Alarmes, 8, cortado)

#undef SECAO_ARQUIVO
