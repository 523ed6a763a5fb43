#pragma once
// The message that tells why a file cannot be saved in a folder the user chose (an export's document, a
// download's collection, a new configuration file), for the system's reason: no permission in its own
// message, any other reason (a full disk, a read-only file system, a folder gone) named with the folder.

#include "messages/Mapamensagens.h"

#include <QString>

// The key of that message for `erro` (errno): msgErrSalvarGeral for EACCES and EPERM, msgErrSalvarMotivo (which
// names the folder and the reason) for any other.
QString ChaveErroSalvar(int erro);
// The words of that message: msgErrSalvarMotivo gets the folder and the reason in the words of core/Motivos.h.
QString TextoErroSalvar(const MapaMensagens& mensagens, const QString& pasta, int erro);
