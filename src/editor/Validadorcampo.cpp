#include "editor/Validadorcampo.h"

#include <QLineEdit>

bool VerificarTextoDecimal(const QString& texto) {
    int separadores = 0;
    for (QChar c : texto) {
        if (c == u',' || c == u'.') {
            if (++separadores > 1) return false;
        } else if (!((c >= u'0' && c <= u'9') || c == u'-' || c == u' ')) {
            return false;
        }
    }
    return true;
}

bool VerificarTextoInteiro(const QString& texto) {
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;
    return true;
}

CValidadorCampo::CValidadorCampo(Regra regra, int maximo, QObject* pai)
    : QValidator(pai), m_regra(std::move(regra)), m_maximo(maximo) {}

// A line edit undoes an edit that makes its text invalid only when the text was valid before; a longer
// text set by the page is therefore edited freely until it is short enough again, as the limit of a
// field binds the user's input only.
QValidator::State CValidadorCampo::validate(QString& texto, int& /*posicao*/) const {
    if (m_maximo > 0 && texto.size() > m_maximo) return Invalid;
    if (m_regra && !m_regra(texto)) return Invalid;
    return Acceptable;
}

void InstalarValidador(QLineEdit* campo, CValidadorCampo::Regra regra, int maximo) {
    if (!campo) return;
    campo->setValidator(new CValidadorCampo(std::move(regra), maximo, campo));
}
