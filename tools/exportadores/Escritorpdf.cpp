// PDF: the table of samples under the title "Exportação de dados" (in the keys' language).
#include "Documentopdf.h"
#include "Escritores.h"

#include "core/Arquivosexportacao.h"

// Exports the source's rows as a PDF table. It builds a T_documento_pdf with the title in the
// table's language, the optional table title as an information line, the column headings and one
// width model per column. It then passes EscreverDocumentoPdf a callback that pulls one row per
// call. The callback returns 1 for a row, and otherwise passes on the source's result, taking the
// source's error when that result is negative.
bool EscreverPdf(T_tabela_exportacao& tabela, QIODevice& destino, QString& erro) {
    CFonteDados& fonte = *tabela.Fonte;
    const T_textos_documento& textos = TextosDocumento(tabela.Idioma);
    const bool colunaMs = TemColunaMilissegundos(tabela.Forma);

    T_documento_pdf doc;
    doc.Titulo = textos.TituloExportacao;
    if (!tabela.Titulo.isEmpty()) doc.Informacoes << tabela.Titulo;
    doc.Cabecalhos = CabecalhosTabela(textos, tabela.Forma, fonte.ObterNomesCanais());
    doc.ColunasTexto = 1;
    T_instante modelo = InstanteAmostra(0, 0);
    modelo.Ano = 2000;
    doc.Modelos << TextoCarimbo(modelo, tabela.Forma);
    if (colunaMs) doc.Modelos << QStringLiteral("000");
    while (doc.Modelos.size() < doc.Cabecalhos.size()) doc.Modelos << QStringLiteral("-00000,00");
    doc.TextoPagina = textos.Pagina;
    doc.Criador = PROGRAMA_EXPORTACAO;

    T_linha_exportacao linha;
    QList<QByteArrayView> valores;
    const auto proxima = [&](QStringList& celulas) {
        const int r = fonte.Proxima(linha, &valores);
        if (r != 1) {
            if (r < 0) erro = fonte.ObterErro();
            return r;
        }
        const T_instante t = InstanteAmostra(linha.DataHora, linha.Milissegundos);
        celulas.clear();
        celulas << TextoCarimbo(t, tabela.Forma);
        if (colunaMs) celulas << TextoMilissegundos(t);
        // A missing value becomes an empty cell, which the PDF writer leaves undrawn.
        for (QByteArrayView v : valores) celulas << (EhSemValor(v) ? QString() : QString::fromLatin1(v));
        return 1;
    };
    return EscreverDocumentoPdf(doc, proxima, destino, erro);
}
