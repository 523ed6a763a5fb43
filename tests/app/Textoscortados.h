#pragma once
// Texts cut on screen: every label, button, check box, radio button, group box title, tab, panel caption,
// slider caption and drop-down list's text of a window that is on screen, measured with its own font and its
// style's margins against the room its control gives it (a label that wraps: the height of its lines) and
// against the room of the controls it lies in, which clip what passes their edges. A control that cuts its
// text in the middle to fit (widgets/Textoabreviado.h) is measured by what it draws.

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

class CTextosCortados {
public:
    // Texts the program writes into a control while it runs (a value read off the device, a count, a date):
    // each is measured in the control as well as the one it shows when measured.
    void DefinirValores(QWidget* controle, const QStringList& textos);

    // Measures every control of `janela` on screen; `onde` names what the window showed (a page, a state),
    // for the findings.
    void Verificar(QWidget* janela, const QString& onde = QString());

    // One line per finding, each once however often it was met: the window and what it showed, the control,
    // its text and the room it needs against the room it has.
    QStringList Achados() const;

    // Where `controle` draws `texto`, in its own coordinates, with the room its style gives around it; an
    // empty rectangle for a control that shows no text.
    static QRect AreaTexto(QWidget* controle, const QString& texto);

private:
    void Medir(QWidget* janela, QWidget* controle, const QString& texto, const QString& onde);
    void Anotar(const QString& achado, const QString& onde);

    QHash<QWidget*, QPair<QPointer<QWidget>, QStringList>> m_valores;
    QMap<QString, QString> m_achados;  // finding -> where it was first met
    QStringList m_ordem;               // the findings in the order met
};
