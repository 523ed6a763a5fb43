#pragma once
// The user's regional settings (CFormatoNumerico) as a test sets them, for as long as this object lives: the
// former locale and decimal separator come back when it goes, whatever the test's outcome, so a comparison
// that fails and returns early does not leave them to the next test function.

#include "core/Formatonumerico.h"

#include <QLocale>
#include <QString>

class CLocalTeste {
public:
    explicit CLocalTeste(const QLocale& local)
        : m_local(CFormatoNumerico::ObterLocalUsuario()), m_separador(CFormatoNumerico::ObterSeparadorDecimal()) {
        CFormatoNumerico::DefinirLocalUsuario(local);
    }
    ~CLocalTeste() {
        CFormatoNumerico::DefinirLocalUsuario(m_local);
        CFormatoNumerico::DefinirSeparadorDecimal(m_separador);
    }
    CLocalTeste(const CLocalTeste&) = delete;
    CLocalTeste& operator=(const CLocalTeste&) = delete;

private:
    QLocale m_local;
    QString m_separador;
};
