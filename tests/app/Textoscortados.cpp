#include "Textoscortados.h"

#include "widgets/Controlessuaves.h"
#include "widgets/Textoabreviado.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>

namespace {

// The text a control shows; empty for one that shows none (a picture, an icon alone). A control that cuts its
// text in the middle to fit shows what it draws.
QString TextoMostrado(QWidget* controle) {
    if (auto* abreviada = qobject_cast<CCaixaMarcacaoAbreviada*>(controle)) return abreviada->ObterTextoMostrado();
    if (auto* lista = qobject_cast<QComboBox*>(controle)) {
        if (auto* abreviado = qobject_cast<CEditAbreviado*>(lista->lineEdit())) return abreviado->ObterTextoMostrado();
        return lista->currentText();
    }
    if (auto* rotulo = qobject_cast<QLabel*>(controle)) {
        if (!rotulo->pixmap().isNull() || rotulo->movie()) return {};
        return rotulo->text();
    }
    if (auto* ferramenta = qobject_cast<QToolButton*>(controle)) {
        const bool soIcone = ferramenta->toolButtonStyle() == Qt::ToolButtonIconOnly ||
                             ferramenta->toolButtonStyle() == Qt::ToolButtonFollowStyle;
        if (soIcone && !ferramenta->icon().isNull()) return {};
        return ferramenta->text();
    }
    if (auto* botao = qobject_cast<QAbstractButton*>(controle)) return botao->text();
    if (auto* grupo = qobject_cast<QGroupBox*>(controle)) return grupo->title();
    if (auto* painel = qobject_cast<CPainelSuave*>(controle)) return painel->ObterCaption();
    if (auto* deslizador = qobject_cast<CDeslizadorSuave*>(controle)) return deslizador->ObterCaptionAtual();
    return {};
}

// The control's own text, whole: a control that cuts its text shows less.
QString TextoControle(QWidget* controle) {
    if (auto* abreviada = qobject_cast<CCaixaMarcacaoAbreviada*>(controle)) return abreviada->text();
    if (auto* lista = qobject_cast<QComboBox*>(controle)) return lista->currentText();
    return TextoMostrado(controle);
}

// Puts `texto` into the control as the program would.
void DefinirTexto(QWidget* controle, const QString& texto) {
    if (auto* rotulo = qobject_cast<QLabel*>(controle))
        rotulo->setText(texto);
    else if (auto* botao = qobject_cast<QAbstractButton*>(controle))
        botao->setText(texto);
    else if (auto* grupo = qobject_cast<QGroupBox*>(controle))
        grupo->setTitle(texto);
    else if (auto* painel = qobject_cast<CPainelSuave*>(controle))
        painel->DefinirCaption(texto);
    else if (auto* lista = qobject_cast<QComboBox*>(controle); lista && lista->isEditable())
        lista->setEditText(texto);
}

// A control by its component name; an edit's bound label by its edit's.
QString Nome(const QWidget* w) {
    if (!w->objectName().isEmpty()) return w->objectName();
    if (auto* rotulo = qobject_cast<const QLabel*>(w); rotulo && rotulo->buddy())
        return Nome(rotulo->buddy()) + " label";
    const QString classe = QString::fromLatin1(w->metaObject()->className());
    return w->parentWidget() ? Nome(w->parentWidget()) + "/" + classe : classe;
}

// The width a push button needs for its text and icon: its style draws them side by side, centred in the
// button's contents (inside its bevel and padding), and cuts what passes that room.
int LarguraBotao(QPushButton* botao) {
    QStyleOptionButton opcao;
    opcao.initFrom(botao);
    if (botao->isFlat()) opcao.features |= QStyleOptionButton::Flat;
    if (botao->menu()) opcao.features |= QStyleOptionButton::HasMenu;
    if (botao->autoDefault()) opcao.features |= QStyleOptionButton::AutoDefaultButton;
    if (botao->isDefault()) opcao.features |= QStyleOptionButton::DefaultButton;
    opcao.text = botao->text();
    opcao.icon = botao->icon();
    opcao.iconSize = botao->iconSize();
    const QRect conteudo = botao->style()->subElementRect(QStyle::SE_PushButtonContents, &opcao, botao);
    int largura = botao->fontMetrics().size(Qt::TextShowMnemonic, botao->text()).width();
    if (!botao->icon().isNull()) largura += opcao.iconSize.width() + 4;
    if (botao->menu()) largura += botao->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opcao, botao);
    return largura + botao->width() - conteudo.width();
}

// Where a group box's style puts its title when the box is as wide as it could wish, with as much room
// after it as before.
int LarguraTitulo(QGroupBox* grupo) {
    QStyleOptionGroupBox opcao;
    opcao.initFrom(grupo);
    opcao.text = grupo->title();
    opcao.lineWidth = 1;
    opcao.textAlignment = Qt::AlignLeft;
    opcao.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (grupo->isCheckable()) opcao.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (grupo->isFlat()) opcao.features |= QStyleOptionFrame::Flat;
    opcao.rect = QRect(0, 0, 100000, grupo->height());
    const QRect rotulo = grupo->style()->subControlRect(QStyle::CC_GroupBox, &opcao, QStyle::SC_GroupBoxLabel, grupo);
    const QRect marca = grupo->isCheckable() ? grupo->style()->subControlRect(QStyle::CC_GroupBox, &opcao,
                                                                              QStyle::SC_GroupBoxCheckBox, grupo)
                                             : rotulo;
    const int inicio = std::min(rotulo.left(), marca.left());
    return inicio + (rotulo.right() + 1 - inicio) + inicio;
}

// A control within a scrolled view is clipped on purpose: the view scrolls to it.
bool VerificarRolado(const QWidget* w) {
    for (const QWidget* a = w->parentWidget(); a; a = a->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(a->parentWidget()); area && area->viewport() == a)
            return true;
    return false;
}

}  // namespace

QRect CTextosCortados::AreaTexto(QWidget* controle, const QString& texto) {
    if (texto.isEmpty()) return {};
    controle->ensurePolished();
    const QFontMetrics fm = controle->fontMetrics();
    const QRect r = controle->rect();
    const auto centrada = [&](QSize tamanho) {
        return QStyle::alignedRect(controle->layoutDirection(), Qt::AlignCenter, tamanho, r);
    };
    if (auto* rotulo = qobject_cast<QLabel*>(controle)) {
        if (rotulo->wordWrap()) {
            // Its lines across its width, as high as they come, where its alignment puts them.
            const QSize linhas(r.width(), rotulo->heightForWidth(r.width()));
            const Qt::Alignment vertical = rotulo->alignment() & Qt::AlignVertical_Mask;
            return QStyle::alignedRect(controle->layoutDirection(), vertical | Qt::AlignLeft, linhas, r);
        }
        return QStyle::alignedRect(controle->layoutDirection(), rotulo->alignment(), rotulo->sizeHint(), r);
    }
    // A button's text needs its line's height; what more the style would like above and below it is no
    // text cut.
    const int linha = fm.height();
    if (auto* botao = qobject_cast<QAbstractButton*>(controle);
        qobject_cast<QCheckBox*>(controle) || qobject_cast<QRadioButton*>(controle)) {
        // Its indicator, then the text, measured as its size is.
        QStyleOptionButton opcao;
        opcao.initFrom(botao);
        opcao.text = texto;
        opcao.icon = botao->icon();
        opcao.iconSize = botao->iconSize();
        QSize conteudo = botao->style()->itemTextRect(fm, QRect(), Qt::TextShowMnemonic, false, texto).size();
        if (!botao->icon().isNull())
            conteudo = QSize(conteudo.width() + opcao.iconSize.width() + 4,
                             std::max(conteudo.height(), opcao.iconSize.height()));
        const auto tipo = qobject_cast<QCheckBox*>(controle) ? QStyle::CT_CheckBox : QStyle::CT_RadioButton;
        const int largura = botao->style()->sizeFromContents(tipo, &opcao, conteudo, botao).width();
        return {0, (r.height() - linha) / 2, largura, linha};
    }
    if (auto* lista = qobject_cast<QComboBox*>(controle)) {
        // The field its style gives the text, less the margins the field (or the list's own drawing) keeps
        // about it.
        QStyleOptionComboBox opcao;
        opcao.initFrom(lista);
        opcao.editable = lista->isEditable();
        opcao.frame = lista->hasFrame();
        const QRect campo =
            lista->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, lista);
        const int margens = lista->isEditable() ? 4 : 2;
        return {0, (r.height() - linha) / 2, r.width() - campo.width() + fm.horizontalAdvance(texto) + margens, linha};
    }
    if (auto* botao = qobject_cast<QPushButton*>(controle)) return centrada({LarguraBotao(botao), linha});
    if (qobject_cast<QToolButton*>(controle)) return centrada({controle->sizeHint().width(), linha});
    if (auto* deslizador = qobject_cast<CDeslizadorSuave*>(controle)) {
        // Its caption is drawn beside the knob, which is about as wide as the slider is high.
        const int caption = std::max(fm.horizontalAdvance(deslizador->ObterCaptionDesligado()),
                                     fm.horizontalAdvance(deslizador->ObterCaptionLigado()));
        return centrada({caption + r.height() - 2, linha});
    }
    if (auto* grupo = qobject_cast<QGroupBox*>(controle)) return {0, 0, LarguraTitulo(grupo), linha};
    if (qobject_cast<CPainelSuave*>(controle)) {
        // Painted bold, 8 pixels in from either side of its band.
        QFont negrito = controle->font();
        negrito.setBold(true);
        return {0, 0, QFontMetrics(negrito).horizontalAdvance(texto) + 16, linha};
    }
    return {};
}

void CTextosCortados::DefinirValores(QWidget* controle, const QStringList& textos) {
    m_valores[controle] = {controle, textos};
}

void CTextosCortados::Verificar(QWidget* janela, const QString& onde) {
    const QString local = onde.isEmpty() ? janela->objectName() : janela->objectName() + " (" + onde + ")";
    for (QWidget* controle : janela->findChildren<QWidget*>()) {
        if (!controle->isVisible() || controle->isWindow() || VerificarRolado(controle)) continue;
        if (auto* abas = qobject_cast<QTabBar*>(controle)) {
            // Tabs that do not all fit scroll: those past the bar's end are out of sight.
            int direita = 0;
            for (int i = 0; i < abas->count(); ++i) {
                direita += abas->tabRect(i).width();
                if (direita > abas->width())
                    Anotar(QStringLiteral("%1 tab \"%2\": ends at %3 px, the bar has %4")
                               .arg(Nome(abas), abas->tabText(i).trimmed())
                               .arg(direita)
                               .arg(abas->width()),
                           local);
            }
            continue;
        }
        const QString atual = TextoMostrado(controle);
        const QString original = TextoControle(controle);
        if (atual.isEmpty() && !m_valores.contains(controle)) continue;
        if (!atual.isEmpty()) Medir(janela, controle, atual, local);
        const auto valores = m_valores.constFind(controle);
        if (valores == m_valores.cend() || !valores->first) continue;
        for (const QString& texto : valores->second) {
            DefinirTexto(controle, texto);
            Medir(janela, controle, TextoMostrado(controle), local);
        }
        DefinirTexto(controle, original);
    }
}

void CTextosCortados::Medir(QWidget* janela, QWidget* controle, const QString& texto, const QString& onde) {
    const QRect area = AreaTexto(controle, texto);
    if (area.isEmpty()) return;
    const QString nome = QStringLiteral("%1 \"%2\"").arg(Nome(controle), texto);
    if (area.width() > controle->width()) {
        Anotar(QStringLiteral("%1: needs %2 px wide, has %3").arg(nome).arg(area.width()).arg(controle->width()), onde);
        return;
    }
    if (area.height() > controle->height()) {
        Anotar(QStringLiteral("%1: needs %2 px high, has %3").arg(nome).arg(area.height()).arg(controle->height()),
               onde);
        return;
    }
    // Inside its own control, the text can still pass the edge of one that holds it.
    for (QWidget* pai = controle->parentWidget(); pai; pai = pai->parentWidget()) {
        const QRect noPai(controle->mapTo(pai, area.topLeft()), area.size());
        const QRect dentro = noPai.intersected(pai->rect());
        if (dentro != noPai) {
            const int fora = std::max({noPai.right() - pai->rect().right(), pai->rect().left() - noPai.left(),
                                       noPai.bottom() - pai->rect().bottom(), pai->rect().top() - noPai.top()});
            Anotar(QStringLiteral("%1: runs %2 px past the edge of %3").arg(nome).arg(fora).arg(Nome(pai)), onde);
            return;
        }
        if (pai == janela) break;
    }
}

void CTextosCortados::Anotar(const QString& achado, const QString& onde) {
    if (m_achados.contains(achado)) return;
    m_achados.insert(achado, onde);
    m_ordem << achado;
}

QStringList CTextosCortados::Achados() const {
    QStringList linhas;
    for (const QString& achado : m_ordem) linhas << m_achados.value(achado) + ": " + achado;
    return linhas;
}
