/*
 * Draws the program's pictures in code rather than loading them from files. A table maps each
 * picture name to a default size and a drawing function built from shared helpers such as a gear,
 * a sheet, a folder, a logger, an arrow and a plug. DesenharImagem draws a fresh image on every
 * call. PrepararImagens queues drawings on Qt's global thread pool and records their keys in a
 * mutex-guarded record of pending and finished images. ObterImagem first checks its own pixmap
 * cache, then waits for any queued drawing of the same name and size, takes its result or draws
 * the picture itself, and caches the pixmap. An unknown name yields a null image or pixmap, and an
 * empty size means the table's default size.
 */
#include "widgets/Recursosimagens.h"

#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSet>
#include <QThreadPool>

#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace {

using Desenho = std::function<void(QPainter&, const QRectF&)>;

// Round caps and joins make the ends of short strokes, such as the arms of a cross or a tick,
// round rather than square, and make the corners of paths smooth.
QPen Traco(const QColor& cor, qreal largura) { return QPen(cor, largura, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Window buttons: a rounded key; `estado` 0 rest, 1 mouse over, 2 pressed.
void BotaoJanela(QPainter& p, const QRectF& r, bool fechar, int estado) {
    // The close key has its own fixed colour and the others take Cores::Titulo2. Hover lightens it
    // by 25%, and pressed divides its value by 1.3 (darker(130)).
    QColor base = fechar ? QColor(0xc0, 0x39, 0x2b) : Cores::Titulo2;
    if (estado == 1) base = base.lighter(125);
    if (estado == 2) base = base.darker(130);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // The top of the gradient is 30% lighter than its foot, except when pressed: lighter(100)
    // keeps the colour unchanged, so a pressed key is flat.
    g.setColorAt(0, base.lighter(estado == 2 ? 100 : 130));
    g.setColorAt(1, base);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.setBrush(g);
    // The half-pixel inset puts the 1-pixel outline on pixel centres inside r, so it is neither
    // clipped nor blurred across two pixels.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(Traco(Qt::white, 1.6));
    const QPointF c = r.center();
    // Close draws an X with arms 3.5 pixels each way from the centre. The other key draws a
    // 9-pixel bar 3 pixels below the centre.
    if (fechar) {
        p.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(3.5, 3.5));
        p.drawLine(c + QPointF(-3.5, 3.5), c + QPointF(3.5, -3.5));
    } else {
        p.drawLine(c + QPointF(-4.5, 3), c + QPointF(4.5, 3));
    }
}

// Builds one closed outline of 16 arcs' worth of points, two per step, going once around the
// circle in steps of π/8. Even steps sit at 1.22×raio (a tooth) and odd steps at raio (a gap),
// which gives 8 teeth. Each step spans ±π/17.6 around its angle. Example: a 33.28-wide rectangle
// (IconeConfiguracao's 52% of 64) gives raio 12, so the teeth reach 14.6.
void Engrenagem(QPainter& p, const QRectF& r, const QColor& cor) {
    const QPointF c = r.center();
    const qreal raio = r.width() * 0.36;
    QPainterPath dentes;
    const int n = 8;
    for (int i = 0; i < n * 2; ++i) {
        const qreal a0 = (i * M_PI) / n - M_PI / (n * 2.2);
        const qreal a1 = (i * M_PI) / n + M_PI / (n * 2.2);
        const qreal rr = (i % 2 == 0) ? raio * 1.22 : raio;
        const QPointF p0 = c + QPointF(std::cos(a0) * rr, std::sin(a0) * rr);
        const QPointF p1 = c + QPointF(std::cos(a1) * rr, std::sin(a1) * rr);
        if (i == 0)
            dentes.moveTo(p0);
        else
            dentes.lineTo(p0);
        dentes.lineTo(p1);
    }
    dentes.closeSubpath();
    // The inner circle, 0.42×raio across, is added to the same path. With the odd-even fill rule
    // it is cut out as the hub's hole instead of being filled.
    dentes.addEllipse(c, raio * 0.42, raio * 0.42);
    dentes.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawPath(dentes);
}

// Every measure is a fraction of the width only; r's height is never read, so a tall or wide
// rectangle still gets a sheet shaped for a square one.
void Documento(QPainter& p, const QRectF& r, const QColor& cor) {
    const qreal w = r.width();
    const QRectF folha(r.left() + w * 0.2, r.top() + w * 0.1, w * 0.56, w * 0.78);
    QPainterPath caminho;
    caminho.moveTo(folha.topLeft());
    // The top-right corner is cut off by 0.16w in both directions, which gives the folded corner
    // whose two fold lines are drawn below.
    caminho.lineTo(folha.right() - w * 0.16, folha.top());
    caminho.lineTo(folha.right(), folha.top() + w * 0.16);
    caminho.lineTo(folha.bottomRight());
    caminho.lineTo(folha.bottomLeft());
    caminho.closeSubpath();
    p.setPen(Traco(cor, w * 0.05));
    p.setBrush(Qt::white);
    p.drawPath(caminho);
    p.drawLine(QPointF(folha.right() - w * 0.16, folha.top()),
               QPointF(folha.right() - w * 0.16, folha.top() + w * 0.16));
    p.drawLine(QPointF(folha.right() - w * 0.16, folha.top() + w * 0.16),
               QPointF(folha.right(), folha.top() + w * 0.16));
    p.setPen(Traco(cor.lighter(140), w * 0.035));
    // Three lines of text, 0.12w apart starting 0.3w below the sheet's top, inset 0.08w from each
    // side, in a lighter and thinner pen.
    for (int i = 0; i < 3; ++i) {
        const qreal y = folha.top() + w * (0.3 + 0.12 * i);
        p.drawLine(QPointF(folha.left() + w * 0.08, y), QPointF(folha.right() - w * 0.08, y));
    }
}

// A filled disc with a white plus whose arms reach half the radius, drawn with a pen 0.32×raio
// wide.
void Mais(QPainter& p, const QPointF& c, qreal raio, const QColor& cor) {
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawEllipse(c, raio, raio);
    p.setPen(Traco(Qt::white, raio * 0.32));
    p.drawLine(c + QPointF(-raio * 0.5, 0), c + QPointF(raio * 0.5, 0));
    p.drawLine(c + QPointF(0, -raio * 0.5), c + QPointF(0, raio * 0.5));
}

void Pasta(QPainter& p, const QRectF& r, const QColor& cor) {
    const qreal w = r.width();
    QPainterPath fundo;
    fundo.moveTo(r.left() + w * 0.08, r.top() + w * 0.25);
    fundo.lineTo(r.left() + w * 0.38, r.top() + w * 0.25);
    fundo.lineTo(r.left() + w * 0.46, r.top() + w * 0.33);
    fundo.lineTo(r.right() - w * 0.08, r.top() + w * 0.33);
    fundo.lineTo(r.right() - w * 0.08, r.bottom() - w * 0.18);
    fundo.lineTo(r.left() + w * 0.08, r.bottom() - w * 0.18);
    fundo.closeSubpath();
    // The pen is kept at no less than 1 pixel, so the 20-pixel "Pasta" (0.04×20 = 0.8) still gets
    // a visible outline.
    p.setPen(Traco(cor.darker(130), qMax<qreal>(1, w * 0.04)));
    p.setBrush(cor.lighter(120));
    p.drawPath(fundo);
    QPainterPath frente;
    frente.moveTo(r.left() + w * 0.08, r.bottom() - w * 0.18);
    // The front leaf is a parallelogram. Its top edge sits 0.45w down and ends 0.02w short of the
    // right side, and it slants back to the back's bottom-right corner at 0.08w inside.
    frente.lineTo(r.left() + w * 0.2, r.top() + w * 0.45);
    frente.lineTo(r.right() + w * 0.02 - w * 0.04, r.top() + w * 0.45);
    frente.lineTo(r.right() - w * 0.08, r.bottom() - w * 0.18);
    frente.closeSubpath();
    p.setBrush(cor);
    p.drawPath(frente);
}

void Equipamento(QPainter& p, const QRectF& r, const QColor& cor) {
    // The logger: a box with a display and terminals along its foot.
    const qreal w = r.width();
    const QRectF caixa(r.left() + w * 0.1, r.top() + w * 0.18, w * 0.8, w * 0.64);
    p.setPen(Traco(cor.darker(120), qMax<qreal>(1, w * 0.03)));
    QLinearGradient g(caixa.topLeft(), caixa.bottomLeft());
    g.setColorAt(0, QColor(0xf9, 0xfb, 0xfd));
    g.setColorAt(1, QColor(0xcf, 0xdb, 0xe7));
    p.setBrush(g);
    p.drawRoundedRect(caixa, w * 0.06, w * 0.06);
    const QRectF visor(caixa.left() + w * 0.08, caixa.top() + w * 0.08, w * 0.42, w * 0.24);
    p.setBrush(QColor(0x1d, 0x3a, 0x2f));
    p.drawRoundedRect(visor, w * 0.02, w * 0.02);
    p.setPen(Traco(QColor(0x7c, 0xf0, 0xa8), qMax<qreal>(1, w * 0.02)));
    QPainterPath onda;
    // The display's trace has 13 points over the middle 84% of its width. Each point's height is
    // sin(i×0.9), scaled to a quarter of the display's height around its centre line.
    for (int i = 0; i <= 12; ++i) {
        const qreal x = visor.left() + visor.width() * (0.08 + 0.84 * i / 12.0);
        const qreal y = visor.center().y() + std::sin(i * 0.9) * visor.height() * 0.25;
        if (i == 0)
            onda.moveTo(x, y);
        else
            onda.lineTo(x, y);
    }
    p.drawPath(onda);
    p.setPen(Qt::NoPen);
    // A column of three lights at the box's right, 0.1w apart. Only the first one takes the
    // distinct colour.
    for (int i = 0; i < 3; ++i) {
        p.setBrush(i == 0 ? QColor(0x3c, 0xb3, 0x71) : QColor(0xb8, 0xc4, 0xd0));
        p.drawEllipse(QPointF(caixa.right() - w * 0.12, caixa.top() + w * (0.12 + 0.1 * i)), w * 0.03, w * 0.03);
    }
    p.setBrush(cor);
    // Eight terminals, 0.05w wide and 0.08w apart, along the box's foot.
    for (int i = 0; i < 8; ++i)
        p.drawRect(QRectF(caixa.left() + w * (0.08 + 0.08 * i), caixa.bottom() - w * 0.12, w * 0.05, w * 0.07));
}

void Seta(QPainter& p, const QPointF& de, const QPointF& para, const QColor& cor, qreal largura) {
    p.setPen(Traco(cor, largura));
    // The shaft is drawn before the length check, so a zero-length arrow still leaves a dot from
    // the round-capped pen.
    p.drawLine(de, para);
    const QPointF d = para - de;
    const qreal comp = std::hypot(d.x(), d.y());
    // With de equal to para there is no direction to point the head in, and the division below
    // would be by zero.
    if (comp <= 0) return;
    const QPointF u = d / comp;
    const QPointF n(-u.y(), u.x());
    const qreal ponta = largura * 2.2;
    QPolygonF cabeca;
    // The tip lies 0.6×ponta beyond para, and the two base corners lie ponta behind it and ponta
    // to each side. Example: "Voltar" at 18 pixels has largura 2.88, so ponta is 6.336 and the tip
    // lands 3.8 pixels past para.
    cabeca << para + u * ponta * 0.6 << para - u * ponta + n * ponta << para - u * ponta - n * ponta;
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawPolygon(cabeca);
}

// The plug of the connect button; `ligado` draws it plugged into its socket, else pulled out of it.
void Tomada(QPainter& p, const QRectF& r, bool ligado) {
    const qreal w = r.width();
    const QColor cor = ligado ? QColor(0x2f, 0x9e, 0x5b) : QColor(0x7a, 0x86, 0x94);
    // Unplugged, the plug body, its pins and its cable end all move left by 0.14w, which opens a
    // gap before the socket.
    const qreal folga = ligado ? 0 : w * 0.14;
    // Socket on the right.
    p.setPen(Qt::NoPen);
    p.setBrush(Cores::Titulo1);
    p.drawRoundedRect(QRectF(r.left() + w * 0.56, r.top() + w * 0.26, w * 0.22, w * 0.48), 2, 2);
    p.setPen(Traco(Cores::Titulo1, w * 0.07));
    // The cable leaving the socket runs to one pixel short of the right edge.
    p.drawLine(QPointF(r.left() + w * 0.78, r.center().y()), QPointF(r.right() - 1, r.center().y()));
    // Plug on the left, its pins towards the socket.
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawRoundedRect(QRectF(r.left() + w * 0.22 - folga, r.top() + w * 0.3, w * 0.24, w * 0.4), 2, 2);
    p.setPen(Traco(cor, w * 0.06));
    p.drawLine(QPointF(r.left() + w * 0.46 - folga, r.top() + w * 0.4),
               QPointF(r.left() + w * 0.56 - folga, r.top() + w * 0.4));
    p.drawLine(QPointF(r.left() + w * 0.46 - folga, r.top() + w * 0.6),
               QPointF(r.left() + w * 0.56 - folga, r.top() + w * 0.6));
    p.drawLine(QPointF(r.left() + 1, r.center().y()), QPointF(r.left() + w * 0.22 - folga, r.center().y()));
    // The unplugged state also gets a diagonal stroke across the gap between plug and socket. In
    // the table, "Conectar" shows this unplugged picture and "Desconectar" the plugged one.
    if (!ligado) {
        p.setPen(Traco(QColor(0xc0, 0x39, 0x2b), w * 0.07));
        p.drawLine(QPointF(r.left() + w * 0.42, r.top() + w * 0.12), QPointF(r.left() + w * 0.58, r.top() + w * 0.88));
    }
}

// A function-local static, so the table is built once, on first use, from whichever thread calls
// first. Each entry gives a name, the size drawn when none is asked for, and the function that
// draws into a rectangle of the size drawn.
const QHash<QString, std::pair<QSize, Desenho>>& Desenhos() {
    static const QHash<QString, std::pair<QSize, Desenho>> tabela = {
        {"BitmapDefault", {{28, 15}, [](QPainter& p, const QRectF& r) { BotaoJanela(p, r, false, 0); }}},
        {"MinimizarMove", {{28, 15}, [](QPainter& p, const QRectF& r) { BotaoJanela(p, r, false, 1); }}},
        {"MinimizarDown", {{28, 15}, [](QPainter& p, const QRectF& r) { BotaoJanela(p, r, false, 2); }}},
        {"FecharDefault", {{28, 15}, [](QPainter& p, const QRectF& r) { BotaoJanela(p, r, true, 0); }}},
        {"FecharPress", {{28, 15}, [](QPainter& p, const QRectF& r) { BotaoJanela(p, r, true, 1); }}},
        {"FecharDown", {{28, 15}, [](QPainter& p, const QRectF& r) { BotaoJanela(p, r, true, 2); }}},
        {"IconeConfiguracao",
         {{64, 64},
          [](QPainter& p, const QRectF& r) {
              // The sheet is narrowed by 10% of the width, and the gear covers the lower-right 52%
              // square, on top of the sheet's corner.
              Documento(p, r.adjusted(0, 0, -r.width() * 0.1, 0), Cores::Destaque);
              Engrenagem(
                  p,
                  QRectF(r.left() + r.width() * 0.45, r.top() + r.height() * 0.45, r.width() * 0.52, r.height() * 0.52),
                  QColor(0xe0, 0x8e, 0x1b));
          }}},
        {"IconeColeta",
         {{64, 64},
          [](QPainter& p, const QRectF& r) {
              const qreal w = r.width();
              // Bars of collected data and the arrow that brings them down.
              p.setPen(Qt::NoPen);
              const qreal alturas[] = {0.25, 0.42, 0.33, 0.55};
              for (int i = 0; i < 4; ++i) {
                  p.setBrush(i % 2 ? Cores::Destaque : Cores::Destaque.lighter(140));
                  p.drawRoundedRect(QRectF(r.left() + w * (0.1 + 0.12 * i), r.bottom() - w * (0.1 + alturas[i]),
                                           w * 0.09, w * alturas[i]),
                                    w * 0.02, w * 0.02);
              }
              // A downward arrow at 0.76w, from 0.1w to 0.62w below the top, to the right of the
              // bars.
              Seta(p, QPointF(r.left() + w * 0.76, r.top() + w * 0.1), QPointF(r.left() + w * 0.76, r.top() + w * 0.62),
                   QColor(0x2f, 0x9e, 0x5b), w * 0.09);
              p.setPen(Traco(Cores::Texto, w * 0.05));
              p.drawLine(QPointF(r.left() + w * 0.06, r.bottom() - w * 0.08),
                         QPointF(r.right() - w * 0.06, r.bottom() - w * 0.08));
          }}},
        {"IconeDiagnostico",
         {{64, 64},
          [](QPainter& p, const QRectF& r) {
              const qreal w = r.width();
              // A screen with a stand and a foot below it, all in the text colour. A pulse trace
              // is then drawn on the screen.
              const QRectF tela(r.left() + w * 0.08, r.top() + w * 0.14, w * 0.84, w * 0.58);
              p.setPen(Traco(Cores::Texto, w * 0.045));
              p.setBrush(QColor(0x1d, 0x3a, 0x2f));
              p.drawRoundedRect(tela, w * 0.05, w * 0.05);
              p.drawLine(QPointF(r.center().x(), tela.bottom()), QPointF(r.center().x(), r.bottom() - w * 0.12));
              p.drawLine(QPointF(r.left() + w * 0.3, r.bottom() - w * 0.1),
                         QPointF(r.right() - w * 0.3, r.bottom() - w * 0.1));
              // The flat trace rises, dips below the line, rises a little and returns to it
              // between 0.28w and 0.58w.
              QPainterPath pulso;
              const qreal y = tela.center().y();
              pulso.moveTo(tela.left() + w * 0.06, y);
              pulso.lineTo(tela.left() + w * 0.28, y);
              pulso.lineTo(tela.left() + w * 0.35, y - w * 0.18);
              pulso.lineTo(tela.left() + w * 0.45, y + w * 0.16);
              pulso.lineTo(tela.left() + w * 0.52, y - w * 0.06);
              pulso.lineTo(tela.left() + w * 0.58, y);
              pulso.lineTo(tela.right() - w * 0.06, y);
              p.setPen(Traco(QColor(0x7c, 0xf0, 0xa8), w * 0.045));
              p.setBrush(Qt::NoBrush);
              p.drawPath(pulso);
          }}},
        {"IconePreferencias",
         {{64, 64},
          [](QPainter& p, const QRectF& r) {
              const qreal w = r.width();
              // The knob position along each of the three slider lines, as fractions of the width.
              // The second knob takes a different colour.
              const qreal posicoes[] = {0.62, 0.3, 0.5};
              for (int i = 0; i < 3; ++i) {
                  const qreal y = r.top() + w * (0.22 + 0.28 * i);
                  p.setPen(Traco(Cores::Borda.darker(120), w * 0.06));
                  p.drawLine(QPointF(r.left() + w * 0.1, y), QPointF(r.right() - w * 0.1, y));
                  p.setPen(Traco(Cores::Texto, w * 0.03));
                  p.setBrush(i == 1 ? QColor(0xe0, 0x8e, 0x1b) : Cores::Destaque);
                  p.drawEllipse(QPointF(r.left() + w * posicoes[i], y), w * 0.09, w * 0.09);
              }
          }}},
        {"IconeLer",
         {{64, 64},
          [](QPainter& p, const QRectF& r) {
              const qreal w = r.width();
              // The logger is drawn at 80% of the size, shifted left and up, which leaves the
              // bottom-right for a rightward arrow at 0.82w.
              Equipamento(p, QRectF(r.left() - w * 0.04, r.top() + w * 0.02, w * 0.8, w * 0.8), Cores::Texto);
              Seta(p, QPointF(r.left() + w * 0.5, r.top() + w * 0.82),
                   QPointF(r.right() - w * 0.12, r.top() + w * 0.82), QColor(0x2f, 0x9e, 0x5b), w * 0.08);
          }}},
        {"IconeNovo",
         {{64, 64},
          [](QPainter& p, const QRectF& r) {
              Documento(p, r, Cores::Destaque);
              Mais(p, QPointF(r.left() + r.width() * 0.74, r.top() + r.height() * 0.74), r.width() * 0.17,
                   QColor(0x2f, 0x9e, 0x5b));
          }}},
        {"IconeAbrir", {{64, 64}, [](QPainter& p, const QRectF& r) { Pasta(p, r, QColor(0xe8, 0xb0, 0x3c)); }}},
        {"Pasta", {{20, 20}, [](QPainter& p, const QRectF& r) { Pasta(p, r, QColor(0xe8, 0xb0, 0x3c)); }}},
        {"Aviso",
         {{18, 18},
          [](QPainter& p, const QRectF& r) {
              QPolygonF tri;
              // The triangle is inset one pixel on each side, so its 1.2-pixel outline is not
              // clipped.
              tri << QPointF(r.center().x(), r.top() + 1) << QPointF(r.right() - 1, r.bottom() - 1)
                  << QPointF(r.left() + 1, r.bottom() - 1);
              p.setPen(Traco(QColor(0x9a, 0x60, 0x00), 1.2));
              p.setBrush(QColor(0xf5, 0xb8, 0x2e));
              p.drawPolygon(tri);
              // With round caps, the point drawn below becomes a dot as wide as the pen (0.11w),
              // under the mark's stroke.
              p.setPen(Traco(Qt::black, r.width() * 0.11));
              p.drawLine(QPointF(r.center().x(), r.top() + r.height() * 0.38),
                         QPointF(r.center().x(), r.top() + r.height() * 0.65));
              p.drawPoint(QPointF(r.center().x(), r.top() + r.height() * 0.8));
          }}},
        {"Info",
         {{24, 24},
          [](QPainter& p, const QRectF& r) {
              const qreal w = r.width();
              p.setPen(Qt::NoPen);
              p.setBrush(Cores::Destaque);
              p.drawEllipse(r.adjusted(1, 1, -1, -1));
              p.setPen(Traco(Qt::white, w * 0.13));
              p.drawLine(QPointF(r.center().x(), r.top() + w * 0.44), QPointF(r.center().x(), r.top() + w * 0.74));
              p.drawPoint(QPointF(r.center().x(), r.top() + w * 0.27));
          }}},
        {"Voltar",
         {{18, 18},
          [](QPainter& p, const QRectF& r) {
              // The arrow stops 5 pixels from the left edge because its head reaches 0.6×ponta
              // past that point. At 18 pixels that is about 3.8, so the tip lands about 1.2 pixels
              // inside the edge.
              Seta(p, QPointF(r.right() - 2, r.center().y()), QPointF(r.left() + 5, r.center().y()), Cores::Destaque,
                   r.width() * 0.16);
          }}},
        {"Seguinte",
         {{18, 18},
          [](QPainter& p, const QRectF& r) {
              Seta(p, QPointF(r.left() + 2, r.center().y()), QPointF(r.right() - 5, r.center().y()), Cores::Destaque,
                   r.width() * 0.16);
          }}},
        {"Salvar",
         {{32, 32},
          [](QPainter& p, const QRectF& r) {
              const qreal w = r.width();
              // The disk is inset 16% on every side. A white label strip sits across its top and a
              // lighter shutter across its foot, each narrower than the disk.
              const QRectF disco = r.adjusted(w * 0.16, w * 0.16, -w * 0.16, -w * 0.16);
              p.setPen(QPen(Cores::Titulo1, 1.2));
              p.setBrush(Cores::Titulo2);
              p.drawRoundedRect(disco, 2, 2);
              p.setPen(Qt::NoPen);
              p.setBrush(Qt::white);
              p.drawRect(QRectF(disco.left() + w * 0.12, disco.top(), disco.width() - w * 0.24, disco.height() * 0.36));
              p.setBrush(QColor(0xdd, 0xe6, 0xef));
              p.drawRect(QRectF(disco.left() + w * 0.1, disco.bottom() - disco.height() * 0.38, disco.width() - w * 0.2,
                                disco.height() * 0.38));
          }}},
        {"Conectar", {{32, 32}, [](QPainter& p, const QRectF& r) { Tomada(p, r, false); }}},
        {"Desconectar", {{32, 32}, [](QPainter& p, const QRectF& r) { Tomada(p, r, true); }}},
        {"Desfazer",
         {{32, 32},
          [](QPainter& p, const QRectF& r) {
              const qreal w = r.width();
              QPainterPath arco;
              // A single curve from the left, over the top and down to the lower right. Its
              // arrowhead is a separate filled triangle at the curve's start.
              arco.moveTo(r.left() + w * 0.3, r.top() + w * 0.42);
              arco.cubicTo(r.left() + w * 0.55, r.top() + w * 0.18, r.right() - w * 0.1, r.top() + w * 0.45,
                           r.right() - w * 0.22, r.bottom() - w * 0.2);
              p.setPen(Traco(Cores::Destaque, w * 0.1));
              p.setBrush(Qt::NoBrush);
              p.drawPath(arco);
              QPolygonF ponta;
              ponta << QPointF(r.left() + w * 0.14, r.top() + w * 0.5)
                    << QPointF(r.left() + w * 0.42, r.top() + w * 0.56)
                    << QPointF(r.left() + w * 0.3, r.top() + w * 0.28);
              p.setPen(Qt::NoPen);
              p.setBrush(Cores::Destaque);
              p.drawPolygon(ponta);
          }}},
        {"Fechar",
         {{32, 32},
          [](QPainter& p, const QRectF& r) {
              const qreal w = r.width();
              p.setPen(Qt::NoPen);
              p.setBrush(QColor(0xc0, 0x39, 0x2b));
              p.drawEllipse(r.adjusted(w * 0.14, w * 0.14, -w * 0.14, -w * 0.14));
              p.setPen(Traco(Qt::white, w * 0.09));
              // The cross sits in a square inset 36% on each side. At 32 pixels that is 11.52,
              // which leaves a square about 9 pixels wide inside the 22-pixel disc.
              const QRectF q = r.adjusted(w * 0.36, w * 0.36, -w * 0.36, -w * 0.36);
              p.drawLine(q.topLeft(), q.bottomRight());
              p.drawLine(q.bottomLeft(), q.topRight());
          }}},
        {"Ok",
         {{18, 18},
          [](QPainter& p, const QRectF& r) {
              p.setPen(Traco(QColor(0x2f, 0x9e, 0x5b), r.width() * 0.16));
              QPainterPath v;
              v.moveTo(r.left() + r.width() * 0.15, r.center().y());
              v.lineTo(r.left() + r.width() * 0.42, r.bottom() - r.height() * 0.2);
              v.lineTo(r.right() - r.width() * 0.12, r.top() + r.height() * 0.2);
              p.drawPath(v);
          }}},
        {"Cancelar",
         {{18, 18},
          [](QPainter& p, const QRectF& r) {
              p.setPen(Traco(QColor(0xc0, 0x39, 0x2b), r.width() * 0.16));
              // The cross is inset 22% on each side, so its 0.16w-wide round-capped strokes stay
              // inside the 18 pixels.
              const QRectF q = r.adjusted(r.width() * 0.22, r.height() * 0.22, -r.width() * 0.22, -r.height() * 0.22);
              p.drawLine(q.topLeft(), q.bottomRight());
              p.drawLine(q.bottomLeft(), q.topRight());
          }}},
        // A service indicator: on ("Check") or off ("Uncheck").
        {"Check",
         {{16, 16},
          [](QPainter& p, const QRectF& r) {
              p.setPen(Qt::NoPen);
              p.setBrush(QColor(0x2f, 0x9e, 0x5b));
              p.drawEllipse(r.adjusted(1, 1, -1, -1));
              p.setPen(Traco(Qt::white, r.width() * 0.14));
              QPainterPath v;
              v.moveTo(r.left() + r.width() * 0.28, r.center().y());
              v.lineTo(r.left() + r.width() * 0.45, r.bottom() - r.height() * 0.3);
              v.lineTo(r.right() - r.width() * 0.27, r.top() + r.height() * 0.3);
              p.drawPath(v);
          }}},
        {"Uncheck",
         {{16, 16},
          [](QPainter& p, const QRectF& r) {
              p.setPen(QPen(QColor(0x9d, 0xa5, 0xae), 1.2));
              p.setBrush(QColor(0xe4, 0xe8, 0xec));
              p.drawEllipse(r.adjusted(1.5, 1.5, -1.5, -1.5));
              p.setPen(Traco(QColor(0x9d, 0xa5, 0xae), r.width() * 0.12));
              // The cross in the off indicator is inset 34% on each side, smaller than the one in
              // "Cancelar".
              const QRectF q = r.adjusted(r.width() * 0.34, r.height() * 0.34, -r.width() * 0.34, -r.height() * 0.34);
              p.drawLine(q.topLeft(), q.bottomRight());
              p.drawLine(q.bottomLeft(), q.topRight());
          }}},
        // Adding to and removing from a list.
        {"Adicionar",
         {{18, 18},
          [](QPainter& p, const QRectF& r) { Mais(p, r.center(), r.width() * 0.42, QColor(0x2f, 0x9e, 0x5b)); }}},
        {"Remover",
         {{18, 18},
          [](QPainter& p, const QRectF& r) {
              // The same disc as "Mais" but with only the horizontal bar, in a different colour.
              const qreal raio = r.width() * 0.42;
              p.setPen(Qt::NoPen);
              p.setBrush(QColor(0xc0, 0x39, 0x2b));
              p.drawEllipse(r.center(), raio, raio);
              p.setPen(Traco(Qt::white, raio * 0.32));
              p.drawLine(r.center() + QPointF(-raio * 0.5, 0), r.center() + QPointF(raio * 0.5, 0));
          }}},
        {"Produto",
         {{150, 110},
          [](QPainter& p, const QRectF& r) {
              // The logger is a square 80% of the height, centred across the picture and raised by
              // 12% of its own size. The text underneath fills the bottom 22%.
              const qreal altura = r.height() * 0.8;
              Equipamento(p, QRectF(r.center().x() - altura / 2, r.top() - altura * 0.12, altura, altura),
                          Cores::Texto);
              QFont fonte = p.font();
              fonte.setBold(true);
              // The font size is 15% of the height, with a minimum of 8 pixels. At the default 110
              // pixels that gives 16.
              fonte.setPixelSize(qMax(8, int(r.height() * 0.15)));
              p.setFont(fonte);
              p.setPen(Cores::Titulo1);
              p.drawText(QRectF(r.left(), r.bottom() - r.height() * 0.22, r.width(), r.height() * 0.22),
                         Qt::AlignCenter, QStringLiteral("Veltracordo"));
          }}},
        {"Moldura",
         {{120, 80},
          [](QPainter& p, const QRectF& r) {
              // The frame is inset 1.5 pixels on the top and left and 2.5 pixels on the right and
              // bottom. This leaves room for the shadow copy drawn 1.5 pixels right and down.
              const QRectF area = r.adjusted(1.5, 1.5, -2.5, -2.5);
              p.setPen(Qt::NoPen);
              p.setBrush(QColor(0, 0, 0, 28));
              p.drawRoundedRect(area.translated(1.5, 1.5), 9, 9);
              QLinearGradient g(area.topLeft(), area.bottomLeft());
              g.setColorAt(0, Qt::white);
              g.setColorAt(1, QColor(0xe9, 0xf0, 0xf7));
              p.setPen(QPen(Cores::Borda, 1));
              p.setBrush(g);
              p.drawRoundedRect(area, 9, 9);
          }}},
        {"BarraTitulo",
         {{600, 40},
          [](QPainter& p, const QRectF& r) {
              QLinearGradient g(r.topLeft(), r.bottomLeft());
              g.setColorAt(0, Cores::Titulo2);
              g.setColorAt(1, Cores::Titulo1);
              p.fillRect(r, g);
              // A faint trace of a recorded signal across the bar.
              QPainterPath onda;
              // The faint trace is sampled every 4 pixels across the whole width, for 151 points
              // at the default 600. Two sines of different periods are added, with amplitudes of
              // 18% and 5% of the height.
              for (int x = 0; x <= int(r.width()); x += 4) {
                  const qreal y =
                      r.center().y() + std::sin(x / 23.0) * r.height() * 0.18 + std::sin(x / 7.0) * r.height() * 0.05;
                  if (x == 0)
                      onda.moveTo(r.left() + x, y);
                  else
                      onda.lineTo(r.left() + x, y);
              }
              p.setPen(QPen(QColor(255, 255, 255, 28), 2));
              p.drawPath(onda);
          }}},
    };
    return tabela;
}

}  // namespace

namespace {

// The key joins the name and size, for example "Ok:18x18". The same picture at two sizes is
// therefore prepared and cached separately.
QString Chave(const QString& nome, QSize tamanho) {
    return QStringLiteral("%1:%2x%3").arg(nome).arg(tamanho.width()).arg(tamanho.height());
}

QImage Desenhar(const Desenho& desenho, QSize tamanho) {
    // A transparent premultiplied ARGB image, drawn with antialiasing into a rectangle at the
    // origin of exactly the image's size. The painter is ended before the image is returned, so no
    // painter still holds it.
    QImage imagem(tamanho, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    desenho(p, QRectF(QPointF(0, 0), QSizeF(tamanho)));
    p.end();
    return imagem;
}

// The pictures asked for ahead: those still to be drawn, and those drawn and not yet fetched.
struct T_adiantadas {
    // Guards both collections below. Both PrepararImagens' callers and the pool thread that draws
    // take it.
    std::mutex trava;
    // Signalled each time a queued drawing is stored in prontas, which wakes ObterImagem if it is
    // waiting for that key.
    std::condition_variable desenhada;
    // The keys queued and not yet drawn. A key is in at most one of the two collections at a time.
    QSet<QString> pendentes;
    // Finished images waiting to be fetched. ObterImagem takes each one out, so an image is held
    // here only until its first fetch.
    QHash<QString, QImage> prontas;
};

// A single static instance, shared by the threads that queue or fetch pictures and the pool thread
// that draws them.
T_adiantadas& Adiantadas() {
    static T_adiantadas adiantadas;
    return adiantadas;
}

}  // namespace

// This path bypasses both the pixmap cache and the prepared images, so every call draws anew. An
// empty size takes the table's default.
QImage DesenharImagem(const QString& nome, QSize tamanho) {
    const auto& tabela = Desenhos();
    const auto it = tabela.constFind(nome);
    if (it == tabela.cend()) return QImage();
    return Desenhar(it->second, tamanho.isEmpty() ? it->first : tamanho);
}

// Marks each key pending while holding the lock, before any drawing starts. An ObterImagem for
// that key therefore waits for this drawing rather than drawing the picture a second time. Unknown
// names are skipped. Keys already pending or ready, including repeats within the same list, are
// queued only once.
void PrepararImagens(const QList<QPair<QString, QSize>>& pedidos) {
    const auto& tabela = Desenhos();
    std::vector<std::function<void()>> trabalho;
    T_adiantadas& adiantadas = Adiantadas();
    {
        std::lock_guard trava(adiantadas.trava);
        for (const auto& [nome, pedido] : pedidos) {
            const auto it = tabela.constFind(nome);
            if (it == tabela.cend()) continue;
            const QSize tamanho = pedido.isEmpty() ? it->first : pedido;
            const QString chave = Chave(nome, tamanho);
            if (adiantadas.pendentes.contains(chave) || adiantadas.prontas.contains(chave)) continue;
            adiantadas.pendentes.insert(chave);
            // The task holds a reference to the static record and its own copy of the drawing
            // function. It draws outside the lock and takes the lock only to store the result.
            trabalho.push_back([&adiantadas, desenho = it->second, tamanho, chave] {
                QImage imagem = Desenhar(desenho, tamanho);
                std::lock_guard trava(adiantadas.trava);
                adiantadas.prontas.insert(chave, std::move(imagem));
                adiantadas.pendentes.remove(chave);
                // notify_all rather than notify_one, because several waiters may be blocked on
                // different keys and each must recheck its own.
                adiantadas.desenhada.notify_all();
            });
        }
    }
    // When nothing new was queued, no job is sent to the pool.
    if (trabalho.empty()) return;
    // On a thread of Qt's own pool: a drawing made there is not split again among the pool's threads, as
    // one made on the window's thread is (a stroke or a fill over many rows), which at start-up would first
    // start those threads and then wait for them.
    QThreadPool::globalInstance()->start([trabalho = std::move(trabalho)] {
        // All pictures of one request are drawn one after another in a single pool job, in the
        // order they were asked for.
        for (const auto& desenhar : trabalho) desenhar();
    });
}

QPixmap ObterImagem(const QString& nome, QSize tamanho) {
    const auto& tabela = Desenhos();
    const auto it = tabela.constFind(nome);
    if (it == tabela.cend()) return QPixmap();
    if (tamanho.isEmpty()) tamanho = it->first;
    // A function-local static that is never emptied. Every name and size ever asked for keeps its
    // pixmap for the life of the program.
    static QHash<QString, QPixmap> cache;
    const QString chave = Chave(nome, tamanho);
    const auto feito = cache.constFind(chave);
    if (feito != cache.cend()) return *feito;
    QImage imagem;
    {
        T_adiantadas& adiantadas = Adiantadas();
        std::unique_lock trava(adiantadas.trava);
        // The wait returns at once for a key that was never queued or is already drawn. It blocks
        // only while PrepararImagens has this key pending.
        adiantadas.desenhada.wait(trava, [&] { return !adiantadas.pendentes.contains(chave); });
        // take removes the image from prontas, so the record does not keep a copy alongside the
        // cache. The result is a null image when nothing was prepared for this key.
        imagem = adiantadas.prontas.take(chave);
    }
    // Pictures that were not prepared ahead are drawn here on the calling thread.
    if (imagem.isNull()) imagem = Desenhar(it->second, tamanho);
    // As drawn, with its alpha channel also where every pixel is opaque.
    const QPixmap pronta = QPixmap::fromImage(std::move(imagem), Qt::NoOpaqueDetection);
    cache.insert(chave, pronta);
    return pronta;
}
