// The configuration file (.KVZ) as the program opens it from outside.
//
// Property: a file that loads, saved by the program and loaded again, gives the very records of the first
// load, and loading what the program saved warns of nothing cut (the first load already cut every text and
// list to the device's room; what the program writes fits it). A file that does not load leaves the records
// as they were.
//
// Input: the decimal separator of the user (either one), then how the file is made: the input's bytes as the
// file, or one section of the file the program saves of a new configuration (the input picks which) with texts
// made from the input in its text elements, in order: each of 0 to 40 characters, half of them printable
// ASCII, the others any character of Unicode (most outside the Basic Multilingual Plane), so texts around
// every room, of every kind of character, are near. The two choices are the input's last two bytes (the
// separator "." when the last is odd; the file as it stands when the one before is even), so a seed that is a
// file ends in two bytes more. The seeds' reals need all nine digits of a 32-bit real.
//
// A section the first load left as a new configuration has it is known to come back alike (checked once, at
// the start, for both separators): the file loaded again is the saved file without those sections, so each
// input costs the sections it changed, not the whole configuration.

#include "Apoiofuzz.h"

#include "config/Gerenciadorxml.h"
#include "core/Formatonumerico.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <array>
#include <string>

namespace {

QString Caminho(const char* nome) { return QString::fromStdString((Fuzz::Pasta() / nome).native()); }

QByteArray Conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Where two documents part, with some text of each around it.
std::string Diferenca(const QByteArray& a, const QByteArray& b) {
    if (a == b) return "both saves are alike: a value read did not survive its first save";
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    const qsizetype inicio = i > 120 ? i - 120 : 0;
    return "first save:  " + Fuzz::Mostrar(a.constData() + inicio, std::size_t(a.size() - inicio), 300) +
           "\nsecond save: " + Fuzz::Mostrar(b.constData() + inicio, std::size_t(b.size() - inicio), 300);
}

// The nine sections: their elements, and whether a configuration's section is a new configuration's.
constexpr std::array<const char*, 9> Secoes = {"CONFIGURACOES_GERAIS", "INTERFACE_SERIAL", "INTERFACE_ETHERNET",
                                               "CANAIS_ANALOGICOS",    "CANAIS_DIGITAIS",  "CANAIS_REMOTOS",
                                               "CANAIS_VIRTUAIS",      "REGISTROS",        "ALARMES"};

std::array<bool, 9> Iguais(const T_configuracao& a, const T_configuracao& b) {
    return {VerificarIgual(a.ConfigGerais, b.ConfigGerais),
            VerificarIgual(a.InterfaceSerial, b.InterfaceSerial),
            VerificarIgual(a.InterfaceEthernet, b.InterfaceEthernet),
            VerificarIgual(a.CanaisAnalogicos, b.CanaisAnalogicos),
            VerificarIgual(a.CanaisDigitais, b.CanaisDigitais),
            VerificarIgual(a.CanaisRemotos, b.CanaisRemotos),
            VerificarIgual(a.CanaisVirtuais, b.CanaisVirtuais),
            VerificarIgual(a.Registros, b.Registros),
            VerificarIgual(a.Alarmes, b.Alarmes)};
}

// The sections that differ, by name.
std::string SecoesDiferentes(const T_configuracao& a, const T_configuracao& b) {
    std::string nomes;
    const std::array<bool, 9> iguais = Iguais(a, b);
    for (std::size_t s = 0; s < Secoes.size(); ++s)
        if (!iguais[s]) nomes += std::string(nomes.empty() ? "" : ", ") + Secoes[s];
    return "sections that differ: " + nomes;
}

// A saved file without one of its sections (the element and all it holds); false when it has none.
bool RemoverSecao(QByteArray& arquivo, const char* secao) {
    const QByteArray nome(secao);
    const qsizetype vazia = arquivo.indexOf("<" + nome + "/>");
    if (vazia >= 0) {
        arquivo.remove(vazia, nome.size() + 3);
        return true;
    }
    const qsizetype inicio = arquivo.indexOf("<" + nome + ">");
    const qsizetype fim = arquivo.indexOf("</" + nome + ">", inicio);
    if (inicio < 0 || fim < 0) return false;
    arquivo.remove(inicio, fim + nome.size() + 3 - inicio);
    return true;
}

// One section of the file the program saves of a new configuration, cut at the values of its text
// elements: the text before each value, in document order, that value as the file holds it, and after the
// last value the rest. A file with other texts is these pieces put together again.
struct TModelo {
    QList<QByteArray> antes;   // before each value
    QList<QByteArray> padrao;  // each value as saved
    QByteArray fim;
};

std::array<TModelo, 9>& Modelos() {
    static std::array<TModelo, 9> modelos;
    return modelos;
}

// The text as an element's value: the markup escaped, and a carriage return kept as a reference.
QByteArray Valor(const QString& texto) {
    return texto.toHtmlEscaped().replace(u'\r', QStringLiteral("&#13;")).toUtf8();
}

// Cuts section `s` of the saved file at its text values: each value is replaced by a mark, in document order,
// and the document written out is split at the marks.
bool CortarModelo(QByteArray salvo, std::size_t s) {
    for (std::size_t outra = 0; outra < Secoes.size(); ++outra)
        if (outra != s && !RemoverSecao(salvo, Secoes[outra])) return false;
    QDomDocument documento;
    if (!documento.setContent(salvo)) return false;
    const QByteArray marca = "@@valor@@";
    TModelo& modelo = Modelos()[s];
    QList<QDomElement> pendentes{documento.documentElement()};
    while (!pendentes.isEmpty()) {
        QDomElement e = pendentes.takeLast();
        if (e.attribute(QStringLiteral("type")) == QLatin1String("AnsiString")) {
            modelo.padrao << Valor(e.text());
            while (e.hasChildNodes()) e.removeChild(e.firstChild());
            e.appendChild(documento.createTextNode(QString::fromLatin1(marca)));
        }
        // Depth first, in document order: the children are stacked last first.
        for (QDomElement f = e.lastChildElement(); !f.isNull(); f = f.previousSiblingElement()) pendentes << f;
    }
    const QByteArray texto = documento.toByteArray(-1);
    qsizetype de = 0;
    for (qsizetype k; (k = texto.indexOf(marca, de)) >= 0; de = k + marca.size()) modelo.antes << texto.mid(de, k - de);
    modelo.fim = texto.mid(de);
    return modelo.antes.size() == modelo.padrao.size();
}

QString Texto(FuzzedDataProvider& entrada) {
    QList<char32_t> caracteres(entrada.ConsumeIntegralInRange(0, 40));
    for (char32_t& c : caracteres) {
        const uint32_t v = entrada.ConsumeIntegral<uint32_t>();
        c = v & 1 ? 0x20 + (v >> 1) % 95 : (v >> 1) % 0x110000;
        if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;  // a half of a pair is no character
    }
    return QString::fromUcs4(caracteres.constData(), caracteres.size());
}

// A section of the model with the input's texts, in turn, in its elements that hold a text.
std::string ComTextos(FuzzedDataProvider& entrada) {
    const TModelo& modelo = Modelos()[entrada.ConsumeIntegralInRange<std::size_t>(0, Secoes.size() - 1)];
    QByteArray arquivo;
    for (qsizetype i = 0; i < modelo.antes.size(); ++i)
        arquivo += modelo.antes[i] + (entrada.remaining_bytes() > 0 ? Valor(Texto(entrada)) : modelo.padrao[i]);
    return (arquivo + modelo.fim).toStdString();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication aplicacao(*argc, *argv);
    CFormatoNumerico::DefinirLocalUsuario(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const CGerenciadorXML xml;
    const QString novo = Caminho("novo.KVZ");
    for (const char* separador : {".", ","}) {
        CFormatoNumerico::DefinirSeparadorDecimal(QString::fromLatin1(separador));
        T_configuracao relida;
        T_avisos_arquivo avisos;
        if (!xml.SalvarArquivoConfiguracao(novo, T_configuracao()) ||
            !xml.CarregarArquivoConfiguracao(novo, relida, &avisos) || !VerificarIgual(relida, T_configuracao()) ||
            avisos.Cortado || avisos.VersaoMaisNova || !avisos.ValoresSubstituidos.isEmpty())
            Fuzz::Violada("a new configuration saved loads again alike, with no warning", separador);
    }
    for (std::size_t s = 0; s < Secoes.size(); ++s)
        if (!CortarModelo(Conteudo(novo), s))
            Fuzz::Violada("a new configuration's sections can be cut apart", Secoes[s]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    FuzzedDataProvider entrada(dados, tamanho);
    CFormatoNumerico::DefinirSeparadorDecimal(entrada.ConsumeBool() ? QStringLiteral(".") : QStringLiteral(","));
    const std::string arquivo = entrada.ConsumeBool() ? ComTextos(entrada) : entrada.ConsumeRemainingBytesAsString();
    const QString original = Caminho("entrada.KVZ");
    const QString salvo = Caminho("salvo.KVZ");
    const QString mudado = Caminho("mudado.KVZ");
    const QString salvoDeNovo = Caminho("salvo2.KVZ");
    if (!Fuzz::Gravar(original.toStdString(), arquivo))
        Fuzz::Violada("the input can be written", original.toStdString());

    const CGerenciadorXML xml;
    const T_configuracao padrao;
    T_configuracao lida;
    T_avisos_arquivo avisos;
    if (!xml.CarregarArquivoConfiguracao(original, lida, &avisos)) {
        FUZZ_EXIGIR(VerificarIgual(lida, padrao), "a file that does not load leaves the records as they were",
                    SecoesDiferentes(lida, padrao));
        return 0;
    }

    // A file that left every section as a new configuration has it saves as one, whose round trip is known.
    const std::array<bool, 9> novas = Iguais(lida, padrao);
    if (std::find(novas.begin(), novas.end(), false) == novas.end()) return 0;
    FUZZ_EXIGIR(xml.SalvarArquivoConfiguracao(salvo, lida), "what loaded can be saved", "");
    // What the program saved, but for the sections the first load left as a new configuration has them.
    QByteArray semNovas = Conteudo(salvo);
    for (std::size_t s = 0; s < Secoes.size(); ++s)
        if (novas[s]) RemoverSecao(semNovas, Secoes[s]);
    if (!Fuzz::Gravar(mudado.toStdString(), semNovas.toStdString()))
        Fuzz::Violada("the saved file can be written", mudado.toStdString());
    T_configuracao relida;
    T_avisos_arquivo avisosRelida{true, true, {QStringLiteral("-")}};
    FUZZ_EXIGIR(xml.CarregarArquivoConfiguracao(mudado, relida, &avisosRelida), "what the program saved loads",
                Fuzz::Mostrar(semNovas.toStdString(), 400));
    if (!VerificarIgual(lida, relida)) {
        xml.SalvarArquivoConfiguracao(salvoDeNovo, relida);
        Fuzz::Violada("load, save, load gives the records of the first load",
                      SecoesDiferentes(lida, relida) + "\n" + Diferenca(Conteudo(salvo), Conteudo(salvoDeNovo)));
    }
    FUZZ_EXIGIR(!avisosRelida.Cortado, "loading a file the program saved warns of no cut", "");
    FUZZ_EXIGIR(!avisosRelida.VersaoMaisNova, "a file the program saved is not newer than the program", "");
    FUZZ_EXIGIR(avisosRelida.ValoresSubstituidos.isEmpty(), "a file the program saved holds no value to replace",
                avisosRelida.ValoresSubstituidos.join(QLatin1Char('\n')).toStdString());
    return 0;
}
