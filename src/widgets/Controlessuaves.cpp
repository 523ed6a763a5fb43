/*
 * Paints and drives the program's own light-style controls on top of Qt widgets: the panel and the
 * slider draw themselves as rounded shapes in palette colours, a heading label can drag its
 * window, tab pages pass their captions to the tab bar, and an edit keeps a separate label just
 * above it. Each control keeps its captions and flags, and each caption setter re-lays out or
 * repaints so the drawn text follows. The labelled edit's label is a sibling in the same parent,
 * not a child, so the edit's moves, resizes, visibility, enabling and reparenting are copied onto
 * it by hand.
 */
#include "widgets/Controlessuaves.h"

#include <QAction>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QWindow>

#include <algorithm>

// A hint in the form "short|long" gives its second part, or its first when the second is empty
// ("Save|" gives "Save", "a|b|c" gives "b"); a hint without '|' is used whole. Widgets get a
// tooltip, actions a tooltip and a status tip, and other objects nothing.
void DefinirDica(QObject* componente, const QString& dica) {
    QString texto = dica;
    const QStringList partes = dica.split(u'|');
    if (partes.size() >= 2) texto = partes.at(1).isEmpty() ? partes.at(0) : partes.at(1);
    if (auto* widget = qobject_cast<QWidget*>(componente)) {
        widget->setToolTip(texto);
    } else if (auto* acao = qobject_cast<QAction*>(componente)) {
        acao->setToolTip(texto);
        acao->setStatusTip(texto);
    }
}

// ---------------------------------------------------------------------------------------------------
// CPainelSuave

namespace {
// The height of the caption band: the font's line height plus 8 pixels. The margins and the
// painting both use it, so the contents start just under the band.
int AlturaFaixa(const QWidget* w) { return w->fontMetrics().height() + 8; }
}  // namespace

CPainelSuave::CPainelSuave(QWidget* pai) : QFrame(pai) { AjustarMargens(); }

void CPainelSuave::DefinirCaption(const QString& caption) {
    if (caption == m_caption) return;
    m_caption = caption;
    AjustarMargens();
    update();
}

// With a caption the top margin is the band height plus 4, so child layouts sit below the painted
// band. Without one, every side gets 4.
void CPainelSuave::AjustarMargens() { setContentsMargins(4, m_caption.isEmpty() ? 4 : AlturaFaixa(this) + 4, 4, 4); }

void CPainelSuave::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A half-pixel inset puts the 1-pixel antialiased outline on pixel centres, inside the widget.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fundo(area.topLeft(), area.bottomLeft());
    fundo.setColorAt(0, palette().base().color());
    fundo.setColorAt(1, palette().window().color());
    p.setPen(palette().mid().color());
    p.setBrush(fundo);
    p.drawRoundedRect(area, 6, 6);
    if (m_caption.isEmpty()) return;

    // The band has the panel's corner radius, so it covers the panel's rounded top.
    const QRectF faixa(area.left(), area.top(), area.width(), AlturaFaixa(this));
    QLinearGradient cor(faixa.topLeft(), faixa.bottomLeft());
    cor.setColorAt(0, palette().highlight().color().lighter(130));
    cor.setColorAt(1, palette().highlight().color());
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawRoundedRect(faixa, 6, 6);
    QFont negrito = font();
    negrito.setBold(true);
    p.setFont(negrito);
    p.setPen(palette().highlightedText().color());
    p.drawText(faixa.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
}

// ---------------------------------------------------------------------------------------------------
// CRotuloSuave

CRotuloSuave::CRotuloSuave(QWidget* pai) : CRotuloSuave(QString(), pai) {}

CRotuloSuave::CRotuloSuave(const QString& caption, QWidget* pai) : QLabel(caption, pai) {
    QFont fonte = font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.4);
    setFont(fonte);
}

void CRotuloSuave::DefinirCaption(const QString& caption) { setText(caption); }

// Pressionado is emitted on every press, whether or not the label drags its window.
void CRotuloSuave::mousePressEvent(QMouseEvent* evento) {
    emit Pressionado();
    if (!m_arrastaJanela) {
        QLabel::mousePressEvent(evento);
        return;
    }
    // The window manager moves the window where it can; elsewhere the label moves it by hand.
    QWindow* janela = window()->windowHandle();
    if (janela && janela->startSystemMove()) return;
    m_arrastando = true;
    // The offset from the window frame's top-left to the cursor, kept during the drag so the
    // window moves with the cursor at that same offset.
    m_deslocamento = evento->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void CRotuloSuave::mouseMoveEvent(QMouseEvent* evento) {
    if (m_arrastando) {
        window()->move(evento->globalPosition().toPoint() - m_deslocamento);
        return;
    }
    QLabel::mouseMoveEvent(evento);
}

void CRotuloSuave::mouseReleaseEvent(QMouseEvent* evento) {
    // Any release ends a drag the label does by hand.
    m_arrastando = false;
    QLabel::mouseReleaseEvent(evento);
}

// ---------------------------------------------------------------------------------------------------
// CPaginaAba and CPaginadorAbas

CPaginaAba::CPaginaAba(const QString& caption, QWidget* pai) : QWidget(pai), m_caption(caption) {}

// Only the caption is stored when the page is not in a tab widget.
void CPaginaAba::DefinirCaption(const QString& caption) {
    m_caption = caption;
    // Inside a tab widget the page sits in its stack; the tab text is the caption shown.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* abas = qobject_cast<QTabWidget*>(w)) {
            const int indice = abas->indexOf(this);
            if (indice >= 0) abas->setTabText(indice, caption);
            break;
        }
        if (!qobject_cast<QStackedWidget*>(w)) break;
    }
}

CPaginadorAbas::CPaginadorAbas(QWidget* pai) : QTabWidget(pai) {
    // m_anterior holds the index from the previous change, so PaginaMudou gets the old index and
    // then the new one. The new one is -1 once no tab is left.
    connect(this, &QTabWidget::currentChanged, this, [this](int atual) {
        const int anterior = m_anterior;
        m_anterior = atual;
        emit PaginaMudou(anterior, atual);
    });
}

// The tab text is the page's caption at the time it is added.
int CPaginadorAbas::AdicionarPagina(CPaginaAba* pagina) { return addTab(pagina, pagina->ObterCaption()); }

CPaginaAba* CPaginadorAbas::ObterPagina(int indice) const { return qobject_cast<CPaginaAba*>(widget(indice)); }

// ---------------------------------------------------------------------------------------------------
// CDeslizadorSuave

CDeslizadorSuave::CDeslizadorSuave(QWidget* pai) : QWidget(pai) {
    // StrongFocus lets the keyboard reach the slider, so Space can toggle it.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void CDeslizadorSuave::DefinirCaptionDesligado(const QString& caption) {
    m_captionDesligado = caption;
    // sizeHint depends on both captions, so the layout must ask for it again.
    updateGeometry();
    update();
}

void CDeslizadorSuave::DefinirCaptionLigado(const QString& caption) {
    m_captionLigado = caption;
    updateGeometry();
    update();
}

// A change made by code does not emit EstadoMudou; only AlternarPeloUsuario does.
void CDeslizadorSuave::DefinirLigado(bool ligado) {
    if (ligado == m_ligado) return;
    m_ligado = ligado;
    update();
}

// Width is the wider caption, plus room for the knob (the height), plus 24. For example, a
// 16-pixel font gives a height of 26, and captions 30 and 40 wide give 40 + 26 + 24 = 90.
QSize CDeslizadorSuave::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    const int altura = fm.height() + 10;
    const int texto = std::max(fm.horizontalAdvance(m_captionDesligado), fm.horizontalAdvance(m_captionLigado));
    return {texto + altura + 24, altura};
}

void CDeslizadorSuave::AlternarPeloUsuario() {
    // A disabled slider ignores both clicks and Space.
    if (!isEnabled()) return;
    m_ligado = !m_ligado;
    update();
    emit EstadoMudou(m_ligado);
}

void CDeslizadorSuave::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::LeftButton) {
        AlternarPeloUsuario();
        return;
    }
    QWidget::mousePressEvent(evento);
}

void CDeslizadorSuave::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Space) {
        AlternarPeloUsuario();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void CDeslizadorSuave::keyReleaseEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Space) return;  // the press did the work
    QWidget::keyReleaseEvent(evento);
}

void CDeslizadorSuave::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF trilho = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal raio = trilho.height() / 2;
    // On is a fixed green and off is the palette's mid colour; a disabled slider lightens either
    // one. The outline takes the highlight colour while the slider has focus.
    QColor cor = m_ligado ? QColor(60, 160, 75) : palette().mid().color();
    if (!isEnabled()) cor = cor.lighter(140);
    p.setPen(hasFocus() ? palette().highlight().color() : cor.darker(120));
    p.setBrush(cor);
    p.drawRoundedRect(trilho, raio, raio);

    // The knob is the track height minus 4 across, set 2 pixels in from the right end when on and
    // from the left end when off.
    const qreal diametro = trilho.height() - 4;
    const QRectF botao(m_ligado ? trilho.right() - diametro - 2 : trilho.left() + 2, trilho.top() + 2, diametro,
                       diametro);
    p.setPen(Qt::NoPen);
    p.setBrush(palette().base());
    p.drawEllipse(botao);

    // The caption is centred in the part of the track the knob leaves free.
    QRectF areaTexto = trilho;
    if (m_ligado)
        areaTexto.setRight(botao.left());
    else
        areaTexto.setLeft(botao.right());
    p.setPen(m_ligado ? QColor(Qt::white) : palette().windowText().color());
    p.drawText(areaTexto, Qt::AlignCenter, ObterCaptionAtual());
}

// ---------------------------------------------------------------------------------------------------
// CTextoEstatico

CTextoEstatico::CTextoEstatico(QWidget* pai) : CTextoEstatico(QString(), pai) {}

CTextoEstatico::CTextoEstatico(const QString& caption, QWidget* pai) : QLabel(caption, pai) {}

// ---------------------------------------------------------------------------------------------------
// CEditRotulado

CEditRotulado::CEditRotulado(QWidget* pai) : CEditRotulado(QString(), pai) {}

CEditRotulado::CEditRotulado(const QString& captionRotulo, QWidget* pai)
    : QLineEdit(pai), m_rotulo(new QLabel(captionRotulo, pai)) {
    m_rotulo->setBuddy(this);
    PosicionarRotulo();
}

CEditRotulado::~CEditRotulado() { delete m_rotulo; }

QString CEditRotulado::ObterCaptionRotulo() const { return m_rotulo ? m_rotulo->text() : QString(); }

void CEditRotulado::DefinirCaptionRotulo(const QString& caption) {
    if (!m_rotulo) return;
    m_rotulo->setText(caption);
    PosicionarRotulo();
}

void CEditRotulado::DefinirRotuloAcompanha(bool acompanha) {
    m_acompanha = acompanha;
    PosicionarRotulo();
}

void CEditRotulado::PosicionarRotulo() {
    // While the label does not follow the edit, it stays wherever it was put.
    if (!m_rotulo || !m_acompanha) return;
    const QSize tamanho = m_rotulo->sizeHint();
    // The edit's x() and y() are in the parent's coordinates, which are also the label's. For
    // example, an edit at (10,40) with a 50×15 label puts the label at (10,22). The width is never
    // below 1.
    m_rotulo->setGeometry(x(), y() - tamanho.height() - 3, std::max(tamanho.width(), 1), tamanho.height());
}

void CEditRotulado::setVisible(bool visivel) {
    QLineEdit::setVisible(visivel);
    // The label is shown only while it has a parent, because a parentless label would show as a
    // window of its own.
    if (m_rotulo && m_acompanha) m_rotulo->setVisible(visivel && m_rotulo->parentWidget());
}

void CEditRotulado::moveEvent(QMoveEvent* evento) {
    QLineEdit::moveEvent(evento);
    PosicionarRotulo();
}

void CEditRotulado::resizeEvent(QResizeEvent* evento) {
    QLineEdit::resizeEvent(evento);
    PosicionarRotulo();
}

void CEditRotulado::changeEvent(QEvent* evento) {
    QLineEdit::changeEvent(evento);
    if (!m_rotulo) return;
    if (evento->type() == QEvent::EnabledChange) {
        m_rotulo->setEnabled(isEnabled());
    } else if (evento->type() == QEvent::ParentChange && m_rotulo->parentWidget() != parentWidget()) {
        m_rotulo->setParent(parentWidget());
        m_rotulo->setVisible(parentWidget() && !isHidden());
        PosicionarRotulo();
    }
}
