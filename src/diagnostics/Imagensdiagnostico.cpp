/*
 * Draws the diagnostics screen's pictures with QPainter instead of loading them from files.
 * ObterImagemDiagnostico looks a name up in a fixed table of side lengths and drawing functions,
 * and Desenhar runs the chosen function on a fresh transparent pixmap. Every drawing function
 * works in logical units on a square of the table's side, 24 or 20, so a picture keeps its size on
 * any display scale.
 */
#include "diagnostics/Imagensdiagnostico.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace {

using Desenho = std::function<void(QPainter&)>;

// The pixmap has lado × scale real pixels but reports the scale as its device pixel ratio, so the
// painter still draws in a lado × lado square. For example, lado 24 at ratio 2 gives a 48 × 48
// pixmap drawn with 0–24 coordinates. Without a running application the scale is 1.
QPixmap Desenhar(int lado, const Desenho& desenho) {
    const qreal escala = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap imagem(QSize(lado, lado) * escala);
    imagem.setDevicePixelRatio(escala);
    // A new QPixmap's pixels are undefined, so it is cleared first; everything outside the shape
    // stays see-through.
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    desenho(p);
    return imagem;
}

// A green disc of diameter 22 inset by 1 on the 24 grid, with a white tick over it drawn as an
// open path, hence no brush.
void Check(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x9d, 0x3a));
    p.drawEllipse(QRectF(1, 1, 22, 22));
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath v;
    v.moveTo(6.5, 12.5);
    v.lineTo(10.5, 16.5);
    v.lineTo(17.5, 8);
    p.setBrush(Qt::NoBrush);
    p.drawPath(v);
}

void Uncheck(QPainter& p) {
    QPolygonF octogono;
    for (int k = 0; k < 8; ++k) {
        // Starting at 22.5° and stepping by 45° puts the corners off the axes, so the octagon has
        // flat top, bottom and side edges. The corners are 11 from the centre (12, 12), which fits
        // the 24 square.
        const double a = (22.5 + 45.0 * k) * 3.14159265358979 / 180.0;
        octogono << QPointF(12 + 11 * std::cos(a), 12 + 11 * std::sin(a));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf0, 0x8a, 0x1c));
    p.drawPolygon(octogono);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(16, 16));
    p.drawLine(QPointF(16, 8), QPointF(8, 16));
}

// A screen with a keypad: the HMI.
void Ihm(QPainter& p) {
    p.setPen(QPen(QColor(0x3a, 0x4a, 0x5c), 1.2));
    p.setBrush(QColor(0xd8, 0xde, 0xe6));
    p.drawRoundedRect(QRectF(3, 2, 18, 20), 2.5, 2.5);
    p.setBrush(QColor(0x6c, 0xb4, 0xe8));
    p.drawRect(QRectF(6, 5, 12, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3a, 0x4a, 0x5c));
    // Two rows of three keys under the display: 4 apart across and 3.5 apart down.
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 3; ++c) p.drawRect(QRectF(6.5 + 4 * c, 14.5 + 3.5 * l, 2.5, 2));
}

void PenDrive(QPainter& p) {
    p.setPen(QPen(QColor(0x3a, 0x4a, 0x5c), 1.2));
    p.setBrush(QColor(0xb8, 0xc2, 0xcc));
    p.drawRect(QRectF(8, 2, 8, 6));
    p.setBrush(QColor(0x2b, 0x6c, 0xa8));
    p.drawRoundedRect(QRectF(6, 8, 12, 14), 2, 2);
}

void Flash(QPainter& p) {
    p.setPen(QPen(QColor(0x3a, 0x4a, 0x5c), 1.2));
    // Four pins above the body, from 2 to 5, and four below, from 19 to 22, spaced 3.3 apart. They
    // meet the body's top at 5 and its bottom at 19.
    for (int k = 0; k < 4; ++k) {
        p.drawLine(QPointF(7 + 3.3 * k, 2), QPointF(7 + 3.3 * k, 5));
        p.drawLine(QPointF(7 + 3.3 * k, 19), QPointF(7 + 3.3 * k, 22));
    }
    p.setBrush(QColor(0x33, 0x33, 0x3a));
    p.drawRect(QRectF(4, 5, 16, 14));
    p.setPen(QPen(QColor(0xcc, 0xcc, 0xcc), 1));
    p.drawEllipse(QPointF(7.5, 8.5), 1.2, 1.2);
}

void CartaoSD(QPainter& p) {
    QPolygonF cartao{QPointF(6, 2), QPointF(15, 2), QPointF(19, 6), QPointF(19, 22), QPointF(6, 22)};
    p.setPen(QPen(QColor(0x3a, 0x4a, 0x5c), 1.2));
    p.setBrush(QColor(0x2d, 0x36, 0x40));
    p.drawPolygon(cartao);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe8, 0xb0, 0x3c));
    // Four gold contacts along the top of the card, 2.6 apart.
    for (int k = 0; k < 4; ++k) p.drawRect(QRectF(8 + 2.6 * k, 3.5, 1.6, 4));
}

void Iniciar(QPainter& p) {
    p.setPen(QPen(QColor(0x1e, 0x6e, 0x2a), 1));
    p.setBrush(QColor(0x2e, 0xa8, 0x3e));
    p.drawPolygon(QPolygonF{QPointF(5, 3), QPointF(17, 10), QPointF(5, 17)});
}

void Finalizar(QPainter& p) {
    p.setPen(QPen(QColor(0x8a, 0x18, 0x18), 1));
    p.setBrush(QColor(0xd0, 0x30, 0x30));
    p.drawRect(QRectF(4, 4, 12, 12));
}

void Relogio(QPainter& p) {
    p.setPen(QPen(QColor(0x2b, 0x6c, 0xa8), 1.6));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(2, 2, 16, 16));
    p.setPen(QPen(QColor(0x1c, 0x2e, 0x42), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(10, 5));
    p.drawLine(QPointF(10, 10), QPointF(13.5, 12));
}

}  // namespace

QPixmap ObterImagemDiagnostico(const QString& nome) {
    // Built on the first call and shared by all later ones; each entry pairs the side length with
    // its drawing.
    static const QHash<QString, QPair<int, Desenho>> desenhos{
        {"Check", {24, Check}},
        {"Uncheck", {24, Uncheck}},
        {"IHM", {24, Ihm}},
        {"PenDrive", {24, PenDrive}},
        {"Flash", {24, Flash}},
        {"CartaoSD", {24, CartaoSD}},
        {"IniciarRegistro", {20, Iniciar}},
        {"FinalizarRegistro", {20, Finalizar}},
        {"Relogio", {20, Relogio}},
    };
    const auto it = desenhos.constFind(nome);
    // An unknown name gives a null QPixmap rather than a blank picture of some size.
    if (it == desenhos.constEnd()) return QPixmap();
    return Desenhar(it->first, it->second);
}
