#include "widgets/Janelasuave.h"

#include "widgets/Caixadialogo.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Janelaprincipal.h"
#include "widgets/Recursosimagens.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QWindow>

CDialogoSuave::CDialogoSuave(const QString& nomeForm, QSize tamanho, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(nomeForm);
    setFixedSize(tamanho);
    AcompanharTemaFundoClaro(this);
}

void CDialogoSuave::paintEvent(QPaintEvent*) { PintarFundoJanela(this); }

void CDialogoSuave::setVisible(bool visivel) {
    if (visivel && !isVisible()) CentralizarJanela(this);
    QDialog::setVisible(visivel);
}

void CDialogoSuave::FecharSePermitido(QCloseEvent* evento, bool permitido) {
    if (permitido)
        QDialog::closeEvent(evento);
    else
        evento->ignore();
}

QRect ObterAreaVisivel(const QWidget* janela) {
    QRect area = janela->rect();
    if (const QScreen* tela = janela->screen()) {
        const QRect naTela = tela->availableGeometry().translated(-janela->mapToGlobal(QPoint()));
        if (area.intersects(naTela)) area &= naTela;
    }
    return area;
}

void PintarFundoJanela(QWidget* janela) {
    QPainter p(janela);
    QLinearGradient fundo(0, 0, 0, janela->height());
    fundo.setColorAt(0, Cores::Fundo1);
    fundo.setColorAt(1, Cores::Fundo2);
    PreencherEmFaixas(p, janela->rect(), fundo);
    p.setPen(QPen(Cores::Titulo1, 1));
    p.drawRect(janela->rect().adjusted(0, 0, -1, -1));
}

namespace {
// Text that reads on the windows' light background: darker than it.
bool VerificarTextoLegivel(const QPalette& paleta) { return paleta.color(QPalette::WindowText).lightnessF() < 0.5; }

QPalette PaletaClara() {
    const QPalette padrao = QApplication::style()->standardPalette();
    if (VerificarTextoLegivel(padrao)) return padrao;
    // The style's own follows the theme: then one worked out from a light grey face (black text on white
    // boxes), with what is selected in the program's blue.
    QPalette clara(QColor(0xef, 0xef, 0xef));
    clara.setColor(QPalette::Highlight, Cores::Destaque);
    clara.setColor(QPalette::HighlightedText, Qt::white);
    return clara;
}

void AplicarPaletaClara(QWidget* janela) {
    if (!VerificarTextoLegivel(QApplication::palette())) QApplication::setPalette(PaletaClara());
    // Until the application's event loop runs (the windows built at start) a window keeps the palette it was
    // built with.
    if (!VerificarTextoLegivel(janela->palette())) janela->setPalette(QApplication::palette());
}

// Sees the application's palette change (the theme changed) through the window it belongs to.
class CTemaFundoClaro : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::ApplicationPaletteChange) AplicarPaletaClara(static_cast<QWidget*>(objeto));
        return false;
    }
};
}  // namespace

void AcompanharTemaFundoClaro(QWidget* janela) {
    if (!janela) return;
    janela->installEventFilter(new CTemaFundoClaro(janela));
    AplicarPaletaClara(janela);
}

void PreencherEmFaixas(QPainter& p, const QRect& area, const QBrush& pincel) {
    constexpr int Faixa = 64;
    for (int y = area.top(); y <= area.bottom(); y += Faixa)
        p.fillRect(QRect(area.left(), y, area.width(), qMin(Faixa, area.bottom() + 1 - y)), pincel);
}

CRotuloSuave* CriarTituloJanela(QWidget* janela, const QString& nome, const QString& texto, int altura) {
    auto* titulo = new CRotuloSuave(texto, janela);
    titulo->setObjectName(nome);
    titulo->DefinirArrastaJanela(true);
    titulo->setGeometry(0, 0, janela->width(), altura);
    titulo->setStyleSheet(QStringLiteral("QLabel { color: white; padding-left: 14px; background: "
                                         "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); }")
                              .arg(Cores::Titulo2.name(), Cores::Titulo1.name()));
    return titulo;
}

QPushButton* CriarBotao(QWidget* pai, const QString& nome, const QString& texto, const QString& imagem) {
    auto* botao = new QPushButton(texto, pai);
    botao->setObjectName(nome);
    if (!imagem.isEmpty()) botao->setIcon(QIcon(ObterImagem(imagem)));
    return botao;
}

namespace {
bool NaTela(const QWidget* janela) { return janela && janela->isVisible() && !janela->isMinimized(); }

// The window a screen is opened from: the modal window in front or the active one (a stay-on-top screen
// such as the editor), else the main window; never the screen itself.
QWidget* JanelaDona(const QWidget* janela) {
    for (QWidget* candidata :
         {QApplication::activeModalWidget(), QApplication::activeWindow(), CJanelaPrincipal::Obter()}) {
        if (!candidata) continue;
        candidata = candidata->window();
        if (candidata != janela && !janela->isAncestorOf(candidata) && NaTela(candidata)) return candidata;
    }
    return nullptr;
}
}  // namespace

void CentralizarJanela(QWidget* janela) {
    QRect area;
    QWidget* dona = JanelaDona(janela);
    if (dona) {
        // Its client geometry: under a window manager the frame of a borderless window can be reported
        // as one pixel at the screen's corner.
        area = dona->geometry();
    } else if (QScreen* tela = QGuiApplication::primaryScreen()) {
        area = tela->availableGeometry();
    }
    if (area.isValid()) PosicionarJanela(janela, area.center() - QPoint(janela->width() / 2, janela->height() / 2));
    // The screen belongs to the window it came from: the window manager keeps it above that one, also
    // above a stay-on-top window, where it would otherwise map below it and the program would seem to
    // hang. Its native window is made here, where it is to be shown.
    if (dona && dona->windowHandle()) {
        janela->winId();
        if (janela->windowHandle()) janela->windowHandle()->setTransientParent(dona->windowHandle());
    }
}

void PosicionarJanela(QWidget* janela, const QPoint& canto) {
    QWindow* nativa = janela->windowHandle();
    if (!janela->isVisible() && nativa && nativa->handle() && janela->pos() != canto) nativa->destroy();
    janela->move(canto);
}

QString MensagemExcecao(std::exception_ptr excecao) {
    try {
        if (excecao) std::rethrow_exception(excecao);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {}
    return QString();
}

void ExecutarProtegido(QWidget* janela, const std::function<void()>& tratador) {
    try {
        tratador();
    } catch (...) {
        CCaixaDialogo::Erro(janela, MensagemExcecao(std::current_exception()));
    }
}

bool ConfirmarFechamento(QWidget* janela, QCloseEvent* evento, const std::function<bool()>& consultar) {
    bool fechar = false;
    ExecutarProtegido(janela, [&] { fechar = consultar(); });
    evento->setAccepted(fechar);
    return fechar;
}
