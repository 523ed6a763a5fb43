/*
 * Drives the simulated device over a real communication link and reads back what the device
 * recorded. Conectar starts the device's server only once: for serial, when there is no pty path
 * yet; for TCP, when the port is still 0. It then opens the matching link and clears the record,
 * so a test sees only requests made after connecting. Registros and Escritas count adjacent
 * identical entries once. The static helpers build the sequences the tests compare against.
 */
#include "common/Bancadatransferencia.h"

#include "link/Gerenciadorconexoesseriais.h"

#include <cstring>

// Members are built in declaration order, so `comunicacao` exists here, and the configuration's
// transfers go through it.
CBancadaTransferencia::CBancadaTransferencia() { configuracao.DefinirComunicacao(&comunicacao); }

CBancadaTransferencia::~CBancadaTransferencia() { comunicacao.Desconectar(); }

bool CBancadaTransferencia::Conectar(bool serial) {
    if (serial) {
        if (dispositivo.CaminhoPty().isEmpty() && !dispositivo.IniciarRtu(1)) return false;
        if (!comunicacao.ConectarSerial(dispositivo.CaminhoPty(), 8, 0, 2, 300)) return false;
        // Slave address 1 matches the address the RTU server was started with above.
        comunicacao.ObterGerenciadorSerial()->DefinirEnderecoModbus(1);
    } else {
        if (dispositivo.PortaTcp() == 0 && !dispositivo.IniciarTcp()) return false;
        if (!comunicacao.ConectarEthernet("127.0.0.1", QString::number(dispositivo.PortaTcp()), "1000", "0"))
            return false;
    }
    // Clearing happens after the link opens, so anything recorded before or while connecting is
    // not counted.
    Limpar();
    return true;
}

bool CBancadaTransferencia::Desconectar() { return comunicacao.Desconectar(); }

void CBancadaTransferencia::Limpar() {
    dispositivo.LimparFalhas();
    dispositivo.LimparRequisicoes();
}

QList<int> CBancadaTransferencia::Registros() const {
    QList<int> registros;
    const auto requisicoes = dispositivo.Requisicoes();
    for (int k = 0; k < requisicoes.size(); ++k) {
        const auto& r = requisicoes[k];
        // Only a request equal to the one right before it (same address, function and value) is
        // skipped. For example, requests at 10, 10, 11 give [10, 11], while equal requests that
        // are not adjacent are both kept.
        if (k > 0 && requisicoes[k - 1].endereco == r.endereco && requisicoes[k - 1].funcao == r.funcao &&
            requisicoes[k - 1].valor == r.valor)
            continue;
        registros << r.endereco;
    }
    return registros;
}

QList<CBancadaTransferencia::Escrita> CBancadaTransferencia::Escritas() const {
    QList<Escrita> escritas;
    for (const Escrita& e : dispositivo.Escritas())
        if (escritas.isEmpty() || escritas.last() != e) escritas << e;
    return escritas;
}

bool CBancadaTransferencia::VerificarUmRegistroPorRequisicao(int funcao) const {
    for (const auto& r : dispositivo.Requisicoes())
        if (r.funcao != funcao || r.quantidade != 1) return false;
    return true;
}

QList<int> CBancadaTransferencia::Faixa(int inicio, int n) {
    QList<int> registros;
    for (int k = 0; k < n; ++k) registros << inicio + k;
    return registros;
}

QList<CBancadaTransferencia::Escrita> CBancadaTransferencia::EscritasTexto(int inicio, int n, const QByteArray& texto) {
    // The text is cut or padded with zero bytes to exactly 2*n bytes. For n=2, "ABC" becomes A, B,
    // C, \0.
    QByteArray bytes = texto.left(2 * n);
    bytes.append(QByteArray(2 * n - bytes.size(), '\0'));
    QList<Escrita> escritas;
    for (int k = 0; k < n; ++k)
        escritas << Escrita{inicio + k, uint16_t((uint8_t(bytes[2 * k]) << 8) | uint8_t(bytes[2 * k + 1]))};
    return escritas;
}

QList<CBancadaTransferencia::Escrita> CBancadaTransferencia::EscritasFloat(int inicio, float valor) {
    uint32_t bits = 0;
    // The float's bits are copied as they are. For 1.0f, 0x3F800000 becomes 0x3F80 at inicio and
    // 0x0000 at inicio+1.
    std::memcpy(&bits, &valor, sizeof bits);
    return {{inicio, uint16_t(bits >> 16)}, {inicio + 1, uint16_t(bits & 0xFFFF)}};
}
