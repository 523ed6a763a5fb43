#include "config/Gerenciadorxml.h"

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

T_texto_filho ValorTexto(const QString& nome, const QString& valor) { return {nome, valor}; }
T_texto_filho ValorInteiro(const QString& nome, int32_t valor) { return {nome, valor}; }
T_texto_filho ValorBooleano(const QString& nome, bool valor) { return {nome, valor}; }
// Single-precision fields are widened to double first: the file carries their exact value.
T_texto_filho ValorReal(const QString& nome, double valor) { return {nome, valor}; }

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

    int32_t Inteiro(const QString& nome, int32_t reserva) const {
        return Ler(nome, reserva, CGerenciadorXML::ConverterInteiro);
    }
    int16_t Inteiro16(const QString& nome, int16_t reserva) const {
        return Ler(nome, reserva, CGerenciadorXML::ConverterInteiro16);
    }
    bool Booleano(const QString& nome, bool reserva) const {
        return Ler(nome, reserva, CGerenciadorXML::ConverterBooleano);
    }
    float Real(const QString& nome, float reserva) const {
        return Ler(nome, reserva, CGerenciadorXML::ConverterRealSimples);
    }
    double DataHora(const QString& nome, double reserva) const {
        return Ler(nome, reserva, CGerenciadorXML::ConverterDataHora);
    }

private:
    template <typename T>
    T Ler(const QString& nome, T reserva, bool (*converter)(const QString&, T&)) const {
        QString texto;
        T valor = reserva;
        if (!TextoDoElemento(No(nome), texto) || !converter(texto, valor)) return reserva;
        return valor;
    }

    QDomNodeList m_filhos;
};

// The section element among the device element's children; null when missing.
QDomNode SecaoParaLeitura(const QDomNodeList& filhosDispositivo, const QString& secao) {
    for (int i = 0; i < filhosDispositivo.count(); ++i) {
        const QDomNode item = filhosDispositivo.item(i);
        if (item.isElement() && item.nodeName() == secao) return item;
    }
    return {};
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

// Room of the device for each text it keeps, in characters (two to a register).
constexpr qsizetype CaracteresTag = 16;
constexpr qsizetype CaracteresUnidade = 10;
constexpr qsizetype CaracteresIP = 15;    // a dotted IPv4 address; the device keeps its four bytes
constexpr qsizetype CaracteresNome = 50;  // host names, user names, the sender and each recipient
constexpr qsizetype CaracteresSenha = 10;
constexpr qsizetype CaracteresSenhaSMTP = 12;
constexpr qsizetype CaracteresTitulo = 32;
constexpr qsizetype CaracteresMensagem = 64;
constexpr qsizetype CaracteresComunidade = 16;

void Cortar(QString& texto, qsizetype limite, bool& cortado) {
    if (texto.size() <= limite) return;
    texto.truncate(limite);
    cortado = true;
}

// Cuts every text that the device keeps to the device's room for it, so no screen is ever handed more
// than the device can take. The texts the device does not keep (the alarms' labels, the encryption key,
// a virtual channel's constant) stay as the file has them. True when anything was cut.
bool CortarTextos(T_configuracao& c) {
    bool cortado = false;
    Cortar(c.ConfigGerais.NovoTagEquipamento, CaracteresTag, cortado);

    T_interf_ethernet& e = c.InterfaceEthernet;
    for (QString* ip : {&e.EnderecoIP, &e.MascaraSubRede, &e.Gateway, &e.ServidorDNS})
        Cortar(*ip, CaracteresIP, cortado);
    for (QString* nome : {&e.UsuarioFTP, &e.EnderecoIPColetaDiaria, &e.UsuarioColetaDiaria, &e.EnderecoIPSMTP,
                          &e.UsuarioSMTP, &e.Remetente, &e.EnderecoIPTraps})
        Cortar(*nome, CaracteresNome, cortado);
    Cortar(e.SenhaFTP, CaracteresSenha, cortado);
    Cortar(e.SenhaColetaDiaria, CaracteresSenha, cortado);
    Cortar(e.SenhaSMTP, CaracteresSenhaSMTP, cortado);
    Cortar(e.TituloEMail, CaracteresTitulo, cortado);
    Cortar(e.Mensagem, CaracteresMensagem, cortado);
    Cortar(e.ComunidadePublica, CaracteresComunidade, cortado);
    if (e.Destinatarios.size() > qsizetype(NumDestinatariosMascara)) {
        e.Destinatarios.resize(qsizetype(NumDestinatariosMascara));
        cortado = true;
    }
    for (QString& destinatario : e.Destinatarios) Cortar(destinatario, CaracteresNome, cortado);

    const auto tagEUnidade = [&](auto& canais) {
        for (auto& canal : canais) {
            Cortar(canal.Tag, CaracteresTag, cortado);
            Cortar(canal.Unidade, CaracteresUnidade, cortado);
        }
    };
    tagEUnidade(c.CanaisAnalogicos.Canais);
    tagEUnidade(c.CanaisDigitais.Canais);
    tagEUnidade(c.CanaisRemotos.Canais);
    tagEUnidade(c.CanaisVirtuais.Canais);
    // Operands and watched channels name channels by their tags.
    for (T_canal_virtual& v : c.CanaisVirtuais.Canais) {
        Cortar(v.Canal1, CaracteresTag, cortado);
        if (v.Operador != 1) Cortar(v.Canal2, CaracteresTag, cortado);
    }
    for (T_alarme& a : c.Alarmes.Alarmes) Cortar(a.NomeCanal, CaracteresTag, cortado);
    return cortado;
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
    if (limpo.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) {
        valor = true;
        return true;
    }
    if (limpo.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) {
        valor = false;
        return true;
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
// Whole file

bool CGerenciadorXML::SalvarArquivoConfiguracao(const QString& arquivo, T_config_gerais configGerais,
                                                T_interf_serial interfaceSerial, T_interf_ethernet interfaceEthernet,
                                                T_canais_analogicos canaisAnalogicos, T_canais_digitais canaisDigitais,
                                                T_canais_remotos canaisRemotos, T_canais_virtuais canaisVirtuais,
                                                T_registros registros, T_alarmes alarmes) const {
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

        if (!SalvarSecaoConfigGerais(documento, familia, NomeDispositivo, std::move(configGerais)) ||
            !SalvarSecaoInterfaceSerial(documento, familia, NomeDispositivo, interfaceSerial) ||
            !SalvarSecaoInterfaceEthernet(documento, familia, NomeDispositivo, std::move(interfaceEthernet)) ||
            !SalvarSecaoCanaisAnalogicos(documento, familia, NomeDispositivo, std::move(canaisAnalogicos)) ||
            !SalvarSecaoCanaisDigitais(documento, familia, NomeDispositivo, std::move(canaisDigitais)) ||
            !SalvarSecaoCanaisRemotos(documento, familia, NomeDispositivo, std::move(canaisRemotos)) ||
            !SalvarSecaoCanaisVirtuais(documento, familia, NomeDispositivo, std::move(canaisVirtuais)) ||
            !SalvarSecaoRegistros(documento, familia, NomeDispositivo, std::move(registros)) ||
            !SalvarSecaoAlarmes(documento, familia, NomeDispositivo, std::move(alarmes)))
            return false;

        // Written to a temporary file beside the target and renamed over it: a failed write leaves the
        // former file whole.
        documento.SalvarArquivo(arquivo);
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorXML::SalvarArquivoConfiguracao(const QString& arquivo, const T_configuracao& c) const {
    return SalvarArquivoConfiguracao(arquivo, c.ConfigGerais, c.InterfaceSerial, c.InterfaceEthernet,
                                     c.CanaisAnalogicos, c.CanaisDigitais, c.CanaisRemotos, c.CanaisVirtuais,
                                     c.Registros, c.Alarmes);
}

bool CGerenciadorXML::CarregarArquivoConfiguracao(const QString& arquivo, T_config_gerais& configGerais,
                                                  T_interf_serial& interfaceSerial,
                                                  T_interf_ethernet& interfaceEthernet,
                                                  T_canais_analogicos& canaisAnalogicos,
                                                  T_canais_digitais& canaisDigitais, T_canais_remotos& canaisRemotos,
                                                  T_canais_virtuais& canaisVirtuais, T_registros& registros,
                                                  T_alarmes& alarmes, T_avisos_arquivo* avisos) const {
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

        // Read into copies and hand them over at the end, so the caller's records change only when the
        // whole read went through. A missing section leaves its copy, and so its record, as it was.
        T_configuracao c{configGerais,  interfaceSerial, interfaceEthernet, canaisAnalogicos, canaisDigitais,
                         canaisRemotos, canaisVirtuais,  registros,         alarmes};
        bool cortado = false;
        CarregarSecaoConfigGerais(documento, filhosDispositivo, c.ConfigGerais);
        CarregarSecaoInterfaceSerial(documento, filhosDispositivo, c.InterfaceSerial);
        CarregarSecaoInterfaceEthernet(documento, filhosDispositivo, c.InterfaceEthernet, &cortado);
        CarregarSecaoCanaisAnalogicos(documento, filhosDispositivo, c.CanaisAnalogicos, &cortado);
        CarregarSecaoCanaisDigitais(documento, filhosDispositivo, c.CanaisDigitais, &cortado);
        CarregarSecaoCanaisRemotos(documento, filhosDispositivo, c.CanaisRemotos, &cortado);
        CarregarSecaoCanaisVirtuais(documento, filhosDispositivo, c.CanaisVirtuais, &cortado);
        CarregarSecaoRegistros(documento, filhosDispositivo, c.Registros, &cortado);
        CarregarSecaoAlarmes(documento, filhosDispositivo, c.Alarmes, &cortado);
        if (CortarTextos(c)) cortado = true;
        if (avisos) {
            avisos->Cortado = cortado;
            avisos->VersaoMaisNova = VerificarVersaoMaisNova(documento.ObterRaiz());
        }

        configGerais = std::move(c.ConfigGerais);
        interfaceSerial = c.InterfaceSerial;
        interfaceEthernet = std::move(c.InterfaceEthernet);
        canaisAnalogicos = std::move(c.CanaisAnalogicos);
        canaisDigitais = std::move(c.CanaisDigitais);
        canaisRemotos = std::move(c.CanaisRemotos);
        canaisVirtuais = std::move(c.CanaisVirtuais);
        registros = std::move(c.Registros);
        alarmes = std::move(c.Alarmes);
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorXML::CarregarArquivoConfiguracao(const QString& arquivo, T_configuracao& c,
                                                  T_avisos_arquivo* avisos) const {
    return CarregarArquivoConfiguracao(arquivo, c.ConfigGerais, c.InterfaceSerial, c.InterfaceEthernet,
                                       c.CanaisAnalogicos, c.CanaisDigitais, c.CanaisRemotos, c.CanaisVirtuais,
                                       c.Registros, c.Alarmes, avisos);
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
        for (const QString& secao : {kConfigGerais, kInterfaceSerial, kInterfaceEthernet, kCanaisAnalogicos,
                                     kCanaisDigitais, kCanaisRemotos, kCanaisVirtuais, kRegistros, kAlarmes})
            documento.AdicionarFilho(dispositivo, secao);
        return true;
    } catch (...) {
        return false;
    }
}

// ---------------------------------------------------------------------------------------------------
// General settings and serial interface

bool CGerenciadorXML::SalvarSecaoConfigGerais(CXML& documento, const QDomNodeList& filhosFamilia,
                                              const QString& nomeDispositivo, T_config_gerais r) const {
    try {
        const QDomNode secao = SecaoParaEscrita(documento, filhosFamilia, nomeDispositivo, kConfigGerais);
        AnexarValores(documento, secao,
                      {ValorTexto(QStringLiteral("NovoTagEquipamento"), r.NovoTagEquipamento),
                       ValorInteiro(QStringLiteral("NiveldeAcesso"), r.NiveldeAcesso),
                       ValorBooleano(QStringLiteral("HabilitarColetaPenDrive"), r.HabilitarColetaPenDrive),
                       ValorBooleano(QStringLiteral("PrioridadeDeDados"), r.PrioridadeDeDados),
                       ValorInteiro(QStringLiteral("PeriodoColeta"), r.PeriodoColeta)});
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorXML::CarregarSecaoConfigGerais(CXML&, const QDomNodeList& filhosDispositivo,
                                                T_config_gerais& r) const {
    try {
        const QDomNode secao = SecaoParaLeitura(filhosDispositivo, kConfigGerais);
        if (secao.isNull()) return false;
        const CValores v(secao);
        r.NovoTagEquipamento = v.Texto(QStringLiteral("NovoTagEquipamento"));
        r.NiveldeAcesso = v.Inteiro(QStringLiteral("NiveldeAcesso"), 0);
        r.HabilitarColetaPenDrive = v.Booleano(QStringLiteral("HabilitarColetaPenDrive"), false);
        r.PrioridadeDeDados = v.Booleano(QStringLiteral("PrioridadeDeDados"), false);
        r.PeriodoColeta = v.Inteiro(QStringLiteral("PeriodoColeta"), 0);
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorXML::SalvarSecaoInterfaceSerial(CXML& documento, const QDomNodeList& filhosFamilia,
                                                 const QString& nomeDispositivo, T_interf_serial r) const {
    try {
        const QDomNode secao = SecaoParaEscrita(documento, filhosFamilia, nomeDispositivo, kInterfaceSerial);
        AnexarValores(
            documento, secao,
            {ValorInteiro(QStringLiteral("Modo"), r.Modo), ValorInteiro(QStringLiteral("Endereco"), r.Endereco),
             ValorInteiro(QStringLiteral("BaudRate"), r.BaudRate),
             ValorInteiro(QStringLiteral("BitsParada"), r.BitsParada),
             ValorInteiro(QStringLiteral("Paridade"), r.Paridade)});
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorXML::CarregarSecaoInterfaceSerial(CXML&, const QDomNodeList& filhosDispositivo,
                                                   T_interf_serial& r) const {
    try {
        const QDomNode secao = SecaoParaLeitura(filhosDispositivo, kInterfaceSerial);
        if (secao.isNull()) return false;
        const CValores v(secao);
        r.Modo = v.Inteiro(QStringLiteral("Modo"), 0);
        r.Endereco = v.Inteiro(QStringLiteral("Endereco"), 0);
        r.BaudRate = v.Inteiro(QStringLiteral("BaudRate"), 0);
        r.BitsParada = v.Inteiro(QStringLiteral("BitsParada"), 0);
        r.Paridade = v.Inteiro(QStringLiteral("Paridade"), 0);
        return true;
    } catch (...) {
        return false;
    }
}

// ---------------------------------------------------------------------------------------------------
// Ethernet interface

bool CGerenciadorXML::SalvarSecaoInterfaceEthernet(CXML& documento, const QDomNodeList& filhosFamilia,
                                                   const QString& nomeDispositivo, T_interf_ethernet r) const {
    try {
        const QDomNode secao = SecaoParaEscrita(documento, filhosFamilia, nomeDispositivo, kInterfaceEthernet);
        AnexarValores(documento, secao,
                      {ValorBooleano(QStringLiteral("DesabilitarTodosServicos"), r.DesabilitarTodosServicos),
                       ValorBooleano(QStringLiteral("ConfigIPAuto"), r.ConfigIPAuto),
                       ValorTexto(QStringLiteral("EnderecoIP"), r.EnderecoIP),
                       ValorTexto(QStringLiteral("MascaraSubRede"), r.MascaraSubRede),
                       ValorTexto(QStringLiteral("Gateway"), r.Gateway),
                       ValorBooleano(QStringLiteral("DnsEnable"), r.DnsEnable),
                       ValorBooleano(QStringLiteral("ConfigDNSAuto"), r.ConfigDNSAuto),
                       ValorTexto(QStringLiteral("ServidorDNS"), r.ServidorDNS),
                       ValorBooleano(QStringLiteral("AcessoArquivosFTP"), r.AcessoArquivosFTP),
                       ValorTexto(QStringLiteral("UsuarioFTP"), r.UsuarioFTP),
                       ValorTexto(QStringLiteral("SenhaFTP"), r.SenhaFTP),
                       ValorInteiro(QStringLiteral("PortaFTP"), r.PortaFTP),
                       ValorBooleano(QStringLiteral("EnvioColetaDiaria"), r.EnvioColetaDiaria),
                       ValorTexto(QStringLiteral("EnderecoIPColetaDiaria"), r.EnderecoIPColetaDiaria),
                       ValorInteiro(QStringLiteral("PortaColetaDiaria"), r.PortaColetaDiaria),
                       ValorTexto(QStringLiteral("UsuarioColetaDiaria"), r.UsuarioColetaDiaria),
                       ValorTexto(QStringLiteral("SenhaColetaDiaria"), r.SenhaColetaDiaria),
                       ValorReal(QStringLiteral("Horario"), r.Horario),
                       ValorBooleano(QStringLiteral("HabilitarHTTP"), r.HabilitarHTTP),
                       ValorInteiro(QStringLiteral("PortaHTTP"), r.PortaHTTP),
                       ValorInteiro(QStringLiteral("IntervaloAtualizacaoHTTP"), r.IntervaloAtualizacaoHTTP),
                       ValorBooleano(QStringLiteral("HabilitarModbusTCP"), r.HabilitarModbusTCP),
                       ValorInteiro(QStringLiteral("PortaModbusTCP"), r.PortaModbusTCP),
                       ValorBooleano(QStringLiteral("GatewayModbusTCP"), r.GatewayModbusTCP),
                       ValorBooleano(QStringLiteral("HabilitarSMTP"), r.HabilitarSMTP),
                       ValorTexto(QStringLiteral("EnderecoIPSMTP"), r.EnderecoIPSMTP),
                       ValorTexto(QStringLiteral("UsuarioSMTP"), r.UsuarioSMTP),
                       ValorTexto(QStringLiteral("SenhaSMTP"), r.SenhaSMTP),
                       ValorInteiro(QStringLiteral("PortaSMTP"), r.PortaSMTP),
                       ValorTexto(QStringLiteral("Remetente"), r.Remetente),
                       ValorTexto(QStringLiteral("TituloEMail"), r.TituloEMail),
                       ValorTexto(QStringLiteral("Mensagem"), r.Mensagem)});

        // Every recipient is written, also past the ten the editor keeps.
        documento.AdicionarFilho(secao, QStringLiteral("Destinatarios"));
        const QDomNode destinatarios = FilhoExistente(documento, secao, QStringLiteral("Destinatarios"));
        for (const QString& destinatario : r.Destinatarios)
            documento.AdicionarFilhoComTexto(destinatarios, QStringLiteral("Destinatario"), destinatario, kTipo,
                                             QStringLiteral("AnsiString"), kTamanho, QStringLiteral("255"));

        AnexarValores(documento, secao,
                      {ValorBooleano(QStringLiteral("HabilitarSNMP"), r.HabilitarSNMP),
                       ValorTexto(QStringLiteral("ComunidadePublica"), r.ComunidadePublica),
                       ValorInteiro(QStringLiteral("PortaLeituraSNMP"), r.PortaLeituraSNMP),
                       ValorBooleano(QStringLiteral("HabilitarEnvioTraps"), r.HabilitarEnvioTraps),
                       ValorTexto(QStringLiteral("EnderecoIPTraps"), r.EnderecoIPTraps),
                       ValorInteiro(QStringLiteral("PortaTraps"), r.PortaTraps)});
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorXML::CarregarSecaoInterfaceEthernet(CXML&, const QDomNodeList& filhosDispositivo, T_interf_ethernet& r,
                                                     bool* cortado) const {
    try {
        const QDomNode secao = SecaoParaLeitura(filhosDispositivo, kInterfaceEthernet);
        if (secao.isNull()) return false;
        const CValores v(secao);
        r.DesabilitarTodosServicos = v.Booleano(QStringLiteral("DesabilitarTodosServicos"), false);
        r.ConfigIPAuto = v.Booleano(QStringLiteral("ConfigIPAuto"), false);
        r.EnderecoIP = v.Texto(QStringLiteral("EnderecoIP"));
        r.MascaraSubRede = v.Texto(QStringLiteral("MascaraSubRede"));
        r.Gateway = v.Texto(QStringLiteral("Gateway"));
        r.DnsEnable = v.Booleano(QStringLiteral("DnsEnable"), true);
        r.ConfigDNSAuto = v.Booleano(QStringLiteral("ConfigDNSAuto"), false);
        r.ServidorDNS = v.Texto(QStringLiteral("ServidorDNS"));
        r.AcessoArquivosFTP = v.Booleano(QStringLiteral("AcessoArquivosFTP"), false);
        r.UsuarioFTP = v.Texto(QStringLiteral("UsuarioFTP"));
        r.SenhaFTP = v.Texto(QStringLiteral("SenhaFTP"));
        r.PortaFTP = v.Inteiro(QStringLiteral("PortaFTP"), 0);
        r.EnvioColetaDiaria = v.Booleano(QStringLiteral("EnvioColetaDiaria"), false);
        r.EnderecoIPColetaDiaria = v.Texto(QStringLiteral("EnderecoIPColetaDiaria"));
        r.PortaColetaDiaria = v.Inteiro(QStringLiteral("PortaColetaDiaria"), 21);
        r.UsuarioColetaDiaria = v.Texto(QStringLiteral("UsuarioColetaDiaria"));
        r.SenhaColetaDiaria = v.Texto(QStringLiteral("SenhaColetaDiaria"));
        r.Horario = v.DataHora(QStringLiteral("Horario"), Agora());
        r.HabilitarHTTP = v.Booleano(QStringLiteral("HabilitarHTTP"), false);
        r.PortaHTTP = v.Inteiro(QStringLiteral("PortaHTTP"), 0);
        r.IntervaloAtualizacaoHTTP = v.Inteiro(QStringLiteral("IntervaloAtualizacaoHTTP"), 1);
        r.HabilitarModbusTCP = v.Booleano(QStringLiteral("HabilitarModbusTCP"), false);
        r.PortaModbusTCP = v.Inteiro(QStringLiteral("PortaModbusTCP"), 0);
        r.GatewayModbusTCP = v.Booleano(QStringLiteral("GatewayModbusTCP"), false);
        r.HabilitarSMTP = v.Booleano(QStringLiteral("HabilitarSMTP"), false);
        r.EnderecoIPSMTP = v.Texto(QStringLiteral("EnderecoIPSMTP"));
        r.UsuarioSMTP = v.Texto(QStringLiteral("UsuarioSMTP"));
        r.SenhaSMTP = v.Texto(QStringLiteral("SenhaSMTP"));
        r.PortaSMTP = v.Inteiro(QStringLiteral("PortaSMTP"), 0);
        r.Remetente = v.Texto(QStringLiteral("Remetente"));
        r.TituloEMail = v.Texto(QStringLiteral("TituloEMail"));
        r.Mensagem = v.Texto(QStringLiteral("Mensagem"));

        // The recipient list is rebuilt from the file whatever it held: empty without Destinatarios, and
        // an entry that holds no text is kept as an empty address so the later ones keep their places
        // (an alarm's recipient mask addresses them by position). The device has ten slots; the entries
        // after the tenth are not collected at all.
        r.Destinatarios.clear();
        const QDomNode destinatarios = v.No(QStringLiteral("Destinatarios"));
        QDomElement entrada = destinatarios.firstChildElement();
        for (; !entrada.isNull() && r.Destinatarios.size() < qsizetype(NumDestinatariosMascara);
             entrada = entrada.nextSiblingElement()) {
            QString texto;
            r.Destinatarios << (TextoDoElemento(entrada, texto) ? texto : QString());
        }
        if (!entrada.isNull() && cortado) *cortado = true;

        r.HabilitarSNMP = v.Booleano(QStringLiteral("HabilitarSNMP"), false);
        r.ComunidadePublica = v.Texto(QStringLiteral("ComunidadePublica"));
        r.PortaLeituraSNMP = v.Inteiro(QStringLiteral("PortaLeituraSNMP"), 0);
        r.HabilitarEnvioTraps = v.Booleano(QStringLiteral("HabilitarEnvioTraps"), false);
        r.EnderecoIPTraps = v.Texto(QStringLiteral("EnderecoIPTraps"));
        r.PortaTraps = v.Inteiro(QStringLiteral("PortaTraps"), 0);
        return true;
    } catch (...) {
        return false;
    }
}

// ---------------------------------------------------------------------------------------------------
// Analog and digital channels

bool CGerenciadorXML::SalvarSecaoCanaisAnalogicos(CXML& documento, const QDomNodeList& filhosFamilia,
                                                  const QString& nomeDispositivo, T_canais_analogicos r) const {
    try {
        const QDomNode secao = SecaoParaEscrita(documento, filhosFamilia, nomeDispositivo, kCanaisAnalogicos);
        AnexarValores(documento, secao,
                      {ValorBooleano(QStringLiteral("ConversorADInterno"), r.ConversorADInterno),
                       ValorInteiro(QStringLiteral("IntervaloVarredura"), r.IntervaloVarredura)});

        const QDomNode canais =
            AnexarLista(documento, secao, QStringLiteral("Canais"), QStringLiteral("Canal"), NumCanaisAnalogicos);
        const QList<QDomElement> entradas = Entradas(canais);
        for (std::size_t i = 0; i < NumCanaisAnalogicos; ++i) {
            const QDomElement& no = entradas.at(static_cast<qsizetype>(i));
            const T_canal_analogico& c = r.Canais[i];
            AnexarValores(documento, no,
                          {ValorBooleano(QStringLiteral("CanalHabilitado"), c.CanalHabilitado),
                           ValorTexto(QStringLiteral("Tag"), c.Tag),
                           ValorReal(QStringLiteral("ValorDeErroAnalog"), c.ValorDeErroAnalog),
                           ValorInteiro(QStringLiteral("Filtro"), c.Filtro),
                           ValorInteiro(QStringLiteral("CasasDecimais"), c.CasasDecimais),
                           ValorInteiro(QStringLiteral("Ganho"), c.Ganho),
                           ValorInteiro(QStringLiteral("TipoEntrada"), c.TipoEntrada),
                           ValorReal(QStringLiteral("LimiteMin"), c.LimiteMin),
                           ValorReal(QStringLiteral("LimiteMax"), c.LimiteMax),
                           ValorInteiro(QStringLiteral("TipoUnidade"), c.TipoUnidade),
                           ValorTexto(QStringLiteral("Unidade"), c.Unidade),
                           ValorInteiro(QStringLiteral("CalibracaoCount"), c.CalibracaoCount)});
            // All ten points of both tables, whatever CalibracaoCount says; their text always carries ",".
            const auto anexarPontos = [&](const QString& lista, const QString& entrada,
                                          const std::array<float, NumPontosCalibracao>& pontos) {
                documento.AdicionarFilho(no, lista);
                const QDomNode container = FilhoExistente(documento, no, lista);
                for (float ponto : pontos)
                    documento.AdicionarFilhoComTexto(container, entrada, FormatarPonto(ponto), kTipo,
                                                     QStringLiteral("5"), kTamanho, QStringLiteral("255"));
            };
            anexarPontos(QStringLiteral("PadraoCalib"), QStringLiteral("padrao"), c.PadraoCalib);
            anexarPontos(QStringLiteral("InstrumentoCalib"), QStringLiteral("Instrumento"), c.InstrumentoCalib);
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorXML::CarregarSecaoCanaisAnalogicos(CXML&, const QDomNodeList& filhosDispositivo,
                                                    T_canais_analogicos& r, bool* cortado) const {
    try {
        const QDomNode secao = SecaoParaLeitura(filhosDispositivo, kCanaisAnalogicos);
        if (secao.isNull()) return false;
        const CValores v(secao);
        r.ConversorADInterno = v.Booleano(QStringLiteral("ConversorADInterno"), false);
        r.IntervaloVarredura = v.Inteiro(QStringLiteral("IntervaloVarredura"), 0);

        LerLista(
            v, QStringLiteral("Canais"), r.Canais,
            [cortado](const QDomElement& no, T_canal_analogico& c) {
                const CValores cv(no);
                c.CanalHabilitado = cv.Booleano(QStringLiteral("CanalHabilitado"), false);
                c.Tag = cv.Texto(QStringLiteral("Tag"));
                c.ValorDeErroAnalog = cv.Real(QStringLiteral("ValorDeErroAnalog"), 0.0f);
                c.Filtro = cv.Inteiro(QStringLiteral("Filtro"), 0);
                c.CasasDecimais = cv.Inteiro(QStringLiteral("CasasDecimais"), 0);
                c.Ganho = cv.Inteiro(QStringLiteral("Ganho"), 0);
                c.TipoEntrada = cv.Inteiro(QStringLiteral("TipoEntrada"), 0);
                c.LimiteMin = cv.Real(QStringLiteral("LimiteMin"), 0.0f);
                c.LimiteMax = cv.Real(QStringLiteral("LimiteMax"), 0.0f);
                c.TipoUnidade = cv.Inteiro(QStringLiteral("TipoUnidade"), 0);
                c.Unidade = cv.Texto(QStringLiteral("Unidade"));
                c.CalibracaoCount = cv.Inteiro(QStringLiteral("CalibracaoCount"), 0);
                const auto lerPonto = [](const QDomElement& ponto, float& valor) {
                    QString texto;
                    float lido = 0.0f;
                    valor = TextoDoElemento(ponto, texto) && ConverterRealSimples(texto, lido) ? lido : 0.0f;
                };
                LerLista(cv, QStringLiteral("PadraoCalib"), c.PadraoCalib, lerPonto, cortado);
                LerLista(cv, QStringLiteral("InstrumentoCalib"), c.InstrumentoCalib, lerPonto, cortado);
            },
            cortado);
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorXML::SalvarSecaoCanaisDigitais(CXML& documento, const QDomNodeList& filhosFamilia,
                                                const QString& nomeDispositivo, T_canais_digitais r) const {
    try {
        const QDomNode secao = SecaoParaEscrita(documento, filhosFamilia, nomeDispositivo, kCanaisDigitais);
        documento.AdicionarFilho(secao, QStringLiteral("Canais"));
        documento.AdicionarFilho(secao, QStringLiteral("Reles"));

        const QDomNode canais = FilhoExistente(documento, secao, QStringLiteral("Canais"));
        for (std::size_t i = 0; i < NumCanaisDigitais; ++i) documento.AdicionarFilho(canais, QStringLiteral("Canal"));
        const QList<QDomElement> entradasCanais = Entradas(canais);
        for (std::size_t i = 0; i < NumCanaisDigitais; ++i) {
            const T_canal_digital& c = r.Canais[i];
            AnexarValores(
                documento, entradasCanais.at(static_cast<qsizetype>(i)),
                {ValorBooleano(QStringLiteral("CanalHabilitado"), c.CanalHabilitado),
                 ValorBooleano(QStringLiteral("ModoEntrada"), c.ModoEntrada),
                 ValorBooleano(QStringLiteral("ControleInterno"), c.ControleInterno),
                 ValorTexto(QStringLiteral("Tag"), c.Tag), ValorReal(QStringLiteral("ValorNivel0"), c.ValorNivel0),
                 ValorReal(QStringLiteral("ValorNivel1"), c.ValorNivel1),
                 ValorTexto(QStringLiteral("Unidade"), c.Unidade)});
        }

        const QDomNode reles = FilhoExistente(documento, secao, QStringLiteral("Reles"));
        for (std::size_t i = 0; i < NumReles; ++i) documento.AdicionarFilho(reles, QStringLiteral("Rele"));
        const QList<QDomElement> entradasReles = Entradas(reles);
        for (std::size_t i = 0; i < NumReles; ++i) {
            AnexarValores(documento, entradasReles.at(static_cast<qsizetype>(i)),
                          {ValorBooleano(QStringLiteral("ModoEntrada"), r.Reles[i].ModoEntrada),
                           ValorBooleano(QStringLiteral("ControleInterno"), r.Reles[i].ControleInterno)});
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorXML::CarregarSecaoCanaisDigitais(CXML&, const QDomNodeList& filhosDispositivo, T_canais_digitais& r,
                                                  bool* cortado) const {
    try {
        const QDomNode secao = SecaoParaLeitura(filhosDispositivo, kCanaisDigitais);
        if (secao.isNull()) return false;
        const CValores v(secao);
        LerLista(
            v, QStringLiteral("Canais"), r.Canais,
            [](const QDomElement& no, T_canal_digital& c) {
                const CValores cv(no);
                c.CanalHabilitado = cv.Booleano(QStringLiteral("CanalHabilitado"), false);
                c.ModoEntrada = cv.Booleano(QStringLiteral("ModoEntrada"), false);
                c.ControleInterno = cv.Booleano(QStringLiteral("ControleInterno"), false);
                c.Tag = cv.Texto(QStringLiteral("Tag"));
                c.ValorNivel0 = cv.Real(QStringLiteral("ValorNivel0"), 0.0f);
                c.ValorNivel1 = cv.Real(QStringLiteral("ValorNivel1"), 0.0f);
                c.Unidade = cv.Texto(QStringLiteral("Unidade"));
            },
            cortado);
        LerLista(
            v, QStringLiteral("Reles"), r.Reles,
            [](const QDomElement& no, T_rele& c) {
                const CValores cv(no);
                c.ModoEntrada = cv.Booleano(QStringLiteral("ModoEntrada"), false);
                c.ControleInterno = cv.Booleano(QStringLiteral("ControleInterno"), false);
            },
            cortado);
        return true;
    } catch (...) {
        return false;
    }
}

// ---------------------------------------------------------------------------------------------------
// Remote and virtual channels

bool CGerenciadorXML::SalvarSecaoCanaisRemotos(CXML& documento, const QDomNodeList& filhosFamilia,
                                               const QString& nomeDispositivo, T_canais_remotos r) const {
    try {
        const QDomNode secao = SecaoParaEscrita(documento, filhosFamilia, nomeDispositivo, kCanaisRemotos);
        AnexarValores(documento, secao,
                      {ValorInteiro(QStringLiteral("IntervaloVarredura"), r.IntervaloVarredura),
                       ValorInteiro(QStringLiteral("Retentativas"), r.Retentativas),
                       ValorInteiro(QStringLiteral("TempoMaxResposta"), r.TempoMaxResposta),
                       ValorInteiro(QStringLiteral("TempoMinEntreComandos"), r.TempoMinEntreComandos)});
        const QDomNode canais =
            AnexarLista(documento, secao, QStringLiteral("Canais"), QStringLiteral("Canal"), NumCanaisRemotos);
        const QList<QDomElement> entradas = Entradas(canais);
        for (std::size_t i = 0; i < NumCanaisRemotos; ++i) {
            const T_canal_remoto& c = r.Canais[i];
            AnexarValores(
                documento, entradas.at(static_cast<qsizetype>(i)),
                {ValorBooleano(QStringLiteral("CanalHabilitado"), c.CanalHabilitado),
                 ValorTexto(QStringLiteral("Tag"), c.Tag), ValorInteiro(QStringLiteral("Endereco"), c.Endereco),
                 ValorInteiro(QStringLiteral("ComandoModbus"), c.ComandoModbus),
                 ValorInteiro(QStringLiteral("RegistradorInicial"), c.RegistradorInicial),
                 ValorInteiro(QStringLiteral("NoRegistradores"), c.NoRegistradores),
                 ValorReal(QStringLiteral("ValorErro"), c.ValorErro),
                 ValorTexto(QStringLiteral("Unidade"), c.Unidade)});
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorXML::CarregarSecaoCanaisRemotos(CXML&, const QDomNodeList& filhosDispositivo, T_canais_remotos& r,
                                                 bool* cortado) const {
    try {
        const QDomNode secao = SecaoParaLeitura(filhosDispositivo, kCanaisRemotos);
        if (secao.isNull()) return false;
        const CValores v(secao);
        r.IntervaloVarredura = v.Inteiro(QStringLiteral("IntervaloVarredura"), 20);
        r.Retentativas = v.Inteiro(QStringLiteral("Retentativas"), 0);
        r.TempoMaxResposta = v.Inteiro(QStringLiteral("TempoMaxResposta"), 1);
        r.TempoMinEntreComandos = v.Inteiro(QStringLiteral("TempoMinEntreComandos"), 1);
        LerLista(
            v, QStringLiteral("Canais"), r.Canais,
            [](const QDomElement& no, T_canal_remoto& c) {
                const CValores cv(no);
                c.CanalHabilitado = cv.Booleano(QStringLiteral("CanalHabilitado"), false);
                c.Tag = cv.Texto(QStringLiteral("Tag"));
                c.Endereco = cv.Inteiro(QStringLiteral("Endereco"), 0);
                c.ComandoModbus = cv.Inteiro(QStringLiteral("ComandoModbus"), 0);
                c.RegistradorInicial = cv.Inteiro(QStringLiteral("RegistradorInicial"), 0);
                c.NoRegistradores = cv.Inteiro(QStringLiteral("NoRegistradores"), 1);
                c.ValorErro = cv.Real(QStringLiteral("ValorErro"), 0.0f);
                c.Unidade = cv.Texto(QStringLiteral("Unidade"));
            },
            cortado);
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorXML::SalvarSecaoCanaisVirtuais(CXML& documento, const QDomNodeList& filhosFamilia,
                                                const QString& nomeDispositivo, T_canais_virtuais r) const {
    try {
        const QDomNode secao = SecaoParaEscrita(documento, filhosFamilia, nomeDispositivo, kCanaisVirtuais);
        const QDomNode canais =
            AnexarLista(documento, secao, QStringLiteral("Canais"), QStringLiteral("Canal"), NumCanaisVirtuais);
        const QList<QDomElement> entradas = Entradas(canais);
        for (std::size_t i = 0; i < NumCanaisVirtuais; ++i) {
            const T_canal_virtual& c = r.Canais[i];
            // The file has each operand's reference before its kind, unlike the record.
            AnexarValores(
                documento, entradas.at(static_cast<qsizetype>(i)),
                {ValorBooleano(QStringLiteral("CanalHabilitado"), c.CanalHabilitado),
                 ValorTexto(QStringLiteral("Tag"), c.Tag), ValorTexto(QStringLiteral("Canal1"), c.Canal1),
                 ValorInteiro(QStringLiteral("EndCanal1"), c.EndCanal1),
                 ValorInteiro(QStringLiteral("TipoCanal1"), static_cast<int32_t>(c.TipoCanal1)),
                 ValorInteiro(QStringLiteral("Operador"), c.Operador), ValorTexto(QStringLiteral("Canal2"), c.Canal2),
                 ValorInteiro(QStringLiteral("EndCanal2"), c.EndCanal2),
                 ValorInteiro(QStringLiteral("TipoCanal2"), static_cast<int32_t>(c.TipoCanal2)),
                 ValorTexto(QStringLiteral("Unidade"), c.Unidade), ValorReal(QStringLiteral("ValorErro"), c.ValorErro),
                 ValorInteiro(QStringLiteral("CasasDecimais"), c.CasasDecimais)});
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorXML::CarregarSecaoCanaisVirtuais(CXML&, const QDomNodeList& filhosDispositivo, T_canais_virtuais& r,
                                                  bool* cortado) const {
    try {
        const QDomNode secao = SecaoParaLeitura(filhosDispositivo, kCanaisVirtuais);
        if (secao.isNull()) return false;
        const CValores v(secao);
        LerLista(
            v, QStringLiteral("Canais"), r.Canais,
            [](const QDomElement& no, T_canal_virtual& c) {
                const CValores cv(no);
                c.CanalHabilitado = cv.Booleano(QStringLiteral("CanalHabilitado"), false);
                c.Tag = cv.Texto(QStringLiteral("Tag"));
                c.Canal1 = cv.Texto(QStringLiteral("Canal1"));
                c.EndCanal1 = cv.Inteiro(QStringLiteral("EndCanal1"), 0);
                c.TipoCanal1 = static_cast<TiposCanais>(cv.Inteiro(QStringLiteral("TipoCanal1"), 0));
                c.Operador = cv.Inteiro(QStringLiteral("Operador"), 0);
                c.Canal2 = cv.Texto(QStringLiteral("Canal2"));
                c.EndCanal2 = cv.Inteiro(QStringLiteral("EndCanal2"), 0);
                c.TipoCanal2 = static_cast<TiposCanais>(cv.Inteiro(QStringLiteral("TipoCanal2"), 0));
                c.Unidade = cv.Texto(QStringLiteral("Unidade"));
                c.ValorErro = cv.Real(QStringLiteral("ValorErro"), 0.0f);
                c.CasasDecimais = cv.Inteiro(QStringLiteral("CasasDecimais"), 0);
            },
            cortado);
        return true;
    } catch (...) {
        return false;
    }
}

// ---------------------------------------------------------------------------------------------------
// Logging and alarms

bool CGerenciadorXML::SalvarSecaoRegistros(CXML& documento, const QDomNodeList& filhosFamilia,
                                           const QString& nomeDispositivo, T_registros r) const {
    try {
        const QDomNode secao = SecaoParaEscrita(documento, filhosFamilia, nomeDispositivo, kRegistros);
        AnexarValores(documento, secao,
                      {ValorBooleano(QStringLiteral("DesabilitarRegistros"), r.DesabilitarRegistros),
                       ValorBooleano(QStringLiteral("PermitirIniciComModbus"), r.PermitirIniciComModbus),
                       ValorBooleano(QStringLiteral("PermitirFimComModbus"), r.PermitirFimComModbus),
                       ValorInteiro(QStringLiteral("Trigger"), r.Trigger),
                       ValorInteiro(QStringLiteral("ModoRegistro"), r.ModoRegistro),
                       ValorInteiro(QStringLiteral("TipoMemoria"), r.TipoMemoria),
                       ValorBooleano(QStringLiteral("HabilitaCriptografia"), r.HabilitaCriptografia),
                       ValorTexto(QStringLiteral("ChaveCriptografia"), r.ChaveCriptografia),
                       ValorReal(QStringLiteral("Horario"), r.Horario),
                       ValorInteiro(QStringLiteral("Unidadesde100MS"), r.Unidadesde100MS),
                       ValorReal(QStringLiteral("HorarioInicial"), r.HorarioInicial),
                       ValorReal(QStringLiteral("HorarioFinal"), r.HorarioFinal)});

        // The logging flags are the only values whose "size" is "1".
        const auto anexarSinais = [&](const QString& lista, const QString& entrada, const auto& sinais) {
            documento.AdicionarFilho(secao, lista);
            const QDomNode container = FilhoExistente(documento, secao, lista);
            for (bool sinal : sinais)
                documento.AdicionarFilhoComBooleano(container, entrada, sinal, kTipo, QStringLiteral("BOOL"), kTamanho,
                                                    QStringLiteral("1"));
        };
        anexarSinais(QStringLiteral("CanaisAnalogicos"), QStringLiteral("CanalAnalogico"), r.CanaisAnalogicos);
        anexarSinais(QStringLiteral("CanaisDigitais"), QStringLiteral("CanalDigital"), r.CanaisDigitais);
        anexarSinais(QStringLiteral("CanaisRemotos"), QStringLiteral("CanalRemoto"), r.CanaisRemotos);
        anexarSinais(QStringLiteral("CanaisVirtuais"), QStringLiteral("CanalVirtual"), r.CanaisVirtuais);
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorXML::CarregarSecaoRegistros(CXML&, const QDomNodeList& filhosDispositivo, T_registros& r,
                                             bool* cortado) const {
    try {
        const QDomNode secao = SecaoParaLeitura(filhosDispositivo, kRegistros);
        if (secao.isNull()) return false;
        const CValores v(secao);
        r.DesabilitarRegistros = v.Booleano(QStringLiteral("DesabilitarRegistros"), false);
        r.PermitirIniciComModbus = v.Booleano(QStringLiteral("PermitirIniciComModbus"), false);
        r.PermitirFimComModbus = v.Booleano(QStringLiteral("PermitirFimComModbus"), false);
        r.Trigger = v.Inteiro(QStringLiteral("Trigger"), 0);
        r.ModoRegistro = v.Inteiro(QStringLiteral("ModoRegistro"), 0);
        r.TipoMemoria = v.Inteiro(QStringLiteral("TipoMemoria"), 0);
        r.HabilitaCriptografia = v.Booleano(QStringLiteral("HabilitaCriptografia"), false);
        r.ChaveCriptografia = v.Texto(QStringLiteral("ChaveCriptografia"));
        r.Horario = v.DataHora(QStringLiteral("Horario"), 0.0);
        r.Unidadesde100MS = v.Inteiro(QStringLiteral("Unidadesde100MS"), 0);
        r.HorarioInicial = v.DataHora(QStringLiteral("HorarioInicial"), Agora());
        r.HorarioFinal = v.DataHora(QStringLiteral("HorarioFinal"), Agora());

        const auto lerSinal = [](const QDomElement& no, bool& sinal) {
            QString texto;
            bool lido = false;
            sinal = TextoDoElemento(no, texto) && ConverterBooleano(texto, lido) && lido;
        };
        LerLista(v, QStringLiteral("CanaisAnalogicos"), r.CanaisAnalogicos, lerSinal, cortado);
        LerLista(v, QStringLiteral("CanaisDigitais"), r.CanaisDigitais, lerSinal, cortado);
        LerLista(v, QStringLiteral("CanaisRemotos"), r.CanaisRemotos, lerSinal, cortado);
        LerLista(v, QStringLiteral("CanaisVirtuais"), r.CanaisVirtuais, lerSinal, cortado);
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorXML::SalvarSecaoAlarmes(CXML& documento, const QDomNodeList& filhosFamilia,
                                         const QString& nomeDispositivo, T_alarmes r) const {
    try {
        const QDomNode secao = SecaoParaEscrita(documento, filhosFamilia, nomeDispositivo, kAlarmes);
        AnexarValores(documento, secao,
                      {ValorInteiro(QStringLiteral("NoAlarmesConfigurados"), r.NoAlarmesConfigurados)});
        // All 32 alarms, also those past the count in use.
        const QDomNode alarmes =
            AnexarLista(documento, secao, QStringLiteral("Alarmes"), QStringLiteral("Alarme"), NumAlarmes);
        const QList<QDomElement> entradas = Entradas(alarmes);
        for (std::size_t i = 0; i < NumAlarmes; ++i) {
            const T_alarme& a = r.Alarmes[i];
            AnexarValores(
                documento, entradas.at(static_cast<qsizetype>(i)),
                {ValorTexto(QStringLiteral("Tag"), a.Tag), ValorTexto(QStringLiteral("NomeCanal"), a.NomeCanal),
                 ValorInteiro(QStringLiteral("TipoCanal"), static_cast<int32_t>(a.TipoCanal)),
                 ValorInteiro(QStringLiteral("Canal"), a.Canal),
                 ValorReal(QStringLiteral("ValorReferencia"), a.ValorReferencia),
                 ValorInteiro(QStringLiteral("Condicao"), a.Condicao),
                 ValorReal(QStringLiteral("Histerese"), a.Histerese),
                 ValorInteiro(QStringLiteral("EventoAssociado"), a.EventoAssociado),
                 ValorInteiro(QStringLiteral("EmailsDestino"), a.EmailsDestino)});
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorXML::CarregarSecaoAlarmes(CXML&, const QDomNodeList& filhosDispositivo, T_alarmes& r,
                                           bool* cortado) const {
    try {
        const QDomNode secao = SecaoParaLeitura(filhosDispositivo, kAlarmes);
        if (secao.isNull()) return false;
        const CValores v(secao);
        // Whatever walks the alarms by the count stays within the table (AlarmesEmUso); the count itself
        // is cut below to the alarms the file holds.
        r.NoAlarmesConfigurados = v.Inteiro(QStringLiteral("NoAlarmesConfigurados"), 0);
        const qsizetype lidos = LerLista(
            v, QStringLiteral("Alarmes"), r.Alarmes,
            [](const QDomElement& no, T_alarme& a) {
                const CValores av(no);
                // The format's fallback for a missing alarm label is "0", not an empty text.
                a.Tag = av.Texto(QStringLiteral("Tag"), QStringLiteral("0"));
                a.NomeCanal = av.Texto(QStringLiteral("NomeCanal"), QStringLiteral("0"));
                a.TipoCanal = static_cast<TiposCanais>(av.Inteiro(QStringLiteral("TipoCanal"), 0));
                a.Canal = av.Inteiro16(QStringLiteral("Canal"), 0);
                a.ValorReferencia = av.Real(QStringLiteral("ValorReferencia"), 0.0f);
                a.Condicao = av.Inteiro16(QStringLiteral("Condicao"), 0);
                a.Histerese = av.Real(QStringLiteral("Histerese"), 0.0f);
                a.EventoAssociado = av.Inteiro16(QStringLiteral("EventoAssociado"), 0);
                a.EmailsDestino = av.Inteiro16(QStringLiteral("EmailsDestino"), 0);
            },
            cortado);
        // An alarm in use that the file does not hold would be an empty one made up here: the count keeps
        // to the alarms read (all 32 when the list is missing and the entries keep what they held).
        const int32_t disponiveis = lidos < 0 ? int32_t(NumAlarmes) : int32_t(lidos);
        if (r.NoAlarmesConfigurados > disponiveis) {
            r.NoAlarmesConfigurados = disponiveis;
            if (cortado) *cortado = true;
        }
        return true;
    } catch (...) {
        return false;
    }
}
