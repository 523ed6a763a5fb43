// No text cut anywhere: every window and page of the program, translated from the shipped language file and
// drawn with the fonts the build installs, has room for every label, button, check box, radio button, group
// box title, tab and caption it shows, and for the widest of the values it writes into them as it runs.
// CTest runs the program at the two scales users run it at (QT_SCALE_FACTOR 1 and 1.5).

#include "Textoscortados.h"
#include "common/Programateste.h"

#include "common/Colecaoregistros.h"

#include "app/Formabrir.h"
#include "app/Formpreferencias.h"
#include "app/Formprogress.h"
#include "app/Formsplash.h"
#include "chart/Dadosgrafico.h"
#include "chart/Desenhografico.h"
#include "core/Datahora.h"
#include "core/Espera.h"
#include "core/Registradoresdispositivo.h"
#include "diagnostics/Formdiagnosticos.h"
#include "diagnostics/Regrasdiagnostico.h"
#include "diagnostics/Tendencia.h"
#include "download/Formatoamostras.h"
#include "download/Formcoleta.h"
#include "download/Formexportacao.h"
#include "download/Formgrafico.h"
#include "download/Formtabela.h"
#include "download/Paineiscoleta.h"
#include "editor/Formcalibracaocustomizada.h"
#include "editor/Formdestinatarios.h"
#include "editor/Formnovo.h"
#include "editor/Regrasanalogica.h"
#include "link/Gerenciadorcomunicacao.h"
#include "transfer/Transferenciacompleta.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Textoabreviado.h"

#include "simdevice/Dispositivosimulado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// The widest moment of the clocks: every digit of DejaVu Sans is as wide as the others, the date the
// widest of the two-digit fields.
const QDateTime MomentoLargo(QDate(2026, 12, 28), QTime(23, 59, 59));

QStringList Mensagens(const MapaMensagens& m, std::initializer_list<const char*> chaves) {
    QStringList textos;
    for (const char* chave : chaves) textos << m.value(QString::fromLatin1(chave));
    return textos;
}

// A channel's tag as long as the device keeps one.
QString TagMaisLonga() {
    return QStringLiteral("TEMPERATURA SALA").leftJustified(RegistradoresDispositivo::CaracteresTag, u'W', true);
}

// Every recipient the device takes, each address as long as the device keeps one, all of one plant.
QStringList DestinatariosMaisLongos() {
    QStringList enderecos;
    const QString dominio = QStringLiteral("@usina-norte.com.br");
    for (int k = 0; k < int(NumDestinatarios); ++k)
        enderecos << QStringLiteral("turno%1.supervisao.caldeiras")
                             .arg(k + 1)
                             .leftJustified(RegistradoresDispositivo::CaracteresNome - dominio.size(), u'w', true) +
                         dominio;
    return enderecos;
}

// Every message of the table whose key starts so.
QStringList MensagensComPrefixo(const MapaMensagens& m, const QString& prefixo) {
    QStringList textos;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        if (it.key().startsWith(prefixo)) textos << it.value();
    return textos;
}

// Shows each page of a tab pager in turn and measures it; the pager's own reaction to the change (reads,
// timers) is held back.
void VerificarAbas(CTextosCortados& textos, QWidget* janela, QTabWidget* abas) {
    const QSignalBlocker bloqueio(abas);
    const int atual = abas->currentIndex();
    for (int i = 0; i < abas->count(); ++i) {
        abas->setCurrentIndex(i);
        textos.Verificar(janela, abas->tabText(i).trimmed());
    }
    abas->setCurrentIndex(atual);
}

// Every choice of `raiz` in turn, as the user would click it (its radio buttons and check boxes, each that is
// on screen and enabled), the window measured after each, then the choice taken back: what any one choice
// brings on screen is measured too.
void PercorrerEscolhas(CTextosCortados& textos, QWidget* janela, QWidget* raiz, const QString& onde) {
    textos.Verificar(janela, onde);
    QList<QPointer<QAbstractButton>> escolhas;
    for (QAbstractButton* botao : raiz->findChildren<QAbstractButton*>())
        if (qobject_cast<QRadioButton*>(botao) || qobject_cast<QCheckBox*>(botao)) escolhas << botao;
    for (const QPointer<QAbstractButton>& escolha : std::as_const(escolhas)) {
        if (!escolha || !escolha->isVisible() || !escolha->isEnabled()) continue;
        // A radio button is taken back by the one of its group that was ticked.
        QPointer<QAbstractButton> anterior = escolha;
        if (qobject_cast<QRadioButton*>(escolha) && escolha->autoExclusive()) {
            if (escolha->isChecked()) continue;
            anterior = nullptr;
            for (QRadioButton* irmao : escolha->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                if (irmao->isChecked() && irmao->autoExclusive()) anterior = irmao;
        }
        escolha->click();
        textos.Verificar(janela, onde + ", " + escolha->objectName());
        if (anterior && anterior->isVisible() && anterior->isEnabled()) anterior->click();
    }
    // The short lists' items too, each chosen as the user would, then the one shown before.
    for (const QPointer<QComboBox> lista : raiz->findChildren<QComboBox*>()) {
        if (!lista->isVisible() || !lista->isEnabled() || lista->count() > 20) continue;
        const int atual = lista->currentIndex();
        for (int i = 0; i < lista->count() && lista; ++i) {
            if (i == atual) continue;
            lista->setCurrentIndex(i);
            emit lista->activated(i);
            textos.Verificar(janela, onde + ", " + lista->objectName() + " " + lista->itemText(i));
        }
        if (!lista || !lista->isVisible() || !lista->isEnabled()) continue;
        lista->setCurrentIndex(atual);
        emit lista->activated(atual);
    }
    // Then each page of the tab pagers in view, with its own choices.
    for (QTabWidget* abas : raiz->findChildren<QTabWidget*>()) {
        if (!abas->isVisible()) continue;
        const int atual = abas->currentIndex();
        for (int i = 0; i < abas->count(); ++i) {
            if (i == atual || !abas->isTabEnabled(i)) continue;
            abas->setCurrentIndex(i);
            PercorrerEscolhas(textos, janela, abas->widget(i), onde + ", " + abas->tabText(i).trimmed());
        }
        abas->setCurrentIndex(atual);
    }
}

}  // namespace

class TstTextosCortados : public QObject {
    Q_OBJECT

    std::unique_ptr<CProgramaTeste> p;
    CTextosCortados textos;

    MapaMensagens Mensagens() const { return Aplicacao->GerenciadorIdioma->ObterMensagens(); }
    void Conferir() { QVERIFY2(textos.Achados().isEmpty(), qPrintable("\n" + textos.Achados().join('\n'))); }

private slots:
    void initTestCase() {
        // The room the windows give was laid out for the fonts the build installs (fonts-dejavu-core).
        QCOMPARE(QFontInfo(QApplication::font()).family(), QString("DejaVu Sans"));
    }
    void init() {
        textos = CTextosCortados();
        p = std::make_unique<CProgramaTeste>();
        p->Iniciar();
    }
    void cleanup() { p.reset(); }

    // The measure itself, over controls given just the room their text needs and a pixel less.
    void medida_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("sobra");  // pixels given beyond what the text needs
        for (const char* tipo :
             {"rotulo", "quebra", "botao", "marca", "radio", "grupo", "abas", "painel", "deslizador", "lista"}) {
            QTest::addRow("%s cabe", tipo) << tipo << 0;
            QTest::addRow("%s cortado", tipo) << tipo << -1;
        }
    }
    void medida() {
        QFETCH(QString, tipo);
        QFETCH(int, sobra);
        const QString texto = QString::fromUtf8("Somente por comando modbus");
        QWidget janela;
        janela.setObjectName("Janela");
        janela.resize(800, 200);
        QWidget* controle = nullptr;
        if (tipo == "rotulo") controle = new QLabel(texto, &janela);
        if (tipo == "botao") controle = new QPushButton(texto, &janela);
        if (tipo == "marca") controle = new QCheckBox(texto, &janela);
        if (tipo == "radio") controle = new QRadioButton(texto, &janela);
        if (tipo == "grupo") controle = new QGroupBox(texto, &janela);
        if (tipo == "painel") {
            auto* painel = new CPainelSuave(&janela);
            painel->DefinirCaption(texto);
            controle = painel;
        }
        if (tipo == "deslizador") {
            auto* deslizador = new CDeslizadorSuave(&janela);
            deslizador->DefinirCaptionDesligado(texto);
            controle = deslizador;
        }
        if (tipo == "lista") {
            auto* lista = new QComboBox(&janela);
            lista->setEditable(true);
            lista->setEditText(texto);
            controle = lista;
        }
        if (tipo == "quebra") {
            // Three lines' worth of text: what it may lack is height.
            auto* rotulo = new QLabel(texto + " " + texto + " " + texto, &janela);
            rotulo->setWordWrap(true);
            rotulo->setGeometry(10, 10, CTextosCortados::AreaTexto(rotulo, texto).width(), 10);
            rotulo->resize(rotulo->width(), rotulo->heightForWidth(rotulo->width()) + sobra);
            controle = rotulo;
        }
        if (tipo == "abas") {
            auto* abas = new QTabBar(&janela);
            for (int i = 0; i < 3; ++i) abas->addTab(texto);
            abas->setGeometry(10, 10, abas->sizeHint().width() + sobra, abas->sizeHint().height());
            controle = abas;
        }
        controle->setObjectName("Controle");
        if (tipo != "quebra" && tipo != "abas") {
            const QRect area = CTextosCortados::AreaTexto(controle, texto);
            controle->setGeometry(10, 10, area.width() + sobra, std::max(area.height(), 30));
        }
        janela.show();
        CTextosCortados medida;
        medida.Verificar(&janela);
        QVERIFY2(medida.Achados().isEmpty() == (sobra >= 0), qPrintable(medida.Achados().join('\n')));

        // Whole inside its control, the text is still cut by the edge of the control it lies in.
        if (sobra < 0 || tipo == "abas") return;
        controle->move(janela.width() - controle->width() + 1, 10);
        CTextosCortados borda;
        borda.Verificar(&janela);
        QVERIFY2(borda.Achados().size() == 1 && borda.Achados().first().contains("past the edge of Janela"),
                 qPrintable(borda.Achados().join('\n')));
    }

    // A control that cuts its text in its middle is measured by what it draws: in less room than its text
    // it is not cut, where a plain one is.
    void medidaDosAbreviados_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("abreviado");
        for (const char* tipo : {"marca", "lista"}) {
            QTest::addRow("%s abreviado", tipo) << tipo << true;
            QTest::addRow("%s simples", tipo) << tipo << false;
        }
    }
    void medidaDosAbreviados() {
        QFETCH(QString, tipo);
        QFETCH(bool, abreviado);
        const QString texto = "supervisao.caldeiras@usina-norte.com.br";
        QWidget janela;
        janela.resize(400, 100);
        QWidget* controle = nullptr;
        if (tipo == "marca") {
            controle = abreviado ? new CCaixaMarcacaoAbreviada(&janela) : new QCheckBox(&janela);
        } else {
            auto* lista = new QComboBox(&janela);
            if (abreviado)
                lista->setLineEdit(new CEditAbreviado(lista));
            else
                lista->setEditable(true);
            controle = lista;
        }
        controle->setObjectName("Controle");
        controle->setGeometry(10, 10, 120, 26);
        janela.show();
        textos.DefinirValores(controle, {texto});
        textos.Verificar(&janela);
        QVERIFY2(textos.Achados().isEmpty() == abreviado, qPrintable(textos.Achados().join('\n')));
    }

    // A value written at run time counts as much as the text shown when measured.
    void medidaDosValores() {
        QWidget janela;
        janela.resize(300, 100);
        auto* rotulo = new QLabel("--", &janela);
        rotulo->setObjectName("Valor");
        rotulo->setGeometry(10, 10, 40, 20);
        janela.show();
        textos.DefinirValores(rotulo, {"1", "28/12/2026 23:59:59"});
        textos.Verificar(&janela);
        QCOMPARE(textos.Achados().size(), 1);
        QVERIFY2(textos.Achados().first().contains("Valor \"28/12/2026 23:59:59\""),
                 qPrintable(textos.Achados().first()));
        QCOMPARE(rotulo->text(), QString("--"));
    }

    // --- The main window and its small screens ---

    void principal() {
        PercorrerEscolhas(textos, TelaPrincipal, TelaPrincipal, "home");
        TelaPrincipal->SpeedButton1Click();
        textos.Verificar(TelaPrincipal, "configuration");
        TelaPrincipal->BitBtn1Click();
        Conferir();
    }

    void telasPequenas() {
        for (QDialog* tela : std::initializer_list<QDialog*>{TelaSplash, TelaAbrir, TelaPreferencias}) {
            tela->show();
            PercorrerEscolhas(textos, tela, tela, QString());
            tela->hide();
        }
        Conferir();
    }

    // The progress window shows what a whole read and a whole send of a device's configuration write into
    // it, each caption measured as it comes.
    void progresso() {
        CDispositivoSimulado dispositivo;
        QVERIFY2(dispositivo.IniciarTcp(), qPrintable(dispositivo.UltimoErro()));
        CGerenciadorConfiguracao& config = p->Config();
        QVERIFY(Aplicacao->GerenciadorComunicacao->ConectarEthernet(
            "127.0.0.1", QString::number(dispositivo.PortaTcp()), "3000", "1"));
        const T_progresso_transferencia original = config.Transferencia().ObterProgresso();
        T_progresso_transferencia medido = original;
        const auto medir = [this](const std::function<void(const QString&)>& definir) {
            return [this, definir](const QString& t) {
                if (definir) definir(t);
                if (TTelaProgress* tela = TelaProgress.Existente(); tela && tela->isVisible()) textos.Verificar(tela);
            };
        };
        medido.DefinirTitulo = medir(original.DefinirTitulo);
        medido.DefinirAcao = medir(original.DefinirAcao);
        medido.DefinirSecao = medir(original.DefinirSecao);
        medido.DefinirContador = medir(original.DefinirContador);
        config.Transferencia().DefinirProgresso(ProgressoComPerguntas(medido));
        p->dialogos.respostaPadrao = RespostaCaixa::Sim;
        QVERIFY(config.LoadConfiguracao());
        QCOMPARE(config.SaveConfiguracao(), 1);
        config.Transferencia().DefinirProgresso(original);
        QVERIFY(TelaProgress.Existente());
        Conferir();
    }

    // As the editor and the diagnostics screen open it, and as the download wizard does.
    void conectar() {
        for (const bool coleta : {false, true}) {
            TelaConectar->DefinirModoColeta(coleta);
            TelaConectar->show();
            PercorrerEscolhas(textos, TelaConectar, TelaConectar, coleta ? "download" : QString());
            TelaConectar->hide();
        }
        TelaConectar->DefinirModoColeta(false);
        Conferir();
    }

    // --- The editor, its pages and its dialogs ---

    void editor_data() {
        QTest::addColumn<bool>("completa");
        QTest::newRow("padrao") << false;
        QTest::newRow("completa") << true;
    }
    // Each page of a new configuration and of one with every channel, service and alarm in use, with every
    // choice of the page clicked in turn, each Ethernet service in front.
    void editor() {
        QFETCH(bool, completa);
        CGerenciadorConfiguracao& g = p->Config();
        g.ConfiguracaoPadrao();
        if (completa) {
            PreencherConfiguracaoCompleta(g);
            T_interf_ethernet ethernet = EthernetLigada();
            ethernet.Destinatarios = DestinatariosMaisLongos();
            g.DefinirInterfaceEthernet(ethernet);
        }
        g.DefinirConfiguracaoAberta(true);
        TTelaConfiguracao* tela = TelaConfiguracao;
        tela->show();
        const MapaMensagens m = Mensagens();
        // The help balloon shows the pages' help and refusals; a channel counts up to ten calibration points.
        textos.DefinirValores(tela->StaticText10, MensagensComPrefixo(m, "msgHelp"));
        textos.DefinirValores(tela->ObterPainel(PaginaCanaisAnalogicos)->findChild<QLabel*>("Label3"),
                              {TextoPontosCalibracao(NumPontosCalibracao)});
        for (int pagina = 0; pagina < NumPaginasEditor; ++pagina) {
            if (!tela->ObterPainel(pagina)) continue;
            if (pagina == PaginaEnvio)
                tela->EntrarPaginaEnvio();
            else
                tela->MostrarPagina(pagina);
            const QString onde = QStringLiteral("page %1").arg(pagina);
            if (pagina != PaginaInterfaceEthernet) {
                PercorrerEscolhas(textos, tela, tela->ObterPainel(pagina), onde);
                continue;
            }
            auto* desabilitar = tela->findChild<QCheckBox*>("CheckBoxDesabilitaInterfaceETH");
            if (desabilitar->isChecked()) desabilitar->click();
            for (const char* servico :
                 {"ButtonTCPIP", "ButtonFTP", "ButtonSMTP", "ButtonSNMP", "ButtonHTTP", "ButtonModbusTCP"}) {
                tela->findChild<QPushButton*>(servico)->click();
                PercorrerEscolhas(textos, tela, tela->ObterPainel(pagina), onde + ", " + servico);
            }
        }
        tela->PanelHelp->show();
        textos.Verificar(tela, "help");
        tela->PanelHelp->hide();
        tela->hide();
        Conferir();
    }

    void dialogosEditor() {
        TelaNovo->show();
        TelaNovo->PanelHelp->show();
        textos.DefinirValores(TelaNovo->StaticText10, ::Mensagens(Mensagens(), {"msgHelp56", "msgHelp57"}));
        PercorrerEscolhas(textos, TelaNovo, TelaNovo, QString());
        TelaNovo->PanelHelp->hide();
        TelaNovo->hide();

        T_canal_analogico canal;
        canal.Tag = "TEMPERATURA SALA";
        TelaCalibracaoCustomizada->DefinirCanal(7, canal);
        TelaCalibracaoCustomizada->show();
        PercorrerEscolhas(textos, TelaCalibracaoCustomizada, TelaCalibracaoCustomizada, QString());
        TelaCalibracaoCustomizada->hide();

        TelaDestinatarios->DefinirDestinatarios({"operador@exemplo.com.br"});
        TelaDestinatarios->show();
        PercorrerEscolhas(textos, TelaDestinatarios, TelaDestinatarios, QString());
        TelaDestinatarios->hide();
        Conferir();
    }

    // --- Diagnostics ---

    void diagnosticos() {
        TTelaDiagnosticos* tela = TelaDiagnosticos;
        const MapaMensagens m = Mensagens();
        // The PC clock shows the widest moment by itself; the device clock is read.
        CRelogio::DefinirFonte([] { return MomentoLargo; });
        textos.DefinirValores(tela->Label6, {RegrasDiagnostico::TextoRelogio(CDataHora::DeQDateTime(MomentoLargo))});
        textos.DefinirValores(tela->LabelTag, {"TEMPERATURA SALA"});
        textos.DefinirValores(tela->LabelSN, {RegrasDiagnostico::TextoNumeroSerie("99999999")});
        textos.DefinirValores(tela->LabelFirmware, {RegrasDiagnostico::TextoFirmware(99.99)});
        QStringList modos, taxas, paridades, paradas;
        for (int i = 0; i < 8; ++i) {
            if (const auto modo = RegrasDiagnostico::TextoModoSerial(i, m)) modos << *modo;
            taxas << RegrasDiagnostico::TextoBaudRate(i);
            paridades << RegrasDiagnostico::TextoParidade(i, m);
            paradas << RegrasDiagnostico::TextoBitsParada(i);
        }
        textos.DefinirValores(tela->Label21, modos);
        textos.DefinirValores(tela->Label22, taxas);
        textos.DefinirValores(tela->Label23, paridades);
        textos.DefinirValores(tela->LabelStopBits, paradas);
        textos.DefinirValores(tela->Label46, {"247"});
        textos.DefinirValores(tela->Label30, ::Mensagens(m, {"msgInfoPrincipal_13", "msgInfoPrincipal_11"}));
        textos.DefinirValores(tela->Label31, {"255.255.255.255"});
        textos.DefinirValores(tela->StaticText12, {"FF:FF:FF:FF:FF:FF"});
        for (QLabel* estado : {tela->Label36, tela->Label44})
            textos.DefinirValores(estado, ::Mensagens(m, {"msgOnline", "msgOffline"}));
        // Sizes in kilobytes: a flash of 4 GiB, a card of 2 TB.
        for (QLabel* tamanho : {tela->Label11, tela->Label10}) textos.DefinirValores(tamanho, {"4294967295"});
        for (QLabel* tamanho : {tela->Label15, tela->Label14}) textos.DefinirValores(tamanho, {"2000000000"});
        textos.DefinirValores(tela->Label33, ::Mensagens(m, {"msgTelaDiagAquisitando", "msgTelaDiagParado"}));
        textos.DefinirValores(tela->Label34, {RegrasDiagnostico::TextoNumeroAlarmes(32)});
        textos.DefinirValores(tela->Label35, {"32"});
        // The trend's channel selectors hold the device's tags.
        for (QComboBox* lista : tela->ListasPenas) textos.DefinirValores(lista, {TagMaisLonga()});
        for (QLabel* pena : tela->RotulosPenas)
            textos.DefinirValores(pena, {Tendencia::TextoRotulo(-199.99, false, QString::fromUtf8("°C")),
                                         Tendencia::TextoRotulo(0, true, QString())});
        {
            // Shown without its opening read: the screen as it stands before the first answer.
            const QSignalBlocker bloqueio(tela->TimerFechaTela);
            tela->show();
            tela->TimerFechaTela->stop();
        }
        VerificarAbas(textos, tela, tela->AdvSmoothTabPager1);
        tela->hide();
        CRelogio::DefinirFonte({});
        Conferir();
    }

    // --- Data download ---

    // The menu, then each panel with each of its pages; the device's identity as the library reads it.
    void coleta() {
        TTelaColeta* tela = TelaColeta;
        const auto rotulo = [tela](const char* nome) { return tela->findChild<QLabel*>(QString::fromLatin1(nome)); };
        textos.DefinirValores(rotulo("LabelTagWiz"), {"TEMPERATURA SALA"});
        textos.DefinirValores(rotulo("LabelNumeroSerieWiz"), {"99999999"});
        textos.DefinirValores(rotulo("LabelVersaoFirmWiz"), {FormatarVersaoFirmware(9999)});
        textos.DefinirValores(rotulo("LabelCartaoSDWiz"),
                              ::Mensagens(Mensagens(), {"msgTelaColeta_Sim", "msgTelaColeta_Nao"}));
        tela->show();
        textos.Verificar(tela, "menu");
        for (const char* nome : {"PanelWizard", "PanelGerenciaArquivos", "PanelWizardGerenciaArquivos"}) {
            auto* painel = tela->findChild<QFrame*>(QString::fromLatin1(nome));
            QVERIFY(painel);
            painel->show();
            painel->raise();
            QList<QGroupBox*> paginas;
            for (QGroupBox* grupo : painel->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly))
                if (grupo->geometry() == PaineisColeta::AreaPagina) paginas << grupo;
            if (paginas.isEmpty()) PercorrerEscolhas(textos, tela, painel, QString::fromLatin1(nome));
            for (QGroupBox* pagina : std::as_const(paginas)) {
                PaineisColeta::MostrarPagina(paginas, pagina);
                PercorrerEscolhas(textos, tela, pagina, QString::fromLatin1(nome) + "/" + pagina->objectName());
            }
            painel->hide();
        }
        tela->hide();
        Conferir();
    }

    // The table, chart and export windows over a collection downloaded from the simulated device.
    void visualizacoes() {
        CColecaoRegistros colecao;
        QVERIFY(colecao.Valida());
        QVERIFY(colecao.Consultar({"A", "B", "C"}));
        TTelaTabela* tabela = TelaTabela;
        tabela->DefinirListas(colecao.listas.get(), colecao.listas->Quantidade());
        tabela->DefinirCanais(&colecao.canais);
        tabela->DefinirDeviceInterface(colecao.Adaptador());
        tabela->show();
        // Pages and blocks are counted in the thousands at most.
        for (const char* nome : {"LabelTotal", "LabelAtual", "LabelBlocoAtual", "LabelBlocoTotal"})
            textos.DefinirValores(tabela->findChild<QLabel*>(nome), {"9999"});
        PercorrerEscolhas(textos, tabela, tabela, QString());
        tabela->hide();

        TTelaGrafico* grafico = TelaGrafico;
        grafico->DefinirListas(colecao.listas.get(), colecao.listas->Quantidade());
        grafico->DefinirCanais(&colecao.canais);
        grafico->DefinirDeviceInterface(colecao.Adaptador());
        // Channel tags take sixteen characters; the read-out shows a sample with the places asked for.
        for (int n = 1; n <= MaximoSeriesGrafico; ++n) {
            textos.DefinirValores(grafico->findChild<QLabel*>(QStringLiteral("Label%1").arg(n)), {"TEMPERATURA SALA"});
            textos.DefinirValores(grafico->findChild<QLabel*>(QStringLiteral("AdvSmoothLabel%1").arg(n)),
                                  {FormatarValorAmostra(-1234567.891, 3, ",")});
        }
        textos.DefinirValores(
            grafico->findChild<QLabel*>("Label17"),
            {TextoInstanteGrafico(MilissegundosDataHora(CDataHora::DeQDateTime(MomentoLargo)), true)});
        grafico->show();
        PercorrerEscolhas(textos, grafico, grafico, QString());
        grafico->hide();

        TTelaExportacao* exportacao = TelaExportacao;
        exportacao->DefinirListas(colecao.listas.get(), colecao.listas->Quantidade());
        exportacao->DefinirCanais(&colecao.canais);
        exportacao->DefinirDeviceInterface(colecao.Adaptador());
        for (const uint8_t modo : {0, 1}) {
            exportacao->DefinirModoRelatorio(modo);
            exportacao->show();
            PercorrerEscolhas(textos, exportacao, exportacao, modo == 0 ? "export" : "report");
            exportacao->hide();
        }
        Conferir();
    }
};

QTEST_MAIN(TstTextosCortados)
#include "tst_textoscortados.moc"
