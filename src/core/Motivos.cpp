/*
 * Words the failures of the program: two constant tables give each errno and each Motivo a message
 * key and a built-in Portuguese text, a compile-time table joins them with each key once for
 * LinhasMotivos, and DefinirTextosMotivos installs translations that Texto looks up under a mutex,
 * falling back to the built-in text. DescreverFalha then puts the file, the place and the reason
 * into one line.
 */
#include "core/Motivos.h"

#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

// clang-format off
constexpr T_motivo_sistema kMotivosSistema[] = {
    {ENOSPC, {"msgMotivoSemEspaco", "não há espaço livre no disco"}},
    {EACCES, {"msgMotivoSemPermissao", "permissão negada"}},
    {EPERM, {"msgMotivoSemPermissao", "permissão negada"}},
    {EROFS, {"msgMotivoSomenteLeitura", "o sistema de arquivos é somente leitura"}},
    {ENOENT, {"msgMotivoAusente", "não existe"}},
    {ENOTDIR, {"msgMotivoNaoEPasta", "um arquivo está no caminho, no lugar de uma pasta"}},
    {EISDIR, {"msgMotivoEPasta", "é uma pasta"}},
    {EEXIST, {"msgMotivoExiste", "já existe"}},
    {EDQUOT, {"msgMotivoCota", "a cota de disco do usuário se esgotou"}},
    {ENAMETOOLONG, {"msgMotivoNomeLongo", "o nome é longo demais"}},
    {ELOOP, {"msgMotivoLacos", "ligações simbólicas demais no caminho"}},
    {EIO, {"msgMotivoEntradaSaida", "erro de leitura ou gravação no dispositivo"}},
    {EFBIG, {"msgMotivoArquivoGrande", "o arquivo ficaria maior que o sistema de arquivos permite"}},
};

// In the order of Motivo.
constexpr T_linha_motivo kMotivosLeitura[] = {
    {"msgMotivoNaoRegular", "não é um arquivo comum"},
    {"msgMotivoMaiorQue", "maior que %1 bytes"},
    {"msgMotivoFicariaMaiorQue", "ficaria maior que %1 bytes"},
    {"msgMotivoIlegivel", "não pode ser lido"},
    {"msgMotivoCaractereProibido", "o caractere %1 não é permitido em XML"},
    {"msgMotivoBytesInvalidos", "bytes que não são %1 válido"},
    {"msgMotivoTipoDocumento", "declarações de tipo de documento não são aceitas"},
    {"msgMotivoAtributosDemais", "um elemento tem mais de %1 atributos"},
    {"msgMotivoProfundidadeDemais", "elementos aninhados em mais de %1 níveis"},
    {"msgMotivoElementoFaltaTopo", "falta o elemento %1 no início do documento"},
    {"msgMotivoElementoFaltaEm", "falta o elemento %1 em %2"},
    {"msgMotivoTextoNaoUtf8", "%1 não é um texto UTF-8"},
    {"msgMotivoElementoNaoSozinho", "o elemento %1 não está sozinho no início do documento (há uma declaração ou um comentário)"},
    {"msgMotivoElementoVazio", "o elemento %1 está vazio"},
    {"msgMotivoSecaoFalta", "falta a seção %1"},
    {"msgMotivoChaveFalta", "falta a chave %1"},
    {"msgMotivoQuebraLinhaValor", "o valor tem uma quebra de linha"},
    {"msgMotivoNomeInvalidoIni", "um nome que o arquivo não comporta"},
    {"msgMotivoLigacoesFisicas", "um arquivo com %1 ligações físicas (hard links)"},
    {"msgMotivoCabecalhoInvalido", "o cabeçalho não começa com %1"},
    {"msgMotivoCanaisDemais", "o cabeçalho tem mais que os %1 canais de uma exportação"},
    {"msgMotivoNomeCanalSemFim", "um nome de canal do cabeçalho não termina com %1"},
    {"msgMotivoNomeCanalEscape", "um nome de canal do cabeçalho tem um %1 sem dois dígitos hexadecimais depois"},
    {"msgMotivoLinhaSemCrLf", "a linha não termina com CR LF"},
    {"msgMotivoUltimaLinhaSemFim", "a última linha não tem fim de linha"},
    {"msgMotivoLinhaLonga", "uma linha de mais de %1 bytes"},
    {"msgMotivoLinhaSemInicio", "a linha não começa com %1"},
    {"msgMotivoCarimboFalta", "falta o carimbo de tempo %1"},
    {"msgMotivoValoresPoucos", "%1 valores para %2 canais"},
    {"msgMotivoValorInvalido", "%1 não é um valor nem NAN"},
    {"msgMotivoValoresDemais", "mais valores que os %1 canais"},
    {"msgMotivoCanaisDiferentes", "os canais diferem dos de %1"},
    {"msgMotivoDestinoFalta", "nenhum documento a gravar foi indicado"},
    {"msgMotivoFormatoDesconhecido", "formato de exportação %1 desconhecido"},
    {"msgMotivoArquivosDadosFalta", "%1 não indica nenhum arquivo de dados"},
    {"msgMotivoLogoIlegivel", "o logotipo não pode ser lido; o relatório fica sem ele"},
    {"msgMotivoDadosMudaram", "os arquivos de dados mudaram enquanto eram lidos"},
    {"msgMotivoCanaisDemaisFormato", "canais demais para o formato %1"},
    {"msgMotivoAmostrasDemaisFormato", "amostras demais para o formato %1"},
    {"msgMotivoGrandeDemaisFormato", "grande demais para o formato %1"},
    {"msgMotivoNomeIdiomaInvalido", "não é um nome de idioma"},
    {"msgMotivoFalhaInesperada", "falha inesperada"},
    {"msgMotivoLinha", "linha %1"},
    {"msgMotivoLinhaColuna", "linha %1, coluna %2"},
};
// clang-format on
static_assert(std::size(kMotivosLeitura) == std::size_t(Motivo::LinhaColuna) + 1,
              "one row for each reason, in the order of Motivo");

// Each key once: EACCES and EPERM share theirs. True when the system's row `i` has the key of an earlier row.
constexpr bool VerificarChaveRepetida(std::size_t i) {
    // Run at compile time; for row 2 (EPERM) it finds the key of row 1 (EACCES) and gives true.
    for (std::size_t j = 0; j < i; ++j)
        if (std::string_view(kMotivosSistema[i].Linha.Chave) == kMotivosSistema[j].Linha.Chave) return true;
    return false;
}

// The system rows whose key is not repeated: 13 rows, one repeat, so 12.
constexpr std::size_t ContarChavesSistema() {
    std::size_t chaves = 0;
    for (std::size_t i = 0; i < std::size(kMotivosSistema); ++i)
        if (!VerificarChaveRepetida(i)) ++chaves;
    return chaves;
}

// A constexpr-built array sized from the counts; the `= {}` is needed so the constructor may run
// in a constant expression, and it fills the unique system rows first, then every reading row in
// order.
struct TTodasLinhas {
    T_linha_motivo linhas[ContarChavesSistema() + std::size(kMotivosLeitura)] = {};
    constexpr TTodasLinhas() {
        std::size_t n = 0;
        for (std::size_t i = 0; i < std::size(kMotivosSistema); ++i)
            if (!VerificarChaveRepetida(i)) linhas[n++] = kMotivosSistema[i].Linha;
        for (const T_linha_motivo& linha : kMotivosLeitura) linhas[n++] = linha;
    }
};
// Built at compile time, so LinhasMotivos can hand out its array on any thread before any dynamic
// initialization has run.
constexpr TTodasLinhas kTodasLinhas;

QMutex g_trava;
// The translated texts by key, only for the reasons' keys; read and replaced only under g_trava.
QMap<QString, QString> g_textos;

QString Texto(const T_linha_motivo& linha) {
    {
        QMutexLocker trava(&g_trava);
        const QString texto = g_textos.value(QLatin1String(linha.Chave));
        // A missing key and an empty text alike fall back to the built-in wording.
        if (!texto.isEmpty()) return texto;
    }
    return QString::fromUtf8(linha.Padrao);
}

}  // namespace

std::span<const T_motivo_sistema> LinhasMotivosSistema() { return kMotivosSistema; }

std::span<const T_linha_motivo> LinhasMotivos() { return kTodasLinhas.linhas; }

// The new map is built outside the lock and swapped in under it; the old map, left in `textos`, is
// freed after the locker is gone, so the lock is held for the swap alone.
void DefinirTextosMotivos(const QMap<QString, QString>& mensagens) {
    // Only the reasons' keys are kept, so the copy stays small whatever the table holds.
    QMap<QString, QString> textos;
    // Every key, the system's too; EACCES and EPERM share one row here, so their key is looked up
    // once.
    for (const T_linha_motivo& linha : LinhasMotivos()) {
        const QString chave = QString::fromLatin1(linha.Chave);
        const QString texto = mensagens.value(chave);
        if (!texto.isEmpty()) textos.insert(chave, texto);
    }
    QMutexLocker trava(&g_trava);
    g_textos.swap(textos);
}

// The enum's value indexes the reading rows, whose count and order the static_assert above ties to
// Motivo.
QString TextoMotivo(Motivo motivo) { return Texto(kMotivosLeitura[std::size_t(motivo)]); }

// "maior que %1 bytes" with "65536" gives "maior que 65536 bytes".
QString TextoMotivo(Motivo motivo, const QString& valor) { return TextoMotivo(motivo).arg(valor); }

QString TextoMotivo(Motivo motivo, const QString& valor1, const QString& valor2) {
    // Both values go in in one pass, so a first value holding "%2" is not filled in again by the
    // second.
    return TextoMotivo(motivo).arg(valor1, valor2);
}

// A linear search over the common codes, EPERM worded as EACCES; any other code gets strerror's
// text in the local encoding.
QString TextoErroSistema(int codigo) {
    if (codigo == 0) return {};
    for (const T_motivo_sistema& linha : kMotivosSistema)
        if (linha.Codigo == codigo) return Texto(linha.Linha);
    return QString::fromLocal8Bit(std::strerror(codigo));
}

// The place goes in only for a line above 0, and the column only when it is 0 or more: ("a.KVZ",
// m, 4, 7) gives "a.KVZ (linha 4, coluna 7): m", ("", m, 4) gives "(linha 4): m", and ("a.KVZ", m)
// gives "a.KVZ: m".
QString DescreverFalha(const QString& arquivo, const QString& motivo, qint64 linha, qint64 coluna) {
    QString onde;
    if (linha > 0)
        onde = coluna >= 0 ? TextoMotivo(Motivo::LinhaColuna, QString::number(linha), QString::number(coluna))
                           : TextoMotivo(Motivo::Linha, QString::number(linha));
    if (arquivo.isEmpty()) return onde.isEmpty() ? motivo : QStringLiteral("(%1): %2").arg(onde, motivo);
    if (onde.isEmpty()) return QStringLiteral("%1: %2").arg(arquivo, motivo);
    return QStringLiteral("%1 (%2): %3").arg(arquivo, onde, motivo);
}
