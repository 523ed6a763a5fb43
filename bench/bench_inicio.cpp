// Time to the first window on screen: the program's start-up next to a Qt hello-world window, each started
// as a child process on the offscreen platform, alternating, with the medians of several runs. Run by hand:
//     build/bench/bench_inicio [runs]     (default 21 runs of each, after one warm-up run of each)
//
// The time runs from starting the child to the child saying its window's first paint is done: the loading
// of the program and its libraries, the application object, the main window with the language load its
// first showing does, and the first paint of the window and its components. Each child ends as soon as
// control is back in its event loop after its window's first paint event, the same way for both. The
// program's child makes the calls main makes for a start with a display (src/main.cpp), and is linked as the
// program is (loading the data screens' module when one is built); the hello-world is bench_inicio_ola, Qt's
// own first example as it is, linked with Qt Widgets alone.
// A third child builds every window before the first shows, as the program did before it built each
// window when first needed. Each program child also reports its own phases (the application object, the
// windows, the showing, the first paint's start and end), counted from its main.
#include "app/Aplicacaoqt.h"
#include "app/Formprincipal.h"
#include "app/Gerenciadoraplicacao.h"
#include "app/Inicioadiantado.h"
#include "app/Janelas.h"
#include "app/Telasdados.h"
#include "lang/Gerenciadoridioma.h"
#include "widgets/Recursosimagens.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QIcon>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
double Ms(const QElapsedTimer& relogio) { return double(relogio.nsecsElapsed()) / 1e6; }

// Says "shown" with the phases once the watched window's first paint is done (its paint event, and with it
// its components', then back in the event loop), and ends the child there: what comes after the first paint
// (the start-up tick, the program's end) is not start-up.
class CObservadorPintura : public QObject {
public:
    explicit CObservadorPintura(QElapsedTimer& relogio) : m_relogio(relogio) {}
    double aplicacao = 0, janelas = 0, mostrada = 0;  // ms from main

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && !m_pintando) {
            m_pintando = true;
            const double pintura = Ms(m_relogio);
            QMetaObject::invokeMethod(
                qApp,
                [this, pintura] {
                    std::printf("shown %.2f %.2f %.2f %.2f %.2f\n", aplicacao, janelas, mostrada, pintura,
                                Ms(m_relogio));
                    std::fflush(stdout);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QElapsedTimer& m_relogio;
    bool m_pintando = false;
};

// `todas`: every window built before the first shows, as the program once started, for comparison.
int ExecutarPrograma(int argc, char** argv, bool todas) {
    QElapsedTimer relogio;
    relogio.start();
    // The parent takes the time this line arrives as the loading of the program and its libraries.
    std::printf("main\n");
    std::fflush(stdout);
    CObservadorPintura observador(relogio);
    // The language files the program ships beside itself are in the build folder.
    CGerenciadorIdioma::DefinirPastaIdiomas(QStringLiteral(VELTRACORDO_BINARY_DIR));
    CInicioAdiantado inicio;
    CAplicacaoQt aplicacao(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltracordo Config"));
    QApplication::setApplicationDisplayName(QStringLiteral("Veltracordo Config"));
    QApplication::setQuitOnLastWindowClosed(false);
    // The data screens' module too.
    DefinirPastaTelasDados(QStringLiteral(VELTRACORDO_BINARY_DIR));
    observador.aplicacao = Ms(relogio);
    inicio.LiberarMemoriaJanela();
    CriarJanelas();
    QApplication::setWindowIcon(QIcon(ObterImagem(QStringLiteral("IconeConfiguracao"))));
    if (todas) CriarTodasJanelas();
    observador.janelas = Ms(relogio);
    TelaPrincipal->installEventFilter(&observador);
    TelaPrincipal->show();
    observador.mostrada = Ms(relogio);
    return QApplication::exec();
}

struct T_medida {
    double total = 0;  // ms from the start of the child to its first paint
    double main = 0;   // ms from the start of the child to its main (the program's child only)
    std::vector<double> fases;
};

// One child: false when it did not report a painted window within 30 s.
bool Medir(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& ambiente,
           T_medida& medida) {
    QProcess filho;
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer relogio;
    relogio.start();
    filho.start(programa, argumentos);
    QByteArray saida;
    medida.main = 0;
    while (!saida.contains("shown")) {
        if (!filho.waitForReadyRead(30000)) {
            std::fprintf(stderr, "%s: no window: %s\n", qPrintable(programa), filho.readAllStandardError().constData());
            filho.kill();
            filho.waitForFinished();
            return false;
        }
        saida += filho.readAllStandardOutput();
        if (medida.main == 0 && saida.startsWith("main\n")) medida.main = double(relogio.nsecsElapsed()) / 1e6;
    }
    medida.total = double(relogio.nsecsElapsed()) / 1e6;
    filho.waitForFinished(10000);
    while (!saida.endsWith('\n') && filho.bytesAvailable() > 0) saida += filho.readAllStandardOutput();
    const QByteArray linha = saida.mid(saida.indexOf("shown"));
    const QList<QByteArray> partes = linha.trimmed().split(' ');
    medida.fases.clear();
    for (int i = 1; i < partes.size(); ++i) medida.fases.push_back(partes[i].toDouble());
    return partes.value(0) == "shown";
}

double Mediana(std::vector<double> valores) {
    if (valores.empty()) return 0;
    std::sort(valores.begin(), valores.end());
    const std::size_t n = valores.size();
    return n % 2 ? valores[n / 2] : (valores[n / 2 - 1] + valores[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && qstrcmp(argv[1], "--programa") == 0) return ExecutarPrograma(argc, argv, false);
    if (argc >= 2 && qstrcmp(argv[1], "--todas") == 0) return ExecutarPrograma(argc, argv, true);

    QCoreApplication app(argc, argv);
    int rodadas = 21;
    if (argc >= 2) rodadas = std::max(1, QString::fromLocal8Bit(argv[1]).toInt());

    // A data home of its own, so the runs neither read nor write the user's preferences; the warm-up run
    // writes the first-run files, as a program started before would have.
    QTemporaryDir dados;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), dados.path());

    const QString programa = QCoreApplication::applicationFilePath();
    const QString ola = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench_inicio_ola"));
    std::vector<double> tempos, temposOla, temposMain, temposMainOla, temposTodas;
    std::vector<std::vector<double>> fases;
    T_medida medida;
    for (int i = -1; i < rodadas; ++i) {
        if (!Medir(programa, {QStringLiteral("--programa")}, ambiente, medida)) return 1;
        if (i >= 0) {
            tempos.push_back(medida.total);
            temposMain.push_back(medida.main);
            fases.push_back(medida.fases);
        }
        if (!Medir(programa, {QStringLiteral("--todas")}, ambiente, medida)) return 1;
        if (i >= 0) temposTodas.push_back(medida.total);
        if (!Medir(ola, {}, ambiente, medida)) return 1;
        if (i >= 0) {
            temposOla.push_back(medida.total);
            temposMainOla.push_back(medida.main);
        }
    }

    const double mediana = Mediana(tempos), medianaOla = Mediana(temposOla);
    std::printf("time to the first window painted, offscreen, median of %d runs each\n", rodadas);
    std::printf("  %-28s %9.1f ms\n", "Qt hello-world window", medianaOla);
    std::printf("  %-28s %9.1f ms\n", "veltracordo-config", mediana);
    std::printf("  %-28s %9.2f x\n", "ratio", medianaOla > 0 ? mediana / medianaOla : 0.0);
    // Each round's own ratio: the children of a round run a moment apart, so a drift of the machine's speed
    // over the run moves both; the median of those ratios.
    std::vector<double> razoes;
    for (std::size_t i = 0; i < tempos.size() && i < temposOla.size(); ++i)
        if (temposOla[i] > 0) razoes.push_back(tempos[i] / temposOla[i]);
    std::printf("  %-28s %9.2f x\n", "ratio, round by round", Mediana(razoes));
    const double medianaTodas = Mediana(temposTodas);
    std::printf("  %-28s %9.1f ms  (%.2f x)\n", "every window built first", medianaTodas,
                medianaOla > 0 ? medianaTodas / medianaOla : 0.0);
    const char* nomes[] = {"application object", "main window built", "main window shown (language loaded)",
                           "first paint begins", "first paint done"};
    std::printf("the program's phases (medians):\n");
    std::printf("  %-38s %7.1f ms   (from the child's start)\n", "main reached", Mediana(temposMain));
    std::printf("  %-38s %7.1f ms   (the hello-world's)\n", "main reached", Mediana(temposMainOla));
    std::printf("  then, from its main:\n");
    for (std::size_t f = 0; f < std::size(nomes); ++f) {
        std::vector<double> valores;
        for (const auto& m : fases)
            if (f < m.size()) valores.push_back(m[f]);
        std::printf("  %-38s %7.1f ms\n", nomes[f], Mediana(valores));
    }
    return 0;
}
