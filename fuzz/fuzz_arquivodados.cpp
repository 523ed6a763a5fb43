// The export hand-over's data files, as the export and report programs read them: files in the data
// folder that anything may have written or damaged.
//
// Properties:
// - the program's reader and the export programs' source (one file, and the same file twice) read the same
//   channels and lines, and stop at the same line; a file read whole has as many lines as the source counts;
// - a file read whole, written by the program's writer and read again gives the same channel names (their
//   ";", CR, LF and "%" included), time stamps and values (written with as many decimals as the file's
//   longest value has, up to the six the writer takes); what the writer wrote it writes again byte for byte.

#include "Apoiofuzz.h"

#include "Fontedados.h"
#include "core/Arquivosexportacao.h"

#include <QCoreApplication>
#include <QFile>

#include <bit>
#include <cmath>
#include <string>

namespace {

struct TLeitura {
    bool inteira = false;  // read to its end without a broken line
    QList<QByteArray> canais;
    QList<T_linha_exportacao> linhas;
    int maisCasas = 0;  // decimals of its longest value
};

QString Caminho(const char* nome) { return QString::fromStdString((Fuzz::Pasta() / nome).native()); }

QByteArray Conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TLeitura LerComLeitor(const QString& arquivo) {
    TLeitura leitura;
    CLeitorArquivoDados leitor;
    if (!leitor.Abrir(arquivo)) return leitura;
    leitura.canais = leitor.ObterCanais();
    T_linha_exportacao linha;
    QList<QByteArrayView> textos;
    int r;
    while ((r = leitor.LerLinha(linha, &textos)) > 0) {
        leitura.linhas << linha;
        for (QByteArrayView t : textos)
            if (const qsizetype virgula = t.indexOf(','); virgula >= 0)
                leitura.maisCasas = std::max(leitura.maisCasas, int(t.size() - virgula - 1));
    }
    leitura.inteira = r == 0;
    return leitura;
}

TLeitura LerComFonte(const QStringList& arquivos, qint64* contadas = nullptr) {
    TLeitura leitura;
    CFonteDados fonte;
    if (!fonte.Abrir(arquivos)) return leitura;
    leitura.canais = fonte.ObterCanais();
    T_linha_exportacao linha;
    int r;
    while ((r = fonte.Proxima(linha)) > 0) leitura.linhas << linha;
    leitura.inteira = r == 0;
    if (contadas && !fonte.ContarLinhas(*contadas)) *contadas = -1;
    return leitura;
}

bool ValorIgual(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

std::string Descrever(const T_linha_exportacao& l) {
    std::string texto = std::to_string(std::bit_cast<uint64_t>(l.DataHora)) + " " + std::to_string(l.Milissegundos);
    for (double v : l.Valores) texto += " " + std::to_string(v);
    return texto;
}

// The same lines; `valores` false compares the time stamps alone.
void Comparar(const TLeitura& a, const TLeitura& b, bool valores, const char* propriedade) {
    FUZZ_EXIGIR(a.canais == b.canais, propriedade, "the channels differ");
    FUZZ_EXIGIR(a.linhas.size() == b.linhas.size(), propriedade,
                std::to_string(a.linhas.size()) + " lines against " + std::to_string(b.linhas.size()));
    for (qsizetype i = 0; i < a.linhas.size(); ++i) {
        const T_linha_exportacao& x = a.linhas[i];
        const T_linha_exportacao& y = b.linhas[i];
        bool igual = std::bit_cast<uint64_t>(x.DataHora) == std::bit_cast<uint64_t>(y.DataHora) &&
                     x.Milissegundos == y.Milissegundos && x.Valores.size() == y.Valores.size();
        for (qsizetype c = 0; igual && valores && c < x.Valores.size(); ++c)
            igual = ValorIgual(x.Valores[c], y.Valores[c]);
        FUZZ_EXIGIR(igual, propriedade,
                    "line " + std::to_string(i + 2) + ": " + Descrever(x) + " against " + Descrever(y));
    }
}

// Writes the lines with the writer; the file's bytes.
QByteArray Escrever(const TLeitura& leitura, const QString& arquivo, int casas) {
    CEscritorArquivoDados escritor(casas);
    FUZZ_EXIGIR(escritor.Abrir(arquivo, leitura.canais), "the writer opens its file", "");
    for (const T_linha_exportacao& linha : leitura.linhas)
        FUZZ_EXIGIR(escritor.EscreverLinha(linha), "the writer writes every line read", Descrever(linha));
    FUZZ_EXIGIR(escritor.Fechar(), "the writer closes its file", escritor.ObterErro().toStdString());
    return Conteudo(arquivo);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication aplicacao(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QString arquivo = Caminho("FileExport.temp1");
    if (!Fuzz::Gravar(arquivo.toStdString(), dados, tamanho)) Fuzz::Violada("the input can be written", "");

    const TLeitura lida = LerComLeitor(arquivo);
    qint64 contadas = 0;
    const TLeitura pelaFonte = LerComFonte({arquivo}, &contadas);
    FUZZ_EXIGIR(lida.inteira == pelaFonte.inteira, "the reader and the export programs' source take the same files",
                std::string("the reader: ") + (lida.inteira ? "whole" : "broken"));
    Comparar(lida, pelaFonte, true, "the reader and the export programs' source read the same lines");
    if (!lida.inteira) return 0;
    FUZZ_EXIGIR(contadas == lida.linhas.size(), "the source counts the lines it reads",
                std::to_string(contadas) + " counted, " + std::to_string(lida.linhas.size()) + " read");
    TLeitura duas = lida;
    duas.linhas += lida.linhas;
    Comparar(duas, LerComFonte({arquivo, arquivo}), true, "a file given twice reads its lines twice");

    // Written with the decimals the file has, and read again.
    const int casas = std::min(lida.maisCasas, 6);
    const QString escrito = Caminho("FileExport.temp2");
    const QByteArray bytes = Escrever(lida, escrito, casas);
    const TLeitura relida = LerComLeitor(escrito);
    FUZZ_EXIGIR(relida.inteira, "what the writer wrote reads whole", Fuzz::Mostrar(bytes.toStdString(), 400));
    Comparar(lida, relida, lida.maisCasas <= 6, "a file read, written and read again gives the same");
    const QString deNovo = Caminho("FileExport.temp3");
    FUZZ_EXIGIR(
        Escrever(relida, deNovo, casas) == bytes, "what the writer wrote it writes again alike",
        Fuzz::Mostrar(bytes.toStdString(), 400) + " against " + Fuzz::Mostrar(Conteudo(deNovo).toStdString(), 400));
    return 0;
}
