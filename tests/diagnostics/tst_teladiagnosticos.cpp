// The diagnostics screen against the simulated device, with the timers run by the test: the opening read
// (the connection dialog when there is no link, the three reads on their own, the failure rule), the
// status, alarm and trend polls and their failures, the pages switching the timers, the logging buttons,
// the pen colours, every way of closing, and opening again right after a close. The screen is built alone,
// with the program's managers.
#include "common/Bancadatelas.h"
#include "common/Esperasobservadas.h"

#include "config/Gerenciadorconfiguracao.h"
#include "connection/Formconectar.h"
#include "core/Chavespreferencias.h"
#include "core/Espera.h"
#include "core/Gerenciadorpreferencias.h"
#include "diagnostics/Formdiagnosticos.h"
#include "link/Gerenciadorcomunicacao.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Entradabloqueada.h"
#include "widgets/Imagemclicavel.h"

#include "simdevice/Diagnosticosimulado.h"
#include "simdevice/Dispositivosimulado.h"

#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>
#include <QtTest>

using Falha = CDispositivoSimulado::Falha;

namespace {
const QString kErroLeitura = "Erro de Leitura.";
const QStringList kCanais{"",      "Caldeira", "Retorno", "Ambiente", "Exaustao",
                          "Bomba", "Porta",    "Pressao", "Vazao",    "Soma"};

QStringList Itens(const QComboBox* lista) {
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i) itens << lista->itemText(i);
    return itens;
}

QColor CorFundo(const QWidget* w) { return w->palette().color(QPalette::Base); }
}  // namespace

class TstTelaDiagnosticos : public QObject {
    Q_OBJECT

    std::unique_ptr<CBancadaTelas> p;
    std::unique_ptr<TTelaDiagnosticos> m_tela;
    CDispositivoSimulado m_dispositivo;
    bool m_conectar = true;
    // The connection dialog's page the user connects on: RS485, or else Ethernet.
    bool m_serial = false;

    TTelaDiagnosticos* Tela() { return m_tela.get(); }
    CGerenciadorComunicacao* Comunicacao() { return &p->Comunicacao(); }
    // The timers that run, by name.
    QStringList TimersAtivos() {
        QStringList ativos;
        for (QTimer* t : {Tela()->TimerFechaTela, Tela()->TimerGeral, Tela()->TimerAlarm, Tela()->TimerTrend})
            if (t->isActive()) ativos << t->objectName();
        return ativos;
    }

    // Shows the screen as the main window does and runs the opening read.
    void Abrir() {
        Tela()->show();
        QVERIFY(Tela()->TimerFechaTela->isActive());
        Tela()->TimerFechaTelaTimer();
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_dispositivo.IniciarTcp(), qPrintable(m_dispositivo.UltimoErro()));
        QVERIFY2(m_dispositivo.IniciarRtu(1), qPrintable(m_dispositivo.UltimoErro()));
    }
    void init() {
        m_dispositivo.LimparFalhas();
        m_dispositivo.LimparRequisicoes();
        m_dispositivo.DefinirRegistros(0, QVector<uint16_t>(CDispositivoSimulado::QuantidadeRegistros, 0));
        CDiagnosticoSimulado::DefinirIdentidade(m_dispositivo);
        CDiagnosticoSimulado::DefinirConfiguracaoDemonstracao(m_dispositivo);
        m_conectar = true;
        m_serial = false;
        p = std::make_unique<CBancadaTelas>();
        m_tela = std::make_unique<TTelaDiagnosticos>(p->Servicos());
        // The user connects to the simulated device over Ethernet (or RS485), or closes the dialog.
        p->roteiros["TelaConectar"] = [this](QDialog* tela) {
            if (!m_conectar) return;
            if (m_serial)
                CBancadaTelas::ConectarRs485(tela, m_dispositivo.CaminhoPty());
            else
                CBancadaTelas::ConectarEthernet(tela, m_dispositivo.PortaTcp());
        };
    }
    void cleanup() {
        if (Tela()->isVisible()) Tela()->close();
        Comunicacao()->Desconectar();
        m_tela.reset();
        p.reset();
    }

    // Only the screen and its managers exist: the connection dialog is built when the screen first needs
    // it, and a link already open needs none.
    void conexaoSoQuandoPrecisa() {
        QVERIFY(!p->Conectar());
        QVERIFY(Comunicacao()->ConectarEthernet("127.0.0.1", QString::number(m_dispositivo.PortaTcp()), "3000", "1"));
        Abrir();
        QVERIFY(Tela()->isVisible());
        QVERIFY(!p->Conectar());
        QVERIFY(p->telasMostradas.isEmpty());
    }

    // No link and the connection dialog closed: the screen closes at once, without a message.
    void semLigacao() {
        m_conectar = false;
        Abrir();
        QVERIFY(!Tela()->isVisible());
        QVERIFY(p->dialogos.textos().isEmpty());
        QCOMPARE(p->telasMostradas, QStringList{"TelaConectar"});
        QVERIFY(TimersAtivos().isEmpty());
        QCOMPARE(m_dispositivo.ContarRequisicoes(), 0);
    }

    // The opening read: identity, channels in the pen lists, alarm table; then the status poll.
    void leituraInicialEStatus() {
        Abrir();
        QVERIFY(Tela()->isVisible());
        TTelaDiagnosticos* t = Tela();
        QCOMPARE(t->LabelTag->text(), QString("Simulador"));
        QCOMPARE(t->LabelSN->text(), QString("00123456"));
        QCOMPARE(t->LabelFirmware->text(), QString("2.15"));
        QCOMPARE(t->Label24->text(), QString("Veltracordo 8A"));
        QCOMPARE(t->StaticText12->text(), QString("02:5C:3E:12:34:56"));
        QCOMPARE(t->Label21->text(), QString("Mestre"));
        QCOMPARE(t->Label22->text(), QString("19200"));
        QCOMPARE(t->Label23->text(), QString("Nenhum"));
        QCOMPARE(t->LabelStopBits->text(), QString("1"));
        QCOMPARE(t->Label31->text(), QString("127.0.0.1"));
        QVERIFY(!t->Image6->isHidden());
        QVERIFY(!t->SpeedButton2->isHidden() && !t->SpeedButton1->isHidden());
        QVERIFY(t->SpeedButton3->isHidden());
        for (QComboBox* lista : t->ListasPenas) QCOMPARE(Itens(lista), kCanais);
        QCOMPARE(t->Label34->text(), QString("3"));
        QCOMPARE(t->CaixasAlarmes[0]->text(), QString("Caldeira > 22,000"));
        QCOMPARE(t->CaixasAlarmes[1]->text(), QString("Bomba == 1,000"));
        QVERIFY(!t->CaixasAlarmes[2]->isHidden());
        QVERIFY(t->CaixasAlarmes[3]->isHidden() && t->CaixasAlarmes[3]->ObterRotulo()->isHidden());
        // The first status read is part of the opening: the poll goes on at its interval.
        QVERIFY(t->Label6->text() != "-------");
        QCOMPARE(TimersAtivos(), QStringList{"TimerGeral"});
        QCOMPARE(t->TimerGeral->interval(), 4000);

        m_dispositivo.DefinirRegistros(738, {31, 59, 23, 24, 12, 2012});
        m_dispositivo.DefinirRegistros(763, {0x8000, 0x8000});  // 2 GiB and more: no negative number
        m_dispositivo.DefinirRegistro(745, 0);
        t->TimerGeralTimer();
        QCOMPARE(t->Label6->text(), QString("24/12/2012 23:59:31"));
        QCOMPARE(t->Label11->text(), QString("2147516416"));
        QCOMPARE(t->Label10->text(), QString("10719232"));
        QCOMPARE(t->Label15->text(), QString("----"));
        QCOMPARE(t->Label14->text(), QString("----"));
        QCOMPARE(t->Label36->text(), QString("Conectado"));
        QCOMPARE(t->Label44->text(), QString("Desconectado"));
        QCOMPARE(t->Label33->text(), QString("Adquirindo"));
        QCOMPARE(t->Label30->text(), QString("Conectado"));
        QVERIFY(!t->Image5->isHidden());
        QCOMPARE(TimersAtivos(), QStringList{"TimerGeral"});
        QCOMPARE(t->TimerGeral->interval(), 4000);
        QVERIFY(p->dialogos.textos().isEmpty());
    }

    // The opening read keeps the windows painting and the clocks ticking between its requests, but takes
    // no input; the device's status is on screen before the long read of the channel tables starts.
    void leituraInicialSemCongelar() {
        m_dispositivo.DefinirRegistros(738, {31, 59, 23, 24, 12, 2012});
        Tela()->show();
        int vezes = 0, semEntrada = 0;
        bool statusAntesDosCanais = false;
        QTimer amostra;
        amostra.setInterval(0);
        connect(&amostra, &QTimer::timeout, this, [&] {
            ++vezes;
            if (CEntradaBloqueada::Ativo()) ++semEntrada;
            if (Tela()->Label6->text() == "24/12/2012 23:59:31" && Tela()->ListasPenas[0]->count() == 0)
                statusAntesDosCanais = true;
        });
        amostra.start();
        Tela()->TimerFechaTelaTimer();
        amostra.stop();
        QVERIFY2(semEntrada > 20, qPrintable(QString::number(semEntrada)));
        QVERIFY(statusAntesDosCanais);
        QVERIFY(!CEntradaBloqueada::Ativo());
        QCOMPARE(Itens(Tela()->ListasPenas[0]), kCanais);
        QCOMPARE(TimersAtivos(), QStringList{"TimerGeral"});
    }

    // A click on a tab or on the close picture during the opening read is not lost: it acts once the read
    // is over; a click elsewhere is thrown away.
    void cliqueDuranteALeitura_data() {
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<int>("pagina");  // -1: the screen closed
        QTest::newRow("the chart's tab") << "aba" << int(TTelaDiagnosticos::PaginaGrafico);
        QTest::newRow("the close picture") << "fechar" << -1;
        QTest::newRow("a pen list") << "lista" << int(TTelaDiagnosticos::PaginaGeral);
    }
    void cliqueDuranteALeitura() {
        QFETCH(QString, alvo);
        QFETCH(int, pagina);
        TTelaDiagnosticos* t = Tela();
        t->show();
        auto* abas = t->AdvSmoothTabPager1->findChild<QTabBar*>();
        QVERIFY(abas);
        bool clicado = false;
        QTimer durante;
        durante.setInterval(0);
        connect(&durante, &QTimer::timeout, this, [&] {
            if (clicado || !CEntradaBloqueada::Ativo()) return;
            clicado = true;
            if (alvo == "aba")
                QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(TTelaDiagnosticos::PaginaGrafico).center());
            if (alvo == "fechar") QTest::mouseClick(t->Image2, Qt::LeftButton);
            if (alvo == "lista") QTest::mouseClick(t->ListasPenas[0], Qt::LeftButton);
        });
        durante.start();
        t->TimerFechaTelaTimer();
        durante.stop();
        QVERIFY(clicado);
        QCOMPARE(t->AdvSmoothTabPager1->currentIndex(), int(TTelaDiagnosticos::PaginaGeral));
        QCoreApplication::processEvents();
        QCOMPARE(t->isVisible(), pagina >= 0);
        if (pagina < 0) return;
        QCOMPARE(t->AdvSmoothTabPager1->currentIndex(), pagina);
        QCOMPARE(TimersAtivos(), pagina == TTelaDiagnosticos::PaginaGeral ? QStringList{"TimerGeral"} : QStringList());
    }

    // The close picture clicked in the middle of a read, the device answering at the link's real pace:
    // the reads stop at the next request and the screen closes within a second, as it closes at rest (the
    // link closed, no message, no timer left).
    void fecharDuranteALeitura_data() {
        QTest::addColumn<bool>("abertura");  // the opening read, else the status poll
        QTest::newRow("opening read") << true;
        QTest::newRow("status poll") << false;
    }
    void fecharDuranteALeitura() {
        QFETCH(bool, abertura);
        TTelaDiagnosticos* t = Tela();
        if (abertura)
            t->show();
        else
            Abrir();
        CEspera::DefinirDormidor({});
        const auto encurtar = qScopeGuard([] { CEspera::DefinirDormidor([](int) {}); });
        const int antes = m_dispositivo.ContarRequisicoes();
        int noClique = -1;
        QElapsedTimer desdeOClique;
        QTimer durante;
        durante.setInterval(0);
        connect(&durante, &QTimer::timeout, this, [&] {
            if (desdeOClique.isValid() || m_dispositivo.ContarRequisicoes() < antes + 3) return;
            noClique = m_dispositivo.ContarRequisicoes();
            desdeOClique.start();
            QTest::mouseClick(t->Image2, Qt::LeftButton);
        });
        durante.start();
        if (abertura)
            t->TimerFechaTelaTimer();
        else
            t->TimerGeralTimer();
        const qint64 ms = desdeOClique.elapsed();
        durante.stop();
        QVERIFY(desdeOClique.isValid());
        QVERIFY(!t->isVisible());
        QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
        // The request on the wire when the click came, at most.
        QVERIFY2(m_dispositivo.ContarRequisicoes() <= noClique + 1,
                 qPrintable(QStringLiteral("%1 -> %2").arg(noClique).arg(m_dispositivo.ContarRequisicoes())));
        QVERIFY(!Comunicacao()->VerificarConexao());
        QVERIFY(p->dialogos.textos().isEmpty());
        QVERIFY(TimersAtivos().isEmpty());
        QCoreApplication::processEvents();
        QVERIFY(!t->isVisible());
    }

    // A device that has stopped answering, the user connecting to it over Ethernet or RS485 with the usual
    // time-outs and clicking the close picture while the first request waits: the screen closes at once, at
    // the link's real pace, instead of after the request's attempts, and no attempt follows the click. Over
    // RTU the port's rest after its close is left to whoever opens it next.
    void fecharComDispositivoSilencioso_data() {
        QTest::addColumn<bool>("serial");
        QTest::newRow("TCP") << false;
        QTest::newRow("RTU") << true;
    }
    void fecharComDispositivoSilencioso() {
        QFETCH(bool, serial);
        m_serial = serial;
        m_dispositivo.InjetarFalha(-1, Falha::Silencio, -1);
        TTelaDiagnosticos* t = Tela();
        t->show();
        CEspera::DefinirDormidor({});
        const auto encurtar = qScopeGuard([] { CEspera::DefinirDormidor([](int) {}); });
        int noClique = -1;
        QElapsedTimer desdeOClique;
        QTimer durante;
        durante.setInterval(0);
        connect(&durante, &QTimer::timeout, this, [&] {
            if (desdeOClique.isValid() || !CEntradaBloqueada::Ativo() || m_dispositivo.ContarRequisicoes() == 0) return;
            noClique = m_dispositivo.ContarRequisicoes();
            desdeOClique.start();
            QTest::mouseClick(t->Image2, Qt::LeftButton);
        });
        durante.start();
        t->TimerFechaTelaTimer();
        const qint64 ms = desdeOClique.elapsed();
        durante.stop();
        // Taken while the first request's first attempt waited.
        QCOMPARE(noClique, 1);
        QVERIFY(!t->isVisible());
        QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
        QCOMPARE(m_dispositivo.ContarRequisicoes(), noClique);
        QVERIFY(!Comunicacao()->VerificarConexao());
        QVERIFY(p->dialogos.textos().isEmpty());
        QVERIFY(TimersAtivos().isEmpty());
    }

    // The screen closed with its link open over RTU and opened again at once: the port's whole rest after
    // the close and then the open's own wait are waited, the windows painting meanwhile (the event loop runs
    // within each wait) and taking no input (a click on the connection dialog's close button is thrown
    // away); the screen then reads the device as usual.
    void reabrirLogoAposFechar() {
        QVERIFY(Comunicacao()->ConectarSerial(m_dispositivo.CaminhoPty(), 3, 0, 2, 3000));
        TTelaDiagnosticos* t = Tela();
        t->show();
        // The close and the open at the same moment: nothing of the rest has gone by.
        const QDateTime agora = QDateTime::currentDateTime();
        CRelogio::DefinirFonte([agora] { return agora; });
        const auto relogio = qScopeGuard([] { CRelogio::DefinirFonte({}); });
        t->Image2Click();
        QVERIFY(!t->isVisible() && !Comunicacao()->VerificarConexao());

        QList<int> esperas;
        QList<bool> servidas;
        int cliques = -1;
        p->roteiros["TelaConectar"] = [&](QDialog* tela) {
            CEsperasObservadas observadas(tela->findChild<QPushButton*>("BitBtnFechar"));
            CBancadaTelas::ConectarRs485(tela, m_dispositivo.CaminhoPty());
            esperas = observadas.esperas;
            servidas = observadas.servidas;
            cliques = observadas.cliques;
        };
        Abrir();
        QCOMPARE(esperas, (QList<int>{1000, 1000}));
        QCOMPARE(servidas, (QList<bool>{true, true}));
        QCOMPARE(cliques, 0);
        QVERIFY(t->isVisible());
        QCOMPARE(t->LabelTag->text(), QString("Simulador"));
        QCOMPARE(TimersAtivos(), QStringList{"TimerGeral"});
        QVERIFY(p->dialogos.textos().isEmpty());
    }

    // A polling timer that comes due while another of the screen's talks with the device runs (its waits
    // let the windows paint) waits for its next interval instead of reading in the middle of it, where it
    // would take the other's replies and its failure would close the link under it. A link open before the
    // screen is shown starts the status poll at once, so it comes due during the opening read; the clock
    // setting leaves the poll running. The first request of each is answered late.
    void pollDuranteOutraOperacao_data() {
        QTest::addColumn<bool>("abertura");  // the opening read, else the clock setting
        QTest::newRow("the opening read") << true;
        QTest::newRow("the clock setting") << false;
    }
    void pollDuranteOutraOperacao() {
        QFETCH(bool, abertura);
        TTelaDiagnosticos* t = Tela();
        if (abertura) {
            QVERIFY(
                Comunicacao()->ConectarEthernet("127.0.0.1", QString::number(m_dispositivo.PortaTcp()), "3000", "1"));
            t->show();
            QCOMPARE(TimersAtivos(), (QStringList{"TimerFechaTela", "TimerGeral"}));
        } else {
            Abrir();
            t->TimerGeral->start(100);
        }
        m_dispositivo.LimparRequisicoes();
        m_dispositivo.InjetarFalha(abertura ? 0 : 860, Falha::Atraso, 1, 300);
        if (abertura)
            t->TimerFechaTelaTimer();
        else
            t->SpeedButton3Click();
        // The status is read by the opening read itself and by nothing else.
        int leiturasStatus = 0;
        for (const auto& r : m_dispositivo.Requisicoes())
            if (r.funcao == 3 && r.endereco == 738) ++leiturasStatus;
        QCOMPARE(leiturasStatus, abertura ? 1 : 0);
        QVERIFY(t->isVisible());
        QVERIFY(Comunicacao()->VerificarConexao());
        QVERIFY(p->dialogos.textos().isEmpty());
        // Put off, not dropped.
        QCOMPARE(TimersAtivos(), QStringList{"TimerGeral"});
    }

    // The opening read's failure rule: a failed identity read shows dashes and the screen stays; only
    // when all three fail does it say so and close.
    void leituraInicialFalhas_data() {
        QTest::addColumn<QList<int>>("registros");
        QTest::addColumn<bool>("fica");
        QTest::newRow("identity") << QList<int>{0} << true;
        QTest::newRow("channels and alarms") << QList<int>{1466, 5240} << true;
        QTest::newRow("all three") << QList<int>{0, 1466, 5240} << false;
    }
    void leituraInicialFalhas() {
        QFETCH(QList<int>, registros);
        QFETCH(bool, fica);
        for (int r : registros) m_dispositivo.InjetarFalha(r, Falha::Excecao, -1);
        Abrir();
        QCOMPARE(Tela()->isVisible(), fica);
        QCOMPARE(Comunicacao()->VerificarConexao(), fica);
        QCOMPARE(p->dialogos.textos(), fica ? QStringList() : QStringList{kErroLeitura});
        QCOMPARE(TimersAtivos(), fica ? QStringList{"TimerGeral"} : QStringList());
        // Dashes for the identity while the screen stays; the pen lists stay empty.
        QCOMPARE(Tela()->LabelTag->text(), QString(!fica                   ? "-------"
                                                   : registros.contains(0) ? "----------------"
                                                                           : "Simulador"));
        if (registros.contains(1466)) QCOMPARE(Tela()->ListasPenas[0]->count(), 0);
    }

    // A failed poll: the message, the link closed, the screen closed, every timer stopped.
    void falhaNaLeituraPeriodica_data() {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<int>("registro");
        QTest::newRow("status") << int(TTelaDiagnosticos::PaginaGeral) << 738;
        QTest::newRow("alarm states") << int(TTelaDiagnosticos::PaginaAlarmes) << 736;
        QTest::newRow("trend") << int(TTelaDiagnosticos::PaginaGrafico) << 224;
    }
    void falhaNaLeituraPeriodica() {
        QFETCH(int, pagina);
        QFETCH(int, registro);
        Abrir();
        TTelaDiagnosticos* t = Tela();
        t->AdvSmoothTabPager1->setCurrentIndex(pagina);
        if (pagina == TTelaDiagnosticos::PaginaGrafico) {
            t->ListasPenas[0]->setCurrentIndex(1);
            t->AdvSmoothSliderGraph->DefinirLigado(true);
            t->AdvSmoothSliderGraphStateChanged(true);
        }
        m_dispositivo.InjetarFalha(registro, Falha::Excecao, -1);
        if (pagina == TTelaDiagnosticos::PaginaGeral) t->TimerGeralTimer();
        if (pagina == TTelaDiagnosticos::PaginaAlarmes) t->TimerAlarmTimer();
        if (pagina == TTelaDiagnosticos::PaginaGrafico) t->TimerTrendTimer();
        QCOMPARE(p->dialogos.textos(), QStringList{kErroLeitura});
        QVERIFY(!t->isVisible());
        QVERIFY(!Comunicacao()->VerificarConexao());
        QVERIFY(TimersAtivos().isEmpty());
        QVERIFY(!t->AdvSmoothSliderGraph->ObterLigado());
        QCOMPARE(t->ListasPenas[0]->count(), 0);
    }

    // One polling timer at a time, by page; none without a link.
    void paginasETimers() {
        Abrir();
        TTelaDiagnosticos* t = Tela();
        t->AdvSmoothTabPager1->setCurrentIndex(TTelaDiagnosticos::PaginaAlarmes);
        QCOMPARE(TimersAtivos(), QStringList{"TimerAlarm"});
        t->AdvSmoothTabPager1->setCurrentIndex(TTelaDiagnosticos::PaginaGrafico);
        QVERIFY(TimersAtivos().isEmpty());  // the trend runs only once started
        t->AdvSmoothTabPager1->setCurrentIndex(TTelaDiagnosticos::PaginaGeral);
        QCOMPARE(TimersAtivos(), QStringList{"TimerGeral"});
        Comunicacao()->Desconectar();
        t->AdvSmoothTabPager1->setCurrentIndex(TTelaDiagnosticos::PaginaAlarmes);
        QVERIFY(TimersAtivos().isEmpty());
    }

    // Active alarms turn their boxes red; only the boxes shown count.
    void estadosAlarmes() {
        m_dispositivo.DefinirRegistro(736, 0x0005);
        m_dispositivo.DefinirRegistro(735, 0x0001);
        Abrir();
        TTelaDiagnosticos* t = Tela();
        t->AdvSmoothTabPager1->setCurrentIndex(TTelaDiagnosticos::PaginaAlarmes);
        t->TimerAlarmTimer();
        QCOMPARE(CorFundo(t->CaixasAlarmes[0]), QColor(Qt::red));
        QVERIFY(CorFundo(t->CaixasAlarmes[1]) != QColor(Qt::red));
        QCOMPARE(CorFundo(t->CaixasAlarmes[2]), QColor(Qt::red));
        QCOMPARE(t->Label35->text(), QString("2"));  // alarm 17 is not shown
        QCOMPARE(TimersAtivos(), QStringList{"TimerAlarm"});
    }

    // The trend: a pen started on a channel gets one point a tick, at the time of its read, with its value, unit
    // and error mark.
    void tendencia() {
        m_dispositivo.DefinirFloat(224, 12.346f);   // "Caldeira", two decimals
        m_dispositivo.DefinirFloat(226, -9999.0f);  // "Retorno" at its error value
        Abrir();
        TTelaDiagnosticos* t = Tela();
        t->AdvSmoothTabPager1->setCurrentIndex(TTelaDiagnosticos::PaginaGrafico);
        QVERIFY(!t->AdvSmoothSliderGraph->isEnabled());
        t->ListasPenas[0]->setCurrentIndex(1);
        emit t->ListasPenas[0]->activated(1);
        t->ListasPenas[2]->setCurrentText("Retorno");
        emit t->ListasPenas[2]->activated(2);
        QVERIFY(t->AdvSmoothSliderGraph->isEnabled());
        QTest::mouseClick(t->AdvSmoothSliderGraph, Qt::LeftButton);
        QVERIFY(t->AdvSmoothSliderGraph->ObterLigado());
        QCOMPARE(TimersAtivos(), QStringList{"TimerTrend"});
        QVERIFY(!t->ListasPenas[0]->isEnabled() && !t->BotoesCor[0]->isEnabled());
        QCOMPARE(t->Series[0]->name(), QString("Caldeira"));

        // The clock driven one sampling interval on between the ticks: each point stands at its tick's time,
        // and the time axis starts at the first and spans ten seconds while the points span less.
        const int intervalo = t->TimerTrend->interval();
        QCOMPARE(intervalo, 1000);
        QDateTime agora(QDate(2024, 3, 1), QTime(12, 0));
        CRelogio::DefinirFonte([&agora] { return agora; });
        const auto relogio = qScopeGuard([] { CRelogio::DefinirFonte({}); });
        const qint64 primeiro = agora.toMSecsSinceEpoch();
        t->TimerTrendTimer();
        agora = agora.addMSecs(intervalo);
        t->TimerTrendTimer();
        QCOMPARE(t->Series[0]->count(), 2);
        for (const QLineSeries* serie : {t->Series[0], t->Series[2]}) {
            QCOMPARE(serie->at(0).x(), double(primeiro));
            QCOMPARE(serie->at(1).x(), double(primeiro + intervalo));
        }
        QCOMPARE(t->EixoTempo->min(), QDateTime::fromMSecsSinceEpoch(primeiro));
        QCOMPARE(t->EixoTempo->max(), QDateTime::fromMSecsSinceEpoch(primeiro + 10 * 1000));
        QCOMPARE(t->Series[0]->at(1).y(), 12.35);
        QCOMPARE(t->RotulosPenas[0]->text(), QString::fromUtf8("12,35ºC"));
        QCOMPARE(t->Series[2]->at(0).y(), -9999.0);
        QCOMPARE(t->RotulosPenas[2]->text(), QString("error"));
        QCOMPARE(CorFundo(t->ListasPenas[2]), QColor(Qt::red));
        QCOMPARE(t->MinimoEixo, -10004.0f);
        // The value axis's lines on round values, as the record chart's.
        QCOMPARE(t->EixoValores->tickType(), QValueAxis::TicksDynamic);
        QCOMPARE(t->EixoValores->tickInterval(), 2500.0);
        QCOMPARE(t->EixoValores->tickAnchor(), -10000.0);
        QCOMPARE(t->EixoValores->labelFormat(), QString("%.0f"));
        QCOMPARE(t->Series[1]->count(), 0);
        QCOMPARE(TimersAtivos(), QStringList{"TimerTrend"});

        QTest::mouseClick(t->AdvSmoothSliderGraph, Qt::LeftButton);
        QVERIFY(TimersAtivos().isEmpty());
        QVERIFY(t->ListasPenas[2]->isEnabled() && t->BotoesCor[2]->isEnabled());
        QVERIFY(CorFundo(t->ListasPenas[2]) != QColor(Qt::red));
        QCOMPARE(t->Series[0]->count(), 2);  // the points stay until the next start
        QVERIFY(t->MapaCanaisMonitorados.isEmpty());
    }

    // A channel that sends an infinite value: its label says so, and the axis does not follow it, so the
    // finite values after it still widen the axis.
    void tendenciaValorInfinito() {
        m_dispositivo.DefinirFloat(224, std::numeric_limits<float>::infinity());
        Abrir();
        TTelaDiagnosticos* t = Tela();
        t->AdvSmoothTabPager1->setCurrentIndex(TTelaDiagnosticos::PaginaGrafico);
        t->ListasPenas[0]->setCurrentIndex(1);
        emit t->ListasPenas[0]->activated(1);
        QTest::mouseClick(t->AdvSmoothSliderGraph, Qt::LeftButton);
        t->TimerTrendTimer();
        QCOMPARE(t->RotulosPenas[0]->text(), QString::fromUtf8("INFºC"));
        QCOMPARE(t->MaximoEixo, 30.0f);
        QCOMPARE(t->EixoValores->max(), 30.0);
        m_dispositivo.DefinirFloat(224, -std::numeric_limits<float>::infinity());
        t->TimerTrendTimer();
        QCOMPARE(t->MinimoEixo, 0.0f);
        m_dispositivo.DefinirFloat(224, 50.0f);
        t->TimerTrendTimer();
        QCOMPARE(t->MaximoEixo, 55.0f);
        QCOMPARE(t->EixoValores->max(), 55.0);
        QCOMPARE(TimersAtivos(), QStringList{"TimerTrend"});
    }

    // Starting without a link, the connection dialog closed: nothing starts and the slider is back on
    // "Start".
    void tendenciaSemLigacao() {
        Abrir();
        TTelaDiagnosticos* t = Tela();
        t->AdvSmoothTabPager1->setCurrentIndex(TTelaDiagnosticos::PaginaGrafico);
        t->ListasPenas[0]->setCurrentIndex(1);
        emit t->ListasPenas[0]->activated(1);
        Comunicacao()->Desconectar();
        m_conectar = false;
        QTest::mouseClick(t->AdvSmoothSliderGraph, Qt::LeftButton);
        QVERIFY(!t->AdvSmoothSliderGraph->ObterLigado());
        QCOMPARE(t->AdvSmoothSliderGraph->ObterCaptionAtual(), QString("Start"));
        QVERIFY(TimersAtivos().isEmpty());
        QVERIFY(t->ListasPenas[0]->isEnabled());
        QCOMPARE(p->telasMostradas.count("TelaConectar"), 2);
    }

    // Pen colours: the preferences' numbers, a default for a value that is no number, and a new colour
    // written back.
    void coresPenas() {
        p->Preferencias().DefinirPreferencia(SEC_DIAGNOSTICO, ChaveCorPena(1), "65280");
        p->Preferencias().DefinirPreferencia(SEC_DIAGNOSTICO, ChaveCorPena(2), "azul");
        Abrir();
        TTelaDiagnosticos* t = Tela();
        QVERIFY(t->isVisible());
        QCOMPARE(t->CoresPenas[0], 65280);
        QCOMPARE(t->CoresPenas[1], 255);
        QCOMPARE(t->Series[0]->pen().color(), QColor(Qt::green));
        QCOMPARE(t->Series[1]->pen().width(), 2);

        p->dialogos.cores.enqueue(QColor(Qt::blue));
        t->ButtonColorClick(1);
        QCOMPARE(p->dialogos.pedidosCor, QList<QColor>{QColor(Qt::red)});
        QCOMPARE(p->Preferencia(SEC_DIAGNOSTICO, ChaveCorPena(2)), QString("16711680"));
        QCOMPARE(t->Series[1]->pen().color(), QColor(Qt::blue));
        // Cancelled: nothing changes.
        t->ButtonColorClick(1);
        QCOMPARE(p->Preferencia(SEC_DIAGNOSTICO, ChaveCorPena(2)), QString("16711680"));
    }

    // The logging buttons write their command; the status poll goes on.
    void comandosRegistro() {
        Abrir();
        TTelaDiagnosticos* t = Tela();
        m_dispositivo.LimparRequisicoes();
        t->SpeedButton1Click();
        t->SpeedButton2Click();
        QCOMPARE(m_dispositivo.Escritas(), (QList<QPair<int, uint16_t>>{{990, 2}, {990, 1}}));
        QCOMPARE(TimersAtivos(), QStringList{"TimerGeral"});
    }

    // With logging off in the control word neither button is offered.
    void botoesRegistroOcultos() {
        m_dispositivo.DefinirRegistro(1404, 0xE000);
        Abrir();
        QVERIFY(Tela()->SpeedButton2->isHidden());
        QVERIFY(Tela()->SpeedButton1->isHidden());
    }

    // The close picture: the link closed, the screen closed and reset.
    void fecharPelaImagem() {
        Abrir();
        TTelaDiagnosticos* t = Tela();
        t->Image2Click();
        QVERIFY(!t->isVisible());
        QVERIFY(!Comunicacao()->VerificarConexao());
        QVERIFY(TimersAtivos().isEmpty());
        for (QComboBox* lista : t->ListasPenas) QCOMPARE(lista->count(), 0);
        QVERIFY(t->MapaCanais.isEmpty());
        QVERIFY(p->dialogos.textos().isEmpty());
    }
};

QTEST_MAIN(TstTelaDiagnosticos)
#include "tst_teladiagnosticos.moc"
