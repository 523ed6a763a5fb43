#pragma once
// Names of configuration files: the filter of the save and open dialogs and the ".KVZ" extension rule.

#include <QString>

// Filter of the configuration file's save dialog.
inline constexpr char FILTRO_SALVAR_KVZ[] = "Veltracordo Config|*.KVZ";
// ".KVZ" added to a configuration file name that does not end with it already (in any letter case).
QString AcrescentarExtensaoKvz(const QString& nome);
