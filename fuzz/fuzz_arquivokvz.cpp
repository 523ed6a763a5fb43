// The configuration file (.KVZ) as the program opens it from outside.
//
// Property: a file that loads, saved by the program and loaded again, gives the very records of the first
// load, and loading what the program saved warns of nothing cut (the first load already cut every text and
// list to the device's room; what the program writes fits it). A file that does not load leaves the records
// as they were.
//
// Input: the decimal separator of the user (either one), then how the file is made: the input's bytes as the
// file, or the file the program saves of a new configuration with texts made from the input in its text
// elements, in order: each of 0 to 40 characters, half of them printable ASCII, the others any character
// of Unicode (most outside the Basic Multilingual Plane), so texts around every room, of every kind of
// character, are near.

#include "Apoiofuzz.h"

#include "config/Gerenciadorxml.h"
#include "core/Formatonumerico.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QLocale>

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

// The sections that differ, by name.
std::string SecoesDiferentes(const T_configuracao& a, const T_configuracao& b) {
    std::string nomes;
    const auto comparar = [&](const char* nome, const auto& x, const auto& y) {
        if (!VerificarIgual(x, y)) nomes += std::string(nomes.empty() ? "" : ", ") + nome;
    };
    comparar("CONFIGURACOES_GERAIS", a.ConfigGerais, b.ConfigGerais);
    comparar("INTERFACE_SERIAL", a.InterfaceSerial, b.InterfaceSerial);
    comparar("INTERFACE_ETHERNET", a.InterfaceEthernet, b.InterfaceEthernet);
    comparar("CANAIS_ANALOGICOS", a.CanaisAnalogicos, b.CanaisAnalogicos);
    comparar("CANAIS_DIGITAIS", a.CanaisDigitais, b.CanaisDigitais);
    comparar("CANAIS_REMOTOS", a.CanaisRemotos, b.CanaisRemotos);
    comparar("CANAIS_VIRTUAIS", a.CanaisVirtuais, b.CanaisVirtuais);
    comparar("REGISTROS", a.Registros, b.Registros);
    comparar("ALARMES", a.Alarmes, b.Alarmes);
    return "sections that differ: " + nomes;
}

// The file the program saves of a new configuration.
QDomDocument& Modelo() {
    static QDomDocument modelo;
    return modelo;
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

// The model with the input's texts, in turn, in the elements that hold a text.
std::string ComTextos(FuzzedDataProvider& entrada) {
    QDomDocument documento = Modelo().cloneNode(true).toDocument();
    // Depth first, in document order: the children are stacked last first.
    QList<QDomElement> pendentes{documento.documentElement()};
    while (!pendentes.isEmpty() && entrada.remaining_bytes() > 0) {
        QDomElement e = pendentes.takeLast();
        if (e.attribute(QStringLiteral("type")) == QLatin1String("AnsiString")) {
            const QString texto = Texto(entrada);
            while (e.hasChildNodes()) e.removeChild(e.firstChild());
            e.appendChild(documento.createTextNode(texto));
        }
        for (QDomElement f = e.lastChildElement(); !f.isNull(); f = f.previousSiblingElement()) pendentes << f;
    }
    return documento.toByteArray(-1).toStdString();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication aplicacao(*argc, *argv);
    CFormatoNumerico::DefinirLocalUsuario(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString novo = Caminho("novo.KVZ");
    if (!CGerenciadorXML().SalvarArquivoConfiguracao(novo, T_configuracao()) || !Modelo().setContent(Conteudo(novo)))
        Fuzz::Violada("a new configuration can be saved", novo.toStdString());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    FuzzedDataProvider entrada(dados, tamanho);
    CFormatoNumerico::DefinirSeparadorDecimal(entrada.ConsumeBool() ? QStringLiteral(".") : QStringLiteral(","));
    const std::string arquivo = entrada.ConsumeBool() ? ComTextos(entrada) : entrada.ConsumeRemainingBytesAsString();
    const QString original = Caminho("entrada.KVZ");
    const QString salvo = Caminho("salvo.KVZ");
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

    FUZZ_EXIGIR(xml.SalvarArquivoConfiguracao(salvo, lida), "what loaded can be saved", "");
    T_configuracao relida;
    T_avisos_arquivo avisosRelida{true, true, {QStringLiteral("-")}};
    FUZZ_EXIGIR(xml.CarregarArquivoConfiguracao(salvo, relida, &avisosRelida), "what the program saved loads",
                Fuzz::Mostrar(Conteudo(salvo).toStdString(), 400));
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
