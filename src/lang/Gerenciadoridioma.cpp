#include "lang/Gerenciadoridioma.h"

#include "core/Leitorxml.h"
#include "core/Leituraarquivo.h"
#include "core/Motivos.h"
#include "core/Stringutils.h"
#include "lang/Multilingua.h"
#include "lang/Traducoesqt.h"
#include "messages/Mensagenspadrao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cstdlib>
#include <utility>

namespace {
// What tells a file read ahead from the same file changed since: its size and modification time, to the
// nanosecond. Empty for a file that cannot be seen.
QString MarcaArquivo(const QString& arquivo) {
    struct stat info {};
    if (::stat(QFile::encodeName(arquivo).constData(), &info) != 0) return QString();
    return QStringLiteral("%1:%2.%3")
        .arg(qint64(info.st_size))
        .arg(qint64(info.st_mtim.tv_sec))
        .arg(qint64(info.st_mtim.tv_nsec));
}

// The file of the language `idioma` in `pasta`.
QString CaminhoIdioma(const QString& pasta, const QString& idioma) {
    return QDir(pasta).filePath(idioma + QStringLiteral(".LNG"));
}

// Why a language file read was not taken, the path first.
QString DescreverFalhaCarga(const QString& arquivo, int16_t carga, const QString& erroLeitura) {
    const QString idioma = QStringLiteral("IDIOMA"), forms = QStringLiteral("FORMS");
    switch (carga) {
    case CMultilingua::CARGA_PADRAO_OU_TOPO:
        return DescreverFalha(arquivo, TextoMotivo(Motivo::ElementoNaoSozinho, idioma));
    case CMultilingua::CARGA_SEM_ESTRUTURA:
        return DescreverFalha(arquivo, TextoMotivo(Motivo::ElementoFaltaEm, forms, idioma));
    case CMultilingua::CARGA_FORMS_VAZIO: return DescreverFalha(arquivo, TextoMotivo(Motivo::ElementoVazio, forms));
    default: return erroLeitura.isEmpty() ? DescreverFalha(arquivo, TextoMotivo(Motivo::Ilegivel)) : erroLeitura;
    }
}

QString& PastaDefinida() {
    static QString pasta;
    return pasta;
}
}  // namespace

// A reading of a language file on a worker thread. `arquivo` names the file there; an empty name reads nothing.
std::future<CGerenciadorIdioma::T_leitura> CGerenciadorIdioma::IniciarLeitura(std::function<QString()> arquivo) {
    return std::async(std::launch::async, [arquivo = std::move(arquivo)]() -> T_leitura {
        T_leitura leitura;
        try {
            leitura.arquivo = arquivo();
            if (leitura.arquivo.isEmpty()) return leitura;
            // The mark before the reading: a file changed while it is read no longer matches it afterwards.
            leitura.marca = MarcaArquivo(leitura.arquivo);
            if (!QFileInfo(leitura.arquivo).isFile()) return leitura;
            CLeitorXML leitor(leitura.arquivo, CLeitorXML::ProfundidadeMaximaPadrao);
            leitura.documento = std::make_unique<CDocumentoXML>(leitor.LerDocumento());
        } catch (...) {
            // Read again where it is used, which meets the same failure and handles it there.
            leitura.documento.reset();
        }
        return leitura;
    });
}

CGerenciadorIdioma::CGerenciadorIdioma() = default;

CGerenciadorIdioma::~CGerenciadorIdioma() {
    // A reading still under way is waited for: it holds nothing of this object but its result.
    if (m_preparado.valid()) m_preparado.wait();
}

void CGerenciadorIdioma::AguardarPreparo() const {
    if (m_preparado.valid()) m_preparado.wait();
}

void CGerenciadorIdioma::PrepararIdioma(const QString& idioma) {
    if (!VerificarNomeIdioma(idioma)) return;
    if (m_preparado.valid()) m_preparado.wait();
    m_preparado = IniciarLeitura([arquivo = ObterCaminhoArquivo(idioma)] { return arquivo; });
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
    return CaminhoIdioma(ObterPastaIdiomas(), idioma);
}

bool CGerenciadorIdioma::AplicarIdioma(QWidget* janela) {
    try {
        CMultilingua leitor;
        if (VerificarNomeIdioma(m_idioma)) {
            const QString arquivo = ObterCaminhoArquivo(m_idioma);
            std::unique_ptr<CDocumentoXML> preparado;
            if (m_preparado.valid()) {
                T_leitura lido = m_preparado.get();
                if (lido.documento && lido.arquivo == arquivo && lido.marca == MarcaArquivo(arquivo))
                    preparado = std::move(lido.documento);
            }
            QString erro;
            if (!QFileInfo(arquivo).isFile()) {
                // Opened without waiting (a FIFO is never read), for the system's word on what is there.
                QFile aberto;
                AbrirArquivoRegular(aberto, arquivo, &erro);
            } else {
                const int16_t carga = preparado ? leitor.CarregarDocumento(std::move(*preparado), m_mensagens)
                                                : leitor.CarregarArquivo(arquivo, m_mensagens);
                if (carga == CMultilingua::CARGA_OK)
                    leitor.TraduzirForm(janela);
                else
                    erro = DescreverFalhaCarga(arquivo, carga, leitor.ObterErro());
            }
            if (!erro.isEmpty()) RelatarFalhaArquivo(erro);
        }
        // Every failure told from now on gives its reason in this language.
        DefinirTextosMotivos(m_mensagens);
        return true;
    } catch (...) {
        // The table keeps what was loaded before the error; the window keeps what was applied.
        return false;
    }
}

void CGerenciadorIdioma::RelatarFalhaArquivo(const QString& erro) {
    // Every screen reads the file again as it is shown: the same failure is said once.
    if (m_falhasDitas.contains(erro)) return;
    m_falhasDitas.insert(erro);
    EscreverLinhaErro(ObterTextoMensagem(m_mensagens, QStringLiteral("msgIdioma_ErrArquivo")) + erro);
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
