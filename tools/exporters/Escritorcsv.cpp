// CSV: UTF-8 with a byte-order mark (so spreadsheets take the encoding), fields separated by ";", lines
// ended by CR LF, the headings first; numbers with a decimal comma as the data files carry them; a sample
// without a value gives an empty field. A field holding ";", a quote or a line break is quoted.
//
// A text cell (a heading: channel names come from a device's tag or a copied folder) that begins with "=",
// "+", "-", "@", a tab or a carriage return is one a spreadsheet takes for a formula ("=HYPERLINK(...)"),
// run when the file opens: it gets a single quote in front, the standard safe form, and reads as text. The
// values are numbers and stay exactly as they are ("-1,50").
#include "Escritores.h"
#include "Saidabuffer.h"

namespace {
QByteArray campo(const QString& texto) {
    QByteArray bytes = texto.toUtf8();
    if (!bytes.isEmpty() && QByteArrayView("=+-@\t\r").contains(bytes.front())) bytes.prepend('\'');
    if (bytes.contains(';') || bytes.contains('"') || bytes.contains('\r') || bytes.contains('\n'))
        bytes = '"' + bytes.replace("\"", "\"\"") + '"';
    return bytes;
}
}  // namespace

bool EscreverCsv(T_tabela_exportacao& tabela, QIODevice& destino, QString& erro) {
    CFonteDados& fonte = *tabela.Fonte;
    CSaidaBuffer saida(destino);
    saida.Escrever("\xEF\xBB\xBF");
    const QStringList cabecalhos =
        CabecalhosTabela(TextosDocumento(tabela.Idioma), tabela.Forma, fonte.ObterNomesCanais());
    for (qsizetype i = 0; i < cabecalhos.size(); ++i) {
        if (i > 0) saida.EscreverByte(';');
        saida.Escrever(campo(cabecalhos[i]));
    }
    saida.Escrever("\r\n");

    // A separator that is itself ";" or a quote needs the stamp quoted.
    const bool citarCarimbo = tabela.Forma.IncluirMilissegundos && !tabela.Forma.ColunaSeparada &&
                              (tabela.Forma.Separador == u';' || tabela.Forma.Separador == u'"');
    const bool colunaMs = TemColunaMilissegundos(tabela.Forma);
    T_linha_exportacao linha;
    QList<QByteArrayView> textos;
    int r;
    while ((r = fonte.Proxima(linha, &textos)) == 1) {
        const T_instante t = InstanteAmostra(linha.DataHora, linha.Milissegundos);
        char carimbo[32];
        const int n = EscreverCarimbo(carimbo, t, tabela.Forma);
        if (citarCarimbo)
            saida.Escrever(campo(QString::fromUtf8(carimbo, n)));
        else
            saida.Escrever(QByteArrayView(carimbo, n));
        if (colunaMs) {
            saida.EscreverByte(';');
            saida.Escrever(TextoMilissegundos(t).toLatin1());
        }
        for (QByteArrayView v : textos) {
            saida.EscreverByte(';');
            if (!EhSemValor(v)) saida.Escrever(v);
        }
        saida.Escrever("\r\n");
    }
    return ConcluirEscrita(fonte, r, saida, erro);
}
