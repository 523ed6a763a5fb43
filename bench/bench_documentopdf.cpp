// The PDF export of 125,000 records of 8 channels (1,000,000 samples; 3,379 landscape pages) by the export program's writer,
// next to its anchor: a minimal PDF writer written here, which draws the same table (37 rows a page, cells
// placed and right-aligned by Helvetica's widths, the rules and the shaded headings) in the standard
// Helvetica font, one Flate-compressed content stream per page, with zlib's default level as the export
// uses. Run by hand:
//     build/bench/bench_documentopdf [folder]     (default: a temporary folder in the current one)
//
// Both read the samples through the same data source and write through the same atomic replacement
// (synced to the disk on commit), so the ratio is the PDF writing alone. Each figure is the best of
// five runs, the two taking turns.
#include "Fontedados.h"
#include "Programas.h"

#include "core/Arquivosexportacao.h"
#include "core/Datahora.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <zlib.h>

namespace {
constexpr int Repeticoes = 5;
constexpr int Linhas = 125000, Canais = 8;

bool gerarDados(const QString& arquivo) {
    CEscritorArquivoDados escritor(2);
    QList<QByteArray> nomes;
    for (int c = 1; c <= Canais; ++c) nomes << QByteArray("Canal ") + QByteArray::number(c);
    if (!escritor.Abrir(arquivo, nomes)) return false;
    const double inicio = CDataHora::Compor(QDate(2024, 3, 1), QTime(0, 0));
    T_linha_exportacao linha;
    linha.Valores.resize(Canais);
    for (int i = 0; i < Linhas; ++i) {
        linha.DataHora = inicio + i / 864000.0;  // a sample every 100 ms
        linha.Milissegundos = static_cast<int16_t>(i % 10 * 100);
        for (int c = 0; c < Canais; ++c) linha.Valores[c] = (i % 97 == c) ? NAN : 100.0 * std::sin(i * 0.001 + c);
        if (!escritor.EscreverLinha(linha)) return false;
    }
    return escritor.Fechar();
}

// The anchor. Landscape A4 inside 15 mm margins, 8-point Helvetica, rows of 12.88 points, 37 rows under the
// headings on a page; the time-stamp column 96 points wide, each value
// column 72. It knows the widths of the characters a table of numbers holds.
class CPdfMinimo {
public:
    explicit CPdfMinimo(QSaveFile& f) : m_f(f) { escrever("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"); }

    bool Escrever(CFonteDados& fonte) {
        const T_forma_carimbo forma{true, false, u'.'};
        objeto("<< /Type /Catalog /Pages 2 0 R >>");
        m_offsets.push_back(0);  // 2: the page tree, written last
        objeto("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
        objeto("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>");
        std::vector<std::string> cabecalhos{"Data/Hora"};
        for (const QByteArray& c : fonte.ObterCanais()) cabecalhos.push_back(c.toStdString());
        T_linha_exportacao linha;
        QList<QByteArrayView> valores;
        int linhasPagina = 0, r;
        double y = 0;
        while ((r = fonte.Proxima(linha, &valores)) == 1) {
            if (linhasPagina == 0) {
                y = m_paginas.empty() ? 492.76 : 543.36;
                m_topo = y - 3.5 + 12.88;
                m_c =
                    "0.5 w 0.882 g 42.52 " + numero(y - 3.5) + " " + numero(96 + 72 * Canais) + " 12.88 re f 0 g\nBT\n";
                celulas(cabecalhos, y, "/F2");
            }
            y -= 12.88;
            char carimbo[32];
            std::vector<std::string> textos{std::string(
                carimbo,
                size_t(EscreverCarimbo(carimbo, InstanteAmostra(linha.DataHora, linha.Milissegundos), forma)))};
            for (QByteArrayView v : valores) textos.emplace_back(v == "NAN" ? "" : std::string(v.data(), v.size()));
            celulas(textos, y, "/F1");
            if (++linhasPagina == 37) {
                pagina(y);
                linhasPagina = 0;
            }
        }
        if (r < 0) return false;
        if (linhasPagina > 0 || m_paginas.empty()) pagina(y);
        std::string kids;
        for (int p : m_paginas) kids += std::to_string(p) + " 0 R ";
        m_offsets[1] = m_posicao;
        escrever("2 0 obj\n<< /Type /Pages /MediaBox [0 0 841.89 595.28] /Count " + std::to_string(m_paginas.size()) +
                 " /Kids [" + kids + "] >>\nendobj\n");
        const qint64 xref = m_posicao;
        std::string t = "xref\n0 " + std::to_string(m_offsets.size() + 1) + "\n0000000000 65535 f \n";
        for (qint64 o : m_offsets) {
            char l[24];
            std::snprintf(l, sizeof l, "%010lld 00000 n \n", static_cast<long long>(o));
            t += l;
        }
        t += "trailer\n<< /Size " + std::to_string(m_offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
             std::to_string(xref) + "\n%%EOF\n";
        escrever(t);
        return m_ok;
    }

private:
    static std::string numero(double v) {
        char b[32];
        return std::string(b, size_t(std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 2).ptr - b));
    }
    static int largura(const std::string& s) {
        int w = 0;
        for (char c : s)
            w += (c >= '0' && c <= '9') ? 556
                 : c == '-'             ? 333
                 : c < 'A'              ? 278
                                        : 556;  // , . : / space 278; letters about 556
        return w;
    }
    // Each cell placed by its own text matrix, inside the page's one text object.
    void celulas(const std::vector<std::string>& textos, double y, const char* fonte) {
        m_c += fonte;
        m_c += " 8 Tf\n";
        double x = 42.52;
        for (size_t i = 0; i < textos.size(); ++i) {
            const double w = i == 0 ? 96 : 72;
            if (!textos[i].empty()) {
                const double inicio = i == 0 ? x + 3 : x + w - 3 - largura(textos[i]) * 8 / 1000.0;
                m_c += "1 0 0 1 " + numero(inicio) + " " + numero(y) + " Tm (" + textos[i] + ") Tj\n";
            }
            x += w;
        }
    }
    void pagina(double y) {
        m_c += "ET\n";
        double x = 42.52;
        for (double yy = y - 3.5; yy < m_topo + 1; yy += 12.88)
            m_c += "42.52 " + numero(yy) + " m " + numero(42.52 + 96 + 72 * Canais) + " " + numero(yy) + " l\n";
        for (int i = 0; i <= Canais + 1; ++i) {
            m_c += numero(x) + " " + numero(y - 3.5) + " m " + numero(x) + " " + numero(m_topo) + " l\n";
            x += i == 0 ? 96 : 72;
        }
        m_c += "S\nBT /F1 8 Tf 760 30 Td (P\xe1gina " + std::to_string(m_paginas.size() + 1) + ") Tj ET\n";
        m_z.resize(compressBound(uLong(m_c.size())));
        uLongf n = m_z.size();
        if (compress2(m_z.data(), &n, reinterpret_cast<const Bytef*>(m_c.data()), uLong(m_c.size()),
                      Z_DEFAULT_COMPRESSION) != Z_OK)
            m_ok = false;
        const int conteudo = objeto("<< /Length " + std::to_string(n) + " /Filter /FlateDecode >>\nstream\n" +
                                    std::string(reinterpret_cast<const char*>(m_z.data()), n) + "\nendstream");
        m_paginas.push_back(
            objeto("<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> "
                   "/Contents " +
                   std::to_string(conteudo) + " 0 R >>"));
    }
    int objeto(const std::string& corpo) {
        m_offsets.push_back(m_posicao);
        const int n = int(m_offsets.size());
        escrever(std::to_string(n) + " 0 obj\n" + corpo + "\nendobj\n");
        return n;
    }
    void escrever(const std::string& s) {
        if (m_f.write(s.data(), qint64(s.size())) != qint64(s.size())) m_ok = false;
        m_posicao += qint64(s.size());
    }

    QSaveFile& m_f;
    std::string m_c;
    std::vector<Bytef> m_z;
    std::vector<qint64> m_offsets;
    std::vector<int> m_paginas;
    double m_topo = 0;  // the page table's top
    qint64 m_posicao = 0;
    bool m_ok = true;
};

// Seconds for the anchor's whole document, or -1.
double ancora(const QString& dados, const QString& destino, qint64& bytes) {
    QElapsedTimer relogio;
    relogio.start();
    CFonteDados fonte;
    if (!fonte.Abrir({dados})) return -1;
    QSaveFile f(destino);
    if (!f.open(QIODevice::WriteOnly)) return -1;
    CPdfMinimo pdf(f);
    if (!pdf.Escrever(fonte) || !f.commit()) return -1;
    const double s = relogio.nsecsElapsed() / 1e9;
    bytes = QFileInfo(destino).size();
    return s;
}

int paginas(const QString& pdf) {
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray b = f.readAll();
    const qsizetype i = b.lastIndexOf("/Type /Pages");
    const qsizetype n = b.indexOf("/Count ", i);
    return i < 0 || n < 0 ? -1 : b.mid(n + 7, 12).split(' ').first().toInt();
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QTemporaryDir pasta(base + QStringLiteral("/bench-documentopdf-XXXXXX"));
    if (!pasta.isValid()) {
        std::fprintf(stderr, "cannot create a folder in %s\n", qPrintable(base));
        return 1;
    }
    const QString dados = pasta.filePath(QStringLiteral("FileExport.temp1"));
    if (!gerarDados(dados)) {
        std::fprintf(stderr, "cannot write the data file\n");
        return 1;
    }
    T_parametros_exportacao p;
    p.Destino = pasta.filePath(QStringLiteral("exportacao.pdf"));
    p.Formato = FormatoPDF;
    p.IncluirMilissegundos = true;
    p.NumeroArquivos = 1;
    const QString destinoAncora = pasta.filePath(QStringLiteral("ancora.pdf"));

    double melhor = 1e9, melhorAncora = 1e9;
    qint64 bytes = 0, bytesAncora = 0;
    for (int r = 0; r < Repeticoes; ++r) {
        QElapsedTimer relogio;
        relogio.start();
        QString erro;
        if (!Exportar(p, {dados}, erro)) {
            std::fprintf(stderr, "export: %s\n", qPrintable(erro));
            return 1;
        }
        melhor = qMin(melhor, relogio.nsecsElapsed() / 1e9);
        bytes = QFileInfo(p.Destino).size();
        const double a = ancora(dados, destinoAncora, bytesAncora);
        if (a < 0) {
            std::fprintf(stderr, "the anchor failed\n");
            return 1;
        }
        melhorAncora = qMin(melhorAncora, a);
    }
    std::printf("%-8s %-22s %7s %9s %8s %10s %7s\n", "samples", "writer", "pages", "out MB", "time s", "pages/s",
                "ratio");
    const auto linha = [&](const char* nome, int pags, qint64 b, double s) {
        std::printf("%-8d %-22s %7d %9.1f %8.3f %10.0f %6.2fx\n", Linhas * Canais, nome, pags, b / 1e6, s, pags / s,
                    s / melhorAncora);
    };
    linha("PDF export", paginas(p.Destino), bytes, melhor);
    linha("anchor (minimal PDF)", paginas(destinoAncora), bytesAncora, melhorAncora);
    return 0;
}
