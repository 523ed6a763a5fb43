#pragma once
// Checks of input fields and key filters for edit fields. They return true or false, or change the key;
// none shows anything.

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// The text a control holds: an edit's text, a combo box's current text, a memo's plain text, else the
// widget's "text" property (so labelled edits of ours work as well). Empty for a null control.
QString ObterTextoControle(const QWidget* controle);

// Kinds of field for VerificarCampoNumerico: 0 edit, 1 labelled edit, 2 combo box, 4 memo.
// Kinds 0-2: with `verificarVazio` an empty text fails; with `verificarFaixa` the text (first "." taken
// as ",") must read as a number with the decimal comma and lie within minimo..maximo, both included.
// Kind 4: only the empty check. Any other kind passes. The sixth argument is not looked at.
bool VerificarCampoNumerico(const QWidget* controle, int tipo, float minimo, float maximo, bool verificarFaixa,
                            int ignorado, bool verificarVazio);
// The same check on a text.
bool VerificarTextoNumerico(const QString& texto, int tipo, float minimo, float maximo, bool verificarFaixa,
                            bool verificarVazio);

// Dotted IPv4 address: four fields of up to three digits separated by "." (blanks before a field skipped,
// anything after the fourth ignored), each at most 255, the first not 0. An empty text fails.
bool VerificarTextoIP(const QString& texto);
// The IPv4 check on a field's text; modes 0 and 1 check, any other mode fails.
bool VerificarCampoIP(const QWidget* campo, int modo);
// True when the text holds an "@" and a "." somewhere from the first "@" on.
bool VerificarEmail(const QString& texto);

// Key filters: the key is left alone or set to 0 (dropped). Control keys let through where listed:
// 3 Ctrl+C, 8 backspace, 22 Ctrl+V, 32 blank.
// Drops " * / : < > ? \ | and lets every other key through.
void FiltrarTeclaNomeArquivo(QChar& tecla);
// Digits, ".", 3, 8, 22, 32.
void FiltrarTeclaNumerica(QChar& tecla);
// Digits, ",", "-", ".", 3, 8, 22, 32; a "," or "." is dropped when the text already holds either.
void FiltrarTeclaDecimal(QChar& tecla, const QString& textoAtual);
// Digits, ",", "-", 3, 8, 22, 32; a "." becomes ",".
void FiltrarTeclaDecimalVirgula(QChar& tecla);

// Applies a key filter to the characters typed into a field (edit, editable combo box, memo). Keys that
// type no character (arrows, Delete) and the dialog keys (Tab, Enter, Escape) are not filtered. Pasted
// text is not filtered either. The filter belongs to the field and goes with it.
class CFiltroTecla : public QObject {
    Q_OBJECT
public:
    using Filtro = std::function<void(QChar& tecla, const QString& textoAtual)>;
    enum class Tipo { NomeArquivo, Numerica, Decimal, DecimalVirgula };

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
