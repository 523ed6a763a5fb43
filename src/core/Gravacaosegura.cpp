#include "core/Gravacaosegura.h"

#include "core/Leituraarquivo.h"
#include "core/Motivos.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
constexpr char Letras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::function<void(const QString&)>& ObservadorSincronia() {
    static std::function<void(const QString&)> observador;
    return observador;
}

void Sincronizado(const QString& caminho) {
    if (ObservadorSincronia()) ObservadorSincronia()(caminho);
}

// Puts the folder's entries on the disk. The file is already in place by then, whatever this meets: a file
// system that cannot sync a folder keeps it as well as it keeps any other.
void SincronizarPasta(const QString& pasta) {
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    const bool sincronizada = ::fsync(fd) == 0;
    ::close(fd);
    if (sincronizada) Sincronizado(pasta);
}

// Removes the files earlier saves of `destino` left: the files of the save's form whose save no longer runs
// (their lock can be taken).
void RemoverSobras(const QString& destino) {
    const QFileInfo alvo(destino);
    const QRegularExpression forma(
        QStringLiteral("^%1[A-Za-z0-9]{6}$")
            .arg(QRegularExpression::escape(CGravacaoSegura::ObterPrefixoParcial(alvo.fileName()))));
    const QFileInfoList arquivos =
        alvo.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& arquivo : arquivos) {
        if (!forma.match(arquivo.fileName()).hasMatch()) continue;
        QFile sobra;
        if (!AbrirArquivoRegular(sobra, arquivo.filePath())) continue;
        if (::flock(sobra.handle(), LOCK_EX | LOCK_NB) != 0) continue;  // a save under way
        QFile::remove(arquivo.filePath());
    }
}
}  // namespace

QString CGravacaoSegura::ObterPrefixoParcial(const QString& destino) { return destino + QStringLiteral(".parcial-"); }

void CGravacaoSegura::DefinirObservadorSincronia(std::function<void(const QString& caminho)> observador) {
    ObservadorSincronia() = std::move(observador);
}

CGravacaoSegura::CGravacaoSegura(const QString& destino) : m_destino(destino) {
    // A link is kept as a link: its target is what is saved.
    const QFileInfo info(destino);
    if (info.isSymLink()) m_destino = info.symLinkTarget();
}

CGravacaoSegura::~CGravacaoSegura() {
    if (isOpen()) Cancelar();
}

void CGravacaoSegura::Falhar(int erro) {
    if (m_erroSistema == 0) m_erroSistema = erro;
    setErrorString(TextoErroSistema(erro));
}

bool CGravacaoSegura::Abrir() {
    RemoverSobras(m_destino);
    const QString prefixo = ObterPrefixoParcial(m_destino);
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        QString nome = prefixo;
        for (int i = 0; i < 6; ++i) nome += QLatin1Char(Letras[QRandomGenerator::global()->bounded(62)]);
        setFileName(nome);
        errno = 0;
        if (!open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const int erro = errno;
            if (QFileInfo::exists(nome)) continue;  // the name was taken: another one
            if (erro != 0) Falhar(erro);
            return false;
        }
        // Held until the save ends, so that another save of the destination does not take the file for a
        // leftover.
        ::flock(handle(), LOCK_EX);
        // The former file's permissions stay with the destination.
        if (QFileInfo::exists(m_destino)) setPermissions(QFile::permissions(m_destino));
        return true;
    }
    setErrorString(QStringLiteral("no free name for the save's file beside it"));
    return false;
}

bool CGravacaoSegura::Confirmar() {
    if (!isOpen()) return false;
    // What is still buffered reaches the disk here, where a full disk shows; then the contents themselves, so
    // that the replacement never puts a file cut short by a crash in the destination's place.
    errno = 0;
    if (!flush() || m_escritaFalhou || error() != QFileDevice::NoError) {
        const int erro = m_erroSistema != 0 ? m_erroSistema : errno;
        const QString motivo = errorString();
        Cancelar();
        if (erro != 0)
            Falhar(erro);
        else
            setErrorString(motivo);
        return false;
    }
    if (::fsync(handle()) != 0) {
        const int erro = errno;
        Cancelar();
        Falhar(erro);
        return false;
    }
    Sincronizado(fileName());
    if (std::rename(QFile::encodeName(fileName()).constData(), QFile::encodeName(m_destino).constData()) != 0) {
        const int erro = errno;
        Cancelar();
        Falhar(erro);
        return false;
    }
    close();
    SincronizarPasta(QFileInfo(m_destino).absolutePath());
    return true;
}

void CGravacaoSegura::Cancelar() {
    const QString nome = fileName();
    close();
    QFile::remove(nome);
}

qint64 CGravacaoSegura::writeData(const char* dados, qint64 tamanho) {
    errno = 0;
    const qint64 escritos = QFile::writeData(dados, tamanho);
    if (escritos != tamanho) m_escritaFalhou = true;
    if (escritos != tamanho && errno != 0 && m_erroSistema == 0) Falhar(errno);
    return escritos;
}
