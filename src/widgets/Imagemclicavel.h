#pragma once
// A picture that reacts to the mouse like a button: the windows' icons beside their commands, and the
// minimise and close pictures of the borderless windows with their hover pictures.

#include <QLabel>
#include <QRect>
#include <QString>

class CImagemClicavel : public QLabel {
    Q_OBJECT
public:
    explicit CImagemClicavel(QWidget* pai = nullptr);

signals:
    void Clicado();  // left button pressed and released over the picture
    void MouseEntrou();
    void MouseSaiu();
    void MousePressionado();  // any button down

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;

private:
    bool m_pressionado = false;
};

// A picture of a title bar (minimise, close): `normal` at rest, `sobre` under the mouse, `pressionada` while
// a button is down. The window connects its click itself.
CImagemClicavel* CriarImagemTitulo(QWidget* janela, const QString& nome, const QRect& area, const QString& normal,
                                   const QString& sobre, const QString& pressionada);
// The close picture of a title bar.
CImagemClicavel* CriarImagemFechar(QWidget* janela, const QString& nome, const QRect& area);
