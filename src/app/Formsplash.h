#pragma once
// The splash screen shown at start: the product, where to look for updates, and the switch that stops it
// from being shown at later starts.

#include "widgets/Janelasuave.h"

#include <QUrl>

#include <functional>

class CPainelSuave;
class QCheckBox;
class QLabel;
class QPushButton;

class TTelaSplash : public CDialogoSuave {
    Q_OBJECT
public:
    explicit TTelaSplash(QWidget* pai = nullptr);

    void FormShow();
    // Stores the switch ("0" when the box is checked, else "1") and closes.
    void Button1Click();
    // Opens the program's web page in the default browser.
    void Label2Click();

    // The web address shown, and the page the link opens.
    static QUrl ObterEnderecoExibido();
    static QUrl ObterPaginaAtualizacoes();

    // Tests: receive the address instead of the browser; an empty function restores the browser.
    using Abridor = std::function<void(const QUrl&)>;
    static void DefinirAbridor(Abridor abridor);

    CPainelSuave* PanelWizard = nullptr;
    QLabel* Image18 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
