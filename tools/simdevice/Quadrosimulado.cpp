/*
 * Builds Modbus reply frames byte by byte: PduLeitura or PduEscrita makes the PDU, then MontarRtu
 * or MontarTcp wraps it, with Crc16 closing the RTU form.
 */
#include "Quadrosimulado.h"

namespace QuadroSimulado {

uint16_t Crc16(const uint8_t* dados, int tamanho) {
    uint16_t crc = 0xFFFF;
    for (int i = 0; i < tamanho; ++i) {
        crc ^= dados[i];
        // Reflected shift: for each bit, a set low bit means the shifted value is XORed with
        // 0xA001. There are eight shifts per byte.
        for (int b = 0; b < 8; ++b) crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

QByteArray MontarRtu(uint8_t escravo, const QByteArray& pdu) {
    QByteArray q;
    q.append(char(escravo));
    q.append(pdu);
    // The CRC covers the slave address as well as the PDU, so it is taken only after the address
    // is appended.
    const uint16_t crc = Crc16(q);
    q.append(char(crc & 0xFF));
    q.append(char(crc >> 8));
    return q;
}

QByteArray MontarTcp(uint16_t transacao, uint8_t unidade, const QByteArray& pdu) {
    // The MBAP length counts the unit byte plus the PDU. A 5-byte function 6 PDU gives 6, sent
    // high byte first.
    const int comprimento = 1 + int(pdu.size());
    QByteArray q;
    q.append(char(transacao >> 8));
    q.append(char(transacao & 0xFF));
    q.append(char(0));
    q.append(char(0));
    q.append(char(comprimento >> 8));
    q.append(char(comprimento & 0xFF));
    q.append(char(unidade));
    q.append(pdu);
    return q;
}

QByteArray PduLeitura(const uint16_t* valores, int quantidade) {
    QByteArray p;
    p.append(char(3));
    // The byte count is two per register, so three registers give 6 and six data bytes follow.
    p.append(char(2 * quantidade));
    for (int i = 0; i < quantidade; ++i) {
        p.append(char(valores[i] >> 8));
        p.append(char(valores[i] & 0xFF));
    }
    return p;
}

QByteArray PduEscrita(uint16_t endereco, uint16_t valor) {
    QByteArray p;
    p.append(char(6));
    p.append(char(endereco >> 8));
    p.append(char(endereco & 0xFF));
    p.append(char(valor >> 8));
    p.append(char(valor & 0xFF));
    return p;
}

}  // namespace QuadroSimulado
