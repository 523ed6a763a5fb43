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

QString CGerenciadorPreferencias::ObterErroLeitura() const {
    if (!QFileInfo::exists(m_caminhoArquivo)) return {};
    CArquivoIni ini(m_caminhoArquivo);
    return ini.Carregar() ? QString() : ini.ObterErro();
}

bool CGerenciadorPreferencias::DefinirPreferencia(const QString& secao, const QString& chave, const QString& valor) {
    CArquivoIni ini(m_caminhoArquivo);
    const bool lido = ini.Carregar();
    // A file that exists but cannot be read is not replaced: its other entries would be lost.
    if (!lido && QFileInfo::exists(m_caminhoArquivo)) return false;
    // A value already there is not written again: every write replaces the whole file, and the screens
    // set the same values at every start.
    if (lido && ini.ExisteChave(secao, chave) && ini.LerTexto(secao, chave) == valor) return true;
    return ini.EscreverTexto(secao, chave, valor) && ini.Salvar();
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
