// PDF: the table of samples under the title "Exportação de dados" (in the keys' language).
#include "Documentopdf.h"
#include "Escritores.h"
#include "Fontespdf.h"

#include "core/Arquivosexportacao.h"

#include <algorithm>

// Builds the document description and a row callback, then hands both to EscreverDocumentoPdf,
// which pulls the rows through the callback and writes the whole document.
bool EscreverPdf(T_tabela_exportacao& tabela, QIODevice& destino, QString& erro) {
    CFonteDados& fonte = *tabela.Fonte;
    const T_textos_documento& textos = TextosDocumento(tabela.Idioma);
    const bool colunaMs = TemColunaMilissegundos(tabela.Forma);

    T_documento_pdf doc;
    doc.Titulo = textos.TituloExportacao;
    if (!tabela.Titulo.isEmpty()) doc.Informacoes << tabela.Titulo;
    doc.Cabecalhos = CabecalhosTabela(textos, tabela.Forma, fonte.ObterNomesCanais());
    doc.ColunasTexto = 1;
    // A sample stamp used only to size the first column: the instant built from zero, with its
    // year set to 2000, written in the keys' stamp form.
    T_instante modelo = InstanteAmostra(0, 0);
    modelo.Ano = 2000;
    doc.Modelos << TextoCarimbo(modelo, tabela.Forma);
    if (colunaMs) doc.Modelos << QStringLiteral("000");
    while (doc.Modelos.size() < doc.Cabecalhos.size()) doc.Modelos << QStringLiteral("-00000,00");
    doc.TextoPagina = textos.Pagina;
    doc.Criador = PROGRAMA_EXPORTACAO;

    T_linha_exportacao linha;
    QList<QByteArrayView> valores;
    char carimbo[32];
    char milissegundos[4];
    QByteArray carimboConvertido;
    // The row callback. Its cells are views into carimbo, milissegundos, carimboConvertido and the
    // source's value texts, all of which outlive each call, so the views stay valid until the next
    // call as FonteLinhasPdf requires. At the end or on an error it passes the source's result on,
    // and a negative result also puts the source's error in erro.
    const auto proxima = [&](QList<QByteArrayView>& celulas) {
        const int r = fonte.Proxima(linha, &valores);
        if (r != 1) {
            if (r < 0) erro = fonte.ObterErro();
            return r;
        }
        const T_instante t = InstanteAmostra(linha.DataHora, linha.Milissegundos);
        celulas.clear();
        QByteArrayView textoCarimbo(carimbo, EscreverCarimbo(carimbo, t, tabela.Forma));
        // The stamp is UTF-8: only a separator beyond ASCII needs it converted.
        if (std::any_of(textoCarimbo.begin(), textoCarimbo.end(), [](char b) { return b & 0x80; })) {
            // Held in carimboConvertido so the view still points at live bytes after the callback
            // returns.
            carimboConvertido = TextoWinAnsi(QString::fromUtf8(textoCarimbo));
            textoCarimbo = carimboConvertido;
        }
        celulas << textoCarimbo;
        if (colunaMs) {
            // Three digits with leading zeros (45 gives "045"); an invalid instant gives an empty
            // cell instead.
            const int ms = t.Valido ? t.Milissegundo : 0;
            milissegundos[0] = char('0' + ms / 100 % 10);
            milissegundos[1] = char('0' + ms / 10 % 10);
            milissegundos[2] = char('0' + ms % 10);
            celulas << (t.Valido ? QByteArrayView(milissegundos, 3) : QByteArrayView());
        }
        // The data files' values are digits, sign and comma: the same bytes in the document's encoding.
        for (QByteArrayView v : valores) celulas << (EhSemValor(v) ? QByteArrayView() : v);
        return 1;
    };
    return EscreverDocumentoPdf(doc, proxima, destino, erro);
}
