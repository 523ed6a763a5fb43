#pragma once
// The built-in Portuguese message table, row by row in its fixed order (one key stands twice).

#include "messages/Mapamensagens.h"

#include <QList>
#include <QString>

#include <utility>

QList<std::pair<QString, QString>> ObterMensagensPadrao();
// Every built-in pair into `mensagens`, in table order (a key that stands twice keeps its later text); other
// keys keep their texts.
void CarregarMensagensPadrao(MapaMensagens& mensagens);
// The text of `chave` in `mensagens`, else its built-in text (a language file of an older version lacks the
// newer keys, and one that could not be read gave none); empty when neither holds it.
QString ObterTextoMensagem(const MapaMensagens& mensagens, const QString& chave);
