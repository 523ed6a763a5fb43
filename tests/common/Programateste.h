#pragma once
// The whole program for a test: a private data home, a languages folder holding the program's
// Portuguese language file, answered message boxes, and the program's windows (the main window at once, the
// others when first needed). Screens that the program shows modally are recorded by name and driven by a
// script per screen instead of a modal loop.

#include "app/Formprincipal.h"
#include "app/Gerenciadoraplicacao.h"
#include "app/Janelas.h"
#include "common/Ambienteteste.h"
#include "common/Bancadatelas.h"
#include "common/Camposconfiguracao.h"
#include "common/Dialogosteste.h"
#include "common/Roteirostelas.h"
#include "config/Gerenciadorconfiguracao.h"
#include "config/Gerenciadorxml.h"
#include "connection/Formconectar.h"
#include "core/Gerenciadorpreferencias.h"
#include "core/Utils.h"
#include "download/Deviceinterface.h"
#include "editor/Formconfiguracao.h"
#include "lang/Gerenciadoridioma.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Exibicaomodal.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

class CProgramaTeste : public CRoteirosTelas {
public:
    ~CProgramaTeste() override { Destruir(); }

    void Criar() { CriarJanelas(); }
    void Destruir() { DestruirJanelas(); }
    // Creates the windows and shows the main window (language loaded, start-up tick armed, not run).
    void Iniciar() {
        Criar();
        TelaPrincipal->show();
        TelaPrincipal->TimerPreferencias->stop();
    }

    QString PastaDados() const { return ambiente.caminho(QStringLiteral("Kolvanta")); }
    CGerenciadorPreferencias& Preferencias() { return *Aplicacao->GerenciadorPreferencias; }
    CGerenciadorConfiguracao& Config() { return *Aplicacao->GerenciadorConfiguracao; }
    QString Preferencia(const QString& secao, const QString& chave) {
        return Preferencias().ObterPreferencia(secao, chave);
    }

    // A configuration file with the defaults and the given device tag.
    static bool EscreverConfiguracao(const QString& caminho, const QString& tag = QStringLiteral("Tag do arquivo")) {
        CGerenciadorConfiguracao config;
        config.ConfiguracaoPadrao();
        T_config_gerais gerais = config.ObterConfigGerais();
        gerais.NovoTagEquipamento = tag;
        config.DefinirConfigGerais(gerais);
        config.DefinirNomeArquivo(caminho);
        return config.SalvarArquivo(ObterTudo(config));
    }
    // The device tag of a configuration file; empty when it cannot be read.
    static QString LerTag(const QString& caminho) {
        T_configuracao configuracao;
        if (!CGerenciadorXML().CarregarArquivoConfiguracao(caminho, configuracao)) return QString();
        return configuracao.ConfigGerais.NovoTagEquipamento;
    }

    CAmbienteTeste ambiente;
    CDialogosTeste dialogos;
    QMap<QString, bool> principalMinimizada;  // the main window's state while each screen was shown

private:
    int Executar(QDialog* tela) override {
        principalMinimizada[tela->objectName()] = TelaPrincipal && TelaPrincipal->isMinimized();
        return CRoteirosTelas::Executar(tela);
    }
};
