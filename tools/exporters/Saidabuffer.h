#pragma once
// Buffered writing of a large file through any device: many small pieces become few large writes, and
// the first failed write is kept and reported at the end.

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <cstring>
#include <memory>

class CSaidaBuffer {
public:
    explicit CSaidaBuffer(QIODevice& destino);
    ~CSaidaBuffer();

    void Escrever(QByteArrayView bytes) {
        // An empty view may have no data at all, and memcpy must not be handed a null pointer.
        if (bytes.isEmpty()) return;
        if (m_usados + bytes.size() > Capacidade) descarregarPara(bytes.size());
        if (bytes.size() > Capacidade) {
            escreverDireto(bytes);
            return;
        }
        std::memcpy(m_buffer.get() + m_usados, bytes.data(), static_cast<size_t>(bytes.size()));
        m_usados += bytes.size();
    }
    void EscreverByte(char c) {
        if (m_usados == Capacidade) descarregarPara(1);
        m_buffer[m_usados++] = c;
    }
    void EscreverU8(uint8_t v) { EscreverByte(static_cast<char>(v)); }
    // Little-endian numbers.
    void EscreverU16(uint16_t v);
    void EscreverU32(uint32_t v);
    void EscreverI16(int16_t v) { EscreverU16(static_cast<uint16_t>(v)); }
    void EscreverF32(float v);
    void EscreverF64(double v);

    // Writes what is buffered; false once any write failed.
    bool Descarregar();
    bool Falhou() const { return m_falhou; }
    QString ObterErro() const { return m_destino.errorString(); }
    // Bytes handed over so far (buffered ones included), from where the device stood at the start.
    qint64 ObterPosicao() const { return m_escritos + m_usados; }

private:
    static constexpr qsizetype Capacidade = 1 << 20;
    void descarregarPara(qsizetype) { Descarregar(); }  // makes room for the next piece
    void escreverDireto(QByteArrayView bytes);

    QIODevice& m_destino;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_usados = 0;
    qint64 m_escritos = 0;
    bool m_falhou = false;
};
