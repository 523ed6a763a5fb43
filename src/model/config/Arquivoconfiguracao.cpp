#include "config/Arquivoconfiguracao.h"

#include "config/Gerenciadorxml.h"
#include "core/Leituraarquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

// The file manager keeps no state, so a local one does the same work as the application's.

bool CArquivoConfiguracao::Salvar(const QString& arquivo, const T_configuracao& configuracao) {
    m_erro.clear();
    if (CGerenciadorXML().SalvarArquivoConfiguracao(arquivo, configuracao, &m_erro)) return true;
    if (m_erro.isEmpty()) m_erro = arquivo;
    return false;
}

bool CArquivoConfiguracao::Carregar(const QString& arquivo, T_configuracao& configuracao) {
    m_erro.clear();
    T_avisos_arquivo avisos;
    if (!CGerenciadorXML().CarregarArquivoConfiguracao(arquivo, configuracao, &avisos, &m_erro)) {
        if (m_erro.isEmpty()) m_erro = arquivo;
        return false;
    }
    m_avisos = avisos;
    return true;
}

QString CArquivoConfiguracao::TextoFalhaCarga(const QString& erro, const MapaMensagens& mensagens) {
    const QString mensagem = mensagens.value(QStringLiteral("msgTelaAbrir_Err_Load"));
    return erro.isEmpty() ? mensagem : mensagem + u'\n' + erro;
}

QString CArquivoConfiguracao::DescreverInacessivel(const QString& arquivo) {
    if (arquivo.isEmpty()) return QString();
    // Opened without waiting, so that a FIFO in its place is never waited on.
    QFile aberto;
    QString erro;
    AbrirArquivoRegular(aberto, arquivo, &erro);
    return erro;
}

QString CArquivoConfiguracao::TextoAvisos(const T_avisos_arquivo& avisos, const MapaMensagens& mensagens) {
    QStringList linhas;
    if (avisos.VersaoMaisNova) linhas << mensagens.value(QStringLiteral("msgInfoArquivoVersaoNova"));
    if (avisos.Cortado) linhas << mensagens.value(QStringLiteral("msgInfoArquivoCortado"));
    if (!avisos.ValoresSubstituidos.isEmpty()) {
        // A damaged file may hold hundreds of them: the box names the first few and counts the rest.
        constexpr qsizetype listados = 10;
        linhas << mensagens.value(QStringLiteral("msgInfoArquivoValores"));
        linhas << avisos.ValoresSubstituidos.mid(0, listados);
        if (avisos.ValoresSubstituidos.size() > listados)
            linhas << mensagens.value(QStringLiteral("msgInfoArquivoValoresOutros")) +
                          QString::number(avisos.ValoresSubstituidos.size() - listados);
    }
    return linhas.join(u'\n');
}

bool CArquivoConfiguracao::VerificarGravavel(const QString& arquivo) const {
    if (arquivo.isEmpty()) return false;
    // A save replaces an existing file only when that file may be written, and never a folder.
    const QFileInfo alvo(arquivo);
    if (alvo.exists() && (!alvo.isFile() || !alvo.isWritable())) return false;
    if (!alvo.absoluteDir().exists()) return false;
    // A save writes a temporary file named after the target beside it and renames it over the target;
    // the test makes a named file of the same kind (a fresh name, so no file of the user's is ever
    // touched) and removes it again.
    for (int tentativa = 0; tentativa < 8; ++tentativa) {
        const QString nome =
            alvo.absoluteFilePath() +
            QStringLiteral(".%1").arg(QRandomGenerator::global()->generate() & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
        QFile teste(nome);
        if (!teste.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(nome)) continue;  // taken by chance: another name
            return false;
        }
        const bool escrito = teste.write("TESTE\n") == 6 && teste.flush();
        teste.close();
        teste.remove();
        return escrito;
    }
    return false;
}
