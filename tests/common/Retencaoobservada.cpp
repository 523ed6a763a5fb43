/*
 * Counts the 20 ms timer ticks that find input held, and records through the dialog seam's hook
 * whether input was held when a message showed.
 */
#include "Retencaoobservada.h"

#include "widgets/Entradabloqueada.h"

CRetencaoObservada::CRetencaoObservada(CDialogosTeste& dialogos) : m_dialogos(dialogos) {
    m_relogio.setInterval(20);
    QObject::connect(&m_relogio, &QTimer::timeout, [this] {
        if (CEntradaBloqueada::Ativo()) ++tiques;
    });
    m_dialogos.aoMostrar = [this](const PedidoCaixa&) { bloqueadaNaMensagem = CEntradaBloqueada::Ativo(); };
    m_relogio.start();
}

CRetencaoObservada::~CRetencaoObservada() { m_dialogos.aoMostrar = nullptr; }

void CRetencaoObservada::Parar() { m_relogio.stop(); }
