// The preferences file (an INI file the user or another program may have written) and the recent-file
// list kept in it.
//
// Properties:
// - the file read, written back and read again holds the same sections, keys and values, and writing it
//   once more gives the same bytes; what would pass the reader's bound is not written (the file stays as it
//   was, and the refusal says so);
// - its values written into a new file one by one read back the same (within that bound too);
// - one preference defined reads back as the file's rule keeps a value (blanks around it removed), and
//   every other one as it was; one the file cannot hold (a line break in it, a name that is none) leaves
//   the file as it was;
// - a path added to the recent files is the newest of the list, which keeps the paths it had (but one that no
//   slot can be written with: a NUL in a damaged file), oldest first, in slots 1 on, drops the oldest when
//   all five are taken and never holds one path twice; a path the file cannot hold as it is (a line break,
//   blanks at either end) leaves the list as it was.
//
// Input: the recent path, the section, key and value to define (each ended by "\" and one more byte), then
// the file.

#include "Apoiofuzz.h"

#include "core/Arquivoini.h"
#include "core/Chavespreferencias.h"
#include "core/Gerenciadorpreferencias.h"
#include "core/Utils.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <string>
#include <utility>

namespace {

using TChave = std::pair<QString, QString>;  // section and key, as the file compares them
using TValores = QMap<TChave, QString>;

// Names compare as the file compares them: without regard to case.
QString Dobrar(const QString& nome) { return nome.toCaseFolded(); }
TChave Chave(const QString& secao, const QString& chave) { return {Dobrar(secao), Dobrar(chave)}; }

// Every value as a reader finds it: the first section of a name, its first key of a name.
TValores Valores(const CArquivoIni& ini) {
    TValores valores;
    QSet<QString> vistas;
    for (const QString& secao : ini.ObterSecoes()) {
        if (vistas.contains(Dobrar(secao))) continue;
        vistas.insert(Dobrar(secao));
        for (const QString& chave : ini.ObterChaves(secao))
            if (!valores.contains(Chave(secao, chave))) valores.insert(Chave(secao, chave), ini.LerTexto(secao, chave));
    }
    return valores;
}

std::string Texto(const QString& texto) { return Fuzz::Mostrar(texto.toStdString()); }

std::string Diferencas(const TValores& a, const TValores& b) {
    std::string texto;
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (b.value(it.key(), QStringLiteral("<none>")) != *it)
            texto += "[" + Texto(it.key().first) + "] " + Texto(it.key().second) + ": " + Texto(*it) + " against " +
                     Texto(b.value(it.key(), QStringLiteral("<none>"))) + "\n";
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        if (!a.contains(it.key()))
            texto += "[" + Texto(it.key().first) + "] " + Texto(it.key().second) + " appeared: " + Texto(*it) + "\n";
    return texto;
}

QByteArray Conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Caminho(const char* nome) { return QString::fromStdString((Fuzz::Pasta() / nome).native()); }

// Saves the file: true when written; false when it would pass the reader's bound, which the writer refuses
// with that reason and the file as it was. Any other failure breaks the property.
bool SalvarAteOLimite(CArquivoIni& ini) {
    const QByteArray antes = Conteudo(ini.ObterCaminho());
    const bool existia = QFile::exists(ini.ObterCaminho());
    if (ini.Salvar()) return true;
    FUZZ_EXIGIR(
        ini.ObterErro() ==
            ini.ObterCaminho() + QStringLiteral(": would be larger than %1 bytes").arg(CArquivoIni::TamanhoMaximo),
        "a file read or made can be written, unless it would pass the reader's bound", Texto(ini.ObterErro()));
    FUZZ_EXIGIR(QFile::exists(ini.ObterCaminho()) == existia && Conteudo(ini.ObterCaminho()) == antes,
                "a file refused for its size is left as it was", "");
    return false;
}

void LerEscreverLer(const QString& arquivo) {
    CArquivoIni lido(arquivo);
    if (!lido.Carregar()) Fuzz::Violada("the file can be read", arquivo.toStdString());
    const TValores valores = Valores(lido);

    // The file as read, written back and read again (in a copy: the input stays for the next steps).
    const QString copia = Caminho("copia.ini");
    QFile::remove(copia);
    FUZZ_EXIGIR(QFile::copy(arquivo, copia), "the file can be copied", "");
    CArquivoIni regravado(copia);
    regravado.Carregar();
    if (!SalvarAteOLimite(regravado)) return;
    const QByteArray primeira = Conteudo(copia);
    CArquivoIni relido(copia);
    FUZZ_EXIGIR(relido.Carregar(), "a file written can be read", "");
    const TValores valoresRelidos = Valores(relido);
    FUZZ_EXIGIR(valoresRelidos == valores, "the file read, written and read again holds the same values",
                Diferencas(valores, valoresRelidos));
    FUZZ_EXIGIR(relido.Salvar() && Conteudo(copia) == primeira, "a file written back once is written back alike",
                Fuzz::Mostrar(primeira.toStdString()) + " against " + Fuzz::Mostrar(Conteudo(copia).toStdString()));

    // Its values one by one into a new file.
    const QString novo = Caminho("novo.ini");
    QFile::remove(novo);
    CArquivoIni montado(novo);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        // The reader's own names: the first section and key of the folded ones.
        QString secao, chave;
        for (const QString& s : lido.ObterSecoes())
            if (Dobrar(s) == it.key().first) {
                secao = s;
                break;
            }
        for (const QString& k : lido.ObterChaves(secao))
            if (Dobrar(k) == it.key().second) {
                chave = k;
                break;
            }
        if (!montado.EscreverTexto(secao, chave, *it)) continue;  // a name this writer does not make
        FUZZ_EXIGIR(montado.LerTexto(secao, chave) == *it, "a value read and written reads back the same",
                    "[" + Texto(secao) + "] " + Texto(chave) + ": " + Texto(*it));
    }
    if (!SalvarAteOLimite(montado)) return;
    CArquivoIni montadoRelido(novo);
    montadoRelido.Carregar();
    const TValores esperados = Valores(montado);
    const TValores relidos = Valores(montadoRelido);
    FUZZ_EXIGIR(relidos == esperados, "values written one by one read back the same after a save",
                Diferencas(esperados, relidos));
}

// A value the file can hold at all: no line break or NUL in it.
bool VerificarSemQuebra(const QString& texto) {
    return !texto.contains(u'\n') && !texto.contains(u'\r') && !texto.contains(QChar(0));
}

// A value the file gives back as it was written: one it can hold, without blanks around it (the file's rule
// removes them).
bool VerificarFiel(const QString& texto) { return VerificarSemQuebra(texto) && texto.trimmed() == texto; }

void DefinirPreferencia(const QString& pasta, const QString& secao, const QString& chave, const QString& valor) {
    const QString arquivo = pasta + ARQUIVO_PREFERENCIAS;
    CArquivoIni antes(arquivo);
    antes.Carregar();
    const TValores valoresAntes = Valores(antes);
    const QByteArray bytesAntes = Conteudo(arquivo);

    CGerenciadorPreferencias preferencias(pasta);
    const bool definida = preferencias.DefinirPreferencia(secao, chave, valor);

    CArquivoIni depois(arquivo);
    depois.Carregar();
    TValores valoresDepois = Valores(depois);
    if (!definida) {
        FUZZ_EXIGIR(Conteudo(arquivo) == bytesAntes, "a preference that is not defined leaves the file as it was",
                    "[" + Texto(secao) + "] " + Texto(chave) + " = " + Texto(valor));
        return;
    }
    FUZZ_EXIGIR(VerificarSemQuebra(valor), "a value with a line break is refused", Texto(valor));
    FUZZ_EXIGIR(preferencias.ObterPreferencia(secao, chave) == valor.trimmed(),
                "a preference defined reads back as the file keeps a value",
                "[" + Texto(secao) + "] " + Texto(chave) + " = " + Texto(valor) + " reads " +
                    Texto(preferencias.ObterPreferencia(secao, chave)));
    TValores esperados = valoresAntes;
    esperados.remove(Chave(secao.trimmed(), chave.trimmed()));
    valoresDepois.remove(Chave(secao.trimmed(), chave.trimmed()));
    FUZZ_EXIGIR(valoresDepois == esperados, "defining a preference changes no other one",
                Diferencas(esperados, valoresDepois));
}

QStringList Preenchidas(const QStringList& vagas, bool soFieis = false) {
    QStringList lista;
    for (const QString& v : vagas)
        if (!v.isEmpty() && (!soFieis || VerificarFiel(v))) lista << v;
    return lista;
}

void AdicionarRecente(const QString& pasta, const QString& caminho) {
    CGerenciadorPreferencias preferencias(pasta);
    const QStringList antes = ObterArquivosRecentes(preferencias);
    AdicionarArquivoRecente(preferencias, caminho);
    const QStringList depois = ObterArquivosRecentes(preferencias);
    const std::string detalhe =
        "before: " + Texto(antes.join(u'|')) + "\nafter:  " + Texto(depois.join(u'|')) + "\nadded:  " + Texto(caminho);

    FUZZ_EXIGIR(depois.size() == NUM_RECENTES, "the recent files are five slots", detalhe);
    if (caminho.isEmpty() || antes.contains(caminho)) {
        FUZZ_EXIGIR(depois == antes, "a path already there, or none, leaves the list as it was", detalhe);
        return;
    }
    if (!VerificarFiel(caminho)) {
        FUZZ_EXIGIR(depois == antes, "a path the file cannot hold as it is leaves the list as it was", detalhe);
        return;
    }
    const QStringList preenchidas = Preenchidas(depois);
    for (int i = 0; i < preenchidas.size(); ++i)
        FUZZ_EXIGIR(depois[i] == preenchidas[i], "the recent files fill the slots from slot 1 on", detalhe);
    const QStringList antesPreenchidas = Preenchidas(antes);
    if (QSet<QString>(antesPreenchidas.cbegin(), antesPreenchidas.cend()).size() == antesPreenchidas.size())
        FUZZ_EXIGIR(QSet<QString>(preenchidas.cbegin(), preenchidas.cend()).size() == preenchidas.size(),
                    "the recent files never hold one path twice", detalhe);
    // The paths it had, but one a damaged file holds that no slot can be written with again.
    QStringList esperadas = Preenchidas(antes, true);
    esperadas << caminho;
    while (esperadas.size() > NUM_RECENTES) esperadas.removeFirst();
    FUZZ_EXIGIR(preenchidas == esperadas,
                "a path added is the newest recent file, after the ones there, oldest first, the oldest dropped "
                "from a full list, none lost or made up",
                detalhe);
    FUZZ_EXIGIR(ObterArquivoRecenteMaisNovo(preferencias) == caminho, "a path added is the newest recent file",
                detalhe);
}

QString Texto(FuzzedDataProvider& entrada) {
    const std::string bytes = entrada.ConsumeRandomLengthString(1000);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication aplicacao(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    FuzzedDataProvider entrada(dados, tamanho);
    const QString recente = Texto(entrada);
    const QString secao = Texto(entrada);
    const QString chave = Texto(entrada);
    const QString valor = Texto(entrada);
    const std::string arquivo = entrada.ConsumeRemainingBytesAsString();

    const QString pasta = Caminho("");
    const QString preferencias = pasta + ARQUIVO_PREFERENCIAS;
    const auto gravar = [&] {
        if (!Fuzz::Gravar(preferencias.toStdString(), arquivo)) Fuzz::Violada("the input can be written", "");
    };
    gravar();
    LerEscreverLer(preferencias);
    gravar();
    DefinirPreferencia(pasta, secao, chave, valor);
    gravar();
    AdicionarRecente(pasta, recente);
    return 0;
}
