/*
 * Replaces the four dialog responders with lambdas that record each request and answer from the
 * test's queues. The destructor installs empty responders. The lambdas capture `this`, so the
 * object must outlive every dialog shown meanwhile.
 */
#include "common/Dialogosteste.h"

#include "widgets/Perguntaespera.h"

#include <QPrinter>

CDialogosTeste::CDialogosTeste() {
    CCaixaDialogo::DefinirRespondedor([this](const PedidoCaixa& p) {
        mostradas << p;
        if (aoMostrar) aoMostrar(p);
        // A queued answer is taken first, even by an Ok-only box. Only when the queue is empty
        // does an Ok-only box get Ok instead of `respostaPadrao`.
        if (!respostas.isEmpty()) return respostas.dequeue();
        if (p.botoes == BotoesCaixa::Ok) return RespostaCaixa::Ok;
        return respostaPadrao;
    });
    CCaixaDialogo::DefinirRespondedorArquivo([this](const PedidoArquivo& p) {
        pedidosArquivo << p;
        return arquivos.isEmpty() ? QString() : arquivos.dequeue();
    });
    CCaixaDialogo::DefinirRespondedorImpressora([this](QPrinter& impressora) {
        ++pedidosImpressora;
        // With no queued file the printer setup counts as cancelled, but the request is still
        // counted.
        if (impressoes.isEmpty()) return false;
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(impressoes.dequeue());
        return true;
    });
    CCaixaDialogo::DefinirRespondedorCor([this](const QColor& inicial) {
        pedidosCor << inicial;
        return cores.isEmpty() ? QColor() : cores.dequeue();
    });
}

CDialogosTeste::~CDialogosTeste() {
    CCaixaDialogo::DefinirRespondedor({});
    CCaixaDialogo::DefinirRespondedorArquivo({});
    CCaixaDialogo::DefinirRespondedorImpressora({});
    CCaixaDialogo::DefinirRespondedorCor({});
}

QStringList CDialogosTeste::textos() const {
    QStringList t;
    for (const auto& p : mostradas) t << p.texto;
    return t;
}

T_progresso_transferencia ProgressoComPerguntas(T_progresso_transferencia progresso) {
    // Only these two hooks are set, and the other members keep the values passed in.
    progresso.Perguntar = PerguntarAvisoSimNaoCancelar;
    progresso.Aguardar = MostrarCursorEspera;
    return progresso;
}
