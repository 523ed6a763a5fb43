#include "core/Gerenciadorpreferencias.h"

#include "core/Arquivoini.h"

#include <QFileInfo>

CGerenciadorPreferencias::CGerenciadorPreferencias(const QString& pastaDados) : m_pastaDados(pastaDados) {
    QString pasta = pastaDados;
    if (!pasta.isEmpty() && !pasta.endsWith(u'/')) pasta += u'/';
    m_caminhoArquivo = pasta + ARQUIVO_PREFERENCIAS;
    if (!QFileInfo::exists(m_caminhoArquivo)) CriarArquivoPadrao(m_caminhoArquivo);
}

QString CGerenciadorPreferencias::ObterPreferencia(const QString& secao, const QString& chave) const {
    // A file deleted from outside is not recreated by reading.
    if (!QFileInfo::exists(m_caminhoArquivo)) return {};
    return CArquivoIni::LerValor(m_caminhoArquivo, secao, chave);
}

bool CGerenciadorPreferencias::DefinirPreferencia(const QString& secao, const QString& chave, const QString& valor) {
    return CArquivoIni::EscreverValor(m_caminhoArquivo, secao, chave, valor);
}

bool CGerenciadorPreferencias::DefinirPreferenciaBooleana(const QString& secao, const QString& chave, bool valor) {
    return DefinirPreferencia(secao, chave, valor ? QStringLiteral("1") : QStringLiteral("0"));
}

void CGerenciadorPreferencias::CriarArquivoPadrao(const QString& caminho) {
    CArquivoIni ini(caminho);
    // Keeps whatever is there already; a file that exists but cannot be read is left alone.
    if (!ini.Carregar() && QFileInfo::exists(caminho)) return;
    ini.EscreverTexto(SEC_APLICACAO, KEY_DIRETORIO, m_pastaDados);
    for (int i = 1; i <= NUM_RECENTES; ++i) ini.EscreverTexto(SEC_RECENTES, ChaveRecente(i), QString());
    ini.Salvar();
}
