#pragma once
// A configuration manager wired to a communication manager whose link goes to a simulated device, for the
// device transfer tests: connect over Modbus TCP on 127.0.0.1 or Modbus RTU on the device's pty, then
// compare what the device recorded with the register sequence a section must send.

#include "config/Gerenciadorconfiguracao.h"
#include "link/Gerenciadorcomunicacao.h"

#include "simdevice/Dispositivosimulado.h"

#include <QList>
#include <QPair>
#include <QVector>

class CBancadaTransferencia {
public:
    using Escrita = QPair<int, uint16_t>;

    CBancadaTransferencia();
    ~CBancadaTransferencia();

    // Starts the device's server for that link (once) and opens the link; the record is cleared.
    bool Conectar(bool serial);
    bool Desconectar();

    CDispositivoSimulado dispositivo;
    CGerenciadorComunicacao comunicacao;
    CGerenciadorConfiguracao configuracao;

    // Registers of the recorded requests in order, a request repeated by the transport's own attempts
    // counted once (so a sequence that ends at a failing register ends with it once).
    QList<int> Registros() const;
    // (register, value) of every write in order, repeats counted once as above.
    QList<Escrita> Escritas() const;
    int Requisicoes() const { return dispositivo.ContarRequisicoes(); }
    // Every recorded request carries one register, with function 3 (reads) or 6 (writes) alone.
    bool VerificarUmRegistroPorRequisicao(int funcao) const;
    void Limpar();  // clears the record and every fault

    // Expected sequences: `n` consecutive registers from `inicio`; a text's registers with its encoding;
    // a float's two registers.
    static QList<int> Faixa(int inicio, int n);
    static QList<Escrita> EscritasTexto(int inicio, int n, const QByteArray& texto);
    static QList<Escrita> EscritasFloat(int inicio, float valor);
};
