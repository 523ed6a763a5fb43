#include "core/Detentortrava.h"

#include "core/Leituraarquivo.h"

#include <QFile>
#include <QList>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <vector>

namespace {
// A table of some hundred thousand locks; a machine's holds a few dozen.
constexpr qint64 TamanhoMaximoTabela = 16 * 1024 * 1024;

bool LerNumero(const QByteArray& texto, int base, quint64& numero) {
    bool ok = false;
    numero = texto.toULongLong(&ok, base);
    return ok;
}

// The real user of process `processo`, from its status ("Uid:" real, effective, saved, file system).
std::optional<uint> LerUsuarioProcesso(qint64 processo) {
    const std::optional<QByteArray> estado =
        LerArquivoLimitado(QStringLiteral("/proc/%1/status").arg(processo), 64 * 1024);
    if (!estado) return std::nullopt;
    for (const QByteArray& linha : estado->split('\n')) {
        if (!linha.startsWith("Uid:")) continue;
        const QList<QByteArray> campos = linha.sliced(4).trimmed().split('\t');
        quint64 uid = 0;
        if (!campos.isEmpty() && LerNumero(campos.first(), 10, uid)) return uint(uid);
    }
    return std::nullopt;
}
}  // namespace

std::optional<qint64> LerProcessoTrava(const QByteArray& tabela, uint maior, uint menor, quint64 inode) {
    // "1: FLOCK  ADVISORY  WRITE 4242 fe:00:10952836 0 EOF": number, kind, mode, access, process (0 or -1
    // when not shown), major:minor:inode (the device in hex), range. A waiter's line has "->" after the number.
    // A file may carry locks of both kinds at once, of two processes: each kind's first shown holder is kept.
    std::optional<qint64> flock, outro;
    for (const QByteArray& linha : tabela.split('\n')) {
        QList<QByteArray> campos;
        for (const QByteArray& campo : linha.split(' '))
            if (!campo.isEmpty()) campos << campo;
        if (campos.size() < 6 || campos[1] == "->") continue;
        const QList<QByteArray> arquivo = campos[5].split(':');
        quint64 m = 0, n = 0, i = 0;
        if (arquivo.size() != 3 || !LerNumero(arquivo[0], 16, m) || !LerNumero(arquivo[1], 16, n) ||
            !LerNumero(arquivo[2], 10, i) || m != maior || n != menor || i != inode)
            continue;
        std::optional<qint64>& achado = campos[1] == "FLOCK" ? flock : outro;
        if (achado.value_or(0) > 0) continue;
        bool ok = false;
        const qint64 numero = campos[4].toLongLong(&ok);
        achado = ok && numero > 0 ? numero : 0;
    }
    return flock ? flock : outro;
}

std::optional<T_detentor_trava> LocalizarDetentorTrava(const QString& arquivo, const QByteArray& tabela,
                                                       bool detentorOculto) {
    struct stat info {};
    if (::lstat(QFile::encodeName(arquivo).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    const std::optional<qint64> processo =
        LerProcessoTrava(tabela, major(info.st_dev), minor(info.st_dev), quint64(info.st_ino));
    if (!processo && !detentorOculto) return std::nullopt;
    T_detentor_trava detentor{processo.value_or(0), uint(info.st_uid), uint(info.st_mode & 07777)};
    // A process gone since the table was read is not named: the file's owner is then all there is to say.
    const std::optional<uint> usuario = detentor.Processo > 0 ? LerUsuarioProcesso(detentor.Processo) : std::nullopt;
    if (usuario)
        detentor.Usuario = *usuario;
    else
        detentor.Processo = 0;
    return detentor;
}

std::optional<T_detentor_trava> LocalizarDetentorTrava(const QString& arquivo, bool detentorOculto) {
    const std::optional<QByteArray> tabela = LerArquivoLimitado(QStringLiteral("/proc/locks"), TamanhoMaximoTabela);
    return LocalizarDetentorTrava(arquivo, tabela.value_or(QByteArray()), detentorOculto);
}

bool VerificarProcessosOcultos() {
    // The machine's first pid namespace has the same inode number under every kernel (0xEFFFFFFC); any other
    // is one of its own. Without /proc nothing of the machine's processes is seen at all.
    char destino[64];
    const ssize_t tamanho = ::readlink("/proc/self/ns/pid", destino, sizeof destino);
    return tamanho <= 0 || QByteArray(destino, int(tamanho)) != QByteArrayLiteral("pid:[4026531836]");
}

QString DescreverUsuario(uint uid) {
    passwd registro{};
    passwd* achado = nullptr;
    std::vector<char> espaco(16384);
    const bool conhecido = getpwuid_r(uid_t(uid), &registro, espaco.data(), espaco.size(), &achado) == 0 && achado &&
                           achado->pw_name && *achado->pw_name;
    return QStringLiteral("%1 (uid %2)")
        .arg(conhecido ? QString::fromLocal8Bit(achado->pw_name) : QStringLiteral("?"))
        .arg(uid);
}
