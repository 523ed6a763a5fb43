#include "Arquivocomposto.h"

#include <QByteArray>
#include <QtEndian>

#include <vector>

namespace {
constexpr uint32_t SetorLivre = 0xFFFFFFFF;     // FREESECT, also "no stream" in the directory
constexpr uint32_t FimCadeia = 0xFFFFFFFE;      // ENDOFCHAIN
constexpr uint32_t SetorTabela = 0xFFFFFFFD;    // FATSECT
constexpr uint32_t SetorExtensao = 0xFFFFFFFC;  // DIFSECT
constexpr int EntradasPorSetor = 128;           // 512 / 4
constexpr int EntradasCabecalho = 109;          // table sectors named in the header itself

void u16(QByteArray& b, qsizetype pos, uint16_t v) { qToLittleEndian(v, b.data() + pos); }
void u32(QByteArray& b, qsizetype pos, uint32_t v) { qToLittleEndian(v, b.data() + pos); }

// One 128-byte directory entry.
QByteArray entrada(const QString& nome, uint8_t tipo, uint32_t filho, uint32_t inicio, uint32_t tamanho) {
    QByteArray e(128, '\0');
    u32(e, 0x44, SetorLivre);  // left sibling
    u32(e, 0x48, SetorLivre);  // right sibling
    u32(e, 0x4C, SetorLivre);  // child
    if (tipo == 0) return e;
    for (qsizetype i = 0; i < nome.size() && i < 31; ++i) u16(e, 2 * i, nome[i].unicode());
    u16(e, 0x40, static_cast<uint16_t>((qMin<qsizetype>(nome.size(), 31) + 1) * 2));
    e[0x42] = static_cast<char>(tipo);
    e[0x43] = 1;  // black
    u32(e, 0x4C, filho);
    u32(e, 0x74, inicio);
    u32(e, 0x78, tamanho);
    return e;
}
}  // namespace

bool CArquivoComposto::Iniciar() {
    m_inicio = m_destino.pos();
    return m_destino.write(QByteArray(TamanhoSetor, '\0')) == TamanhoSetor;
}

bool CArquivoComposto::Terminar(qint64 tamanhoStream, const QString& nomeStream) {
    // The stream, padded to whole sectors and to the mini-stream cut-off; its size field has 32 bits.
    const qint64 tamanho = qMax(tamanhoStream, TamanhoMinimoStream);
    if (tamanho > 0xFFFFFFFFLL - TamanhoSetor) return false;
    const qint64 setoresStream = (tamanho + TamanhoSetor - 1) / TamanhoSetor;
    const QByteArray preenchimento(setoresStream * TamanhoSetor - tamanhoStream, '\0');
    if (m_destino.write(preenchimento) != preenchimento.size()) return false;

    // Table sectors (each maps 128 sectors, itself included) and the extension sectors that name the table
    // sectors beyond the header's 109.
    const uint32_t s = static_cast<uint32_t>(setoresStream);
    uint32_t tabela = 1, extensao = 0;
    for (;;) {
        extensao = tabela > EntradasCabecalho ? (tabela - EntradasCabecalho + 126) / 127 : 0;
        if (uint64_t(tabela) * EntradasPorSetor >= uint64_t(s) + 1 + tabela + extensao) break;
        ++tabela;
    }
    const uint32_t setorDiretorio = s;
    const uint32_t primeiraTabela = s + 1;
    const uint32_t primeiraExtensao = primeiraTabela + tabela;

    // Directory: root, the stream, two empty entries.
    QByteArray diretorio = entrada(QStringLiteral("Root Entry"), 5, 1, FimCadeia, 0);
    diretorio += entrada(nomeStream, 2, SetorLivre, 0, static_cast<uint32_t>(tamanho));
    diretorio += entrada({}, 0, 0, 0, 0);
    diretorio += entrada({}, 0, 0, 0, 0);
    if (m_destino.write(diretorio) != diretorio.size()) return false;

    // Allocation table.
    QByteArray fat(qint64(tabela) * TamanhoSetor, '\xFF');
    for (uint32_t i = 0; i < s; ++i) u32(fat, 4 * i, i + 1 < s ? i + 1 : FimCadeia);
    u32(fat, 4 * setorDiretorio, FimCadeia);
    for (uint32_t i = 0; i < tabela; ++i) u32(fat, 4 * (primeiraTabela + i), SetorTabela);
    for (uint32_t i = 0; i < extensao; ++i) u32(fat, 4 * (primeiraExtensao + i), SetorExtensao);
    if (m_destino.write(fat) != fat.size()) return false;

    // Extension sectors: 127 table sector numbers each, then the next extension sector.
    for (uint32_t e = 0; e < extensao; ++e) {
        QByteArray setor(TamanhoSetor, '\xFF');
        for (uint32_t i = 0; i < 127; ++i) {
            const uint32_t indice = EntradasCabecalho + e * 127 + i;
            if (indice < tabela) u32(setor, 4 * i, primeiraTabela + indice);
        }
        u32(setor, 4 * 127, e + 1 < extensao ? primeiraExtensao + e + 1 : FimCadeia);
        if (m_destino.write(setor) != setor.size()) return false;
    }

    QByteArray cabecalho(TamanhoSetor, '\0');
    const char assinatura[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    cabecalho.replace(0, 8, QByteArray(assinatura, 8));
    u16(cabecalho, 0x18, 0x003E);  // minor version
    u16(cabecalho, 0x1A, 0x0003);  // major version: 512-byte sectors
    u16(cabecalho, 0x1C, 0xFFFE);  // little-endian
    u16(cabecalho, 0x1E, 9);       // sector size 2^9
    u16(cabecalho, 0x20, 6);       // mini sector size 2^6
    u32(cabecalho, 0x2C, tabela);
    u32(cabecalho, 0x30, setorDiretorio);
    u32(cabecalho, 0x38, static_cast<uint32_t>(TamanhoMinimoStream));
    u32(cabecalho, 0x3C, FimCadeia);  // no mini table
    u32(cabecalho, 0x44, extensao > 0 ? primeiraExtensao : FimCadeia);
    u32(cabecalho, 0x48, extensao);
    for (uint32_t i = 0; i < EntradasCabecalho; ++i)
        u32(cabecalho, 0x4C + 4 * i, i < tabela ? primeiraTabela + i : SetorLivre);

    const qint64 fim = m_destino.pos();
    return m_destino.seek(m_inicio) && m_destino.write(cabecalho) == cabecalho.size() && m_destino.seek(fim);
}
