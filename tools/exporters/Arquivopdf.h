#pragma once
// The file structure of a PDF document, written front to back in one pass: numbered objects, streams
// compressed with Flate, the cross-reference table and the trailer. What the objects say is the caller's.

#include "Saidabuffer.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

class CArquivoPdf {
public:
    // Writes the header at once.
    explicit CArquivoPdf(QIODevice& destino);
    ~CArquivoPdf();
    CArquivoPdf(const CArquivoPdf&) = delete;
    CArquivoPdf& operator=(const CArquivoPdf&) = delete;

    // A number for an object written later (objects may refer to each other before either is written).
    int ReservarObjeto();
    // Starts the object (a new one when `numero` is 0) and returns its number; the body follows through
    // Escrever, then FecharObjeto.
    int AbrirObjeto(int numero = 0);
    void FecharObjeto();
    void Escrever(std::string_view texto) { m_saida.Escrever(QByteArrayView(texto.data(), qsizetype(texto.size()))); }
    // A whole stream object: `dicionario` holds the entries beside /Length and /Filter (may be empty).
    int EscreverFluxo(std::string_view dados, std::string_view dicionario = {}, int numero = 0);

    // The cross-reference table and the trailer, then everything handed to the device. False when a write
    // failed, here or before.
    bool Concluir(int raiz, int informacoes);
    bool Falhou() const { return m_saida.Falhou(); }
    QString ObterErro() const { return m_saida.ObterErro(); }

private:
    CSaidaBuffer m_saida;
    std::vector<qint64> m_posicoes;  // by object number - 1; -1 while not written
    z_stream m_zlib{};
    bool m_zlibPronto = false;
    std::string m_comprimido;
};

// PDF text: a literal string of bytes (parentheses and backslashes escaped).
void AcrescentarTextoPdf(std::string& destino, QByteArrayView bytes);
// A text string of the document's properties: UTF-16 with its byte-order mark, in hexadecimal.
std::string TextoPropriedadePdf(const QString& texto);
// A number with at most two decimals, no trailing zeros (what a page's coordinates need).
void AcrescentarNumeroPdf(std::string& destino, double valor);
