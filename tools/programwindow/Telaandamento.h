#pragma once
// The export and report programs' window: what is being written, then where the document went or why it
// failed. The work runs on a thread of its own, so the window keeps painting meanwhile; it cannot be closed
// before the work is over, and then waits for the user to close it (its button, Return or Escape).

#include "Janelaprograma.h"

#include <QWidget>

#include <functional>
#include <thread>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TTelaAndamento : public QWidget {
    Q_OBJECT
public:
    TTelaAndamento(const T_quadro_programa& inicial, const QString& textoFechar);
    ~TTelaAndamento() override;

    // Runs `trabalho` on a thread of its own; once it returns, `concluir` (on the window's thread) says what
    // the window shows of its result.
    void Iniciar(std::function<T_resultado_programa()> trabalho,
                 std::function<T_quadro_programa(const T_resultado_programa&)> concluir);
    void Exibir(const T_quadro_programa& quadro);
    // Shows the window in the middle of the screen the pointer is on, where the user just asked for the
    // document, rather than wherever the window manager finds room.
    void Mostrar();

    bool VerificarConcluida() const { return m_concluida; }
    const T_resultado_programa& ObterResultado() const { return m_resultado; }

    QLabel* LabelSituacao;
    QPlainTextEdit* TextoDetalhe;
    QProgressBar* BarraAndamento;
    QPushButton* BotaoFechar;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // Once the work is over: the detail box as tall as its text, at most half the screen, the window grown
    // to hold it.
    void AjustarDetalhe();

    std::thread m_trabalho;
    T_resultado_programa m_resultado;
    bool m_concluida = false;
    bool m_ajustandoDetalhe = false;
};
