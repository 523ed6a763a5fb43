#include "Telaandamento.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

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
    // selected and copied.
    TextoDetalhe = new QPlainTextEdit(this);
    TextoDetalhe->setObjectName(QStringLiteral("TextoDetalhe"));
    TextoDetalhe->setReadOnly(true);
    TextoDetalhe->setFrameShape(QFrame::NoFrame);
    TextoDetalhe->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    TextoDetalhe->viewport()->setAutoFillBackground(false);
    TextoDetalhe->setFixedHeight(QFontMetrics(TextoDetalhe->font()).lineSpacing() * 4 + 8);
    leiaute->addWidget(TextoDetalhe);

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
    adjustSize();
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
    if (quadro.Concluido) BotaoFechar->setFocus();
}

void TTelaAndamento::closeEvent(QCloseEvent* evento) {
    // Closed mid-work, the program would end before the document is written, and nobody would learn why.
    if (!m_concluida) {
        evento->ignore();
        return;
    }
    evento->accept();
}
