// XLS: an Excel 97-2003 workbook (BIFF8 records in the "Workbook" stream of a compound file). Row 1 of
// every worksheet holds the headings, in bold; the time stamps are date cells (shown with or without the
// milliseconds as the keys say; without them the cell holds the time cut to the second), the milliseconds
// column when asked for is a number, and the values are number cells shown with the decimals they were
// exported with. A sample without a value leaves its cell empty. A number takes the 4-byte RK form wherever
// that form gives back the very same double (a whole number, hundredths, or a double whose low 34 bits are
// zero), a run of such cells on a row sharing one MULRK record, and an 8-byte NUMBER record otherwise.
// A worksheet holds at most 65,536 rows, the format's limit: the samples go on in further worksheets
// ("Dados", "Dados (2)"...), so none is dropped.
// It holds 256 columns too: channels past them go on in further worksheets of their own, each with the time
// stamp column(s) again (every worksheet of the first channels, then every one of the next).
//
// The workbook stream is globals first (fonts, formats, cell styles, the worksheet list with each worksheet's
// stream position, the shared strings), then the worksheets. The worksheet positions are known only once
// the worksheets are written, so their list entries are patched at the end; their number is known before,
// from a count of the data lines.
#include "Arquivocomposto.h"
#include "Escritores.h"
#include "Saidabuffer.h"

#include "core/Motivos.h"

#include <QtEndian>

#include <bit>
#include <cmath>
#include <vector>

namespace {
// Record types.
constexpr uint16_t BOF = 0x0809, EOF_ = 0x000A, CODEPAGE = 0x0042, WINDOW1 = 0x003D, DATEMODE = 0x0022, FONT = 0x0031,
                   FORMAT = 0x041E, XF = 0x00E0, STYLE = 0x0293, BOUNDSHEET = 0x0085, SST = 0x00FC, CONTINUE = 0x003C,
                   EXTSST = 0x00FF, COLINFO = 0x007D, DIMENSIONS = 0x0200, ROW = 0x0208, NUMBER = 0x0203, RK = 0x027E,
                   MULRK = 0x00BD, LABELSST = 0x00FD, WINDOW2 = 0x023E;
constexpr qsizetype MaxQuadro = 8224;  // largest record body

constexpr int LinhasPorPlanilha = LIMITE_LINHAS_XLS - 1;  // the headings take the first row
constexpr int MaxColunas = 256;

// Cell styles after the 15 style records and the default cell style (15).
constexpr uint16_t XfPadrao = 15, XfCabecalho = 16, XfData = 17, XfDataMs = 18, XfInteiro = 19,
                   XfCasas0 = 20;  // 20 to 26: 0 to 6 decimals
// Number formats of our own (the first free number is 164).
constexpr uint16_t FmtData = 164, FmtDataMs = 165, FmtCasas = 166;  // 166 to 170: 1, 3, 4, 5, 6 decimals

// The format's records, here quadros (frames): type, body size, body.
class CQuadrosBiff {
public:
    explicit CQuadrosBiff(CSaidaBuffer& saida) : m_saida(saida) {}
    void Quadro(uint16_t tipo, const QByteArray& corpo) {
        m_saida.EscreverU16(tipo);
        m_saida.EscreverU16(static_cast<uint16_t>(corpo.size()));
        m_saida.Escrever(corpo);
    }

private:
    CSaidaBuffer& m_saida;
};

// Little-endian building of record bodies.
class CCorpo {
public:
    CCorpo& u8(uint8_t v) {
        m_b.append(static_cast<char>(v));
        return *this;
    }
    CCorpo& u16(uint16_t v) {
        char c[2];
        qToLittleEndian(v, c);
        m_b.append(c, 2);
        return *this;
    }
    CCorpo& u32(uint32_t v) {
        char c[4];
        qToLittleEndian(v, c);
        m_b.append(c, 4);
        return *this;
    }
    CCorpo& utf16(const QString& t) {
        for (QChar c : t) u16(c.unicode());
        return *this;
    }
    // A text with a 16-bit character count, always stored in UTF-16.
    CCorpo& texto16(const QString& t) { return u16(static_cast<uint16_t>(t.size())).u8(1).utf16(t); }
    // A text with an 8-bit character count.
    CCorpo& texto8(const QString& t) { return u8(static_cast<uint8_t>(t.size())).u8(1).utf16(t); }
    const QByteArray& bytes() const { return m_b; }

private:
    QByteArray m_b;
};

QByteArray quadroFonte(bool negrito) {
    return CCorpo()
        .u16(200)  // 10 points
        .u16(0)
        .u16(0x7FFF)  // automatic colour
        .u16(negrito ? 700 : 400)
        .u16(0)
        .u8(0)
        .u8(0)
        .u8(0)
        .u8(0)
        .texto8(QStringLiteral("Arial"))
        .bytes();
}

QByteArray xf(uint16_t fonte, uint16_t formato, bool estilo, uint8_t atributos) {
    return CCorpo()
        .u16(fonte)
        .u16(formato)
        .u16(estilo ? 0xFFF5 : 0x0001)  // locked; a style record has the parent 0xFFF
        .u8(0x20)                       // aligned to the bottom
        .u8(0)
        .u8(0)
        .u8(atributos)
        .u32(0)
        .u32(0)
        .u16(0x20C0)  // the window's colours
        .bytes();
}

// Up to 31 characters, none of : \ / ? * [ ].
QString nomePlanilha(const QString& base, int numero) {
    return numero == 1 ? base : QStringLiteral("%1 (%2)").arg(base).arg(numero);
}

// Decimals of a value text of the data files ("12,35": 2).
int casasTexto(QByteArrayView texto) {
    const qsizetype virgula = texto.indexOf(',');
    return virgula < 0 ? 0 : qMin<int>(6, static_cast<int>(texto.size() - virgula - 1));
}

// The RK form of `v` when it gives back exactly `v`, bit for bit. An RK value is 30 bits with two flags:
// bit 1 set, a signed whole number in the upper 30 bits; clear, the upper 30 bits of a double whose low 34
// bits are zero; bit 0 set, the number so read is divided by 100.
bool CodificarRk(double v, uint32_t& rk) {
    const auto bits = [](double d) { return std::bit_cast<uint64_t>(d); };
    const uint64_t alvo = bits(v);
    const auto inteiro = [&](double d, uint32_t centesimos) {
        if (!(d >= -536870912.0 && d < 536870912.0)) return false;  // 30 bits, signed; false for NaN
        const auto n = static_cast<int32_t>(d);
        if (static_cast<double>(n) != d) return false;
        if (bits(centesimos ? n / 100.0 : static_cast<double>(n)) != alvo) return false;  // -0 stays a double
        rk = (static_cast<uint32_t>(n) << 2) | 2u | centesimos;
        return true;
    };
    const auto real = [&](double d, uint32_t centesimos) {
        const uint64_t b = bits(d);
        if (b & 0x3FFFFFFFFull) return false;
        if (centesimos && bits(std::bit_cast<double>(b) / 100.0) != alvo) return false;
        rk = static_cast<uint32_t>(b >> 32) | centesimos;
        return true;
    };
    if (inteiro(v, 0) || real(v, 0)) return true;
    const double cem = v * 100.0;
    return inteiro(std::nearbyint(cem), 1) || real(cem, 1);
}

// The shared strings (the headings), split over CONTINUE records as the format requires: a string's
// characters may be split only between characters, and the part in the next record starts with its
// option byte again.
struct T_sst {
    QByteArray quadros;                   // SST and CONTINUE records, headers included
    std::vector<uint32_t> posicoes;       // each string's offset in `quadros`
    std::vector<uint16_t> deslocamentos;  // each string's offset in the record that holds its start
};

T_sst montarSst(const QStringList& textos) {
    T_sst sst;
    QList<QByteArray> corpos;
    QByteArray atual =
        CCorpo().u32(static_cast<uint32_t>(textos.size())).u32(static_cast<uint32_t>(textos.size())).bytes();
    std::vector<std::pair<int, int>> inicios;  // record index, offset in its body
    for (const QString& t : textos) {
        // A string's character count and option byte stay in one record.
        if (atual.size() + 3 > MaxQuadro) {
            corpos << atual;
            atual.clear();
        }
        inicios.emplace_back(static_cast<int>(corpos.size()), static_cast<int>(atual.size()));
        atual += CCorpo().u16(static_cast<uint16_t>(t.size())).u8(1).bytes();
        for (QChar c : t) {
            if (atual.size() + 2 > MaxQuadro) {
                corpos << atual;
                atual = CCorpo().u8(1).bytes();
            }
            atual += CCorpo().u16(c.unicode()).bytes();
        }
    }
    corpos << atual;
    std::vector<uint32_t> inicioQuadro;
    for (qsizetype i = 0; i < corpos.size(); ++i) {
        inicioQuadro.push_back(static_cast<uint32_t>(sst.quadros.size()));
        sst.quadros += CCorpo().u16(i == 0 ? SST : CONTINUE).u16(static_cast<uint16_t>(corpos[i].size())).bytes();
        sst.quadros += corpos[i];
    }
    for (const auto& [quadro, deslocamento] : inicios) {
        sst.posicoes.push_back(inicioQuadro[quadro] + 4 + deslocamento);
        sst.deslocamentos.push_back(static_cast<uint16_t>(4 + deslocamento));
    }
    return sst;
}

void QuadroBof(CQuadrosBiff& r, uint16_t tipo) {
    r.Quadro(BOF, CCorpo().u16(0x0600).u16(tipo).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x06).bytes());
}

// The workbook's globals: fonts, formats, cell styles, the worksheet list and the shared strings (the
// headings). Gives the stream position of each worksheet's position field in the list, to be patched once
// the worksheets are written.
std::vector<qint64> EscreverGlobais(CQuadrosBiff& r, CSaidaBuffer& saida, const QString& nomeBase, int planilhas,
                                    const QStringList& cabecalhos) {
    QuadroBof(r, 0x0005);
    r.Quadro(CODEPAGE, CCorpo().u16(1200).bytes());  // texts in UTF-16
    r.Quadro(WINDOW1,
             CCorpo().u16(0).u16(0).u16(0x3A98).u16(0x1D4C).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258).bytes());
    r.Quadro(DATEMODE, CCorpo().u16(0).bytes());  // days since 1899, as the date-times are
    // Fonts 0 to 3 and then 5: the format has no font number 4.
    for (int i = 0; i < 4; ++i) r.Quadro(FONT, quadroFonte(false));
    r.Quadro(FONT, quadroFonte(true));
    const QStringList casas = {QStringLiteral("0.0"), QStringLiteral("0.000"), QStringLiteral("0.0000"),
                               QStringLiteral("0.00000"), QStringLiteral("0.000000")};
    r.Quadro(FORMAT, CCorpo().u16(FmtData).texto16(QStringLiteral("yyyy/mm/dd hh:mm:ss")).bytes());
    r.Quadro(FORMAT, CCorpo().u16(FmtDataMs).texto16(QStringLiteral("yyyy/mm/dd hh:mm:ss.000")).bytes());
    for (int i = 0; i < casas.size(); ++i)
        r.Quadro(FORMAT, CCorpo().u16(static_cast<uint16_t>(FmtCasas + i)).texto16(casas[i]).bytes());
    r.Quadro(XF, xf(0, 0, true, 0));
    for (int i = 1; i < 15; ++i) r.Quadro(XF, xf(0, 0, true, 0xF4));
    r.Quadro(XF, xf(0, 0, false, 0));             // 15 default
    r.Quadro(XF, xf(5, 0, false, 0x08));          // 16 headings, bold
    r.Quadro(XF, xf(0, FmtData, false, 0x04));    // 17 date-time
    r.Quadro(XF, xf(0, FmtDataMs, false, 0x04));  // 18 date-time with milliseconds
    r.Quadro(XF, xf(0, 1, false, 0x04));          // 19 whole number ("0")
    const uint16_t formatoCasas[] = {1, FmtCasas, 2, FmtCasas + 1, FmtCasas + 2, FmtCasas + 3, FmtCasas + 4};
    for (uint16_t f : formatoCasas) r.Quadro(XF, xf(0, f, false, 0x04));  // 20 to 26
    r.Quadro(STYLE, CCorpo().u16(0x8000).u8(0).u8(0xFF).bytes());         // "Normal" is XF 0

    std::vector<qint64> posicoesLista;
    for (int p = 1; p <= planilhas; ++p) {
        posicoesLista.push_back(saida.ObterPosicao() + 4);
        r.Quadro(BOUNDSHEET, CCorpo().u32(0).u8(0).u8(0).texto8(nomePlanilha(nomeBase, p)).bytes());
    }
    const qint64 inicioSst = saida.ObterPosicao();
    const T_sst sst = montarSst(cabecalhos);
    saida.Escrever(sst.quadros);
    const int porGrupo = qMax(8, static_cast<int>((cabecalhos.size() + 127) / 128));
    CCorpo extsst;
    extsst.u16(static_cast<uint16_t>(porGrupo));
    for (size_t i = 0; i < sst.posicoes.size(); i += porGrupo)
        extsst.u32(static_cast<uint32_t>(inicioSst + sst.posicoes[i])).u16(sst.deslocamentos[i]).u16(0);
    r.Quadro(EXTSST, extsst.bytes());
    r.Quadro(EOF_, {});
    return posicoesLista;
}

void QuadroLinha(CQuadrosBiff& r, int rw, int colunas) {
    r.Quadro(ROW, CCorpo()
                      .u16(static_cast<uint16_t>(rw))
                      .u16(0)
                      .u16(static_cast<uint16_t>(colunas))
                      .u16(0x00FF)
                      .u16(0)
                      .u16(0)
                      .u32(0x000F0100)
                      .bytes());
}

// A worksheet's start: the column widths, its extent and the headings' row. The time headings come first,
// then the channels from `primeiroCanal` on, whose strings follow the time headings'.
void EscreverInicioPlanilha(CQuadrosBiff& r, int larguraData, int colunas, qint64 linhas, int primeiraColunaValor,
                            int primeiroCanal) {
    QuadroBof(r, 0x0010);
    r.Quadro(COLINFO, CCorpo().u16(0).u16(0).u16(larguraData * 256).u16(XfPadrao).u16(0).u16(0).bytes());
    if (colunas > 1)
        r.Quadro(
            COLINFO,
            CCorpo().u16(1).u16(static_cast<uint16_t>(colunas - 1)).u16(14 * 256).u16(XfPadrao).u16(0).u16(0).bytes());
    r.Quadro(DIMENSIONS, CCorpo()
                             .u32(0)
                             .u32(static_cast<uint32_t>(linhas + 1))
                             .u16(0)
                             .u16(static_cast<uint16_t>(colunas))
                             .u16(0)
                             .bytes());
    QuadroLinha(r, 0, colunas);
    for (int c = 0; c < colunas; ++c) {
        const int texto = c < primeiraColunaValor ? c : c + primeiroCanal;
        r.Quadro(
            LABELSST,
            CCorpo().u16(0).u16(static_cast<uint16_t>(c)).u16(XfCabecalho).u32(static_cast<uint32_t>(texto)).bytes());
    }
}

// A row's cells, gathered first so that a run of RK values on it becomes one MULRK record.
class CCelulasLinha {
public:
    void Celula(int col, uint16_t estilo, double v) {
        T_celula c{static_cast<uint16_t>(col), estilo, v, 0, false};
        c.ehRk = CodificarRk(v, c.rk);
        m_celulas.push_back(c);
    }

    // Appends the cells gathered for row `rw` to `celulas`, and forgets them.
    void Escrever(int rw, QByteArray& celulas) {
        // The largest record: a MULRK over every column (header, row, first column, 6 bytes a cell, last
        // column).
        char b[4 + 2 + 2 + 6 * MaxColunas + 2];
        for (std::size_t i = 0; i < m_celulas.size();) {
            const T_celula& c = m_celulas[i];
            qToLittleEndian(static_cast<uint16_t>(rw), b + 4);
            qToLittleEndian(c.coluna, b + 6);
            if (!c.ehRk) {
                qToLittleEndian(NUMBER, b);
                qToLittleEndian(uint16_t(14), b + 2);
                qToLittleEndian(c.estilo, b + 8);
                qToLittleEndian(c.valor, b + 10);
                celulas.append(b, 18);
                ++i;
                continue;
            }
            std::size_t fim = i + 1;  // the run of RK cells in adjacent columns
            while (fim < m_celulas.size() && m_celulas[fim].ehRk &&
                   m_celulas[fim].coluna == m_celulas[fim - 1].coluna + 1)
                ++fim;
            const auto n = static_cast<uint16_t>(fim - i);
            char* p = b + 8;
            for (std::size_t k = i; k < fim; ++k, p += 6) {
                qToLittleEndian(m_celulas[k].estilo, p);
                qToLittleEndian(m_celulas[k].rk, p + 2);
            }
            if (n > 1) {
                qToLittleEndian(m_celulas[fim - 1].coluna, p);
                p += 2;
            }
            qToLittleEndian(n == 1 ? RK : MULRK, b);
            qToLittleEndian(static_cast<uint16_t>(p - b - 4), b + 2);
            celulas.append(b, p - b);
            i = fim;
        }
        m_celulas.clear();
    }

private:
    struct T_celula {
        uint16_t coluna, estilo;
        double valor;
        uint32_t rk;
        bool ehRk;
    };
    std::vector<T_celula> m_celulas;
};
}  // namespace

bool EscreverXls(T_tabela_exportacao& tabela, QIODevice& destino, QString& erro) {
    CFonteDados& fonte = *tabela.Fonte;
    const T_textos_documento& textos = TextosDocumento(tabela.Idioma);
    const T_forma_carimbo& forma = tabela.Forma;
    const bool colunaMs = TemColunaMilissegundos(forma);
    const QStringList cabecalhos = CabecalhosTabela(textos, forma, fonte.ObterNomesCanais());
    // A worksheet holds MaxColunas columns: the channels that do not fit go on in further worksheets, each
    // with the time stamp column(s) again. The data files are read once for each such group of channels.
    const int primeiraColunaValor = colunaMs ? 2 : 1;
    const int canaisTotal = static_cast<int>(cabecalhos.size()) - primeiraColunaValor;
    const int porPlanilha = MaxColunas - primeiraColunaValor;
    const int grupos = qMax(1, (canaisTotal + porPlanilha - 1) / porPlanilha);
    qint64 linhas = 0;
    if (!fonte.ContarLinhas(linhas)) {
        erro = fonte.ObterErro();
        return false;
    }
    const int planilhasLinhas = static_cast<int>(qMax<qint64>(1, (linhas + LinhasPorPlanilha - 1) / LinhasPorPlanilha));
    const int planilhas = planilhasLinhas * grupos;

    CArquivoComposto composto(destino);
    if (!composto.Iniciar()) {
        erro = composto.ObterErro();
        return false;
    }
    CSaidaBuffer saida(destino);
    CQuadrosBiff r(saida);

    const std::vector<qint64> posicoesLista = EscreverGlobais(r, saida, textos.Planilha, planilhas, cabecalhos);

    // Worksheets.
    std::vector<qint64> inicioPlanilha;
    T_linha_exportacao linha;
    QList<QByteArrayView> valores;
    qint64 lidas = 0;
    int resultado = 1;
    for (int g = 0; g < grupos; ++g) {
        if (g > 0) {
            if (!fonte.Reiniciar()) {
                erro = fonte.ObterErro();
                return false;
            }
            lidas = 0;
            resultado = 1;
        }
        const int primeiroCanal = g * porPlanilha;
        const int canaisAqui = qMax(0, qMin(porPlanilha, canaisTotal - primeiroCanal));
        const int colunas = primeiraColunaValor + canaisAqui;
        for (int p = 1; p <= planilhasLinhas; ++p) {
            inicioPlanilha.push_back(saida.ObterPosicao());
            const qint64 nestaPlanilha = qMin<qint64>(LinhasPorPlanilha, linhas - lidas);
            EscreverInicioPlanilha(r, forma.IncluirMilissegundos && !colunaMs ? 24 : 20, colunas, nestaPlanilha,
                                   primeiraColunaValor, primeiroCanal);

            // Rows go in blocks of 32: the row records first, then the cells of those rows.
            QByteArray celulas;
            CCelulasLinha daLinha;
            for (int bloco = 1; bloco <= nestaPlanilha && resultado == 1; bloco += 32) {
                celulas.clear();
                int ultima = bloco - 1;
                for (int rw = bloco; rw < bloco + 32 && rw <= nestaPlanilha; ++rw) {
                    resultado = fonte.Proxima(linha, &valores);
                    if (resultado != 1) break;
                    ++lidas;
                    ultima = rw;
                    const T_instante t = InstanteAmostra(linha.DataHora, linha.Milissegundos);
                    if (t.Valido) {
                        const bool comMs = forma.IncluirMilissegundos && !colunaMs;
                        daLinha.Celula(0, comMs ? XfDataMs : XfData, comMs ? t.Dias : t.DiasSegundo);
                        if (colunaMs) daLinha.Celula(1, XfInteiro, t.Milissegundo);
                    }
                    for (int k = 0; k < canaisAqui && primeiroCanal + k < linha.Valores.size(); ++k) {
                        const int c = primeiroCanal + k;
                        if (!std::isnan(linha.Valores[c]))
                            daLinha.Celula(primeiraColunaValor + k,
                                           static_cast<uint16_t>(XfCasas0 + casasTexto(valores[c])), linha.Valores[c]);
                    }
                    daLinha.Escrever(rw, celulas);
                }
                for (int rw = bloco; rw <= ultima; ++rw) QuadroLinha(r, rw, colunas);
                saida.Escrever(celulas);
            }
            if (resultado < 0) break;
            if (resultado == 0 && lidas < linhas) {
                erro = TextoMotivo(Motivo::DadosMudaram);
                return false;
            }
            r.Quadro(
                WINDOW2,
                CCorpo().u16(g == 0 && p == 1 ? 0x06B6 : 0x00B6).u16(0).u16(0).u32(0x40).u16(0).u16(0).u32(0).bytes());
            r.Quadro(EOF_, {});
        }
        if (resultado < 0) {
            erro = fonte.ObterErro();
            return false;
        }
        // Past the lines counted there is nothing, not even a line cut short (the count takes whole lines only).
        if (lidas == linhas) {
            const int resto = fonte.Proxima(linha);
            if (resto != 0) {
                erro = resto < 0 ? fonte.ObterErro() : TextoMotivo(Motivo::DadosMudaram);
                return false;
            }
        }
    }
    const qint64 tamanhoStream = saida.ObterPosicao();
    if (!saida.Descarregar()) {
        erro = saida.ObterErro();
        return false;
    }
    // The worksheet list gets the worksheets' positions.
    for (int p = 0; p < planilhas; ++p) {
        char pos[4];
        qToLittleEndian(static_cast<uint32_t>(inicioPlanilha[p]), pos);
        if (!destino.seek(composto.PosicaoArquivo(posicoesLista[p])) || destino.write(pos, 4) != 4) {
            erro = destino.errorString();
            return false;
        }
    }
    if (!destino.seek(composto.PosicaoArquivo(tamanhoStream)) ||
        !composto.Terminar(tamanhoStream, QStringLiteral("Workbook"))) {
        erro = tamanhoStream > 0xFFFF0000LL ? TextoMotivo(Motivo::GrandeDemaisFormato, QStringLiteral(".xls"))
                                            : composto.ObterErro();
        return false;
    }
    return true;
}
