/*
 * Runs programs to their end through QProcess and builds command lines that wrap one in setpriv or
 * unshare. Each builder gives an empty list when its wrapper cannot serve, and the namespace
 * builder first tries its wrapper through RodarProcesso.
 */
#include "common/Processoteste.h"

#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

T_processo RodarProcesso(const QString& programa, const QStringList& argumentos, int limiteMs) {
    T_processo r;
    QProcess processo;
    processo.start(programa, argumentos);
    // A program that never starts leaves codigo at -1 and both outputs empty.
    if (!processo.waitForStarted(10000)) return r;
    // A program past its limit is killed and reported like one that never started.
    if (!processo.waitForFinished(limiteMs)) {
        processo.kill();
        processo.waitForFinished(5000);
        return r;
    }
    r.saida = processo.readAllStandardOutput();
    r.erros = processo.readAllStandardError();
    // A crash is not a normal exit, so codigo stays -1 though the output is kept.
    if (processo.exitStatus() == QProcess::NormalExit) r.codigo = processo.exitCode();
    return r;
}

QString CaminhoProgramaConstruido(const QString& nome) { return QStringLiteral(VELTRACORDO_BINARY_DIR "/") + nome; }

QStringList ComandoSemPoderSobreArquivos(const QString& programa, const QStringList& argumentos) {
    // Without root, permissions already bind the program, so it runs unwrapped.
    if (::geteuid() != 0) return QStringList{programa} + argumentos;
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) return {};
    return QStringList{setpriv, QStringLiteral("--bounding-set=-dac_override,-dac_read_search"), programa} + argumentos;
}

QStringList ComandoNamespacePids(const QString& programa, const QStringList& argumentos) {
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) return {};
    QStringList opcoes{QStringLiteral("--pid"), QStringLiteral("--fork"), QStringLiteral("--mount-proc")};
    if (::geteuid() != 0) opcoes.prepend(QStringLiteral("--map-current-user"));
    // Tried first: a system may refuse the namespaces (to users, or to everyone in a container).
    if (RodarProcesso(unshare, opcoes + QStringList{QStringLiteral("true")}, 30000).codigo != 0) return {};
    return QStringList{unshare} + opcoes + QStringList{programa} + argumentos;
}
