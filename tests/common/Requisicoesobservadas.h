#pragma once
// A simulated device that lets every read's first attempt go unanswered, watched while a window waits on the
// download library: from construction on, every other request the device takes gets no reply (the first,
// the third, ...), so each read of the library waits out its time-out, over a serial line its pause as well,
// before its second attempt is answered. As each request arrives a call is queued for the event loop and a
// click is posted on the button named last. A call that keeps the windows painting without taking input
// serves each unanswered request's call before the next request comes, with input held, and throws the click
// away.

#include "simdevice/Dispositivosimulado.h"

#include <QList>
#include <QObject>
#include <QPointF>

#include <memory>

class QAbstractButton;

class CRequisicoesObservadas {
public:
    explicit CRequisicoesObservadas(CDispositivoSimulado& dispositivo);
    ~CRequisicoesObservadas();  // the device answers every request again
    CRequisicoesObservadas(const CRequisicoesObservadas&) = delete;
    CRequisicoesObservadas& operator=(const CRequisicoesObservadas&) = delete;

    // The button the clicks go to from now on; its clicks that act are counted. On the window thread.
    void DefinirBotao(QAbstractButton* botao);

    struct TServida {
        bool silenciosa = false;  // the request got no reply
        bool retida = false;      // input was held when its call ran
        int seguintes = 0;        // requests the device had taken after it by then
    };
    QList<TServida> servidas;  // one per request, in order, as its call ran
    int cliques = 0;           // clicks that reached a button and acted

private:
    struct TEstado;
    CDispositivoSimulado& m_dispositivo;
    QObject m_contexto;
    std::shared_ptr<TEstado> m_estado;
};
