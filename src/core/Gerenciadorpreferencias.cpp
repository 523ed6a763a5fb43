#include "core/Gerenciadorpreferencias.h"

#include "core/Arquivoini.h"
#include "core/Motivos.h"

#include <QFileInfo>

namespace {
// A key as the file compares it.
QString IdentificarChave(const QString& secao, const QString& chave) {
    return (secao.trimmed() + u'/' + chave.trimmed()).toCaseFolded();
}
}  // namespace

CGerenciadorPreferencias::CGerenciadorPreferencias(const QString& pastaDados) : m_pastaDados(pastaDados) {
    QString pasta = pastaDados;
    if (!pasta.isEmpty() && !pasta.endsWith(u'/')) pasta += u'/';
    m_caminhoArquivo = pasta + ARQUIVO_PREFERENCIAS;
    if (!QFileInfo::exists(m_caminhoArquivo)) CriarArquivoPadrao(m_caminhoArquivo);
}

QString CGerenciadorPreferencias::ObterPreferencia(const QString& secao, const QString& chave) const {
    QString erro;
    const QString valor = ObterPreferencia(secao, chave, &erro);
    if (!erro.isEmpty() && !m_chavesIlegiveisDitas.contains(IdentificarChave(secao, chave))) {
        m_chavesIlegiveisDitas.insert(IdentificarChave(secao, chave));
        if (m_aviso) m_aviso(TFalhaPreferencias::Leitura, erro);
    }
    return valor;
}

QString CGerenciadorPreferencias::ObterPreferencia(const QString& secao, const QString& chave, QString* erro) const {
    if (erro) erro->clear();
    // A file deleted from outside is not recreated by reading.
    if (!QFileInfo::exists(m_caminhoArquivo)) return {};
    CArquivoIni ini(m_caminhoArquivo);
    if (!ini.Carregar()) return {};
    if (erro) *erro = ini.ObterErroValor(secao, chave);
    return ini.LerTexto(secao, chave);
}

QString CGerenciadorPreferencias::ObterErroLeitura() const {
    if (!QFileInfo::exists(m_caminhoArquivo)) return {};
    CArquivoIni ini(m_caminhoArquivo);
    return ini.Carregar() ? QString() : ini.ObterErro();
}

bool CGerenciadorPreferencias::FalharGravacao(const QString& detalhe) {
    // The same failure again (the next key of one dialog's OK, the same full disk) is the one told of.
    if (detalhe == m_falhaGravacao) return false;
    m_falhaGravacao = detalhe;
    if (m_aviso) m_aviso(TFalhaPreferencias::Gravacao, detalhe);
    return false;
}

bool CGerenciadorPreferencias::DefinirPreferencia(const QString& secao, const QString& chave, const QString& valor) {
    CArquivoIni ini(m_caminhoArquivo);
    const bool lido = ini.Carregar();
    // A file that exists but cannot be read is not replaced: its other entries would be lost.
    if (!lido && QFileInfo::exists(m_caminhoArquivo)) return FalharGravacao(ini.ObterErro());
    // A value already there is not written again: every write replaces the whole file, and the screens
    // set the same values at every start.
    if (lido && ini.ExisteChave(secao, chave) && ini.ObterErroValor(secao, chave).isEmpty() &&
        ini.LerTexto(secao, chave) == valor)
        return true;
    if (!ini.EscreverTexto(secao, chave, valor)) {
        const bool quebra = valor.contains(u'\n') || valor.contains(u'\r') || valor.contains(QChar(0));
        return FalharGravacao(DescreverFalha(
            m_caminhoArquivo,
            QStringLiteral("[%1] %2: %3")
                .arg(secao, chave, TextoMotivo(quebra ? Motivo::QuebraLinhaValor : Motivo::NomeInvalidoIni))));
    }
    if (!ini.Salvar()) return FalharGravacao(ini.ObterErro());
    m_falhaGravacao.clear();
    m_chavesIlegiveisDitas.remove(IdentificarChave(secao, chave));
    return true;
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
