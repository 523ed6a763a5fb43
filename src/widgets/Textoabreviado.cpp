#include "widgets/Textoabreviado.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>

namespace {

// Hovered: the whole text when it is drawn shortened, then the tooltip the control was given, if any. False
// when the control's own tooltip (or none) is what hovering shows.
bool MostrarDicaInteira(QWidget* controle, QEvent* evento, const QString& texto, const QString& mostrado) {
    if (evento->type() != QEvent::ToolTip || mostrado == texto) return false;
    const QString dica = controle->toolTip().isEmpty() ? texto : texto + u'\n' + controle->toolTip();
    QToolTip::showText(static_cast<QHelpEvent*>(evento)->globalPos(), dica, controle);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// CCaixaMarcacaoAbreviada

int CCaixaMarcacaoAbreviada::LarguraTexto() const {
    QStyleOptionButton opcao;
    initStyleOption(&opcao);
    // The room the style gives the text (past the indicator), and no more than the box's width less what its
    // size for a text adds around the text: the room the box's size is measured by.
    const int conteudo = style()->subElementRect(QStyle::SE_CheckBoxContents, &opcao, this).width();
    QSize nada(0, fontMetrics().height());
    if (!icon().isNull()) nada = QSize(iconSize().width() + 4, std::max(nada.height(), iconSize().height()));
    const int emVolta = style()->sizeFromContents(QStyle::CT_CheckBox, &opcao, nada, this).width();
    int largura = std::min(conteudo, width() - emVolta + nada.width());
    if (!icon().isNull()) largura -= iconSize().width() + 4;
    return std::max(largura, 0);
}

QString CCaixaMarcacaoAbreviada::ObterTextoMostrado() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, LarguraTexto(), Qt::TextShowMnemonic);
}

void CCaixaMarcacaoAbreviada::paintEvent(QPaintEvent*) {
    QStylePainter pintor(this);
    QStyleOptionButton opcao;
    initStyleOption(&opcao);
    opcao.text = ObterTextoMostrado();
    pintor.drawControl(QStyle::CE_CheckBox, opcao);
}

bool CCaixaMarcacaoAbreviada::event(QEvent* evento) {
    if (MostrarDicaInteira(this, evento, text(), ObterTextoMostrado())) return true;
    return QCheckBox::event(evento);
}

// ---------------------------------------------------------------------------------------------------
// CEditAbreviado

namespace {
// The field's own margins about its text, inside the style's room for its contents.
constexpr int MargemHorizontalEdit = 2;
}  // namespace

CEditAbreviado::CEditAbreviado(QWidget* pai) : QLineEdit(pai) {
    if (auto* lista = qobject_cast<QComboBox*>(pai)) lista->installEventFilter(this);
}

QRect CEditAbreviado::AreaTexto() const {
    QStyleOptionFrame opcao;
    initStyleOption(&opcao);
    const QRect conteudo =
        style()->subElementRect(QStyle::SE_LineEditContents, &opcao, this).marginsRemoved(textMargins());
    return conteudo.adjusted(MargemHorizontalEdit, 0, -MargemHorizontalEdit, 0);
}

QString CEditAbreviado::ObterTextoMostrado() const {
    // A field hidden as a password is never shortened: its dots are no text to tell apart.
    if (echoMode() != QLineEdit::Normal) return text();
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, AreaTexto().width());
}

void CEditAbreviado::paintEvent(QPaintEvent* evento) {
    // Typed into, the field is the plain one: the cursor and the selection stand in the whole text.
    const QString mostrado = hasFocus() ? text() : ObterTextoMostrado();
    if (mostrado == text()) {
        QLineEdit::paintEvent(evento);
        return;
    }
    // Drawn as the field draws itself: its panel, then the text in its line, centred in its height.
    QPainter pintor(this);
    QStyleOptionFrame opcao;
    initStyleOption(&opcao);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opcao, &pintor, this);
    const QRect area = AreaTexto();
    pintor.setClipRect(area);
    pintor.setPen(palette().text().color());
    const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    pintor.drawText(area, int(horizontal | Qt::AlignVCenter), mostrado);
}

bool CEditAbreviado::event(QEvent* evento) {
    if (MostrarDicaInteira(this, evento, text(), ObterTextoMostrado())) return true;
    return QLineEdit::event(evento);
}

bool CEditAbreviado::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == parent() && MostrarDicaInteira(static_cast<QWidget*>(objeto), evento, text(), ObterTextoMostrado()))
        return true;
    return QLineEdit::eventFilter(objeto, evento);
}
