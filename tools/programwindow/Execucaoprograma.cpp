#include "Execucaoprograma.h"

#include "Janelaprograma.h"
#include "Telaandamento.h"

#include "core/Motivos.h"
#include "core/Utils.h"

#include <QApplication>

#include <exception>

namespace {
// Only failures reach standard error: Qt's notes about the session (no runtime folder, font substitutions,
// a display that cannot be reached) say nothing about the document.
void filtrarMensagens(QtMsgType tipo, const QMessageLogContext&, const QString& mensagem) {
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg) EscreverErroPrograma(mensagem);
}

T_resultado_programa executarTarefa(const T_tarefa_programa& tarefa, const QString& pastaDados) {
    try {
        return tarefa.Executar(pastaDados);
    } catch (const std::exception& e) {
        return {SituacaoPrograma::Falhou, {}, QString::fromLocal8Bit(e.what()), {}};
    } catch (...) {
        return {SituacaoPrograma::Falhou, {}, TextoMotivo(Motivo::FalhaInesperada), {}};
    }
}

int codigoSaida(const T_resultado_programa& resultado) {
    return resultado.Situacao == SituacaoPrograma::Gravado ? 0 : 1;
}

int executarSemJanela(const T_tarefa_programa& tarefa, CTravaExportacao& trava) {
    const QString pastaDados = PrepararPastaDados();
    // Its reasons in the language of the hand-over, for whoever reads standard error (the unattended
    // collection passes them on). A language file that cannot be read is not said here: the main program,
    // which reads the same file, has said so, and the built-in reasons stand.
    AplicarIdiomaPrograma(tarefa.Nome, tarefa.LerIdioma(pastaDados), pastaDados,
                          QCoreApplication::applicationDirPath());
    const T_resultado_programa resultado = executarTarefa(tarefa, pastaDados);
    trava.Liberar();
    const QString linha = LinhaErroPrograma(tarefa.Nome, resultado);
    if (!linha.isEmpty()) EscreverErroPrograma(linha);
    return codigoSaida(resultado);
}
}  // namespace

int ExecutarComJanela(const T_tarefa_programa& tarefa, const QString& pastaDados, const QString& pastaIdiomas,
                      CTravaExportacao* trava) {
    QString erro;
    const T_textos_programa textos =
        AplicarIdiomaPrograma(tarefa.Nome, tarefa.LerIdioma(pastaDados), pastaDados, pastaIdiomas, &erro);
    if (!erro.isEmpty()) EscreverErroPrograma(erro);

    TTelaAndamento janela(DescreverAndamento(tarefa.Nome, textos), textos.Fechar);
    janela.Mostrar();
    janela.Iniciar(
        [tarefa, pastaDados, trava] {
            const T_resultado_programa resultado = executarTarefa(tarefa, pastaDados);
            // The hand-over is read: the next export may write its own while this window waits for the user.
            if (trava) trava->Liberar();
            return resultado;
        },
        [tarefa, textos](const T_resultado_programa& resultado) {
            const T_quadro_programa quadro = DescreverResultado(tarefa.Nome, resultado, textos);
            // Said at once, for whoever watches standard error too, not when the window closes.
            const QString linha = LinhaProgramaComJanela(tarefa.Nome, resultado, quadro, textos);
            if (!linha.isEmpty()) EscreverErroPrograma(linha);
            return quadro;
        });
    QApplication::exec();
    return codigoSaida(janela.ObterResultado());
}

int ExecutarPrograma(int argc, char** argv, const T_tarefa_programa& tarefa) {
    // Everything the programs do comes from the hand-over: an argument (a "--help" included) is a mistake
    // that must not write the last export's document again.
    if (argc > 1) {
        EscreverErroPrograma(
            QStringLiteral("usage: %1 (no arguments: it writes the %2 that the program handed over in its data folder)")
                .arg(tarefa.Nome,
                     tarefa.Nome == PROGRAMA_RELATORIO ? QStringLiteral("report") : QStringLiteral("export")));
        return 2;
    }
    // Before anything is read or started: the hand-over stays this program's until the work is over.
    CTravaExportacao trava;
    trava.ReceberDoAmbiente(PrepararPastaDados() + ARQUIVO_TRAVA_EXPORTACAO);
    qInstallMessageHandler(filtrarMensagens);
    const QByteArray plataformas = EscolherPlataformasJanela(LerAmbientePrograma());
    if (plataformas.isEmpty()) {
        // No window: the documents are drawn off screen, so the programs run without a display (from a
        // scheduler, over a remote shell, for the unattended collection).
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication aplicacao(argc, argv);
        QGuiApplication::setApplicationName(tarefa.Nome);
        return executarSemJanela(tarefa, trava);
    }
    qputenv("QT_QPA_PLATFORM", plataformas);
    QApplication aplicacao(argc, argv);
    QGuiApplication::setApplicationName(tarefa.Nome);
    // Only the last resort loaded: the display named could not be reached.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return executarSemJanela(tarefa, trava);
    return ExecutarComJanela(tarefa, PrepararPastaDados(), QCoreApplication::applicationDirPath(), &trava);
}
