#pragma once
// Checks of a window's input controls and the key filter that edit fields carry. The checks read the
// control's text and apply the text checks of core/Verificaconsistencias.h.

#include "core/Verificaconsistencias.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// The text a control holds: an edit's text, a combo box's current text, a memo's plain text, else the
// widget's "text" property (so labelled edits of ours work as well). Empty for a null control.
QString ObterTextoControle(const QWidget* controle);

// VerificarTextoNumerico on the control's text. The sixth argument is not looked at.
bool VerificarCampoNumerico(const QWidget* controle, int tipo, float minimo, float maximo, bool verificarFaixa,
                            int ignorado, bool verificarVazio);
// The IPv4 check on a field's text; modes 0 and 1 check, any other mode fails.
bool VerificarCampoIP(const QWidget* campo, int modo);

// Applies a key filter to the characters typed into a field (edit, editable combo box, memo). Keys that
// type no character (arrows, Delete) and the dialog keys (Tab, Enter, Escape) are not filtered. Pasted
// text is not filtered either. The filter belongs to the field and goes with it.
class CFiltroTecla : public QObject {
    Q_OBJECT
public:
    using Filtro = std::function<void(QChar& tecla, const QString& textoAtual)>;
    enum class Tipo { NomeArquivo, Numerica, Decimal, DecimalVirgula, Tag };

    static CFiltroTecla* Instalar(QWidget* campo, Tipo tipo);
    static CFiltroTecla* Instalar(QWidget* campo, Filtro filtro);
    static Filtro ObterFiltro(Tipo tipo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    CFiltroTecla(QWidget* campo, Filtro filtro);
    QWidget* m_campo;
    Filtro m_filtro;
    bool m_reenviando = false;
};
