#pragma once
// The download library's test bench: a simulated device, the adapter over the real library (loaded from the
// build folder, where the program keeps it) and a private collection folder. Connects over Modbus TCP on
// 127.0.0.1 or over the device's pty as its USB port, and reads a collection back block by block. Its
// downloads take the device locks in a folder of their own when nothing names one (a benchmark): every bench
// answers to the same serial number, so two on one machine, or one beside a download of that number, would
// otherwise turn each other away. A test's environment names its own (common/Ambienteteste.h), which the
// programs the test starts share.

#include "download/Deviceinterface.h"

#include "simdevice/Dispositivosimulado.h"
#include "simdevice/Memoriamedicoes.h"

#include <QDateTime>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <memory>

class CBancadaColeta {
public:
    using TMemoria = CMemoriaMedicoes::TMemoria;
    using TCanal = CMemoriaMedicoes::TCanal;

    // Serial number the device answers with (registers 0 and 1: 12 and 3456).
    static constexpr int Serie = 123456;

    CBancadaColeta();
    ~CBancadaColeta();  // disconnects and deletes the adapter (the library is unloaded)

    // The build folder holds the library; tests load it from there.
    static QString PastaBiblioteca();
    // The most records a block holds (the library's test-only entry); 0 restores the default.
    static void DefinirRegistrosPorBloco(int registros);

    bool Valida() const { return adaptador != nullptr; }
    // Starts the device's server for that link (once) and connects the adapter: TCP with 3 attempts, or
    // the pty as the device's USB port.
    bool Conectar(bool serial, int tentativas = 3);

    // Appends records to a memory: `quantidade` from `inicio`, one every `intervaloMs`; value of channel c
    // in record k: k + c / 10.
    void Acrescentar(TMemoria memoria, const QList<TCanal>& canais, const QDateTime& inicio, int quantidade,
                     qint64 intervaloMs = 1000);
    static QList<TCanal> Canais(const QStringList& tags);  // analog channels 0.. with these tags

    QString Destino() const { return pasta.path(); }
    QString PastaSerie(int serie = Serie) const;

    // Everything a collection holds in [inicio, fim], every channel selected, block by block.
    struct TLeitura {
        QStringList canais;  // in list order
        int blocos = 0;
        QVector<int> registrosPorBloco;
        // per channel: (date-time, milliseconds, value) of every sample, blocks concatenated
        QMap<QString, QVector<T_AMOSTRA>> amostras;
        int ContarAmostras() const;
    };
    TLeitura LerColecao(double inicio = -1e6, double fim = 1e6, int serie = Serie);

    CDispositivoSimulado dispositivo;
    std::unique_ptr<DeviceInterface> adaptador;
    QTemporaryDir pasta;

private:
    std::unique_ptr<QTemporaryDir> m_pastaTravas;  // the device locks' folder, when the bench made it
};
