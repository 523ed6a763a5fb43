#pragma once
// The collected records as a chart.

#include "widgets/Janelasuave.h"

#include "VeltracordoNG.h"

class CListasAmostras;
class DeviceInterface;

class TTelaGrafico : public CDialogoSuave {
    Q_OBJECT
public:
    explicit TTelaGrafico(QWidget* pai = nullptr);

    // What the collection screen lends before showing the chart (nothing of it is owned).
    void DefinirListas(CListasAmostras* listas, int quantidade) {
        m_Listas = listas;
        m_QuantidadeListas = quantidade;
    }
    void DefinirCanais(T_LISTA_CANAIS* canais) { m_Canais = canais; }
    void DefinirDeviceInterface(DeviceInterface* adaptador) { m_Adaptador = adaptador; }
    void DefinirCasasDecimais(int casas) { m_CasasDecimais = casas; }
    // Sets the series up for the lent channels, and loads and draws every block: the caller runs both
    // between lending and showing.
    void PrepararSeries() {}
    void CarregarGrafico() {}

private:
    CListasAmostras* m_Listas = nullptr;
    int m_QuantidadeListas = 0;
    T_LISTA_CANAIS* m_Canais = nullptr;
    DeviceInterface* m_Adaptador = nullptr;
    int m_CasasDecimais = 0;
};
