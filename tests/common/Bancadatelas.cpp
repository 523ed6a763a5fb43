/*
 * Builds the managers a screen needs and wires them as the program does, hands them out as one
 * services record, and fills the connection dialog before pressing its connect button. The
 * constructor sets the number format and language first, then preferences on the data folder, then
 * communication and configuration. The connection dialog is created only when a screen first asks
 * for it. The destructor closes the link, then releases everything in the reverse of that order.
 */
#include "common/Bancadatelas.h"

#include "config/Gerenciadorconfiguracao.h"
#include "connection/Formconectar.h"
#include "core/Formatonumerico.h"
#include "core/Gerenciadorpreferencias.h"
#include "core/Utils.h"
#include "download/Deviceinterface.h"
#include "lang/Gerenciadoridioma.h"
#include "link/Gerenciadorcomunicacao.h"
#include "transfer/Transferenciacompleta.h"
#include "widgets/Exibicaomodal.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

CBancadaTelas::CBancadaTelas() {
    // As the main window does before anything else: numbers shown and read with the program's format.
    CFormatoNumerico::Inicializar();
    // The folder must exist before the preferences manager, which is built on it below.
    m_pastaDados = PrepararPastaDados();
    m_idioma = std::make_unique<CGerenciadorIdioma>();
    {
        // The language is made current on a window of its own: the screen translates itself when shown.
        QWidget janela;
        m_idioma->DefinirIdioma(QStringLiteral("PORTUGUESE"), &janela);
    }
    m_preferencias = std::make_unique<CGerenciadorPreferencias>(m_pastaDados);
    m_comunicacao = std::make_unique<CGerenciadorComunicacao>();
    m_configuracao = std::make_unique<CGerenciadorConfiguracao>();
    m_configuracao->DefinirComunicacao(m_comunicacao.get());
    // The callback reads the language's messages when it is called, not now. The raw pointer it
    // captures stays valid until m_idioma is reset, which is last in the destructor.
    m_configuracao->Transferencia().DefinirFonteMensagens(
        [idioma = m_idioma.get()] { return idioma->ObterMensagens(); });
}

CBancadaTelas::~CBancadaTelas() {
    // The link is closed while the dialog and the configuration that use it still exist. Each of
    // those goes before the communication manager it points to.
    if (m_comunicacao) m_comunicacao->Desconectar();
    m_conectar.reset();
    m_configuracao.reset();
    m_comunicacao.reset();
    m_preferencias.reset();
    m_idioma.reset();
}

T_servicos_telas CBancadaTelas::Servicos() {
    T_servicos_telas servicos;
    servicos.Idioma = m_idioma.get();
    servicos.Preferencias = m_preferencias.get();
    servicos.Configuracao = m_configuracao.get();
    servicos.Comunicacao = m_comunicacao.get();
    servicos.PastaDados = m_pastaDados;
    // The first call builds the dialog; later calls return the same one, which Conectar() then
    // exposes. The callback captures `this`, so the services record must not outlive the bench.
    servicos.Conectar = [this] {
        if (!m_conectar) {
            m_conectar = std::make_unique<TTelaConectar>();
            m_conectar->DefinirGerenciadores(m_comunicacao.get(), m_preferencias.get(), m_idioma.get());
        }
        return m_conectar.get();
    };
    return servicos;
}

QString CBancadaTelas::Preferencia(const QString& secao, const QString& chave) {
    return m_preferencias->ObterPreferencia(secao, chave);
}

void CBancadaTelas::ConectarEthernet(QDialog* tela, quint16 porta) {
    // The page is chosen first, so the fields filled below belong to the tab that connects.
    tela->findChild<QTabWidget*>("AdvSmoothTabPager1")->setCurrentIndex(TTelaConectar::PaginaEthernet);
    tela->findChild<QLineEdit*>("LabeledEditIP")->setText("127.0.0.1");
    tela->findChild<QLineEdit*>("LabeledEditPorta")->setText(QString::number(porta));
    tela->findChild<QLineEdit*>("LabeledEditIntervalo")->setText("1");
    tela->findChild<QLineEdit*>("LabeledEdit2")->setText("3000");
    // A real mouse click, so the button's click handler runs as it does for a user.
    QTest::mouseClick(tela->findChild<QPushButton*>("BitBtnConectar"), Qt::LeftButton);
}

void CBancadaTelas::ConectarRs485(QDialog* tela, const QString& porta) {
    tela->findChild<QTabWidget*>("AdvSmoothTabPager1")->setCurrentIndex(TTelaConectar::PaginaRs485);
    // The port goes in as edited text, so it need not be one of the combo's listed items.
    tela->findChild<QComboBox*>("ComboBoxPortaCOM")->setEditText(porta);
    tela->findChild<QComboBox*>("ComboBoxBaudRate")->setCurrentText("9600");
    tela->findChild<QLineEdit*>("LabeledEdit1")->setText("1");
    tela->findChild<QLineEdit*>("LabeledEditTimeout")->setText("3000");
    QTest::mouseClick(tela->findChild<QPushButton*>("BitBtnConectar"), Qt::LeftButton);
}
