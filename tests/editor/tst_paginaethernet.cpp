// The editor's Ethernet page as a window: the selector, "Desabilitar todos", the sub-pages' enable and
// coupling rules, the forward step bringing the refused sub-page to the front, the commit, a configuration
// going through the page unchanged, the recipients dialog, and the alarms following the recipient list.

#include "common/Bancadaeditor.h"

#include "core/Datahora.h"
#include "editor/Formconfiguracao.h"
#include "editor/Formdestinatarios.h"
#include "editor/Paginaethernet.h"
#include "widgets/Recursosimagens.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QtTest>

namespace {

// Every service on; two recipients, alarm 0 mails the second (bit 1), alarm 1 both.
T_configuracao Ligada() {
    T_configuracao c = ObterConfiguracaoPadrao();
    c.ConfigGerais.NovoTagEquipamento = "Caldeira";
    c.InterfaceSerial = {ModoSerialMestre, 10, 4, 0, 2};
    c.InterfaceEthernet = EthernetLigada();
    // Ports and community away from the device's defaults: what the page keeps and what falls back to a
    // default then tell apart.
    c.InterfaceEthernet.PortaModbusTCP = 1502;
    c.InterfaceEthernet.PortaLeituraSNMP = 1161;
    c.InterfaceEthernet.PortaTraps = 1162;
    c.InterfaceEthernet.ComunidadePublica = "publica";
    c.Alarmes.NoAlarmesConfigurados = 2;
    c.Alarmes.Alarmes[0].Tag = "Alta";
    c.Alarmes.Alarmes[0].EmailsDestino = 0b10;
    c.Alarmes.Alarmes[0].EventoAssociado = EventoEmail;
    c.Alarmes.Alarmes[1].Tag = "Baixa";
    c.Alarmes.Alarmes[1].EmailsDestino = 0b11;
    c.Alarmes.Alarmes[1].EventoAssociado = int16_t(EventoEmail | EventoRele1);
    return c;
}

QImage Imagem(const QLabel* rotulo) { return rotulo->pixmap().toImage(); }

using Roteiro = std::function<void(TTelaDestinatarios*)>;

}  // namespace

Q_DECLARE_METATYPE(Roteiro)

class TstPaginaEthernet : public QObject, public CBancadaEditor {
    Q_OBJECT

    CPaginaInterfaceEthernet* pagina = nullptr;
    // The configuration as the manager holds it after opening the file.
    T_configuracao carregada;

    // `c` opened from a file (so it is also the snapshot), the editor shown and taken to page 2.
    void AbrirNaPagina2(const T_configuracao& c = Ligada()) {
        QVERIFY(AbrirConfiguracao(c, "ethernet.KVZ"));
        carregada = ObterTudo(p->Config());
        Mostrar();
        Seguinte();
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 2);
    }

    QLineEdit* Edit(const char* nome) { return Controle<QLineEdit>(nome); }
    QCheckBox* Caixa(const char* nome) { return Controle<QCheckBox>(nome); }
    // Shown within the page (the window itself is on screen).
    bool Visivel(const char* nome) { return Controle<QWidget>(nome)->isVisibleTo(tela->ObterPainel(2)); }
    bool Negrito(int servico) { return pagina->BotoesServicos[std::size_t(servico)]->font().bold(); }
    // The sub-page in front: the one group of the stack that is shown.
    QString GrupoNaFrente() {
        QStringList visiveis;
        for (const char* nome : {"GroupBoxNone", "GroupBoxTCPIP", "GroupBoxFTP", "GroupBoxSMTP", "GroupBoxSNMP",
                                 "GroupBoxHTTP", "GroupBoxModbusTCP"})
            if (Visivel(nome)) visiveis << nome;
        return visiveis.size() == 1 ? visiveis.first() : visiveis.join('+');
    }

    // Shows the recipients dialog over `lista` and runs `roteiro` on it; the dialog's list and origins.
    QStringList EditarNoDialogo(const QStringList& lista, const Roteiro& roteiro, QList<int>* origens = nullptr) {
        p->roteiros["TelaDestinatarios"] = [roteiro](QDialog* d) { roteiro(static_cast<TTelaDestinatarios*>(d)); };
        TelaDestinatarios->DefinirDestinatarios(lista);
        CExibicaoModal::Executar(TelaDestinatarios);
        if (origens) *origens = TelaDestinatarios->ObterOrigens();
        return TelaDestinatarios->ObterDestinatarios();
    }
    static void Adicionar(TTelaDestinatarios* d, const QString& endereco) {
        d->LabeledEdit1->setText(endereco);
        d->SpeedButton2->click();
    }
    static QStringList Entradas(const TTelaDestinatarios* d) {
        QStringList entradas;
        for (int i = 0; i < d->ListBox1->count(); ++i) entradas << d->ListBox1->item(i)->text();
        return entradas;
    }

private slots:
    void init() {
        IniciarEditor();
        pagina = tela->findChild<CPaginaInterfaceEthernet*>();
        QVERIFY(pagina);
    }
    void cleanup() { EncerrarEditor(); }

    void desabilitarTodos() {
        // The defaults have the whole interface off: only the empty group, no selector, no indicators.
        T_configuracao c = Ligada();
        c.InterfaceEthernet.DesabilitarTodosServicos = true;
        AbrirNaPagina2(c);
        QVERIFY(Caixa("CheckBoxDesabilitaInterfaceETH")->isChecked());
        QCOMPARE(GrupoNaFrente(), QString("GroupBoxNone"));
        for (const char* nome :
             {"ButtonTCPIP", "ButtonFTP", "ButtonSMTP", "ButtonSNMP", "ButtonHTTP", "ButtonModbusTCP", "Image29",
              "Image30", "Image31", "Image32", "Image33", "GroupBox42"})
            QVERIFY2(!Visivel(nome), nome);

        // Unticked: the selector comes back with TCP/IP in front and bold; the working copy follows.
        Caixa("CheckBoxDesabilitaInterfaceETH")->click();
        QCOMPARE(GrupoNaFrente(), QString("GroupBoxTCPIP"));
        QVERIFY(Visivel("ButtonModbusTCP") && Visivel("Image32") && Visivel("GroupBox42"));
        QVERIFY(Negrito(ServicoTCPIP) && !Negrito(ServicoFTP));
        QVERIFY(!tela->ObterInterfaceEthernet().DesabilitarTodosServicos);
        // Ticked again: "Seguinte" clears the five service switches and keeps the two FTP switches.
        Caixa("CheckBoxDesabilitaInterfaceETH")->click();
        QVERIFY(tela->ObterInterfaceEthernet().DesabilitarTodosServicos);
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 4);
        const T_interf_ethernet e = p->Config().ObterInterfaceEthernet();
        QVERIFY(e.DesabilitarTodosServicos);
        QVERIFY(!e.HabilitarSMTP && !e.HabilitarHTTP && !e.HabilitarModbusTCP && !e.HabilitarSNMP &&
                !e.HabilitarEnvioTraps);
        QVERIFY(e.AcessoArquivosFTP && e.EnvioColetaDiaria);
    }

    void voltarComDesabilitarTodosGuardaSoAChave() {
        AbrirNaPagina2();
        Caixa("CheckBoxDesabilitaInterfaceETH")->click();
        Edit("LabeledEdit6")->setText("lixo");
        Voltar();
        T_interf_ethernet esperado = carregada.InterfaceEthernet;
        esperado.DesabilitarTodosServicos = true;
        QVERIFY(VerificarIgual(p->Config().ObterInterfaceEthernet(), esperado));
    }

    void seletorEIndicadores() {
        T_configuracao c = Ligada();
        c.InterfaceEthernet.AcessoArquivosFTP = false;  // the upload alone lights FTP
        c.InterfaceEthernet.HabilitarEnvioTraps = false;
        c.InterfaceEthernet.HabilitarHTTP = false;
        AbrirNaPagina2(c);
        QCOMPARE(GrupoNaFrente(), QString("GroupBoxTCPIP"));
        const QImage liga = ObterImagem("Check").toImage();
        const QImage desliga = ObterImagem("Uncheck").toImage();
        QCOMPARE(Imagem(Controle<QLabel>("Image29")), liga);     // FTP
        QCOMPARE(Imagem(Controle<QLabel>("Image31")), liga);     // SNMP, traps off
        QCOMPARE(Imagem(Controle<QLabel>("Image33")), desliga);  // HTTP
        const char* grupos[] = {"GroupBoxTCPIP", "GroupBoxFTP",  "GroupBoxSMTP",
                                "GroupBoxSNMP",  "GroupBoxHTTP", "GroupBoxModbusTCP"};
        for (int i = NumServicosEthernet - 1; i >= 0; --i) {
            pagina->BotoesServicos[std::size_t(i)]->click();
            QCOMPARE(GrupoNaFrente(), QString(grupos[i]));
            for (int j = 0; j < NumServicosEthernet; ++j) QCOMPARE(Negrito(j), i == j);
        }
        // The switches keep the indicators up to date.
        Caixa("HabilitarHTTP")->click();
        QCOMPARE(Imagem(Controle<QLabel>("Image33")), liga);
        Caixa("EnvioColetaDiaria")->click();
        QCOMPARE(Imagem(Controle<QLabel>("Image29")), desliga);
        QVERIFY(!tela->ObterInterfaceEthernet().EnvioColetaDiaria);  // taken at once
        // An index outside the selector leaves all six plain.
        pagina->MostrarServicoEthernet(6);
        for (int j = 0; j < NumServicosEthernet; ++j) QVERIFY(!Negrito(j));
    }

    void tcpip() {
        AbrirNaPagina2();
        auto* ipAuto = Controle<QRadioButton>("ConfigIPAuto");
        auto* dnsManual = Controle<QRadioButton>("DNSManual");
        QVERIFY(Controle<QRadioButton>("ConfigIPManual")->isChecked() && dnsManual->isChecked());
        QVERIFY(Edit("LabeledEdit6")->isEnabled() && Edit("LabeledEdit12")->isEnabled());
        // Automatic IP takes automatic DNS with it; the fields keep showing the stored addresses.
        ipAuto->click();
        QVERIFY(Controle<QRadioButton>("DNSAuto")->isChecked());
        for (const char* nome : {"LabeledEdit6", "LabeledEdit9", "LabeledEdit11", "LabeledEdit12"})
            QVERIFY2(!Edit(nome)->isEnabled(), nome);
        QCOMPARE(Edit("LabeledEdit6")->text(), QString("192.168.0.20"));
        // Manual DNS takes manual IP with it.
        dnsManual->click();
        QVERIFY(Controle<QRadioButton>("ConfigIPManual")->isChecked());
        QVERIFY(Edit("LabeledEdit6")->isEnabled());

        // "Não Utilizar DNS": the DNS choices go, the server field gets the stored value back, and the
        // upload and SMTP servers take digits and dots only.
        Edit("LabeledEdit12")->setText("9.9.9.9");
        QTest::keyClicks(Edit("LabeledEdit51"), "a");
        QCOMPARE(Edit("LabeledEdit51")->text(), QString("ftp.exemplo.coma"));
        Caixa("CheckBoxDNSEnabled")->click();
        for (const char* nome : {"DNSAuto", "DNSManual", "LabeledEdit12"}) QVERIFY2(!Visivel(nome), nome);
        QCOMPARE(Edit("LabeledEdit12")->text(), QString("192.168.0.2"));
        Edit("LabeledEdit51")->clear();
        QTest::keyClicks(Edit("LabeledEdit51"), "h1.2x");
        QCOMPARE(Edit("LabeledEdit51")->text(), QString("1.2"));
        Edit("LabeledEdit21")->clear();
        QTest::keyClicks(Edit("LabeledEdit21"), "smtp9");
        QCOMPARE(Edit("LabeledEdit21")->text(), QString("9"));
        // The address fields always take digits and dots only.
        Edit("LabeledEdit6")->clear();
        QTest::keyClicks(Edit("LabeledEdit6"), "10.a0.1");
        QCOMPARE(Edit("LabeledEdit6")->text(), QString("10.0.1"));
    }

    void horarioDaColeta() {
        AbrirNaPagina2();
        auto* picker = Controle<QTimeEdit>("DateTimePicker1");
        QCOMPARE(picker->displayFormat(), QString("HH:mm"));
        QCOMPARE(picker->time(), QTime(3, 30));
        Caixa("EnvioColetaDiaria")->click();
        QVERIFY(!picker->isEnabled() && !Controle<QLabel>("Label14")->isEnabled());
        Caixa("EnvioColetaDiaria")->click();
        QCOMPARE(picker->time(), QTime(1, 0));
        picker->setTime(QTime(4, 45));
        Seguinte();
        QCOMPARE(CDataHora::ParaHora(p->Config().ObterInterfaceEthernet().Horario), QTime(4, 45));
        // Shown again from the manager, whatever the picker held meanwhile.
        Voltar();
        Voltar();
        picker->setTime(QTime(0, 0));
        Seguinte();
        QCOMPARE(picker->time(), QTime(4, 45));
    }

    // A refusal brings the refused sub-page to the front with its button bold and its balloon.
    void seguinteMostraASubpaginaRecusada_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<int>("servico");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("sinal");
        // clang-format off
        QTest::newRow("senha ftp") << "LabeledEdit14" << "" << "GroupBoxFTP" << int(ServicoFTP) << "msgHelp46" << "Image15";
        QTest::newRow("gateway ip") << "LabeledEdit11" << "1.2.3" << "GroupBoxTCPIP" << int(ServicoTCPIP) << "msgHelp43"
                                    << "Image12";
        QTest::newRow("intervalo http com vírgula") << "LabeledEditTempoAtualizacao" << "2,5" << "GroupBoxHTTP"
                                                    << int(ServicoHTTP) << "msgHelp40" << "Image23";
        QTest::newRow("porta modbus") << "LabeledEdit7" << "0" << "GroupBoxModbusTCP" << int(ServicoModbusTCP)
                                      << "msgHelp38" << "Image39";
        // clang-format on
    }
    void seguinteMostraASubpaginaRecusada() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, grupo);
        QFETCH(int, servico);
        QFETCH(QString, chave);
        QFETCH(QString, sinal);
        AbrirNaPagina2();
        pagina->BotoesServicos[ServicoSMTP]->click();
        Edit(campo.toLatin1().constData())->setText(texto);
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 2);
        QCOMPARE(GrupoNaFrente(), grupo);
        for (int j = 0; j < NumServicosEthernet; ++j) QCOMPARE(Negrito(j), j == servico);
        QCOMPARE(tela->ObterChaveAjuda(), chave);
        QVERIFY(tela->PanelHelp->isVisible() && !tela->StaticText10->text().isEmpty());
        QVERIFY(Controle<QWidget>(sinal.toLatin1().constData())->isVisible());
        QVERIFY(VerificarIgual(p->Config().ObterInterfaceEthernet(), carregada.InterfaceEthernet));

        // Put right, the sign goes and the page is passed.
        tela->TimerHelpTimer();
        Edit(campo.toLatin1().constData())
            ->setText(servico == ServicoFTP     ? "outra"
                      : servico == ServicoTCPIP ? "192.168.0.254"
                                                : "5");
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 4);
        QVERIFY(!Controle<QWidget>(sinal.toLatin1().constData())->isVisibleTo(tela->ObterPainel(2)));
    }

    void servicoDesligadoNuncaBloqueia() {
        AbrirNaPagina2();
        // Numbers cleared, then the services switched off: the page passes with the defaults.
        for (const char* nome : {"LabeledEdit17", "LabeledEdit1", "LabeledEdit26", "LabeledEdit24", "LabeledEdit28",
                                 "LabeledEdit7", "LabeledEdit20"})
            Edit(nome)->clear();
        Edit("LabeledEditTempoAtualizacao")->setText("2,5");
        for (const char* nome : {"AcessoArquivosFTP", "EnvioColetaDiaria", "HabilitarEnvioTraps", "HabilitarHTTP",
                                 "HabilitarModbusTCP", "CheckBox17"})
            Caixa(nome)->click();
        Edit("LabeledEdit26")->setText("161");
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 4);
        QVERIFY(!tela->PanelHelp->isVisible());
        const T_interf_ethernet e = p->Config().ObterInterfaceEthernet();
        QCOMPARE((QList<int>{e.PortaFTP, e.PortaColetaDiaria, e.PortaTraps}), (QList<int>{21, 21, 162}));
        // Services that are off store their switch alone.
        QCOMPARE((QList<int>{e.PortaHTTP, e.IntervaloAtualizacaoHTTP, e.PortaModbusTCP, e.PortaSMTP}),
                 (QList<int>{8080, 10, 1502, 587}));

        // The commit of "Voltar": empty numbers become their defaults, the unreadable interval is kept.
        Voltar();
        Voltar();
        Seguinte();
        Edit("LabeledEdit26")->clear();
        Edit("LabeledEdit28")->clear();
        Edit("LabeledEditTempoAtualizacao")->setText("2,5");
        Voltar();
        const T_interf_ethernet v = p->Config().ObterInterfaceEthernet();
        QCOMPARE((QList<int>{v.PortaLeituraSNMP, v.PortaHTTP, v.IntervaloAtualizacaoHTTP}), (QList<int>{161, 80, 10}));
    }

    void gatewaySoComMestre_data() {
        QTest::addColumn<int>("modo");
        QTest::newRow("mestre") << 1;
        QTest::newRow("escravo") << 2;
        QTest::newRow("desabilitado") << 0;
    }
    void gatewaySoComMestre() {
        QFETCH(int, modo);
        T_configuracao c = Ligada();
        c.InterfaceSerial.Modo = modo;
        AbrirNaPagina2(c);
        auto* gateway = Caixa("CbHabilitaGatewayModbus");
        const bool mestre = modo == ModoSerialMestre;
        QCOMPARE(gateway->isEnabled(), mestre);
        QCOMPARE(gateway->isChecked(), mestre);
        Caixa("HabilitarModbusTCP")->click();
        QVERIFY(!gateway->isEnabled());
        QCOMPARE(gateway->isChecked(), mestre);  // its tick stays as it was
        Caixa("HabilitarModbusTCP")->click();
        QCOMPARE(gateway->isEnabled(), mestre);
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 4);
        QCOMPARE(p->Config().ObterInterfaceEthernet().GatewayModbusTCP, mestre);
    }

    // A configuration the user does not change goes through the page as it was: forward, back, the file.
    void semMudancaNadaMuda_data() {
        QTest::addColumn<bool>("desligada");
        QTest::newRow("serviços ligados") << false;
        QTest::newRow("serviços desligados com campos") << true;
    }
    void semMudancaNadaMuda() {
        QFETCH(bool, desligada);
        T_configuracao c = Ligada();
        if (desligada) {
            T_interf_ethernet& e = c.InterfaceEthernet;
            e.ConfigIPAuto = e.ConfigDNSAuto = true;
            e.AcessoArquivosFTP = e.EnvioColetaDiaria = e.HabilitarSMTP = e.HabilitarSNMP = false;
            e.HabilitarHTTP = e.HabilitarModbusTCP = false;
            e.Horario = CDataHora::DeHora(QTime(5, 6, 7));
        }
        AbrirNaPagina2(c);
        // (The file keeps 15 digits of the upload time: what is compared is what the editor was given.)
        const T_interf_ethernet original = carregada.InterfaceEthernet;
        Seguinte();
        QVERIFY(VerificarIgual(p->Config().ObterInterfaceEthernet(), original));
        Voltar();
        QVERIFY(VerificarIgual(p->Config().ObterInterfaceEthernet(), original));
        QVERIFY(VerificarIgual(tela->ObterInterfaceEthernet(), original));
        QVERIFY(VerificarIgual(tela->ObterAlarmes(), carregada.Alarmes));
        tela->hide();
        p->dialogos.respostas.enqueue(RespostaCaixa::Sim);
        QVERIFY(TelaPrincipal->PerguntarSalvarConfiguracao());
        T_configuracao lida;
        QVERIFY(CGerenciadorXML().CarregarArquivoConfiguracao(p->Config().ObterNomeArquivo(), lida));
        QVERIFY(VerificarIgual(lida.InterfaceEthernet, original));
    }

    void senhasEEdicoesNaTraducao() {
        AbrirNaPagina2();
        for (const char* nome : {"LabeledEdit14", "LabeledEdit16", "LabeledEdit19"})
            QCOMPARE(Edit(nome)->echoMode(), QLineEdit::Password);
        QCOMPARE(Edit("LabeledEdit14")->maxLength(), 10);
        QCOMPARE(Edit("LabeledEdit19")->maxLength(), 12);
        // Translating the window sets labels, never what a field holds.
        Aplicacao->GerenciadorIdioma->AplicarIdioma(tela);
        QVERIFY(Edit("LabeledEdit14")->text() == "s3nha");
        QCOMPARE(Edit("LabeledEdit27")->text(), QString("publica"));
        QCOMPARE(Edit("LabeledEditTituloMail")->text(), QString("Alarme"));
        QCOMPARE(static_cast<CEditRotulado*>(Edit("LabeledEdit14"))->ObterCaptionRotulo(), QString("Senha"));
    }

    void mensagemFixa() {
        AbrirNaPagina2();
        auto* memo = Controle<QPlainTextEdit>("Memo1");
        QCOMPARE(memo->toPlainText(), QString("Linha 1\nLinha 2"));
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
        pagina->BotoesServicos[ServicoSMTP]->click();
        memo->setFocus();
        QCOMPARE(memo->textCursor().position(), 0);
        // Typed past 64 stored characters (the line break counts two), the rest is not taken.
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, QString(60, u'x'));
        QCOMPARE(ComprimentoMensagem(memo->toPlainText()), 64);
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(ComprimentoMensagem(memo->toPlainText()), 64);
        // A line and Enter is stored without the line break.
        memo->setPlainText("Alarme ativo\n");
        Seguinte();
        QCOMPARE(p->Config().ObterInterfaceEthernet().Mensagem, QString("Alarme ativo"));
    }

    // --- Recipients dialog ---

    void dialogoAdicionar() {
        const QStringList lista = EditarNoDialogo({"ana@exemplo.com"}, [](TTelaDestinatarios* d) {
            QCOMPARE(d->windowTitle(), QString("Lista de Destinatários"));
            QCOMPARE(d->size(), QSize(427, 243));
            QCOMPARE(d->ListBox1->selectionMode(), QAbstractItemView::ExtendedSelection);
            QCOMPARE(d->LabeledEdit1->maxLength(), 50);
            Adicionar(d, "rui@exemplo");
            QVERIFY(d->Image28->isVisible());
            QCOMPARE(d->LabeledEdit1->text(), QString("rui@exemplo"));
            QCOMPARE(d->ListBox1->count(), 1);
            Adicionar(d, "rui@exemplo.com");
            QVERIFY(!d->Image28->isVisible());
            QVERIFY(d->LabeledEdit1->text().isEmpty());
            // The same address twice is taken; Enter in the field adds as well.
            d->LabeledEdit1->setText("rui@exemplo.com");
            QTest::keyClick(d->LabeledEdit1, Qt::Key_Return);
            QVERIFY(d->isVisible());
            QCOMPARE(Entradas(d), (QStringList{"ana@exemplo.com", "rui@exemplo.com", "rui@exemplo.com"}));
        });
        QCOMPARE(lista, (QStringList{"ana@exemplo.com", "rui@exemplo.com", "rui@exemplo.com"}));
        QCOMPARE(TelaDestinatarios->ObterOrigens(), (QList<int>{0, -1, -1}));
    }

    void dialogoLimiteDeDez() {
        QStringList dez;
        for (int i = 0; i < 10; ++i) dez << QString("r%1@exemplo.com").arg(i);
        const QStringList lista = EditarNoDialogo(dez, [this](TTelaDestinatarios* d) {
            Adicionar(d, "novo@exemplo.com");
            QCOMPARE(p->dialogos.textos().last(),
                     QString("Já existem 10 emails configurados. Apague um existente para adicionar um novo."));
            QCOMPARE(d->ListBox1->count(), 10);
            QCOMPARE(d->LabeledEdit1->text(), QString("novo@exemplo.com"));
            d->ListBox1->item(0)->setSelected(true);
            d->SpeedButton3->click();
            Adicionar(d, "novo@exemplo.com");
            QCOMPARE(d->ListBox1->count(), 10);
        });
        QCOMPARE(lista.last(), QString("novo@exemplo.com"));
        QCOMPARE(lista.first(), QString("r1@exemplo.com"));
    }

    void dialogoRemover_data() {
        QTest::addColumn<Roteiro>("remover");
        QTest::newRow("botão") << Roteiro([](TTelaDestinatarios* d) { d->SpeedButton3->click(); });
        QTest::newRow("menu") << Roteiro([](TTelaDestinatarios* d) { d->Deletarselecionados1->trigger(); });
        QTest::newRow("tecla ponto") << Roteiro([](TTelaDestinatarios* d) { QTest::keyClick(d->ListBox1, '.'); });
    }
    void dialogoRemover() {
        QFETCH(Roteiro, remover);
        QList<int> origens;
        const QStringList lista = EditarNoDialogo(
            {"a@x.com", "b@x.com", "c@x.com", "d@x.com", "e@x.com"},
            [&](TTelaDestinatarios* d) {
                d->LabeledEdit1->setText("digitado");
                for (int i : {0, 2, 3}) d->ListBox1->item(i)->setSelected(true);
                remover(d);
                QCOMPARE(Entradas(d), (QStringList{"b@x.com", "e@x.com"}));
                QVERIFY(d->LabeledEdit1->text().isEmpty());
                // The list is rebuilt at once: the caller would have it even if the dialog stayed open.
                QCOMPARE(d->ObterDestinatarios(), (QStringList{"b@x.com", "e@x.com"}));
            },
            &origens);
        QCOMPARE(lista, (QStringList{"b@x.com", "e@x.com"}));
        QCOMPARE(origens, (QList<int>{1, 4}));
    }

    // However the dialog is closed, the caller gets the list as shown, additions included.
    void dialogoFechar_data() {
        QTest::addColumn<Roteiro>("fechar");
        QTest::newRow("Fechar") << Roteiro([](TTelaDestinatarios* d) { d->BitBtn1->click(); });
        QTest::newRow("botão da janela") << Roteiro([](TTelaDestinatarios* d) { d->close(); });
        QTest::newRow("Escape") << Roteiro([](TTelaDestinatarios* d) { QTest::keyClick(d->ListBox1, Qt::Key_Escape); });
    }
    void dialogoFechar() {
        QFETCH(Roteiro, fechar);
        const QStringList lista = EditarNoDialogo({"a@x.com", "b@x.com"}, [&](TTelaDestinatarios* d) {
            d->ListBox1->item(0)->setSelected(true);
            d->SpeedButton3->click();
            Adicionar(d, "c@x.com");
            d->LabeledEdit1->setText("meio digitado");
            fechar(d);
            QVERIFY(!d->isVisible());
            QCOMPARE(d->result(), int(QDialog::Accepted));
            QVERIFY(d->LabeledEdit1->text().isEmpty());
        });
        QCOMPARE(lista, (QStringList{"b@x.com", "c@x.com"}));
        // Shown again for an empty list: an empty list box.
        EditarNoDialogo({}, [](TTelaDestinatarios* d) { QCOMPARE(d->ListBox1->count(), 0); });
    }

    // --- "Editar lista" and the alarms ---

    void editarListaSegueOsAlarmes() {
        AbrirNaPagina2();
        pagina->BotoesServicos[ServicoSMTP]->click();
        QCOMPARE(Controle<QLabel>("Label23")->text(), QString("2/10"));
        // Ana goes; a new one is added after Rui.
        p->roteiros["TelaDestinatarios"] = [](QDialog* dialogo) {
            auto* d = static_cast<TTelaDestinatarios*>(dialogo);
            d->ListBox1->item(0)->setSelected(true);
            d->SpeedButton3->click();
            Adicionar(d, "ze@exemplo.com");
        };
        Controle<QPushButton>("SpeedButton18")->click();
        QCOMPARE(Controle<QLabel>("Label23")->text(), QString("2/10"));
        QCOMPARE(tela->ObterInterfaceEthernet().Destinatarios, (QStringList{"rui@exemplo.com", "ze@exemplo.com"}));
        // Alarm 0 mailed Rui (bit 1): now bit 0. Alarm 1 mailed both: Rui only, at bit 0.
        QCOMPARE(int(tela->ObterAlarmes().Alarmes[0].EmailsDestino), 0b01);
        QCOMPARE(int(tela->ObterAlarmes().Alarmes[1].EmailsDestino), 0b01);
        // The manager keeps its list and its alarms until the page hands its record over.
        QCOMPARE(int(p->Config().ObterAlarmes().Alarmes[0].EmailsDestino), 0b10);
        QCOMPARE(p->Config().ObterInterfaceEthernet().Destinatarios.size(), 2);

        // Rui removed as well: alarm 0 mails nobody and no longer sends e-mail; alarm 1 keeps its relay.
        p->roteiros["TelaDestinatarios"] = [](QDialog* dialogo) {
            auto* d = static_cast<TTelaDestinatarios*>(dialogo);
            d->ListBox1->item(0)->setSelected(true);
            QTest::keyClick(d->ListBox1, '.');
        };
        Controle<QPushButton>("SpeedButton18")->click();
        QCOMPARE(Controle<QLabel>("Label23")->text(), QString("1/10"));
        const T_alarmes trabalho = tela->ObterAlarmes();
        QCOMPARE(int(trabalho.Alarmes[0].EmailsDestino), 0);
        QCOMPARE(trabalho.Alarmes[0].EventoAssociado & EventoEmail, 0);
        QCOMPARE(int(trabalho.Alarmes[1].EventoAssociado), int(EventoRele1));

        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 4);
        QCOMPARE(p->Config().ObterInterfaceEthernet().Destinatarios, QStringList{"ze@exemplo.com"});
        QVERIFY(VerificarIgual(p->Config().ObterAlarmes(), trabalho));
    }

    void listaInalteradaNaoMexeNosAlarmes() {
        // A mask bit past the list (left by an older file) stays while the list does not change.
        T_configuracao c = Ligada();
        c.Alarmes.Alarmes[0].EmailsDestino = 0b100010;
        AbrirNaPagina2(c);
        p->roteiros["TelaDestinatarios"] = [](QDialog* d) { static_cast<TTelaDestinatarios*>(d)->BitBtn1->click(); };
        Controle<QPushButton>("SpeedButton18")->click();
        Voltar();
        QCOMPARE(int(tela->ObterAlarmes().Alarmes[0].EmailsDestino), 0b100010);
        QCOMPARE(int(p->Config().ObterAlarmes().Alarmes[0].EmailsDestino), 0b100010);
    }

    void desfazerDevolveOsAlarmes() {
        AbrirNaPagina2();
        p->roteiros["TelaDestinatarios"] = [](QDialog* dialogo) {
            auto* d = static_cast<TTelaDestinatarios*>(dialogo);
            d->ListBox1->item(0)->setSelected(true);
            d->SpeedButton3->click();
        };
        Controle<QPushButton>("SpeedButton18")->click();
        Voltar();  // the list and the alarms reach the manager
        QCOMPARE(int(p->Config().ObterAlarmes().Alarmes[0].EmailsDestino), 0b01);
        Seguinte();
        p->dialogos.respostas.enqueue(RespostaCaixa::Sim);
        tela->SpeedButtonDesfazerClick();
        QCOMPARE(tela->ObterInterfaceEthernet().Destinatarios, Ligada().InterfaceEthernet.Destinatarios);
        QCOMPARE(Controle<QLabel>("Label23")->text(), QString("2/10"));
        // Rui is back at bit 1 in both copies; Ana's bit, cleared by her removal, stays cleared.
        QCOMPARE(int(tela->ObterAlarmes().Alarmes[0].EmailsDestino), 0b10);
        QCOMPARE(int(p->Config().ObterAlarmes().Alarmes[0].EmailsDestino), 0b10);
        QCOMPARE(int(p->Config().ObterAlarmes().Alarmes[1].EmailsDestino), 0b10);
    }
};

QTEST_MAIN(TstPaginaEthernet)
#include "tst_paginaethernet.moc"
