#include "Telaandamento.h"

#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QtMath>

TTelaAndamento::TTelaAndamento(const T_quadro_programa& inicial, const QString& textoFechar) {
    setObjectName(QStringLiteral("TelaAndamento"));
    auto* leiaute = new QVBoxLayout(this);
    leiaute->setContentsMargins(16, 16, 16, 12);
    leiaute->setSpacing(10);

    LabelSituacao = new QLabel(this);
    LabelSituacao->setObjectName(QStringLiteral("LabelSituacao"));
    LabelSituacao->setTextFormat(Qt::PlainText);
    LabelSituacao->setWordWrap(true);
    QFont negrito = LabelSituacao->font();
    negrito.setBold(true);
    LabelSituacao->setFont(negrito);
    leiaute->addWidget(LabelSituacao);

    // A path or a system's reason may be long and have no blank to break at: it wraps anywhere, and can be
    // selected and copied. It is as tall as its text (AjustarDetalhe), and takes whatever room the window has
    // below the first line, the progress bar's once the work is over.
    TextoDetalhe = new QPlainTextEdit(this);
    TextoDetalhe->setObjectName(QStringLiteral("TextoDetalhe"));
    TextoDetalhe->setReadOnly(true);
    TextoDetalhe->setFrameShape(QFrame::NoFrame);
    TextoDetalhe->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    TextoDetalhe->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextoDetalhe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextoDetalhe->viewport()->setAutoFillBackground(false);
    TextoDetalhe->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The work's first frame has no text there yet: room for a few lines, so that the window does not start
    // as a strip.
    TextoDetalhe->setMinimumHeight(QFontMetrics(TextoDetalhe->font()).lineSpacing() * 4 + 8);
    // A new width lays the text out again, in more or fewer lines.
    connect(TextoDetalhe->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &TTelaAndamento::AjustarDetalhe);
    leiaute->addWidget(TextoDetalhe, 1);

    BarraAndamento = new QProgressBar(this);
    BarraAndamento->setObjectName(QStringLiteral("BarraAndamento"));
    BarraAndamento->setRange(0, 0);  // no measure of the work: busy
    BarraAndamento->setTextVisible(false);
    leiaute->addWidget(BarraAndamento);

    // What is hidden at the end leaves its room below the texts, not around them.
    leiaute->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BotaoFechar = new QPushButton(textoFechar, this);
    BotaoFechar->setObjectName(QStringLiteral("BotaoFechar"));
    BotaoFechar->setEnabled(false);
    connect(BotaoFechar, &QPushButton::clicked, this, &QWidget::close);
    botoes->addWidget(BotaoFechar);
    leiaute->addLayout(botoes);

    setMinimumWidth(460);
    Exibir(inicial);
}

TTelaAndamento::~TTelaAndamento() {
    if (m_trabalho.joinable()) m_trabalho.join();
}

void TTelaAndamento::Iniciar(std::function<T_resultado_programa()> trabalho,
                             std::function<T_quadro_programa(const T_resultado_programa&)> concluir) {
    m_trabalho = std::thread([this, trabalho = std::move(trabalho), concluir = std::move(concluir)] {
        const T_resultado_programa resultado = trabalho();
        QMetaObject::invokeMethod(
            this,
            [this, resultado, concluir] {
                m_trabalho.join();
                m_resultado = resultado;
                m_concluida = true;
                Exibir(concluir(resultado));
            },
            Qt::QueuedConnection);
    });
}

void TTelaAndamento::Mostrar() {
    // As small as its contents let it be: the detail box's own size hint is a text editor's, far taller than
    // the few lines it starts with.
    adjustSize();
    resize(width(), minimumSizeHint().height());
    const QScreen* tela = QGuiApplication::screenAt(QCursor::pos());
    if (!tela) tela = QGuiApplication::primaryScreen();
    if (tela) move(tela->availableGeometry().center() - rect().center());
    show();
}

void TTelaAndamento::Exibir(const T_quadro_programa& quadro) {
    setWindowTitle(quadro.Titulo);
    LabelSituacao->setText(quadro.Situacao);
    TextoDetalhe->setPlainText(quadro.Detalhe);
    TextoDetalhe->setVisible(!quadro.Detalhe.isEmpty() || !quadro.Concluido);
    BarraAndamento->setVisible(!quadro.Concluido);
    BotaoFechar->setEnabled(quadro.Concluido);
    if (!quadro.Concluido) return;
    AjustarDetalhe();
    BotaoFechar->setFocus();
}

void TTelaAndamento::AjustarDetalhe() {
    // Laying the text out below signals a new size again: that one is this call's own.
    if (!m_concluida || TextoDetalhe->isHidden() || m_ajustandoDetalhe) return;
    m_ajustandoDetalhe = true;
    // The text's height as the box lays it out at its whole width, no scroll bar beside it: one that came
    // and went would leave the text laid out for a width it no longer has. Past half the screen it scrolls.
    TextoDetalhe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QTextDocument* documento = TextoDetalhe->document();
    qreal altura = 2 * documento->documentMargin();
    for (QTextBlock bloco = documento->begin(); bloco.isValid(); bloco = bloco.next())
        altura += documento->documentLayout()->blockBoundingRect(bloco).height();
    int minima = qCeil(altura) + 2 * TextoDetalhe->frameWidth();
    const QScreen* tela = screen();
    if (tela && minima > tela->availableGeometry().height() / 2) {
        minima = tela->availableGeometry().height() / 2;
        TextoDetalhe->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    if (minima != TextoDetalhe->minimumHeight()) {
        TextoDetalhe->setMinimumHeight(minima);
        // A window grown for the text stays on its screen.
        layout()->activate();
        const QRect quadro = frameGeometry();
        if (tela && quadro.bottom() > tela->availableGeometry().bottom())
            move(x(),
                 qMax(tela->availableGeometry().top(), y() - (quadro.bottom() - tela->availableGeometry().bottom())));
    }
    m_ajustandoDetalhe = false;
}

void TTelaAndamento::keyPressEvent(QKeyEvent* evento) {
    // Once the work is over the window is a message read: Return closes it as it would a message box, and so
    // does Escape. Before that, neither. The numeric keypad's Enter comes with the keypad's modifier, and is
    // Enter all the same; a key held with Shift, Ctrl or Alt is another command.
    const int tecla = evento->key();
    if (m_concluida && (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Escape)) {
        close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void TTelaAndamento::closeEvent(QCloseEvent* evento) {
    // Closed mid-work, the program would end before the document is written, and nobody would learn why.
    if (!m_concluida) {
        evento->ignore();
        return;
    }
    evento->accept();
}
