// RTF: the title and the file's name, then one table with a bordered cell per value; the heading row is repeated at the
// top of every page. A4, portrait up to five columns, landscape beyond.
#include "Escritores.h"
#include "Saidabuffer.h"

#include "core/Windows1252.h"

namespace {
// Twips (1/1440 inch).
constexpr int LarguraA4 = 11906, AlturaA4 = 16838, Margem = 1134;  // 2 cm

QByteArray escapar(const QString& texto) {
    QByteArray saida;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            saida += '\\';
            saida += static_cast<char>(u);
        } else if (u >= 0x20 && u < 0x80) {
            saida += static_cast<char>(u);
        } else if (u < 0x20) {
            saida += ' ';
        } else {
            const QByteArray b = TextoParaWindows1252(QString(c));
            if (b != "?")
                saida += "\\'" + b.toHex();
            else
                saida += "\\u" + QByteArray::number(static_cast<int16_t>(u)) + '?';
        }
    }
    return saida;
}
}  // namespace

bool EscreverRtf(T_tabela_exportacao& tabela, QIODevice& destino, QString& erro) {
    CFonteDados& fonte = *tabela.Fonte;
    const QStringList cabecalhos =
        CabecalhosTabela(TextosDocumento(tabela.Idioma), tabela.Forma, fonte.ObterNomesCanais());
    const bool colunaMs = TemColunaMilissegundos(tabela.Forma);
    const int colunasFixas = colunaMs ? 2 : 1;
    const bool paisagem = cabecalhos.size() > 5;
    const int largura = (paisagem ? AlturaA4 : LarguraA4) - 2 * Margem;

    // Column right edges: the time stamp's width, the milliseconds', the rest shared by the channels.
    const int larguraTempo = tabela.Forma.IncluirMilissegundos && !colunaMs ? 2700 : 2300;
    const int larguraMs = colunaMs ? 1300 : 0;
    const int canais = static_cast<int>(cabecalhos.size()) - colunasFixas;
    const int larguraValor = canais > 0 ? qMax(600, (largura - larguraTempo - larguraMs) / canais) : 0;
    // One row definition serves every row: each cell gets its four borders and its right edge,
    // which is a running sum of the column widths.
    QByteArray definicao = "\\trowd\\trgaph70\\trleft0";
    const QByteArray bordas =
        "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
        "\\clbrdrr\\brdrs\\brdrw10";
    int borda = 0;
    for (qsizetype c = 0; c < cabecalhos.size(); ++c) {
        borda += c == 0 ? larguraTempo : (colunaMs && c == 1 ? larguraMs : larguraValor);
        definicao += bordas + "\\cellx" + QByteArray::number(borda);
    }
    definicao += '\n';

    CSaidaBuffer saida(destino);
    saida.Escrever("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n");
    saida.Escrever(paisagem ? "\\paperw16838\\paperh11906\\landscape" : "\\paperw11906\\paperh16838");
    saida.Escrever("\\margl1134\\margr1134\\margt1134\\margb1134\n\\sectd");
    if (paisagem) saida.Escrever("\\lndscpsxn");
    saida.Escrever("\n\\pard\\plain\\f0\\fs28\\b " + escapar(TextosDocumento(tabela.Idioma).TituloExportacao) +
                   "\\b0\\par\n\\pard\\plain\\f0\\fs20 " + escapar(tabela.Titulo) +
                   "\\par\n\\pard\\plain\\f0\\fs18\\par\n");

    // Heading row, repeated on every page.
    saida.Escrever(definicao.chopped(1) + "\\trhdr\n");
    for (const QString& c : cabecalhos) saida.Escrever("\\pard\\intbl\\plain\\f0\\fs18\\b " + escapar(c) + "\\cell\n");
    saida.Escrever("\\row\n");

    T_linha_exportacao linha;
    QList<QByteArrayView> textos;
    int r;
    QByteArray texto;
    // Every row starts with the full definition again; texto is reused, so it keeps its capacity
    // from row to row.
    while ((r = fonte.Proxima(linha, &textos)) == 1) {
        const T_instante t = InstanteAmostra(linha.DataHora, linha.Milissegundos);
        texto = definicao;
        texto += "\\pard\\intbl\\plain\\f0\\fs18 " + escapar(TextoCarimbo(t, tabela.Forma)) + "\\cell";
        if (colunaMs) texto += "\\pard\\intbl\\qr\\plain\\f0\\fs18 " + TextoMilissegundos(t).toLatin1() + "\\cell";
        for (QByteArrayView v : textos) {
            texto += "\\pard\\intbl\\qr\\plain\\f0\\fs18 ";
            // Values go unescaped, as the data files give them, decimal comma included; NAN leaves
            // the cell empty.
            if (!EhSemValor(v)) texto += v;
            texto += "\\cell";
        }
        texto += "\\row\n";
        saida.Escrever(texto);
    }
    // An empty paragraph ends the table, then the document's group is closed.
    saida.Escrever("\\pard\\par\n}\n");
    return ConcluirEscrita(fonte, r, saida, erro);
}
