/*
 * Collects output bytes in memory and hands them to the device once 1 MiB has built up, on
 * Descarregar, or on destruction. Every number is written little-endian.
 */
#include "Saidabuffer.h"

#include <QtEndian>

#include <cstring>

namespace {
constexpr qsizetype Limite = 1 << 20;
}

CSaidaBuffer::CSaidaBuffer(QIODevice& destino) : m_destino(destino) { m_buffer.reserve(Limite + 4096); }

CSaidaBuffer::~CSaidaBuffer() { Descarregar(); }

void CSaidaBuffer::Escrever(QByteArrayView bytes) {
    m_buffer.append(bytes);
    if (m_buffer.size() >= Limite) Descarregar();
}

void CSaidaBuffer::EscreverByte(char c) {
    m_buffer.append(c);
    if (m_buffer.size() >= Limite) Descarregar();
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
    // Once one write comes up short, every later flush discards its bytes and returns false.
    // m_escritos still counts the bytes of the failed write.
    if (!m_buffer.isEmpty() && !m_falhou) {
        if (m_destino.write(m_buffer) != m_buffer.size()) m_falhou = true;
        m_escritos += m_buffer.size();
    }
    m_buffer.clear();
    return !m_falhou;
}
