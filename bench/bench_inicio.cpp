// Time to the main window on screen: the program next to a Qt hello-world window, each started as a child
// process, alternating, with each one's median over the rounds and the median of the rounds' own ratios. Run by
// hand:
//     build/bench/bench_inicio [rounds] [--offscreen] [--comparar PROGRAM]...
// (default 21 rounds, after one warm-up round). Each --comparar names another build of the program (or a script
// that starts one), measured in the same rounds beside this build's: a change is measured side by side.
//
// By default on the X11 platform, where users run the program: from starting the child to the first frame of
// its window drawn on the display, seen from outside (the X server's damage to a window of the child's), the
// program being the real one with its splash turned off. On the DISPLAY given, or on an Xvfb with openbox of
// the benchmark's own when none is.
// With --offscreen, on Qt's offscreen platform, where nothing is drawn for anyone to see: to the child saying its
// window's first paint is done, the program's child making the calls the program's main makes.
#include "app/Aplicacaoqt.h"
#include "app/Formprincipal.h"
#include "app/Iniciaraplicacao.h"
#include "app/Janelas.h"
#include "common/x11/Observadorpintura.h"
#include "common/x11/Telavirtual.h"
#include "connection/Telasdados.h"
#include "core/Chavespreferencias.h"
#include "lang/Gerenciadoridioma.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {
// Says "shown" once the watched window's first paint is done (its paint event, then back in the event loop),
// and ends the child there.
class CObservadorPaint : public QObject {
protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint)
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    std::printf("shown\n");
                    std::fflush(stdout);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        return QObject::eventFilter(objeto, evento);
    }
};

// The program's start as its main makes it, on the offscreen platform.
int ExecutarPrograma(int argc, char** argv) {
    // The language files and the data screens' module the program ships beside itself are in the build folder.
    CGerenciadorIdioma::DefinirPastaIdiomas(QStringLiteral(VELTRACORDO_BINARY_DIR));
    DefinirPastaTelasDados(QStringLiteral(VELTRACORDO_BINARY_DIR));
    CAplicacaoQt aplicacao(argc, argv);
    DefinirAplicacao();
    CriarTelaPrincipal();
    CObservadorPaint observador;
    TelaPrincipal->installEventFilter(&observador);
    MostrarTelaPrincipal();
    return QApplication::exec();
}

// The time from starting one child to its window on screen, in ms; nothing when none came within 30 s.
std::optional<double> Medir(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& ambiente,
                            const QByteArray& tela) {
    std::unique_ptr<CObservadorPintura> observador;
    if (!tela.isEmpty()) observador = std::make_unique<CObservadorPintura>(tela);
    QProcess filho;
    filho.setProcessEnvironment(ambiente);
    QElapsedTimer relogio;
    relogio.start();
    filho.start(programa, argumentos);
    std::optional<double> tempo;
    if (observador) {
        if (filho.waitForStarted() && observador->AguardarPrimeiroQuadro(filho.processId(), 30000))
            tempo = double(relogio.nsecsElapsed()) / 1e6;
        filho.kill();
    } else {
        QByteArray saida;
        while (!saida.contains("shown") && filho.waitForReadyRead(30000)) saida += filho.readAllStandardOutput();
        if (saida.contains("shown"))
            tempo = double(relogio.nsecsElapsed()) / 1e6;
        else
            filho.kill();
    }
    filho.waitForFinished();
    if (!tempo)
        std::fprintf(stderr, "%s: no window: %s\n", qPrintable(programa), filho.readAllStandardError().constData());
    return tempo;
}

double Mediana(std::vector<double> valores) {
    if (valores.empty()) return 0;
    std::sort(valores.begin(), valores.end());
    const std::size_t n = valores.size();
    return n % 2 ? valores[n / 2] : (valores[n / 2 - 1] + valores[n / 2]) / 2;
}

// min, quartiles and max, for the spread.
void EscreverDispersao(const char* nome, std::vector<double> valores) {
    std::sort(valores.begin(), valores.end());
    const auto quantil = [&](double q) { return valores[std::size_t(q * double(valores.size() - 1) + 0.5)]; };
    std::printf("  %-24s min %.2f  q1 %.2f  median %.2f  q3 %.2f  max %.2f\n", nome, valores.front(), quantil(0.25),
                quantil(0.5), quantil(0.75), valores.back());
}
}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && qstrcmp(argv[1], "--programa") == 0) return ExecutarPrograma(argc, argv);

    QCoreApplication app(argc, argv);
    int rodadas = 21;
    bool offscreen = false;
    QStringList outros;
    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        if (argumentos[i] == QLatin1String("--offscreen"))
            offscreen = true;
        else if (argumentos[i] == QLatin1String("--comparar") && i + 1 < argumentos.size())
            outros << argumentos[++i];
        else
            rodadas = std::max(1, argumentos[i].toInt());
    }
    if (offscreen && !outros.isEmpty()) {
        std::fprintf(stderr, "bench_inicio: --comparar measures on xcb only\n");
        return 2;
    }

    // A data home of its own, so the runs neither read nor write the user's preferences, with the splash turned
    // off: the main window is the first the program shows. The warm-up round writes the rest of the first-run
    // files, as a program started before would have.
    QTemporaryDir dados;
    QDir().mkpath(dados.filePath(QStringLiteral("Kolvanta")));
    QFile preferencias(dados.filePath(QStringLiteral("Kolvanta/")) + ARQUIVO_PREFERENCIAS);
    if (!preferencias.open(QIODevice::WriteOnly)) return 1;
    preferencias.write(QStringLiteral("[%1]\n%2=0\n").arg(SEC_PREFERENCIAS_ACAO, KEY_SPLASH).toLatin1());
    preferencias.close();
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), dados.path());

    std::unique_ptr<CTelaVirtual> telaPropria;
    QByteArray tela;
    QString programa = QStringLiteral(VELTRACORDO_BINARY_DIR "/veltracordo-config");
    QStringList argumentosPrograma, argumentosOla;
    if (offscreen) {
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        programa = QCoreApplication::applicationFilePath();
        argumentosPrograma = {QStringLiteral("--programa")};
        argumentosOla = {QStringLiteral("--sair")};
    } else {
        tela = qgetenv("DISPLAY");
        if (tela.isEmpty()) {
            telaPropria = std::make_unique<CTelaVirtual>();
            tela = telaPropria->Nome();
            if (tela.isEmpty()) {
                std::fprintf(stderr, "bench_inicio: %s\n", qPrintable(telaPropria->Erro()));
                return 1;
            }
        }
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        ambiente.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(tela));
    }
    const QString ola = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench_inicio_ola"));

    std::vector<double> tempos, temposOla, razoes;
    std::vector<std::vector<double>> temposOutros(std::size_t(outros.size()));
    for (int i = -1; i < rodadas; ++i) {
        const std::optional<double> medida = Medir(programa, argumentosPrograma, ambiente, tela);
        const std::optional<double> medidaOla = Medir(ola, argumentosOla, ambiente, tela);
        if (!medida || !medidaOla) return 1;
        for (qsizetype o = 0; o < outros.size(); ++o) {
            const std::optional<double> medidaOutro = Medir(outros[o], {}, ambiente, tela);
            if (!medidaOutro) return 1;
            if (i >= 0) temposOutros[std::size_t(o)].push_back(*medidaOutro);
        }
        if (i < 0) continue;
        tempos.push_back(*medida);
        temposOla.push_back(*medidaOla);
        razoes.push_back(*medida / *medidaOla);
    }

    const double mediana = Mediana(tempos), medianaOla = Mediana(temposOla);
    std::printf("time to the first window on screen (%s), median of %d rounds\n",
                offscreen ? "offscreen, its first paint done" : "xcb, its first frame drawn", rodadas);
    std::printf("  %-28s %9.1f ms\n", "Qt hello-world window", medianaOla);
    std::printf("  %-28s %9.1f ms\n", "veltracordo-config", mediana);
    std::printf("  %-28s %9.2f x\n", "ratio of the medians", mediana / medianaOla);
    // The children of a round run a moment apart, so a drift of the machine's speed over the run moves both.
    std::printf("  %-28s %9.2f x\n", "median of the rounds' ratios", Mediana(razoes));
    for (qsizetype o = 0; o < outros.size(); ++o) {
        const std::vector<double>& medidas = temposOutros[std::size_t(o)];
        std::vector<double> diferencas;  // this build's time less the other's, round by round
        for (std::size_t r = 0; r < medidas.size(); ++r) diferencas.push_back(tempos[r] - medidas[r]);
        std::printf("  %-28s %9.1f ms  (%.2f x the hello-world; this build %+.1f ms, median of the rounds)\n",
                    qPrintable(QFileInfo(outros[o]).fileName()), Mediana(medidas), Mediana(medidas) / medianaOla,
                    Mediana(diferencas));
    }
    std::printf("spread (ms, ratio):\n");
    EscreverDispersao("Qt hello-world window", temposOla);
    EscreverDispersao("veltracordo-config", tempos);
    EscreverDispersao("ratio, round by round", razoes);
    return 0;
}
