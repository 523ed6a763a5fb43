#include "common/Dialogosteste.h"

#include <QPrinter>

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
    CCaixaDialogo::DefinirRespondedorImpressora([this](QPrinter& impressora) {
        ++pedidosImpressora;
        if (impressoes.isEmpty()) return false;
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(impressoes.dequeue());
        return true;
    });
}

CDialogosTeste::~CDialogosTeste() {
    CCaixaDialogo::DefinirRespondedor({});
    CCaixaDialogo::DefinirRespondedorArquivo({});
    CCaixaDialogo::DefinirRespondedorImpressora({});
}

QStringList CDialogosTeste::textos() const {
    QStringList t;
    for (const auto& p : mostradas) t << p.texto;
    return t;
}
