/*
 * Writes a table as an A4 PDF with a title block (optional logo, title and information lines)
 * followed by a grey header row and data rows pulled one at a time from `proxima`. Column widths
 * are measured from the bold headers and the per-column sample texts, and if they do not fit the
 * font shrinks once before the widths themselves are scaled. Three lambdas share the current `y`,
 * the page number and the table's top: `abrirTabela` starts a table, `desenharCelulas` draws a
 * row, and `fecharPagina` must run before each new page and after the last row. The callback
 * returns 1 for each row, and a negative result is reported as a read failure.
 */
#include "Documentopdf.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <numeric>
#include <vector>

namespace {
constexpr double FonteNormal = 8.0, FonteMinima = 4.0;  // points
constexpr double MargemMm = 15.0;

QFont fonteTexto(double pontos, bool negrito = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}
}  // namespace

bool EscreverDocumentoPdf(const T_documento_pdf& doc, const FonteLinhasPdf& proxima, QIODevice& destino,
                          QString& erro) {
    QPdfWriter escritor(&destino);
    escritor.setTitle(doc.Titulo);
    escritor.setCreator(doc.Criador);
    // At 300 dpi one point is 300/72 ≈ 4.17 device units; all geometry below is in device units.
    escritor.setResolution(300);
    // More than five columns switches the page to landscape.
    const bool paisagem = doc.Cabecalhos.size() > 5;
    escritor.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                       paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                                       QMarginsF(MargemMm, MargemMm, MargemMm, MargemMm), QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(&escritor)) {
        erro = QStringLiteral("cannot start the PDF document");
        return false;
    }
    const double ponto = escritor.resolution() / 72.0;  // device units per point
    const QRectF pagina(QPointF(0, 0), QSizeF(escritor.width(), escritor.height()));
    const double folga = 3 * ponto;  // padding inside a cell

    // Column widths at the normal size; the font shrinks (to a floor) when they do not fit.
    const qsizetype colunas = doc.Cabecalhos.size();
    std::vector<double> larguras(colunas);
    double tamanho = FonteNormal;
    // At most two tries. For example, if the columns total 1.25 page widths at 8 pt, the second
    // try uses 6.4 pt, with 4 pt as the floor. If the columns are still too wide after that, they
    // are scaled to exactly the page width.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        const QFontMetricsF normal(fonteTexto(tamanho), &escritor), negrito(fonteTexto(tamanho, true), &escritor);
        for (qsizetype c = 0; c < colunas; ++c) {
            double w = negrito.horizontalAdvance(doc.Cabecalhos[c]);
            // `Modelos` may be shorter than `Cabecalhos`, and a column without a sample is as wide
            // as its header.
            if (c < doc.Modelos.size()) w = qMax(w, normal.horizontalAdvance(doc.Modelos[c]));
            larguras[c] = w + 2 * folga;
        }
        const double total = std::accumulate(larguras.begin(), larguras.end(), 0.0);
        if (total <= pagina.width()) {
            // Spare room goes to the value columns, so a wider value still fits.
            const qsizetype numericas = colunas - qMin<qsizetype>(colunas, doc.ColunasTexto);
            const double sobra = (pagina.width() - total) / qMax<qsizetype>(1, numericas);
            for (qsizetype c = doc.ColunasTexto; c < colunas; ++c) larguras[c] += qMin(sobra, 40 * ponto);
            break;
        }
        if (tentativa == 0) {
            tamanho = qMax(FonteMinima, tamanho * pagina.width() / total);
            continue;
        }
        for (double& w : larguras) w *= pagina.width() / total;  // still too wide: cells cut their texts
    }
    const QFont fonte = fonteTexto(tamanho), fonteNegrito = fonteTexto(tamanho, true);
    const QFontMetricsF metricas(fonte, &escritor);
    // Rows are 1.4 font heights tall, and two font heights are kept free at the foot of each page
    // for the page number.
    const double alturaLinha = metricas.height() * 1.4;
    const double larguraTabela = std::accumulate(larguras.begin(), larguras.end(), 0.0);
    const double rodape = metricas.height() * 2;

    int numeroPagina = 1;
    double y = 0;
    double topoTabela = 0;

    // Draws one row at `y` and advances `y` past it with a rule underneath. Missing cells are
    // drawn empty and extra cells are ignored. Text columns are left-aligned and the others
    // right-aligned, and a text wider than its cell is cut with an ellipsis.
    const auto desenharCelulas = [&](const QStringList& celulas, bool cabecalho) {
        p.setFont(cabecalho ? fonteNegrito : fonte);
        const QFontMetricsF fm(cabecalho ? fonteNegrito : fonte, &escritor);
        double x = 0;
        for (qsizetype c = 0; c < colunas; ++c) {
            const QString texto = c < celulas.size() ? celulas[c] : QString();
            const double util = larguras[c] - 2 * folga;
            const QString visivel =
                fm.horizontalAdvance(texto) > util ? fm.elidedText(texto, Qt::ElideRight, util) : texto;
            const Qt::Alignment alinhamento = c < doc.ColunasTexto ? Qt::AlignLeft : Qt::AlignRight;
            p.drawText(QRectF(x + folga, y, util, alturaLinha), alinhamento | Qt::AlignVCenter, visivel);
            x += larguras[c];
        }
        y += alturaLinha;
        p.drawLine(QPointF(0, y), QPointF(larguraTabela, y));
    };
    // Vertical rules run from `topoTabela` to the current `y`. `TextoPagina` needs a "%1" to
    // receive the page number.
    const auto fecharPagina = [&]() {
        // Vertical rules of the table, and the page number.
        double x = 0;
        p.drawLine(QPointF(0, topoTabela), QPointF(0, y));
        for (double w : larguras) {
            x += w;
            p.drawLine(QPointF(x, topoTabela), QPointF(x, y));
        }
        p.setFont(fonte);
        p.drawText(QRectF(0, pagina.height() - metricas.height(), pagina.width(), metricas.height()),
                   Qt::AlignRight | Qt::AlignVCenter, doc.TextoPagina.arg(numeroPagina));
    };
    const auto abrirTabela = [&]() {
        topoTabela = y;
        p.setPen(QPen(Qt::black, 0.5 * ponto));
        p.fillRect(QRectF(0, y, larguraTabela, alturaLinha), QColor(225, 225, 225));
        p.drawLine(QPointF(0, y), QPointF(larguraTabela, y));
        desenharCelulas(doc.Cabecalhos, true);
    };

    // Title block.
    double xTitulo = 0;
    if (!doc.Logo.isNull()) {
        // The logo is bounded to 60 by 20 mm (converted with 25.4 mm per inch) with its aspect
        // ratio kept, and the title starts 6 points to its right.
        const QSizeF maximo(60 / 25.4 * escritor.resolution(), 20 / 25.4 * escritor.resolution());
        const QSizeF tamanhoLogo = QSizeF(doc.Logo.size()).scaled(maximo, Qt::KeepAspectRatio);
        p.drawImage(QRectF(QPointF(0, 0), tamanhoLogo), doc.Logo);
        xTitulo = tamanhoLogo.width() + 6 * ponto;
        y = tamanhoLogo.height();
    }
    double yTexto = 0;
    QFont fonteTitulo = fonteTexto(16, true);
    p.setFont(fonteTitulo);
    const double alturaTitulo = QFontMetricsF(fonteTitulo, &escritor).height();
    p.drawText(QRectF(xTitulo, yTexto, pagina.width() - xTitulo, alturaTitulo), Qt::AlignLeft | Qt::AlignVCenter,
               doc.Titulo);
    yTexto += alturaTitulo * 1.3;
    const QFont fonteInfo = fonteTexto(10);
    p.setFont(fonteInfo);
    const double alturaInfo = QFontMetricsF(fonteInfo, &escritor).height();
    for (const QString& linha : doc.Informacoes) {
        p.drawText(QRectF(xTitulo, yTexto, pagina.width() - xTitulo, alturaInfo), Qt::AlignLeft | Qt::AlignVCenter,
                   linha);
        yTexto += alturaInfo * 1.2;
    }
    // The table starts one row height below whichever is lower, the logo or the title text.
    y = qMax(y, yTexto) + alturaLinha;
    abrirTabela();

    QStringList celulas;
    int r;
    while ((r = proxima(celulas)) == 1) {
        // The break is decided before a row is drawn, so every row ends above the footer area.
        if (y + alturaLinha > pagina.height() - rodape) {
            fecharPagina();
            if (!escritor.newPage()) {
                erro = QStringLiteral("cannot add a page to the PDF document");
                p.end();
                return false;
            }
            ++numeroPagina;
            y = 0;
            abrirTabela();
        }
        desenharCelulas(celulas, false);
    }
    fecharPagina();
    // The last page is closed even when reading failed. A message already in `erro` is kept, and a
    // read failure takes precedence over a failed finish.
    if (!p.end() || r < 0) {
        if (erro.isEmpty())
            erro = r < 0 ? QStringLiteral("reading the data failed") : QStringLiteral("cannot finish the PDF document");
        return false;
    }
    return true;
}
