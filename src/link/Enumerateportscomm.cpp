#include "link/Enumerateportscomm.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

QString lerLinha(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readLine(256)).trimmed();
}

// A tty with a driver behind it. The serial core creates ttyS0..ttyS31 whether or not a UART answers;
// those without one report type 0 and cannot be used.
bool temDispositivoReal(const QDir& entrada) {
    if (!QFileInfo::exists(entrada.filePath(QStringLiteral("device")))) return false;
    const QString tipo = entrada.filePath(QStringLiteral("type"));
    if (QFileInfo::exists(tipo) && lerLinha(tipo) == QStringLiteral("0")) return false;
    return true;
}

// USB adapters name themselves (the interface text, else the product of the USB device one level up);
// other ports are named after their driver.
QString nomeDoDispositivo(const QDir& entrada) {
    const QString dispositivo = QFileInfo(entrada.filePath(QStringLiteral("device"))).canonicalFilePath();
    if (dispositivo.isEmpty()) return QStringLiteral("Serial Port");
    for (const QString& arquivo :
         {dispositivo + QStringLiteral("/interface"), QFileInfo(dispositivo).path() + QStringLiteral("/product")}) {
        const QString nome = lerLinha(arquivo);
        if (!nome.isEmpty()) return nome;
    }
    // On-board UARTs of the serial core (they have a "type") are named as such: their driver link names
    // only the core's port layer ("port", "serial8250").
    if (QFileInfo::exists(entrada.filePath(QStringLiteral("type")))) return QStringLiteral("Communications Port");
    const QString driver = QFileInfo(dispositivo + QStringLiteral("/driver")).canonicalFilePath();
    if (!driver.isEmpty()) {
        const QString nome = QFileInfo(driver).fileName();
        if (nome.startsWith(QStringLiteral("serial"))) return QStringLiteral("Communications Port");
        return nome;
    }
    return QStringLiteral("Serial Port");
}

}  // namespace

std::optional<QList<TEnumeratePorts>> AbrirListaPortasCom(const CRaizesPortas& raizes) {
    const QDir classe(raizes.classeTty);
    if (!classe.exists() || !classe.isReadable()) return std::nullopt;

    QStringList nomes = classe.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    QCollator natural;
    natural.setNumericMode(true);
    std::sort(nomes.begin(), nomes.end(), natural);

    QList<TEnumeratePorts> portas;
    for (const QString& nome : nomes) {
        const QDir entrada(classe.filePath(nome));
        if (!temDispositivoReal(entrada)) continue;
        const QString caminho = raizes.dispositivos + '/' + nome;
        // The dialog takes the port from between the first parentheses: keep them out of the description.
        // Friendly names were held to 99 characters; keep the path whole and shorten the description.
        QString descricao = nomeDoDispositivo(entrada).left(std::max(0, 96 - int(caminho.size())));
        descricao.replace('(', '[').replace(')', ']');
        portas.append({static_cast<int32_t>(portas.size() + 1), QStringLiteral("%1 (%2)").arg(descricao, caminho)});
    }
    return portas;
}

QStringList FiltrarPortasCom(const QList<TEnumeratePorts>& portas, const QString& filtro) {
    QStringList lista;
    for (const TEnumeratePorts& p : portas)
        if (filtro == QStringLiteral("0") || p.nomeAmigavel.contains(filtro, Qt::CaseSensitive))
            lista << p.nomeAmigavel;
    return lista;
}

std::optional<QStringList> ListarPortasCom(const QString& filtro, const CRaizesPortas& raizes) {
    const auto portas = AbrirListaPortasCom(raizes);
    if (!portas) return std::nullopt;
    return FiltrarPortasCom(*portas, filtro);
}

QString NomePortaDoTexto(const QString& nomeAmigavel) {
    const int abre = nomeAmigavel.indexOf('(');
    if (abre < 0) return nomeAmigavel.trimmed();
    const int fecha = nomeAmigavel.indexOf(')', abre + 1);
    if (fecha < 0) return nomeAmigavel.trimmed();
    return nomeAmigavel.mid(abre + 1, fecha - abre - 1);
}

int NomePortaParaNumero(const QString& texto) {
    const int com = texto.indexOf(QStringLiteral("COM"), 0, Qt::CaseSensitive);
    if (com < 0) return -1;
    const QString resto = texto.mid(com + 3, 4);
    const int fecha = resto.indexOf(')');
    if (fecha < 0) return -1;
    bool ok = false;
    const int n = resto.left(fecha).toInt(&ok, 10);
    return ok ? n : -1;
}

int BaudRateParaInteiro(const QString& texto) {
    bool ok = false;
    const int n = texto.toInt(&ok, 10);
    return ok ? n : 9600;
}

int BitsParadaParaInteiro(const QString& texto) {
    bool ok = false;
    const int n = texto.toInt(&ok, 10);
    return ok ? n : 1;
}
