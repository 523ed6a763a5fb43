#pragma once
// A long operation watched from the event loop: a timer every 20 ms counts the ticks served while input is
// held (the windows repaint then, and take no input), and the dialog seam notes whether input was still held
// when a message was shown (it must not be: the user has to be able to answer it).

#include "Dialogosteste.h"

#include <QTimer>

class CRetencaoObservada {
public:
    explicit CRetencaoObservada(CDialogosTeste& dialogos);  // starts watching
    ~CRetencaoObservada();
    CRetencaoObservada(const CRetencaoObservada&) = delete;
    CRetencaoObservada& operator=(const CRetencaoObservada&) = delete;

    void Parar();  // the ticks stop counting; the message is still watched

    int tiques = 0;
    // True until a message is shown with input given back: an operation that shows none fails a check on it.
    bool bloqueadaNaMensagem = true;

private:
    CDialogosTeste& m_dialogos;
    QTimer m_relogio;
};
