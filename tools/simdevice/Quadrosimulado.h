#pragma once
// Reply frames the simulated device builds by hand when it must answer in a way libmodbus would not
// (a wrong CRC, another slave's address, a stale transaction): the PDU, then the RTU or TCP framing.

#include <QByteArray>

#include <cstdint>

namespace QuadroSimulado {

// Modbus RTU CRC-16 (polynomial 0xA001, initial 0xFFFF); sent low byte first.
uint16_t Crc16(const uint8_t* dados, int tamanho);
inline uint16_t Crc16(const QByteArray& dados) {
    return Crc16(reinterpret_cast<const uint8_t*>(dados.constData()), int(dados.size()));
}

// RTU frame: slave address, PDU, CRC low byte, CRC high byte.
QByteArray MontarRtu(uint8_t escravo, const QByteArray& pdu);
// TCP frame: MBAP header (transaction id, protocol 0, length = 1 + PDU, unit), then the PDU.
QByteArray MontarTcp(uint16_t transacao, uint8_t unidade, const QByteArray& pdu);

// Normal reply PDUs: function 3 (function, byte count, values high byte first) and function 6 (the echo).
QByteArray PduLeitura(const uint16_t* valores, int quantidade);
QByteArray PduEscrita(uint16_t endereco, uint16_t valor);

}  // namespace QuadroSimulado
