#pragma once
// The dialog seam's warning question and the wait cursor as plain callables, for the work that runs
// below the windows (a whole-configuration transfer) and must neither link widgets nor decide alone.

#include "widgets/Caixadialogo.h"
#include "widgets/Cursorespera.h"

#include <QString>

#include <memory>

// A warning with Yes, No and Cancel; true only for Yes.
inline bool PerguntarAvisoSimNaoCancelar(const QString& titulo, const QString& texto) {
    PedidoCaixa pergunta;
    pergunta.tipo = TipoCaixa::Aviso;
    pergunta.botoes = BotoesCaixa::SimNaoCancelar;
    pergunta.titulo = titulo;
    pergunta.texto = texto;
    return CCaixaDialogo::Mostrar(nullptr, pergunta) == RespostaCaixa::Sim;
}

// The wait cursor while the object lives.
inline std::shared_ptr<void> MostrarCursorEspera() { return std::make_shared<CCursorEspera>(); }
