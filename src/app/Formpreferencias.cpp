/*
 * The preferences screen lays out five start-up actions as radio buttons and an editable language
 * list, then fills them from stored preferences each time the program shows it. The radio button's
 * position is the stored action number: the first button is 0, the last is 4. OK writes that
 * number back, asks the language manager to switch to the chosen text, stores the language only
 * when the switch succeeds, and closes accepted. The language list starts empty and gets its items
 * from elsewhere before the screen is loaded.
 */
#include "app/Formpreferencias.h"

#include "app/Gerenciadoraplicacao.h"
#include "core/Chavespreferencias.h"
#include "core/Gerenciadorpreferencias.h"
#include "lang/Gerenciadoridioma.h"
#include "widgets/Controlessuaves.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

TTelaPreferencias::TTelaPreferencias(QWidget* pai)
    : CDialogoSuave(QStringLiteral("TelaPreferencias"), QSize(539, 310), pai) {
    setWindowTitle(QStringLiteral("Preferências"));
    AdvSmoothLabelRegistros =
        CriarTituloJanela(this, QStringLiteral("AdvSmoothLabelRegistros"), QStringLiteral("Preferências"));

    auto negrito = [](QLabel* rotulo) {
        QFont fonte = rotulo->font();
        fonte.setBold(true);
        rotulo->setFont(fonte);
    };
    Label1 = new QLabel(QStringLiteral("Ao iniciar"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(30, 58, 220, 22);
    negrito(Label1);

    // The order of these texts gives the action numbers 0 to 4 that CarregarPreferencias and
    // BitBtnOKClick read and write; the main window runs the same numbers at start-up.
    const QString textos[] = {QStringLiteral("Não executar ação"), QStringLiteral("Ler configuração"),
                              QStringLiteral("Abrir última configuração"), QStringLiteral("Coletar memória"),
                              QStringLiteral("Abrir tela de diagnóstico")};
    QRadioButton** botoes[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4, &RadioButton5};
    for (int i = 0; i < 5; ++i) {
        auto* botao = new QRadioButton(textos[i], this);
        botao->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        // Rows 30 px apart: the buttons sit at y 88, 118, 148, 178 and 208.
        botao->setGeometry(44, 88 + 30 * i, 240, 24);
        *botoes[i] = botao;
    }
    RadioButton1->setChecked(true);

    auto* separador = new QFrame(this);
    separador->setFrameShape(QFrame::VLine);
    separador->setFrameShadow(QFrame::Sunken);
    separador->setGeometry(300, 62, 2, 170);

    Label2 = new QLabel(QStringLiteral("Idioma default"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(326, 58, 190, 22);
    negrito(Label2);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // Typed text is never added as an item, so the list holds only the languages put in from
    // outside.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setGeometry(340, 88, 170, 26);

    BitBtnOK = CriarBotao(this, QStringLiteral("BitBtnOK"), QStringLiteral("OK"), QStringLiteral("Ok"));
    BitBtnOK->setGeometry(309, 262, 100, 30);
    BitBtnOK->setDefault(true);
    BitBtnCancelar =
        CriarBotao(this, QStringLiteral("BitBtnCancelar"), QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    BitBtnCancelar->setGeometry(419, 262, 100, 30);
    // Only OK runs inside ExecutarProtegido, since it writes preferences and switches the
    // language; Cancel only closes.
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { ExecutarProtegido(this, [this] { BitBtnOKClick(); }); });
    connect(BitBtnCancelar, &QPushButton::clicked, this, [this] { BitBtnCancelarClick(); });
}

void TTelaPreferencias::showEvent(QShowEvent* evento) {
    CDialogoSuave::showEvent(evento);
    // Showings the window system brings on its own, such as a restore after minimizing, do not
    // reload the screen, so the user's unsaved choices survive them.
    if (!evento->spontaneous()) FormShow();
}

void TTelaPreferencias::FormShow() {
    Aplicacao->GerenciadorIdioma->AplicarIdioma(this);
    CarregarPreferencias();
}

void TTelaPreferencias::CarregarPreferencias() {
    bool numero = false;
    const int acao = Aplicacao->GerenciadorPreferencias->ObterPreferencia(SEC_PREFERENCIAS_ACAO, KEY_ACTION)
                         .trimmed()
                         .toInt(&numero);
    // A value that is not a number, or a number outside 1 to 4, checks the first button, "no
    // action".
    switch (numero ? acao : 0) {
    case 1: RadioButton2->setChecked(true); break;
    case 2: RadioButton3->setChecked(true); break;
    case 3: RadioButton4->setChecked(true); break;
    case 4: RadioButton5->setChecked(true); break;
    default: RadioButton1->setChecked(true); break;
    }

    const QString atual = Aplicacao->GerenciadorIdioma->ObterIdioma();
    int indice = -1;
    for (int i = 0; i < ComboBox1->count(); ++i) {
        if (ComboBox1->itemText(i).compare(atual, Qt::CaseInsensitive) == 0) {
            indice = i;
            break;
        }
    }
    // No case-insensitive match gives index -1; the edit text is then cleared so the editable
    // field shows no stale name.
    ComboBox1->setCurrentIndex(indice);
    if (indice < 0) ComboBox1->setEditText(QString());
}

void TTelaPreferencias::BitBtnOKClick() {
    int acao = 0;
    const QRadioButton* botoes[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5};
    // The index of the first checked button is the number stored; with none checked it stays 0.
    for (int i = 0; i < 5; ++i) {
        if (botoes[i]->isChecked()) {
            acao = i;
            break;
        }
    }
    CGerenciadorPreferencias* preferencias = Aplicacao->GerenciadorPreferencias;
    preferencias->DefinirPreferencia(SEC_PREFERENCIAS_ACAO, KEY_ACTION, QString::number(acao));

    const QString idioma = ComboBox1->currentText();
    // The text is taken as shown, typed or picked; the screen closes accepted whether or not the
    // switch succeeded.
    if (Aplicacao->GerenciadorIdioma->TrocarIdioma(idioma, this))
        preferencias->DefinirPreferencia(SEC_IDIOMA, KEY_IDIOMA, idioma);
    accept();
}

void TTelaPreferencias::BitBtnCancelarClick() { reject(); }
