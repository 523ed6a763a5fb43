// The unattended collection: the grammar of its four arguments as a table of good and bad sets, then the
// program itself run from a plain shell's environment (no display, a private data folder and home) against
// the simulated device over Modbus TCP on 127.0.0.1, the real library and the real export programs: download
// and export, download only, export only, a report, a folder copied to a stick, and every failure with its
// exit status and its message on standard error.
#include "common/Ambienteteste.h"
#include "common/Bancadacoleta.h"
#include "common/Detentorteste.h"
#include "common/Fifoteste.h"
#include "common/Processoteste.h"

#include "Janelamedicoes.h"

#include "core/Arquivoini.h"
#include "core/Chavespreferencias.h"
#include "unattended/Coletaautomatizada.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

using TMemoria = CMemoriaMedicoes::TMemoria;

namespace {
const QDateTime Inicio(QDate(2024, 3, 1), QTime(10, 0));

QByteArray Ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool CopiarPasta(const QString& origem, const QString& destino) {
    if (!QDir().mkpath(destino)) return false;
    for (const QFileInfo& f : QDir(origem).entryInfoList(QDir::Files))
        if (!QFile::copy(f.filePath(), QDir(destino).filePath(f.fileName()))) return false;
    return true;
}

// A user other than the one the tests run as ("nobody" on Debian), to own another user's lock file.
constexpr uid_t UsuarioAlheio = 65534;

// A port on 127.0.0.1 where nothing listens.
quint16 PortaLivre() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco);
    getsockname(s, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
    close(s);
    return ntohs(endereco.sin_port);
}

// Holds the device's reply to the first read of the record window over RTU until let go: a download over
// the line stays under way, its log open, whatever the test does meanwhile and however long that takes.
class CRetencaoRtu {
public:
    explicit CRetencaoRtu(CDispositivoSimulado& dispositivo) : m_dispositivo(dispositivo) {
        // The observer may still be running on the device's thread when this object goes: what it uses is
        // its own.
        dispositivo.DefinirObservador([estado = m_estado](const CDispositivoSimulado::Requisicao& r) {
            if (r.tcp || r.funcao != 3 || r.endereco < JanelaMedicoes::Dados) return;
            std::unique_lock<std::mutex> trava(estado->trava);
            if (estado->retida) return;
            estado->retida = true;
            estado->mudou.notify_all();
            estado->mudou.wait(trava, [&] { return estado->solta; });
        });
    }
    ~CRetencaoRtu() {
        Soltar();
        m_dispositivo.DefinirObservador({});
    }
    bool AguardarRetida(int prazoMs) {
        std::unique_lock<std::mutex> trava(m_estado->trava);
        return m_estado->mudou.wait_for(trava, std::chrono::milliseconds(prazoMs), [&] { return m_estado->retida; });
    }
    void Soltar() {
        std::lock_guard<std::mutex> trava(m_estado->trava);
        m_estado->solta = true;
        m_estado->mudou.notify_all();
    }

private:
    struct TEstado {
        std::mutex trava;
        std::condition_variable mudou;
        bool retida = false, solta = false;
    };
    CDispositivoSimulado& m_dispositivo;
    std::shared_ptr<TEstado> m_estado = std::make_shared<TEstado>();
};
}  // namespace

class TstColetaAutomatizada : public QObject {
    Q_OBJECT

    CAmbienteTeste m_ambiente;
    QTemporaryDir m_home;
    std::unique_ptr<CBancadaColeta> m_bancada;
    std::unique_ptr<QTemporaryDir> m_coletas;
    std::unique_ptr<QTemporaryDir> m_exportacao;

    QString Dados() const { return m_ambiente.caminho("Kolvanta") + u'/'; }
    QString Preferencias() const { return Dados() + "Kolvanta2.pref"; }
    void Preferencia(const QString& secao, const QString& chave, const QString& valor) {
        QVERIFY(CArquivoIni::EscreverValor(Preferencias(), secao, chave, valor));
    }
    QString Exportado(const QString& nome) const { return m_exportacao->filePath(nome); }

    T_processo Rodar(const QStringList& argumentos, const QString& programa = {}, int limiteMs = 120000) {
        return RodarProcesso(programa.isEmpty() ? CaminhoProgramaConstruido("veltracordo-config") : programa,
                             argumentos, limiteMs);
    }
    // The preferences file made exactly `tamanho` bytes long by a comment at its end.
    void CompletarPreferencias(qint64 tamanho) {
        QFile f(Preferencias());
        QVERIFY(f.open(QIODevice::Append));
        QVERIFY(f.write("; " + QByteArray(tamanho - f.size() - 3, 'x') + '\n') > 0);
        f.close();
        QCOMPARE(QFileInfo(Preferencias()).size(), tamanho);
    }
    // The program alone in a folder of its own, with the named companions beside it.
    QString Copia(QTemporaryDir& pasta, const QStringList& companheiros) {
        for (const QString& nome : QStringList{"veltracordo-config"} + companheiros)
            if (!QFile::copy(CaminhoProgramaConstruido(nome), pasta.filePath(nome))) return {};
        return pasta.filePath("veltracordo-config");
    }

private slots:
    void initTestCase() {
        // Nearly every case runs the program: without it, one failure that says so rather than dozens that
        // compare an exit status of a program that never started.
        const QFileInfo programa(CaminhoProgramaConstruido("veltracordo-config"));
        if (!programa.isExecutable())
            QFAIL(qPrintable("the program these cases run is not built: " + programa.filePath() +
                             " (build the target veltracordo-config)"));
        // As from cron: no display, no platform chosen, a home of its own.
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("QT_QPA_PLATFORM");
        qputenv("HOME", QFile::encodeName(m_home.path()));
    }
    void init() {
        QDir(Dados()).removeRecursively();
        QVERIFY(QDir().mkpath(Dados()));
        m_coletas = std::make_unique<QTemporaryDir>();
        m_exportacao = std::make_unique<QTemporaryDir>();
        m_bancada = std::make_unique<CBancadaColeta>();
        QVERIFY(m_bancada->dispositivo.IniciarTcp());
        m_bancada->Acrescentar(TMemoria::Flash, CBancadaColeta::Canais({"Caldeira", "Retorno"}), Inicio, 30, 60000);
        m_bancada->Acrescentar(TMemoria::CartaoSD, CBancadaColeta::Canais({"Caldeira", "Retorno", "Vazao"}),
                               Inicio.addDays(-1), 20, 60000);
        Preferencia(SEC_INTERFACEETH, KEY_ETHPORTA, QString::number(m_bancada->dispositivo.PortaTcp()));
        Preferencia(SEC_INTERFACEETH, KEY_ETHINTERVALO, "1");
        Preferencia(SEC_COLETA, KEY_NOMEPASTA, m_coletas->path());
        Preferencia(SEC_EXPORT, KEY_DIRETORIO, m_exportacao->path());
    }
    void cleanup() {
        m_bancada.reset();
        m_coletas.reset();
        m_exportacao.reset();
    }

    void gramatica_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("campos");  // what was read, when good
        const auto bom = [](const char* nome, const QStringList& a, const QString& campos) {
            QTest::newRow(nome) << a << int(SaidaSucesso) << campos;
        };
        const auto ruim = [](const char* nome, const QStringList& a) {
            QTest::newRow(nome) << a << int(SaidaArgumentos) << QString();
        };
        bom("exemplo", {"1", "1;127.0.0.1", "0;0;0;0", "dados;2;1"}, "1|1|127.0.0.1|0|0|0|0|dados|2|1");
        bom("outro endereco", {"1", "1;10.0.0.5", "0;0;0;0", "dados;2;1"}, "1|1|10.0.0.5|0|0|0|0|dados|2|1");
        bom("separadores repetidos", {"1;", ";1;;127.0.0.1;", "0;;0;;0;0", ";;dados;;2;;1"},
            "1|1|127.0.0.1|0|0|0|0|dados|2|1");
        bom("so exportar", {"2", "NULL;", "123456;7", "doc;1;3"}, "2|0||0|7|0|123456|doc|1|3");
        bom("so exportar sem coleta", {"2", "NULL;", "NULL;", "doc;6;0"}, "2|0||0|0|0|0|doc|6|0");
        bom("usb", {"3", "2;/dev/ttyUSB0", "1;3;1", "NULL;"}, "3|2|/dev/ttyUSB0|1|3|1|0||0|0");
        bom("rs485", {"3", "3;/dev/ttyS1;5", "0;0;0", "NULL;"}, "3|3|/dev/ttyS1|0|0|0|0||0|0");
        bom("pendrive e relatorio", {"1", "4;/media/pen/123456", "2;0;0;0", "rel;7;2;a;b;c"},
            "1|4|/media/pen/123456|2|0|0|0|rel|7|2");
        bom("so baixar com exportacao", {"3", "1;127.0.0.1", "0;0;0", "x;4;0"}, "3|1|127.0.0.1|0|0|0|0|x|4|0");
        ruim("operacao zero", {"0", "1;127.0.0.1", "0;0;0;0", "dados;2;1"});
        ruim("operacao quatro", {"4", "1;127.0.0.1", "0;0;0;0", "dados;2;1"});
        ruim("operacao texto", {"a", "1;127.0.0.1", "0;0;0;0", "dados;2;1"});
        ruim("operacao vazia", {";", "1;127.0.0.1", "0;0;0;0", "dados;2;1"});
        ruim("sem conexao", {"1", "NULL;", "0;0;0;0", "dados;2;1"});
        ruim("so baixar sem conexao", {"3", "NULL;", "0;0;0", "NULL;"});
        ruim("tres octetos", {"1", "1;10.0.0", "0;0;0;0", "dados;2;1"});
        ruim("octeto grande", {"1", "1;10.0.0.256", "0;0;0;0", "dados;2;1"});
        ruim("octeto texto", {"1", "1;10.0.x.1", "0;0;0;0", "dados;2;1"});
        ruim("tipo cinco", {"1", "5;x", "0;0;0;0", "dados;2;1"});
        ruim("usb sem porta", {"3", "2;", "0;0;0", "NULL;"});
        ruim("rs485 sem endereco", {"3", "3;/dev/ttyS0", "0;0;0", "NULL;"});
        ruim("rs485 endereco zero", {"3", "3;/dev/ttyS0;0", "0;0;0", "NULL;"});
        ruim("pasta vazia", {"1", "4;", "2;0;0;0", "dados;2;1"});
        ruim("coleta sem serie", {"1", "1;127.0.0.1", "0;0;0", "dados;2;1"});
        ruim("coleta texto", {"1", "1;127.0.0.1", "a;0;0;0", "dados;2;1"});
        ruim("memoria tres", {"1", "1;127.0.0.1", "3;0;0;0", "dados;2;1"});
        ruim("dias negativos", {"1", "1;127.0.0.1", "0;-1;0;0", "dados;2;1"});
        ruim("pasta com flash", {"1", "4;/media/pen/1", "0;0;0;0", "dados;2;1"});
        ruim("equipamento com pasta", {"1", "1;127.0.0.1", "2;0;0;0", "dados;2;1"});
        ruim("exportar sem serie", {"2", "NULL;", "a;0", "dados;2;1"});
        ruim("sem exportacao", {"1", "1;127.0.0.1", "0;0;0;0", "NULL;"});
        ruim("tipo oito", {"1", "1;127.0.0.1", "0;0;0;0", "dados;8;1"});
        ruim("tipo zero", {"2", "NULL;", "1;0", "dados;0;1"});
        ruim("sem casas", {"2", "NULL;", "1;0", "dados;2"});
        ruim("nome sobe", {"2", "NULL;", "1;0", "../dados;2;1"});
        ruim("nome com pasta", {"2", "NULL;", "1;0", "/tmp/dados;2;1"});
        ruim("nome com asterisco", {"2", "NULL;", "1;0", "da*dos;2;1"});
        ruim("nome com controle C1", {"2", "NULL;", "1;0", QString("da") + QChar(0x85) + "dos;2;1"});
        ruim("nome que se mostra invertido", {"2", "NULL;", "1;0", QString("abc") + QChar(0x202E) + "txt.exe;2;1"});
        ruim("nome ponto", {"2", "NULL;", "1;0", ".;2;1"});
        ruim("nome de espacos", {"2", "NULL;", "1;0", "   ;2;1"});
    }
    void gramatica() {
        QFETCH(QStringList, argumentos);
        QFETCH(int, codigo);
        QFETCH(QString, campos);
        CColetaAutomatizada coleta;
        QCOMPARE(coleta.Interpretar(argumentos[0], argumentos[1], argumentos[2], argumentos[3]), codigo);
        if (codigo != SaidaSucesso) {
            QCOMPARE(coleta.ObterMensagens().size(), 1);
            return;
        }
        const T_PARAMETROS_C& p = coleta.ObterParametros();
        const T_PROP_CONEXAO& c = p.conexao;
        const QString lugar = c.tipo == 1 ? c.enderecoIP : c.tipo == 4 ? c.pastaOrigem : c.porta;
        const QStringList lidos = {QString::number(p.operacao),
                                   QString::number(c.tipo),
                                   lugar,
                                   QString::number(p.coleta.memoria),
                                   QString::number(p.coleta.dias),
                                   QString::number(p.coleta.apagar),
                                   p.coleta.numeroSerie,
                                   p.exportacao.nomeArquivo,
                                   QString::number(p.exportacao.tipo),
                                   QString::number(p.exportacao.casasDecimais)};
        QCOMPARE(lidos.join('|'), campos);
        if (argumentos[1].startsWith("3;")) QCOMPARE(c.enderecoModbus, 5);
        if (p.exportacao.tipo == 7) QCOMPARE(p.exportacao.extra3, QString("c"));
        QVERIFY(coleta.ObterMensagens().isEmpty());
    }

    // Fewer than four arguments open the window, which needs a display: without one (none named, or one named
    // that cannot be reached) the program says so on one line and ends with status 2 instead of aborting.
    void semTelaComMenosDeQuatroArgumentos_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("plataforma");  // QT_QPA_PLATFORM
        QTest::addColumn<QString>("tela");        // DISPLAY
        QTest::newRow("nenhum") << QStringList{} << ""
                                << "";
        QTest::newRow("um arquivo") << QStringList{"config.KVZ"} << ""
                                    << "";
        QTest::newRow("tres") << QStringList{"1", "1;127.0.0.1", "0;0;0;0"} << ""
                              << "";
        QTest::newRow("x11 escolhido") << QStringList{} << "xcb"
                                       << "";
        QTest::newRow("tela inalcancavel") << QStringList{} << ""
                                           << ":4711";
    }
    void semTelaComMenosDeQuatroArgumentos() {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, plataforma);
        QFETCH(QString, tela);
        qputenv("QT_QPA_PLATFORM", plataforma.toUtf8());
        qputenv("DISPLAY", tela.toUtf8());
        const T_processo r = Rodar(argumentos);
        qunsetenv("QT_QPA_PLATFORM");
        qunsetenv("DISPLAY");
        QCOMPARE(r.codigo, int(SaidaArgumentos));
        const QString erros = QString::fromUtf8(r.erros);
        QVERIFY2(erros.startsWith("veltracordo-config: ") && erros.endsWith('\n') && erros.count('\n') == 1 &&
                     erros.contains("display") && erros.contains("four argument groups"),
                 qPrintable(erros));
        QCOMPARE(r.saida, QByteArray());
    }

    // An argument whose bytes are not UTF-8 text is refused with its group's message, not read with those
    // bytes replaced: a name or a folder that is not the one given. A shell hands the bytes over as they are.
    void argumentosQueNaoSaoTexto_data() {
        QTest::addColumn<QStringList>("argumentos");  // printf formats: \ooo is a byte
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("export name") << QStringList{"2", "NULL;", "123456;0", "dados\\377;2;1"}
                                     << QString::fromUtf8("Exportação inválida no argumento 4");
        QTest::newRow("Latin-1 folder") << QStringList{"1", "4;/media/pen\\347a/123456", "2;0;0;0", "dados;2;1"}
                                        << QString::fromUtf8("Conexão inválida no argumento 2");
        QTest::newRow("serial port, a sequence cut short")
            << QStringList{"3", "2;/dev/ttyUSB\\342\\202", "0;0;0", "NULL;"}
            << QString::fromUtf8("Conexão inválida no argumento 2");
    }
    void argumentosQueNaoSaoTexto() {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensagem);
        const QString programa = CaminhoProgramaConstruido("veltracordo-config");
        const T_processo r =
            RodarProcesso("/bin/sh", QStringList{"-c",
                                                 "exec \"$0\" \"$(printf \"$1\")\" \"$(printf \"$2\")\" "
                                                 "\"$(printf \"$3\")\" \"$(printf \"$4\")\"",
                                                 programa} +
                                         argumentos);
        QCOMPARE(r.codigo, int(SaidaArgumentos));
        const QString erros = QString::fromUtf8(r.erros);
        QVERIFY2(erros.startsWith("veltracordo-config: ") && erros.contains(mensagem) && erros.count('\n') == 1,
                 qPrintable(erros));
        QVERIFY(QDir(m_exportacao->path()).entryList(QDir::Files).isEmpty());
        QCOMPARE(m_bancada->dispositivo.ContarRequisicoes(), 0);
    }

    void paridade() {
        QCOMPARE(ParidadeParaCodigo("Nenhuma"), 0);
        QCOMPARE(ParidadeParaCodigo(QString::fromUtf8("Ímpar")), 1);
        QCOMPARE(ParidadeParaCodigo("Par"), 2);
        QCOMPARE(ParidadeParaCodigo("par"), 0);
        QCOMPARE(ParidadeParaCodigo(""), 0);
    }

    // The run the README shows a scheduler: download the flash memory and export it to CSV.
    void baixarEExportarCsv() {
        const T_processo r = Rodar({"1", "1;127.0.0.1", "0;0;0;0", "dados;2;1", "ignorado"});
        QVERIFY2(r.codigo == 0, r.erros.constData());
        QCOMPARE(r.erros, QByteArray());
        QCOMPARE(r.saida, QByteArray());
        QVERIFY(QFileInfo(m_coletas->filePath("123456")).isDir());
        const QList<QByteArray> linhas = Ler(Exportado("dados.csv")).split('\n');
        QCOMPARE(linhas.size(), 1 + 30 + 1);
        QCOMPARE(linhas[0], QByteArray("\xef\xbb\xbf"
                                       "Data/Hora;Caldeira;Retorno\r"));
        QCOMPARE(linhas[1], QByteArray("2024/03/01 10:00:00;0,0;0,1\r"));
        // What was handed over stays in the data folder.
        QCOMPARE(CArquivoIni::LerValor(Preferencias(), SEC_EXPORT, KEY_NUM_ARQUIVOS), QString("1"));
        QCOMPARE(CArquivoIni::LerValor(Preferencias(), SEC_EXPORT, KEY_EXTENSAO), QString("2"));
        // Nothing erased on the device: erase was 0.
        QCOMPARE(m_bancada->dispositivo.MemoriaMedicoes().QuantidadeMedicoes(TMemoria::Flash), 30);
    }

    // Two scheduled exports at once share the data folder's hand-over: each still writes its own document,
    // with its own format and decimals, and says 0 only once it is there.
    void exportacoesSimultaneas() {
        T_processo r = Rodar({"3", "1;127.0.0.1", "0;0;0", "NULL;"});
        QVERIFY2(r.codigo == 0, r.erros.constData());
        const QStringList exportacoes[] = {{"2", "NULL;", "123456;0", "%1;2;1"}, {"2", "NULL;", "123456;0", "%1;5;3"}};
        const char* extensoes[] = {".csv", ".dat"};
        QByteArray sozinhos[2];
        for (int i = 0; i < 2; ++i) {
            QStringList argumentos = exportacoes[i];
            argumentos[3] = argumentos[3].arg("sozinho");
            r = Rodar(argumentos);
            QVERIFY2(r.codigo == 0, r.erros.constData());
            sozinhos[i] = Ler(Exportado(QString("sozinho") + extensoes[i]));
            QVERIFY(!sozinhos[i].isEmpty());
        }
        for (int rodada = 0; rodada < 4; ++rodada) {
            QProcess processos[2];
            for (int i = 0; i < 2; ++i) {
                QStringList argumentos = exportacoes[i];
                argumentos[3] = argumentos[3].arg(QString("r%1_%2").arg(rodada).arg(i));
                processos[i].start(CaminhoProgramaConstruido("veltracordo-config"), argumentos);
            }
            for (int i = 0; i < 2; ++i) {
                QVERIFY(processos[i].waitForFinished(120000));
                QVERIFY2(processos[i].exitStatus() == QProcess::NormalExit && processos[i].exitCode() == 0,
                         processos[i].readAllStandardError().constData());
                QCOMPARE(Ler(Exportado(QString("r%1_%2%3").arg(rodada).arg(i).arg(extensoes[i]))), sozinhos[i]);
            }
        }
    }

    // The lock of the exports left behind by a run that died (an empty file after a power cut, or anything
    // else in it): no process holds it, so the next run takes it over at once and exports.
    void travaDeixadaParaTras_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::newRow("vazia") << QByteArray();
        QTest::newRow("sem numero de processo") << QByteArray("\xff\x00garbage\n");
    }
    void travaDeixadaParaTras() {
        QFETCH(QByteArray, conteudo);
        QFile trava(Dados() + "Exportacao.lock");
        QVERIFY(trava.open(QIODevice::WriteOnly));
        trava.write(conteudo);
        trava.close();
        // Well within the limit: a run that waits on the file for its whole patience is killed and fails.
        const T_processo r = Rodar({"1", "1;127.0.0.1", "0;0;0;0", "dados;2;1"}, {}, 60000);
        QVERIFY2(r.codigo == 0, r.erros.constData());
        QCOMPARE(r.erros, QByteArray());
        QVERIFY(!Ler(Exportado("dados.csv")).isEmpty());
        QVERIFY(!QFileInfo::exists(trava.fileName()));
    }

    // An export folder in the preferences that is no folder: the document goes to the home folder, as the
    // export dialog would show it, and the run says so with the folder and why. One that is gone goes there
    // without a word.
    void pastaDeExportacaoQueNaoEPasta_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        const QString recusada = QString::fromUtf8(
            "A pasta de exportação das preferências não pode ser usada; o documento vai para a "
            "pasta pessoal: @PASTA (um arquivo está no caminho, no lugar de uma pasta)");
        QTest::newRow("/dev/null") << "nula" << recusada;
        QTest::newRow("fifo") << "fifo" << recusada;
        QTest::newRow("arquivo") << "arquivo" << recusada;
        QTest::newRow("sumiu") << "sumiu" << QString();
    }
    void pastaDeExportacaoQueNaoEPasta() {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        QTemporaryDir pasta;
        QString exportacao = caso == "nula" ? "/dev/null" : pasta.filePath(caso);
        if (caso == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(exportacao).constData(), 0600), 0);
        if (caso == "arquivo") {
            QFile arquivo(exportacao);
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
        }
        Preferencia(SEC_EXPORT, KEY_DIRETORIO, exportacao);
        const QString documento = QDir(m_home.path()).filePath("dados.csv");
        const auto remover = qScopeGuard([&] { QFile::remove(documento); });
        const T_processo r = Rodar({"1", "1;127.0.0.1", "0;0;0;0", "dados;2;1"}, {}, 60000);
        QVERIFY2(r.codigo == 0, r.erros.constData());
        const QString erros = QString::fromUtf8(r.erros);
        if (mensagem.isEmpty())
            QCOMPARE(erros, QString());
        else
            QVERIFY2(erros == "veltracordo-config: " + mensagem.replace("@PASTA", exportacao) + "\n",
                     qPrintable(erros));
        QVERIFY(Ler(documento).startsWith("\xef\xbb\xbf"));
    }

    // The reasons the run tells speak the preferences' language, its own and those of the export program it
    // passes on: here a language file beside the program whose reasons are not the built-in ones. The export
    // folder of the preferences is a file (the run's own reason), and the document's name in the home folder
    // that stands in for it is a folder (the export program's).
    void motivosNoIdiomaDasPreferencias() {
        QTemporaryDir pasta;
        const QString programa = Copia(pasta, {VELTRACORDONG_ARQUIVO, "Quenvaro"});
        QVERIFY(!programa.isEmpty());
        QByteArray idioma = Ler(CaminhoProgramaConstruido("PORTUGUESE.LNG"));
        for (const auto& [de, para] :
             {std::pair<QByteArray, QByteArray>{"um arquivo está no caminho, no lugar de uma pasta",
                                                "a file stands in the way"},
              {"é uma pasta", "is a folder"}}) {
            const QByteArray legenda = "<CAPTION>" + de + "</CAPTION>";
            QCOMPARE(idioma.count(legenda), 1);
            idioma.replace(legenda, "<CAPTION>" + para + "</CAPTION>");
        }
        QFile arquivoIdioma(pasta.filePath("TESTE.LNG"));
        QVERIFY(arquivoIdioma.open(QIODevice::WriteOnly));
        QCOMPARE(arquivoIdioma.write(idioma), idioma.size());
        arquivoIdioma.close();
        Preferencia(SEC_IDIOMA, KEY_IDIOMA, "TESTE");
        const QString exportacao = pasta.filePath("arquivo");
        QFile arquivo(exportacao);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        Preferencia(SEC_EXPORT, KEY_DIRETORIO, exportacao);
        const QString documento = QDir(m_home.path()).filePath("dados.csv");
        QVERIFY(QDir().mkpath(documento));
        const auto remover = qScopeGuard([&] { QDir(documento).removeRecursively(); });

        const T_processo r = Rodar({"1", "1;127.0.0.1", "0;0;0;0", "dados;2;1"}, programa, 60000);
        QCOMPARE(r.codigo, int(SaidaExportacao));
        const QString erros = QString::fromUtf8(r.erros);
        QVERIFY2(erros.contains(exportacao + " (a file stands in the way)\n"), qPrintable(erros));
        QVERIFY2(erros.contains("Quenvaro: " + documento + ": is a folder"), qPrintable(erros));
    }

    // Download only (the whole SD card, erasing it), then export only from the collection folder.
    void baixarDepoisExportar() {
        T_processo r = Rodar({"3", "1;127.0.0.1", "1;0;1", "NULL;"});
        QVERIFY2(r.codigo == 0, r.erros.constData());
        QCOMPARE(r.erros, QByteArray());
        QVERIFY(QDir(m_exportacao->path()).entryList(QDir::Files).isEmpty());
        QVERIFY(!QFileInfo::exists(Dados() + "FileExport.temp1"));
        QCOMPARE(m_bancada->dispositivo.MemoriaMedicoes().QuantidadeMedicoes(TMemoria::CartaoSD), 0);

        // The last 2 days up to now hold none of these old records: nothing to export.
        r = Rodar({"2", "NULL;", "123456;2", "doc;1;2"});
        QCOMPARE(r.codigo, int(SaidaSemDados));
        QVERIFY(r.erros.contains(QString::fromUtf8("Não existem aquisições").toUtf8()));

        // Every day: a PDF of the first 8 channels (there are 3).
        r = Rodar({"2", "NULL;", "123456;0", "doc;1;2"});
        QVERIFY2(r.codigo == 0, r.erros.constData());
        QVERIFY(Ler(Exportado("doc.pdf")).startsWith("%PDF"));
        QVERIFY(Ler(Dados() + "FileExport.temp1").startsWith(";TIMESTAMP;Caldeira;Retorno;Vazao;\r\n"));
    }

    // The last day of an SD card that holds older records too, with erase: the day is stored and exported, the
    // card kept whole (erasing it would lose the older records), and the run ends with its own status, not
    // with a failed download's.
    void periodoComApagarMantemOCartao() {
        const QDateTime hora = QDateTime::currentDateTime().addSecs(-3600);
        m_bancada->Acrescentar(TMemoria::CartaoSD, CBancadaColeta::Canais({"Caldeira", "Retorno", "Vazao"}),
                               QDateTime(hora.date(), QTime(hora.time().hour(), hora.time().minute())), 10, 60000);
        const T_processo r = Rodar({"1", "1;127.0.0.1", "1;1;1;0", "dia;2;1"});
        QCOMPARE(r.codigo, int(SaidaMemoriaMantida));
        const QString erros = QString::fromUtf8(r.erros);
        QVERIFY2(erros.startsWith("veltracordo-config: Os registros do período foram armazenados.") &&
                     erros.count('\n') == 1,
                 qPrintable(erros));
        QCOMPARE(m_bancada->dispositivo.MemoriaMedicoes().QuantidadeMedicoes(TMemoria::CartaoSD), 30);
        QCOMPARE(Ler(Exportado("dia.csv")).count('\n'), 1 + 10);

        // Download only: the same status.
        const T_processo s = Rodar({"3", "1;127.0.0.1", "1;1;1", "NULL;"});
        QCOMPARE(s.codigo, int(SaidaMemoriaMantida));
        QCOMPARE(m_bancada->dispositivo.MemoriaMedicoes().QuantidadeMedicoes(TMemoria::CartaoSD), 30);
    }

    // The serial connections: the port is the device's path (here the simulated device's pty).
    void baixarPelaSerial_data() {
        QTest::addColumn<QString>("tipo");
        QTest::newRow("rs485") << "3";
        QTest::newRow("usb") << "2";
    }
    void baixarPelaSerial() {
        QFETCH(QString, tipo);
        QVERIFY(m_bancada->dispositivo.IniciarRtu(1));
        Preferencia(SEC_INTERFACESERIAL, KEY_SERBAUDRATE, "19200");
        Preferencia(SEC_INTERFACESERIAL, KEY_SERPARIDADE, "Par");
        Preferencia(SEC_INTERFACESERIAL, KEY_SERBITSPARADA, "1");
        Preferencia(SEC_INTERFACESERIAL, KEY_TIMEOUT, "1000");
        QString conexao = tipo + ";" + m_bancada->dispositivo.CaminhoPty();
        if (tipo == "3") conexao += ";1";
        const T_processo r = Rodar({"3", conexao, "0;0;0", "NULL;"});
        QVERIFY2(r.codigo == 0, r.erros.constData());
        QVERIFY(QFileInfo(m_coletas->filePath("123456")).isDir());

        // No connection (an RS485 address nobody answers at, a USB port that is not there): the port tried is
        // named, with the address on RS485.
        const QString pty = m_bancada->dispositivo.CaminhoPty();
        const QString semResposta = tipo == "3" ? pty + ";9" : pty + "-nenhuma";
        const QString tentado = tipo == "3" ? pty + ", Modbus 9" : pty + "-nenhuma";
        const T_processo falha = Rodar({"3", tipo + ";" + semResposta, "0;0;0", "NULL;"});
        QCOMPARE(falha.codigo, int(SaidaConexao));
        const QString erros = QString::fromUtf8(falha.erros);
        QVERIFY2(erros.endsWith(QString::fromUtf8("Não foi possível conectar ao equipamento. (%1)\n").arg(tentado)),
                 qPrintable(erros));
    }

    void relatorio() {
        const T_processo r = Rodar({"1", "1;127.0.0.1", "0;0;0;0", "rel;7;3;a;b;c"});
        QVERIFY2(r.codigo == 0, r.erros.constData());
        QVERIFY(Ler(Exportado("rel.pdf")).startsWith("%PDF"));
        QCOMPARE(CArquivoIni::LerValor(Dados() + "Pellandra.rpf", "Relatorio", "Destino"), Exportado("rel.dat"));
        QCOMPARE(CArquivoIni::LerValor(Dados() + "Pellandra.rpf", "Relatorio", "CasasDecimais"), QString("0.000"));
        QCOMPARE(Ler(Dados() + "FileExport.temp").count("\r\n"), 31);
    }

    // A collection copied to a stick: no device, the serial number from the folder's name, nothing erased.
    void pendrive() {
        T_processo r = Rodar({"3", "1;127.0.0.1", "0;0;0", "NULL;"});
        QVERIFY2(r.codigo == 0, r.erros.constData());
        QTemporaryDir pen;
        QVERIFY(CopiarPasta(m_coletas->filePath("123456"), pen.filePath("123456")));
        const QByteArray antes = Ler(pen.filePath("123456/coleta.db"));
        QTemporaryDir outras;
        Preferencia(SEC_COLETA, KEY_NOMEPASTA, outras.path());
        m_bancada->dispositivo.Parar();

        r = Rodar({"1", "4;" + pen.filePath("123456"), "2;0;1;0", "pen;4;1"});
        QVERIFY2(r.codigo == 0, r.erros.constData());
        QVERIFY(QFileInfo(outras.filePath("123456")).isDir());
        QVERIFY(QFileInfo(Exportado("pen.xls")).size() > 0);
        QCOMPARE(Ler(pen.filePath("123456/coleta.db")), antes);
    }

    // One device downloaded twice at once into two collection folders: first the program over RS485 (its
    // first read of the records held on the line), then the library over TCP. On one machine the second gives
    // way at once, having sent the device nothing, and the first completes. From another machine (a lock
    // folder of its own) nothing holds the second, which goes through; the first finds its read spoilt, says
    // so rather than blaming the link, and ends with the status that asks to run it again later.
    void duasColetasDoMesmoEquipamento_data() {
        QTest::addColumn<bool>("outraMaquina");
        QTest::newRow("same machine") << false;
        QTest::newRow("another machine") << true;
    }
    void duasColetasDoMesmoEquipamento() {
        QFETCH(bool, outraMaquina);
        CDispositivoSimulado& dispositivo = m_bancada->dispositivo;
        QVERIFY(dispositivo.IniciarRtu(1));
        Preferencia(SEC_INTERFACESERIAL, KEY_SERBAUDRATE, "19200");
        Preferencia(SEC_INTERFACESERIAL, KEY_SERPARIDADE, "Par");
        Preferencia(SEC_INTERFACESERIAL, KEY_SERBITSPARADA, "1");
        // The held read must not time out, however long the rest takes.
        Preferencia(SEC_INTERFACESERIAL, KEY_TIMEOUT, "600000");
        CRetencaoRtu retencao(dispositivo);
        QTemporaryDir travasDaOutra;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        if (outraMaquina) ambiente.insert("VELTRACORDONG_PASTA_TRAVAS", travasDaOutra.path());
        QProcess primeira;
        primeira.setProcessEnvironment(ambiente);
        primeira.start(CaminhoProgramaConstruido("veltracordo-config"),
                       {"3", "3;" + dispositivo.CaminhoPty() + ";1", "0;0;0", "NULL;"});
        const auto terminar = qScopeGuard([&] {
            retencao.Soltar();
            if (!primeira.waitForFinished(120000)) primeira.kill();
            primeira.waitForFinished(5000);
        });
        QVERIFY(retencao.AguardarRetida(60000));

        QTemporaryDir outraPasta;
        QVERIFY(m_bancada->Conectar(false));
        const int antes = dispositivo.ContarRequisicoes();
        const int segunda = m_bancada->adaptador->DownloadFlash(CBancadaColeta::Serie, outraPasta.path(), 0);
        const int enviadas = dispositivo.ContarRequisicoes() - antes;
        retencao.Soltar();
        QVERIFY(primeira.waitForFinished(120000));
        QCOMPARE(primeira.exitStatus(), QProcess::NormalExit);
        const QString erros = QString::fromUtf8(primeira.readAllStandardError());
        if (!outraMaquina) {
            QCOMPARE(segunda, COLETA_COLECAO_OCUPADA);
            QCOMPARE(enviadas, 0);
            QVERIFY(!QFileInfo::exists(outraPasta.filePath("123456")));
            QVERIFY2(primeira.exitCode() == 0, qPrintable(erros));
            QVERIFY(QFileInfo(m_coletas->filePath("123456/coleta.db")).size() > 0);
        } else {
            QCOMPARE(segunda, COLETA_SUCESSO);
            QVERIFY(QFileInfo::exists(outraPasta.filePath("123456/coleta.db")));
            QCOMPARE(primeira.exitCode(), int(SaidaColecaoOcupada));
            QVERIFY2(erros.startsWith("veltracordo-config: O Veltracordo foi lido por outra coleta") &&
                         erros.contains("(-12)") && erros.count('\n') == 1,
                     qPrintable(erros));
            QVERIFY(!QFileInfo::exists(m_coletas->filePath("123456")));
        }
        QCOMPARE(m_bancada->dispositivo.MemoriaMedicoes().QuantidadeMedicoes(TMemoria::Flash), 30);
    }

    // A collection the library cannot use: a FIFO in the place of its journal or its write-ahead log, bytes
    // that are no database, another program's SQLite file. The export and the download name the file and
    // what is wrong with it, not only "no records" or a code; neither waits on the FIFO.
    void colecaoIlegivel_data() {
        QTest::addColumn<QString>("dano");
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensagem");  // @ stands for the collection's folder
        QTest::addColumn<bool>("controles");    // the folder's name holds what a terminal would act on
        const QStringList exportar = {"2", "NULL;", "123456;0", "dados;2;1"};
        const QStringList baixar = {"3", "1;127.0.0.1", "0;0;0", "NULL;"};
        const QPair<const char*, QString> danos[] = {
            {"diario fifo", "@/coleta.db-journal: not a regular file but a FIFO"},
            {"wal fifo", "@/coleta.db-wal: not a regular file but a FIFO"},
            {"bytes", "@/coleta.db: file is not a database"},
            {"sqlite alheio",
             "@/coleta.db: an SQLite database of another program, not a collection "
             "(application_id 0x00000000, user_version 7)"},
        };
        for (const auto& [dano, motivo] : danos) {
            QTest::addRow("%s, export", dano)
                << dano << exportar << int(SaidaSemDados) << "the collection cannot be read: " + motivo << false;
            QTest::addRow("%s, download", dano)
                << dano << baixar << int(SaidaDownload) << "the collection cannot be written: " + motivo << false;
        }
        QTest::newRow("bytes, export, a folder with controls")
            << "bytes" << exportar << int(SaidaSemDados)
            << "the collection cannot be read: @/coleta.db: file is not a database" << true;
    }
    void colecaoIlegivel() {
        QFETCH(QString, dano);
        QFETCH(QStringList, argumentos);
        QFETCH(int, codigo);
        QFETCH(QString, mensagem);
        QFETCH(bool, controles);
        QString colecao = m_coletas->filePath("123456");
        QString nomeado = colecao;  // as standard error shows it
        if (controles) {
            const QString pasta = m_coletas->filePath(QString::fromUtf16(u"c\u001B]2;x\u0007\u202E"));
            Preferencia(SEC_COLETA, KEY_NOMEPASTA, pasta);
            colecao = pasta + "/123456";
            nomeado = m_coletas->filePath("c\\x1B]2;x\\x07\\u202E/123456");
        }
        std::unique_ptr<CFifoSemEscritor> fifo;
        if (dano.endsWith("fifo")) {
            QVERIFY(m_bancada->Conectar(false));
            QCOMPARE(m_bancada->adaptador->DownloadFlash(CBancadaColeta::Serie, m_coletas->path(), 0), 1);
            m_bancada->adaptador->Disconnect();
            fifo = std::make_unique<CFifoSemEscritor>(colecao +
                                                      (dano == "wal fifo" ? "/coleta.db-wal" : "/coleta.db-journal"));
            QVERIFY(fifo->Criado());
        } else {
            QVERIFY(QDir().mkpath(colecao));
        }
        if (dano == "bytes") {
            QFile arquivo(colecao + "/coleta.db");
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            QCOMPARE(arquivo.write(QByteArray(4096, '\xA5')), qint64(4096));
        }
        if (dano == "sqlite alheio") {
            sqlite3* alheio = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(colecao + "/coleta.db").constData(), &alheio), SQLITE_OK);
            const int rc =
                sqlite3_exec(alheio, "CREATE TABLE notas (texto); PRAGMA user_version = 7;", nullptr, nullptr, nullptr);
            sqlite3_close(alheio);
            QCOMPARE(rc, SQLITE_OK);
        }
        const QByteArray antes = Ler(colecao + "/coleta.db");

        const T_processo r = Rodar(argumentos, {}, 60000);
        QCOMPARE(r.codigo, codigo);
        const QString erros = QString::fromUtf8(r.erros);
        mensagem.replace("@", nomeado);
        QVERIFY2(erros.startsWith("veltracordo-config: " + mensagem + "\n"), qPrintable(erros));
        QVERIFY2(!r.erros.contains('\x1B') && !erros.contains(QChar(0x202E)), r.erros.constData());
        if (codigo == SaidaDownload) QVERIFY2(erros.contains("Erro ao Fazer Download. (-7)"), qPrintable(erros));
        if (fifo) QVERIFY(!fifo->VerificarLeitorPreso());
        QCOMPARE(Ler(colecao + "/coleta.db"), antes);
        QVERIFY(QDir(m_exportacao->path()).entryList(QDir::Files).isEmpty());
    }

    void falhas_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensagem");
        const QStringList csv = {"1", "1;127.0.0.1", "0;0;0;0", "dados;2;1"};
        QTest::newRow("argumentos") << "" << QStringList{"1", "1;10.0.0", "0;0;0;0", "dados;2;1"}
                                    << int(SaidaArgumentos) << QString::fromUtf8("Conexão inválida no argumento 2");
        QTest::newRow("biblioteca") << "sem biblioteca" << csv << int(SaidaBiblioteca) << "DLL Load Error";
        // The address and port tried are named: the first thing an administrator checks.
        QTest::newRow("conexao") << "porta fechada" << csv << int(SaidaConexao)
                                 << QString::fromUtf8("Não foi possível conectar ao equipamento. (127.0.0.1:@PORTA)");
        QTest::newRow("porta nas preferencias")
            << "porta errada" << csv << int(SaidaConexao) << QString::fromUtf8("Preferência inválida");
        QTest::newRow("memoria vazia") << "" << QStringList{"1", "1;127.0.0.1", "0;0;0;0", "dados;2;1"}
                                       << int(SaidaDownload) << QString::fromUtf8("Memória do Veltracordo Vazia. (-2)");
        // The collection folder: not set, or no folder that takes the records or can be read. The run stops
        // where the folder is first wanted: at the download (operations 1 and 3) or, with nothing to
        // download, at the export (operation 2); either way it names the folder and what is wrong with it.
        const QStringList baixar = {"3", "1;127.0.0.1", "0;0;0", "NULL;"};
        const QStringList exportar = {"2", "NULL;", "123456;0", "dados;2;1"};
        const QString naoDefinida = QString::fromUtf8("A pasta de coletas não está definida");
        const QString naoUsavel = QString::fromUtf8("A pasta de coletas não pode ser usada: @COLETAS ");
        const QString naoEPasta = QString::fromUtf8("(um arquivo está no caminho, no lugar de uma pasta)");
        QTest::newRow("pasta de coletas") << "sem pasta de coletas" << csv << int(SaidaDownload) << naoDefinida;
        QTest::newRow("pasta de coletas, so baixar")
            << "sem pasta de coletas" << baixar << int(SaidaDownload) << naoDefinida;
        QTest::newRow("pasta de coletas, so exportar")
            << "sem pasta de coletas" << exportar << int(SaidaSemDados) << naoDefinida;
        QTest::newRow("pasta de coletas e um arquivo")
            << "pasta de coletas arquivo" << csv << int(SaidaDownload) << naoUsavel + naoEPasta;
        QTest::newRow("pasta de coletas e um fifo")
            << "pasta de coletas fifo" << baixar << int(SaidaDownload) << naoUsavel + naoEPasta;
        QTest::newRow("pasta de coletas /dev/null")
            << "pasta de coletas nula" << csv << int(SaidaDownload) << naoUsavel + naoEPasta;
        QTest::newRow("pasta de coletas /dev/null, so exportar")
            << "pasta de coletas nula" << exportar << int(SaidaSemDados) << naoUsavel + naoEPasta;
        QTest::newRow("pasta de coletas ilegivel") << "pasta de coletas ilegivel" << exportar << int(SaidaSemDados)
                                                   << naoUsavel + QString::fromUtf8("(permissão negada)");
        QTest::newRow("pasta de coletas so de leitura")
            << "pasta de coletas so de leitura" << baixar << int(SaidaDownload)
            << naoUsavel + QString::fromUtf8("(permissão negada)");
        // A stick's root given instead of the serial-number folder on it: the message says what is wanted.
        QTest::newRow("origem sem numero de serie")
            << "raiz do pendrive" << QStringList{"3", "4;@PENDRIVE", "2;0;0", "NULL;"} << int(SaidaDownload)
            << QString::fromUtf8("A pasta de origem não é uma coleta do Veltracordo");
        // Another download writes the collection (it holds its write lock): this run stores nothing, says
        // why, and ends with a status of its own that a scheduler may take as "try again later".
        QTest::newRow("colecao ocupada") << "colecao ocupada" << QStringList{"3", "1;127.0.0.1", "0;0;0", "NULL;"}
                                         << int(SaidaColecaoOcupada)
                                         << QString::fromUtf8("Outra coleta deste equipamento está em andamento");
        // The device's lock on this machine cannot be made: the run says which file and why.
        QTest::newRow("trava do equipamento sem pasta")
            << "pasta de travas ausente" << baixar << int(SaidaDownload)
            << "the lock of device 123456 cannot be taken: @PASTA_TRAVAS/veltracordo-123456.trava: No such file or "
               "directory";
        QTest::newRow("trava do equipamento fifo")
            << "trava do equipamento fifo" << baixar << int(SaidaDownload)
            << "the lock of device 123456 cannot be taken: @PASTA_TRAVAS/veltracordo-123456.trava: not a regular file "
               "but a FIFO";
        // Another download holds the device, in a lock file a superuser's run left behind: the run names the
        // process that holds it and its user (another user's, where the test may make one), not the file's
        // owner, in the language of the other lines.
        QTest::newRow("trava do equipamento de outro usuario")
            << "trava do equipamento de outro usuario" << baixar << int(SaidaColecaoOcupada)
            << QString::fromUtf8(
                   "Outra coleta deste equipamento neste computador detém a trava dele: "
                   "@PASTA_TRAVAS/veltracordo-123456.trava (pid @PID, @DETENTOR)\n"
                   "veltracordo-config: Outra coleta deste equipamento está em andamento");
        // Another user's lock file left unreadable to this one: busy as far as this user can know, whether that
        // user's download holds it (named then) or left it behind (its owner named); either way the mode that
        // keeps this user out.
        const QString ocupada = QString::fromUtf8(
            "Outra coleta deste equipamento neste computador detém a trava dele: "
            "@PASTA_TRAVAS/veltracordo-123456.trava (%1)\n"
            "veltracordo-config: Outra coleta deste equipamento está em andamento");
        const QString semAcesso = QString::fromUtf8("; este usuário não pode abrir o arquivo, modo @MODO");
        QTest::newRow("trava do equipamento ilegivel")
            << "trava do equipamento ilegivel com detentor" << baixar << int(SaidaColecaoOcupada)
            << ocupada.arg("pid @PID, @DETENTOR" + semAcesso);
        QTest::newRow("trava do equipamento ilegivel sem detentor")
            << "trava do equipamento ilegivel" << baixar << int(SaidaColecaoOcupada)
            << ocupada.arg(QString::fromUtf8("processo não identificado; dono do arquivo: @DONO") + semAcesso);
        // Run in a pid namespace of its own, as in a container, the holder outside: the kernel's table shows
        // no lock of it, and the file's owner is named.
        QTest::newRow("trava do equipamento com detentor oculto")
            << "trava do equipamento com detentor oculto" << baixar << int(SaidaColecaoOcupada)
            << ocupada.arg(QString::fromUtf8("processo não identificado; dono do arquivo: @DONO"));
        QTest::newRow("sem dados") << "" << QStringList{"2", "NULL;", "999;0", "dados;2;1"} << int(SaidaSemDados)
                                   << QString::fromUtf8("Não existem aquisições");
        QTest::newRow("sem programa") << "sem programa" << csv << int(SaidaExportacao)
                                      << QString::fromUtf8("Aplicativo não encontrado. (Quenvaro)");
        QTest::newRow("programa falhou") << "programa falhou" << csv << int(SaidaExportacao)
                                         << QString::fromUtf8("O programa de exportação não gerou o arquivo: ");
        // Something other than a file in the place of the lock of the exports is never waited on: the run ends
        // at once and names it.
        const QString trava = QString::fromUtf8("Não foi possível criar a trava das exportações: ");
        QTest::newRow("trava fifo") << "trava fifo" << csv << int(SaidaExportacao)
                                    << trava + QString::fromUtf8("não é um arquivo comum (@TRAVA)");
        QTest::newRow("trava link sem destino") << "trava link" << csv << int(SaidaExportacao)
                                                << trava + QString::fromUtf8("não é um arquivo comum (@TRAVA)");
        QTest::newRow("trava pasta") << "trava pasta" << csv << int(SaidaExportacao)
                                     << trava + QString::fromUtf8("é uma pasta (@TRAVA)");
        // Another name of a file that is not the lock's own: refused as a link is, and the file left as it was.
        QTest::newRow("trava link rigido")
            << "trava link rigido" << csv << int(SaidaExportacao)
            << trava + QString::fromUtf8("um arquivo com 2 ligações físicas (hard links) (@TRAVA)");
        // A preferences file that cannot be read says why first, whatever a preference missing then makes the
        // run say: a FIFO in its place (never waited on), one past the bound.
        QTest::newRow("preferencias fifo") << "preferencias fifo" << csv << int(SaidaConexao)
                                           << QString::fromUtf8("Preferência inválida: @PREF: não é um arquivo comum");
        QTest::newRow("preferencias grandes demais")
            << "preferencias grandes demais" << csv << int(SaidaConexao)
            << QString::fromUtf8("Preferência inválida: @PREF: maior que 1048576 bytes");
        // A file at the bound: the export's keys would carry it past, so they are not written (the file stays
        // one the next run reads) and the run says why, this time and the next.
        QTest::newRow("preferencias no limite")
            << "preferencias no limite" << csv << int(SaidaExportacao) << "@PREF: ficaria maior que 1048576 bytes";
        // A setting the run could not save (the data folder read-only) is said with the system's reason (in
        // the language's words), though the run goes through.
        QTest::newRow("preferencias so de leitura")
            << "preferencias so de leitura" << baixar << int(SaidaSucesso)
            << QString::fromUtf8("As preferências não puderam ser salvas e a alteração foi perdida: @PREF: ");
        // The export folder stored in Latin-1 names no folder: the export fails naming the key, rather than
        // going to the home folder; the line keeps its bytes through the run's own saves.
        QTest::newRow("pasta de exportacao em Latin-1")
            << "pasta de exportacao em Latin-1" << csv << int(SaidaExportacao)
            << QString::fromUtf8("Preferência inválida: @PREF: [SEC_EXPORT] KEY_DIRETORIO não é um texto UTF-8");
        // A copied folder holding a value no 32-bit float holds: refused as damaged, the value named.
        QTest::newRow("valor que nao cabe")
            << "valor que nao cabe" << QStringList{"3", "4;@PENDRIVE", "2;0;0", "NULL;"} << int(SaidaDownload)
            << "the source folder's channel \"Caldeira\" at 2024/03/01 10:00:00.000 holds 1.0000000000000001e+300, "
               "which lies beyond a 32-bit float's range";
        // What an argument brings that a terminal would act on reaches standard error escaped.
        QTest::newRow("controles no argumento")
            << "" << QStringList{"1", QString::fromUtf16(u"1;10.0.0\u001B]2;x\u0007\u202E"), "0;0;0;0", "dados;2;1"}
            << int(SaidaArgumentos)
            << QString::fromUtf8("Conexão inválida no argumento 2: \"1;10.0.0\\x1B]2;x\\x07\\u202E\"");
    }
    void falhas() {
        QFETCH(QString, caso);
        QFETCH(QStringList, argumentos);
        QFETCH(int, codigo);
        QFETCH(QString, mensagem);
        QTemporaryDir pasta;
        QString programa;
        if (QTest::currentDataTag() == QLatin1String("memoria vazia"))
            m_bancada->dispositivo.MemoriaMedicoes().Apagar(TMemoria::Flash);
        if (caso == "sem biblioteca") programa = Copia(pasta, {});
        if (caso == "sem programa") programa = Copia(pasta, {VELTRACORDONG_ARQUIVO, "PORTUGUESE.LNG"});
        if (caso == "programa falhou") {
            // An export program that fails, and says why on its standard error.
            programa = Copia(pasta, {VELTRACORDONG_ARQUIVO, "PORTUGUESE.LNG", "Pellandra"});
            QFile falso(pasta.filePath("Quenvaro"));
            QVERIFY(falso.open(QIODevice::WriteOnly));
            falso.write("#!/bin/sh\necho 'Quenvaro: disk full' >&2\nexit 1\n");
            falso.close();
            falso.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        if (caso == "porta fechada") {
            const QString porta = QString::number(PortaLivre());
            Preferencia(SEC_INTERFACEETH, KEY_ETHPORTA, porta);
            mensagem.replace("@PORTA", porta);
        }
        if (caso == "porta errada") Preferencia(SEC_INTERFACEETH, KEY_ETHPORTA, "porta");
        if (caso == "sem pasta de coletas") Preferencia(SEC_COLETA, KEY_NOMEPASTA, "");
        QString coletas;  // the collection folder of the case
        if (caso == "pasta de coletas arquivo") {
            coletas = pasta.filePath("arquivo");
            QFile arquivo(coletas);
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
        }
        if (caso == "pasta de coletas fifo") {
            coletas = pasta.filePath("fifo");
            QCOMPARE(::mkfifo(QFile::encodeName(coletas).constData(), 0600), 0);
        }
        if (caso == "pasta de coletas nula") coletas = "/dev/null";
        // A folder that may not be read, or not written: the program runs bound by file permissions, as
        // any user is, even when the test runs as the superuser.
        const bool permissoes = caso == "pasta de coletas ilegivel" || caso == "pasta de coletas so de leitura" ||
                                caso == "preferencias so de leitura";
        QString protegida;
        if (caso.startsWith("pasta de coletas") && permissoes) {
            coletas = protegida = pasta.filePath("protegida");
            QVERIFY(QDir().mkpath(coletas));
        }
        if (caso == "preferencias so de leitura") protegida = QDir::cleanPath(Dados());
        if (permissoes)
            QVERIFY(QFile::setPermissions(protegida, caso.endsWith("ilegivel")
                                                         ? QFileDevice::Permissions()
                                                         : QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const auto reabrir = qScopeGuard([&] {
            if (permissoes)
                QFile::setPermissions(protegida,
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        if (!coletas.isEmpty()) Preferencia(SEC_COLETA, KEY_NOMEPASTA, coletas);
        mensagem.replace("@COLETAS", coletas);
        if (caso == "raiz do pendrive") {
            QVERIFY(CopiarPasta(m_coletas->path(), pasta.filePath("123456")));
            argumentos.replaceInStrings("@PENDRIVE", pasta.path());
        }
        std::unique_ptr<CFifoSemEscritor> fifo;
        if (caso == "preferencias fifo") {
            QVERIFY(QFile::remove(Preferencias()));
            fifo = std::make_unique<CFifoSemEscritor>(Preferencias());
            QVERIFY(fifo->Criado());
        }
        if (caso == "preferencias grandes demais") CompletarPreferencias(CArquivoIni::TamanhoMaximo + 1);
        if (caso == "preferencias no limite") CompletarPreferencias(CArquivoIni::TamanhoMaximo);
        const QByteArray latin1 = "KEY_DIRETORIO=" + QFile::encodeName(m_exportacao->path()) +
                                  "/exporta\xe7\xf5"
                                  "es";
        if (caso == "pasta de exportacao em Latin-1") {
            QByteArray conteudo = Ler(Preferencias());
            QVERIFY(conteudo.contains("KEY_DIRETORIO=" + QFile::encodeName(m_exportacao->path()) + "\n"));
            conteudo.replace("KEY_DIRETORIO=" + QFile::encodeName(m_exportacao->path()), latin1);
            QFile f(Preferencias());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(conteudo), conteudo.size());
        }
        mensagem.replace("@PREF", Preferencias());
        const QString travaExportacao = Dados() + "Exportacao.lock";
        if (caso == "trava fifo") QCOMPARE(::mkfifo(QFile::encodeName(travaExportacao).constData(), 0600), 0);
        if (caso == "trava link") QVERIFY(QFile::link(pasta.filePath("sumiu"), travaExportacao));
        if (caso == "trava pasta") QVERIFY(QDir().mkpath(travaExportacao));
        const QString alheio = pasta.filePath("alheio");
        const QByteArray conteudoAlheio = "not the lock's\n";
        if (caso == "trava link rigido") {
            QFile arquivo(alheio);
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            QCOMPARE(arquivo.write(conteudoAlheio), conteudoAlheio.size());
            arquivo.close();
            QCOMPARE(::link(QFile::encodeName(alheio).constData(), QFile::encodeName(travaExportacao).constData()), 0);
        }
        mensagem.replace("@TRAVA", travaExportacao);
        if (caso == "valor que nao cabe") {
            const T_processo antes = Rodar({"3", "1;127.0.0.1", "0;0;0", "NULL;"});
            QVERIFY2(antes.codigo == 0, antes.erros.constData());
            QVERIFY(CopiarPasta(m_coletas->filePath("123456"), pasta.filePath("123456")));
            sqlite3* fonte = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(pasta.filePath("123456/coleta.db")).constData(), &fonte),
                     SQLITE_OK);
            const int rc =
                sqlite3_exec(fonte,
                             "UPDATE amostras SET valor = 1e300 WHERE instante = (SELECT min(instante) FROM"
                             " amostras) AND canal = (SELECT id FROM canais WHERE nome = CAST('Caldeira' AS BLOB))",
                             nullptr, nullptr, nullptr);
            QCOMPARE(sqlite3_changes(fonte), 1);
            sqlite3_close(fonte);
            QCOMPARE(rc, SQLITE_OK);
            argumentos.replaceInStrings("@PENDRIVE", pasta.filePath("123456"));
        }
        const QByteArray travas = qgetenv("VELTRACORDONG_PASTA_TRAVAS");
        const auto restaurarTravas = qScopeGuard([&] { qputenv("VELTRACORDONG_PASTA_TRAVAS", travas); });
        if (caso == "pasta de travas ausente")
            qputenv("VELTRACORDONG_PASTA_TRAVAS", QFile::encodeName(pasta.filePath("nenhuma")));
        if (caso == "trava do equipamento fifo") {
            fifo = std::make_unique<CFifoSemEscritor>(m_ambiente.pastaTravas() + "/veltracordo-123456.trava");
            QVERIFY(fifo->Criado());
        }
        mensagem.replace("@PASTA_TRAVAS", QFile::decodeName(qgetenv("VELTRACORDONG_PASTA_TRAVAS")));
        QFile travaAlheia(m_ambiente.pastaTravas() + "/veltracordo-123456.trava");
        const auto removerTravaAlheia = qScopeGuard([&] {
            if (travaAlheia.isOpen()) travaAlheia.remove();
        });
        const auto nomeUsuario = [](uid_t uid) {
            const passwd* usuario = ::getpwuid(uid);
            return QStringLiteral("%1 (uid %2)")
                .arg(usuario ? QString::fromLocal8Bit(usuario->pw_name) : QString("?"))
                .arg(uid);
        };
        std::unique_ptr<CProcessoDetentor> detentor;
        const bool superusuario = ::geteuid() == 0;
        if (caso.startsWith("trava do equipamento ilegivel")) {
            // Another user's file, which that user alone may read; without the superuser, a file of this user's
            // that nobody may read, the process that holds it having opened it before.
            QVERIFY(travaAlheia.open(QIODevice::WriteOnly));
            if (superusuario) QCOMPARE(::fchown(travaAlheia.handle(), UsuarioAlheio, UsuarioAlheio), 0);
            const uid_t dono = superusuario ? UsuarioAlheio : ::getuid();
            if (caso.endsWith("com detentor")) {
                detentor = std::make_unique<CProcessoDetentor>(travaAlheia.fileName(), CProcessoDetentor::Tipo::Flock,
                                                               superusuario ? int(UsuarioAlheio) : -1);
                QVERIFY(detentor->Travado());
                mensagem.replace("@PID", QString::number(detentor->Processo()));
                mensagem.replace("@DETENTOR", nomeUsuario(dono));
            }
            const mode_t modo = superusuario ? 0600 : 0;
            QCOMPARE(::fchmod(travaAlheia.handle(), modo), 0);
            mensagem.replace("@DONO", nomeUsuario(dono));
            mensagem.replace("@MODO", QStringLiteral("%1").arg(modo, 4, 8, QLatin1Char('0')));
        }
        if (caso == "trava do equipamento com detentor oculto") {
            QVERIFY(travaAlheia.open(QIODevice::WriteOnly));
            detentor = std::make_unique<CProcessoDetentor>(travaAlheia.fileName(), CProcessoDetentor::Tipo::Flock);
            QVERIFY(detentor->Travado());
            mensagem.replace("@DONO", nomeUsuario(::getuid()));
        }
        if (caso == "trava do equipamento de outro usuario") {
            // The file is this user's (the superuser's, where the test is his), the holder a process of its
            // own that is another user's where the test may make it one (without the superuser the holder's
            // user is the owner's: tst_detentortrava's table tells the two apart).
            QVERIFY(travaAlheia.open(QIODevice::WriteOnly));
            detentor = std::make_unique<CProcessoDetentor>(travaAlheia.fileName(), CProcessoDetentor::Tipo::Flock,
                                                           superusuario ? int(UsuarioAlheio) : -1);
            QVERIFY(detentor->Travado());
            mensagem.replace("@PID", QString::number(detentor->Processo()));
            mensagem.replace("@DETENTOR", nomeUsuario(superusuario ? UsuarioAlheio : ::getuid()));
        }
        sqlite3* outra = nullptr;
        const auto fechar = qScopeGuard([&] { sqlite3_close(outra); });
        if (caso == "colecao ocupada") {
            const T_processo antes = Rodar(argumentos);
            QVERIFY2(antes.codigo == 0, antes.erros.constData());
            QCOMPARE(sqlite3_open(QFile::encodeName(m_coletas->filePath("123456/coleta.db")).constData(), &outra),
                     SQLITE_OK);
            QCOMPARE(sqlite3_exec(outra, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        QVERIFY(caso.isEmpty() || caso.startsWith("porta") || caso.startsWith("sem pasta") ||
                caso.startsWith("pasta de coletas") || caso.startsWith("preferencias") || caso == "raiz do pendrive" ||
                caso == "colecao ocupada" || caso == "valor que nao cabe" || caso.contains("trava") ||
                caso.startsWith("pasta de exportacao") || !programa.isEmpty());

        // Well within the limit: a run that waits on a file that never comes is killed and fails.
        T_processo r;
        if (permissoes || caso.startsWith("trava do equipamento ilegivel")) {
            const QStringList comando =
                ComandoSemPoderSobreArquivos(CaminhoProgramaConstruido("veltracordo-config"), argumentos);
            if (comando.isEmpty()) QSKIP("no way to run the program bound by file permissions (setpriv)");
            r = RodarProcesso(comando.first(), comando.mid(1), 60000);
        } else if (caso == "trava do equipamento com detentor oculto") {
            const QStringList comando =
                ComandoNamespacePids(CaminhoProgramaConstruido("veltracordo-config"), argumentos);
            if (comando.isEmpty())
                QSKIP("no pid namespace of its own to run the program in (unshare, or user namespaces, missing)");
            r = RodarProcesso(comando.first(), comando.mid(1), 60000);
        } else {
            r = Rodar(argumentos, programa, 60000);
        }
        if (caso == "trava link rigido") QCOMPARE(Ler(alheio), conteudoAlheio);
        QCOMPARE(r.codigo, codigo);
        const QString erros = QString::fromUtf8(r.erros);
        QVERIFY2(erros.startsWith("veltracordo-config: ") && erros.contains(mensagem), qPrintable(erros));
        QVERIFY2(!r.erros.contains('\x1B') && !erros.contains(QChar(0x202E)), r.erros.constData());
        if (fifo) QVERIFY(!fifo->VerificarLeitorPreso());
        if (caso == "valor que nao cabe")
            QVERIFY2(erros.contains(pasta.filePath("123456") + " (-8)"), qPrintable(erros));
        if (caso == "preferencias no limite") {
            QCOMPARE(QFileInfo(Preferencias()).size(), CArquivoIni::TamanhoMaximo);
            const T_processo outra = Rodar(argumentos, programa, 60000);
            QCOMPARE(outra.codigo, codigo);
            QVERIFY2(QString::fromUtf8(outra.erros).contains(mensagem), outra.erros.constData());
            QCOMPARE(QFileInfo(Preferencias()).size(), CArquivoIni::TamanhoMaximo);
        }
        if (caso == "pasta de exportacao em Latin-1") {
            QVERIFY(Ler(Preferencias()).contains(latin1 + '\n'));
            QVERIFY(QDir(m_exportacao->path()).entryList(QDir::Files).isEmpty());
            QVERIFY(QDir(m_home.path()).entryList(QDir::Files).isEmpty());
        }
        if (caso == "raiz do pendrive") QVERIFY2(erros.contains(pasta.path() + " (-8)"), qPrintable(erros));
        if (caso == "colecao ocupada") QVERIFY2(erros.contains("(-11)"), qPrintable(erros));
        if (caso == "programa falhou") QVERIFY2(erros.contains("Quenvaro: disk full"), qPrintable(erros));
        if (codigo != SaidaExportacao) QVERIFY(QDir(m_exportacao->path()).entryList(QDir::Files).isEmpty());
        QCOMPARE(r.saida, QByteArray());
    }
};

QTEST_GUILESS_MAIN(TstColetaAutomatizada)
#include "tst_coletaautomatizada.moc"
