/*
 * Holds the download library's device interface for a run with no window. Executar creates the
 * interface and reports in a message box when it cannot; the destructor disconnects whichever
 * interface is still held.
 */
#include "download/Coletaautomatizada.h"

#include "download/Deviceinterface.h"
#include "widgets/Caixadialogo.h"

CColetaAutomatizada::CColetaAutomatizada() = default;

CColetaAutomatizada::~CColetaAutomatizada() {
    if (m_Adaptador) m_Adaptador->Disconnect();
}

bool CColetaAutomatizada::Executar(QString operacao, QString conexao, QString coleta, QString exportacao) {
    Q_UNUSED(operacao);
    Q_UNUSED(conexao);
    Q_UNUSED(coleta);
    Q_UNUSED(exportacao);
    // Any interface held from an earlier call is replaced, and the unique_ptr deletes it.
    m_Adaptador.reset(CreateDeviceInterface());
    if (!m_Adaptador) {
        CCaixaDialogo::Mensagem(nullptr, QStringLiteral("DLL Load Error"));
        return false;
    }
    // Connecting, downloading and exporting from the command line are not offered yet.
    return false;
}
