// The collection screen on the offscreen platform, over the real download library and the simulated device
// (Modbus TCP on 127.0.0.1, and its pty as the device's USB port): the download wizard's pages for every
// source, the device information, a download of each memory with its result message, the period, page 4's
// checks, the folder source, the moving progress bar, a library that cannot be loaded; and the collection
// browser, panel and wizard, on a collection of several blocks with a gap and channels absent from a block.

#include "Colecaoretida.h"
#include "common/Bancadacoleta.h"
#include "common/Programateste.h"
#include "common/Requisicoesobservadas.h"
#include "common/Temaescuro.h"

#include "Janelamedicoes.h"
#include "connection/Formconectar.h"
#include "core/Arquivosexportacao.h"
#include "core/Chavespreferencias.h"
#include "core/Datahora.h"
#include "core/Espera.h"
#include "download/Deviceinterface.h"
#include "download/Formatoamostras.h"
#include "download/Formcoleta.h"
#include "download/Formexportacao.h"
#include "download/Formgrafico.h"
#include "download/Formtabela.h"
#include "export/Gravacaoexportacao.h"

#include <QtTest/qtestspontaneevent.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDirIterator>
#include <QGroupBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimeEdit>
#include <QtTest>

using TMemoria = CMemoriaMedicoes::TMemoria;
using Falha = CDispositivoSimulado::Falha;
namespace J = JanelaMedicoes;

namespace {

const QDateTime Dia1(QDate(2024, 3, 1), QTime(10, 0));
const QDateTime Dia2(QDate(2024, 3, 2), QTime(10, 0));

QList<CMemoriaMedicoes::TCanal> Canais(int quantidade) {
    QStringList tags;
    for (int i = 1; i <= quantidade; ++i) tags << QStringLiteral("T%1").arg(i);
    QList<CMemoriaMedicoes::TCanal> canais;
    // Channels 0..7 analog, the rest virtual: at most 8 of a kind would not reach 18.
    for (int i = 0; i < tags.size(); ++i) canais.append({i < 8 ? 1 : 3, i, tags[i].toLatin1()});
    return canais;
}

void Acrescentar(CDispositivoSimulado& d, TMemoria memoria, const QList<CMemoriaMedicoes::TCanal>& canais,
                 const QDateTime& inicio, int quantidade, qint64 intervaloMs = 60000) {
    d.MemoriaMedicoes().Acrescentar(memoria, canais, inicio, intervaloMs, quantidade,
                                    [](int c, int k) { return float(k) + float(c) / 10.0f; });
}

// Names and sizes of every file under a folder: what "unchanged" means for a source.
QStringList Arquivos(const QString& pasta) {
    QStringList arquivos;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString a = it.next();
        arquivos << QDir(pasta).relativeFilePath(a) + " " + QString::number(QFileInfo(a).size());
    }
    arquivos.sort();
    return arquivos;
}

// A click on a button, posted to come through the event loop as the window system's do.
void PostarClique(QAbstractButton* botao) {
    const QPointF local = QRectF(botao->rect()).center();
    const QPointF global = botao->mapToGlobal(local);
    QCoreApplication::postEvent(botao, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                                       Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(botao, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                                       Qt::NoButton, Qt::NoModifier));
}

}  // namespace

class TesteTelaColeta : public QObject {
    Q_OBJECT

    std::unique_ptr<CProgramaTeste> p;
    std::unique_ptr<CDispositivoSimulado> dispositivo;
    QString destino;
    int m_caso = 0;

    template <typename T>
    T* c(const char* nome) {
        T* w = TelaColeta->findChild<T*>(QString::fromUtf8(nome));
        if (!w) qFatal("no component %s", nome);
        return w;
    }
    void clicar(const char* nome) { c<QAbstractButton>(nome)->click(); }
    void Avancar() { clicar("BitBtnAvancarWizard"); }
    void Voltar() { clicar("BitBtnVoltarWizard"); }
    int Pagina() const { return TelaColeta->ObterPaginaWizard(); }
    // The download wizard's page in front, by its group box.
    QString PaginaVisivel() {
        for (const char* nome : {"GrBxWizOrigemColeta", "GrBxWizTipoMemoria", "GrBxWizModoDeColeta",
                                 "GrBxWizDiretorioPadrao", "GrBxWizColetaDePastas", "GroupBox20"})
            if (c<QGroupBox>(nome)->isVisible()) return QString::fromLatin1(nome);
        return {};
    }
    QString PaginaGerencialVisivel() {
        for (const char* nome :
             {"GBTipoVisualizacao", "GBDiretoriopadrão", "GBEscolherColeta", "GBPeriodoDados", "GBEscolherCanais"})
            if (c<QGroupBox>(nome)->isVisible()) return QString::fromUtf8(nome);
        return {};
    }
    bool NoMenu() {
        return !c<QWidget>("PanelWizard")->isVisible() && !c<QWidget>("PanelGerenciaArquivos")->isVisible() &&
               !c<QWidget>("PanelWizardGerenciaArquivos")->isVisible();
    }
    QString Texto(const char* chave) {
        return Aplicacao->GerenciadorIdioma->ObterMensagens().value(QString::fromLatin1(chave));
    }
    QString Rotulo(const char* nome) { return c<QLabel>(nome)->text(); }

    // A device that answers as serial 123456, firmware 1.23, tag "LINHA 3", with an SD card.
    void NovoDispositivo(int serieAlta = 12, int serieBaixa = 3456) {
        dispositivo = std::make_unique<CDispositivoSimulado>();
        dispositivo->DefinirRegistros(0, {uint16_t(serieAlta), uint16_t(serieBaixa), 123});
        dispositivo->DefinirTexto(2520, 8, "LINHA 3");
        dispositivo->DefinirRegistro(745, 1);
    }

    // The connection dialog connects the library: over Modbus TCP, or over the pty as the USB port;
    // `conectar` clicks "Conectar".
    void RoteiroConexao(bool serial, std::function<void(QDialog*)> conectar = {}) {
        if (serial)
            QVERIFY2(dispositivo->IniciarRtu(1), qPrintable(dispositivo->UltimoErro()));
        else
            QVERIFY2(dispositivo->IniciarTcp(), qPrintable(dispositivo->UltimoErro()));
        if (!conectar) conectar = [](QDialog* tela) { tela->findChild<QPushButton*>("BitBtnConectar")->click(); };
        p->roteiros["TelaConectar"] = [this, serial, conectar](QDialog* tela) {
            tela->findChild<QTabWidget*>("AdvSmoothTabPager1")
                ->setCurrentIndex(serial ? TTelaConectar::PaginaUsb : TTelaConectar::PaginaEthernet);
            if (serial) {
                tela->findChild<QComboBox*>("ComboBox1")->setEditText(dispositivo->CaminhoPty());
            } else {
                tela->findChild<QLineEdit*>("LabeledEditIP")->setText("127.0.0.1");
                tela->findChild<QLineEdit*>("LabeledEditPorta")->setText(QString::number(dispositivo->PortaTcp()));
                tela->findChild<QLineEdit*>("LabeledEditIntervalo")->setText("1");
            }
            conectar(tela);
        };
    }

    void AbrirTela() {
        TelaColeta->show();
        QVERIFY(TelaColeta->ObterDeviceInterface());
        QVERIFY(NoMenu());
    }

    // Up to page 2, connected to the device.
    void AteMemoria() {
        AbrirTela();
        clicar("SpeedButton10");
        QCOMPARE(PaginaVisivel(), QString("GrBxWizOrigemColeta"));
        Avancar();
        QCOMPARE(Pagina(), int(PaginaMemoria));
    }

    // A collection written by the library from a device of its own (its bench is gone afterwards).
    void EscreverColecao(const QString& pasta, const std::function<void(CBancadaColeta&)>& preparar,
                         int registrosPorBloco = 0) {
        {
            CBancadaColeta b;
            QVERIFY(b.Valida());
            preparar(b);
            CBancadaColeta::DefinirRegistrosPorBloco(registrosPorBloco);
            QVERIFY(b.Conectar(false));
            QCOMPARE(b.adaptador->DownloadFlash(b.adaptador->GetDeviceSerialNumber(), pasta, 0), 1);
        }
        // The bench points the library folder back at the default when it goes.
        DeviceInterface::DefinirPastaBiblioteca(QStringLiteral(VELTRACORDO_BINARY_DIR));
    }

    // The browser's collection folder: serial 123456 with 18 channels for 40 records, a gap of three hours,
    // then only two of them for 30 records, in blocks of at most 20 records; serial 42 with a single
    // record; and entries that are no serial numbers.
    QString ColecaoNavegador() {
        const QString pasta = p->ambiente.caminho("navegador");
        QDir().mkpath(pasta);
        EscreverColecao(
            pasta,
            [](CBancadaColeta& b) {
                Acrescentar(b.dispositivo, TMemoria::Flash, Canais(18), Dia1, 40);
                Acrescentar(b.dispositivo, TMemoria::Flash, Canais(2), Dia1.addSecs(40 * 60 + 3 * 3600), 30);
            },
            20);
        EscreverColecao(pasta, [](CBancadaColeta& b) {
            b.dispositivo.DefinirRegistros(0, {0, 42});
            Acrescentar(b.dispositivo, TMemoria::Flash, Canais(3), Dia2, 1);
        });
        QDir().mkpath(pasta + "/notes");
        QDir().mkpath(pasta + "/99.5");
        return pasta;
    }

    // Clicks an entry of a list as the user does.
    void ClicarItem(QListWidget* lista, int linha) {
        QListWidgetItem* item = lista->item(linha);
        QVERIFY(item);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(item).center());
    }
    void Marcar(QListWidget* lista, int quantos) {
        for (int i = 0; i < lista->count(); ++i)
            lista->item(i)->setCheckState(i < quantos ? Qt::Checked : Qt::Unchecked);
    }
    QDateTime InicioPainel() {
        return QDateTime(c<QDateEdit>("DateTimeInicioD")->date(), c<QTimeEdit>("DateTimeInicioT")->time());
    }
    QDateTime FimPainel() {
        return QDateTime(c<QDateEdit>("DateTimeFimD")->date(), c<QTimeEdit>("DateTimeFimT")->time());
    }

    // What the view was lent while it was shown.
    struct TVista {
        int tipo = -1;
        int quantidade = 0;
        int casas = -1;
        int modo = -1;
        QVector<int> selecionados;  // flags of the channel list
        QVector<int> comLista;      // elements that got a sample list
        bool adaptador = false;
    };
    QList<TVista> vistas;
    void GravarVistas() {
        vistas.clear();
        for (const char* tela : {"TelaTabela", "TelaGrafico", "TelaExportacao"}) {
            p->roteiros[tela] = [this](QDialog*) {
                const T_VISUALIZACAO_ABERTA& v = TelaColeta->ObterVisualizacaoAberta();
                TVista vista;
                vista.tipo = v.tipo;
                vista.quantidade = v.quantidade;
                vista.casas = v.casasDecimais;
                vista.modo = v.modoRelatorio;
                vista.adaptador = v.adaptador && v.adaptador == TelaColeta->ObterDeviceInterface();
                for (int i = 0; v.canais && i < v.canais->quantidade; ++i) {
                    vista.selecionados << v.canais->elementos[i].selecionado;
                    if (v.listas && v.listas->Lista(i)) vista.comLista << i;
                }
                vistas << vista;
            };
        }
    }

private slots:
    void init() {
        p = std::make_unique<CProgramaTeste>();
        p->Iniciar();
        destino = p->ambiente.caminho(QStringLiteral("coletas%1").arg(++m_caso));
        QVERIFY(QDir().mkpath(destino));
        p->Preferencias().DefinirPreferencia(SEC_COLETA, KEY_NOMEPASTA, destino);
        NovoDispositivo();
    }
    void cleanup() {
        if (TelaColeta && TelaColeta->isVisible()) TelaColeta->close();
        p.reset();
        dispositivo.reset();
        CBancadaColeta::DefinirRegistrosPorBloco(0);
    }

    // Each picture of the menu, the "i" beside the product among them, fits its place whole.
    void figurasDoMenuInteiras() {
        AbrirTela();
        for (QLabel* rotulo : TelaColeta->findChildren<QLabel*>()) {
            const QSizeF figura = rotulo->pixmap().deviceIndependentSize();
            if (figura.isEmpty() || !rotulo->isVisibleTo(TelaColeta)) continue;
            const QSizeF lugar = rotulo->contentsRect().size();
            QVERIFY2(lugar.expandedTo(figura) == lugar, qPrintable(rotulo->objectName()));
        }
    }

    // The menu shows under a dark desktop theme as under a light one ("Utilizar Wizard...", "Informações" and
    // its lines in dark text on the screen's light background).
    void menuSobTemaEscuro() {
        AbrirTela();
        const QImage clara = TelaColeta->grab().toImage();
        TelaColeta->close();
        p.reset();
        CTemaEscuro tema;
        p = std::make_unique<CProgramaTeste>();
        p->Iniciar();
        p->Preferencias().DefinirPreferencia(SEC_COLETA, KEY_NOMEPASTA, destino);
        AbrirTela();
        QCOMPARE(TelaColeta->grab().toImage(), clara);
        TelaColeta->close();
        p.reset();
    }

    // No library, no screen: "DLL Load Error", and the screen closes by itself.
    void bibliotecaAusente() {
        QTemporaryDir semBiblioteca;
        DeviceInterface::DefinirPastaBiblioteca(semBiblioteca.path());
        TelaColeta->show();
        QCOMPARE(p->dialogos.textos(), QStringList{"DLL Load Error"});
        QVERIFY(!TelaColeta->ObterDeviceInterface());
        QTRY_VERIFY_WITH_TIMEOUT(!TelaColeta->isVisible(), 2000);
        // With the library back the next showing works.
        DeviceInterface::DefinirPastaBiblioteca(QStringLiteral(VELTRACORDO_BINARY_DIR));
        AbrirTela();
        QCOMPARE(TelaColeta->ObterPastaColeta(), destino);
    }

    // Device pages: 0 -> 2 -> 4 (flash) or 3 -> 4 (SD card); back by the way they came; back on page 0 is
    // the menu. A refused connection stays on page 0.
    void paginasDoEquipamento() {
        QVERIFY(dispositivo->IniciarTcp());
        const quint16 porta = dispositivo->PortaTcp();
        dispositivo->Parar();
        p->roteiros["TelaConectar"] = [porta](QDialog* tela) {
            tela->findChild<QTabWidget*>("AdvSmoothTabPager1")->setCurrentIndex(TTelaConectar::PaginaEthernet);
            tela->findChild<QLineEdit*>("LabeledEditIP")->setText("127.0.0.1");
            tela->findChild<QLineEdit*>("LabeledEditPorta")->setText(QString::number(porta));
            tela->findChild<QPushButton*>("BitBtnConectar")->click();
        };
        AbrirTela();
        clicar("SpeedButton10");
        Avancar();
        QCOMPARE(Pagina(), int(PaginaOrigem));
        QCOMPARE(p->telasMostradas, QStringList{"TelaConectar"});

        NovoDispositivo();
        RoteiroConexao(false);
        Avancar();
        QCOMPARE(Pagina(), int(PaginaMemoria));
        QCOMPARE(PaginaVisivel(), QString("GrBxWizTipoMemoria"));
        QVERIFY(!c<QGroupBox>("GroupBox23")->isHidden());
        c<QRadioButton>("RadioButton2")->setChecked(true);
        Avancar();
        QCOMPARE(Pagina(), int(PaginaDestino));
        QCOMPARE(TelaColeta->ObterInfoWizardColeta().memoria, 0);
        Voltar();
        QCOMPARE(PaginaVisivel(), QString("GrBxWizTipoMemoria"));
        c<QRadioButton>("RadioButton3")->setChecked(true);
        Avancar();
        QCOMPARE(PaginaVisivel(), QString("GrBxWizModoDeColeta"));
        QVERIFY(c<QGroupBox>("GroupBox19")->isHidden());  // all records by default
        Avancar();
        QCOMPARE(Pagina(), int(PaginaDestino));
        QCOMPARE(TelaColeta->ObterHistoricoWizard(), (QVector<int>{0, 2, 3, 4}));
        Voltar();
        QCOMPARE(Pagina(), int(PaginaModo));
        Voltar();
        Voltar();
        QCOMPARE(Pagina(), int(PaginaOrigem));
        QVERIFY(!NoMenu());
        Voltar();
        QVERIFY(NoMenu());
        QVERIFY(TelaColeta->ObterDeviceInterface());  // cancel keeps the library
    }

    void informacoesDoEquipamento_data() {
        QTest::addColumn<int>("firmware");
        QTest::addColumn<int>("cartao");  // register 745; -1: the device refuses to tell
        QTest::addColumn<QString>("versao");
        QTest::addColumn<QString>("textoCartao");
        QTest::addColumn<bool>("sdHabilitado");
        QTest::addColumn<QString>("memoria");  // the memory button checked afterwards
        // clang-format off
        QTest::newRow("com cartao") << 123 << 1 << "1.23" << "msgTelaColeta_Sim" << true << "RadioButton3";
        QTest::newRow("sem cartao") << 120 << 0 << "1.2" << "msgTelaColeta_Nao" << false << "RadioButton2";
        QTest::newRow("cartao desconhecido") << 100 << -1 << "1" << "" << true << "RadioButton2";
        QTest::newRow("sem versao") << 0 << 1 << "" << "msgTelaColeta_Sim" << true << "RadioButton3";
        // clang-format on
    }
    void informacoesDoEquipamento() {
        QFETCH(int, firmware);
        QFETCH(int, cartao);
        QFETCH(QString, versao);
        QFETCH(QString, textoCartao);
        QFETCH(bool, sdHabilitado);
        QFETCH(QString, memoria);
        dispositivo->DefinirRegistro(2, uint16_t(firmware));
        if (cartao < 0)
            dispositivo->InjetarFalha(745, Falha::Excecao, -1);
        else
            dispositivo->DefinirRegistro(745, uint16_t(cartao));
        RoteiroConexao(false);
        AteMemoria();
        QCOMPARE(Rotulo("LabelTagWiz"), QString("LINHA 3"));
        QCOMPARE(Rotulo("LabelNumeroSerieWiz"), QString("123456"));
        QCOMPARE(Rotulo("LabelVersaoFirmWiz"), versao);
        QCOMPARE(Rotulo("LabelCartaoSDWiz"), textoCartao.isEmpty() ? QString() : Texto(qPrintable(textoCartao)));
        QCOMPARE(c<QRadioButton>("RadioButton3")->isEnabled(), sdHabilitado);
        QVERIFY(c<QRadioButton>(qPrintable(memoria))->isChecked());
    }

    // A device whose every read loses its first attempt, over Modbus TCP and over the USB port: the connect in
    // download mode (its reads of the serial number) and the reads of what the device tells of itself each
    // wait inside the library through its time-out, and over the USB port its pause, before the second
    // attempt. Meanwhile the windows serve their queued calls, input held, and a click on the dialog's
    // "Fechar" or on "Voltar" is thrown away; the device's identity shows as with a device that answers.
    void leiturasSemCongelar_data() {
        QTest::addColumn<bool>("serial");
        QTest::addColumn<int>("leiturasConexao");
        QTest::newRow("TCP") << false << 1;
        QTest::newRow("USB") << true << 2;
    }
    void leiturasSemCongelar() {
        QFETCH(bool, serial);
        QFETCH(int, leiturasConexao);
        std::unique_ptr<CRequisicoesObservadas> observadas;
        RoteiroConexao(serial, [this, &observadas](QDialog* tela) {
            observadas = std::make_unique<CRequisicoesObservadas>(*dispositivo);
            observadas->DefinirBotao(tela->findChild<QPushButton*>("BitBtnFechar"));
            tela->findChild<QPushButton*>("BitBtnConectar")->click();
            observadas->DefinirBotao(c<QPushButton>("BitBtnVoltarWizard"));
        });
        AteMemoria();
        QVERIFY(observadas);
        QCoreApplication::processEvents();
        QCOMPARE(Rotulo("LabelTagWiz"), QString("LINHA 3"));
        QCOMPARE(Rotulo("LabelNumeroSerieWiz"), QString("123456"));
        QCOMPARE(Rotulo("LabelVersaoFirmWiz"), QString("1.23"));
        QCOMPARE(Rotulo("LabelCartaoSDWiz"), Texto("msgTelaColeta_Sim"));
        // Each read twice: the firmware, the card, the serial number and the tag after those of the connect.
        QCOMPARE(dispositivo->ContarRequisicoes(), 2 * (leiturasConexao + 4));
        QCOMPARE(observadas->servidas.size(), dispositivo->ContarRequisicoes());
        for (qsizetype i = 0; i < observadas->servidas.size(); ++i) {
            const CRequisicoesObservadas::TServida& s = observadas->servidas[i];
            if (!s.silenciosa) continue;
            QVERIFY2(
                s.retida && s.seguintes == 0,
                qPrintable(
                    QString("request %1: input held %2, requests after it %3").arg(i).arg(s.retida).arg(s.seguintes)));
        }
        QCOMPARE(observadas->cliques, 0);
        QCOMPARE(Pagina(), int(PaginaMemoria));
        QVERIFY(p->dialogos.mostradas.isEmpty());
    }

    void descargas_data() {
        QTest::addColumn<bool>("serial");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");  // "" success
        QTest::addColumn<int>("naMemoria");     // records left on the device
        // clang-format off
        QTest::newRow("flash") << false << "flash" << "" << 60;
        QTest::newRow("flash apagando") << false << "flash apagando" << "" << 0;
        QTest::newRow("flash pela USB") << true << "flash" << "" << 60;
        QTest::newRow("flash vazia") << false << "flash vazia" << "msgColetaErrEmpty" << 0;
        QTest::newRow("apagar recusado") << false << "flash apagando recusado" << "msgColetaErrDelete" << 60;
        QTest::newRow("sem comunicacao") << false << "flash mudo" << "msgColetaErrComun" << 60;
        QTest::newRow("cartao inteiro") << false << "sd" << "" << 60;
        QTest::newRow("cartao periodo") << false << "sd periodo" << "" << 60;
        // Erasing after a period that does not hold the whole card would lose the records outside it: the
        // card is kept, and the screen says so while it goes on to the records stored.
        QTest::newRow("cartao periodo apagando") << false << "sd periodo apagando" << "msgColetaMemoriaMantida" << 60;
        QTest::newRow("periodo sem registros") << false << "sd periodo vazio" << "msgColetaErrInterv" << 60;
        // clang-format on
    }
    void descargas() {
        QFETCH(bool, serial);
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        QFETCH(int, naMemoria);
        const bool cartao = caso.startsWith("sd");
        const TMemoria memoria = cartao ? TMemoria::CartaoSD : TMemoria::Flash;
        if (!caso.contains("vazia")) Acrescentar(*dispositivo, memoria, Canais(2), Dia1, 60);
        if (caso.contains("recusado")) dispositivo->MemoriaMedicoes().DefinirRecusaApagar(true);
        RoteiroConexao(serial);
        AteMemoria();
        c<QRadioButton>(cartao ? "RadioButton3" : "RadioButton2")->setChecked(true);
        Avancar();
        if (cartao) {
            QCOMPARE(Pagina(), int(PaginaModo));
            if (caso.contains("periodo")) {
                c<QRadioButton>("RadioButton9")->setChecked(true);
                const QDateTime inicio = caso.contains("vazio") ? Dia2 : Dia1.addSecs(600);
                c<QDateEdit>("DateInicialWiz")->setDate(inicio.date());
                c<QTimeEdit>("TimeInicialWiz")->setTime(inicio.time());
                c<QDateEdit>("DateFinalWiz")->setDate(inicio.date());
                c<QTimeEdit>("TimeFinalWiz")->setTime(inicio.time().addSecs(19 * 60));
            }
            Avancar();
        }
        QCOMPARE(Pagina(), int(PaginaDestino));
        QCOMPARE(c<QLineEdit>("LabeledEdit1")->text(), destino);
        if (caso.contains("apagando")) c<QRadioButton>("RadioButton10")->setChecked(true);
        if (caso.contains("mudo")) dispositivo->InjetarFalha(J::Dados, Falha::Silencio, -1);
        Avancar();

        const QString colecao = destino + "/123456";
        const bool armazenada = mensagem.isEmpty() || mensagem == "msgColetaMemoriaMantida";
        if (armazenada) {
            QCOMPARE(p->dialogos.textos(),
                     mensagem.isEmpty() ? QStringList{} : QStringList{Texto(qPrintable(mensagem))});
            QVERIFY(TelaColeta->ObterColetaFeita());
            QCOMPARE(TelaColeta->ObterSerieUltimaColeta(), 123456);
            QVERIFY(c<QWidget>("PanelWizardGerenciaArquivos")->isVisible());
            QCOMPARE(PaginaGerencialVisivel(), QString("GBTipoVisualizacao"));
            double primeiro = 0, ultimo = 0;
            QVERIFY(TelaColeta->ObterDeviceInterface()->GetInterval(destino, 123456, &primeiro, &ultimo));
            QCOMPARE(CDataHora::ParaQDateTime(primeiro), caso.contains("periodo") ? Dia1.addSecs(600) : Dia1);
            QCOMPARE(CDataHora::ParaQDateTime(ultimo),
                     caso.contains("periodo") ? Dia1.addSecs(29 * 60) : Dia1.addSecs(59 * 60));
        } else {
            QCOMPARE(p->dialogos.textos(), QStringList{Texto(qPrintable(mensagem))});
            QVERIFY(!TelaColeta->ObterColetaFeita());
            QCOMPARE(Pagina(), int(PaginaDestino));  // stays, may be run again
            QVERIFY(!c<QWidget>("PanelWizardGerenciaArquivos")->isVisible());
            QCOMPARE(QFileInfo::exists(colecao), caso.contains("recusado"));
        }
        QVERIFY(c<QGroupBox>("GroupBox26")->isHidden());
        QCOMPARE(dispositivo->MemoriaMedicoes().QuantidadeMedicoes(memoria), naMemoria);
        dispositivo->LimparFalhas();
    }

    // Page 3: a period must run forwards; "all records" is never held up by the hidden pickers.
    void periodo() {
        dispositivo->DefinirRegistro(745, 1);
        RoteiroConexao(false);
        AteMemoria();
        c<QRadioButton>("RadioButton3")->setChecked(true);
        Avancar();
        QCOMPARE(Pagina(), int(PaginaModo));
        c<QDateEdit>("DateInicialWiz")->setDate(Dia2.date());
        c<QDateEdit>("DateFinalWiz")->setDate(Dia1.date());
        c<QRadioButton>("RadioButton9")->setChecked(true);
        QVERIFY(!c<QGroupBox>("GroupBox19")->isHidden());
        Avancar();
        QCOMPARE(Pagina(), int(PaginaModo));
        c<QDateEdit>("DateFinalWiz")->setDate(Dia2.date());
        c<QTimeEdit>("TimeFinalWiz")->setTime(c<QTimeEdit>("TimeInicialWiz")->time());
        Avancar();
        QCOMPARE(Pagina(), int(PaginaModo));  // equal ends are no period either
        QVERIFY(p->dialogos.mostradas.isEmpty());

        c<QRadioButton>("RadioButton8")->setChecked(true);
        QVERIFY(c<QGroupBox>("GroupBox19")->isHidden());
        Avancar();
        QCOMPARE(Pagina(), int(PaginaDestino));
        QCOMPARE(TelaColeta->ObterInfoWizardColeta().todosRegistros, uint8_t(1));

        Voltar();
        c<QRadioButton>("RadioButton9")->setChecked(true);
        c<QDateEdit>("DateInicialWiz")->setDate(Dia1.date());
        Avancar();
        QCOMPARE(Pagina(), int(PaginaDestino));
        QCOMPARE(TelaColeta->ObterInfoWizardColeta().todosRegistros, uint8_t(0));
        QCOMPARE(CDataHora::ParaQDateTime(TelaColeta->ObterInfoWizardColeta().inicio).date(), Dia1.date());
        QVERIFY(p->dialogos.mostradas.isEmpty());
    }

    void destinoDaPagina4_data() {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("mensagem");
        // clang-format off
        QTest::newRow("vazio") << "" << "msgTelaColeta_Cam_Vazio";
        QTest::newRow("raiz") << "/" << "";
        QTest::newRow("inexistente") << "@/falta"
                                     << "Não foi possível salvar o arquivo em @/falta: não existe. Por favor, escolha "
                                        "um novo local para salvar o arquivo.";
        // clang-format on
    }
    void destinoDaPagina4() {
        QFETCH(QString, pasta);
        QFETCH(QString, mensagem);
        Acrescentar(*dispositivo, TMemoria::Flash, Canais(2), Dia1, 10);
        RoteiroConexao(false);
        AteMemoria();
        c<QRadioButton>("RadioButton2")->setChecked(true);
        Avancar();
        c<QLineEdit>("LabeledEdit1")->setText(pasta.replace("@", destino));
        Avancar();
        const QString esperada =
            mensagem.startsWith("msg") ? Texto(qPrintable(mensagem)) : mensagem.replace("@", destino);
        QCOMPARE(p->dialogos.textos(), mensagem.isEmpty() ? QStringList{} : QStringList{esperada});
        QCOMPARE(Pagina(), int(PaginaDestino));
        QVERIFY(!TelaColeta->ObterColetaFeita());
        QVERIFY(!QFileInfo::exists("/123456"));
        QCOMPARE(dispositivo->MemoriaMedicoes().QuantidadeMedicoes(TMemoria::Flash), 10);
    }

    // A stored collection folder that is no folder is not taken (page 4's field stays empty), and the download
    // names it with why instead of asking for a folder as if none were stored.
    void pastaGuardadaQueNaoServe_data() {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("missing") << "@/falta" << QString::fromUtf8("não existe");
        QTest::newRow("a file") << "@/arquivo"
                                << QString::fromUtf8("um arquivo está no caminho, no lugar de uma pasta");
    }
    void pastaGuardadaQueNaoServe() {
        QFETCH(QString, pasta);
        QFETCH(QString, motivo);
        pasta.replace("@", destino);
        QFile arquivo(destino + "/arquivo");
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();
        p->Preferencias().DefinirPreferencia(SEC_COLETA, KEY_NOMEPASTA, pasta);
        Acrescentar(*dispositivo, TMemoria::Flash, Canais(2), Dia1, 10);
        RoteiroConexao(false);
        AteMemoria();
        c<QRadioButton>("RadioButton2")->setChecked(true);
        Avancar();
        QCOMPARE(c<QLineEdit>("LabeledEdit1")->text(), QString());
        Avancar();
        QCOMPARE(p->dialogos.textos(), QStringList{Texto("msgTelaColeta_PastaInvalida") + pasta + " (" + motivo + ")"});
        QVERIFY(p->dialogos.textos().first().startsWith("A pasta de coletas das preferências"));
        QCOMPARE(Pagina(), int(PaginaDestino));
        QVERIFY(!TelaColeta->ObterColetaFeita());
    }

    // With no collection folder yet, the folder button works without ticking the box; the choice is kept.
    void pastaDeDestinoEscolhida() {
        p->Preferencias().DefinirPreferencia(SEC_COLETA, KEY_NOMEPASTA, destino + "/falta");
        Acrescentar(*dispositivo, TMemoria::Flash, Canais(2), Dia1, 10);
        RoteiroConexao(false);
        AteMemoria();
        c<QRadioButton>("RadioButton2")->setChecked(true);
        Avancar();
        QCOMPARE(Pagina(), int(PaginaDestino));
        QCOMPARE(c<QLineEdit>("LabeledEdit1")->text(), QString());
        QVERIFY(!c<QCheckBox>("CheckBox2")->isChecked());
        QVERIFY(c<QPushButton>("SpeedButton13")->isEnabled());
        p->dialogos.arquivos.enqueue(destino);
        clicar("SpeedButton13");
        QCOMPARE(p->dialogos.pedidosArquivo.size(), 1);
        QCOMPARE(p->dialogos.pedidosArquivo[0].modo, ModoArquivo::Pasta);
        QCOMPARE(p->dialogos.pedidosArquivo[0].pasta, QDir::homePath());
        QCOMPARE(c<QLineEdit>("LabeledEdit1")->text(), destino);
        QCOMPARE(p->Preferencia(SEC_COLETA, KEY_NOMEPASTA), destino);
        QVERIFY(!c<QPushButton>("SpeedButton13")->isEnabled());  // now the box unlocks it
        Avancar();
        QCOMPARE(p->dialogos.textos(), QStringList{});
        QVERIFY(TelaColeta->ObterColetaFeita());
        QCOMPARE(c<QLineEdit>("LabeledEdit4")->text(), destino);
    }

    // A collection folder whose path is longer than any fixed buffer of 255 characters: the download, the
    // interval and the channels all reach the same folder.
    void caminhoLongo() {
        QString longa = destino;
        while (longa.size() < 320) longa += "/" + QString(60, u'p');
        QVERIFY(QDir().mkpath(longa));
        p->Preferencias().DefinirPreferencia(SEC_COLETA, KEY_NOMEPASTA, longa);
        Acrescentar(*dispositivo, TMemoria::Flash, Canais(3), Dia1, 20);
        RoteiroConexao(false);
        AteMemoria();
        c<QRadioButton>("RadioButton2")->setChecked(true);
        Avancar();
        QCOMPARE(c<QLineEdit>("LabeledEdit1")->text(), longa);
        Avancar();
        QVERIFY(TelaColeta->ObterColetaFeita());
        QVERIFY(QFileInfo::exists(longa + "/123456"));
        clicar("BitBtn5");
        clicar("BitBtn5");
        QCOMPARE(TelaColeta->ObterIntervaloWizard(), qMakePair(Dia1, Dia1.addSecs(19 * 60)));
        clicar("BitBtn5");
        QCOMPARE(c<QListWidget>("CheckListBox1")->count(), 3);
        QVERIFY(p->dialogos.mostradas.isEmpty());
    }

    // A serial-number folder copied off the device (here named 777): pages 0 -> 5 -> 6 -> 4, nothing erased,
    // the source untouched, and the browser lands on it.
    void origemPasta_data() {
        QTest::addColumn<QString>("botao");
        QTest::newRow("pen drive") << "RadioButton5";
        QTest::newRow("cartao SD") << "RadioButton6";
        QTest::newRow("pasta") << "RadioButton7";
    }
    void origemPasta() {
        QFETCH(QString, botao);
        const QString pendrive = p->ambiente.caminho("pendrive");
        QDir().mkpath(pendrive);
        EscreverColecao(pendrive,
                        [](CBancadaColeta& b) { Acrescentar(b.dispositivo, TMemoria::Flash, Canais(3), Dia1, 25); });
        QVERIFY(QDir(pendrive).rename("123456", "777"));
        QDir().mkpath(pendrive + "/notes");
        QDir().mkpath(pendrive + "/99.5");
        const QStringList antes = Arquivos(pendrive);

        AbrirTela();
        clicar("SpeedButton10");
        c<QRadioButton>(qPrintable(botao))->setChecked(true);
        Avancar();
        QCOMPARE(Pagina(), int(PaginaLocalOrigem));
        QCOMPARE(c<QLineEdit>("LabeledEdit2")->text(), QString());
        QVERIFY(c<QGroupBox>("GroupBox23")->isHidden());
        QVERIFY(c<QRadioButton>("RadioButton11")->isChecked());
        QCOMPARE(TelaColeta->ObterInfoWizardColeta().memoria, 2);
        Avancar();
        QCOMPARE(Pagina(), int(PaginaLocalOrigem));  // no location yet: the user is told to choose one
        QCOMPARE(p->dialogos.textos(), QStringList{Texto("msgTelaColeta_Origem_Vazio")});
        p->dialogos.mostradas.clear();
        p->dialogos.arquivos.enqueue(pendrive);
        clicar("SpeedButton14");
        QCOMPARE(c<QLineEdit>("LabeledEdit2")->text(), pendrive);
        QCOMPARE(p->Preferencia(SEC_COLETA, KEY_NOMEPASTA_COLETA), pendrive);
        Avancar();
        QCOMPARE(PaginaVisivel(), QString("GroupBox20"));
        auto* lista = c<QListWidget>("ListBox1");
        QCOMPARE(lista->count(), 1);
        QCOMPARE(lista->item(0)->text(), QString("777"));
        QVERIFY(lista->item(0)->isSelected());
        Voltar();
        QCOMPARE(Pagina(), int(PaginaLocalOrigem));
        Avancar();
        Avancar();
        QCOMPARE(Pagina(), int(PaginaDestino));
        QCOMPARE(TelaColeta->ObterInfoWizardColeta().pastaOrigem, pendrive + "/777");
        QVERIFY(c<QGroupBox>("GroupBox23")->isHidden());
        Voltar();
        QCOMPARE(Pagina(), int(PaginaSeriesOrigem));
        Avancar();
        Avancar();
        QVERIFY(p->dialogos.mostradas.isEmpty());
        QVERIFY(TelaColeta->ObterColetaFeita());
        QCOMPARE(TelaColeta->ObterSerieUltimaColeta(), 777);
        QCOMPARE(Arquivos(pendrive), antes);
        double primeiro = 0, ultimo = 0;
        QVERIFY(TelaColeta->ObterDeviceInterface()->GetInterval(destino, 777, &primeiro, &ultimo));
        QCOMPARE(CDataHora::ParaQDateTime(ultimo), Dia1.addSecs(24 * 60));

        // The browser's first step goes straight to the serial numbers, this one selected; back shows the
        // folder page.
        clicar("BitBtn5");
        QCOMPARE(PaginaGerencialVisivel(), QString("GBEscolherColeta"));
        QCOMPARE(c<QListWidget>("ListBox2")->currentItem()->text(), QString("777"));
        clicar("BitBtn6");
        QCOMPARE(PaginaGerencialVisivel(), QString::fromUtf8("GBDiretoriopadrão"));
        QCOMPARE(c<QLineEdit>("LabeledEdit4")->text(), destino);
        // The next showing offers the location chosen.
        TelaColeta->close();
        AbrirTela();
        clicar("SpeedButton10");
        c<QRadioButton>(qPrintable(botao))->setChecked(true);
        Avancar();
        QCOMPARE(c<QLineEdit>("LabeledEdit2")->text(), pendrive);
    }

    // A serial-number folder that holds no collection of the device: the message says what a source folder
    // must be and names the one chosen; the wizard stays, and nothing is stored.
    void origemQueNaoEColecao() {
        const QString pendrive = p->ambiente.caminho("pendrive");
        QVERIFY(QDir().mkpath(pendrive + "/888"));
        AbrirTela();
        clicar("SpeedButton10");
        c<QRadioButton>("RadioButton5")->setChecked(true);
        Avancar();
        c<QLineEdit>("LabeledEdit2")->setText(pendrive);
        Avancar();
        Avancar();
        QCOMPARE(Pagina(), int(PaginaDestino));
        Avancar();
        QCOMPARE(p->dialogos.textos(), QStringList{Texto("msgColetaErrOrigem") + pendrive + "/888"});
        QCOMPARE(Pagina(), int(PaginaDestino));
        QVERIFY(!TelaColeta->ObterColetaFeita());
        QVERIFY(!QFileInfo::exists(destino + "/888"));
    }

    // The bar moves while the library downloads; the screen keeps painting and cannot be closed meanwhile.
    void barraDeProgresso() {
        Acrescentar(*dispositivo, TMemoria::Flash, Canais(4), Dia1, 600, 1000);
        RoteiroConexao(false);
        AteMemoria();
        c<QRadioButton>("RadioButton2")->setChecked(true);
        Avancar();
        dispositivo->InjetarFalha(-1, Falha::Atraso, -1, 8);
        auto* barra = c<QProgressBar>("ProgressBar1");
        QVector<int> valores;
        bool grupoVisivel = true, botaoHabilitado = false, fechada = false;
        connect(barra, &QProgressBar::valueChanged, this, [&](int v) {
            valores << v;
            grupoVisivel = grupoVisivel && c<QGroupBox>("GroupBox26")->isVisible();
            if (v > 0 && v < 100) {
                botaoHabilitado = botaoHabilitado || c<QPushButton>("BitBtnAvancarWizard")->isEnabled();
                TelaColeta->reject();  // Escape while downloading
                fechada = fechada || !TelaColeta->isVisible();
            }
        });
        Avancar();
        dispositivo->LimparFalhas();
        QVERIFY(TelaColeta->ObterColetaFeita());
        int intermediarios = 0;
        for (int v : valores) intermediarios += v > 0 && v < 100;
        QVERIFY2(intermediarios >= 3, qPrintable(QString("values seen: %1").arg(valores.size())));
        QVERIFY(std::is_sorted(valores.begin(), valores.end()));
        QVERIFY(grupoVisivel);
        QVERIFY(!botaoHabilitado);
        QVERIFY(!fechada);
        QVERIFY(TelaColeta->isVisible());
        QVERIFY(c<QGroupBox>("GroupBox26")->isHidden());
        QVERIFY(c<QPushButton>("BitBtnAvancarWizard")->isEnabled());
    }

    // Alt+V, Alt+G and Alt+C, a click on the close picture and a close from the window system, all while the
    // library downloads: nothing releases the library, leaves the screen or starts another command, and
    // nothing held back acts once the download is over (it lands in the browser wizard and stays there).
    void entradaDuranteDescarga() {
        Acrescentar(*dispositivo, TMemoria::Flash, Canais(4), Dia1, 3000, 1000);
        RoteiroConexao(false);
        AteMemoria();
        TelaColeta->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(TelaColeta));
        c<QRadioButton>("RadioButton2")->setChecked(true);
        Avancar();
        dispositivo->InjetarFalha(-1, Falha::Atraso, -1, 8);
        auto* barra = c<QProgressBar>("ProgressBar1");
        bool enviado = false;
        int depois = 0;  // progress steps after the input: a mnemonic's click comes 100 ms late
        connect(barra, &QProgressBar::valueChanged, this, [&](int v) {
            if (v <= 0 || v >= 100) return;
            if (enviado) {
                ++depois;
                return;
            }
            enviado = true;
            for (Qt::Key tecla : {Qt::Key_V, Qt::Key_G, Qt::Key_C}) QTest::keyClick(TelaColeta, tecla, Qt::AltModifier);
            QTest::mouseClick(c<QWidget>("Image2"), Qt::LeftButton);
            QCloseEvent fechar;
            QSpontaneKeyEvent::setSpontaneous(&fechar);
            qApp->notify(TelaColeta, &fechar);
        });
        Avancar();
        dispositivo->LimparFalhas();
        QVERIFY(enviado);
        QTest::qWait(300);
        QVERIFY(TelaColeta->isVisible());
        QVERIFY(TelaColeta->ObterDeviceInterface());
        QVERIFY(TelaColeta->ObterColetaFeita());
        QVERIFY(c<QWidget>("PanelWizardGerenciaArquivos")->isVisible());
        QCOMPARE(PaginaGerencialVisivel(), QString("GBTipoVisualizacao"));
        QVERIFY(!c<QWidget>("PanelWizard")->isVisible());
        QVERIFY(p->dialogos.mostradas.isEmpty());
        QCOMPARE(dispositivo->MemoriaMedicoes().QuantidadeMedicoes(TMemoria::Flash), 3000);
        // The input came early in the download, not at its end.
        QVERIFY2(depois >= 3, qPrintable(QString("progress steps after the input: %1").arg(depois)));
    }

    // "Seguinte" pressed again, the close picture clicked and the window closed while the chart loads: the
    // chart opens once, and the screen keeps its library.
    void entradaDuranteCargaDoGrafico() {
        const QString pasta = ColecaoNavegador();
        p->Preferencias().DefinirPreferencia(SEC_COLETA, KEY_NOMEPASTA, pasta);
        GravarVistas();
        AbrirTela();
        clicar("SpeedButton1");
        c<QRadioButton>("RadioButton17")->setChecked(true);
        clicar("BitBtn5");
        clicar("BitBtn5");
        ClicarItem(c<QListWidget>("ListBox2"), 1);
        clicar("BitBtn5");
        clicar("BitBtn5");
        QCOMPARE(PaginaGerencialVisivel(), QString("GBEscolherCanais"));
        bool enviado = false;
        connect(c<QProgressBar>("ProgressBar2"), &QProgressBar::valueChanged, this, [&] {
            if (enviado) return;
            enviado = true;
            QTest::mouseClick(c<QWidget>("BitBtn5"), Qt::LeftButton);
            QTest::mouseDClick(c<QWidget>("BitBtn5"), Qt::LeftButton);
            QTest::mouseClick(c<QWidget>("Image2"), Qt::LeftButton);
            QCloseEvent fechar;
            QSpontaneKeyEvent::setSpontaneous(&fechar);
            qApp->notify(TelaColeta, &fechar);
        });
        QTest::mouseClick(c<QWidget>("BitBtn5"), Qt::LeftButton);
        QVERIFY(enviado);
        QTest::qWait(200);
        QCOMPARE(p->telasMostradas.count("TelaGrafico"), 1);
        QCOMPARE(vistas.size(), 1);
        QCOMPARE(vistas[0].tipo, int(VisualizacaoGrafico));
        QVERIFY(vistas[0].adaptador);
        QVERIFY(TelaColeta->isVisible());
        QVERIFY(TelaColeta->ObterDeviceInterface());
        QCOMPARE(PaginaGerencialVisivel(), QString("GBEscolherCanais"));
    }

    // A panel covers the menu: its buttons take no mnemonic and no click (the browser panel's own buttons have
    // no mnemonic, so every key would have reached the menu under it).
    void menuCobertoNaoRecebeAtalhos() {
        AbrirTela();
        TelaColeta->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(TelaColeta));
        QTest::mouseClick(c<QLabel>("MarcaWizardOn"), Qt::LeftButton);
        clicar("SpeedButton1");
        QVERIFY(c<QWidget>("PanelGerenciaArquivos")->isVisible());
        for (Qt::Key tecla : {Qt::Key_G, Qt::Key_C, Qt::Key_V}) {
            QTest::keyClick(TelaColeta, tecla, Qt::AltModifier);
            QTest::qWait(200);
            QVERIFY(TelaColeta->isVisible());
            QVERIFY(TelaColeta->ObterDeviceInterface());
            QVERIFY(c<QWidget>("PanelGerenciaArquivos")->isVisible());
            QVERIFY(!c<QWidget>("PanelWizard")->isVisible());
            QVERIFY(!c<QWidget>("PanelWizardGerenciaArquivos")->isVisible());
        }
        for (const char* nome : {"SpeedButton10", "SpeedButton1", "BitBtn7", "Image17", "Image8"})
            QVERIFY2(!c<QWidget>(nome)->isEnabled(), nome);
        // Back at the menu its mnemonics work again.
        clicar("SpeedButton7");
        QVERIFY(NoMenu());
        QTest::keyClick(TelaColeta, Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(c<QWidget>("PanelWizard")->isVisible());
        QVERIFY(!c<QWidget>("PanelGerenciaArquivos")->isVisible());
    }

    // From the main window: connect, download the flash memory, land in the browser, open the table; the
    // screen gives its library back when it closes and brings the main window back.
    void daJanelaPrincipalAteATabela() {
        Acrescentar(*dispositivo, TMemoria::Flash, Canais(10), Dia1, 30);
        RoteiroConexao(false);
        GravarVistas();
        p->roteiros["TelaColeta"] = [this](QDialog*) {
            clicar("SpeedButton10");
            Avancar();
            c<QRadioButton>("RadioButton2")->setChecked(true);
            Avancar();
            Avancar();
            clicar("BitBtn5");
            clicar("BitBtn5");
            clicar("BitBtn5");
            QCOMPARE(c<QListWidget>("CheckListBox1")->count(), 10);
            clicar("BitBtn5");
        };
        TelaPrincipal->ComandoColeta();
        QCOMPARE(p->telasMostradas, (QStringList{"TelaColeta", "TelaConectar", "TelaTabela"}));
        QVERIFY(p->principalMinimizada["TelaColeta"]);
        QVERIFY(p->dialogos.mostradas.isEmpty());
        QCOMPARE(vistas.size(), 1);
        QCOMPARE(vistas[0].tipo, int(VisualizacaoTabela));
        QCOMPARE(vistas[0].quantidade, 10);
        QCOMPARE(vistas[0].casas, 1);
        QVERIFY(vistas[0].adaptador);
        QCOMPARE(vistas[0].selecionados, (QVector<int>{1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
        QCOMPARE(vistas[0].comLista, (QVector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        QVERIFY(!TelaColeta->isVisible());
        QVERIFY(!TelaColeta->ObterDeviceInterface());
        QVERIFY(!TelaPrincipal->isMinimized());
        QVERIFY(QFileInfo::exists(destino + "/123456"));
    }

    // Panel: the listing, the interval of a serial, its channels, the limits, the pickers' clamping and the
    // views with the lists lent.
    void painel() {
        const QString pasta = ColecaoNavegador();
        p->Preferencias().DefinirPreferencia(SEC_COLETA, KEY_NOMEPASTA, pasta);
        GravarVistas();
        AbrirTela();
        QTest::mouseClick(c<QLabel>("MarcaWizardOn"), Qt::LeftButton);
        QVERIFY(c<QLabel>("MarcaWizardOff")->isVisibleTo(TelaColeta));
        const QString atual = QDir::currentPath();
        clicar("SpeedButton1");
        QVERIFY(c<QWidget>("PanelGerenciaArquivos")->isVisible());
        QCOMPARE(QDir::currentPath(), atual);
        auto* series = c<QListWidget>("ListBoxColetas");
        QCOMPARE(series->count(), 2);
        QCOMPARE(series->item(0)->text(), QString("42"));
        QCOMPARE(series->item(1)->text(), QString("123456"));
        QVERIFY(series->item(0)->isSelected());

        // No serial clicked yet: the pickers keep their defaults and no rule holds them.
        const QDateTime agora = CRelogio::Agora();
        QCOMPARE(c<QDateEdit>("DateTimeInicioD")->date(), agora.date().addDays(-10));

        ClicarItem(series, 1);
        const QDateTime primeiro = Dia1, ultimo = Dia1.addSecs(40 * 60 + 3 * 3600 + 29 * 60);
        QCOMPARE(InicioPainel(), primeiro);
        QCOMPARE(FimPainel(), ultimo);
        QCOMPARE(TelaColeta->ObterIntervaloPainel(), qMakePair(primeiro, ultimo));

        for (const char* b : {"SpeedButton4", "SpeedButton5", "SpeedButton6"}) QVERIFY(!c<QPushButton>(b)->isEnabled());
        clicar("SpeedButtonShowChannels");
        auto* canais = c<QListWidget>("CheckListBoxTags");
        QCOMPARE(canais->count(), 18);
        QCOMPARE(canais->item(0)->text(), QString("T1"));
        QCOMPARE(canais->item(17)->text(), QString("T18"));
        for (int i = 0; i < canais->count(); ++i) QCOMPARE(canais->item(i)->checkState(), Qt::Unchecked);
        Marcar(canais, 1);
        for (const char* b : {"SpeedButton4", "SpeedButton5", "SpeedButton6"}) QVERIFY(c<QPushButton>(b)->isEnabled());

        // Limits: 8 for the export, 16 for the table and the chart.
        Marcar(canais, 9);
        clicar("SpeedButton6");
        QCOMPARE(p->dialogos.textos(), QStringList{Texto("msgTelaColeta_Lim08")});
        Marcar(canais, 17);
        clicar("SpeedButton4");
        clicar("SpeedButton5");
        QCOMPARE(p->dialogos.textos().mid(1), QStringList(2, Texto("msgTelaColeta_Lim16")));
        QVERIFY(vistas.isEmpty());
        Marcar(canais, 16);
        clicar("SpeedButton5");
        Marcar(canais, 7);
        canais->item(17)->setCheckState(Qt::Checked);
        clicar("SpeedButton6");
        QCOMPARE(p->dialogos.mostradas.size(), 3);
        QCOMPARE(vistas.size(), 2);
        QCOMPARE(vistas[0].tipo, int(VisualizacaoGrafico));
        QCOMPARE(vistas[0].comLista.size(), 16);
        // The chart loaded before its window showed, on the screen's own bar, hidden again after.
        auto* barra = c<QProgressBar>("ProgressBar2");
        QVERIFY(barra->isHidden() && c<QLabel>("Label17")->isHidden());
        QVERIFY(barra->maximum() > 0);
        QCOMPARE(barra->value(), barra->maximum());
        // Its label ended on the step after the blocks, the lines laid out. Neither the step nor a block
        // count such as "26/26" is clipped by the buttons beside it.
        auto* rotulo = c<QLabel>("Label17");
        QCOMPARE(rotulo->text(), Texto("msgTelaGrafico_Desenhando"));
        for (const QString& texto : {rotulo->text(), QStringLiteral("126/126")})
            QVERIFY(rotulo->fontMetrics().horizontalAdvance(texto) <= rotulo->contentsRect().width());
        for (QPushButton* botao : rotulo->parentWidget()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(
                !botao->geometry().intersects(rotulo->geometry()) && !botao->geometry().intersects(barra->geometry()),
                qPrintable(botao->objectName()));
        QCOMPARE(vistas[0].casas, 1);  // no decimals chosen in the wizard yet: one place
        QCOMPARE(vistas[1].tipo, int(VisualizacaoExportacao));
        QCOMPARE(vistas[1].modo, 0);
        QCOMPARE(vistas[1].comLista, (QVector<int>{0, 1, 2, 3, 4, 5, 6, 17}));
        QCOMPARE(vistas[1].quantidade, 18);
        QCOMPARE(TelaColeta->ObterVisualizacaoAberta().tipo, -1);  // lists released

        // A period of the second block only: T1 and T2.
        c<QDateEdit>("DateTimeInicioD")->setDate(primeiro.date());  // in range: stays
        c<QTimeEdit>("DateTimeInicioT")->setTime(QTime(13, 0));
        QCOMPARE(InicioPainel(), QDateTime(primeiro.date(), QTime(13, 0)));
        clicar("SpeedButtonShowChannels");
        QCOMPARE(canais->count(), 2);
        for (const char* b : {"SpeedButton4", "SpeedButton5", "SpeedButton6"}) QVERIFY(!c<QPushButton>(b)->isEnabled());

        // The end moved before the first record goes back to the last one; the start before the first record
        // goes to the first.
        const int mostradas = p->dialogos.mostradas.size();
        c<QDateEdit>("DateTimeFimD")->setDate(primeiro.date().addDays(-1));
        QCOMPARE(FimPainel(), ultimo);
        c<QTimeEdit>("DateTimeInicioT")->setTime(QTime(9, 0));
        QCOMPARE(InicioPainel(), primeiro);
        QCOMPARE(p->dialogos.textos().mid(mostradas), QStringList(2, Texto("msgColetaErrLimite")));

        // A folder that does not exist leaves the list as it was, its first entry selected.
        series->setCurrentRow(1);
        c<QLineEdit>("LabeledEdit3")->setText(pasta + "/falta");
        QTest::keyClick(c<QLineEdit>("LabeledEdit3"), Qt::Key_Return);
        QCOMPARE(series->count(), 2);
        QCOMPARE(series->currentRow(), 0);
        QVERIFY(TelaColeta->isVisible());
        QCOMPARE(QDir::currentPath(), atual);

        // Back to the menu; closing releases the library and the lists that pointed into it.
        clicar("SpeedButton7");
        QVERIFY(NoMenu());
        TelaColeta->close();
        QVERIFY(!TelaColeta->ObterDeviceInterface());
        QCOMPARE(TelaColeta->ObterCanais().quantidade, 0);
    }

    // The decimals chosen last in the wizard stay in the preferences: the panel (which has no choice of its
    // own) opens the table and the chart with them, also after a restart, and the wizard offers them again.
    void casasDecimaisGuardadas() {
        const QString pasta = ColecaoNavegador();
        p->Preferencias().DefinirPreferencia(SEC_COLETA, KEY_NOMEPASTA, pasta);
        GravarVistas();
        AbrirTela();
        clicar("SpeedButton1");
        QCOMPARE(c<QComboBox>("ComboBox1")->currentText(), QString("01"));
        clicar("BitBtn5");
        clicar("BitBtn5");
        ClicarItem(c<QListWidget>("ListBox2"), 1);
        clicar("BitBtn5");
        clicar("BitBtn5");
        c<QComboBox>("ComboBox1")->setCurrentIndex(3);
        clicar("BitBtn5");
        QCOMPARE(vistas.size(), 1);
        QCOMPARE(vistas[0].casas, 3);
        QCOMPARE(p->Preferencia(SEC_COLETA, KEY_CASASDECIMAIS), QString("3"));
        TelaColeta->close();

        // The program started again.
        p->Destruir();
        p->Iniciar();
        GravarVistas();
        AbrirTela();
        QTest::mouseClick(c<QLabel>("MarcaWizardOn"), Qt::LeftButton);
        clicar("SpeedButton1");
        ClicarItem(c<QListWidget>("ListBoxColetas"), 1);
        clicar("SpeedButtonShowChannels");
        Marcar(c<QListWidget>("CheckListBoxTags"), 2);
        clicar("SpeedButton4");
        clicar("SpeedButton5");
        clicar("SpeedButton6");
        QCOMPARE(vistas.size(), 3);
        QCOMPARE(vistas[0].tipo, int(VisualizacaoTabela));
        QCOMPARE(vistas[0].casas, 3);
        QCOMPARE(vistas[1].tipo, int(VisualizacaoGrafico));
        QCOMPARE(vistas[1].casas, 3);
        QCOMPARE(vistas[2].casas, -1);  // the export dialog has a choice of its own
        clicar("SpeedButton7");
        QTest::mouseClick(c<QLabel>("MarcaWizardOff"), Qt::LeftButton);
        clicar("SpeedButton1");
        QCOMPARE(c<QComboBox>("ComboBox1")->currentText(), QString("03"));
    }

    // Another program holds the collection, writing it, while the browser reads its interval or its channels,
    // on the panel and in the wizard: the library waits for the store. Meanwhile the windows serve their
    // queued calls, input held, and a click on the way back is thrown away; the read ends as usual once the
    // store is free.
    void colecaoRetidaSemCongelar_data() {
        QTest::addColumn<bool>("wizard");
        QTest::addColumn<bool>("canais");
        QTest::newRow("painel, intervalo") << false << false;
        QTest::newRow("painel, canais") << false << true;
        QTest::newRow("wizard, intervalo") << true << false;
        QTest::newRow("wizard, canais") << true << true;
    }
    void colecaoRetidaSemCongelar() {
        QFETCH(bool, wizard);
        QFETCH(bool, canais);
        const QString pasta = ColecaoNavegador();
        p->Preferencias().DefinirPreferencia(SEC_COLETA, KEY_NOMEPASTA, pasta);
        AbrirTela();
        if (!wizard) QTest::mouseClick(c<QLabel>("MarcaWizardOn"), Qt::LeftButton);
        clicar("SpeedButton1");
        std::function<void()> ler;
        if (wizard) {
            clicar("BitBtn5");
            clicar("BitBtn5");
            ClicarItem(c<QListWidget>("ListBox2"), 1);
            if (canais) clicar("BitBtn5");
            ler = [this] { clicar("BitBtn5"); };
        } else {
            auto* series = c<QListWidget>("ListBoxColetas");
            if (canais) ClicarItem(series, 1);
            ler = canais ? std::function<void()>([this] { clicar("SpeedButtonShowChannels"); })
                         : [this, series] { ClicarItem(series, 1); };
        }
        QObject contexto;
        auto* voltar = c<QPushButton>(wizard ? "BitBtn4" : "SpeedButton7");
        int cliques = 0;
        connect(voltar, &QPushButton::clicked, &contexto, [&cliques] { ++cliques; });

        CColecaoRetida retida(pasta + "/123456/coleta.db");
        QVERIFY(retida.Tomada());
        retida.LiberarPeloLaco();
        PostarClique(voltar);
        ler();
        QVERIFY(retida.VerificarServida());
        QCoreApplication::processEvents();
        QCOMPARE(cliques, 0);
        const QDateTime ultimo = Dia1.addSecs(40 * 60 + 3 * 3600 + 29 * 60);
        if (canais)
            QCOMPARE(c<QListWidget>(wizard ? "CheckListBox1" : "CheckListBoxTags")->count(), 18);
        else if (wizard)
            QCOMPARE(TelaColeta->ObterIntervaloWizard(), qMakePair(Dia1, ultimo));
        else
            QCOMPARE(TelaColeta->ObterIntervaloPainel(), qMakePair(Dia1, ultimo));
        QVERIFY(c<QWidget>(wizard ? "PanelWizardGerenciaArquivos" : "PanelGerenciaArquivos")->isVisible());
        QVERIFY(p->dialogos.mostradas.isEmpty());
    }

    // Another program holds the collection, writing it, while the browser's views gather its blocks: the
    // table as it shows, the chart as it loads, the export dialog as it writes its files on OK (another program
    // taking the collection as the dialog starts writing, once it has painted its bar). The library waits
    // for the store. Meanwhile the windows serve their queued calls, input held, and a click on the way back
    // (in the dialog, on "Cancelar") is thrown away; the view ends with the whole collection once the store is
    // free.
    void blocosDeColecaoRetidaSemCongelar_data() {
        QTest::addColumn<QString>("vista");
        QTest::newRow("tabela") << "SpeedButton4";
        QTest::newRow("grafico") << "SpeedButton5";
        QTest::newRow("exportacao") << "SpeedButton6";
    }
    void blocosDeColecaoRetidaSemCongelar() {
        QFETCH(QString, vista);
        const bool exportacao = vista == "SpeedButton6";
        const QString pasta = ColecaoNavegador();
        p->Preferencias().DefinirPreferencia(SEC_COLETA, KEY_NOMEPASTA, pasta);
        const QString exportados = p->ambiente.caminho("exportados");
        QVERIFY(QDir().mkpath(exportados));
        p->Preferencias().DefinirPreferencia(SEC_EXPORT, KEY_DIRETORIO, exportados);
        QStringList iniciados;
        CProgramasExportacao::DefinirPasta(QStringLiteral(VELTRACORDO_BINARY_DIR));
        CProgramasExportacao::DefinirIniciador([&iniciados](const QString& caminho) {
            iniciados << caminho;
            return true;
        });
        const auto restaurar = qScopeGuard([] {
            CProgramasExportacao::DefinirIniciador({});
            CProgramasExportacao::DefinirPasta({});
        });
        AbrirTela();
        QTest::mouseClick(c<QLabel>("MarcaWizardOn"), Qt::LeftButton);
        clicar("SpeedButton1");
        ClicarItem(c<QListWidget>("ListBoxColetas"), 1);
        clicar("SpeedButtonShowChannels");
        Marcar(c<QListWidget>("CheckListBoxTags"), 3);

        QObject contexto;
        std::unique_ptr<CColecaoRetida> retida;
        int cliques = 0;
        const auto reter = [&](QAbstractButton* voltar) {
            connect(voltar, &QAbstractButton::clicked, &contexto, [&cliques] { ++cliques; });
            retida = std::make_unique<CColecaoRetida>(pasta + "/123456/coleta.db");
            QVERIFY(retida->Tomada());
            retida->LiberarPeloLaco();
            PostarClique(voltar);
        };
        qint64 primeiro = 0, ultimo = 0;
        int linhas = 0, resultado = -1;
        p->roteiros["TelaTabela"] = [&](QDialog* tela) {
            linhas = int(static_cast<TTelaTabela*>(tela)->ObterPagina().linhas.size());
        };
        p->roteiros["TelaGrafico"] = [&](QDialog* tela) {
            QVERIFY(static_cast<TTelaGrafico*>(tela)->ObterDados().ObterIntervalo(primeiro, ultimo));
        };
        p->roteiros["TelaExportacao"] = [&](QDialog* tela) {
            auto* dialogo = static_cast<TTelaExportacao*>(tela);
            dialogo->EditNomeArquivo->setText("retida");
            dialogo->RadioCSV->setChecked(true);
            // The dialog paints its bar before it writes: the collection is taken then.
            QMetaObject::invokeMethod(
                &contexto, [&, dialogo] { reter(dialogo->BitBtn2); }, Qt::QueuedConnection);
            dialogo->BitBtn1->click();
            resultado = dialogo->result();
        };
        if (!exportacao) reter(c<QPushButton>("SpeedButton7"));
        clicar(qPrintable(vista));
        QVERIFY(retida);
        QVERIFY(retida->VerificarServida());
        QCoreApplication::processEvents();
        QCOMPARE(cliques, 0);
        QVERIFY(c<QWidget>("PanelGerenciaArquivos")->isVisible());
        QVERIFY(p->dialogos.mostradas.isEmpty());
        const QDateTime fim = Dia1.addSecs(40 * 60 + 3 * 3600 + 29 * 60);
        if (vista == "SpeedButton4") {
            QCOMPARE(linhas, 20);
        } else if (vista == "SpeedButton5") {
            QCOMPARE(primeiro, MilissegundosDataHora(CDataHora::DeQDateTime(Dia1)));
            QCOMPARE(ultimo, MilissegundosDataHora(CDataHora::DeQDateTime(fim)));
        } else {
            QCOMPARE(resultado, int(QDialog::Accepted));
            QCOMPARE(iniciados.size(), 1);
            // The header and a row for each of the 70 records.
            QFile dados(CaminhoArquivoDados(Aplicacao->ObterPastaDados(), 1));
            QVERIFY(dados.open(QIODevice::ReadOnly));
            QCOMPARE(dados.readAll().count("\r\n"), 71);
        }
    }

    // Wizard: view kind, folder, serial, period, channels with the first eight ticked, decimals; the limits;
    // a collection of one record; list clicks leave the panel alone.
    void wizard() {
        const QString pasta = ColecaoNavegador();
        p->Preferencias().DefinirPreferencia(SEC_COLETA, KEY_NOMEPASTA, pasta);
        GravarVistas();
        AbrirTela();

        // The panel's selection first, with a start picker moved inside the interval.
        QTest::mouseClick(c<QLabel>("MarcaWizardOn"), Qt::LeftButton);
        clicar("SpeedButton1");
        ClicarItem(c<QListWidget>("ListBoxColetas"), 1);
        c<QTimeEdit>("DateTimeInicioT")->setTime(QTime(11, 0));
        const QDateTime inicioPainel = InicioPainel();
        const auto intervaloPainel = TelaColeta->ObterIntervaloPainel();
        clicar("SpeedButton7");
        QTest::mouseClick(c<QLabel>("MarcaWizardOff"), Qt::LeftButton);

        clicar("SpeedButton1");
        QVERIFY(c<QWidget>("PanelWizardGerenciaArquivos")->isVisible());
        QCOMPARE(PaginaGerencialVisivel(), QString("GBTipoVisualizacao"));
        c<QRadioButton>("RadioButton13")->setChecked(true);
        clicar("BitBtn5");
        QCOMPARE(PaginaGerencialVisivel(), QString::fromUtf8("GBDiretoriopadrão"));
        QCOMPARE(c<QLineEdit>("LabeledEdit4")->text(), pasta);
        QVERIFY(!c<QPushButton>("SpeedButton15")->isVisibleTo(TelaColeta));
        c<QCheckBox>("CheckBox3")->setChecked(true);
        QVERIFY(c<QPushButton>("SpeedButton15")->isVisibleTo(TelaColeta));
        clicar("BitBtn5");
        auto* series = c<QListWidget>("ListBox2");
        QCOMPARE(series->count(), 2);
        ClicarItem(series, 1);
        QCOMPARE(InicioPainel(), inicioPainel);
        QCOMPARE(TelaColeta->ObterIntervaloPainel(), intervaloPainel);
        clicar("BitBtn5");
        QCOMPARE(PaginaGerencialVisivel(), QString("GBPeriodoDados"));
        // The browser views the data: its period page does not speak of collecting them.
        QCOMPARE(c<QLabel>("StaticText30")->text(), Texto("msgTelaColeta_21b"));
        QVERIFY(!Texto("msgTelaColeta_21b").contains("coletar"));
        QCOMPARE(c<QLabel>("StaticText22")->text(), Texto("msgTelaColeta_21"));
        const QDateTime ultimo = Dia1.addSecs(40 * 60 + 3 * 3600 + 29 * 60);
        QCOMPARE(TelaColeta->ObterIntervaloWizard(), qMakePair(Dia1, ultimo));
        QCOMPARE(c<QDateEdit>("DTFimData")->date(), ultimo.date());
        QCOMPARE(c<QTimeEdit>("DTFimTime")->time(), ultimo.time());

        // A backwards period stays; all records go on.
        c<QRadioButton>("RadioButton20")->setChecked(true);
        QVERIFY(!c<QGroupBox>("GroupBox39")->isHidden());
        c<QTimeEdit>("DTFimTime")->setTime(QTime(9, 0));
        c<QDateEdit>("DTFimData")->setDate(Dia1.date());
        clicar("BitBtn5");
        QCOMPARE(PaginaGerencialVisivel(), QString("GBPeriodoDados"));
        c<QRadioButton>("RadioButton19")->setChecked(true);
        QVERIFY(c<QGroupBox>("GroupBox39")->isHidden());
        clicar("BitBtn5");
        QCOMPARE(PaginaGerencialVisivel(), QString("GBEscolherCanais"));
        auto* canais = c<QListWidget>("CheckListBox1");
        QCOMPARE(canais->count(), 18);
        for (int i = 0; i < 18; ++i) QCOMPARE(canais->item(i)->checkState(), i < 8 ? Qt::Checked : Qt::Unchecked);
        c<QComboBox>("ComboBox1")->setCurrentIndex(2);

        // A report of 17 channels is too many; 16 open it.
        Marcar(canais, 17);
        clicar("BitBtn5");
        QCOMPARE(p->dialogos.textos(), QStringList{Texto("msgTelaColeta_Lim16")});
        Marcar(canais, 16);
        clicar("BitBtn5");
        QCOMPARE(vistas.size(), 1);
        QCOMPARE(vistas[0].tipo, int(VisualizacaoRelatorio));
        QCOMPARE(vistas[0].modo, 1);
        QCOMPARE(vistas[0].casas, 2);
        QCOMPARE(vistas[0].comLista.size(), 16);
        // An export of 17 passes this screen: the export dialog has its own limits.
        for (int i = 0; i < 4; ++i) clicar("BitBtn6");
        QCOMPARE(PaginaGerencialVisivel(), QString("GBTipoVisualizacao"));
        c<QRadioButton>("RadioButton16")->setChecked(true);
        clicar("BitBtn5");
        clicar("BitBtn5");
        QCOMPARE(series->currentRow(), 0);  // listed anew: the first entry selected
        ClicarItem(series, 1);
        clicar("BitBtn5");
        clicar("BitBtn5");
        QCOMPARE(canais->item(8)->checkState(), Qt::Unchecked);  // a new listing ticks the first 8 again
        Marcar(canais, 17);
        clicar("BitBtn5");
        QCOMPARE(vistas.size(), 2);
        QCOMPARE(vistas[1].tipo, int(VisualizacaoExportacao));
        QCOMPARE(vistas[1].modo, 0);
        QCOMPARE(vistas[1].comLista.size(), 17);

        // Serial 42 holds one record: "all records" is its single moment, and it goes on.
        clicar("BitBtn6");
        clicar("BitBtn6");
        ClicarItem(series, 0);
        clicar("BitBtn5");
        QCOMPARE(TelaColeta->ObterIntervaloWizard().first, TelaColeta->ObterIntervaloWizard().second);
        clicar("BitBtn5");
        QCOMPARE(PaginaGerencialVisivel(), QString("GBEscolherCanais"));
        QCOMPARE(canais->count(), 3);
        QCOMPARE(p->dialogos.mostradas.size(), 1);

        // Cancel returns to the menu.
        clicar("BitBtn4");
        QVERIFY(NoMenu());
    }
};

QTEST_MAIN(TesteTelaColeta)
#include "tst_telacoleta.moc"
