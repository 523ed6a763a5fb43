#pragma once
// Sets the texts that a language file gives on a window's components. The texts come as the language file's
// reader (lang/Multilingua.h) hands them over, in the types below; this unit knows nothing of the file.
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

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class QObject;
class QWidget;

// The version number that the placeholder "VER_NUMBER_INFO" of a language file stands for.
inline constexpr char VERSAO_PROGRAMA[] = "1.2.2";
QString SubstituirVersao(QString texto);

// The kind of a component group of a window element, by its tag.
enum class TiposComponentes : int16_t {
    CAMPOS_FIXOS = 4,
    TABBEDNOTEBOOKS = 5,
    MAINMENU = 6,
    RADIOBUTTON = 7,
    BOTOES_CONFIRM = 8,
    BOTOES_CONFIG = 9,
    BUTTONS = 10,
    LABELS = 11,
    GROUPBOXES = 12,
    COMBOBOXES = 13,
    EDIT = 26,
    LABELEDEDITS = 27,
    TMSPANELS = 28,
    ADVSMOOTHLABEL = 29,
    ADVSMOOTHTABPAGER = 30,
    ADVSMOOTHSLIDER = 31,
    TSTATICTEXT = 32,
    LISTBOXES = 34,
    TREEVIEWS = 36,
};

// The texts of one component; `itens` only for a COMBOBOXES entry that named at least one item.
struct _t_strc_fields {
    QString caption;
    QString hint;
    std::optional<QStringList> itens;
};

using MapaTextos = QMap<QString, _t_strc_fields>;  // component name -> texts
using MapaPaginas = QMap<int32_t, QString>;        // page index -> page title
using MapaNotebooks = QMap<QString, MapaPaginas>;  // notebook name -> pages

class CMultilinguaForm {
public:
    void AplicarTextos(QWidget* janela, TiposComponentes tipo, MapaTextos textos);
    void AplicarTitulo(QWidget* janela, const QString& texto);
    void AplicarPaginas(QWidget* janela, MapaNotebooks notebooks);

    // The first object the window owns whose name equals `nome` ignoring ASCII case; null when none.
    static QObject* LocalizarComponente(QWidget* janela, const QString& nome);
};
