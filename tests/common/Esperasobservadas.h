#pragma once
// The fixed waits long enough for the windows to paint in (50 ms and more), watched with the sleeper
// shortened: each is recorded, and as it is waited a call is queued for the event loop and a click is posted
// on a button. A wait that keeps the windows painting without taking input has its call served before the
// code that waited goes on, with input held, and the click is thrown away.

#include <QList>
#include <QObject>

class QAbstractButton;

class CEsperasObservadas {
public:
    explicit CEsperasObservadas(QAbstractButton* botao);
    ~CEsperasObservadas();  // the shortened sleeper again
    CEsperasObservadas(const CEsperasObservadas&) = delete;
    CEsperasObservadas& operator=(const CEsperasObservadas&) = delete;

    QList<int> esperas;    // each wait's length, in order
    QList<bool> servidas;  // each queued call served so far: whether input was held when it ran
    int cliques = 0;       // clicks that reached the button and acted

private:
    QObject m_contexto;
};
