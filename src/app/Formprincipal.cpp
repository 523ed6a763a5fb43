/*
 * The main window builds a home page of four commands and a configuration sub-menu of three,
 * swapping them in place, and paints its pixmaps only when each part is first shown. Building it
 * creates the global application manager, which every command reads; the destructor closes both
 * transports and then deletes that manager. Its first non-spontaneous showing fills the language
 * list, applies the language and starts a one-shot timer that, half a second later, either runs an
 * unattended collection from the command-line arguments and closes, or shows the splash screen and
 * runs the stored start-up action or opens the file given on the command line. Commands that
 * replace the open configuration first ask whether to save it.
 */
#include "app/Formprincipal.h"
#include "core/Arquivokvz.h"
#include "widgets/Cursorespera.h"
#include "widgets/Janelaprincipal.h"

#include "app/Formabrir.h"
#include "app/Formpreferencias.h"
#include "app/Formprogress.h"
#include "app/Formsplash.h"
#include "app/Gerenciadoraplicacao.h"
#include "app/Janelas.h"
#include "config/Gerenciadorconfiguracao.h"
#include "connection/Formconectar.h"
#include "core/Chavespreferencias.h"
#include "core/Formatonumerico.h"
#include "core/Gerenciadorpreferencias.h"
#include "core/Utils.h"
#include "diagnostics/Formdiagnosticos.h"
#include "download/Formcoleta.h"
#include "editor/Formconfiguracao.h"
#include "editor/Formnovo.h"
#include "lang/Gerenciadoridioma.h"
#include "lang/Multilingua.h"
#include "link/Gerenciadorcomunicacao.h"
#include "link/Gerenciadorconexoesethernet.h"
#include "link/Gerenciadorconexoesseriais.h"
#include "unattended/Coletaautomatizada.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Exibicaomodal.h"
#include "widgets/Imagemclicavel.h"
#include "widgets/Janelasuave.h"
#include "widgets/Recursosimagens.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>

namespace {
// Looks up a message by a Latin-1 key in the current language's message map.
QString Msg(MapaMensagens& mensagens, const char* chave) { return mensagens[QString::fromLatin1(chave)]; }

// The home page's pictures at the sizes CriarComponentes shows them (the title bar, the commands' frames and
// icons, the information icons).
QList<QPair<QString, QSize>> ImagensPaginaInicial(int largura) {
    // The title bar spans the window width; the frame and icon sizes match what CriarGrupo uses
    // for home-page groups (a 300 x 112 area gives 64 px icons) and the 28 px icons of the
    // information box. The sub-menu's sizes are not in this list.
    QList<QPair<QString, QSize>> imagens{{QStringLiteral("BarraTitulo"), QSize(largura, 50)},
                                         {QStringLiteral("Moldura"), QSize(300, 112)}};
    for (const char* icone : {"IconeConfiguracao", "IconeColeta", "IconeDiagnostico", "IconePreferencias"})
        imagens.append({QString::fromLatin1(icone), QSize(64, 64)});
    for (const char* icone : {"IconeConfiguracao", "IconeColeta", "IconeDiagnostico"})
        imagens.append({QString::fromLatin1(icone), QSize(28, 28)});
    return imagens;
}

}  // namespace

TTelaPrincipal::TTelaPrincipal(QWidget* pai) : QWidget(pai, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TelaPrincipal"));
    setWindowTitle(QStringLiteral("Veltracordo Config"));
    // The size is fixed before the image list is built, since the title bar's width comes from
    // width().
    setFixedSize(669, 519);
    AcompanharTemaFundoClaro(this);
    // Drawn on a worker thread while the window is built, and set on its components when it first shows.
    PrepararImagens(ImagensPaginaInicial(width()));
    // The first argument, the program itself, is dropped; the rest are either one file to open or
    // the groups of an unattended collection.
    m_Argumentos = QCoreApplication::arguments().mid(1);
    // Kept before anything else runs, so a file named by a relative path on the command line is
    // resolved against this folder.
    m_PastaInicial = QDir::currentPath();

    // The number format first: everything after it shows and reads numbers with a decimal comma.
    CFormatoNumerico::Inicializar();
    const QString pastaDados = PrepararPastaDados();
    // The global manager must exist before CriarComponentes and before any command, all of which
    // reach it through Aplicacao.
    Aplicacao = new CGerenciadorAplicacao(pastaDados);
    // The stored language's file is read while the components are built; the first showing uses it.
    Aplicacao->GerenciadorIdioma->PrepararIdioma(Aplicacao->ObterIdiomaGuardado());

    CriarComponentes();
    // Registers this window as the main window, with the callback that restores it from the
    // minimized state.
    CJanelaPrincipal::Definir(this, [this] { RestaurarJanela(); });
}

TTelaPrincipal::~TTelaPrincipal() {
    // The registration is cleared only while it still points at this window.
    if (CJanelaPrincipal::Obter() == this) CJanelaPrincipal::Definir(nullptr);
    FormDestroy();
    // Deleted after FormDestroy, since closing the transports comes before the managers go.
    delete Aplicacao;
    Aplicacao = nullptr;
}

void TTelaPrincipal::FormDestroy() {
    // Both transports are closed whether or not they were ever opened; the results do not matter here.
    CGerenciadorConexoesSeriais::Desconectar();
    CGerenciadorConexoesEthernet::Desconectar();
    // Another program may open the port as soon as this one ends.
    CGerenciadorConexoesSeriais::AguardarRepouso();
}

// Delegates to the number format set up in the constructor.
QString TTelaPrincipal::ObterSeparadorDecimal() const { return CFormatoNumerico::ObterSeparadorDecimal(); }

// ---------------------------------------------------------------------------------------------------
// Components

void TTelaPrincipal::CriarGrupo(QLabel*& moldura, CImagemClicavel*& icone, QPushButton*& botao,
                                const QString& nomeMoldura, const QString& nomeIcone, const QString& nomeBotao,
                                const QString& imagem, const QString& texto, const QString& dica, const QRect& area,
                                void (TTelaPrincipal::*comando)(), bool subMenu) {
    moldura = new QLabel(this);
    moldura->setObjectName(nomeMoldura);
    moldura->setGeometry(area);

    // Tall areas get 64 px icons and short ones 52 px: a home group of 300 x 112 gives 64, centred
    // at top + 24; a sub-menu row of 625 x 72 gives 52, at top + 10.
    const int lado = area.height() >= 100 ? 64 : 52;
    icone = new CImagemClicavel(this);
    icone->setObjectName(nomeIcone);
    icone->setGeometry(area.left() + 18, area.top() + (area.height() - lado) / 2, lado, lado);
    DefinirDica(icone, dica);
    // The pixmaps are not set now: the setter is queued and runs when its page is first shown.
    const auto imagens = [moldura, icone, imagem, area, lado] {
        moldura->setPixmap(ObterImagem(QStringLiteral("Moldura"), area.size()));
        icone->setPixmap(ObterImagem(imagem, QSize(lado, lado)));
    };
    if (subMenu)
        m_ImagensSubMenu.push_back(imagens);
    else
        m_ImagensInicio.push_back(imagens);

    botao = new QPushButton(texto, this);
    botao->setObjectName(nomeBotao);
    botao->setFlat(true);
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setCursor(Qt::PointingHandCursor);
    // The button fills the area right of the icon: for a 300 px group it starts 94 px in and is
    // 194 px wide.
    botao->setGeometry(area.left() + lado + 30, area.top() + 8, area.width() - lado - 42, area.height() - 16);
    botao->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1;"
                                        " font-size: 15px; font-weight: bold; text-align: left; padding-left: 6px; }"
                                        "QPushButton:hover { color: %2; }"
                                        "QPushButton:pressed { color: %3; }")
                             .arg(Cores::Texto.name(), Cores::Destaque.name(), Cores::Titulo1.name()));
    DefinirDica(botao, dica);

    // Icon and button run the same member command, both inside ExecutarProtegido.
    connect(icone, &CImagemClicavel::Clicado, this,
            [this, comando] { ExecutarProtegido(this, [this, comando] { (this->*comando)(); }); });
    connect(botao, &QPushButton::clicked, this,
            [this, comando] { ExecutarProtegido(this, [this, comando] { (this->*comando)(); }); });
}

void TTelaPrincipal::CriarComponentes() {
    Image19 = new QLabel(this);
    Image19->setObjectName(QStringLiteral("Image19"));
    Image19->setGeometry(0, 50, width(), height() - 50);

    Image92 = new QLabel(this);
    Image92->setObjectName(QStringLiteral("Image92"));
    Image92->setGeometry(0, 0, width(), 50);
    m_ImagensInicio.push_back(
        [this] { Image92->setPixmap(ObterImagem(QStringLiteral("BarraTitulo"), Image92->size())); });

    AdvSmoothLabelPrincipal = new CRotuloSuave(QStringLiteral("Veltracordo Config"), this);
    AdvSmoothLabelPrincipal->setObjectName(QStringLiteral("AdvSmoothLabelPrincipal"));
    AdvSmoothLabelPrincipal->setGeometry(0, 0, 668, 50);
    AdvSmoothLabelPrincipal->DefinirArrastaJanela(true);
    AdvSmoothLabelPrincipal->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: transparent; padding-left: 18px; }"));

    // Minimize sits left of close, both 28 x 15 near the top-right corner: x 599 and 631 for a 669
    // px window.
    Image20 = CriarImagemTitulo(this, QStringLiteral("Image20"), QRect(width() - 2 * 28 - 14, 8, 28, 15),
                                QStringLiteral("BitmapDefault"), QStringLiteral("MinimizarMove"),
                                QStringLiteral("MinimizarDown"));
    Image18 = CriarImagemFechar(this, QStringLiteral("Image18"), QRect(width() - 28 - 10, 8, 28, 15));
    connect(Image20, &CImagemClicavel::Clicado, this, [this] { Minimizar(); });
    connect(Image18, &CImagemClicavel::Clicado, this, [this] { close(); });

    const QString dicaLer = QStringLiteral("Info|Ler a configuração do Veltracordo|0");
    // Home page: four commands in two rows.
    CriarGrupo(Image12, Image7, SpeedButton1, "Image12", "Image7", "SpeedButton1", "IconeConfiguracao",
               QStringLiteral("CONFIGURAÇÃO"), dicaLer, QRect(22, 66, 300, 112), &TTelaPrincipal::SpeedButton1Click);
    CriarGrupo(Image4, Image11, SpeedButton5, "Image4", "Image11", "SpeedButton5", "IconeColeta",
               QStringLiteral("COLETA"), QStringLiteral("Coletar os dados de memória do Veltracordo"),
               QRect(347, 66, 300, 112), &TTelaPrincipal::ComandoColeta);
    CriarGrupo(Image1, Image3, SpeedButton4, "Image1", "Image3", "SpeedButton4", "IconeDiagnostico",
               QStringLiteral("DIAGNÓSTICO"), QStringLiteral("Visualizar informações de diagnóstico do Veltracordo"),
               QRect(22, 192, 300, 112), &TTelaPrincipal::ComandoDiagnostico);
    CriarGrupo(Image6, Image10, SpeedButton6, "Image6", "Image10", "SpeedButton6", "IconePreferencias",
               QStringLiteral("PREFERÊNCIAS"), QStringLiteral("Alterar as preferências do software configurador"),
               QRect(347, 192, 300, 112), &TTelaPrincipal::ComandoPreferencias);

    // Configuration sub-menu: three rows, hidden until "CONFIGURAÇÃO".
    CriarGrupo(Image16, Image17, SpeedButton10, "Image16", "Image17", "SpeedButton10", "IconeLer",
               QStringLiteral("&LER CONFIGURAÇÃO"), dicaLer, QRect(22, 62, 625, 72),
               &TTelaPrincipal::ComandoLerConfiguracao, true);
    CriarGrupo(Image5, Image9, SpeedButton3, "Image5", "Image9", "SpeedButton3", "IconeNovo",
               QStringLiteral("&NOVA CONFIGURAÇÃO"), QStringLiteral("Criar uma nova configuração para o Veltracordo"),
               QRect(22, 140, 625, 72), &TTelaPrincipal::ComandoNovaConfiguracao, true);
    CriarGrupo(Image2, Image8, SpeedButton2, "Image2", "Image8", "SpeedButton2", "IconeAbrir",
               QStringLiteral("&ABRIR CONFIGURAÇÃO"),
               QStringLiteral("Info|Abrir um arquivo de configuração do Veltracordo|0"), QRect(22, 218, 625, 72),
               &TTelaPrincipal::ComandoAbrirConfiguracao, true);
    // The icon's tooltip is replaced with the plain text, while the button keeps the "Info|...|0"
    // form.
    DefinirDica(Image8, QStringLiteral("Abrir um arquivo de configuração do Veltracordo"));

    BitBtn1 = CriarBotao(this, QStringLiteral("BitBtn1"), QStringLiteral("&Voltar"), QStringLiteral("Voltar"));
    BitBtn1->setGeometry(547, 296, 100, 28);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    GroupBox1 = new QGroupBox(QStringLiteral("Informações"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(22, 332, 625, 140);
    // The three information rows are 36 px apart, each an icon beside a wrapping text that
    // AtualizarTextosInformacao fills from the language's messages.
    QLabel** imagens[] = {&Image13, &Image14, &Image15};
    CTextoEstatico** textos[] = {&StaticText1, &StaticText2, &StaticText3};
    const char* icones[] = {"IconeConfiguracao", "IconeColeta", "IconeDiagnostico"};
    for (int i = 0; i < 3; ++i) {
        QLabel* imagem = new QLabel(GroupBox1);
        imagem->setObjectName(QStringLiteral("Image%1").arg(13 + i));
        imagem->setGeometry(14, 28 + 36 * i, 28, 28);
        m_ImagensInicio.push_back(
            [imagem, icone = icones[i]] { imagem->setPixmap(ObterImagem(QString::fromLatin1(icone), QSize(28, 28))); });
        *imagens[i] = imagem;
        auto* texto = new CTextoEstatico(GroupBox1);
        texto->setObjectName(QStringLiteral("StaticText%1").arg(1 + i));
        texto->setGeometry(52, 26 + 36 * i, 560, 32);
        texto->setWordWrap(true);
        texto->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        *textos[i] = texto;
    }

    LabelVersao = new QLabel(QStringLiteral("Versão %1").arg(QString::fromLatin1(VERSAO_PROGRAMA)), this);
    LabelVersao->setObjectName(QStringLiteral("LabelVersao"));
    LabelVersao->setGeometry(24, 486, 240, 22);

    ComboLinguas = new QComboBox(this);
    ComboLinguas->setObjectName(QStringLiteral("ComboLinguas"));
    ComboLinguas->setGeometry(487, 483, 160, 26);
    // Only activated, a choice made by the user, switches the language; setting the index from
    // code does not.
    connect(ComboLinguas, &QComboBox::activated, this, [this](int) { ComboLinguasClick(); });

    TimerPreferencias = new QTimer(this);
    TimerPreferencias->setObjectName(QStringLiteral("TimerPreferencias"));
    // Half a second after the first showing; the handler stops the timer at once, so it fires once
    // per start.
    TimerPreferencias->setInterval(500);
    connect(TimerPreferencias, &QTimer::timeout, this, [this] { TimerPreferenciasTimer(); });

    // The home page is visible at start and the sub-menu hidden.
    MostrarSubMenu(false);
}

void TTelaPrincipal::paintEvent(QPaintEvent*) {
    PintarFundoJanela(this);
    // A faint grid, as on a chart recorder's paper, behind the commands.
    QPainter p(this);
    // Its lines as one-pixel rectangles, the pixels of lines from edge to edge: a line is painted a pixel at
    // a time, which Qt's painter hands to its thread pool as it does a fill of many rows.
    const QColor grade(0x2b, 0x6c, 0xa8, 18);
    // Vertical lines every 24 px from x 0, running from the title bar's bottom at y 50 to the
    // bottom edge; horizontal lines every 24 px from y 50.
    for (int x = 0; x < width(); x += 24) PreencherEmFaixas(p, QRect(x, 50, 1, height() - 50 + 1), grade);
    for (int y = 50; y < height(); y += 24) p.fillRect(QRect(0, y, width() + 1, 1), grade);
}

void TTelaPrincipal::MostrarSubMenu(bool mostrar) {
    // The sub-menu's pixmaps are painted at its first showing only; clearing the list makes later
    // showings skip it.
    if (mostrar) {
        for (const auto& imagens : m_ImagensSubMenu) imagens();
        m_ImagensSubMenu.clear();
    }
    // The ten sub-menu widgets, the Back button among them, and the twelve home-page widgets are
    // always set to opposite visibility.
    for (QWidget* w : std::initializer_list<QWidget*>{Image16, SpeedButton10, Image17, Image5, SpeedButton3, Image9,
                                                      Image2, SpeedButton2, Image8, BitBtn1})
        w->setVisible(mostrar);
    for (QWidget* w : std::initializer_list<QWidget*>{Image12, Image7, SpeedButton1, Image11, Image4, SpeedButton5,
                                                      Image3, Image1, SpeedButton4, Image10, Image6, SpeedButton6})
        w->setVisible(!mostrar);
}

void TTelaPrincipal::SpeedButton1Click() { MostrarSubMenu(true); }

void TTelaPrincipal::BitBtn1Click() { MostrarSubMenu(false); }

// The active flag is removed so the window is not left reported as active while minimized.
void TTelaPrincipal::Minimizar() { setWindowState((windowState() & ~Qt::WindowActive) | Qt::WindowMinimized); }

void TTelaPrincipal::RestaurarJanela() {
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    // Activation is asked for only when visible, since activating a hidden window has no effect.
    if (isVisible()) activateWindow();
}

// ---------------------------------------------------------------------------------------------------
// Languages

void TTelaPrincipal::AtualizarTextosInformacao() {
    StaticText1->DefinirCaption(Msg(m_Mensagens, "msgInfoPrincipal_1"));
    StaticText2->DefinirCaption(Msg(m_Mensagens, "msgInfoPrincipal_2"));
    StaticText3->DefinirCaption(Msg(m_Mensagens, "msgInfoPrincipal_3"));
}

bool TTelaPrincipal::ListarArquivosIdioma(const QString& pasta, QStringList& lista) {
    try {
        // Cleared first, so a missing folder, or one with no language files, leaves an empty list
        // and returns true.
        lista.clear();
        // The folder is read where it is: the current folder stays the one the program was started in,
        // so relative paths on the command line keep their meaning.
        if (pasta.isEmpty() || !QDir(pasta).exists()) return true;
        // One entry at a time, keeping those of language files alone: a listing of the folder at once holds a
        // record of every entry's file, some thirty times what the folder hands over. A name is the entry
        // without its last four characters (".LNG"); nothing is left of "LNG" or ".LNG" alone.
        QStringList entradas;
        QDirIterator iterador(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (iterador.hasNext()) {
            iterador.next();
            const QString entrada = iterador.fileName();
            // The suffix test is case-sensitive: "pt.lng" is skipped. Four characters or fewer
            // leave no name and are skipped.
            if (entrada.endsWith(QStringLiteral("LNG"), Qt::CaseSensitive) && entrada.size() > 4) entradas << entrada;
        }
        // By the entries' characters, so that of two names that differ only in case the first one met is the
        // same whatever order the file system keeps.
        std::sort(entradas.begin(), entradas.end());
        // The names met so far, folded: a folder of many files is listed in one pass.
        QSet<QString> vistos;
        for (const QString& entrada : entradas) {
            const QString nome = entrada.left(entrada.size() - 4);
            if (vistos.contains(nome.toCaseFolded())) continue;
            vistos.insert(nome.toCaseFolded());
            lista << nome;
        }
        // The kept names are then shown in case-insensitive order.
        lista.sort(Qt::CaseInsensitive);
        return true;
    } catch (...) {
        return false;
    }
}

void TTelaPrincipal::PreencherListaIdiomas() {
    // The preferences screen's list is filled only when that screen already exists; both lists and
    // m_Idiomas get the same names in the same order.
    QComboBox* preferencias = TelaPreferencias.Existente() ? TelaPreferencias->ComboBox1 : nullptr;
    ComboLinguas->clear();
    if (preferencias) preferencias->clear();
    m_Idiomas.clear();
    try {
        QStringList lista;
        ListarArquivosIdioma(CGerenciadorIdioma::ObterPastaIdiomas(), lista);
        for (const QString& nome : lista) {
            ComboLinguas->addItem(nome);
            if (preferencias) preferencias->addItem(nome);
            m_Idiomas << nome;
        }
    } catch (...) {}
}

void TTelaPrincipal::SelecionarIdiomaAtual() {
    const QString atual = Aplicacao->GerenciadorIdioma->ObterIdioma();
    int indice = -1;
    for (int i = 0; i < ComboLinguas->count(); ++i) {
        if (ComboLinguas->itemText(i).compare(atual, Qt::CaseInsensitive) == 0) {
            indice = i;
            break;
        }
    }
    // With no case-insensitive match the index is -1 and the list shows no selection.
    ComboLinguas->setCurrentIndex(indice);
}

void TTelaPrincipal::ComboLinguasClick() {
    try {
        const int indice = ComboLinguas->currentIndex();
        const QString idioma = indice >= 0 ? ComboLinguas->itemText(indice) : QString();
        // An empty list or no selection leaves the language as it is.
        if (idioma.isEmpty()) return;
        // The language is stored, and the messages and information texts refreshed, only when the
        // switch succeeds; otherwise nothing changes.
        if (Aplicacao->GerenciadorIdioma->DefinirIdioma(idioma, this)) {
            Aplicacao->GerenciadorPreferencias->DefinirPreferencia(SEC_IDIOMA, KEY_IDIOMA, idioma);
            m_Mensagens = Aplicacao->GerenciadorIdioma->ObterMensagens();
            AtualizarTextosInformacao();
        }
    } catch (...) {}
}

// ---------------------------------------------------------------------------------------------------
// Start-up

void TTelaPrincipal::setVisible(bool visivel) {
    // Only the hidden-to-visible step centres the window and sets the home page's pixmaps; the
    // setters run once, and the list is cleared.
    if (visivel && !isVisible()) {
        CentralizarJanela(this);
        for (const auto& imagens : m_ImagensInicio) imagens();
        m_ImagensInicio.clear();
    }
    QWidget::setVisible(visivel);
}

void TTelaPrincipal::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // Showings the window system brings on its own, such as a restore, do not repeat the start-up
    // work.
    if (!evento->spontaneous()) FormShow();
}

void TTelaPrincipal::FormShow() {
    try {
        // The list is filled before SelecionarIdiomaAtual, which searches its items.
        PreencherListaIdiomas();
        // At the first showing the language load has just read the file and translated this window: a
        // second reading, the slowest step before the window appears, would bring nothing new.
        const bool traduzida = Aplicacao->CarregarIdioma(this);
        SelecionarIdiomaAtual();
        if (!traduzida) Aplicacao->GerenciadorIdioma->AplicarIdioma(this);
        m_Mensagens = Aplicacao->GerenciadorIdioma->ObterMensagens();
        AtualizarTextosInformacao();
        // The start-up work waits for the timer, so the window is already painted on screen when
        // it begins.
        TimerPreferencias->start();
    } catch (...) {
        CCaixaDialogo::Mensagem(this, Msg(m_Mensagens, "msgInfoPrincipal_Err_Load"));
    }
}

void TTelaPrincipal::TimerPreferenciasTimer() {
    TimerPreferencias->stop();
    try {
        // An unattended collection skips the splash and the start-up action entirely.
        if (!VerificarColetaAutomatizada()) {
            const QString splash =
                Aplicacao->GerenciadorPreferencias->ObterPreferencia(SEC_PREFERENCIAS_ACAO, KEY_SPLASH).trimmed();
            bool mostrar = true;
            // No stored value shows the splash; a number shows it only when it is 1, so 0 or 2
            // hides it.
            if (!splash.isEmpty()) {
                bool numero = false;
                const int valor = splash.toInt(&numero);
                // A switch that is not a number ends the start-up here, silently.
                if (!numero) return;
                mostrar = valor == 1;
            }
            if (mostrar) CExibicaoModal::Executar(TelaSplash);

            // With no arguments the stored start-up action runs; otherwise the first argument is
            // taken as a configuration file.
            if (m_Argumentos.isEmpty()) {
                try {
                    ExecutarAcaoInicial();
                } catch (const CErroTelasDados&) {
                    // The screen the start-up action opens cannot be built: said as a click on its command says
                    // it, or the user is left with the main window and no word of why.
                    CCaixaDialogo::Erro(this, MensagemExcecao(std::current_exception()));
                }
            } else {
                AbrirArquivoLinhaComando(m_Argumentos.first());
            }
        } else {
            // Unattended collection: no window of the program stays on screen, and the program ends.
            T_ambiente_coleta ambiente;
            // Without the application manager the collection gets a default environment.
            if (Aplicacao) {
                ambiente.Preferencias = Aplicacao->GerenciadorPreferencias;
                ambiente.Comunicacao = Aplicacao->GerenciadorComunicacao;
                ambiente.Mensagens = Aplicacao->GerenciadorIdioma->ObterMensagens();
                ambiente.PastaDados = Aplicacao->ObterPastaDados();
                ambiente.Idioma = Aplicacao->GerenciadorIdioma->ObterIdioma();
            }
            m_Coleta = std::make_unique<CColetaAutomatizada>(ambiente);
            m_Coleta->DefinirArgumentosIlegiveis(m_ArgumentosIlegiveis);
            hide();
            // The collection takes the first four arguments and runs only when there are at least
            // four; with fewer, or when it throws, the exit code stays SaidaErroInesperado.
            const QStringList grupos = m_Argumentos.mid(0, 4);
            m_CodigoSaida = SaidaErroInesperado;
            try {
                if (grupos.size() == 4) m_CodigoSaida = m_Coleta->Executar(grupos[0], grupos[1], grupos[2], grupos[3]);
            } catch (...) {}
            // The collection is released before close(), so it is gone before the window's closing
            // and the program's end.
            m_Coleta.reset();
            close();
        }
    } catch (...) {}
}

bool TTelaPrincipal::ExecutarAcaoInicial() {
    bool numero = false;
    const int acao = Aplicacao->GerenciadorPreferencias->ObterPreferencia(SEC_PREFERENCIAS_ACAO, KEY_ACTION)
                         .trimmed()
                         .toInt(&numero);
    // The numbers are those the preferences screen stores: 1 read from the device, 2 open the
    // newest recent file, 3 collect, 4 diagnostics; 0, any other number and a value that is not a
    // number do nothing.
    switch (numero ? acao : 0) {
    case 1: ComandoLerConfiguracao(); break;
    case 2: AbrirUltimaConfiguracao(); break;
    case 3: ComandoColeta(); break;
    case 4: ComandoDiagnostico(); break;
    default: break;
    }
    // Always true, whatever the action did.
    return true;
}

void TTelaPrincipal::AbrirArquivoLinhaComando(const QString& argumento) {
    // A relative path means what it meant in the folder the program was started from.
    const QString caminho = QDir::cleanPath(QDir(m_PastaInicial).absoluteFilePath(argumento));
    AbrirArquivoConfiguracao(caminho);
}

void TTelaPrincipal::AbrirArquivoConfiguracao(const QString& caminho) {
    CGerenciadorConfiguracao* config = Aplicacao->GerenciadorConfiguracao;
    // A missing path, or one naming a folder, is reported and leaves the configuration manager's
    // file name untouched.
    if (!QFileInfo(caminho).isFile()) {
        CCaixaDialogo::Mensagem(this, CGerenciadorConfiguracao::TextoFalhaCargaArquivo(
                                          CGerenciadorConfiguracao::DescreverArquivoInacessivel(caminho), m_Mensagens));
        return;
    }
    // The name is set before CarregarArquivo, which loads the file that name points to.
    config->DefinirNomeArquivo(caminho);
    if (config->CarregarArquivo()) {
        config->DefinirConfiguracaoAberta(true);
        const QString aviso = CGerenciadorConfiguracao::TextoAvisosArquivo(config->ObterAvisosArquivo(), m_Mensagens);
        // Warnings from a successful load are shown before the editor opens.
        if (!aviso.isEmpty()) CCaixaDialogo::Mensagem(this, aviso);
        // Opened without minimizing the main window, unlike the menu commands.
        if (config->ObterConfiguracaoAberta()) AbrirEditor(false);
    } else {
        // A failed load leaves no file name behind, so a later save asks for one.
        config->DefinirNomeArquivo(QString());
        CCaixaDialogo::Mensagem(
            this, CGerenciadorConfiguracao::TextoFalhaCargaArquivo(config->ObterErroArquivo(), m_Mensagens));
    }
}

// ---------------------------------------------------------------------------------------------------
// Commands

void TTelaPrincipal::AbrirEditor(bool minimizar) {
    // The main window is minimized only when asked, and the editor runs modally either way.
    if (minimizar)
        ExibirSobreMinimizada(TelaConfiguracao);
    else
        CExibicaoModal::Executar(TelaConfiguracao);
}

void TTelaPrincipal::ExibirSobreMinimizada(QDialog* tela) {
    Minimizar();
    CExibicaoModal::Executar(tela);
}

QString TTelaPrincipal::EscolherArquivoSalvar() {
    PedidoArquivo pedido;
    pedido.modo = ModoArquivo::Salvar;
    pedido.filtro = QString::fromLatin1(FILTRO_SALVAR_KVZ);
    pedido.descricaoTipo = m_Mensagens.value(QStringLiteral("msgTipoArquivoConfiguracao"));
    const QString nome = CCaixaDialogo::EscolherArquivo(this, pedido);
    // A cancelled dialog gives an empty name, which every caller takes as "do not save".
    if (nome.isEmpty()) return QString();
    return AcrescentarExtensaoKvz(nome);
}

bool TTelaPrincipal::SalvarConfiguracaoEditor() {
    CGerenciadorConfiguracao* config = Aplicacao->GerenciadorConfiguracao;
    // The file is written from the editor screen's nine current parts.
    const bool salvo = config->SalvarArquivo(
        TelaConfiguracao->ObterConfigGerais(), TelaConfiguracao->ObterInterfaceSerial(),
        TelaConfiguracao->ObterInterfaceEthernet(), TelaConfiguracao->ObterCanaisAnalogicos(),
        TelaConfiguracao->ObterCanaisDigitais(), TelaConfiguracao->ObterCanaisRemotos(),
        TelaConfiguracao->ObterCanaisVirtuais(), TelaConfiguracao->ObterRegistros(), TelaConfiguracao->ObterAlarmes());
    if (!salvo)
        CCaixaDialogo::Mensagem(this, Msg(m_Mensagens, "msgInfoPrincipal_Err_Salvar") + config->ObterErroArquivo());
    return salvo;
}

bool TTelaPrincipal::PerguntarSalvarConfiguracao() {
    CGerenciadorConfiguracao* config = Aplicacao->GerenciadorConfiguracao;
    // With nothing open there is nothing to lose, and the command goes on.
    if (!config->ObterConfiguracaoAberta()) return true;
    switch (CCaixaDialogo::PerguntarSimNao(this, Msg(m_Mensagens, "msgInfoPrincipal_Exi_Salvar"))) {
    case RespostaCaixa::Sim:
        // A configuration with no file name first asks for one; cancelling that dialog stops the
        // command.
        if (config->ObterNomeArquivo().isEmpty()) {
            const QString nome = EscolherArquivoSalvar();
            if (nome.isEmpty()) return false;
            config->DefinirNomeArquivo(nome);
        }
        return SalvarConfiguracaoEditor();
    case RespostaCaixa::Nao:
        // Declining drops the open configuration and its file name, so the next command starts
        // clean.
        config->DefinirConfiguracaoAberta(false);
        config->DefinirNomeArquivo(QString());
        return true;
    // Any other answer lets the command go on with the configuration left as it is.
    default: return true;
    }
}

bool TTelaPrincipal::GarantirConexao() {
    CGerenciadorComunicacao* comunicacao = Aplicacao->GerenciadorComunicacao;
    // The connect screen appears only when there is no connection; its result is checked again
    // once it closes.
    if (comunicacao->VerificarConexao()) return true;
    CExibicaoModal::Executar(TelaConectar);
    return comunicacao->VerificarConexao();
}

bool TTelaPrincipal::LerConfiguracaoEquipamento() { return Aplicacao->GerenciadorConfiguracao->LoadConfiguracao(); }

void TTelaPrincipal::ComandoLerConfiguracao() {
    if (!PerguntarSalvarConfiguracao()) return;
    // The connect screen is put in configuration mode before it can be shown.
    TelaConectar->DefinirModoColeta(false);
    if (!GarantirConexao()) return;

    CGerenciadorConfiguracao* config = Aplicacao->GerenciadorConfiguracao;
    CCursorEspera cursor;
    // Origin 0 is set before the read.
    config->DefinirOrigem(0);
    if (LerConfiguracaoEquipamento()) {
        config->DefinirConfiguracaoAberta(true);
        // The wait cursor is restored before the editor runs modally, or it would stay for the
        // whole editing session.
        cursor.Restaurar();
        AbrirEditor(true);
    } else {
        // A failed read drops the connection, so the next read starts with a new one.
        Aplicacao->GerenciadorComunicacao->Desconectar();
        cursor.Restaurar();
        // The progress window goes first: it stays on top of every window and would hide the message,
        // leaving a read that seems to hang.
        try {
            if (TTelaProgress* progresso = TelaProgress.Existente()) progresso->close();
        } catch (...) {}
        CCaixaDialogo::Mensagem(this, Msg(m_Mensagens, "msgInfoPrincipal_Err_Load"));
    }
}

void TTelaPrincipal::ComandoNovaConfiguracao() {
    if (!PerguntarSalvarConfiguracao()) return;
    // The editor opens, with the main window minimized, only when the screen is accepted and left
    // a configuration open.
    if (CExibicaoModal::Executar(TelaNovo) != QDialog::Accepted) return;
    if (Aplicacao->GerenciadorConfiguracao->ObterConfiguracaoAberta()) AbrirEditor(true);
}

void TTelaPrincipal::ComandoAbrirConfiguracao() {
    if (!PerguntarSalvarConfiguracao()) return;
    if (CExibicaoModal::Executar(TelaAbrir) != QDialog::Accepted) return;
    if (Aplicacao->GerenciadorConfiguracao->ObterConfiguracaoAberta()) AbrirEditor(true);
}

void TTelaPrincipal::ComandoColeta() {
    // Whatever the answer, the download screen opens.
    PerguntarSalvarConfiguracao();
    ExibirSobreMinimizada(TelaColeta);
}

void TTelaPrincipal::ComandoDiagnostico() { ExibirSobreMinimizada(TelaDiagnosticos); }

void TTelaPrincipal::ComandoPreferencias() {
    // On OK the preferences screen has already switched the language; this window is then
    // translated again and its list and texts updated.
    if (CExibicaoModal::Executar(TelaPreferencias) != QDialog::Accepted) return;
    try {
        Aplicacao->GerenciadorIdioma->AplicarIdioma(this);
        SelecionarIdiomaAtual();
        m_Mensagens = Aplicacao->GerenciadorIdioma->ObterMensagens();
        AtualizarTextosInformacao();
    } catch (...) {
        CCaixaDialogo::Mensagem(this, Msg(m_Mensagens, "msgInfoPrincipal_Err_Load"));
    }
}

bool TTelaPrincipal::AbrirUltimaConfiguracao() {
    // No recent file at all ends in the same message as a file that has gone.
    AbrirArquivoConfiguracao(ObterArquivoRecenteMaisNovo(*Aplicacao->GerenciadorPreferencias));
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Closing

bool TTelaPrincipal::FormCloseQuery() {
    CGerenciadorConfiguracao* config = Aplicacao->GerenciadorConfiguracao;
    // With no configuration open the window closes without a question.
    if (!config->ObterConfiguracaoAberta()) return true;
    switch (CCaixaDialogo::PerguntarSimNao(this, Msg(m_Mensagens, "msgInfoPrincipal_Des_Salvar"))) {
    case RespostaCaixa::Sim: break;
    // Escape (or the box's own close) leaves the question, and with it the close: the configuration stays.
    case RespostaCaixa::Cancelar: return false;
    // "No" closes without saving.
    default: return true;
    }
    // The dialog comes up even when the configuration has a file name: the user picks where it goes.
    const QString nome = EscolherArquivoSalvar();
    // The user asked to save and then gave no file: closing now would drop the configuration unsaved.
    if (nome.isEmpty()) return false;
    config->DefinirNomeArquivo(nome);
    // A failed save keeps the window open, so the configuration the user wanted saved is not lost.
    try {
        return SalvarConfiguracaoEditor();
    } catch (...) {
        CCaixaDialogo::Erro(this, MensagemExcecao(std::current_exception()));
        return false;
    }
}

void TTelaPrincipal::closeEvent(QCloseEvent* evento) {
    // The close goes ahead only when FormCloseQuery agrees; Fechada is emitted only then.
    if (ConfirmarFechamento(this, evento, [this] { return FormCloseQuery(); })) emit Fechada();
}
