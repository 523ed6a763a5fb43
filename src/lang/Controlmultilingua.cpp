/*
 * Sets a window's captions, hints, combo items, title and tab titles from texts the language
 * reader has already parsed. AplicarTextos collects the window's object tree once per call. For
 * each entry it takes the first object whose name matches ignoring ASCII case, and AplicarEntrada
 * then sets what the group's kind allows. AplicarTitulo and AplicarPaginas handle the window title
 * and the notebooks, which AplicarEntrada skips.
 */
#include "lang/Controlmultilingua.h"

#include "widgets/Controlessuaves.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QWidget>

namespace {

// Only A to Z are folded, so "Botao" equals "BOTAO" but an accented capital still differs from its
// small letter; texts of different length never match.
bool IgualIgnorandoCaixaAscii(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a.at(i).unicode();
        char16_t y = b.at(i).unicode();
        if (x >= u'A' && x <= u'Z') x = char16_t(x + 32);
        if (y >= u'A' && y <= u'Z') y = char16_t(y + 32);
        if (x != y) return false;
    }
    return true;
}

// A control that shows a caption; false for any other kind of component.
bool DefinirCaptionControle(QObject* componente, const QString& caption) {
    // The kinds are tried in this order and the first match sets the caption.
    if (auto* botao = qobject_cast<QAbstractButton*>(componente)) {
        botao->setText(caption);
        return true;
    }
    if (auto* grupo = qobject_cast<QGroupBox*>(componente)) {
        grupo->setTitle(caption);
        return true;
    }
    if (auto* painel = qobject_cast<CPainelSuave*>(componente)) {
        painel->DefinirCaption(caption);
        return true;
    }
    if (auto* rotulo = qobject_cast<QLabel*>(componente)) {
        rotulo->setText(caption);
        return true;
    }
    return false;
}

// Must accept exactly the kinds DefinirCaptionControle sets, because the LABELS case uses it to
// decide on the hint even when the caption is empty.
bool VerificarCaptionControle(QObject* componente) {
    return qobject_cast<QAbstractButton*>(componente) || qobject_cast<QGroupBox*>(componente) ||
           qobject_cast<CPainelSuave*>(componente) || qobject_cast<QLabel*>(componente);
}

// Every case checks the object's kind first, so an entry naming an object of another kind changes
// nothing.
void AplicarEntrada(QObject* componente, TiposComponentes tipo, const _t_strc_fields& campos) {
    switch (tipo) {
    case TiposComponentes::MAINMENU:
        if (auto* acao = qobject_cast<QAction*>(componente)) {
            acao->setText(campos.caption);
            DefinirDica(acao, campos.hint);
        } else if (auto* menu = qobject_cast<QMenu*>(componente)) {
            menu->setTitle(campos.caption);
            DefinirDica(menu, campos.hint);
        }
        break;
    case TiposComponentes::RADIOBUTTON:
    case TiposComponentes::BOTOES_CONFIRM:
    case TiposComponentes::BOTOES_CONFIG:
    case TiposComponentes::BUTTONS:
    case TiposComponentes::GROUPBOXES:
        // The hint is set only when the caption could be, so a non-captioned object named here
        // keeps both.
        if (DefinirCaptionControle(componente, campos.caption)) DefinirDica(componente, campos.hint);
        break;
    case TiposComponentes::LABELS:
        // A label keeps its caption when the file leaves the caption empty (the window fills it).
        if (!VerificarCaptionControle(componente)) break;
        if (!campos.caption.isEmpty()) DefinirCaptionControle(componente, campos.caption);
        DefinirDica(componente, campos.hint);
        break;
    case TiposComponentes::COMBOBOXES:
        if (auto* combo = qobject_cast<QComboBox*>(componente)) {
            if (campos.itens) {
                // Replacing the items is not a choice of the user: no change signal, and the chosen
                // position stays where the new list has it.
                const QSignalBlocker bloqueio(combo);
                // Example: at index 3 with a new list of 2 items the combo ends with no selection
                // (-1); at index 1 it stays at 1.
                const int indice = combo->currentIndex();
                combo->clear();
                combo->addItems(*campos.itens);
                combo->setCurrentIndex(indice < combo->count() ? indice : -1);
            }
            DefinirDica(combo, campos.hint);
        }
        break;
    case TiposComponentes::EDIT:
    case TiposComponentes::LISTBOXES:
    case TiposComponentes::TREEVIEWS:
        // Non-widget objects such as actions get no hint here.
        if (qobject_cast<QWidget*>(componente)) DefinirDica(componente, campos.hint);
        break;
    case TiposComponentes::LABELEDEDITS:
        if (auto* edit = qobject_cast<CEditRotulado*>(componente)) {
            edit->DefinirCaptionRotulo(campos.caption);
            DefinirDica(edit, campos.hint);
        }
        break;
    case TiposComponentes::TMSPANELS:
        if (auto* painel = qobject_cast<CPainelSuave*>(componente)) painel->DefinirCaption(campos.caption);
        break;
    case TiposComponentes::ADVSMOOTHLABEL:
        if (auto* rotulo = qobject_cast<CRotuloSuave*>(componente)) rotulo->DefinirCaption(campos.caption);
        break;
    case TiposComponentes::ADVSMOOTHTABPAGER:
        if (auto* pagina = qobject_cast<CPaginaAba*>(componente)) pagina->DefinirCaption(campos.caption);
        break;
    case TiposComponentes::ADVSMOOTHSLIDER:
        if (auto* deslizador = qobject_cast<CDeslizadorSuave*>(componente)) {
            deslizador->DefinirCaptionDesligado(campos.caption);
            // The hint field becomes the on caption; the slider gets no tooltip.
            deslizador->DefinirCaptionLigado(campos.hint);
        }
        break;
    case TiposComponentes::TSTATICTEXT:
        if (auto* texto = qobject_cast<CTextoEstatico*>(componente)) texto->DefinirCaption(campos.caption);
        break;
    case TiposComponentes::CAMPOS_FIXOS:
    case TiposComponentes::TABBEDNOTEBOOKS: break;  // applied by AplicarTitulo and AplicarPaginas
    }
}

}  // namespace

// Every occurrence is replaced; the text is taken by copy.
QString SubstituirVersao(QString texto) {
    return texto.replace(QStringLiteral("VER_NUMBER_INFO"), QLatin1String(VERSAO_PROGRAMA));
}

QObject* CMultilinguaForm::LocalizarComponente(QWidget* janela, const QString& nome) {
    // An empty name would match any unnamed object, so it finds nothing.
    if (!janela || nome.isEmpty()) return nullptr;
    // findChildren walks the tree depth first, each object's children in the order they were added.
    const QList<QObject*> componentes = janela->findChildren<QObject*>();
    for (QObject* componente : componentes) {
        if (IgualIgnorandoCaixaAscii(componente->objectName(), nome)) return componente;
    }
    return nullptr;
}

void CMultilinguaForm::AplicarTextos(QWidget* janela, TiposComponentes tipo, MapaTextos textos) {
    if (!janela) return;
    // Each entry scans this whole list, so the work grows with entries times objects; entries that
    // match nothing are skipped silently.
    const QList<QObject*> componentes = janela->findChildren<QObject*>();
    // The table is in byte order of the names, so of two entries naming one component the one that
    // sorts later leaves its texts.
    for (auto it = textos.begin(); it != textos.end(); ++it) {
        // Placeholders are replaced in caption and hint only, never in combo items.
        it->caption = SubstituirVersao(it->caption);
        it->hint = SubstituirVersao(it->hint);
        QObject* alvo = nullptr;
        for (QObject* componente : componentes) {
            if (IgualIgnorandoCaixaAscii(componente->objectName(), it.key())) {
                alvo = componente;
                break;
            }
        }
        if (alvo) AplicarEntrada(alvo, tipo, *it);
    }
}

void CMultilinguaForm::AplicarTitulo(QWidget* janela, const QString& texto) {
    if (janela) janela->setWindowTitle(SubstituirVersao(texto));
}

void CMultilinguaForm::AplicarPaginas(QWidget* janela, MapaNotebooks notebooks) {
    for (auto it = notebooks.cbegin(); it != notebooks.cend(); ++it) {
        // Each notebook walks the tree again; a name that is not a QTabWidget is skipped.
        auto* abas = qobject_cast<QTabWidget*>(LocalizarComponente(janela, it.key()));
        if (!abas) continue;
        for (int i = 0; i < abas->count(); ++i) {
            const auto pagina = it->constFind(i);
            // Tabs without an entry keep their title, and entries past the last tab are ignored.
            if (pagina != it->cend()) abas->setTabText(i, *pagina);
        }
    }
}
