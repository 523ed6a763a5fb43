#pragma once
// The one door through which the program shows message boxes, asks questions and asks for files.
// The program shows real dialogs; tests install responders that record what was shown and answer.
// While one waits for the user (or a responder answers) the pointer is the normal one, whatever wait is
// under way (widgets/Cursorespera.h).

#include <QColor>
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

enum class TipoCaixa { Informacao, Aviso, Erro, Pergunta };
enum class BotoesCaixa { Ok, SimNao, SimNaoCancelar };
enum class RespostaCaixa { Ok, Sim, Nao, Cancelar };

struct PedidoCaixa {
    // A question asked with a caption of its own has its caption cut to this many characters, and its text
    // to that many.
    static constexpr int MaximoTitulo = 49;
    static constexpr int MaximoTexto = 199;

    TipoCaixa tipo = TipoCaixa::Informacao;
    BotoesCaixa botoes = BotoesCaixa::Ok;
    QString titulo;  // caption; empty means the application title
    QString texto;
};

enum class ModoArquivo { Abrir, Salvar, Pasta };

struct PedidoArquivo {
    ModoArquivo modo = ModoArquivo::Abrir;
    QString titulo;
    QString pasta;        // initial folder
    QString nomeInicial;  // initial file name (save)
    QString filtro;       // "Veltracordo Config|*.KVZ" style or Qt style "Name (*.kvz)"
    // What the list's type column calls the files the filter picks, in the program's language ("Arquivo de
    // configuração"); empty: the system's name for their content.
    QString descricaoTipo;
};

class CCaixaDialogo {
public:
    using Respondedor = std::function<RespostaCaixa(const PedidoCaixa&)>;
    using RespondedorArquivo = std::function<QString(const PedidoArquivo&)>;
    // Answers the printer set-up: true to print, with the printer set as the user would have chosen.
    using RespondedorImpressora = std::function<bool(QPrinter& impressora)>;
    using RespondedorCor = std::function<QColor(const QColor& inicial)>;

    // Plain message box: application title as caption, one OK button.
    static void Mensagem(QWidget* pai, const QString& texto);
    // Error box (exceptions escaping an event handler, failures worth an error icon).
    static void Erro(QWidget* pai, const QString& texto);
    // Warning question with Yes and No. Escape, or closing the box, answers neither: Cancelar comes back,
    // and the caller changes nothing.
    static RespostaCaixa PerguntarSimNao(QWidget* pai, const QString& texto);
    // Warning question with Yes, No and Cancel.
    static RespostaCaixa PerguntarSimNaoCancelar(QWidget* pai, const QString& texto);
    static RespostaCaixa Mostrar(QWidget* pai, const PedidoCaixa& pedido);

    // Returns the chosen path, or an empty text when the user cancelled.
    static QString EscolherArquivo(QWidget* pai, const PedidoArquivo& pedido);
    // The colour dialog, starting at `inicial`; an invalid colour when the user cancelled.
    static QColor EscolherCor(QWidget* pai, const QColor& inicial);

    // The printer set-up dialog over `impressora`: true when the user confirmed it (the printer then set
    // as chosen), false when cancelled.
    static bool ConfigurarImpressora(QWidget* pai, QPrinter& impressora);

    // Tests: answer instead of showing. An empty function restores the real dialogs.
    static void DefinirRespondedor(Respondedor r);
    static void DefinirRespondedorArquivo(RespondedorArquivo r);
    static void DefinirRespondedorImpressora(RespondedorImpressora r);
    static void DefinirRespondedorCor(RespondedorCor r);
};
