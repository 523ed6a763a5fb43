/*
 * Collects small pieces in a one-megabyte buffer and hands them to the device in large writes.
 * After the first failed write, later writes are skipped but still counted, so ObterPosicao keeps
 * advancing and Descarregar returns false.
 */
#include "Saidabuffer.h"

#include <QtEndian>

CSaidaBuffer::CSaidaBuffer(QIODevice& destino) : m_destino(destino), m_buffer(new char[Capacidade]) {}

CSaidaBuffer::~CSaidaBuffer() { Descarregar(); }

void CSaidaBuffer::escreverDireto(QByteArrayView bytes) {
    // A piece larger than the buffer goes straight to the device, and it is counted even when
    // skipped after a failure.
    if (!m_falhou && m_destino.write(bytes.data(), bytes.size()) != bytes.size()) m_falhou = true;
    m_escritos += bytes.size();
}

void CSaidaBuffer::EscreverU16(uint16_t v) {
    char b[2];
    qToLittleEndian(v, b);
    Escrever(QByteArrayView(b, 2));
}

void CSaidaBuffer::EscreverU32(uint32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    Escrever(QByteArrayView(b, 4));
}

void CSaidaBuffer::EscreverF32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    EscreverU32(u);
}

void CSaidaBuffer::EscreverF64(double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    char b[8];
    qToLittleEndian(u, b);
    Escrever(QByteArrayView(b, 8));
}

bool CSaidaBuffer::Descarregar() {
    if (m_usados > 0) {
        if (!m_falhou && m_destino.write(m_buffer.get(), m_usados) != m_usados) m_falhou = true;
        m_escritos += m_usados;
    }
    m_usados = 0;
    return !m_falhou;
}
