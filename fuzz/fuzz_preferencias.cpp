// The preferences file (an INI file the user or another program may have written) and the recent-file
// list kept in it.
//
// Properties:
// - every entry the file holds beyond doubt reads back with its value: a "KEY=VALUE" line under a "[SECTION]"
//   line, both as plain as such lines come (names of ASCII letters, digits, "_", "." and "-", values of
//   printable ASCII, blanks around them), with only such entries, blank lines and comments between them, the
//   first of its key in the first section of its name; its value without the blanks around it, an empty one
//   included;
// - the file read and written back holds the same bytes, whatever they are (a line break added after a last
//   line that had none), and so the same sections, keys and values, a value whose bytes are no UTF-8 text
//   included, which reads as missing and is named as such; what would pass the reader's bound is not written
//   (the file stays as it was, and the refusal says so);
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

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using TChave = std::pair<QString, QString>;  // section and key, as the file compares them
using TValores = QMap<TChave, QString>;
// What a value whose bytes are no text stands as among the values: a lone surrogate, which no text read from
// UTF-8 holds.
const QString NaoTexto = QString(QChar(0xD800)) + QStringLiteral("<not UTF-8 text>");

// Names compare as the file compares them: without regard to case.
QString Dobrar(const QString& nome) { return nome.toCaseFolded(); }
TChave Chave(const QString& secao, const QString& chave) { return {Dobrar(secao), Dobrar(chave)}; }

std::string Texto(const QString& texto) { return Fuzz::Mostrar(texto.toStdString()); }

// Every value as a reader finds it: the first section of a name, its first key of a name.
TValores Valores(const CArquivoIni& ini) {
    TValores valores;
    QSet<QString> vistas;
    for (const QString& secao : ini.ObterSecoes()) {
        if (vistas.contains(Dobrar(secao))) continue;
        vistas.insert(Dobrar(secao));
        for (const QString& chave : ini.ObterChaves(secao))
            if (!valores.contains(Chave(secao, chave))) {
                const bool texto = ini.ObterErroValor(secao, chave).isEmpty();
                FUZZ_EXIGIR(texto || ini.LerTexto(secao, chave, NaoTexto) == NaoTexto,
                            "a value that is no text reads as missing", Texto(secao) + " " + Texto(chave));
                valores.insert(Chave(secao, chave), texto ? ini.LerTexto(secao, chave) : NaoTexto);
            }
    }
    return valores;
}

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

// One entry of the file, read from its bytes apart from the reader.
struct TEntradaClara {
    QString secao, chave, valor;
};

bool VerificarNomeClaro(std::string_view nome) {
    return !nome.empty() && std::all_of(nome.begin(), nome.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-';
    });
}

QString Latin1(std::string_view t) { return QString::fromLatin1(t.data(), qsizetype(t.size())); }

std::string_view SemBrancos(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

// The entries the file holds beyond doubt (see the properties above), from its lines as bytes.
std::vector<TEntradaClara> EntradasClaras(const std::string& arquivo) {
    std::vector<TEntradaClara> entradas;
    std::optional<QString> secao;  // a clean section being read, clean so far
    QSet<QString> chaves;          // its keys met, folded
    for (std::size_t inicio = 0; inicio < arquivo.size();) {
        std::size_t fim = arquivo.find('\n', inicio);
        if (fim == std::string::npos) fim = arquivo.size();
        std::string_view linha(arquivo.data() + inicio, fim - inicio);
        if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
        const std::string_view t = SemBrancos(linha);
        const std::size_t igual = t.find('=');
        const bool imprimivel =
            std::all_of(t.begin(), t.end(), [](char c) { return (c >= 0x20 && c < 0x7F) || c == '\t'; });
        if (imprimivel && t.size() >= 2 && t.front() == '[' && t.back() == ']' &&
            VerificarNomeClaro(t.substr(1, t.size() - 2))) {
            const QString nome = Latin1(t.substr(1, t.size() - 2));
            // No line before it may name the section at all.
            secao.reset();
            if (!QString::fromUtf8(arquivo.data(), qsizetype(inicio)).contains(nome, Qt::CaseInsensitive)) secao = nome;
            chaves.clear();
        } else if (t.empty() || t.front() == ';' || t.front() == '#') {
            // Blank lines and comments keep the section.
        } else if (secao && imprimivel && igual != std::string_view::npos &&
                   VerificarNomeClaro(SemBrancos(t.substr(0, igual)))) {
            const QString chave = Latin1(SemBrancos(t.substr(0, igual)));
            if (!chaves.contains(chave.toLower()))
                entradas.push_back({*secao, chave, Latin1(SemBrancos(t.substr(igual + 1)))});
            chaves.insert(chave.toLower());
        } else {
            secao.reset();
        }
        inicio = fim + 1;
    }
    return entradas;
}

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

void LerEscreverLer(const QString& arquivo, const std::string& bytes) {
    CArquivoIni lido(arquivo);
    if (!lido.Carregar()) Fuzz::Violada("the file can be read", arquivo.toStdString());
    const TValores valores = Valores(lido);
    for (const TEntradaClara& e : EntradasClaras(bytes)) {
        const QString lida = lido.LerTexto(e.secao, e.chave, QStringLiteral("<none>"));
        FUZZ_EXIGIR(lido.ExisteChave(e.secao, e.chave) && lida == e.valor,
                    "an entry the file holds reads back with its value",
                    "[" + Texto(e.secao) + "] " + Texto(e.chave) + ": " + Texto(lida) + " against " + Texto(e.valor));
    }

    // The file as read, written back and read again (in a copy: the input stays for the next steps).
    const QString copia = Caminho("copia.ini");
    QFile::remove(copia);
    FUZZ_EXIGIR(QFile::copy(arquivo, copia), "the file can be copied", "");
    CArquivoIni regravado(copia);
    regravado.Carregar();
    if (!SalvarAteOLimite(regravado)) return;
    const QByteArray primeira = Conteudo(copia);
    QByteArray esperada = QByteArray::fromStdString(bytes);
    const qsizetype bom = esperada.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (esperada.size() > bom && !esperada.endsWith('\n')) esperada += '\n';
    FUZZ_EXIGIR(primeira == esperada, "a file read and written back keeps its bytes",
                Fuzz::Mostrar(esperada.toStdString()) + " against " + Fuzz::Mostrar(primeira.toStdString()));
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
        if (*it == NaoTexto) continue;                            // no text to write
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
    LerEscreverLer(preferencias, arquivo);
    gravar();
    DefinirPreferencia(pasta, secao, chave, valor);
    gravar();
    AdicionarRecente(pasta, recente);
    return 0;
}
