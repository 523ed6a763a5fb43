/*
 * Appends the ".KVZ" extension unless the name already ends with it.
 */
#include "core/Arquivokvz.h"

QString AcrescentarExtensaoKvz(const QString& nome) {
    if (nome.endsWith(QStringLiteral(".KVZ"), Qt::CaseInsensitive)) return nome;
    return nome + QStringLiteral(".KVZ");
}
