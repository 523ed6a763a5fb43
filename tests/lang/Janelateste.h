/*
 * Every child is made through Criar, so each has the object name that a language file's entries
 * are matched on, and starts with a design text that tests compare against to see whether a
 * translation changed it. Ler finds a child by name, then picks what to read first by the field
 * asked for and then by the child's kind. Componente gives tests a typed pointer to alter a text
 * before a switch. All children and actions are parented to the window and are destroyed with it.
 */
#pragma once
// A small window named "TelaTeste" with one component of every kind that a language file translates,
// each with its design text, and a reader of any component's texts for the tests.

#include "widgets/Controlessuaves.h"
#include "widgets/Textoabreviado.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

// The window's own object name and title count as texts too: a form entry names the window, and
// its children are found beneath it.
class CJanelaTeste : public QWidget {
public:
    CJanelaTeste() {
        setObjectName("TelaTeste");
        setWindowTitle("design");
        Criar<QLabel>("LabelVersao", "Versão design");
        Criar<QLabel>("Label2", "Label2 design");
        Criar<QLabel>("Label3", "Label3 design");
        Criar<QPushButton>("BitBtnOK", "OK");
        Criar<QPushButton>("Button2", "Button2 design");
        Criar<QPushButton>("Button3", "Cancelar");
        Criar<QPushButton>("Button4", "Button4 design");
        Criar<QCheckBox>("CheckBox1", "CheckBox1 design");
        // A box that cuts its text in its middle, in the room of the alarms' recipients.
        Criar<CCaixaMarcacaoAbreviada>("CheckMail0", "Mail01")->setGeometry(0, 0, 190, 20);
        auto* grupo = new QGroupBox("GroupBox1 design", this);
        grupo->setObjectName("GroupBox1");
        auto* combo1 = Criar<QComboBox>("ComboBox1");
        combo1->addItems({"a", "b", "c", "d", "e"});
        // Filling an empty combo selects index 0, so starting at 1 makes an index set by a
        // translation distinguishable from the default one.
        combo1->setCurrentIndex(1);
        Criar<QComboBox>("ComboBox2")->addItems({"x", "y", "z"});
        auto* deslizador = Criar<CDeslizadorSuave>("AdvSmoothSlider1");
        deslizador->DefinirCaptionDesligado("Start");
        deslizador->DefinirCaptionLigado("Stop");
        Criar<CPainelSuave>("PanelWizard")->DefinirCaption("Painel design");
        Criar<CRotuloSuave>("AdvSmoothLabelTitulo")->DefinirCaption("Título design");
        auto* pager = Criar<CPaginadorAbas>("AdvSmoothTabPager1");
        // The tab pager's pages are built from their caption with no parent, so they are named
        // here and handed to AdicionarPagina rather than made by Criar.
        for (const char* nome : {"AdvSmoothTabPager11", "AdvSmoothTabPager12"}) {
            auto* pagina = new CPaginaAba(QString(nome) + " design");
            pagina->setObjectName(nome);
            pager->AdicionarPagina(pagina);
        }
        Criar<CTextoEstatico>("StaticText1")->DefinirCaption("Estático design");
        Criar<CEditRotulado>("LabeledEdit1")->DefinirCaptionRotulo("Rótulo design");
        Criar<QLineEdit>("Edit1")->setText("valor");
        auto* paginas = Criar<QTabWidget>("PageControl1");
        // These tab pages have no object names; only their titles are read, joined through the
        // "abas" field.
        for (const char* titulo : {"p0", "p1", "p2"}) paginas->addTab(new QWidget, titulo);
        auto* menu = Criar<QMenu>("MenuArquivo");
        menu->setTitle("Arquivo design");
        // Actions are parented to the window, not the menu alone, so findChild on the window
        // reaches them by name.
        for (const char* nome : {"MenuAbrir", "MenuSemTextos", "MenuNeto"}) {
            auto* acao = new QAction(QString(nome) + " design", this);
            acao->setObjectName(nome);
            menu->addAction(acao);
        }
    }

    // Gives null when no child of that name is of type T; the search goes through all descendants.
    template <class T>
    T* Componente(const char* nome) const {
        return findChild<T*>(nome);
    }

    // One text of a component: "texto", "dica", "itens" (joined by "|"), "indice", "desligado",
    // "ligado", "rotulo" (the bound label of a labelled edit) or "abas" (the tab titles joined by "|").
    QString Ler(const QString& nome, const QString& campo) const {
        // A QObject search finds widgets and actions alike, and the first match by name is used.
        QObject* o = findChild<QObject*>(nome);
        // A placeholder rather than an empty string, so a failed QCOMPARE shows why.
        if (!o) return "<no component>";
        if (campo == "dica") {
            if (auto* a = qobject_cast<QAction*>(o)) return a->toolTip();
            // Anything that is not an action is treated as a widget here.
            return static_cast<QWidget*>(o)->toolTip();
        }
        if (campo == "itens") {
            // The fields from here on presume the component is of the kind the field reads.
            auto* c = qobject_cast<QComboBox*>(o);
            QStringList itens;
            for (int i = 0; i < c->count(); ++i) itens << c->itemText(i);
            return itens.join('|');
        }
        if (campo == "indice") return QString::number(qobject_cast<QComboBox*>(o)->currentIndex());
        if (campo == "desligado") return qobject_cast<CDeslizadorSuave*>(o)->ObterCaptionDesligado();
        if (campo == "ligado") return qobject_cast<CDeslizadorSuave*>(o)->ObterCaptionLigado();
        if (campo == "rotulo") return qobject_cast<CEditRotulado*>(o)->ObterRotulo()->text();
        if (campo == "abas") {
            auto* t = qobject_cast<QTabWidget*>(o);
            QStringList abas;
            for (int i = 0; i < t->count(); ++i) abas << t->tabText(i);
            return abas.join('|');
        }
        // Kinds are tried in this order and the first cast that succeeds decides the text.
        if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
        if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
        if (auto* p = qobject_cast<CPainelSuave*>(o)) return p->ObterCaption();
        if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
        if (auto* p = qobject_cast<CPaginaAba*>(o)) return p->ObterCaption();
        if (auto* e = qobject_cast<QLineEdit*>(o)) return e->text();
        if (auto* m = qobject_cast<QMenu*>(o)) return m->title();
        if (auto* a = qobject_cast<QAction*>(o)) return a->text();
        return "<unknown kind>";
    }

private:
    // The text goes to the constructor only when T takes (QString, QWidget*) and a text was given.
    // A null QString means none, while an empty one is still passed. For example, QLabel with
    // "Label2 design" becomes new QLabel(text, this), and QComboBox becomes new QComboBox(this).
    template <class T>
    T* Criar(const char* nome, const QString& texto = QString()) {
        T* w;
        if constexpr (std::is_constructible_v<T, QString, QWidget*>) {
            w = texto.isNull() ? new T(this) : new T(texto, this);
        } else {
            w = new T(this);
        }
        w->setObjectName(nome);
        return w;
    }
};
