#pragma once
// Controls that show a text from the data (a recipient's address, a channel's tag) in less room than the
// longest such text takes. What does not fit is cut from its middle and shown as "…": two texts that share
// their beginning (two recipients of one domain, two tags of one plant) still differ on the screen by their
// ends. The whole text comes on hover.
//
// Only the drawing is shortened, as it is painted: the control's text stays whole (what the program and the
// language file set, what the program reads back), and a new text or a new width is drawn shortened anew
// with nothing more to do.

#include <QCheckBox>
#include <QLineEdit>

// A check box whose text is cut in its middle when its room is short.
class CCaixaMarcacaoAbreviada : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

    // The text as the box draws it in the room it has now.
    QString ObterTextoMostrado() const;

protected:
    void paintEvent(QPaintEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    int LarguraTexto() const;
};

// An editable list's field (QComboBox::setLineEdit): while the user is not typing in it, its text is drawn
// cut in its middle when its room is short; once it has the focus it is the plain field, whole and scrolling.
// Made with its list as its parent, the whole text comes on hover over the list's button as well.
class CEditAbreviado : public QLineEdit {
    Q_OBJECT
public:
    explicit CEditAbreviado(QWidget* pai = nullptr);

    // The text as the field draws it while not typed into.
    QString ObterTextoMostrado() const;

protected:
    void paintEvent(QPaintEvent* evento) override;
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QRect AreaTexto() const;
};
