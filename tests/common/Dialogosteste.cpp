#include "common/Dialogosteste.h"

CDialogosTeste::CDialogosTeste() {
    CCaixaDialogo::DefinirRespondedor([this](const PedidoCaixa& p) {
        mostradas << p;
        if (!respostas.isEmpty()) return respostas.dequeue();
        if (p.botoes == BotoesCaixa::Ok) return RespostaCaixa::Ok;
        return respostaPadrao;
    });
    CCaixaDialogo::DefinirRespondedorArquivo([this](const PedidoArquivo& p) {
        pedidosArquivo << p;
        return arquivos.isEmpty() ? QString() : arquivos.dequeue();
    });
    CCaixaDialogo::DefinirRespondedorCor([this](const QColor& inicial) {
        pedidosCor << inicial;
        return cores.isEmpty() ? QColor() : cores.dequeue();
    });
}

CDialogosTeste::~CDialogosTeste() {
    CCaixaDialogo::DefinirRespondedor({});
    CCaixaDialogo::DefinirRespondedorArquivo({});
    CCaixaDialogo::DefinirRespondedorCor({});
}

QStringList CDialogosTeste::textos() const {
    QStringList t;
    for (const auto& p : mostradas) t << p.texto;
    return t;
}
