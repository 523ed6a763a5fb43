#include "lang/Gerenciadoridioma.h"

#include "core/Cxmlmanager.h"
#include "lang/Multilingua.h"
#include "lang/Traducoesqt.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <array>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace {
// What tells a file read ahead from the same file changed since.
QString MarcaArquivo(const QString& arquivo) {
    const QFileInfo info(arquivo);
    return QStringLiteral("%1:%2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
}

// The C library gives a thread a heap of its own and grows it by the few pages each allocation lacks, every
// growth a change of the process's memory map, during which the other threads' page faults wait: a language
// file's document (about 3 MB of nodes for 90 kB of text) grew it some 700 times while the main window was
// being built. Taken in large pieces and given back first, the heap keeps its reach, and the document fills
// it without another change of the map. The pieces stay under the size the C library maps on its own.
void AmpliarHeapThread() {
    constexpr std::size_t Peca = 100 * 1000;
    constexpr int Pecas = 40;
    // Volatile, so that the compiler keeps the allocations it would otherwise see as unused.
    std::array<void* volatile, Pecas> pecas{};
    for (auto& peca : pecas) peca = std::malloc(Peca);
    for (auto& peca : pecas) std::free(peca);
}

QString& PastaDefinida() {
    static QString pasta;
    return pasta;
}

// A reading of a language file on a worker thread; a null document when it failed.
std::future<std::unique_ptr<CXML>> IniciarLeitura(const QString& arquivo) {
    return std::async(std::launch::async, [arquivo]() -> std::unique_ptr<CXML> {
        try {
            if (!QFileInfo(arquivo).isFile()) return nullptr;
            AmpliarHeapThread();
            auto documento = std::make_unique<CXML>();
            documento->DefinirArquivo(arquivo);
            return documento;
        } catch (...) {
            // Read again where it is used, which meets the same failure and handles it there.
            return nullptr;
        }
    });
}

// The reading started before any manager existed (AdiantarIdioma), until the first manager takes it.
struct T_leitura_adiantada {
    QString arquivo;
    QString marca;
    std::future<std::unique_ptr<CXML>> documento;
};

T_leitura_adiantada& LeituraAdiantada() {
    static T_leitura_adiantada leitura;
    return leitura;
}
}  // namespace

CGerenciadorIdioma::CGerenciadorIdioma() = default;

CGerenciadorIdioma::~CGerenciadorIdioma() {
    // A reading or a freeing still under way is waited for: it holds nothing of this object but its result.
    if (m_preparado.valid()) m_preparado.wait();
    if (m_descartado.valid()) m_descartado.wait();
    if (m_adiantadoRecusado.valid()) m_adiantadoRecusado.wait();
    delete m_leitor;
}

void CGerenciadorIdioma::AguardarPreparo() const {
    if (m_preparado.valid()) m_preparado.wait();
}

void CGerenciadorIdioma::PrepararIdioma(const QString& idioma) {
    if (!VerificarNomeIdioma(idioma)) return;
    if (m_preparado.valid()) m_preparado.wait();
    m_arquivoPreparado = ObterCaminhoArquivo(idioma);
    m_marcaPreparada = MarcaArquivo(m_arquivoPreparado);
    // The reading started ahead serves when it is of this very file as it is now.
    T_leitura_adiantada& adiantada = LeituraAdiantada();
    if (adiantada.documento.valid()) {
        if (adiantada.arquivo == m_arquivoPreparado && adiantada.marca == m_marcaPreparada) {
            m_preparado = std::move(adiantada.documento);
            return;
        }
        m_adiantadoRecusado = std::move(adiantada.documento);
    }
    m_preparado = IniciarLeitura(m_arquivoPreparado);
}

void CGerenciadorIdioma::AdiantarIdioma(const QString& idioma) {
    if (!VerificarNomeIdioma(idioma)) return;
    T_leitura_adiantada& adiantada = LeituraAdiantada();
    if (adiantada.documento.valid()) return;
    adiantada.arquivo = ObterCaminhoArquivo(idioma);
    adiantada.marca = MarcaArquivo(adiantada.arquivo);
    try {
        adiantada.documento = IniciarLeitura(adiantada.arquivo);
    } catch (const std::system_error&) {}  // no thread to be had: the file is read when it is needed
}

QString CGerenciadorIdioma::ObterPastaIdiomas() {
    if (!PastaDefinida().isEmpty()) return PastaDefinida();
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // Before the application object exists: the folder of the program's file, which is where it looks too.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
}

void CGerenciadorIdioma::DefinirPastaIdiomas(const QString& pasta) { PastaDefinida() = pasta; }

bool CGerenciadorIdioma::VerificarNomeIdioma(const QString& idioma) {
    return !idioma.contains(u'/') && !idioma.contains(u'\\') && !idioma.contains(QStringLiteral(".."));
}

QString CGerenciadorIdioma::ObterCaminhoArquivo(const QString& idioma) {
    return QDir(ObterPastaIdiomas()).filePath(idioma + QStringLiteral(".LNG"));
}

bool CGerenciadorIdioma::AplicarIdioma(QWidget* janela) {
    try {
        delete m_leitor;
        m_leitor = new CMultilingua;
        if (VerificarNomeIdioma(m_idioma)) {
            const QString arquivo = ObterCaminhoArquivo(m_idioma);
            std::unique_ptr<CXML> preparado;
            if (m_preparado.valid()) {
                std::unique_ptr<CXML> lido = m_preparado.get();
                if (m_arquivoPreparado == arquivo && m_marcaPreparada == MarcaArquivo(arquivo))
                    preparado = std::move(lido);
            }
            if (QFileInfo(arquivo).isFile() &&
                (preparado ? m_leitor->CarregarDocumento(std::move(preparado), m_mensagens)
                           : m_leitor->CarregarArquivo(arquivo, m_mensagens)) == CMultilingua::CARGA_OK)
                m_leitor->TraduzirForm(janela);
        }
        // The reader's document, thousands of nodes, is freed on a worker thread: freed here, it cost about
        // what the whole translation did, before the window it translated was painted.
        CMultilingua* lido = std::exchange(m_leitor, nullptr);
        try {
            m_descartado = std::async(std::launch::async, [lido] { delete lido; });
        } catch (const std::system_error&) {
            delete lido;  // no thread to be had: freed here
        }
        return true;
    } catch (...) {
        // The table keeps what was loaded before the error; the window keeps what was applied.
        delete m_leitor;
        m_leitor = nullptr;
        return false;
    }
}

bool CGerenciadorIdioma::DefinirIdioma(const QString& idioma, QWidget* janela) {
    // The name comes from the preferences or from the user and becomes part of a file path.
    if (!VerificarNomeIdioma(idioma)) return false;
    m_idioma = idioma;
    // The framework's own dialogs speak the language the user chose, not the system's.
    AplicarTraducoesQt(m_idioma);
    AplicarIdioma(janela);
    return true;
}

bool CGerenciadorIdioma::TrocarIdioma(const QString& idioma, QWidget* janela) {
    if (idioma == m_idioma) return true;
    return DefinirIdioma(idioma, janela);
}
