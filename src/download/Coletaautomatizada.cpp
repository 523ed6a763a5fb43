#include "download/Coletaautomatizada.h"

#include "widgets/Caixadialogo.h"

CColetaAutomatizada::CColetaAutomatizada() = default;

CColetaAutomatizada::~CColetaAutomatizada() = default;

bool CColetaAutomatizada::Executar(QString operacao, QString conexao, QString coleta, QString exportacao) {
    Q_UNUSED(operacao);
    Q_UNUSED(conexao);
    Q_UNUSED(coleta);
    Q_UNUSED(exportacao);
    // The download library is not part of the program yet, so no collection can run.
    CCaixaDialogo::Mensagem(nullptr, QStringLiteral("DLL Load Error"));
    return false;
}
