// The connection dialog on the offscreen platform against the simulated device: RS485 over a pty whose
// path is typed, USB over a listed port, Ethernet over loopback; the communication test, Enter and Esc,
// a host that never takes the connection, the preferences written and read back, every field check, the
// download-mode calls, and a port opened again right after a close.
#include "common/Ambienteteste.h"
#include "common/Dialogosteste.h"
#include "common/Esperasobservadas.h"
#include "common/Parsilencioso.h"
#include "common/Retencaoobservada.h"

#include "connection/Formconectar.h"
#include "core/Espera.h"
#include "core/Gerenciadorpreferencias.h"
#include "download/Deviceinterface.h"
#include "lang/Gerenciadoridioma.h"
#include "link/Gerenciadorcomunicacao.h"
#include "link/Gerenciadorconexoesethernet.h"
#include "link/Gerenciadorconexoesseriais.h"
#include "widgets/Entradabloqueada.h"

#include "simdevice/Dispositivosimulado.h"

#include <QtTest/qtestspontaneevent.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QThread>
#include <QtTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>

namespace {

const QString kTextoOk = QString::fromUtf8("A Conexão esta Funcionando normalmente.");
const QString kTextoErroInterface = QString::fromUtf8("Não foi possível realizar a conexão nesta interface");
const QString kTextoErroPref = QString::fromUtf8("Não foi possível ler as preferências de conexão");
const QString kTextoErroPortas = QString::fromUtf8("Não foram encontradas portas COM disponíveis");

const QStringList kMarcas = {"Image1", "Image2", "Image3",  "Image4",  "Image5", "Image6",
                             "Image8", "Image9", "Image10", "Image11", "Image12"};

// The download library as the dialog sees it: records each call and answers from a script.
struct CBibliotecaFalsa {
    QStringList chamadas;
    QList<T_conexao_serial_coleta> seriais;
    QList<T_conexao_ethernet_coleta> ethernets;
    QList<uint32_t> numerosSerie;  // answers in order; 0 when exhausted
    int respostaEthernet = 1;
    std::function<void()> espera;  // run inside each connect, as the library waits through its attempts

    CConectorColeta Conector() {
        CConectorColeta c;
        c.Desconectar = [this] { chamadas << "Disconnect"; };
        c.ConectarSerial = [this](const T_conexao_serial_coleta& s) {
            chamadas << "ConnectSerial";
            seriais << s;
            if (espera) espera();
            return 1;
        };
        c.ConectarEthernet = [this](const T_conexao_ethernet_coleta& e) {
            chamadas << "ConnectEthernet";
            ethernets << e;
            if (espera) espera();
            return respostaEthernet;
        };
        c.ObterNumeroSerie = [this]() -> uint32_t {
            chamadas << "GetDeviceSerialNumber";
            return numerosSerie.isEmpty() ? 0 : numerosSerie.takeFirst();
        };
        return c;
    }
};

// The adapter over the download library the build made.
std::unique_ptr<DeviceInterface> AdaptadorDaBiblioteca() {
    DeviceInterface::DefinirPastaBiblioteca(QStringLiteral(VELTRACORDO_BINARY_DIR));
    std::unique_ptr<DeviceInterface> adaptador(CreateDeviceInterface());
    DeviceInterface::DefinirPastaBiblioteca({});
    return adaptador;
}

}  // namespace

class TstFormConectar : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    CDialogosTeste m_dialogos;
    CDispositivoSimulado m_rs485;  // RTU slave 17 behind a pty whose path the user types
    CDispositivoSimulado m_usb;    // RTU slave 1 behind the listed ttyUSB0, and the TCP server
    CRaizesPortas m_raizes;
    CGerenciadorIdioma m_idioma;
    int m_caso = 0;

    // One dialog with its own managers and an empty preferences file.
    struct CCenario {
        CGerenciadorComunicacao comunicacao;
        CGerenciadorPreferencias preferencias;
        TTelaConectar tela;
        explicit CCenario(const QString& pasta) : preferencias(pasta) {}
        template <class T>
        T* c(const char* nome) {
            T* w = tela.findChild<T*>(QString::fromLatin1(nome));
            if (!w) qFatal("component %s not found", nome);
            return w;
        }
        QString pref(const QString& secao, const QString& chave) { return preferencias.ObterPreferencia(secao, chave); }
        QStringList marcasVisiveis() {
            QStringList v;
            for (const QString& m : kMarcas)
                if (!tela.findChild<QLabel*>(m)->isHidden()) v << m;
            return v;
        }
        void pagina(int p) { c<QTabWidget>("AdvSmoothTabPager1")->setCurrentIndex(p); }
    };

    std::unique_ptr<CCenario> NovoCenario() {
        const QString pasta = m_ambiente.caminho(QStringLiteral("caso%1/").arg(++m_caso));
        QDir().mkpath(pasta);
        auto cenario = std::make_unique<CCenario>(pasta);
        cenario->tela.DefinirRaizesPortas(m_raizes);
        cenario->tela.DefinirGerenciadores(&cenario->comunicacao, &cenario->preferencias, &m_idioma);
        return cenario;
    }

    QString PortaUsbListada() const { return QStringLiteral("Serial Port (%1/ttyUSB0)").arg(m_raizes.dispositivos); }

    // Valid fields on every page: the RS485 path typed, the listed USB port, the loopback device.
    void PreencherValidos(CCenario& s) {
        s.c<QComboBox>("ComboBoxPortaCOM")->setEditText(m_rs485.CaminhoPty());
        s.c<QLineEdit>("LabeledEditTimeout")->setText("300");
        s.c<QLineEdit>("LabeledEdit1")->setText("17");
        s.c<QComboBox>("ComboBox1")->setCurrentIndex(0);
        s.c<QLineEdit>("LabeledEditIP")->setText("127.0.0.1");
        s.c<QLineEdit>("LabeledEditPorta")->setText(QString::number(m_usb.PortaTcp()));
        s.c<QLineEdit>("LabeledEditIntervalo")->setText("1");
        s.c<QLineEdit>("LabeledEdit2")->setText("3000");
    }

private slots:
    void initTestCase() {
        const QString dev = m_ambiente.caminho("dev");
        const QString cls = m_ambiente.caminho("sys/class/tty");
        QVERIFY(QDir().mkpath(dev));
        QVERIFY(QDir().mkpath(cls + "/ttyUSB0/device"));
        m_raizes.classeTty = cls;
        m_raizes.dispositivos = dev;
        QVERIFY2(m_rs485.IniciarRtu(17), qPrintable(m_rs485.UltimoErro()));
        QVERIFY2(m_usb.IniciarRtu(1, dev + "/ttyUSB0"), qPrintable(m_usb.UltimoErro()));
        QVERIFY2(m_usb.IniciarTcp(), qPrintable(m_usb.UltimoErro()));

        CGerenciadorIdioma::DefinirPastaIdiomas(QStringLiteral(VELTRACORDO_SOURCE_DIR "/src/lang"));
        QVERIFY(m_idioma.DefinirIdioma("PORTUGUESE", nullptr));
    }
    void cleanupTestCase() { CGerenciadorIdioma::DefinirPastaIdiomas(QString()); }
    void init() {
        m_dialogos.mostradas.clear();
        m_rs485.LimparFalhas();
        m_usb.LimparFalhas();
        m_rs485.LimparRequisicoes();
        m_usb.LimparRequisicoes();
    }
    void cleanup() {
        // The transports are the program's own: nothing stays open for the next case.
        CGerenciadorConexoesSeriais::Desconectar();
        CGerenciadorConexoesEthernet::Desconectar();
    }

    // The communication test against a device that stopped answering (a loopback peer that takes the
    // connection and never replies): it fails after its attempts, while the windows' timers run (and the
    // windows repaint) with no input taken; the message comes once input is back.
    void testeComDispositivoSilencioso() {
        const int escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QCOMPARE(::bind(escuta, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        QCOMPARE(::listen(escuta, 1), 0);
        socklen_t n = sizeof a;
        ::getsockname(escuta, reinterpret_cast<sockaddr*>(&a), &n);
        auto fechar = qScopeGuard([escuta] { ::close(escuta); });

        auto s = NovoCenario();
        s->tela.show();
        PreencherValidos(*s);
        s->pagina(TTelaConectar::PaginaEthernet);
        s->c<QLineEdit>("LabeledEditPorta")->setText(QString::number(ntohs(a.sin_port)));
        s->c<QLineEdit>("LabeledEdit2")->setText("1000");  // the shortest the dialog takes
        s->c<QPushButton>("BitBtnConectar")->click();
        QVERIFY(s->comunicacao.VerificarConexao());
        s->tela.show();
        QVERIFY(s->c<QPushButton>("BitBtnTestarCom")->isEnabled());
        CRetencaoObservada retencao(m_dialogos);
        s->c<QPushButton>("BitBtnTestarCom")->click();
        retencao.Parar();
        // Four attempts of 1000 ms each: a tick every 20 ms would give about 200.
        QVERIFY2(retencao.tiques >= 10, qPrintable(QString::number(retencao.tiques)));
        QCOMPARE(m_dialogos.textos(), QStringList{kTextoErroInterface});
        QVERIFY(!retencao.bloqueadaNaMensagem);
        s->comunicacao.Desconectar();
    }

    // A host that never takes the connection: "Conectar" over Ethernet waits up to the time-out while the
    // windows' timers run (and the windows repaint) with no input taken; the message comes once input is back.
    void conexaoSemResposta() {
        CParSemAceite par;
        auto s = NovoCenario();
        s->tela.show();
        PreencherValidos(*s);
        s->pagina(TTelaConectar::PaginaEthernet);
        s->c<QLineEdit>("LabeledEditPorta")->setText(QString::number(par.Porta()));
        s->c<QLineEdit>("LabeledEdit2")->setText("1000");  // the shortest the dialog takes
        CRetencaoObservada retencao(m_dialogos);
        s->c<QPushButton>("BitBtnConectar")->click();
        retencao.Parar();
        QVERIFY(!s->comunicacao.VerificarConexao());
        // A tick every 20 ms would give about 50.
        QVERIFY2(retencao.tiques >= 10, qPrintable(QString::number(retencao.tiques)));
        QCOMPARE(m_dialogos.textos(), QStringList{kTextoErroInterface});
        QVERIFY(!retencao.bloqueadaNaMensagem);
    }

    void primeiraVez() {
        auto s = NovoCenario();
        s->tela.show();
        QCOMPARE(s->c<QTabWidget>("AdvSmoothTabPager1")->currentIndex(), int(TTelaConectar::PaginaUsb));
        QVERIFY(s->c<QCheckBox>("CheckBoxUSB")->isChecked());
        QVERIFY(!s->c<QCheckBox>("RadioButtonInterfSerial")->isChecked());
        QVERIFY(!s->c<QCheckBox>("RadioButtonInterfEth")->isChecked());
        QCOMPARE(s->c<QComboBox>("ComboBox1")->currentText(), PortaUsbListada());
        QVERIFY(s->c<QComboBox>("ComboBox1")->isEditable());
        QCOMPARE(s->c<QComboBox>("ComboBoxBaudRate")->currentText(), QString("19200"));
        QCOMPARE(s->c<QComboBox>("ComboBoxParidade")->currentText(), QString("Nenhuma"));
        QCOMPARE(s->c<QComboBox>("ComboBoxBitsParada")->currentText(), QString("1"));
        QCOMPARE(s->c<QLineEdit>("LabeledEditTimeout")->text(), QString("300"));
        QCOMPARE(s->c<QLineEdit>("LabeledEdit1")->text(), QString("1"));
        QCOMPARE(s->c<QLineEdit>("LabeledEditIP")->text(), QString());
        QCOMPARE(s->c<QLineEdit>("LabeledEditPorta")->text(), QString("502"));
        QCOMPARE(s->c<QLineEdit>("LabeledEditIntervalo")->text(), QString("1"));
        QCOMPARE(s->c<QLineEdit>("LabeledEdit2")->text(), QString("3000"));
        QVERIFY(s->c<QPushButton>("BitBtnConectar")->isEnabled());
        QVERIFY(!s->c<QPushButton>("BitBtnDesconectar")->isEnabled());
        QVERIFY(!s->c<QPushButton>("BitBtnTestarCom")->isEnabled());
        // The page's fields follow the flags; the Modbus address stays enabled.
        QVERIFY(!s->c<QComboBox>("ComboBoxPortaCOM")->isEnabled());
        QVERIFY(!s->c<QLineEdit>("LabeledEditIP")->isEnabled());
        QVERIFY(s->c<QLineEdit>("LabeledEdit1")->isEnabled());
        s->pagina(TTelaConectar::PaginaEthernet);
        QVERIFY(s->c<QLineEdit>("LabeledEditIP")->isEnabled());
        QVERIFY(!s->c<QComboBox>("ComboBox1")->isEnabled());
        QVERIFY(s->c<QCheckBox>("RadioButtonInterfEth")->isChecked() && !s->c<QCheckBox>("CheckBoxUSB")->isChecked());
        // Esc with nothing to disconnect does nothing; the dialog stays.
        QTest::keyClick(s->c<QLineEdit>("LabeledEditIP"), Qt::Key_Escape);
        QVERIFY(s->tela.isVisible());
        QVERIFY(m_dialogos.mostradas.isEmpty());
        QVERIFY(s->tela.windowFlags().testFlag(Qt::FramelessWindowHint));
    }

    // The window system showing the window again (after a desktop switch, say) is not a new show: what the
    // user chose and typed stays.
    void reexibicaoDoSistemaNaoRecarrega() {
        auto s = NovoCenario();
        s->tela.show();
        s->pagina(TTelaConectar::PaginaEthernet);
        s->c<QLineEdit>("LabeledEditIP")->setText("10.0.0.5");
        QShowEvent reexibicao;
        QSpontaneKeyEvent::setSpontaneous(&reexibicao);
        qApp->notify(&s->tela, &reexibicao);  // as the window system delivers it (sendEvent drops the mark)
        QCOMPARE(s->c<QTabWidget>("AdvSmoothTabPager1")->currentIndex(), int(TTelaConectar::PaginaEthernet));
        QVERIFY(s->c<QCheckBox>("RadioButtonInterfEth")->isChecked());
        QCOMPARE(s->c<QLineEdit>("LabeledEditIP")->text(), QString("10.0.0.5"));
    }

    // Connect with Enter, test the link, read the preferences back at the next show, disconnect with Esc.
    void conectarTestarDesconectar_data() {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("RS485") << int(TTelaConectar::PaginaRs485) << "RS485";
        QTest::newRow("USB") << int(TTelaConectar::PaginaUsb) << "RS485";
        QTest::newRow("Ethernet") << int(TTelaConectar::PaginaEthernet) << "Ethernet";
    }
    void conectarTestarDesconectar() {
        QFETCH(int, pagina);
        QFETCH(QString, tipo);
        CDispositivoSimulado& dispositivo = pagina == TTelaConectar::PaginaRs485 ? m_rs485 : m_usb;
        auto s = NovoCenario();
        s->tela.show();
        s->pagina(pagina);
        PreencherValidos(*s);
        if (pagina == TTelaConectar::PaginaRs485) {
            s->c<QComboBox>("ComboBoxBaudRate")->setCurrentText("57600");
            s->c<QComboBox>("ComboBoxBitsParada")->setCurrentText("2");
            s->c<QLineEdit>("LabeledEditTimeout")->setText("40000");  // more than 16 bits
        }
        if (pagina == TTelaConectar::PaginaEthernet) s->c<QLineEdit>("LabeledEdit2")->setText("999999");

        // Enter in the field being typed presses Conectar.
        QWidget* campo = pagina == TTelaConectar::PaginaRs485 ? s->c<QComboBox>("ComboBoxPortaCOM")->lineEdit()
                         : pagina == TTelaConectar::PaginaUsb ? s->c<QComboBox>("ComboBox1")->lineEdit()
                                                              : static_cast<QWidget*>(s->c<QLineEdit>("LabeledEditIP"));
        QTest::keyClick(campo, Qt::Key_Return);
        QVERIFY2(m_dialogos.mostradas.isEmpty(), qPrintable(m_dialogos.textos().join('|')));
        QVERIFY(s->comunicacao.VerificarConexao());
        QCOMPARE(s->comunicacao.ObterTipoConexao(), tipo);
        QVERIFY(!s->tela.isVisible());
        QCOMPARE(s->tela.result(), int(QDialog::Accepted));
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);

        // What was stored.
        QCOMPARE(s->pref(SEC_INTERFACESERIAL, KEY_SERHABILITADO), QString(pagina == 0 ? "1" : "0"));
        QCOMPARE(s->pref(SEC_INTERFACEETH, KEY_ETHHABILITADO), QString(pagina == 2 ? "1" : "0"));
        if (pagina == TTelaConectar::PaginaRs485) {
            QCOMPARE(s->comunicacao.ObterGerenciadorSerial()->ObterEnderecoModbus(), 17);
            QCOMPARE(s->pref(SEC_INTERFACESERIAL, KEY_SERNOMECONEXAO), QString("SEMNOME"));
            QCOMPARE(s->pref(SEC_INTERFACESERIAL, KEY_SERPORTACOM), m_rs485.CaminhoPty());
            QCOMPARE(s->pref(SEC_INTERFACESERIAL, KEY_SERBAUDRATE), QString("57600"));
            QCOMPARE(s->pref(SEC_INTERFACESERIAL, KEY_TIMEOUT), QString("40000"));
            QCOMPARE(s->pref(SEC_INTERFACESERIAL, KEY_SERPARIDADE), QString("Nenhuma"));
            QCOMPARE(s->pref(SEC_INTERFACESERIAL, KEY_SERBITSPARADA), QString("2"));
        } else if (pagina == TTelaConectar::PaginaUsb) {
            QCOMPARE(s->comunicacao.ObterGerenciadorSerial()->ObterEnderecoModbus(), 1);
            QCOMPARE(s->pref(SEC_INTERFACEUSB, KEY_USBHABILITADO), QString("1"));
            QCOMPARE(s->pref(SEC_INTERFACEUSB, KEY_USBNOMECONEXAO), QString("SEMNOME"));
            QCOMPARE(s->pref(SEC_INTERFACEUSB, KEY_USBPORTA), PortaUsbListada());
        } else {
            QCOMPARE(s->pref(SEC_INTERFACEETH, KEY_ETHNOMECONEXAO), QString("SEMNOME"));
            QCOMPARE(s->pref(SEC_INTERFACEETH, KEY_ETHENDIP), QString("127.0.0.1"));
            QCOMPARE(s->pref(SEC_INTERFACEETH, KEY_ETHPORTA), QString::number(m_usb.PortaTcp()));
            QCOMPARE(s->pref(SEC_INTERFACEETH, KEY_ETHINTERVALO), QString("1"));
            QCOMPARE(s->pref(SEC_INTERFACEETH, KEY_ETHTIMEOUT), QString("999999"));
        }

        // Shown again while the link is open: the page cannot change, Conectar is off.
        TTelaConectar& tela = s->tela;
        tela.show();
        auto* abas = s->c<QTabWidget>("AdvSmoothTabPager1");
        QCOMPARE(abas->currentIndex(), pagina);
        QVERIFY(!abas->isEnabled());
        QVERIFY(!s->c<QPushButton>("BitBtnConectar")->isEnabled());

        // The communication test reads one register of the device over the open link.
        s->c<QPushButton>("BitBtnTestarCom")->click();
        QCOMPARE(m_dialogos.textos(), QStringList{kTextoOk});
        const auto pedidos = dispositivo.Requisicoes();
        QVERIFY(!pedidos.isEmpty());
        QCOMPARE(pedidos.last().funcao, 3);
        QCOMPARE(pedidos.last().endereco, 1510);
        QCOMPARE(pedidos.last().unidade, pagina == TTelaConectar::PaginaRs485 ? 17 : pagina == 1 ? 1 : 255);
        dispositivo.InjetarFalha(1510, CDispositivoSimulado::Falha::Excecao, -1);
        s->c<QPushButton>("BitBtnTestarCom")->click();
        QCOMPARE(m_dialogos.textos().last(), kTextoErroInterface);
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);

        // Esc presses Desconectar; the dialog stays.
        QTest::keyClick(&tela, Qt::Key_Escape);
        QVERIFY(!s->comunicacao.VerificarConexao());
        QCOMPARE(s->comunicacao.ObterTipoConexao(), QString("Protocolo"));
        QVERIFY(tela.isVisible());
        QVERIFY(s->c<QPushButton>("BitBtnConectar")->isEnabled());
        QVERIFY(!s->c<QPushButton>("BitBtnDesconectar")->isEnabled());
        QVERIFY(!s->c<QPushButton>("BitBtnTestarCom")->isEnabled());
        QVERIFY(abas->isEnabled());
        QCOMPARE(m_dialogos.mostradas.size(), 2);

        // A fresh dialog on the same preferences opens on the stored page with the stored values.
        TTelaConectar outra;
        outra.DefinirRaizesPortas(m_raizes);
        outra.DefinirGerenciadores(&s->comunicacao, &s->preferencias, &m_idioma);
        outra.show();
        QCOMPARE(outra.findChild<QTabWidget*>("AdvSmoothTabPager1")->currentIndex(), pagina);
        if (pagina == TTelaConectar::PaginaRs485) {
            QVERIFY(outra.findChild<QCheckBox*>("RadioButtonInterfSerial")->isChecked());
            QCOMPARE(outra.findChild<QComboBox*>("ComboBoxPortaCOM")->currentText(), m_rs485.CaminhoPty());
            QCOMPARE(outra.findChild<QComboBox*>("ComboBoxBaudRate")->currentText(), QString("57600"));
            QCOMPARE(outra.findChild<QComboBox*>("ComboBoxParidade")->currentIndex(), 2);
            QCOMPARE(outra.findChild<QComboBox*>("ComboBoxBitsParada")->currentText(), QString("2"));
            QCOMPARE(outra.findChild<QLineEdit*>("LabeledEditTimeout")->text(), QString("40000"));
        } else if (pagina == TTelaConectar::PaginaUsb) {
            QVERIFY(outra.findChild<QCheckBox*>("CheckBoxUSB")->isChecked());
            QCOMPARE(outra.findChild<QComboBox*>("ComboBox1")->currentText(), PortaUsbListada());
        } else {
            QVERIFY(outra.findChild<QCheckBox*>("RadioButtonInterfEth")->isChecked());
            QCOMPARE(outra.findChild<QLineEdit*>("LabeledEditIP")->text(), QString("127.0.0.1"));
            QCOMPARE(outra.findChild<QLineEdit*>("LabeledEditPorta")->text(), QString::number(m_usb.PortaTcp()));
            QCOMPARE(outra.findChild<QLineEdit*>("LabeledEditIntervalo")->text(), QString("1"));
            QCOMPARE(outra.findChild<QLineEdit*>("LabeledEdit2")->text(), QString("999999"));
        }
        // And connects with them as they stand.
        outra.findChild<QPushButton*>("BitBtnConectar")->click();
        QVERIFY(s->comunicacao.VerificarConexao());
        QCOMPARE(s->comunicacao.ObterTipoConexao(), tipo);
    }

    // Conectar is the Enter button at every show, wherever the focus was left: a click on Conectar leaves
    // it on Close once Conectar is disabled, and the next Enter must still connect, not close the dialog.
    void enterConectaEmCadaExibicao() {
        auto s = NovoCenario();
        s->tela.show();
        QVERIFY(QTest::qWaitForWindowActive(&s->tela));
        s->pagina(TTelaConectar::PaginaEthernet);
        PreencherValidos(*s);
        auto* conectar = s->c<QPushButton>("BitBtnConectar");
        QTest::mouseClick(conectar, Qt::LeftButton);
        QVERIFY(s->comunicacao.VerificarConexao());
        QVERIFY(!s->tela.isVisible());

        for (int vez = 0; vez < 2; ++vez) {
            // The read that followed has closed the link.
            QVERIFY(s->comunicacao.Desconectar());
            s->tela.show();
            QVERIFY(QTest::qWaitForWindowActive(&s->tela));
            QVERIFY(conectar->isEnabled());
            QWidget* foco = QApplication::focusWidget();
            QVERIFY(foco && s->tela.isAncestorOf(foco));
            QTest::keyClick(foco, Qt::Key_Return);
            QVERIFY2(s->comunicacao.VerificarConexao(), qPrintable(foco->objectName()));
            QCOMPARE(s->tela.result(), int(QDialog::Accepted));
            QVERIFY(!s->tela.isVisible());
        }
        QVERIFY(m_dialogos.mostradas.isEmpty());
    }

    // Each refused field: only its mark, no link, no traffic, no message, nothing stored. Fields at the
    // edge of their range connect.
    void campos_data() {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");  // for a list that is not editable: "" leaves it without a selection
        QTest::addColumn<QString>("marca");  // "" the page connects

        const int r = TTelaConectar::PaginaRs485, u = TTelaConectar::PaginaUsb, e = TTelaConectar::PaginaEthernet;
        // clang-format off
        QTest::newRow("porta RS485 vazia") << r << "ComboBoxPortaCOM" << "" << "Image2";
        QTest::newRow("timeout vazio") << r << "LabeledEditTimeout" << "" << "Image6";
        QTest::newRow("timeout 99") << r << "LabeledEditTimeout" << "99" << "Image6";
        QTest::newRow("timeout com virgula") << r << "LabeledEditTimeout" << "300,5" << "Image6";
        QTest::newRow("timeout 100") << r << "LabeledEditTimeout" << "100" << "";
        QTest::newRow("timeout 99999") << r << "LabeledEditTimeout" << "99999" << "";
        QTest::newRow("baud sem escolha") << r << "ComboBoxBaudRate" << "" << "Image10";
        QTest::newRow("paridade sem escolha") << r << "ComboBoxParidade" << "" << "Image11";
        QTest::newRow("bits de parada sem escolha") << r << "ComboBoxBitsParada" << "" << "Image12";
        QTest::newRow("endereco vazio") << r << "LabeledEdit1" << "" << "Image5";
        QTest::newRow("endereco 0") << r << "LabeledEdit1" << "0" << "Image5";
        QTest::newRow("endereco 248") << r << "LabeledEdit1" << "248" << "Image5";
        QTest::newRow("endereco 256") << r << "LabeledEdit1" << "256" << "Image5";
        QTest::newRow("endereco 247") << r << "LabeledEdit1" << "247" << "";
        QTest::newRow("porta USB vazia") << u << "ComboBox1" << "" << "Image8";
        QTest::newRow("IP vazio") << e << "LabeledEditIP" << "" << "Image1";
        QTest::newRow("IP primeiro 0") << e << "LabeledEditIP" << "0.1.2.3" << "Image1";
        QTest::newRow("IP tres partes") << e << "LabeledEditIP" << "10.0.0" << "Image1";
        QTest::newRow("IP 256") << e << "LabeledEditIP" << "127.0.0.256" << "Image1";
        QTest::newRow("porta 0") << e << "LabeledEditPorta" << "0" << "Image3";
        QTest::newRow("porta 65536") << e << "LabeledEditPorta" << "65536" << "Image3";
        QTest::newRow("porta vazia") << e << "LabeledEditPorta" << "" << "Image3";
        QTest::newRow("intervalo 61") << e << "LabeledEditIntervalo" << "61" << "Image4";
        QTest::newRow("intervalo vazio") << e << "LabeledEditIntervalo" << "" << "Image4";
        QTest::newRow("intervalo 0") << e << "LabeledEditIntervalo" << "0" << "";
        QTest::newRow("timeout ethernet 999") << e << "LabeledEdit2" << "999" << "Image9";
        QTest::newRow("timeout ethernet 999999") << e << "LabeledEdit2" << "999999" << "";
        // clang-format on
    }
    void campos() {
        QFETCH(int, pagina);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, marca);
        auto s = NovoCenario();
        s->tela.show();
        s->pagina(pagina);
        PreencherValidos(*s);
        QWidget* w = s->tela.findChild<QWidget*>(campo);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setText(texto);
        } else if (auto* lista = qobject_cast<QComboBox*>(w)) {
            if (lista->isEditable())
                lista->setEditText(texto);
            else
                lista->setCurrentIndex(lista->findText(texto));
        }
        s->c<QPushButton>("BitBtnConectar")->click();
        QVERIFY2(m_dialogos.mostradas.isEmpty(), qPrintable(m_dialogos.textos().join('|')));
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        if (marca.isEmpty()) {
            QVERIFY(s->comunicacao.VerificarConexao());
            QVERIFY(s->marcasVisiveis().isEmpty());
            return;
        }
        QCOMPARE(s->marcasVisiveis(), QStringList{marca});
        QVERIFY(!s->comunicacao.VerificarConexao());
        QVERIFY(s->tela.isVisible());
        QCOMPARE(m_rs485.ContarRequisicoes() + m_usb.ContarRequisicoes(), 0);
        QCOMPARE(s->pref(SEC_INTERFACESERIAL, KEY_SERHABILITADO), QString());
        QCOMPARE(s->pref(SEC_INTERFACEETH, KEY_ETHHABILITADO), QString());
    }

    void soAPrimeiraMarca() {
        auto s = NovoCenario();
        s->tela.show();
        s->pagina(TTelaConectar::PaginaEthernet);
        PreencherValidos(*s);
        s->c<QLineEdit>("LabeledEditPorta")->setText("0");
        s->c<QLineEdit>("LabeledEditIntervalo")->setText("99");
        s->c<QLineEdit>("LabeledEdit2")->setText("5");
        s->c<QPushButton>("BitBtnConectar")->click();
        QCOMPARE(s->marcasVisiveis(), QStringList{"Image3"});
        // Fixing that field brings the next one up; the old mark goes.
        s->c<QLineEdit>("LabeledEditPorta")->setText("502");
        s->c<QPushButton>("BitBtnConectar")->click();
        QCOMPARE(s->marcasVisiveis(), QStringList{"Image4"});
        // A page change drops the marks of the page left.
        s->pagina(TTelaConectar::PaginaRs485);
        QVERIFY(s->marcasVisiveis().isEmpty());
        // The field takes six digits and no more, and no letter.
        auto* timeout = s->c<QLineEdit>("LabeledEdit2");
        s->pagina(TTelaConectar::PaginaEthernet);
        timeout->clear();
        QTest::keyClicks(timeout, "12a34567");
        QCOMPARE(timeout->text(), QString("123456"));
    }

    void conexaoRecusada_data() {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("marca");
        QTest::newRow("RS485") << int(TTelaConectar::PaginaRs485) << "Image2";
        QTest::newRow("Ethernet") << int(TTelaConectar::PaginaEthernet) << "";
    }
    void conexaoRecusada() {
        QFETCH(int, pagina);
        QFETCH(QString, marca);
        auto s = NovoCenario();
        s->tela.show();
        s->pagina(pagina);
        PreencherValidos(*s);
        s->c<QComboBox>("ComboBoxPortaCOM")->setEditText(m_ambiente.caminho("dev/nao-existe"));
        s->c<QLineEdit>("LabeledEditPorta")->setText("1");  // nothing listens on port 1 of loopback
        s->c<QLineEdit>("LabeledEdit2")->setText("1000");
        s->c<QPushButton>("BitBtnConectar")->click();
        QCOMPARE(m_dialogos.textos(), QStringList{kTextoErroInterface});
        QCOMPARE(s->marcasVisiveis(), marca.isEmpty() ? QStringList() : QStringList{marca});
        QVERIFY(!s->comunicacao.VerificarConexao());
        QVERIFY(s->tela.isVisible());
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        QCOMPARE(s->pref(SEC_INTERFACESERIAL, KEY_SERHABILITADO), QString());
    }

    // Stored texts that match no item.
    void preferenciasLidas() {
        auto s = NovoCenario();
        s->preferencias.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_SERHABILITADO, "1");
        s->preferencias.DefinirPreferencia(SEC_INTERFACEETH, KEY_ETHHABILITADO, "0");
        s->preferencias.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_SERPORTACOM, "Serial Port (/dev/ttyUSB9)");
        s->preferencias.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_SERBAUDRATE, "9600");
        s->preferencias.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_SERPARIDADE, "Odd");
        s->preferencias.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_SERBITSPARADA, "3");
        s->preferencias.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_TIMEOUT, "500");
        s->tela.show();
        QCOMPARE(s->c<QTabWidget>("AdvSmoothTabPager1")->currentIndex(), int(TTelaConectar::PaginaRs485));
        // A listed port that is gone leaves the box empty, so Conectar marks it at once.
        QCOMPARE(s->c<QComboBox>("ComboBoxPortaCOM")->currentText(), QString());
        QCOMPARE(s->c<QComboBox>("ComboBoxPortaCOM")->count(), 1);
        QCOMPARE(s->c<QComboBox>("ComboBoxBaudRate")->currentText(), QString("9600"));
        QCOMPARE(s->c<QComboBox>("ComboBoxParidade")->currentIndex(), -1);
        QCOMPARE(s->c<QComboBox>("ComboBoxBitsParada")->currentIndex(), -1);
        QCOMPARE(s->c<QLineEdit>("LabeledEditTimeout")->text(), QString("500"));
        s->c<QPushButton>("BitBtnConectar")->click();
        QCOMPARE(s->marcasVisiveis(), QStringList{"Image2"});

        // A flag that is not a number.
        s->tela.hide();
        s->preferencias.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_SERHABILITADO, "x");
        s->tela.show();
        QCOMPARE(m_dialogos.textos(), QStringList{kTextoErroPref});
    }

    // Parity is stored as shown; under another language a Portuguese text is found by position, and the
    // choice survives the translation of the items at every show.
    void paridadeEmOutroIdioma() {
        QTemporaryDir pasta;
        QFile arquivo(pasta.filePath("INGLES.LNG"));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(
            "<IDIOMA><MENSAGENS/><FORMS><FORM name=\"TelaConectar\"><COMBOBOXES>"
            "<C name=\"ComboBoxParidade\"><ITENS><I name=\"Even\"/><I name=\"Odd\"/><I name=\"None\"/></ITENS></C>"
            "</COMBOBOXES></FORM></FORMS></IDIOMA>");
        arquivo.close();
        CGerenciadorIdioma::DefinirPastaIdiomas(pasta.path());
        CGerenciadorIdioma ingles;
        QVERIFY(ingles.DefinirIdioma("INGLES", nullptr));

        auto s = NovoCenario();
        s->preferencias.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_SERHABILITADO, "1");
        s->preferencias.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_SERPARIDADE, QString::fromUtf8("Ímpar"));
        s->preferencias.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_SERBAUDRATE, "19200");
        s->preferencias.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_SERBITSPARADA, "1");
        s->preferencias.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_TIMEOUT, "300");
        s->tela.DefinirGerenciadores(&s->comunicacao, &s->preferencias, &ingles);
        s->tela.show();
        CGerenciadorIdioma::DefinirPastaIdiomas(QStringLiteral(VELTRACORDO_SOURCE_DIR "/src/lang"));
        auto* paridade = s->c<QComboBox>("ComboBoxParidade");
        QCOMPARE(paridade->currentText(), QString("Odd"));

        // Stored as shown, here through the download library.
        CBibliotecaFalsa biblioteca;
        biblioteca.numerosSerie = {1, 1};
        s->tela.DefinirConectorColeta(biblioteca.Conector());
        s->tela.DefinirModoColeta(true);
        s->c<QComboBox>("ComboBoxPortaCOM")->setEditText("/dev/ttyS0");
        paridade->setCurrentIndex(0);
        s->c<QPushButton>("BitBtnConectar")->click();
        QVERIFY(s->tela.ObterConectadoColeta());
        QCOMPARE(biblioteca.seriais.last().paridade, 2);
        QCOMPARE(s->pref(SEC_INTERFACESERIAL, KEY_SERPARIDADE), QString("Even"));

        // Back in Portuguese the English text matches nothing there and nothing by position.
        s->tela.DefinirGerenciadores(&s->comunicacao, &s->preferencias, &m_idioma);
        s->tela.show();
        QCOMPARE(paridade->itemText(0), QString("Par"));
        QCOMPARE(paridade->currentIndex(), -1);
        s->c<QPushButton>("BitBtnConectar")->click();
        QCOMPARE(s->marcasVisiveis(), QStringList{"Image11"});
    }

    void listaAoAbrir() {
        auto s = NovoCenario();
        s->tela.show();
        s->pagina(TTelaConectar::PaginaRs485);
        auto* lista = s->c<QComboBox>("ComboBoxPortaCOM");
        QCOMPARE(lista->count(), 0);  // the RS485 list is filled when it drops down
        lista->showPopup();
        lista->hidePopup();
        QCOMPARE(lista->count(), 1);
        QCOMPARE(lista->currentText(), PortaUsbListada());
        QVERIFY(m_dialogos.mostradas.isEmpty());

        CRaizesPortas semClasse = m_raizes;
        semClasse.classeTty = m_ambiente.caminho("nao-existe");
        s->tela.DefinirRaizesPortas(semClasse);
        lista->showPopup();
        lista->hidePopup();
        QCOMPARE(lista->count(), 0);
        QCOMPARE(m_dialogos.textos(), QStringList{kTextoErroPortas});
    }

    // A download over Ethernet stores no time-out; the next connection from the editor or the diagnostics
    // still opens with a time-out the field accepts, not an empty field marked wrong.
    void semTimeoutGuardado() {
        auto s = NovoCenario();
        s->preferencias.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_SERHABILITADO, "0");
        s->preferencias.DefinirPreferencia(SEC_INTERFACEETH, KEY_ETHHABILITADO, "1");
        s->preferencias.DefinirPreferencia(SEC_INTERFACEETH, KEY_ETHENDIP, "127.0.0.1");
        s->preferencias.DefinirPreferencia(SEC_INTERFACEETH, KEY_ETHPORTA, QString::number(m_usb.PortaTcp()));
        s->preferencias.DefinirPreferencia(SEC_INTERFACEETH, KEY_ETHINTERVALO, "1");
        s->tela.show();
        QCOMPARE(s->c<QTabWidget>("AdvSmoothTabPager1")->currentIndex(), int(TTelaConectar::PaginaEthernet));
        QCOMPARE(s->c<QLineEdit>("LabeledEdit2")->text(), QString("3000"));
        s->c<QPushButton>("BitBtnConectar")->click();
        QCOMPARE(s->marcasVisiveis(), QStringList());
        QVERIFY(s->comunicacao.VerificarConexao());
        QCOMPARE(s->pref(SEC_INTERFACEETH, KEY_ETHTIMEOUT), QString("3000"));
        s->comunicacao.Desconectar();
    }

    // Download mode: the configuration link is closed, the library gets the page's values whole, and the
    // mode ends with the dialog.
    void modoColeta() {
        auto s = NovoCenario();
        CBibliotecaFalsa biblioteca;
        s->tela.DefinirConectorColeta(biblioteca.Conector());
        QVERIFY(s->comunicacao.ConectarEthernet("127.0.0.1", QString::number(m_usb.PortaTcp()), "1000", "0"));

        // Ethernet: 2 minutes reach the library as 120,000 ms; the time-out field is not looked at.
        s->tela.DefinirModoColeta(true);
        s->tela.show();
        s->pagina(TTelaConectar::PaginaEthernet);
        PreencherValidos(*s);
        s->c<QLineEdit>("LabeledEditIP")->setText("10.1.2.3");
        s->c<QLineEdit>("LabeledEditPorta")->setText("503");
        s->c<QLineEdit>("LabeledEditIntervalo")->setText("2");
        s->c<QLineEdit>("LabeledEdit2")->setText("5");
        s->c<QPushButton>("BitBtnConectar")->click();
        QVERIFY(!s->comunicacao.VerificarConexao());
        QCOMPARE(biblioteca.chamadas, (QStringList{"Disconnect", "ConnectEthernet"}));
        const T_conexao_ethernet_coleta e = biblioteca.ethernets.last();
        QCOMPARE(e.octetos, (std::array<int, 4>{10, 1, 2, 3}));
        QCOMPARE(e.porta, 503);
        QCOMPARE(e.intervaloReconexao, 120000);
        QCOMPARE(e.tentativas, 3);
        QVERIFY(s->tela.ObterConectadoColeta());
        QVERIFY(!s->tela.isVisible());
        QVERIFY(!s->tela.ObterModoColeta());
        QCOMPARE(s->pref(SEC_INTERFACEETH, KEY_ETHHABILITADO), QString("1"));
        QCOMPARE(s->pref(SEC_INTERFACEETH, KEY_ETHENDIP), QString("10.1.2.3"));
        QCOMPARE(s->pref(SEC_INTERFACEETH, KEY_ETHTIMEOUT), QString());
        QCOMPARE(m_usb.ContarRequisicoes(), 0);

        // Closing afterwards clears the library connection.
        s->tela.show();
        s->c<QPushButton>("BitBtnFechar")->click();
        QVERIFY(!s->tela.ObterConectadoColeta());
        QVERIFY(!s->tela.isVisible());

        // RS485: the second serial number decides; values whole (a time-out beyond 16 bits).
        biblioteca.chamadas.clear();
        biblioteca.numerosSerie = {0, 4242};
        s->tela.DefinirModoColeta(true);
        s->tela.show();
        s->pagina(TTelaConectar::PaginaRs485);
        s->c<QComboBox>("ComboBoxPortaCOM")->setEditText("Porta (COM12)");
        s->c<QComboBox>("ComboBoxBaudRate")->setCurrentText("115200");
        s->c<QComboBox>("ComboBoxParidade")->setCurrentIndex(0);
        s->c<QComboBox>("ComboBoxBitsParada")->setCurrentText("2");
        s->c<QLineEdit>("LabeledEdit1")->setText("200");
        s->c<QLineEdit>("LabeledEditTimeout")->setText("70000");
        s->c<QPushButton>("BitBtnConectar")->click();
        QCOMPARE(biblioteca.chamadas,
                 (QStringList{"Disconnect", "ConnectSerial", "GetDeviceSerialNumber", "GetDeviceSerialNumber"}));
        T_conexao_serial_coleta c = biblioteca.seriais.last();
        QCOMPARE(c.numeroPorta, 12);
        QCOMPARE(c.caminhoPorta, QString("COM12"));
        QCOMPARE(c.baudRate, 115200);
        QCOMPARE(c.paridade, 2);
        QCOMPARE(c.bitsParada, 2);
        QCOMPARE(c.enderecoModbus, 200);
        QCOMPARE(c.timeout, 70000);
        QCOMPARE(c.tentativas, 3);
        QVERIFY(s->tela.ObterConectadoColeta());
        QCOMPARE(s->pref(SEC_INTERFACESERIAL, KEY_SERHABILITADO), QString("1"));

        // USB: the library's fixed values; a first answer alone does not count.
        biblioteca.seriais.clear();
        biblioteca.numerosSerie = {4242, 0};
        s->tela.DefinirModoColeta(true);
        s->tela.show();
        QVERIFY(s->c<QPushButton>("BitBtnConectar")->isEnabled());  // no configuration link is open
        s->pagina(TTelaConectar::PaginaUsb);
        s->c<QPushButton>("BitBtnConectar")->click();
        c = biblioteca.seriais.last();
        QCOMPARE(c.caminhoPorta, m_raizes.dispositivos + "/ttyUSB0");
        QCOMPARE(c.numeroPorta, -1);
        QCOMPARE((QList<int>{c.baudRate, c.paridade, c.bitsParada, c.enderecoModbus, c.timeout, c.tentativas}),
                 (QList<int>{7, 2, 0, 1, 300, 3}));
        QVERIFY(!s->tela.ObterConectadoColeta());
        QCOMPARE(s->marcasVisiveis(), QStringList{"Image8"});
        QCOMPARE(m_dialogos.textos(), QStringList{kTextoErroInterface});
        QVERIFY(s->tela.isVisible());
        QVERIFY(s->tela.ObterModoColeta());
        QTest::mouseClick(s->c<QLabel>("Image7"), Qt::LeftButton);
        QVERIFY(!s->tela.isVisible());
        QVERIFY(!s->tela.ObterModoColeta());
    }

    // Download mode: the library's connect waits inside the library, through its attempts and its pauses, so
    // it runs beside the windows. A call it queues for the event loop meanwhile is served at once, with input
    // held, and lets the connect go on; on the caller's thread it would wait in vain.
    void modoColetaSemCongelar_data() {
        QTest::addColumn<int>("pagina");
        QTest::newRow("RS485") << int(TTelaConectar::PaginaRs485);
        QTest::newRow("USB") << int(TTelaConectar::PaginaUsb);
        QTest::newRow("Ethernet") << int(TTelaConectar::PaginaEthernet);
    }
    void modoColetaSemCongelar() {
        QFETCH(int, pagina);
        auto s = NovoCenario();
        CBibliotecaFalsa biblioteca;
        biblioteca.numerosSerie = {4242, 4242};
        QObject contexto;
        std::atomic<bool> servida = false;
        biblioteca.espera = [&contexto, &servida] {
            QMetaObject::invokeMethod(
                &contexto, [&servida] { servida = CEntradaBloqueada::Ativo(); }, Qt::QueuedConnection);
            const QDeadlineTimer prazo(5000);
            while (!servida && !prazo.hasExpired()) QThread::msleep(1);
        };
        s->tela.DefinirConectorColeta(biblioteca.Conector());
        s->tela.DefinirModoColeta(true);
        s->tela.show();
        s->pagina(pagina);
        PreencherValidos(*s);
        s->c<QPushButton>("BitBtnConectar")->click();
        QVERIFY(servida);
        QVERIFY(s->tela.ObterConectadoColeta());
        QVERIFY(m_dialogos.mostradas.isEmpty());
    }

    // Download mode over the real download library: the USB page and the Ethernet page reach the device.
    void modoColetaPelaBiblioteca() {
        std::unique_ptr<DeviceInterface> adaptador = AdaptadorDaBiblioteca();
        QVERIFY(adaptador);
        const QVector<uint16_t> identidade = m_usb.ObterRegistros(0, 2);
        m_usb.DefinirRegistros(0, {12, 3456});
        auto s = NovoCenario();
        s->tela.DefinirConectorColeta(CriarConectorColeta(adaptador.get()));
        for (int pagina : {int(TTelaConectar::PaginaUsb), int(TTelaConectar::PaginaEthernet)}) {
            s->tela.DefinirModoColeta(true);
            s->tela.show();
            s->pagina(pagina);
            PreencherValidos(*s);
            s->c<QPushButton>("BitBtnConectar")->click();
            QVERIFY(s->tela.ObterConectadoColeta());
            QCOMPARE(adaptador->GetDeviceSerialNumber(), 123456);
        }
        QVERIFY(m_dialogos.mostradas.isEmpty());
        adaptador->Disconnect();
        m_usb.DefinirRegistros(0, identidade);
    }

    // The configuration link open on the USB port and the dialog in download mode on the same port: the link
    // is closed and the library opens the port only once the port has had its rest after that close, the
    // event loop running within the wait while no input is taken (a click on "Fechar" is thrown away).
    void modoColetaNaPortaDaLigacao() {
        std::unique_ptr<DeviceInterface> adaptador = AdaptadorDaBiblioteca();
        QVERIFY(adaptador);
        const QVector<uint16_t> identidade = m_usb.ObterRegistros(0, 2);
        m_usb.DefinirRegistros(0, {12, 3456});
        const QDateTime agora(QDate(2024, 3, 1), QTime(12, 0));
        CRelogio::DefinirFonte([agora] { return agora; });
        const auto restaurar = qScopeGuard([&] {
            CRelogio::DefinirFonte({});
            adaptador->Disconnect();
            m_usb.DefinirRegistros(0, identidade);
        });
        auto s = NovoCenario();
        s->tela.DefinirConectorColeta(CriarConectorColeta(adaptador.get()));
        QVERIFY(s->comunicacao.ConectarSerial(m_raizes.dispositivos + "/ttyUSB0", 8, 0, 2, 300));
        s->tela.DefinirModoColeta(true);
        s->tela.show();
        s->pagina(TTelaConectar::PaginaUsb);
        PreencherValidos(*s);
        CEsperasObservadas observadas(s->c<QPushButton>("BitBtnFechar"));
        s->c<QPushButton>("BitBtnConectar")->click();
        const QList<bool> servidas = observadas.servidas;
        QVERIFY(!s->comunicacao.VerificarConexao());
        QVERIFY(s->tela.ObterConectadoColeta());
        QCOMPARE(observadas.esperas, QList<int>{1000});
        QCOMPARE(servidas, QList<bool>{true});
        QCOMPARE(observadas.cliques, 0);
        QVERIFY(m_dialogos.mostradas.isEmpty());
    }

    // The configuration link opened again a moment after a close, over RS485 or USB: the port's whole rest
    // and then the line's settling time are waited, the event loop running within each wait while no input
    // is taken (a click on "Fechar" is thrown away).
    void reaberturaSemCongelar_data() {
        QTest::addColumn<int>("pagina");
        QTest::newRow("RS485") << int(TTelaConectar::PaginaRs485);
        QTest::newRow("USB") << int(TTelaConectar::PaginaUsb);
    }
    void reaberturaSemCongelar() {
        QFETCH(int, pagina);
        const QDateTime agora(QDate(2024, 3, 1), QTime(12, 0));
        CRelogio::DefinirFonte([agora] { return agora; });
        const auto relogio = qScopeGuard([] { CRelogio::DefinirFonte({}); });
        auto s = NovoCenario();
        QVERIFY(s->comunicacao.ConectarSerial(m_raizes.dispositivos + "/ttyUSB0", 8, 0, 2, 300));
        QVERIFY(s->comunicacao.Desconectar());
        s->tela.show();
        s->pagina(pagina);
        PreencherValidos(*s);
        CEsperasObservadas observadas(s->c<QPushButton>("BitBtnFechar"));
        s->c<QPushButton>("BitBtnConectar")->click();
        const QList<bool> servidas = observadas.servidas;
        QVERIFY(s->comunicacao.VerificarConexao());
        QCOMPARE(observadas.esperas, (QList<int>{1000, 1000}));
        QCOMPARE(servidas, (QList<bool>{true, true}));
        QCOMPARE(observadas.cliques, 0);
        QVERIFY(m_dialogos.mostradas.isEmpty());
    }
};

QTEST_MAIN(TstFormConectar)
#include "tst_formconectar.moc"
