#include "config/Gerenciadorxml.h"

#include "config/Camposarquivo.h"

#include "core/Datahora.h"
#include "core/Espera.h"
#include "core/Formatonumerico.h"
#include "core/Leitorxml.h"
#include "core/Motivos.h"
#include "core/Windows1252.h"

#include <QDomElement>
#include <QRegularExpression>
#include <QVersionNumber>
#include <QXmlStreamWriter>

#include <cmath>
#include <limits>
#include <string_view>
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
bool VerificarVersaoMaisNova(const QString& texto) {
    const QVersionNumber versao = QVersionNumber::fromString(texto.trimmed());
    if (versao.isNull()) return false;
    return QVersionNumber::compare(versao, QVersionNumber::fromString(kVersaoArquivo)) > 0;
}

// Enters the first child of the element the reader is in that bears `nome`, true when that is an element;
// false when it is a processing instruction of that name, or there is none.
bool LocalizarFilho(CLeitorXML& leitor, const QString& nome) {
    while (leitor.AvancarFilho()) {
        if (leitor.ObterNome() == nome) return leitor.VerificarElemento();
        if (leitor.VerificarElemento()) leitor.Sair();
    }
    return false;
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
const QString kTamanhoValor = QStringLiteral("0");  // a single value's "size"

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
                CFormatoNumerico::FormatarReal(
                    v, separador.isEmpty() ? CFormatoNumerico::SeparadorDecimal : separador.at(0))};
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

// Where the writer puts the rows' values: a document being built (the section writers') or the file's
// text as it is written (the whole file's). Both take the same steps, so both give the same file.
class CSaidaDocumento {
public:
    CSaidaDocumento(CXML& documento, const QDomNode& no) : m_documento(documento), m_nos{no} {}
    void Abrir(const QString& nome) {
        m_documento.AdicionarFilho(m_nos.last(), nome);
        m_nos.append(m_nos.last().lastChild());
    }
    void Valor(const QString& nome, const QString& tipo, const QString& tamanho, const QString& texto) {
        m_documento.AdicionarFilhoComTexto(m_nos.last(), nome, texto, kTipo, tipo, kTamanho, tamanho);
    }
    void Fechar() { m_nos.removeLast(); }

private:
    CXML& m_documento;
    QList<QDomNode> m_nos;  // the element being written and those it is in
};

class CSaidaTexto {
public:
    explicit CSaidaTexto(QXmlStreamWriter& escritor) : m_escritor(escritor) {}
    void Abrir(const QString& nome) { m_escritor.writeStartElement(nome); }
    void Valor(const QString& nome, const QString& tipo, const QString& tamanho, const QString& texto) {
        m_escritor.writeStartElement(nome);
        CXML::EscreverAtributo(m_escritor, kTipo, tipo);
        CXML::EscreverAtributo(m_escritor, kTamanho, tamanho);
        CXML::EscreverTexto(m_escritor, texto);
        m_escritor.writeEndElement();
    }
    void Fechar() { m_escritor.writeEndElement(); }

private:
    QXmlStreamWriter& m_escritor;
};

// The rows' values as children of the element `saida` is in, in table order, each with "type" and then
// "size".
template <typename Saida, typename R, typename Tabela>
void EscreverCampos(Saida& saida, const R& r, const Tabela& tabela) {
    const auto escrever = [&]<typename Campo>(const Campo& campo) {
        const QString nome = QString::fromLatin1(campo.elemento);
        const auto& valor = r.*campo.membro;
        if constexpr (requires { campo.reserva; }) {
            const auto [tipo, texto] = TipoETexto(valor);
            saida.Valor(nome, tipo, kTamanhoValor, texto);
        } else {
            saida.Abrir(nome);
            if constexpr (requires { campo.tipo; }) {
                const QString entrada = QString::fromLatin1(campo.entrada);
                const QString tipo = QString::fromLatin1(campo.tipo);
                const QString tamanho = QString::fromLatin1(campo.tamanho);
                for (const auto& e : valor) saida.Valor(entrada, tipo, tamanho, TextoDaEntrada(e));
            } else if constexpr (requires { campo.entrada; }) {
                const QString entrada = QString::fromLatin1(campo.entrada);
                for (const auto& e : valor) {
                    saida.Abrir(entrada);
                    EscreverCampos(saida, e, *campo.campos);
                    saida.Fechar();
                }
            } else {
                EscreverCampos(saida, valor, *campo.campos);
            }
            saida.Fechar();
        }
    };
    std::apply([&](const auto&... campo) { (escrever(campo), ...); }, tabela);
}

// An element's name: a table's, or the file's own where it names an entry otherwise.
struct T_nome {
    QLatin1String fixo;
    QString proprio;  // null when the name is `fixo`

    bool VerificarIgual(QStringView nome) const { return proprio.isNull() ? fixo == nome : proprio == nome; }
    QString Texto() const { return proprio.isNull() ? QString(fixo) : proprio; }
};

// The values of a file whose text gives no value of their field, in file order, each with where it stands
// below the device element by the file's names: "CANAIS_ANALOGICOS > Canais > Canal 2 > LimiteMin". An
// element among siblings of its name carries its place among its parent's elements.
//
// The reader says which element it enters and leaves as it goes. Whether an element has a sibling of its
// name may show only after the element, when the reader has left it, so the places are put into words at
// the end; of the elements left, only those a listed value stands in are kept.
class CValoresSubstituidos {
public:
    // The reader entered the `posicao`-th element of its parent (from 1); `repetido` when an earlier
    // sibling bears its name.
    void Entrar(T_nome nome, qsizetype posicao, bool repetido) {
        m_abertos.append({std::move(nome), posicao, repetido, -1});
    }
    // The reader left the element last entered. Gives its place, to be marked repeated by a later sibling
    // of its name, when a listed value stands in it; else -1.
    qsizetype Sair() {
        const qsizetype local = m_abertos.last().local;
        m_abertos.removeLast();
        return local;
    }
    // A later sibling of the element of `local` (from Sair) bears its name.
    void MarcarRepetido(qsizetype local) {
        if (local >= 0) m_locais[local].repetido = true;
    }
    // The element last entered holds `texto`, which gave no value of its field: its fallback was `valor`.
    void Registrar(const QString& texto, const QString& valor) {
        qsizetype pai = -1;
        for (T_aberto& a : m_abertos) {
            if (a.local < 0) {
                a.local = m_locais.size();
                m_locais.append({a.nome.Texto(), a.posicao, a.repetido, pai});
            }
            pai = a.local;
        }
        m_valores.append({pai, texto, valor});
    }
    // "place: text → fallback", one per value, in file order.
    QStringList ObterTextos() const {
        QStringList textos;
        for (const T_valor& v : m_valores) {
            QStringList partes;
            for (qsizetype l = v.local; l >= 0; l = m_locais[l].pai) {
                const T_local& local = m_locais[l];
                partes.prepend(local.repetido ? local.nome + u' ' + QString::number(local.posicao) : local.nome);
            }
            textos << QStringLiteral("%1: %2 \u2192 %3").arg(partes.join(QStringLiteral(" > ")), v.texto, v.valor);
        }
        return textos;
    }

private:
    struct T_aberto {
        T_nome nome;
        qsizetype posicao;
        bool repetido;
        qsizetype local;  // in m_locais once a value listed stands in it, else -1
    };
    struct T_local {
        QString nome;
        qsizetype posicao;
        bool repetido;
        qsizetype pai;  // -1 for a section
    };
    struct T_valor {
        qsizetype local;
        QString texto;
        QString valor;
    };
    QList<T_aberto> m_abertos;  // the elements the reader is in, from the section down
    QList<T_local> m_locais;
    QList<T_valor> m_valores;
};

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

// The value of the element just entered, which the reader leaves, or `reserva` for one that holds
// elements (it has no value) and a text that is not a value of its kind. A present but empty element is
// an empty text, so an empty text comes back from a file as it went in. A text that is there but gives no
// value of the field's kind (a word, 1e40 for a 32-bit real, blanks alone) is listed in `substituidos` with
// the fallback it took; an empty one takes its fallback as a missing element does.
template <typename M>
M LerValor(CLeitorXML& leitor, M reserva, CValoresSubstituidos* substituidos = nullptr) {
    QString texto;
    if (!leitor.LerTexto(texto)) return reserva;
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
    // Blanks alone are a text too: a date and time of blanks became the moment of reading. Shown between
    // quotes, so that the list says what stood there.
    if constexpr (!std::is_same_v<M, QString>)
        if (!lido && substituidos && !texto.isEmpty()) {
            const QString visto = texto.trimmed();
            substituidos->Registrar(visto.isEmpty() ? u'"' + texto + u'"' : visto, TextoDoValor(valor));
        }
    return valor;
}

// The moment of reading as the file keeps a date and time (FormatarReal's fifteen digits), the fallback of a
// date-time: saved and read again, it is the same value.
double AgoraComoArquivo() {
    double agora = CDataHora::Agora();
    CGerenciadorXML::ConverterReal(CFormatoNumerico::FormatarReal(agora, u'.'), agora);
    return agora;
}

// A value's fallback.
template <typename M, typename Campo>
M Reserva(const Campo& campo) {
    if constexpr (std::is_same_v<M, QString>)
        return QString::fromLatin1(campo.reservaTexto);
    else
        return static_cast<M>(campo.reservaAgora ? AgoraComoArquivo() : campo.reserva);
}

// Calls ler(position), the reader at the entry, for the entries of the list just entered (its element
// children, in document order), at most `vagas` of them, and gives how many; the reader then leaves the
// list. Entries beyond are passed over without being collected, however many there are; `cortado` is set
// when there are. With `substituidos`, each entry read is entered there under its name (`entrada`, as a
// list's entries are named, or the file's own).
template <typename F>
qsizetype PorPosicao(CLeitorXML& leitor, qsizetype vagas, bool* cortado, CValoresSubstituidos* substituidos,
                     QLatin1String entrada, F ler) {
    // The names of the entries read, whether another element bears each, and until one does, the places
    // of its entries that a listed value stands in. The entries come first, so any sibling of an entry's
    // name before it is an entry as well.
    struct T_nome_entradas {
        T_nome nome;
        bool repetido = false;
        QList<qsizetype> locais;
    };
    QList<T_nome_entradas> nomes;
    qsizetype n = 0;
    while (leitor.AvancarFilho()) {
        if (!leitor.VerificarElemento()) continue;
        qsizetype mesmo = -1;
        if (substituidos) {
            const QStringView nome = leitor.ObterNome();
            for (qsizetype i = 0; i < nomes.size() && mesmo < 0; ++i)
                if (nomes[i].nome.VerificarIgual(nome)) mesmo = i;
            if (mesmo >= 0 && !nomes[mesmo].repetido) {
                nomes[mesmo].repetido = true;
                for (const qsizetype local : std::as_const(nomes[mesmo].locais)) substituidos->MarcarRepetido(local);
                nomes[mesmo].locais.clear();
            }
            if (mesmo < 0 && n < vagas) {
                mesmo = nomes.size();
                nomes.append({entrada == nome ? T_nome{entrada, {}} : T_nome{{}, nome.toString()}, false, {}});
            }
        }
        if (n < vagas) {
            if (substituidos) substituidos->Entrar(nomes[mesmo].nome, n + 1, nomes[mesmo].repetido);
            ler(n++);
            if (substituidos)
                if (const qsizetype local = substituidos->Sair(); local >= 0 && !nomes[mesmo].repetido)
                    nomes[mesmo].locais << local;
            continue;
        }
        leitor.Sair();
        if (cortado) *cortado = true;
    }
    return n;
}

// Whatever walks the alarms by the count stays within the table (AlarmesEmUso); the count itself is cut
// to the alarms the file holds (`lidos`, -1 when it has no list): an alarm in use that the file does not
// hold would be an empty one made up here (all 32 are there when the list is missing and the entries keep
// what they held).
void LimitarAlarmes(T_alarmes& r, qsizetype lidos, bool* cortado) {
    const int32_t disponiveis = int32_t(lidos < 0 ? qsizetype(NumAlarmes) : std::min(lidos, qsizetype(NumAlarmes)));
    if (r.NoAlarmesConfigurados > disponiveis) {
        r.NoAlarmesConfigurados = disponiveis;
        if (cortado) *cortado = true;
    }
}

// A row's element name for each row of a table, in order.
template <typename Tabela>
auto NomesCampos(const Tabela& tabela) {
    return std::apply(
        [](const auto&... campo) {
            return std::array<QLatin1String, sizeof...(campo)>{QLatin1String(campo.elemento)...};
        },
        tabela);
}

// Each row is read from the first element of its name: no two rows of a table, at any depth, may share one.
template <typename Tabela>
constexpr bool VerificarNomesUnicos(const Tabela& tabela) {
    return std::apply(
        [](const auto&... campo) {
            const std::array<std::string_view, sizeof...(campo)> nomes{std::string_view(campo.elemento)...};
            for (std::size_t i = 0; i < nomes.size(); ++i)
                for (std::size_t j = i + 1; j < nomes.size(); ++j)
                    if (nomes[i] == nomes[j]) return false;
            const auto abaixo = [](const auto& c) {
                if constexpr (requires { c.campos; })
                    return VerificarNomesUnicos(*c.campos);
                else
                    return true;
            };
            return (abaixo(campo) && ...);
        },
        tabela);
}
static_assert(VerificarNomesUnicos(Secoes), "two rows of one table have the same element name");

template <typename R, typename Tabela>
void LerCampos(CLeitorXML& leitor, R& r, const Tabela& tabela, bool* cortado, CValoresSubstituidos* substituidos);

// One row from its element, the reader at it (and then past it). Gives the entries read for a list or a
// table, else -1.
template <typename R, typename Campo>
qsizetype LerCampo(CLeitorXML& leitor, R& r, const Campo& campo, bool* cortado, CValoresSubstituidos* substituidos) {
    auto& valor = r.*campo.membro;
    using M = std::remove_cvref_t<decltype(valor)>;
    if constexpr (requires { campo.reserva; }) {
        valor = LerValor(leitor, Reserva<M>(campo), substituidos);
        return -1;
    } else if constexpr (std::is_same_v<M, QStringList>) {
        // A text is never replaced: its entries need no place.
        valor.clear();
        return PorPosicao(leitor, campo.entradas, cortado, nullptr, QLatin1String(campo.entrada),
                          [&](qsizetype) { valor << LerValor(leitor, QString()); });
    } else if constexpr (requires { campo.tipo; }) {
        return PorPosicao(
            leitor, qsizetype(valor.size()), cortado, substituidos, QLatin1String(campo.entrada),
            [&](qsizetype i) { valor[std::size_t(i)] = LerValor(leitor, typename M::value_type{}, substituidos); });
    } else if constexpr (requires { campo.entrada; }) {
        return PorPosicao(
            leitor, qsizetype(valor.size()), cortado, substituidos, QLatin1String(campo.entrada),
            [&](qsizetype i) { LerCampos(leitor, valor[std::size_t(i)], *campo.campos, cortado, substituidos); });
    } else {
        LerCampos(leitor, valor, *campo.campos, cortado, substituidos);
        return -1;
    }
}

// A row whose element the record does not hold: a value takes its fallback, a list of texts is empty;
// a list, table or record keeps what it held.
template <typename R, typename Campo>
void LerCampoAusente(R& r, const Campo& campo) {
    auto& valor = r.*campo.membro;
    using M = std::remove_cvref_t<decltype(valor)>;
    if constexpr (requires { campo.reserva; })
        valor = Reserva<M>(campo);
    else if constexpr (std::is_same_v<M, QStringList>)
        valor.clear();
}

// The rows' values from the children of the element just entered, which the reader then leaves. Each row
// is read from the first child of its name, wherever that stands; a missing element or a text that does
// not convert gives that value's fallback and nothing else. A missing list, table or section leaves what
// it held as it was (but for a list of texts, which is rebuilt from the file), a shorter one the entries
// after it. Children of other names, and later ones of a name already read, are passed over.
template <typename R, typename Tabela>
void LerCampos(CLeitorXML& leitor, R& r, const Tabela& tabela, bool* cortado, CValoresSubstituidos* substituidos) {
    constexpr std::size_t N = std::tuple_size_v<Tabela>;
    const auto nomes = NomesCampos(tabela);
    std::array<bool, N> lido{};
    std::array<qsizetype, N> entradas{};
    entradas.fill(-1);
    // For the places of values replaced: each row's element, once a listed value stands in it (a later
    // sibling of its name makes it a repeated one), and the elements so far.
    std::array<qsizetype, N> locais{};
    locais.fill(-1);
    qsizetype elementos = 0;
    std::size_t proximo = 0;  // a file holds the rows in table order: the next one is looked for first
    while (leitor.AvancarFilho()) {
        if (!leitor.VerificarElemento()) continue;
        ++elementos;
        const QStringView nome = leitor.ObterNome();
        std::size_t i = proximo;
        std::size_t vistos = 0;
        while (vistos < N && nomes[i] != nome) {
            i = i + 1 == N ? 0 : i + 1;
            ++vistos;
        }
        if (vistos == N || lido[i]) {
            if (vistos < N && substituidos) substituidos->MarcarRepetido(locais[i]);
            leitor.Sair();
            continue;
        }
        lido[i] = true;
        proximo = i + 1 == N ? 0 : i + 1;
        // The row's element is the first of its name: no earlier sibling bears it.
        if (substituidos) substituidos->Entrar({nomes[i], {}}, elementos, false);
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((i == I ? void(entradas[I] = LerCampo(leitor, r, std::get<I>(tabela), cortado, substituidos)) : void()),
             ...);
        }
        (std::make_index_sequence<N>{});
        if (substituidos) locais[i] = substituidos->Sair();
    }
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((lido[I] ? void() : LerCampoAusente(r, std::get<I>(tabela))), ...);
    }
    (std::make_index_sequence<N>{});
    if constexpr (std::is_same_v<R, T_alarmes>) {
        qsizetype alarmes = -1;
        for (std::size_t i = 0; i < N; ++i)
            if (nomes[i] == QLatin1String("Alarmes")) alarmes = entradas[i];
        LimitarAlarmes(r, alarmes, cortado);
    }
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
    CSaidaDocumento saida(documento, no);
    EscreverCampos(saida, r, *secao.campos);
    return true;
}

template <typename R, typename Campos>
bool CarregarSecao(const QDomNodeList& filhosDispositivo, const TSecaoArquivo<T_configuracao, R, Campos>& secao, R& r,
                   bool* cortado = nullptr) {
    const QDomNode dispositivo = filhosDispositivo.item(0).parentNode();
    const QDomElement no = dispositivo.firstChildElement(QString::fromLatin1(secao.elemento));
    if (no.isNull()) return false;
    // Read as a file's section is, by the file's reader: the section as the file would hold it.
    CLeitorXML leitor(CXML::ObterTexto(no), QString::fromLatin1(secao.elemento), kProfundidadeArquivo);
    leitor.AvancarFilho();
    LerCampos(leitor, r, *secao.campos, cortado, nullptr);
    leitor.Concluir();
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

bool CGerenciadorXML::SalvarArquivoConfiguracao(const QString& arquivo, const T_configuracao& c, QString* erro) const {
    if (arquivo.isEmpty()) return false;
    try {
        // Written as it is made, without a document in memory: the same steps and the same bytes as the
        // section writers' document saved.
        QByteArray texto;
        QXmlStreamWriter escritor(&texto);
        escritor.setAutoFormatting(false);
        escritor.writeProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\""));
        escritor.writeCharacters(QStringLiteral("\n"));
        escritor.writeStartElement(kConfiguracao);
        escritor.writeStartElement(kHeader);
        CXML::EscreverAtributo(escritor, QStringLiteral("file_version"), kVersaoArquivo);
        CXML::EscreverAtributo(escritor, QStringLiteral("date"),
                               CRelogio::Agora().date().toString(QStringLiteral("dd/MM/yyyy")));
        escritor.writeEndElement();
        for (const QString& nome : {kDispositivos, kFamilia, NomeDispositivo}) escritor.writeStartElement(nome);
        CSaidaTexto saida(escritor);
        EscreverCampos(saida, c, Secoes);
        for (int i = 0; i < 4; ++i) escritor.writeEndElement();
        escritor.writeCharacters(QStringLiteral("\n"));

        // Written to a temporary file beside the target and renamed over it: a failed write leaves the
        // former file whole.
        CXML::GravarArquivo(arquivo, texto);
        return true;
    } catch (const CErroXML& e) {
        if (erro) *erro = e.Mensagem();
        return false;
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
                                                  T_avisos_arquivo* avisos, QString* erro) const {
    if (arquivo.isEmpty()) return false;
    // The element missing, and the one it belongs in (none: the document's top).
    const auto faltando = [&](const QString& elemento, const QString& pai = QString()) {
        if (erro)
            *erro = DescreverFalha(arquivo, pai.isEmpty() ? TextoMotivo(Motivo::ElementoFaltaTopo, elemento)
                                                          : TextoMotivo(Motivo::ElementoFaltaEm, elemento, pai));
        return false;
    };
    try {
        // One pass over the file that keeps only what the records take: elements beyond the room of a list
        // are read past, never collected, so a file costs its own bytes (bounded by the reader) and the
        // memory of its useful part.
        CLeitorXML leitor(arquivo, kProfundidadeArquivo);
        if (!LocalizarFilho(leitor, kConfiguracao)) return faltando(kConfiguracao);
        // Read into a copy and handed over at the end, so the caller's records change only when the whole
        // read went through.
        T_configuracao c = configuracao;
        bool cortado = false;
        CValoresSubstituidos substituidos;
        bool versaoMaisNova = false;
        bool cabecalho = false;
        bool dispositivos = false;
        // Neither the number of top-level nodes nor that of the root's children matters; the HEADER may
        // stand anywhere among them.
        while (leitor.AvancarFilho()) {
            if (!dispositivos && leitor.ObterNome() == kDispositivos) {
                dispositivos = true;
                if (!leitor.VerificarElemento()) return faltando(kDispositivos, kConfiguracao);
                if (!LocalizarFilho(leitor, kFamilia)) return faltando(kFamilia, kDispositivos);
                if (!LocalizarFilho(leitor, NomeDispositivo)) return faltando(NomeDispositivo, kFamilia);
                LerCampos(leitor, c, Secoes, &cortado, &substituidos);
                leitor.Sair();  // the family
                leitor.Sair();  // DISPOSITIVOS
            } else if (leitor.VerificarElemento()) {
                if (!cabecalho && leitor.ObterNome() == kHeader) {
                    cabecalho = true;
                    versaoMaisNova = VerificarVersaoMaisNova(leitor.ObterAtributo(QStringLiteral("file_version")));
                }
                leitor.Sair();
            }
        }
        if (!dispositivos) return faltando(kDispositivos, kConfiguracao);
        leitor.Concluir();

        // Every text that the device keeps is cut to the device's room for it, so no screen is ever handed
        // more than the device can take. By hand: a virtual channel's second operand is a channel's tag
        // except under the constant operator, whose constant the device does not keep as a text.
        CortarCampos(c, Secoes, cortado);
        for (T_canal_virtual& v : c.CanaisVirtuais.Canais)
            if (v.Operador != OpConstante) Cortar(v.Canal2, CaracteresTag, cortado);
        if (avisos) *avisos = {cortado, versaoMaisNova, substituidos.ObterTextos()};
        configuracao = std::move(c);
        return true;
    } catch (const CErroXML& e) {
        if (erro) *erro = e.Mensagem();
        return false;
    } catch (...) {
        if (erro) *erro = DescreverFalha(arquivo, TextoMotivo(Motivo::Ilegivel));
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

bool CGerenciadorXML::SalvarSecaoConfigGerais(CXML& documento, const QDomNodeList& filhosFamilia,
                                              const QString& nomeDispositivo, T_config_gerais registro) const {
    return SalvarSecao(documento, filhosFamilia, nomeDispositivo, std::get<0>(Secoes), registro);
}
bool CGerenciadorXML::CarregarSecaoConfigGerais(CXML&, const QDomNodeList& filhosDispositivo,
                                                T_config_gerais& registro) const {
    return CarregarSecao(filhosDispositivo, std::get<0>(Secoes), registro);
}
bool CGerenciadorXML::SalvarSecaoInterfaceSerial(CXML& documento, const QDomNodeList& filhosFamilia,
                                                 const QString& nomeDispositivo, T_interf_serial registro) const {
    return SalvarSecao(documento, filhosFamilia, nomeDispositivo, std::get<1>(Secoes), registro);
}
bool CGerenciadorXML::CarregarSecaoInterfaceSerial(CXML&, const QDomNodeList& filhosDispositivo,
                                                   T_interf_serial& registro) const {
    return CarregarSecao(filhosDispositivo, std::get<1>(Secoes), registro);
}
bool CGerenciadorXML::SalvarSecaoInterfaceEthernet(CXML& documento, const QDomNodeList& filhosFamilia,
                                                   const QString& nomeDispositivo, T_interf_ethernet registro) const {
    return SalvarSecao(documento, filhosFamilia, nomeDispositivo, std::get<2>(Secoes), registro);
}
bool CGerenciadorXML::CarregarSecaoInterfaceEthernet(CXML&, const QDomNodeList& filhosDispositivo,
                                                     T_interf_ethernet& registro, bool* cortado) const {
    return CarregarSecao(filhosDispositivo, std::get<2>(Secoes), registro, cortado);
}
bool CGerenciadorXML::SalvarSecaoCanaisAnalogicos(CXML& documento, const QDomNodeList& filhosFamilia,
                                                  const QString& nomeDispositivo, T_canais_analogicos registro) const {
    return SalvarSecao(documento, filhosFamilia, nomeDispositivo, std::get<3>(Secoes), registro);
}
bool CGerenciadorXML::CarregarSecaoCanaisAnalogicos(CXML&, const QDomNodeList& filhosDispositivo,
                                                    T_canais_analogicos& registro, bool* cortado) const {
    return CarregarSecao(filhosDispositivo, std::get<3>(Secoes), registro, cortado);
}
bool CGerenciadorXML::SalvarSecaoCanaisDigitais(CXML& documento, const QDomNodeList& filhosFamilia,
                                                const QString& nomeDispositivo, T_canais_digitais registro) const {
    return SalvarSecao(documento, filhosFamilia, nomeDispositivo, std::get<4>(Secoes), registro);
}
bool CGerenciadorXML::CarregarSecaoCanaisDigitais(CXML&, const QDomNodeList& filhosDispositivo,
                                                  T_canais_digitais& registro, bool* cortado) const {
    return CarregarSecao(filhosDispositivo, std::get<4>(Secoes), registro, cortado);
}
bool CGerenciadorXML::SalvarSecaoCanaisRemotos(CXML& documento, const QDomNodeList& filhosFamilia,
                                               const QString& nomeDispositivo, T_canais_remotos registro) const {
    return SalvarSecao(documento, filhosFamilia, nomeDispositivo, std::get<5>(Secoes), registro);
}
bool CGerenciadorXML::CarregarSecaoCanaisRemotos(CXML&, const QDomNodeList& filhosDispositivo,
                                                 T_canais_remotos& registro, bool* cortado) const {
    return CarregarSecao(filhosDispositivo, std::get<5>(Secoes), registro, cortado);
}
bool CGerenciadorXML::SalvarSecaoCanaisVirtuais(CXML& documento, const QDomNodeList& filhosFamilia,
                                                const QString& nomeDispositivo, T_canais_virtuais registro) const {
    return SalvarSecao(documento, filhosFamilia, nomeDispositivo, std::get<6>(Secoes), registro);
}
bool CGerenciadorXML::CarregarSecaoCanaisVirtuais(CXML&, const QDomNodeList& filhosDispositivo,
                                                  T_canais_virtuais& registro, bool* cortado) const {
    return CarregarSecao(filhosDispositivo, std::get<6>(Secoes), registro, cortado);
}
bool CGerenciadorXML::SalvarSecaoRegistros(CXML& documento, const QDomNodeList& filhosFamilia,
                                           const QString& nomeDispositivo, T_registros registro) const {
    return SalvarSecao(documento, filhosFamilia, nomeDispositivo, std::get<7>(Secoes), registro);
}
bool CGerenciadorXML::CarregarSecaoRegistros(CXML&, const QDomNodeList& filhosDispositivo, T_registros& registro,
                                             bool* cortado) const {
    return CarregarSecao(filhosDispositivo, std::get<7>(Secoes), registro, cortado);
}
bool CGerenciadorXML::SalvarSecaoAlarmes(CXML& documento, const QDomNodeList& filhosFamilia,
                                         const QString& nomeDispositivo, T_alarmes registro) const {
    return SalvarSecao(documento, filhosFamilia, nomeDispositivo, std::get<8>(Secoes), registro);
}
bool CGerenciadorXML::CarregarSecaoAlarmes(CXML&, const QDomNodeList& filhosDispositivo, T_alarmes& registro,
                                           bool* cortado) const {
    return CarregarSecao(filhosDispositivo, std::get<8>(Secoes), registro, cortado);
}
