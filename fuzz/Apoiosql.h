#pragma once
// What the targets that feed SQLite stores share: the input's statements run on a store, bounded.

#include <sqlite3.h>

#include <string>

namespace Fuzz {

// SQLite's progress handler that ends a statement once the budget it points to (an int, counted down once a
// call) is spent.
int GastarOrcamento(void* restante);

// Runs the statements on the store, each on its own (one that fails, or does not parse, does not stop the
// rest), within a bounded work and size, touching nothing but the store: no other database attached and no
// setting that would lift the bounds.
void ExecutarSqlLimitado(sqlite3* banco, const std::string& sql);

}  // namespace Fuzz
