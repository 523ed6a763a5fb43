#include "messages/Errosalvar.h"

#include "core/Motivos.h"
#include "messages/Mensagenspadrao.h"

#include <cerrno>

QString ChaveErroSalvar(int erro) {
    return erro == EACCES || erro == EPERM ? QStringLiteral("msgErrSalvarGeral") : QStringLiteral("msgErrSalvarMotivo");
}

QString TextoErroSalvar(const MapaMensagens& mensagens, const QString& pasta, int erro) {
    const QString chave = ChaveErroSalvar(erro);
    // A language file of an older version may lack the newer key: the built-in text stands in.
    const QString texto = ObterTextoMensagem(mensagens, chave);
    if (chave != QLatin1String("msgErrSalvarMotivo")) return texto;
    return texto.arg(pasta, TextoErroSistema(erro));
}
