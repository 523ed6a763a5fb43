/*
 * The collection manager screen: a menu with two commands, a wizard switch and an information box,
 * over which three panels (the collection wizard, file management and the management wizard) show
 * one at a time. Each non-spontaneous showing resets the screen, translates it, closes the
 * program's own device link so the download library has the line, reads the saved collection
 * folder and loads a new library interface. Without a library, the screen closes on a timer. Every
 * close runs FormClose, which releases the library and restores the main window. AbrirVisualizacao
 * hands the ticked channels to an export, chart or table window shown modally; the sample lists
 * exist only for that call.
 */
#include "download/Formcoleta.h"

#include "connection/Formconectar.h"
#include "core/Chavespreferencias.h"
#include "core/Datahora.h"
#include "core/Espera.h"
#include "core/Gerenciadorpreferencias.h"
#include "download/Deviceinterface.h"
#include "download/Formexportacao.h"
#include "download/Formgrafico.h"
#include "download/Formtabela.h"
#include "download/Painelgerencia.h"
#include "download/Painelwizardcoleta.h"
#include "download/Painelwizardgerencia.h"
#include "lang/Gerenciadoridioma.h"
#include "link/Gerenciadorcomunicacao.h"
#include "messages/Errosalvar.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Criacaocontroles.h"
#include "widgets/Cursorespera.h"
#include "widgets/Entradabloqueada.h"
#include "widgets/Exibicaomodal.h"
#include "widgets/Imagemclicavel.h"
#include "widgets/Janelaprincipal.h"
#include "widgets/Recursosimagens.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTimer>

using namespace CriacaoControles;
using namespace PaineisColeta;

namespace {

// Inicializar runs inside showEvent; when the library cannot be loaded, the close is put off by
// this interval so it runs from the event loop and not from within the showing.
constexpr int IntervaloFechaTela = 100;
// The text shown when the download library cannot be loaded; the same in every language.
const char* const TextoErroBiblioteca = "DLL Load Error";

// The wizard switch's two marks: a ticked box and an empty one.
QPixmap Marca(bool marcada) {
    // 18 × 18, the size of the two mark controls that show it.
    QPixmap imagem(18, 18);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Cores::Titulo1, 1.4));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1.5, 1.5, 15, 15), 3, 3);
    if (marcada) {
        p.setPen(QPen(Cores::Destaque, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Only the marked state gets the tick; the unmarked one is the bare box.
        p.drawPolyline(QPolygonF({QPointF(4.5, 9.5), QPointF(7.5, 12.5), QPointF(13.5, 5.5)}));
    }
    return imagem;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Creation

TTelaColeta::TTelaColeta(const T_servicos_telas& servicos, const T_janelas_coleta& janelas, QWidget* pai)
    : CDialogoSuave(QStringLiteral("TelaColeta"), QSize(LarguraJanela, AlturaJanela), pai),
      m_Servicos(servicos),
      m_Janelas(janelas) {
    setWindowTitle(QStringLiteral("Gerenciador de Coletas"));
    CriarComponentes();
    // Every way out (the buttons, Escape, a close) ends here.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

// A screen destroyed without having been closed still gives its library back.
TTelaColeta::~TTelaColeta() { LiberarAdaptador(); }

// Top-level windows of their own, not children: a window's translation looks its components up among its
// children, which must not include another window's.
TTelaExportacao* TTelaColeta::ObterTelaExportacao() {
    // A window supplied by the caller wins; otherwise the screen builds its own on first use and
    // keeps it for its lifetime.
    if (m_Janelas.Exportacao) return m_Janelas.Exportacao();
    if (!m_ExportacaoPropria) m_ExportacaoPropria = std::make_unique<TTelaExportacao>(m_Servicos);
    return m_ExportacaoPropria.get();
}

TTelaGrafico* TTelaColeta::ObterTelaGrafico() {
    if (m_Janelas.Grafico) return m_Janelas.Grafico();
    if (!m_GraficoProprio) m_GraficoProprio = std::make_unique<TTelaGrafico>(m_Servicos);
    return m_GraficoProprio.get();
}

TTelaTabela* TTelaColeta::ObterTelaTabela() {
    if (m_Janelas.Tabela) return m_Janelas.Tabela();
    if (!m_TabelaPropria) m_TabelaPropria = std::make_unique<TTelaTabela>(m_Servicos);
    return m_TabelaPropria.get();
}

QUrl TTelaColeta::ObterEnderecoFabricante() { return QUrl(QStringLiteral("https://veltracordo.example/")); }

void TTelaColeta::CriarComponentes() {
    CriarMenu();
    CTelaPaineisColeta& tela = *this;
    // Each panel works with the screen through its CTelaPaineisColeta side.
    PanelWizard = new TPainelWizardColeta(tela);
    PanelGerenciaArquivos = new TPainelGerencia(tela);
    PanelWizardGerenciaArquivos = new TPainelWizardGerencia(tela);

    // The title and its close picture stay above the panels.
    AdvSmoothLabelDiagnosticos = CriarTituloJanela(this, QStringLiteral("AdvSmoothLabelDiagnosticos"),
                                                   QStringLiteral("Gerenciador de Coletas"), AlturaTitulo);
    // A 28 × 15 picture 10 px from the window's right edge, at the title's height.
    Image2 = CriarImagemFechar(this, QStringLiteral("Image2"), QRect(LarguraJanela - 28 - 10, 12, 28, 15));
    // Handlers run through ExecutarProtegido, as do all the menu's clicks below.
    connect(Image2, &CImagemClicavel::Clicado, this, [this] { ExecutarProtegido(this, [this] { Image2Click(); }); });

    TimerFechaTela = new QTimer(this);
    TimerFechaTela->setObjectName(QStringLiteral("TimerFechaTela"));
    TimerFechaTela->setInterval(IntervaloFechaTela);
    connect(TimerFechaTela, &QTimer::timeout, this, [this] { TimerFechaTelaTimer(); });

    // Enter in a field is no click of whichever button happens to be the default.
    for (QPushButton* botao : findChildren<QPushButton*>()) {
        // Both flags are needed: autoDefault alone would let a focused button still take Enter.
        botao->setAutoDefault(false);
        botao->setDefault(false);
    }
    // The screen starts at the menu, every panel hidden and lowered.
    OcultarPaineis();
}

void TTelaColeta::CriarMenu() {
    auto criarComando = [this](QLabel*& moldura, CImagemClicavel*& icone, QPushButton*& botao,
                               const QString& nomeMoldura, const QString& nomeIcone, const QString& nomeBotao,
                               const QString& imagem, const QString& texto, int topo) {
        // Each command fills an 84-high frame inset 22 px on both sides; the two at tops 58 and
        // 152 sit 10 px apart.
        const QRect area(22, topo, LarguraJanela - 44, 84);
        moldura = new QLabel(this);
        moldura->setObjectName(nomeMoldura);
        moldura->setGeometry(area);
        moldura->setPixmap(ObterImagem(QStringLiteral("Moldura"), area.size()));
        icone = new CImagemClicavel(this);
        icone->setObjectName(nomeIcone);
        icone->setGeometry(area.left() + 18, area.top() + 10, 64, 64);
        icone->setPixmap(ObterImagem(imagem, QSize(64, 64)));
        botao = new QPushButton(texto, this);
        botao->setObjectName(nomeBotao);
        botao->setFlat(true);
        botao->setCursor(Qt::PointingHandCursor);
        // The flat button begins 96 px into the frame, past the icon that spans 18 to 82, and
        // stops 14 px short of its right edge. It is 68 high.
        botao->setGeometry(area.left() + 96, area.top() + 8, area.width() - 110, area.height() - 16);
        botao->setStyleSheet(
            QStringLiteral("QPushButton { border: none; background: transparent; color: %1;"
                           " font-size: 15px; font-weight: bold; text-align: left; padding-left: 6px; }"
                           "QPushButton:hover { color: %2; }")
                .arg(Cores::Texto.name(), Cores::Destaque.name()));
    };
    criarComando(ImageMolduraColetar, Image17, SpeedButton10, QStringLiteral("ImageMolduraColetar"),
                 QStringLiteral("Image17"), QStringLiteral("SpeedButton10"), QStringLiteral("IconeColeta"),
                 QStringLiteral("&COLETAR DADOS"), 58);
    criarComando(ImageMolduraGerenciar, Image8, SpeedButton1, QStringLiteral("ImageMolduraGerenciar"),
                 QStringLiteral("Image8"), QStringLiteral("SpeedButton1"), QStringLiteral("IconeAbrir"),
                 QStringLiteral("&GERENCIAR DADOS"), 152);
    // The button and its icon lead to the same action. SpeedButton1 also clears m_ColetaFeita
    // first, which a click on Image8 does not.
    connect(SpeedButton10, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButton10Click(); }); });
    connect(Image17, &CImagemClicavel::Clicado, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButton10Click(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButton1Click(); }); });
    connect(Image8, &CImagemClicavel::Clicado, this, [this] { ExecutarProtegido(this, [this] { Image8Click(); }); });

    // Both marks sit at the same place and exactly one shows. MarcaWizardOn showing means the
    // management wizard is used, and it shows at first.
    MarcaWizardOn = new CImagemClicavel(this);
    MarcaWizardOn->setObjectName(QStringLiteral("MarcaWizardOn"));
    MarcaWizardOn->setGeometry(44, 246, 18, 18);
    MarcaWizardOn->setPixmap(Marca(true));
    MarcaWizardOff = new CImagemClicavel(this);
    MarcaWizardOff->setObjectName(QStringLiteral("MarcaWizardOff"));
    MarcaWizardOff->setGeometry(44, 246, 18, 18);
    MarcaWizardOff->setPixmap(Marca(false));
    MarcaWizardOff->hide();
    Label16 = Criar<QLabel>(this, QStringLiteral("Label16"),
                            QStringLiteral("Utilizar Wizard para o gerenciamento de dados."), QRect(70, 244, 520, 22));
    Label16->setCursor(Qt::PointingHandCursor);
    // The label is no button; eventFilter turns a left click on it into the same toggle as the
    // marks.
    Label16->installEventFilter(this);
    connect(MarcaWizardOn, &CImagemClicavel::Clicado, this, [this] { MarcaWizardOffClick(); });
    connect(MarcaWizardOff, &CImagemClicavel::Clicado, this, [this] { MarcaWizardOffClick(); });

    GroupBox1 = CriarGrupo(this, QStringLiteral("GroupBox1"), QStringLiteral("Informações"),
                           QRect(22, 280, LarguraJanela - 44, 140));
    // Three rows, 36 px apart, each a 28 × 28 picture and a text that TraduzirTextos fills.
    CTextoEstatico** textos[] = {&StaticText1, &StaticText2, &StaticText3};
    const char* icones[] = {"IconeColeta", "IconeAbrir", "Pasta"};
    for (int i = 0; i < 3; ++i) {
        auto* imagem = new QLabel(GroupBox1);
        imagem->setObjectName(QStringLiteral("ImageInformacao%1").arg(i + 1));
        imagem->setGeometry(14, 28 + 36 * i, 28, 28);
        imagem->setPixmap(ObterImagem(QString::fromLatin1(icones[i]), QSize(28, 28)));
        *textos[i] = CriarTexto(GroupBox1, QStringLiteral("StaticText%1").arg(i + 1), QString(),
                                QRect(52, 26 + 36 * i, 540, 32));
        (*textos[i])->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    Image18 = new CImagemClicavel(this);
    Image18->setObjectName(QStringLiteral("Image18"));
    Image18->setGeometry(22, 432, 110, 76);
    Image18->setPixmap(ObterImagem(QStringLiteral("Produto"), QSize(110, 76)));
    Image23 = new CImagemClicavel(this);
    Image23->setObjectName(QStringLiteral("Image23"));
    Image23->setGeometry(140, 470, 20, 20);
    Image23->setPixmap(ObterImagem(QStringLiteral("Info"), Image23->size()));
    // The product picture and the small info picture share one tip, the manufacturer's address,
    // and one click action that opens it.
    for (CImagemClicavel* imagem : {Image18, Image23}) {
        DefinirDica(imagem, ObterEnderecoFabricante().toString());
        connect(imagem, &CImagemClicavel::Clicado, this, [this] { Image18Click(); });
    }

    BitBtn7 = CriarBotao(this, QStringLiteral("BitBtn7"), QStringLiteral("&Voltar"), QStringLiteral("Voltar"));
    BitBtn7->setGeometry(LarguraJanela - 22 - 110, 466, 110, 30);
    connect(BitBtn7, &QPushButton::clicked, this, [this] { ExecutarProtegido(this, [this] { BitBtn7Click(); }); });

    // The controls that MostrarPainel disables. The title and its close picture are not among
    // them, so the screen can still be left while a panel shows.
    m_ControlesMenu = {Image17, SpeedButton10, Image8,  SpeedButton1, MarcaWizardOn, MarcaWizardOff,
                       Label16, GroupBox1,     Image18, Image23,      BitBtn7};
}

void TTelaColeta::MostrarPainel(QFrame* painel) {
    // One panel at a time; the menu under it takes neither clicks nor its mnemonics (Alt+V, Alt+C and Alt+G
    // would otherwise still act on the covered buttons, or clash with the panel's own).
    for (QFrame* outro :
         std::initializer_list<QFrame*>{PanelGerenciaArquivos, PanelWizard, PanelWizardGerenciaArquivos})
        if (outro != painel) outro->hide();
    // The menu stays disabled until OcultarPaineis enables it again.
    for (QWidget* controle : m_ControlesMenu) controle->setEnabled(false);
    painel->show();
    painel->raise();
    // The title and its close picture stay on top.
    AdvSmoothLabelDiagnosticos->raise();
    Image2->raise();
}

QWidget* TTelaColeta::ObterImagemFechar() { return Image2; }

// The last dialog handed out is kept so LiberarAdaptador can take the library's link back from it.
// A null answer keeps the one kept before.
TTelaConectar* TTelaColeta::EmprestarConectar() {
    TTelaConectar* conectar = m_Servicos.ObterConectar();
    if (conectar) m_ConectarUsado = conectar;
    return conectar;
}

void TTelaColeta::OcultarPaineis() {
    for (QFrame* painel :
         std::initializer_list<QFrame*>{PanelGerenciaArquivos, PanelWizard, PanelWizardGerenciaArquivos}) {
        // Lowering as well puts the panels under the menu, which MostrarPainel's raise reverses.
        painel->hide();
        painel->lower();
    }
    for (QWidget* controle : m_ControlesMenu) controle->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------------------
// The screen

QString TTelaColeta::Msg(const char* chave) { return m_Mensagens[QString::fromLatin1(chave)]; }

void TTelaColeta::MostrarMensagem(const char* chave) { MostrarMensagem(QString::fromLatin1(chave)); }

// The key is looked up in the current language's messages; the complement is appended after the
// looked-up text.
void TTelaColeta::MostrarMensagem(const QString& chave) { CCaixaDialogo::Mensagem(this, m_Mensagens[chave]); }

void TTelaColeta::MostrarMensagem(const QString& chave, const QString& complemento) {
    CCaixaDialogo::Mensagem(this, m_Mensagens[chave] + complemento);
}

void TTelaColeta::MostrarErroSalvar(const QString& pasta, int erro) {
    CCaixaDialogo::Mensagem(this, TextoErroSalvar(m_Mensagens, pasta, erro));
}

void TTelaColeta::showEvent(QShowEvent* evento) {
    CDialogoSuave::showEvent(evento);
    // The window system showing it again (a restore, a desktop switch) is no new showing.
    if (!evento->spontaneous()) FormShow();
}

void TTelaColeta::FormShow() {
    // AbrirVisualizacao minimises this screen while a view shows; each showing starts neither
    // minimised nor maximised.
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    Inicializar();
}

void TTelaColeta::Inicializar() {
    // A fresh showing counts no collection made yet and restarts the collection wizard.
    m_ColetaFeita = 0;
    m_SerieUltimaColeta = 0;
    PanelWizard->Reiniciar();

    // Without a language manager, the messages from any earlier showing stay, and TraduzirTextos
    // still applies them.
    if (m_Servicos.Idioma) {
        m_Servicos.Idioma->AplicarIdioma(this);
        m_Mensagens = m_Servicos.Idioma->ObterMensagens();
    }
    TraduzirTextos();

    // Every showing starts at the menu.
    OcultarPaineis();

    PanelGerenciaArquivos->DefinirPeriodoInicial(CRelogio::Agora());

    // The device's line is the download library's while this screen is open.
    if (m_Servicos.Comunicacao) {
        // A failure to check or close the program's link is ignored; the library still gets its
        // chance to connect.
        try {
            if (m_Servicos.Comunicacao->VerificarConexao()) m_Servicos.Comunicacao->Desconectar();
        } catch (...) {}
    }

    // For example, a saved folder that exists becomes the collection folder with no refusal. One
    // that is no longer a folder leaves the collection folder empty and keeps "path (reason)" for
    // later. Nothing saved leaves both empty.
    const QString pasta =
        m_Servicos.Preferencias ? m_Servicos.Preferencias->ObterPreferencia(SEC_COLETA, KEY_NOMEPASTA) : QString();
    m_PastaColeta = !pasta.isEmpty() && QFileInfo(pasta).isDir() ? pasta : QString();
    // One that is not taken is named, with why, when the download asks for a folder.
    m_PastaColetaRecusada = pasta.isEmpty() || !m_PastaColeta.isEmpty()
                                ? QString()
                                : QStringLiteral("%1 (%2)").arg(pasta, VerificarPastaColetas(pasta, false));
    PanelGerenciaArquivos->LabeledEdit3->setText(m_PastaColeta);

    // A screen shown again without having been closed keeps no library of an earlier showing.
    LiberarAdaptador();
    // Without a library the message shows and the timed close follows. The menu still shows in the
    // meantime.
    m_Adaptador = CreateDeviceInterface();
    if (!m_Adaptador) {
        CCaixaDialogo::Mensagem(this, QString::fromLatin1(TextoErroBiblioteca));
        TimerFechaTela->start();
    }
}

void TTelaColeta::TraduzirTextos() {
    StaticText1->DefinirCaption(Msg("msgTelaColeta_4"));
    StaticText2->DefinirCaption(Msg("msgTelaColeta_5"));
    StaticText3->DefinirCaption(Msg("msgTelaColeta_6"));
    PanelWizard->TraduzirTextos();
    // Both management panels get the same limits text, built from two messages.
    const QString limites = Msg("msgTelaColeta_19") + Msg("msgTelaColeta_19b");
    PanelWizardGerenciaArquivos->TraduzirTextos(limites);
    PanelGerenciaArquivos->TraduzirTextos(limites);
}

void TTelaColeta::done(int resultado) {
    // While a library call runs (m_Descarregando set by ChamarBiblioteca), no button, Escape or
    // close finishes the dialog. Finishing would run FormClose and release the library under the
    // call.
    if (m_Descarregando) return;
    CDialogoSuave::done(resultado);
}

// False, and nothing called, when no library is loaded.
bool TTelaColeta::ChamarBiblioteca(const std::function<void(DeviceInterface&)>& chamada) {
    if (!m_Adaptador) return false;
    DeviceInterface& adaptador = *m_Adaptador;
    // The earlier flag is saved and put back by the scope guard, even if the call throws, so a
    // nested call does not clear the flag of the call around it.
    const bool descarregando = m_Descarregando;
    m_Descarregando = true;
    const auto restaurar = qScopeGuard([this, descarregando] { m_Descarregando = descarregando; });
    ExecutarOperacaoLonga([&adaptador, &chamada] { chamada(adaptador); });
    return true;
}

void TTelaColeta::FormClose() {
    // Stops a pending timed close so it cannot fire on a screen already closing.
    TimerFechaTela->stop();
    PanelGerenciaArquivos->hide();
    PanelGerenciaArquivos->lower();
    // Whichever way the screen was left, its library goes with it.
    LiberarAdaptador();
    CJanelaPrincipal::Restaurar();
}

void TTelaColeta::LiberarAdaptador() {
    // The channel list and the check lists built from it point into the library: they go first.
    m_Canais = T_LISTA_CANAIS{};
    if (PanelGerenciaArquivos) {
        PanelGerenciaArquivos->CheckListBoxTags->clear();
        PanelGerenciaArquivos->AtualizarBotoesVisualizacao();
    }
    if (PanelWizardGerenciaArquivos) PanelWizardGerenciaArquivos->CheckListBox1->clear();
    // With no library, only the lists are cleared; so a second call, as after BitBtn7Click, does
    // nothing more.
    if (!m_Adaptador) return;
    // The connection dialog lends the library's link only while this screen shows; one never built has none.
    if (m_ConectarUsado) m_ConectarUsado->DefinirConectorColeta({});
    try {
        m_Adaptador->Disconnect();
    } catch (...) {}
    // The screen owns the raw interface pointer from CreateDeviceInterface; it is nulled so later
    // calls see no library.
    delete m_Adaptador;
    m_Adaptador = nullptr;
}

void TTelaColeta::SpeedButton10Click() { PanelWizard->IniciarWizardColeta(); }

void TTelaColeta::SpeedButton1Click() {
    // Only the menu button clears m_ColetaFeita; the icon opens the manager with the count as it
    // is.
    m_ColetaFeita = 0;
    AbrirGerenciador();
}

void TTelaColeta::Image8Click() { AbrirGerenciador(); }

void TTelaColeta::AbrirGerenciador() {
    // The empty mark showing means no wizard, so the plain file management panel opens; otherwise
    // the management wizard starts.
    if (MarcaWizardOff->isVisibleTo(this))
        PanelGerenciaArquivos->AbrirGerenciamentoArquivos();
    else
        PanelWizardGerenciaArquivos->IniciarWizardGerencial();
}

void TTelaColeta::MarcaWizardOffClick() {
    // Swaps which mark shows.
    const bool wizard = MarcaWizardOn->isVisibleTo(this);
    MarcaWizardOn->setVisible(!wizard);
    MarcaWizardOff->setVisible(wizard);
}

void TTelaColeta::BitBtn7Click() {
    // Released before the close; the second release in FormClose then finds no library.
    LiberarAdaptador();
    close();
}

void TTelaColeta::Image2Click() {
    // The channel ticks are thrown away and the menu restored before leaving, as with "Voltar".
    PanelGerenciaArquivos->CheckListBoxTags->clear();
    OcultarPaineis();
    BitBtn7Click();
}

void TTelaColeta::Image18Click() {
    // A failure to open the address is ignored.
    try {
        QDesktopServices::openUrl(ObterEnderecoFabricante());
    } catch (...) {}
}

void TTelaColeta::TimerFechaTelaTimer() {
    // Stopped first so the close happens once.
    TimerFechaTela->stop();
    close();
}

bool TTelaColeta::eventFilter(QObject* objeto, QEvent* evento) {
    // Only a left-button release on the wizard label is taken, and it is consumed; everything else
    // goes on to the base filter.
    if (objeto == Label16 && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        MarcaWizardOffClick();
        return true;
    }
    return CDialogoSuave::eventFilter(objeto, evento);
}

void TTelaColeta::BitBtn3Click() {
    // Leaving the file management panel drops its channel ticks and refreshes its view buttons,
    // then shows the menu.
    PanelGerenciaArquivos->CheckListBoxTags->clear();
    PanelGerenciaArquivos->AtualizarBotoesVisualizacao();
    OcultarPaineis();
}
QString TTelaColeta::EscolherPasta(const QString& chave) {
    const QString salva =
        m_Servicos.Preferencias ? m_Servicos.Preferencias->ObterPreferencia(SEC_COLETA, chave) : QString();
    PedidoArquivo pedido;
    pedido.modo = ModoArquivo::Pasta;
    // The chooser starts in the folder saved under this key while it still exists, otherwise in
    // the home folder.
    pedido.pasta = !salva.isEmpty() && QFileInfo(salva).isDir() ? salva : QDir::homePath();
    const QString escolhida = CCaixaDialogo::EscolherArquivo(this, pedido);
    // A cancelled choice saves nothing and returns empty.
    if (escolhida.isEmpty()) return {};
    if (m_Servicos.Preferencias) m_Servicos.Preferencias->DefinirPreferencia(SEC_COLETA, chave, escolhida);
    return escolhida;
}

void TTelaColeta::SpeedButton13Click() {
    const QString pasta = EscolherPasta(KEY_NOMEPASTA);
    if (pasta.isEmpty()) return;
    m_PastaColeta = pasta;
    // The folder was picked in the chooser, so any earlier refusal no longer applies.
    m_PastaColetaRecusada.clear();
    PanelWizard->DefinirPastaDestino(pasta);
    PanelWizardGerenciaArquivos->DefinirPastaColeta(pasta);
    // The panel browses the collection folder too.
    PanelGerenciaArquivos->LabeledEdit3->setText(pasta);
}
// The collection's destination is whatever the wizard's folder field holds now.
QString TTelaColeta::ObterPastaDestinoColeta() const { return PanelWizard->LabeledEdit1->text(); }

void TTelaColeta::IniciarWizardGerencial() { PanelWizardGerenciaArquivos->IniciarWizardGerencial(); }

void TTelaColeta::CheckListBoxTagsClick() { PanelGerenciaArquivos->CheckListBoxTagsClick(); }

void TTelaColeta::LimparColetasPainel() { PanelGerenciaArquivos->ListBoxColetas->clear(); }

int TTelaColeta::ObterCasasDecimaisGuardadas() const {
    const QString texto =
        m_Servicos.Preferencias ? m_Servicos.Preferencias->ObterPreferencia(SEC_COLETA, KEY_CASASDECIMAIS) : QString();
    bool ok = false;
    const int casas = texto.toInt(&ok);
    // Nothing chosen yet: one place, the wizard's own first choice.
    return ok ? NormalizarCasasDecimais(casas) : 1;
}
// ---------------------------------------------------------------------------------------------------------
// Opening a view

void TTelaColeta::AbrirVisualizacao(int tipo, QListWidget* lista, int casasDecimais, int modoRelatorio) {
    // The wait cursor is restored before each view is shown, and again when it goes out of scope.
    CCursorEspera cursor;
    // No channel list means no channels, and nothing opens.
    const int quantidade = m_Canais.elementos ? m_Canais.quantidade : 0;
    // The ticks are the channel list's own only while the list shows that query's channels.
    if (lista->count() != quantidade || quantidade == 0) return;
    try {
        // The ticks go into the library's channel records, which the view reads to pick its
        // channels.
        for (int i = 0; i < quantidade; ++i)
            m_Canais.elementos[i].selecionado = lista->item(i)->checkState() == Qt::Checked ? 1 : 0;
        // The sample lists live on this call's stack; the views and m_Visualizacao get only their
        // address.
        CListasAmostras listas(m_Canais);
        // Records the open view for other code to read while it shows: type, lists, count,
        // channels, library, decimal places and report mode.
        m_Visualizacao = {tipo, &listas, quantidade, &m_Canais, m_Adaptador, casasDecimais, modoRelatorio};
        try {
            switch (tipo) {
            case VisualizacaoExportacao:
            case VisualizacaoRelatorio: {
                TTelaExportacao* exportacao = ObterTelaExportacao();
                // A negative report mode or decimal count leaves the view's own setting.
                if (modoRelatorio >= 0) exportacao->DefinirModoRelatorio(uint8_t(modoRelatorio));
                exportacao->DefinirListas(&listas, quantidade);
                exportacao->DefinirCanais(&m_Canais);
                exportacao->DefinirDeviceInterface(m_Adaptador);
                if (casasDecimais >= 0) exportacao->DefinirCasasDecimais(casasDecimais);
                // Events waiting in the queue are handled, with any user input discarded, before
                // the modal view starts.
                ProcessarMensagensDescartandoEntrada();
                cursor.Restaurar();
                CExibicaoModal::Executar(exportacao);
                break;
            }
            case VisualizacaoGrafico: {
                TTelaGrafico* grafico = ObterTelaGrafico();
                grafico->DefinirJanelaOrigem(this);
                grafico->DefinirListas(&listas, quantidade);
                grafico->DefinirCanais(&m_Canais);
                grafico->DefinirDeviceInterface(m_Adaptador);
                // The chart's loading progress is drawn on the management wizard's progress bar
                // and label.
                grafico->DefinirProgresso(T_progresso_grafico::DeControles(PanelWizardGerenciaArquivos->ProgressBar2,
                                                                           PanelWizardGerenciaArquivos->Label17));
                {
                    // The whole collection loads before the chart shows, this screen painting its progress.
                    // A second click on "Seguinte" would load it again, a close would release the library
                    // under it: what the user does meanwhile is thrown away.
                    CEntradaBloqueada bloqueio;
                    grafico->PrepararSeries();
                    if (casasDecimais >= 0) grafico->DefinirCasasDecimais(casasDecimais);
                    grafico->CarregarGrafico();
                    ProcessarMensagensDescartandoEntrada();
                }
                cursor.Restaurar();
                // This screen is minimised while the chart shows; the chart is unminimised and
                // raised so it comes up in front.
                setWindowState(windowState() | Qt::WindowMinimized);
                grafico->setWindowState(grafico->windowState() & ~Qt::WindowMinimized);
                grafico->raise();
                CExibicaoModal::Executar(grafico);
                break;
            }
            // Any other view type opens the table.
            default: {
                TTelaTabela* tabela = ObterTelaTabela();
                tabela->DefinirJanelaOrigem(this);
                tabela->DefinirListas(&listas, quantidade);
                tabela->DefinirCanais(&m_Canais);
                tabela->DefinirDeviceInterface(m_Adaptador);
                if (casasDecimais >= 0) tabela->DefinirCasasDecimais(casasDecimais);
                cursor.Restaurar();
                setWindowState(windowState() | Qt::WindowMinimized);
                tabela->setWindowState(tabela->windowState() & ~Qt::WindowMinimized);
                tabela->raise();
                CExibicaoModal::Executar(tabela);
                break;
            }
            }
        } catch (...) {}
        // The lists go with this call; the view holds them only while it is shown.
        m_Visualizacao = T_VISUALIZACAO_ABERTA{};
    } catch (...) {
        m_Visualizacao = T_VISUALIZACAO_ABERTA{};
    }
    // The table and the chart bring this screen back when they close; whatever the view, it comes back.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    // Gives this screen focus again as it comes back.
    activateWindow();
}

// ---------------------------------------------------------------------------------------------------------
// What the panels hold

const T_INFO_WIZARD_COLETA& TTelaColeta::ObterInfoWizardColeta() const { return PanelWizard->ObterInfoWizardColeta(); }

// Pass-through to the management wizard's choices; the reference belongs to the panel.
const T_INFO_WIZARD_GERENCIAL& TTelaColeta::ObterInfoWizardGerencial() const {
    return PanelWizardGerenciaArquivos->ObterInfoWizardGerencial();
}

int TTelaColeta::ObterPaginaWizard() const { return PanelWizard->ObterPaginaWizard(); }

const QVector<int>& TTelaColeta::ObterHistoricoWizard() const { return PanelWizard->ObterHistoricoWizard(); }

// The date range currently chosen on the file management panel.
QPair<QDateTime, QDateTime> TTelaColeta::ObterIntervaloPainel() const {
    return PanelGerenciaArquivos->ObterIntervaloPainel();
}

QPair<QDateTime, QDateTime> TTelaColeta::ObterIntervaloWizard() const {
    return PanelWizardGerenciaArquivos->ObterIntervaloWizard();
}
