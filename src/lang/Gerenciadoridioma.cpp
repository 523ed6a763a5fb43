#include "lang/Gerenciadoridioma.h"

#include "lang/Multilingua.h"
#include "lang/Traducoesqt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString& PastaDefinida() {
    static QString pasta;
    return pasta;
}
}  // namespace

CGerenciadorIdioma::CGerenciadorIdioma() = default;

CGerenciadorIdioma::~CGerenciadorIdioma() { delete m_leitor; }

QString CGerenciadorIdioma::ObterPastaIdiomas() {
    return PastaDefinida().isEmpty() ? QCoreApplication::applicationDirPath() : PastaDefinida();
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
            if (QFileInfo(arquivo).isFile() &&
                m_leitor->CarregarArquivo(arquivo, m_mensagens) == CMultilingua::CARGA_OK)
                m_leitor->TraduzirForm(janela);
        }
        delete m_leitor;
        m_leitor = nullptr;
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
