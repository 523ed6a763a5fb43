#include "core/Utils.h"

#include "core/Arquivoini.h"
#include "core/Chavespreferencias.h"
#include "core/Formatonumerico.h"
#include "core/Gerenciadorpreferencias.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {
QString trocarPrimeiro(const QString& texto, QChar de, QChar para) {
    QString saida = texto;
    const qsizetype pos = saida.indexOf(de);
    if (pos >= 0) saida[pos] = para;
    return saida;
}
}  // namespace

QString PontoParaVirgula(const QString& texto) { return trocarPrimeiro(texto, u'.', u','); }

QString VirgulaParaPonto(const QString& texto) { return trocarPrimeiro(texto, u',', u'.'); }

QString PontoParaSeparadorDecimal(const QString& texto) {
    return trocarPrimeiro(texto, u'.', CFormatoNumerico::SeparadorDecimal);
}

QString VirgulaParaSeparador(const QString& texto, const QString& separador) {
    if (separador.isEmpty()) return texto;
    QString saida = texto;
    return saida.replace(u',', separador[0]);
}

QString ObterPastaDadosLocal() {
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // The XDG rules ignore a relative value.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return QDir::cleanPath(xdg);
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/share"));
}

void CriarPastasAplicacao(const QString& base) {
    QDir pasta(base);
    if (!pasta.mkpath(QStringLiteral("Kolvanta"))) return;
    pasta.mkdir(QStringLiteral("Kolvanta/Log"));
}

QString PrepararPastaDados() {
    const QString base = ObterPastaDadosLocal();
    const QString pasta = base + QStringLiteral("/Kolvanta/");
    // An existing data folder is left as it is, Log included.
    if (!QFileInfo(pasta).isDir()) CriarPastasAplicacao(base);
    return pasta;
}

QStringList ObterArquivosRecentes(CGerenciadorPreferencias& preferencias) {
    QStringList vagas;
    for (int i = 1; i <= NUM_RECENTES; ++i) vagas << preferencias.ObterPreferencia(SEC_RECENTES, ChaveRecente(i));
    return vagas;
}

QString ObterArquivoRecenteMaisNovo(CGerenciadorPreferencias& preferencias) {
    const QStringList vagas = ObterArquivosRecentes(preferencias);
    for (auto it = vagas.crbegin(); it != vagas.crend(); ++it)
        if (!it->isEmpty()) return *it;
    return {};
}

void AdicionarArquivoRecente(CGerenciadorPreferencias& preferencias, const QString& caminho) {
    // A path the file would give back otherwise (its blanks gone) or not take at all (a line break) is left
    // out: a slot holding another path would open another file.
    if (caminho.isEmpty() || !CArquivoIni::VerificarValorFiel(caminho)) return;
    const QStringList vagas = ObterArquivosRecentes(preferencias);
    if (vagas.contains(caminho, Qt::CaseSensitive)) return;

    // Filled vagas in slot order are oldest first; a gap left by hand-editing closes up here, and so does a
    // slot of a damaged file that no slot could be written with again (a NUL in it).
    QStringList lista;
    for (const QString& s : vagas)
        if (!s.isEmpty() && CArquivoIni::VerificarValorFiel(s)) lista << s;
    lista << caminho;
    while (lista.size() > NUM_RECENTES) lista.removeFirst();

    for (int i = 1; i <= NUM_RECENTES; ++i) {
        const QString valor = i <= lista.size() ? lista[i - 1] : QString();
        if (valor != vagas[i - 1]) preferencias.DefinirPreferencia(SEC_RECENTES, ChaveRecente(i), valor);
    }
}

int ObterErroPasta(const QString& pasta) {
    struct stat info {};
    if (::stat(QFile::encodeName(pasta).constData(), &info) != 0) return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

bool VerificarPastaGravavel(const QString& caminho, int* erro) {
    const auto falhar = [erro](int codigo) {
        if (erro) *erro = codigo;
        return false;
    };
    if (erro) *erro = 0;
    const QString pasta = caminho.isEmpty() ? QDir::currentPath() : QFileInfo(caminho).absolutePath();
    if (const int codigo = ObterErroPasta(pasta); codigo != 0) return falhar(codigo);
    // A unique name, so no file of the user's can be overwritten or deleted by the test. Made and written by
    // the system's calls themselves, whose errno says why not: a full disk is no missing permission.
    QByteArray nome = QFile::encodeName(pasta + QStringLiteral("/.Kolvanta-XXXXXX.Test"));
    const int descritor = ::mkstemps(nome.data(), 5);
    if (descritor < 0) return falhar(errno);
    const auto remover = qScopeGuard([&] {
        ::close(descritor);
        ::unlink(nome.constData());
    });
    static constexpr char Texto[] = "[Test]\ntest=1\n";
    errno = 0;
    if (::write(descritor, Texto, sizeof Texto - 1) != ssize_t(sizeof Texto - 1)) return falhar(errno ? errno : ENOSPC);
    if (::access(nome.constData(), F_OK) != 0) return falhar(errno);
    return true;
}
