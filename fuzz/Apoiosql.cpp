#include "Apoiosql.h"

#include <cstring>
#include <set>

namespace Fuzz {

namespace {

// Anything on the store itself, nothing on another file, and no setting that would lift the bounds.
int Autorizar(void*, int acao, const char* a, const char*, const char*, const char*) {
    if (acao == SQLITE_ATTACH || acao == SQLITE_DETACH) return SQLITE_DENY;
    if (acao == SQLITE_PRAGMA) {
        static const std::set<std::string> Permitidos = {"application_id",  "user_version", "journal_mode",
                                                         "writable_schema", "auto_vacuum",  "schema_version",
                                                         "encoding"};
        return a && Permitidos.count(a) ? SQLITE_OK : SQLITE_DENY;
    }
    return SQLITE_OK;
}

}  // namespace

// The handler is set to run every 1000 steps, so a budget of 2000 stops every statement after
// about two million steps.
int GastarOrcamento(void* restante) { return --*static_cast<int*>(restante) < 0 ? 1 : 0; }

void ExecutarSqlLimitado(sqlite3* banco, const std::string& sql) {
    sqlite3_limit(banco, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(banco, SQLITE_LIMIT_LENGTH, 1 << 20);
    sqlite3_exec(banco, "PRAGMA max_page_count = 2048", nullptr, nullptr, nullptr);
    sqlite3_set_authorizer(banco, Autorizar, nullptr);
    int restante = 2000;  // thousands of virtual machine steps
    sqlite3_progress_handler(banco, 1000, GastarOrcamento, &restante);
    const char* resto = sql.c_str();
    while (*resto && restante > 0) {
        sqlite3_stmt* comando = nullptr;
        const char* seguinte = nullptr;
        const int rc = sqlite3_prepare_v2(banco, resto, -1, &comando, &seguinte);
        if (comando) {
            while (sqlite3_step(comando) == SQLITE_ROW) {}
            sqlite3_finalize(comando);
        }
        if (rc != SQLITE_OK && seguinte == resto) {
            // A statement that does not even parse: go on after its next ";".
            seguinte = std::strchr(resto, ';');
            if (!seguinte) break;
            ++seguinte;
        }
        // An empty tail, or a pointer that did not move forward, ends the loop, so the same text
        // is never run twice.
        if (!seguinte || seguinte == resto) break;
        resto = seguinte;
    }
    sqlite3_progress_handler(banco, 0, nullptr, nullptr);
    sqlite3_set_authorizer(banco, nullptr, nullptr);
}

}  // namespace Fuzz
