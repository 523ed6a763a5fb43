/*
 * Converts between the RS485 page's controls and the serial record. FormInterfaceSerial fills the
 * form, AvancarInterfaceSerial checks and stores on the forward step, ArmazenarInterfaceSerial
 * stores without checks, and HabilitacaoSerial gives the enable states for a mode. Mode and list
 * codes pass through IndiceOuNenhum both ways, so a code outside its list is neither shown nor
 * stored.
 */
#include "editor/Regrasserial.h"

#include "core/Verificaconsistencias.h"

namespace {

// A stored code is a list item only in 0..quantidade-1; anything else, negative or too large (baud
// 8 with 8 items), gives -1.
int IndiceOuNenhum(int32_t valor, int quantidade) { return valor >= 0 && valor < quantidade ? int(valor) : -1; }

// Reads a base-10 whole number after trimming; endereco is written even when the read fails, so
// callers use it only on true.
bool LerEndereco(const QString& texto, int& endereco) {
    bool ok = false;
    endereco = texto.trimmed().toInt(&ok, 10);
    return ok;
}

// Each list is stored only when its item is one the list has; -1 keeps the record's code.
void ArmazenarListas(const T_form_interface_serial& form, T_interf_serial& registro) {
    if (IndiceOuNenhum(form.baudRate, NumBaudRates) >= 0) registro.BaudRate = form.baudRate;
    if (IndiceOuNenhum(form.bitsParada, NumBitsParada) >= 0) registro.BitsParada = form.bitsParada;
    if (IndiceOuNenhum(form.paridade, NumParidades) >= 0) registro.Paridade = form.paridade;
}

}  // namespace

T_form_interface_serial FormInterfaceSerial(const T_interf_serial& registro) {
    T_form_interface_serial form;
    form.modo = IndiceOuNenhum(registro.Modo, NumModosSerial);
    form.endereco = QString::number(registro.Endereco);
    form.baudRate = IndiceOuNenhum(registro.BaudRate, NumBaudRates);
    form.bitsParada = IndiceOuNenhum(registro.BitsParada, NumBitsParada);
    form.paridade = IndiceOuNenhum(registro.Paridade, NumParidades);
    return form;
}

T_resultado_pagina AvancarInterfaceSerial(const T_form_interface_serial& form, T_interf_serial& registro) {
    // The Ethernet page reads the mode from the working copy, so it is stored before anything can refuse.
    if (IndiceOuNenhum(form.modo, NumModosSerial) >= 0) registro.Modo = form.modo;
    if (form.modo == ModoSerialEscravo) {
        int endereco = 0;
        const bool faixa = VerificarTextoNumerico(form.endereco, 1, float(EnderecoEscravoMinimo),
                                                  float(EnderecoEscravoMaximo), true, true);
        // A text that passes the range as a decimal ("12,5") is still no address.
        if (!faixa || !LerEndereco(form.endereco, endereco) || endereco < EnderecoEscravoMinimo ||
            endereco > EnderecoEscravoMaximo)
            return T_resultado_pagina::Recusado(QStringLiteral("msgHelp02"), QStringLiteral("Image7"));
        registro.Endereco = endereco;
    }
    ArmazenarListas(form, registro);
    return T_resultado_pagina::Aceito();
}

void ArmazenarInterfaceSerial(const T_form_interface_serial& form, T_interf_serial& registro) {
    if (IndiceOuNenhum(form.modo, NumModosSerial) >= 0) registro.Modo = form.modo;
    int endereco = 0;
    if (LerEndereco(form.endereco, endereco)) registro.Endereco = endereco;
    ArmazenarListas(form, registro);
}

T_habilitacao_serial HabilitacaoSerial(int modo) {
    switch (modo) {
    case ModoSerialMestre: return {false, true};
    case ModoSerialEscravo: return {true, true};
    default: return {false, false};
    }
}
