/*
 * Creates the connection dialog and holds its download-mode flag and its download-connection
 * result.
 */
#include "link/Formconectar.h"

TTelaConectar::TTelaConectar(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("TelaConectar"));
}

TTelaConectar::~TTelaConectar() = default;

void TTelaConectar::DefinirModoColeta(bool modoColeta) { m_ModoColeta = modoColeta; }

bool TTelaConectar::ObterConectadoColeta() const { return m_ConectadoColeta; }
