#pragma once
// Small builders of the controls of the channel list pages (remote channels, virtual channels, alarms):
// every control gets its component name, which form translation and the tests find it by.

#include "widgets/Controlessuaves.h"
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

template <typename T>
T* Criar(QWidget* pai, const char* nome, QRect geometria) {
    auto* controle = new T(pai);
    controle->setObjectName(QString::fromLatin1(nome));
    controle->setGeometry(geometria);
    return controle;
}

inline QGroupBox* CriarGrupo(QWidget* pai, const char* nome, const QString& titulo, QRect geometria) {
    auto* grupo = Criar<QGroupBox>(pai, nome, geometria);
    grupo->setTitle(titulo);
    return grupo;
}

inline QLabel* CriarRotulo(QWidget* pai, const char* nome, const QString& texto, QRect geometria) {
    auto* rotulo = Criar<QLabel>(pai, nome, geometria);
    rotulo->setText(texto);
    return rotulo;
}

inline CTextoEstatico* CriarTexto(QWidget* pai, const char* nome, const QString& texto, QRect geometria) {
    auto* rotulo = new CTextoEstatico(texto, pai);
    rotulo->setObjectName(QString::fromLatin1(nome));
    rotulo->setGeometry(geometria);
    rotulo->setWordWrap(true);
    rotulo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return rotulo;
}

// An edit with its caption above it; `limite` characters at most (0: no limit).
inline CEditRotulado* CriarEdit(QWidget* pai, const char* nome, const QString& rotulo, QRect geometria, int limite) {
    auto* edit = new CEditRotulado(rotulo, pai);
    edit->setObjectName(QString::fromLatin1(nome));
    edit->setGeometry(geometria);
    if (limite > 0) edit->setMaxLength(limite);
    return edit;
}

// Digits only, pasted text included.
inline void SomenteDigitos(QLineEdit* edit) {
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
}

inline QComboBox* CriarLista(QWidget* pai, const char* nome, const QStringList& itens, int selecionado,
                             QRect geometria) {
    auto* lista = Criar<QComboBox>(pai, nome, geometria);
    lista->addItems(itens);
    lista->setCurrentIndex(selecionado);
    return lista;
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
            case Qt::Key_Enter:
                m_AoSoltar();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> m_AoSoltar;
};

}  // namespace ControlesCanais
