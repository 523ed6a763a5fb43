#pragma once
// The collected records as a table.

#include "widgets/Janelasuave.h"

#include "VeltracordoNG.h"

class CListasAmostras;
class DeviceInterface;

class TTelaTabela : public CDialogoSuave {
    Q_OBJECT
public:
    explicit TTelaTabela(QWidget* pai = nullptr);

    // What the collection screen lends before showing the table (nothing of it is owned).
    void DefinirListas(CListasAmostras* listas, int quantidade) {
        m_Listas = listas;
        m_QuantidadeListas = quantidade;
    }
    void DefinirCanais(T_LISTA_CANAIS* canais) { m_Canais = canais; }
    void DefinirDeviceInterface(DeviceInterface* adaptador) { m_Adaptador = adaptador; }
    void DefinirCasasDecimais(int casas) { m_CasasDecimais = casas; }

private:
    CListasAmostras* m_Listas = nullptr;
    int m_QuantidadeListas = 0;
    T_LISTA_CANAIS* m_Canais = nullptr;
    DeviceInterface* m_Adaptador = nullptr;
    int m_CasasDecimais = 0;
};
