/*
 * A label that acts as a button: a pressed flag turns a left press and release inside it into
 * Clicado, and its enter, leave and press signals let CriarImagemTitulo swap among three named
 * pictures.
 */
#include "widgets/Imagemclicavel.h"

#include "widgets/Recursosimagens.h"

#include <QMouseEvent>

CImagemClicavel::CImagemClicavel(QWidget* pai) : QLabel(pai) { setCursor(Qt::PointingHandCursor); }

void CImagemClicavel::mousePressEvent(QMouseEvent* evento) {
    // Any button emits MousePressionado and shows the pressed picture, but only a left press arms
    // Clicado.
    m_pressionado = evento->button() == Qt::LeftButton;
    emit MousePressionado();
    evento->accept();
}

void CImagemClicavel::mouseReleaseEvent(QMouseEvent* evento) {
    // A release outside the picture, or one ending a non-left press, clears the flag without a
    // click.
    const bool clique =
        m_pressionado && evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint());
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

CImagemClicavel* CriarImagemTitulo(QWidget* janela, const QString& nome, const QRect& area, const QString& normal,
                                   const QString& sobre, const QString& pressionada) {
    auto* imagem = new CImagemClicavel(janela);
    imagem->setObjectName(nome);
    imagem->setGeometry(area);
    imagem->setPixmap(ObterImagem(normal));
    // After a release the pressed picture stays until the mouse leaves, which restores the normal
    // one.
    QObject::connect(imagem, &CImagemClicavel::MouseEntrou, imagem,
                     [imagem, sobre] { imagem->setPixmap(ObterImagem(sobre)); });
    QObject::connect(imagem, &CImagemClicavel::MousePressionado, imagem,
                     [imagem, pressionada] { imagem->setPixmap(ObterImagem(pressionada)); });
    QObject::connect(imagem, &CImagemClicavel::MouseSaiu, imagem,
                     [imagem, normal] { imagem->setPixmap(ObterImagem(normal)); });
    return imagem;
}

// FecharPress shows under the mouse, FecharDown while pressed.
CImagemClicavel* CriarImagemFechar(QWidget* janela, const QString& nome, const QRect& area) {
    return CriarImagemTitulo(janela, nome, area, QStringLiteral("FecharDefault"), QStringLiteral("FecharPress"),
                             QStringLiteral("FecharDown"));
}
