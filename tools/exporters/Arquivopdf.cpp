#include "Arquivopdf.h"

#include <charconv>
#include <cmath>

CArquivoPdf::CArquivoPdf(QIODevice& destino) : m_saida(destino) {
    // The second line's bytes above 127 tell transfer programs the file is binary.
    m_saida.Escrever("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    // One compressor for every stream of the document, reset between them rather than made anew.
    m_zlibPronto = deflateInit(&m_zlib, Z_DEFAULT_COMPRESSION) == Z_OK;
}

CArquivoPdf::~CArquivoPdf() {
    if (m_zlibPronto) deflateEnd(&m_zlib);
}

int CArquivoPdf::ReservarObjeto() {
    m_posicoes.push_back(-1);
    return static_cast<int>(m_posicoes.size());
}

int CArquivoPdf::AbrirObjeto(int numero) {
    if (numero == 0) numero = ReservarObjeto();
    m_posicoes[size_t(numero - 1)] = m_saida.ObterPosicao();
    char cabeca[24];
    char* fim = std::to_chars(cabeca, cabeca + sizeof cabeca, numero).ptr;
    Escrever(std::string_view(cabeca, size_t(fim - cabeca)));
    Escrever(" 0 obj\n");
    return numero;
}

void CArquivoPdf::FecharObjeto() { Escrever("\nendobj\n"); }

int CArquivoPdf::EscreverFluxo(std::string_view dados, std::string_view dicionario, int numero) {
    numero = AbrirObjeto(numero);
    // A compressor that could not start leaves the stream as it is: the document stays whole.
    bool comprimido = false;
    if (m_zlibPronto && deflateReset(&m_zlib) == Z_OK) {
        const uLong limite = deflateBound(&m_zlib, uLong(dados.size()));
        if (m_comprimido.size() < limite) m_comprimido.resize(limite);
        m_zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
        m_zlib.avail_in = uInt(dados.size());
        m_zlib.next_out = reinterpret_cast<Bytef*>(m_comprimido.data());
        m_zlib.avail_out = uInt(m_comprimido.size());
        comprimido = deflate(&m_zlib, Z_FINISH) == Z_STREAM_END;
    }
    const std::string_view corpo = comprimido ? std::string_view(m_comprimido.data(), m_zlib.total_out) : dados;
    std::string d = "<< /Length " + std::to_string(corpo.size());
    if (comprimido) d += " /Filter /FlateDecode";
    if (!dicionario.empty()) {
        d += ' ';
        d += dicionario;
    }
    d += " >>\nstream\n";
    Escrever(d);
    Escrever(corpo);
    Escrever("\nendstream");
    FecharObjeto();
    return numero;
}

bool CArquivoPdf::Concluir(int raiz, int informacoes) {
    const qint64 xref = m_saida.ObterPosicao();
    std::string t = "xref\n0 " + std::to_string(m_posicoes.size() + 1) + "\n0000000000 65535 f \n";
    char linha[32];
    for (const qint64 p : m_posicoes) {
        // Every entry is 20 bytes: ten digits of offset, five of generation, the kind, space and LF.
        std::snprintf(linha, sizeof linha, "%010lld 00000 n \n", static_cast<long long>(p < 0 ? 0 : p));
        t += linha;
    }
    t += "trailer\n<< /Size " + std::to_string(m_posicoes.size() + 1) + " /Root " + std::to_string(raiz) +
         " 0 R /Info " + std::to_string(informacoes) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    Escrever(t);
    return m_saida.Descarregar();
}

void AcrescentarTextoPdf(std::string& destino, QByteArrayView bytes) {
    destino += '(';
    for (const char c : bytes) {
        if (c == '(' || c == ')' || c == '\\') destino += '\\';
        // Line ends inside a string would be read back as a single LF; a control character is shown as a
        // space, as its width counts it.
        destino += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    destino += ')';
}

std::string TextoPropriedadePdf(const QString& texto) {
    static const char Hex[] = "0123456789ABCDEF";
    std::string s = "<FEFF";
    for (const QChar q : texto) {
        const char16_t u = q.unicode();
        for (int deslocamento = 12; deslocamento >= 0; deslocamento -= 4) s += Hex[(u >> deslocamento) & 0xF];
    }
    s += '>';
    return s;
}

void AcrescentarNumeroPdf(std::string& destino, double valor) {
    // In hundredths, as an integer: the same text for the same position on every row, and no locale.
    long long centesimos = std::llround(valor * 100);
    if (centesimos < 0) {
        destino += '-';
        centesimos = -centesimos;
    }
    char b[24];
    char* fim = std::to_chars(b, b + sizeof b, centesimos / 100).ptr;
    destino.append(b, size_t(fim - b));
    const int resto = static_cast<int>(centesimos % 100);
    if (resto != 0) {
        destino += '.';
        destino += char('0' + resto / 10);
        if (resto % 10 != 0) destino += char('0' + resto % 10);
    }
}
