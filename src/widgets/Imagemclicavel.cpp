#include "widgets/Imagemclicavel.h"

#include <QMouseEvent>

CImagemClicavel::CImagemClicavel(QWidget* pai) : QLabel(pai) { setCursor(Qt::PointingHandCursor); }

void CImagemClicavel::mousePressEvent(QMouseEvent* evento) {
    m_pressionado = evento->button() == Qt::LeftButton;
    emit MousePressionado();
    evento->accept();
}

void CImagemClicavel::mouseReleaseEvent(QMouseEvent* evento) {
    const bool clique = m_pressionado && evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint());
    m_pressionado = false;
    evento->accept();
    if (clique) emit Clicado();
}

void CImagemClicavel::enterEvent(QEnterEvent* evento) {
    QLabel::enterEvent(evento);
    emit MouseEntrou();
}

void CImagemClicavel::leaveEvent(QEvent* evento) {
    QLabel::leaveEvent(evento);
    emit MouseSaiu();
}
