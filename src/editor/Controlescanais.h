#pragma once
// Small builders of the controls of the channel list pages (remote channels, virtual channels, alarms):
// every control gets its component name, which form translation and the tests find it by.

#include "widgets/Controlessuaves.h"
#include "widgets/Criacaocontroles.h"
#include "widgets/Janelasuave.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <functional>

namespace ControlesCanais {

using CriacaoControles::Criar;
using CriacaoControles::CriarEdit;
using CriacaoControles::CriarGrupo;
using CriacaoControles::CriarLista;
using CriacaoControles::CriarTexto;

inline QLabel* CriarRotulo(QWidget* pai, const char* nome, const QString& texto, QRect geometria) {
    return Criar<QLabel>(pai, nome, texto, geometria);
}

// Digits only, pasted text included.
inline void SomenteDigitos(QLineEdit* edit) {
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
}

// A speed button of a page: no focus of its own, so Enter in a field presses none of them.
inline QPushButton* CriarBotaoPagina(QWidget* pai, const char* nome, const QString& texto, QRect geometria) {
    auto* botao = Criar<QPushButton>(pai, nome, geometria);
    botao->setText(texto);
    botao->setAutoDefault(false);
    return botao;
}

// Runs `tratador` when the button is clicked, as every event handler of the program runs.
inline void LigarBotao(QWidget* janela, QPushButton* botao, std::function<void()> tratador) {
    QObject::connect(botao, &QPushButton::clicked, janela,
                     [janela, tratador = std::move(tratador)] { ExecutarProtegido(janela, tratador); });
}

// A list that shows the entry under the cursor when the user releases a moving key in it (Up, Down and
// the like) or Enter, as a click does.
class CTeclasLista : public QObject {
public:
    CTeclasLista(QAbstractItemView* lista, std::function<void()> aoSoltar)
        : QObject(lista), m_AoSoltar(std::move(aoSoltar)) {
        lista->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyRelease) {
            switch (static_cast<QKeyEvent*>(evento)->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_Return:
            case Qt::Key_Enter: m_AoSoltar(); break;
            default: break;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> m_AoSoltar;
};

}  // namespace ControlesCanais
