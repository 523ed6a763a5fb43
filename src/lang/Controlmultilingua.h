#pragma once
// Sets the texts that a language file gives on a window's components.
//
// A component is found among the objects the window owns (its whole child tree, menus' actions
// included) by its objectName, ignoring ASCII case; where two names differ only in case, the one met
// first in the tree (children in creation order, depth first) wins. The group's kind tells what the
// component must be; a component of another kind is left alone:
//
//   MAINMENU                               QAction (text, hint) or QMenu (title, hint)
//   RADIOBUTTON, BOTOES_CONFIRM,
//   BOTOES_CONFIG, BUTTONS, GROUPBOXES     a captioned control (button, check box, radio button,
//                                          group box, label, CPainelSuave): caption and hint
//   LABELS                                 the same, but an empty caption keeps the caption it had
//   COMBOBOXES                             QComboBox: items replaced only when the entry names items
//   EDIT, LISTBOXES, TREEVIEWS             any widget: hint only
//   LABELEDEDITS                           CEditRotulado: its bound label's caption, the edit's hint
//   TMSPANELS                              CPainelSuave: caption
//   ADVSMOOTHLABEL                         CRotuloSuave: caption
//   ADVSMOOTHTABPAGER                      CPaginaAba (the entry names the page): caption
//   ADVSMOOTHSLIDER                        CDeslizadorSuave: off caption := CAPTION, on caption := HINT
//   TSTATICTEXT                            CTextoEstatico: caption
//   TABBEDNOTEBOOKS                        QTabWidget: tab titles by index
//
// "VER_NUMBER_INFO" becomes the version number in titles, captions and hints, not in combo items or
// page titles.

#include "lang/Multilingua.h"

class QObject;
class QWidget;

class CMultilinguaForm {
public:
    void AplicarTextos(QWidget* janela, TiposComponentes tipo, MapaTextos textos);
    void AplicarTitulo(QWidget* janela, const QString& texto);
    void AplicarPaginas(QWidget* janela, MapaNotebooks notebooks);

    // The first object the window owns whose name equals `nome` ignoring ASCII case; null when none.
    static QObject* LocalizarComponente(QWidget* janela, const QString& nome);
};
