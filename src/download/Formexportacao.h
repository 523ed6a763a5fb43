#pragma once
// The export of collected records to files and reports.

#include "widgets/Janelasuave.h"

#include "VeltracordoNG.h"

#include <cstdint>

class CListasAmostras;
class DeviceInterface;

class TTelaExportacao : public CDialogoSuave {
    Q_OBJECT
public:
    explicit TTelaExportacao(QWidget* pai = nullptr);

    // What the collection screen lends before showing the dialog (nothing of it is owned).
    void DefinirModoRelatorio(uint8_t modo) { m_ModoRelatorio = modo; }  // 0 export, 1 report
    void DefinirListas(CListasAmostras* listas, int quantidade) {
        m_Listas = listas;
        m_QuantidadeListas = quantidade;
    }
    void DefinirCanais(T_LISTA_CANAIS* canais) { m_Canais = canais; }
    void DefinirDeviceInterface(DeviceInterface* adaptador) { m_Adaptador = adaptador; }
    void DefinirCasasDecimais(int casas) { m_CasasDecimais = casas; }

private:
    uint8_t m_ModoRelatorio = 0;
    CListasAmostras* m_Listas = nullptr;
    int m_QuantidadeListas = 0;
    T_LISTA_CANAIS* m_Canais = nullptr;
    DeviceInterface* m_Adaptador = nullptr;
    int m_CasasDecimais = 0;
};
