/*
 * Reads a control's text according to its kind, runs the text checks of
 * core/Verificaconsistencias.h on it, and filters typed keys. CFiltroTecla::Instalar puts the
 * filter on the field, or on an editable combo box's line edit. Its eventFilter passes each typed
 * character through the Filtro function. It lets a key through unchanged, drops it, or re-sends it
 * with the changed characters. m_reenviando keeps that re-sent key from being filtered a second
 * time.
 */
#include "widgets/Verificacampos.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

// QLineEdit is tested first so an edit never reaches the "text" property fallback, which gives an
// empty string for a widget without that property.
QString ObterTextoControle(const QWidget* controle) {
    if (!controle) return {};
    if (auto e = qobject_cast<const QLineEdit*>(controle)) return e->text();
    if (auto c = qobject_cast<const QComboBox*>(controle)) return c->currentText();
    if (auto m = qobject_cast<const QPlainTextEdit*>(controle)) return m->toPlainText();
    if (auto m = qobject_cast<const QTextEdit*>(controle)) return m->toPlainText();
    return controle->property("text").toString();
}

bool VerificarCampoNumerico(const QWidget* controle, int tipo, float minimo, float maximo, bool verificarFaixa,
                            int /*ignorado*/, bool verificarVazio) {
    return VerificarTextoNumerico(ObterTextoControle(controle), tipo, minimo, maximo, verificarFaixa, verificarVazio);
}

bool VerificarCampoIP(const QWidget* campo, int modo) {
    // Any other mode fails without reading the field's text.
    if (modo != 0 && modo != 1) return false;
    return VerificarTextoIP(ObterTextoControle(campo));
}

CFiltroTecla::CFiltroTecla(QWidget* campo, Filtro filtro)
    : QObject(campo), m_campo(campo), m_filtro(std::move(filtro)) {}

// Only Decimal hands its filter the field's current text. A Tipo outside these cases gives an
// empty Filtro, which Instalar then rejects with nullptr.
CFiltroTecla::Filtro CFiltroTecla::ObterFiltro(Tipo tipo) {
    switch (tipo) {
    case Tipo::NomeArquivo: return [](QChar& t, const QString&) { FiltrarTeclaNomeArquivo(t); };
    case Tipo::Numerica: return [](QChar& t, const QString&) { FiltrarTeclaNumerica(t); };
    case Tipo::Decimal: return [](QChar& t, const QString& texto) { FiltrarTeclaDecimal(t, texto); };
    case Tipo::DecimalVirgula: return [](QChar& t, const QString&) { FiltrarTeclaDecimalVirgula(t); };
    case Tipo::Tag: return [](QChar& t, const QString&) { FiltrarTeclaTag(t); };
    }
    return {};
}

CFiltroTecla* CFiltroTecla::Instalar(QWidget* campo, Tipo tipo) { return Instalar(campo, ObterFiltro(tipo)); }

CFiltroTecla* CFiltroTecla::Instalar(QWidget* campo, Filtro filtro) {
    if (!campo || !filtro) return nullptr;
    // The filter's parent is the field, so it is deleted with the field.
    auto* f = new CFiltroTecla(campo, std::move(filtro));
    // An editable combo box receives its keys in its line edit.
    QWidget* alvo = campo;
    if (auto* combo = qobject_cast<QComboBox*>(campo); combo && combo->lineEdit()) alvo = combo->lineEdit();
    alvo->installEventFilter(f);
    return f;
}

bool CFiltroTecla::eventFilter(QObject* objeto, QEvent* evento) {
    // The re-sent key passes through this same filter; it is let through as it stands.
    if (evento->type() != QEvent::KeyPress || m_reenviando) return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    // Selecting everything changes no text: the field takes it, whatever characters it accepts.
    if (tecla->matches(QKeySequence::SelectAll)) return false;
    switch (tecla->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete: return false;
    default: break;
    }
    const QString texto = tecla->text();
    if (texto.isEmpty()) return false;

    QString filtrado;
    QString atual = ObterTextoControle(m_campo);
    // A filter clears a character by making it null. `atual` grows with each kept character, so a
    // filter that looks at the text sees the earlier characters of this same key.
    for (QChar c : texto) {
        m_filtro(c, atual);
        if (c.isNull()) continue;
        filtrado += c;
        atual += c;
    }
    if (filtrado == texto) return false;
    if (filtrado.isEmpty()) return true;  // the key is dropped

    // The filter changed the character: deliver the changed one instead.
    int codigo = filtrado.size() == 1 ? int(filtrado[0].toUpper().unicode()) : int(Qt::Key_unknown);
    if (filtrado == QStringLiteral(",")) codigo = Qt::Key_Comma;
    QKeyEvent trocado(QEvent::KeyPress, codigo, tecla->modifiers(), filtrado, tecla->isAutoRepeat(),
                      static_cast<quint16>(filtrado.size()));
    m_reenviando = true;
    // sendEvent delivers at once, so the flag is back to false before the original key is
    // swallowed.
    QCoreApplication::sendEvent(objeto, &trocado);
    m_reenviando = false;
    return true;
}
