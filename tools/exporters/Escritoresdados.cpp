// The data formats of the two viewer programs, both lossless: the sample's date-time and its millisecond
// count travel as the data files have them, whatever the milliseconds keys say.
//
// Lumoscape ".dat", text in UTF-8, lines ended by CR LF:
//   line 1              LUMOSCAPE<TAB>1                  (format name and version)
//   line 2              the channel count N
//   lines 3 to N+2      one channel name each
//   then one line per sample: the time stamp YYYY/MM/DD HH:MM:SS.mmmNNN, then per channel a TAB and its value
//   with a decimal point (as many decimals as exported), nothing where the channel has no value.
//
// Graventide ".hst", binary, little-endian:
//   8 bytes "GRVTHST" and a zero byte, u16 version 1, u16 channel count N, u32 sample count
//   N channel names: u8 byte count, then the name in UTF-8
//   per sample: f64 date-time (days since 30 December 1899), i16 millisecond count, N f32 values (a quiet
//   NaN where the channel has no value).
#include "Escritores.h"
#include "Saidabuffer.h"

#include "core/Motivos.h"
#include "core/Stringutils.h"

#include <QtEndian>

#include <cmath>
#include <limits>

namespace {
// Names on one line of their own: line breaks and tabs become blanks.
QByteArray nomeLinha(const QString& nome) {
    QString n = nome;
    for (QChar& c : n)
        if (c < u' ') c = u' ';
    return n.toUtf8();
}
}  // namespace

bool EscreverLumoscape(T_tabela_exportacao& tabela, QIODevice& destino, QString& erro) {
    CFonteDados& fonte = *tabela.Fonte;
    CSaidaBuffer saida(destino);
    const QStringList nomes = fonte.ObterNomesCanais();
    saida.Escrever("LUMOSCAPE\t1\r\n");
    saida.Escrever(QByteArray::number(nomes.size()) + "\r\n");
    for (const QString& n : nomes) saida.Escrever(nomeLinha(n) + "\r\n");

    T_linha_exportacao linha;
    QList<QByteArrayView> textos;
    int r;
    while ((r = fonte.Proxima(linha, &textos)) == 1) {
        saida.Escrever(DataHoraParaTexto(linha.DataHora, linha.Milissegundos).toLatin1());
        for (QByteArrayView v : textos) {
            saida.EscreverByte('\t');
            if (EhSemValor(v)) continue;
            const qsizetype virgula = v.indexOf(',');
            if (virgula < 0) {
                saida.Escrever(v);
            } else {
                saida.Escrever(v.first(virgula));
                saida.EscreverByte('.');
                saida.Escrever(v.sliced(virgula + 1));
            }
        }
        saida.Escrever("\r\n");
    }
    return ConcluirEscrita(fonte, r, saida, erro);
}

bool EscreverGraventide(T_tabela_exportacao& tabela, QIODevice& destino, QString& erro) {
    CFonteDados& fonte = *tabela.Fonte;
    const QStringList nomes = fonte.ObterNomesCanais();
    if (nomes.size() > 0xFFFF) {
        erro = TextoMotivo(Motivo::CanaisDemaisFormato, QStringLiteral(".hst"));
        return false;
    }
    const qint64 inicio = destino.pos();
    CSaidaBuffer saida(destino);
    saida.Escrever(QByteArrayView("GRVTHST\0", 8));
    saida.EscreverU16(1);
    saida.EscreverU16(static_cast<uint16_t>(nomes.size()));
    const qint64 posicaoContagem = saida.ObterPosicao();
    saida.EscreverU32(0);  // the sample count, known at the end
    for (const QString& n : nomes) {
        QByteArray bytes = n.toUtf8();
        // Cut on a character boundary so the name stays valid UTF-8.
        while (bytes.size() > 255) bytes = QString::fromUtf8(bytes).chopped(1).toUtf8();
        saida.EscreverU8(static_cast<uint8_t>(bytes.size()));
        saida.Escrever(bytes);
    }

    T_linha_exportacao linha;
    quint64 amostras = 0;
    int r;
    while ((r = fonte.Proxima(linha)) == 1) {
        saida.EscreverF64(linha.DataHora);
        saida.EscreverI16(linha.Milissegundos);
        for (double v : linha.Valores)
            saida.EscreverF32(std::isnan(v) ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(v));
        ++amostras;
    }
    if (!ConcluirEscrita(fonte, r, saida, erro)) return false;
    if (amostras > 0xFFFFFFFFull) {
        erro = TextoMotivo(Motivo::AmostrasDemaisFormato, QStringLiteral(".hst"));
        return false;
    }
    char contagem[4];
    qToLittleEndian(static_cast<uint32_t>(amostras), contagem);
    const qint64 fim = destino.pos();
    if (!destino.seek(inicio + posicaoContagem) || destino.write(contagem, 4) != 4 || !destino.seek(fim)) {
        erro = destino.errorString();
        return false;
    }
    return true;
}
