#include "diagnostics/Formdiagnosticos.h"

#include "widgets/Janelaprincipal.h"
#include "app/Gerenciadoraplicacao.h"
#include "app/Janelas.h"
#include "link/Gerenciadorcomunicacao.h"

TTelaDiagnosticos::TTelaDiagnosticos(QWidget* pai)
    : CDialogoSuave(QStringLiteral("TelaDiagnosticos"), QSize(560, 260), pai) {
    MontarTelaSimples(this, QStringLiteral("Diagnóstico"));
    // Every way out (the button, Escape, a close) ends here.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

void TTelaDiagnosticos::FormClose() {
    if (m_Aplicacao && m_Aplicacao->GerenciadorComunicacao->VerificarConexao())
        m_Aplicacao->GerenciadorComunicacao->Desconectar();
    CJanelaPrincipal::Restaurar();
}
