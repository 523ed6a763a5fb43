#pragma once
// Answers the program's message boxes, questions and file choosers in tests, and records what was shown.

#include "transfer/Progressotransferencia.h"
#include "widgets/Caixadialogo.h"

#include <QList>
#include <QQueue>
#include <QString>

#include <functional>

class CDialogosTeste {
public:
    CDialogosTeste();   // installs itself as the responder
    ~CDialogosTeste();  // restores the real dialogs

    // Answers given in order; when the queue is empty questions get `respostaPadrao`.
    QQueue<RespostaCaixa> respostas;
    RespostaCaixa respostaPadrao = RespostaCaixa::Ok;
    QQueue<QString> arquivos;  // answers to file choosers; empty queue = cancelled
    // Answers to the printer set-up, in order: a PDF file the printout goes to; empty queue = cancelled.
    QQueue<QString> impressoes;
    QQueue<QColor> cores;      // answers to the colour dialog; empty queue = cancelled
    QList<QColor> pedidosCor;  // the colour each colour dialog started at

    QList<PedidoCaixa> mostradas;
    // Called for every box as it is shown, before it is answered (what else held at that moment).
    std::function<void(const PedidoCaixa&)> aoMostrar;
    QList<PedidoArquivo> pedidosArquivo;
    int pedidosImpressora = 0;

    QStringList textos() const;  // texts of every box shown, in order
};

// The progress members given, with the question and the wait the send page supplies to a whole
// configuration transfer (through the dialog seam, which the tests answer).
T_progresso_transferencia ProgressoComPerguntas(T_progresso_transferencia progresso = {});
