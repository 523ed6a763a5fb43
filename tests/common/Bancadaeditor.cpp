/*
 * Drives the configuration editor in tests by starting a test program with a scratch folder. It
 * saves a configuration there and reads it back as the open one, then shows the configuration
 * screen. IniciarEditor must run first, since the rest use p, pasta and tela.
 */
#include "common/Bancadaeditor.h"

#include <QtTest>

void CBancadaEditor::IniciarEditor() {
    p = std::make_unique<CProgramaTeste>();
    pasta = std::make_unique<QTemporaryDir>();
    p->Iniciar();
    tela = TelaConfiguracao;
}

void CBancadaEditor::EncerrarEditor() {
    if (tela) tela->hide();
    p.reset();
    pasta.reset();
}

bool CBancadaEditor::AbrirConfiguracao(const T_configuracao& c, const QString& arquivo) {
    CGerenciadorConfiguracao& g = p->Config();
    DefinirTudo(g, c);
    g.DefinirNomeArquivo(pasta->filePath(arquivo));
    if (!g.SalvarArquivo(c)) {
        qWarning("could not save %s", qPrintable(g.ObterNomeArquivo()));
        return false;
    }
    if (!g.CarregarArquivo()) {
        qWarning("could not read back %s", qPrintable(g.ObterNomeArquivo()));
        return false;
    }
    // The configuration is marked open only after the file both saves and loads back.
    g.DefinirConfiguracaoAberta(true);
    return true;
}

void CBancadaEditor::Mostrar() {
    tela->show();
    QVERIFY(QTest::qWaitForWindowExposed(tela));
}
