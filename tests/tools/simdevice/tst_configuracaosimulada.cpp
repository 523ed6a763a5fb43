// The simulated device's start configuration as the editor meets it: read over Modbus TCP, every page
// walked without an edit, and the change tests still say "unchanged" (no data-loss question, no section
// to send).

#include "common/Bancadaeditor.h"
#include "common/Camposconfiguracao.h"

#include "app/Gerenciadoraplicacao.h"
#include "config/Gerenciadorconfiguracao.h"
#include "editor/Formconfiguracao.h"
#include "link/Gerenciadorcomunicacao.h"
#include "simdevice/Diagnosticosimulado.h"
#include "simdevice/Dispositivosimulado.h"

#include <QtTest>

class TstConfiguracaoSimulada : public QObject, public CBancadaEditor {
    Q_OBJECT

    CDispositivoSimulado m_dispositivo;

private slots:
    void initTestCase() {
        // What the standalone device starts with.
        CDiagnosticoSimulado::Instalar(m_dispositivo);
        CDiagnosticoSimulado::DefinirIdentidade(m_dispositivo);
        CDiagnosticoSimulado::DefinirConfiguracaoDemonstracao(m_dispositivo);
        QVERIFY2(m_dispositivo.IniciarTcp(), qPrintable(m_dispositivo.UltimoErro()));
    }
    void cleanup() {
        if (Aplicacao) Aplicacao->GerenciadorComunicacao->Desconectar();
        EncerrarEditor();
    }

    void lidaEPercorridaSemAlteracao() {
        IniciarEditor();
        CGerenciadorComunicacao& comunicacao = *Aplicacao->GerenciadorComunicacao;
        QVERIFY(comunicacao.ConectarEthernet("127.0.0.1", QString::number(m_dispositivo.PortaTcp()), "1000", "0"));
        CGerenciadorConfiguracao& g = p->Config();
        QVERIFY(g.LoadConfiguracao());
        g.DefinirConfiguracaoAberta(true);
        Mostrar();
        for (int i = 0; i < 12 && tela->ObterPaginaAtual() != 10; ++i) Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 10);

        QVERIFY(!g.VerificarAlteracaoRegistros());
        QVERIFY(!g.VerificarAlteracaoCanaisAnalogicos());
        QVERIFY(!g.VerificarAlteracaoCanaisDigitais());
        QVERIFY(!g.VerificarAlteracaoCanaisRemotos());
        QVERIFY(!g.VerificarAlteracaoCanaisVirtuais());
        QVERIFY(!g.VerificarAlteracaoInterfaceEthernet());
        QCOMPARE(g.CalcularMascaraAlteracoes(), uint16_t(0));
        QVERIFY(!g.VerificarPerdaRegistros());
    }
};

QTEST_MAIN(TstConfiguracaoSimulada)
#include "tst_configuracaosimulada.moc"
