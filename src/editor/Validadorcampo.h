#pragma once
// The rule of an edit field for whole texts. The key filters (CFiltroTecla) judge typed keys one by
// one; text that arrives otherwise (pasted, dropped) passes the same rule here, so a number field
// never takes what its keys would refuse. Like the length limit of the fields, the rule binds what the
// user puts in, not what the page shows: a stored value may show with more characters.

#include <QString>
#include <QValidator>

#include <functional>

class QLineEdit;

// Characters of FiltrarTeclaDecimal: digits, "-", blanks and one decimal separator ("," or ".").
bool VerificarTextoDecimal(const QString& texto);
// Digits only.
bool VerificarTextoInteiro(const QString& texto);

class CValidadorCampo : public QValidator {
    Q_OBJECT
public:
    using Regra = std::function<bool(const QString&)>;
    // `maximo`: the most characters the user may put in; 0 for no limit.
    CValidadorCampo(Regra regra, int maximo, QObject* pai = nullptr);
    State validate(QString& texto, int& posicao) const override;

private:
    Regra m_regra;
    int m_maximo;
};

// The field takes `regra` and at most `maximo` characters (0: no limit) for what the user types or
// pastes. A text the page sets keeps its length.
void InstalarValidador(QLineEdit* campo, CValidadorCampo::Regra regra, int maximo);
