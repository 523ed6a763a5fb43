#pragma once
// The compound file that holds an .xls workbook: version 3 (512-byte sectors) with one stream, written in
// one pass. The header's place is kept at the start, the stream follows from sector 0 on (so a position in
// the stream is a fixed offset in the file and can be patched), and the directory, the allocation table and
// its extension sectors go after the stream.

#include <QIODevice>
#include <QString>

class CArquivoComposto {
public:
    static constexpr qint64 TamanhoSetor = 512;
    // Streams shorter than this would belong in the mini stream; ours is padded up to it instead.
    static constexpr qint64 TamanhoMinimoStream = 4096;

    // `destino`: open for writing, seekable, positioned at the file's start.
    explicit CArquivoComposto(QIODevice& destino) : m_destino(destino) {}

    // Writes the header's place; the stream's bytes follow directly.
    bool Iniciar();
    // Offset in the file of a position in the stream.
    qint64 PosicaoArquivo(qint64 posicaoStream) const { return m_inicio + TamanhoSetor + posicaoStream; }
    // With the device at the end of the stream's `tamanhoStream` bytes: pads the stream, writes the
    // directory (the root and one stream named `nomeStream`), the allocation table and the header.
    bool Terminar(qint64 tamanhoStream, const QString& nomeStream);

    QString ObterErro() const { return m_destino.errorString(); }

private:
    QIODevice& m_destino;
    qint64 m_inicio = 0;
};
