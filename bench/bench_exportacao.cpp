// One million samples exported to CSV and to XLS by the export program's writers, next to the disk's plain
// write speed for the same number of bytes. Run by hand:
//     build/bench/bench_exportacao [folder]     (default: a temporary folder in the current one)
//
// The data files are made first with the hand-over writer (two shapes: 125,000 lines of 8 channels and
// 1,000,000 lines of one channel). A conversion reads them, writes the document through the same atomic
// replacement the program uses (synced to the disk on commit) and is timed as a whole; the plain write
// puts the same number of bytes into a file the same way, in 1 MiB pieces, so the difference is the
// conversion's own work. Each figure is the best of three runs.
//
// Then the XLS's size beside its anchor, the same cells written by xlwt (bench/Planilhaxlwt.py, run with the
// system's /usr/bin/python3 and Debian's python3-xlwt; without them that table is left out): a day at one
// sample a second (86,400 rows of 9 channels, every 97th sample without a value) at 0 to 6 decimals, the
// time stamps without milliseconds. The cells handed to xlwt come from the same data file through the
// export's own data source: the same date-time doubles, the same values and decimals. Bytes per cell are
// the file's size over the cells written (time stamps and values).
#include "Fontedados.h"
#include "Programas.h"

#include "core/Arquivosexportacao.h"
#include "core/Datahora.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {
constexpr int Repeticoes = 3;

// `passo`: days between samples.
bool gerarDados(const QString& arquivo, int linhas, int canais, int casas = 2, double passo = 1 / 864000.0) {
    CEscritorArquivoDados escritor(casas);
    QList<QByteArray> nomes;
    for (int c = 1; c <= canais; ++c) nomes << QByteArray("Canal ") + QByteArray::number(c);
    if (!escritor.Abrir(arquivo, nomes)) return false;
    const double inicio = CDataHora::Compor(QDate(2024, 3, 1), QTime(0, 0));
    T_linha_exportacao linha;
    linha.Valores.resize(canais);
    for (int i = 0; i < linhas; ++i) {
        linha.DataHora = inicio + i * passo;  // by default a sample every 100 ms
        linha.Milissegundos = static_cast<int16_t>(i % 10 * 100);
        for (int c = 0; c < canais; ++c) linha.Valores[c] = (i % 97 == c) ? NAN : 100.0 * std::sin(i * 0.001 + c);
        if (!escritor.EscreverLinha(linha)) return false;
    }
    return escritor.Fechar();
}

// Seconds to write `bytes` bytes through an atomic replacement, synced on commit.
double escritaSimples(const QString& arquivo, qint64 bytes) {
    const QByteArray bloco(1 << 20, 'x');
    QElapsedTimer relogio;
    relogio.start();
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) return -1;
    for (qint64 escritos = 0; escritos < bytes; escritos += bloco.size())
        if (f.write(bloco.constData(), qMin<qint64>(bloco.size(), bytes - escritos)) < 0) return -1;
    if (!f.commit()) return -1;
    return relogio.nsecsElapsed() / 1e9;
}

double mb(qint64 bytes) { return bytes / 1e6; }

// The cells the export writes from `dados` (time stamps without milliseconds), as Planilhaxlwt.py reads
// them; `celulas` gets their count. False when the data file cannot be read or the list written.
bool escreverCelulas(const QString& dados, const QString& destino, qint64& celulas) {
    CFonteDados fonte;
    QFile saida(destino);
    if (!fonte.Abrir({dados}) || !saida.open(QIODevice::WriteOnly)) return false;
    QByteArray texto = "Data/Hora";
    for (const QString& nome : fonte.ObterNomesCanais()) texto += '\t' + nome.toUtf8();
    texto += '\n';
    celulas = 0;
    T_linha_exportacao linha;
    QList<QByteArrayView> valores;
    int r;
    while ((r = fonte.Proxima(linha, &valores)) == 1) {
        const T_instante t = InstanteAmostra(linha.DataHora, linha.Milissegundos);
        if (t.Valido) {
            texto += QByteArray::number(t.DiasSegundo, 'g', 17);
            ++celulas;
        }
        for (qsizetype c = 0; c < linha.Valores.size(); ++c) {
            texto += '\t';
            if (std::isnan(linha.Valores[c])) continue;
            const qsizetype virgula = valores[c].indexOf(',');
            const int casas = virgula < 0 ? 0 : qMin<int>(6, int(valores[c].size() - virgula - 1));
            texto += QByteArray::number(casas) + ':' + QByteArray::number(linha.Valores[c], 'g', 17);
            ++celulas;
        }
        texto += '\n';
        if (texto.size() > (1 << 20)) {
            if (saida.write(texto) != texto.size()) return false;
            texto.clear();
        }
    }
    return r == 0 && saida.write(texto) == texto.size();
}

// The XLS export's size beside xlwt's for the same cells, at each number of decimals.
int compararTamanhoXls(const QTemporaryDir& pasta) {
    const QString python = QStringLiteral("/usr/bin/python3");
    const QString ancora = QStringLiteral(VELTRACORDO_BENCH_DIR "/Planilhaxlwt.py");
    QProcess teste;
    teste.start(python, {QStringLiteral("-c"), QStringLiteral("import xlwt")});
    if (!teste.waitForFinished(60000) || teste.exitStatus() != QProcess::NormalExit || teste.exitCode() != 0) {
        std::printf("\nXLS size beside xlwt: left out (%s with python3-xlwt is needed)\n", qPrintable(python));
        return 0;
    }
    constexpr int Linhas = 86400, Canais = 9;
    std::printf("\nXLS size for the same cells, a day at 1 s (%d rows x %d channels), beside xlwt's\n", Linhas, Canais);
    std::printf("%-9s %9s %11s %11s %10s %10s %7s\n", "decimals", "cells", "export MB", "xlwt MB", "export B/c",
                "xlwt B/c", "ratio");
    for (int casas = 0; casas <= 6; ++casas) {
        const QString dados = pasta.filePath(QStringLiteral("FileExport.temp1"));
        const QString lista = pasta.filePath(QStringLiteral("celulas.txt"));
        const QString nossa = pasta.filePath(QStringLiteral("dia.xls")),
                      deles = pasta.filePath(QStringLiteral("xlwt.xls"));
        qint64 celulas = 0;
        if (!gerarDados(dados, Linhas, Canais, casas, 1 / 86400.0) || !escreverCelulas(dados, lista, celulas)) {
            std::fprintf(stderr, "cannot write the data file or the cell list\n");
            return 1;
        }
        T_parametros_exportacao p;
        p.Destino = nossa;
        p.Formato = FormatoXLS;
        p.NumeroArquivos = 1;
        QString erro;
        if (!Exportar(p, {dados}, erro)) {
            std::fprintf(stderr, "XLS: %s\n", qPrintable(erro));
            return 1;
        }
        QProcess xlwt;
        xlwt.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        xlwt.start(python, {ancora, lista, deles});
        if (!xlwt.waitForFinished(600000) || xlwt.exitStatus() != QProcess::NormalExit || xlwt.exitCode() != 0) {
            std::fprintf(stderr, "xlwt failed\n");
            return 1;
        }
        const qint64 a = QFileInfo(nossa).size(), b = QFileInfo(deles).size();
        std::printf("%-9d %9lld %11.2f %11.2f %10.2f %10.2f %6.2fx\n", casas, celulas, mb(a), mb(b),
                    double(a) / celulas, double(b) / celulas, double(a) / b);
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QTemporaryDir pasta(base + QStringLiteral("/bench-exportacao-XXXXXX"));
    if (!pasta.isValid()) {
        std::fprintf(stderr, "cannot create a folder in %s\n", qPrintable(base));
        return 1;
    }
    struct T_forma {
        const char* nome;
        int linhas, canais;
    };
    const T_forma formas[] = {{"125000 x 8", 125000, 8}, {"1000000 x 1", 1000000, 1}};
    const struct {
        const char* nome;
        int formato;
        const char* extensao;
    } formatos[] = {{"CSV", FormatoCSV, ".csv"}, {"XLS", FormatoXLS, ".xls"}};

    std::printf("%-12s %-4s %9s %9s %8s %10s %10s %10s %7s\n", "samples", "fmt", "in MB", "out MB", "time s", "in MB/s",
                "out MB/s", "disk MB/s", "ratio");
    for (const T_forma& forma : formas) {
        const QString dados = pasta.filePath(QStringLiteral("FileExport.temp1"));
        if (!gerarDados(dados, forma.linhas, forma.canais)) {
            std::fprintf(stderr, "cannot write the data file\n");
            return 1;
        }
        const qint64 entrada = QFileInfo(dados).size();
        for (const auto& f : formatos) {
            T_parametros_exportacao p;
            p.Destino = pasta.filePath(QStringLiteral("saida") + QLatin1String(f.extensao));
            p.Formato = f.formato;
            p.IncluirMilissegundos = true;
            p.NumeroArquivos = 1;
            double melhor = 1e9, melhorDisco = 1e9;
            qint64 saida = 0;
            for (int r = 0; r < Repeticoes; ++r) {
                QElapsedTimer relogio;
                relogio.start();
                QString erro;
                if (!Exportar(p, {dados}, erro)) {
                    std::fprintf(stderr, "%s: %s\n", f.nome, qPrintable(erro));
                    return 1;
                }
                melhor = qMin(melhor, relogio.nsecsElapsed() / 1e9);
                saida = QFileInfo(p.Destino).size();
                melhorDisco = qMin(melhorDisco, escritaSimples(pasta.filePath(QStringLiteral("simples")), saida));
            }
            std::printf("%-12s %-4s %9.1f %9.1f %8.2f %10.1f %10.1f %10.1f %6.1fx\n", forma.nome, f.nome, mb(entrada),
                        mb(saida), melhor, mb(entrada) / melhor, mb(saida) / melhor, mb(saida) / melhorDisco,
                        melhor / melhorDisco);
        }
    }
    return compararTamanhoXls(pasta);
}
