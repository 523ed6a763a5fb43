#pragma once
// Builders of the controls that the windows lay out by hand: every control gets its component name, which
// form translation and the tests find it by, and its place in its parent.

#include "widgets/Controlessuaves.h"

#include <QAnyStringView>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimeEdit>
#include <QWidget>

namespace CriacaoControles {

template <typename T>
T* Criar(QWidget* pai, QAnyStringView nome, QRect geometria) {
    auto* controle = new T(pai);
    controle->setObjectName(nome.toString());
    controle->setGeometry(geometria);
    return controle;
}

// The same with its caption: a group box's title, any other control's text. An empty caption is left
// unset, so a control without one keeps its own.
template <typename T>
T* Criar(QWidget* pai, QAnyStringView nome, const QString& texto, QRect geometria) {
    T* controle = Criar<T>(pai, nome, geometria);
    if (texto.isEmpty()) return controle;
    if constexpr (requires { controle->setTitle(texto); })
        controle->setTitle(texto);
    else
        controle->setText(texto);
    return controle;
}

inline QGroupBox* CriarGrupo(QWidget* pai, QAnyStringView nome, const QString& titulo, QRect geometria) {
    return Criar<QGroupBox>(pai, nome, titulo, geometria);
}

// Static text that wraps, from the top left.
inline CTextoEstatico* CriarTexto(QWidget* pai, QAnyStringView nome, const QString& texto, QRect geometria) {
    auto* rotulo = new CTextoEstatico(texto, pai);
    rotulo->setObjectName(nome.toString());
    rotulo->setGeometry(geometria);
    rotulo->setWordWrap(true);
    rotulo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return rotulo;
}

// An edit with its caption above it; `limite` characters at most (0: no limit).
inline CEditRotulado* CriarEdit(QWidget* pai, QAnyStringView nome, const QString& rotulo, QRect geometria,
                                int limite = 0) {
    auto* edit = new CEditRotulado(rotulo, pai);
    edit->setObjectName(nome.toString());
    edit->setGeometry(geometria);
    if (limite > 0) edit->setMaxLength(limite);
    return edit;
}

inline QComboBox* CriarLista(QWidget* pai, QAnyStringView nome, const QStringList& itens, int selecionado,
                             QRect geometria) {
    auto* lista = Criar<QComboBox>(pai, nome, geometria);
    lista->addItems(itens);
    lista->setCurrentIndex(selecionado);
    return lista;
}

// Date and time of day in the program's fixed formats.
inline QDateEdit* CriarData(QWidget* pai, QAnyStringView nome, QRect geometria) {
    auto* data = Criar<QDateEdit>(pai, nome, geometria);
    data->setCalendarPopup(true);
    data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return data;
}

inline QTimeEdit* CriarHora(QWidget* pai, QAnyStringView nome, QRect geometria) {
    auto* hora = Criar<QTimeEdit>(pai, nome, geometria);
    hora->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return hora;
}

}  // namespace CriacaoControles
