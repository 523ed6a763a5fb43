#pragma once
// The e-mail recipients of the device's alarm messages: a small dialog in which the user adds and removes
// addresses (at most ten, the device's slots). The caller hands the list in, shows the dialog and takes
// the list back when it closes, however it was closed: "Fechar", the title bar's close button and Escape
// all hand back the list as it is shown.
//
// Besides the list the dialog tells where each recipient came from (its position in the list handed in,
// -1 for one added), so that whatever names recipients by position (the alarms) can follow them.

#include "connection/Servicostelas.h"
#include "messages/Mapamensagens.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class CEditRotulado;
class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

class TTelaDestinatarios : public QDialog {
    Q_OBJECT
public:
    explicit TTelaDestinatarios(const T_servicos_telas& servicos, QWidget* pai = nullptr);

    // Replaces the dialog's list; every recipient keeps its position as its origin.
    void DefinirDestinatarios(const QStringList& destinatarios);
    QStringList ObterDestinatarios() const { return m_Destinatarios; }
    // For every recipient of ObterDestinatarios, its position in the list last handed in (-1: added).
    QList<int> ObterOrigens() const { return m_Origens; }

    void FormShow();
    void SpeedButton2Click();          // "&Adicionar"
    void SpeedButton3Click();          // "&Remover"
    void Deletarselecionados1Click();  // context menu "Deletar selecionados"
    void BitBtn1Click();               // "&Fechar"

    QGroupBox* GroupBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    CEditRotulado* LabeledEdit1 = nullptr;
    QLabel* Image28 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Deletarselecionados1 = nullptr;

public slots:
    // Escape and the title bar's close button end here: they close as "Fechar" does.
    void reject() override;

public:
    // Showing places it first: over the window that opened it (the editor), else as CentralizarJanela does.
    void setVisible(bool visivel) override;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The list box's entries become the list (after a removal and on closing).
    void ReconstruirLista();
    void RemoverSelecionados();
    // Closing by any route: the edit is cleared and the list taken from the list box.
    void Concluir();

    QStringList m_Destinatarios;
    QList<int> m_Origens;
    T_servicos_telas m_Servicos;
    MapaMensagens m_Mensagens;
};
