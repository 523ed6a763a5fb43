#pragma once
// Lists the serial ports present on this computer for the connection dialog, as friendly names that
// carry the device path between parentheses ("FT232R USB UART (/dev/ttyUSB0)"), and holds the small
// text conversions used when a serial link is handed to the download library.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct TEnumeratePorts {
    int32_t numero = 0;    // position of the port in the listing, from 1
    QString nomeAmigavel;  // "<product or driver> (<device path>)"
};

// Root of the kernel's tty class and the device folder; tests point them at a tree of their own.
struct CRaizesPortas {
    QString classeTty = QStringLiteral("/sys/class/tty");
    QString dispositivos = QStringLiteral("/dev");
};

// Friendly names of the present ports; filter "0" keeps all, any other filter keeps the names that
// contain it (case-sensitive). Empty optional when the port class cannot be read at all.
std::optional<QStringList> ListarPortasCom(const QString& filtro, const CRaizesPortas& raizes = {});

// The ports found, in natural name order (ttyACM0, ttyS0, ttyS1, ..., ttyUSB0). Empty optional as above.
std::optional<QList<TEnumeratePorts>> AbrirListaPortasCom(const CRaizesPortas& raizes = {});

QStringList FiltrarPortasCom(const QList<TEnumeratePorts>& portas, const QString& filtro);

// The port path inside a friendly name: everything between the first "(" and the next ")"; a text
// without parentheses is taken whole (a path typed by the user).
QString NomePortaDoTexto(const QString& nomeAmigavel);

// "COMn)" inside a text gives n (at most four characters after "COM" are looked at), else -1.
int NomePortaParaNumero(const QString& texto);
// The text as a decimal integer, 9600 when it is not one.
int BaudRateParaInteiro(const QString& texto);
// The text as a decimal integer, 1 when it is not one.
int BitsParadaParaInteiro(const QString& texto);
