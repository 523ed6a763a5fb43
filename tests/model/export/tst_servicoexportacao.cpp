// The export service with no window at all (no widget application, no program windows, no language manager):
// the choices each unattended export type stands for, then exports and a report handed to the real export
// and report programs, which write the documents, and the failures it reports as messages.
#include "common/Ambienteteste.h"
#include "common/Arquivosteste.h"
#include "common/Blocosteste.h"
#include "common/Detentorteste.h"
#include "common/Limitetamanho.h"

#include "core/Arquivoini.h"
#include "core/Arquivosexportacao.h"
#include "core/Chavespreferencias.h"
#include "core/Espera.h"
#include "core/Utils.h"
#include "export/Servicoexportacao.h"

#include <QScopeGuard>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace {
const QDateTime Momento(QDate(2012, 4, 20), QTime(10, 30, 15));

QByteArray Ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Waits until `condicao` holds, as long as `limiteMs`; false when it never did.
bool Aguardar(const std::function<bool()>& condicao, int limiteMs = 60000) {
    QDeadlineTimer prazo(limiteMs);
    while (!condicao()) {
        if (prazo.hasExpired()) return false;
        QTest::qWait(20);
    }
    return true;
}

// An export or report program that starts slowly: it waits at a gate (a FIFO) until the test opens it, then
// runs the real program of its name, keeping its standard error, and leaves its status in "fim".
class CProgramaLento {
public:
    explicit CProgramaLento(const QString& nome) : m_nome(nome) {}
    ~CProgramaLento() { Abrir(1000); }  // a program still waiting runs and ends rather than wait for good
    bool Preparar() {
        if (!m_pasta.isValid() || ::mkfifo(QFile::encodeName(Portao()).constData(), 0600) != 0) return false;
        const QString real = QStringLiteral(VELTRACORDO_BINARY_DIR "/") + m_nome;
        // Held back as long as two minutes at most, should the test stop before it opens the gate.
        EscreverArquivo(m_pasta.filePath(m_nome), QStringLiteral("#!/bin/sh\n"
                                                                 "timeout 120 cat '%1' >/dev/null\n"
                                                                 "'%2' 2>'%3'\n"
                                                                 "echo $? >'%4.parcial' && mv '%4.parcial' '%4'\n")
                                                      .arg(Portao(), real, Erros(), Fim())
                                                      .toUtf8());
        return QFile::setPermissions(m_pasta.filePath(m_nome), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString Pasta() const { return m_pasta.path(); }
    // Lets the program go on once it waits at the gate; false when it did not come there in time.
    bool Abrir(int limiteMs = 60000) {
        if (m_aberto) return true;
        int fd = -1;
        // Opened to be written without waiting: refused until the program opens it to read.
        Aguardar(
            [&] {
                return (fd = ::open(QFile::encodeName(Portao()).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) >= 0;
            },
            limiteMs);
        if (fd < 0) return false;
        ::close(fd);
        return m_aberto = true;
    }
    bool Terminou() const { return QFileInfo::exists(Fim()); }
    QByteArray Status() const { return Ler(Fim()).trimmed(); }
    QByteArray ErrosPadrao() const { return Ler(Erros()); }

private:
    QString Portao() const { return m_pasta.filePath(QStringLiteral("portao")); }
    QString Erros() const { return m_pasta.filePath(QStringLiteral("erros")); }
    QString Fim() const { return m_pasta.filePath(QStringLiteral("fim")); }

    QString m_nome;
    QTemporaryDir m_pasta;
    bool m_aberto = false;
};
}  // namespace

class TstServicoExportacao : public QObject {
    Q_OBJECT

    CAmbienteTeste m_ambiente;
    std::vector<std::unique_ptr<CBlocosTeste>> m_blocos;  // each service's, while the test runs
    std::unique_ptr<QTemporaryDir> m_destino;

    QString Dados() const { return PrepararPastaDados(); }
    QString Destino(const QString& nome) const { return m_destino->filePath(nome); }

    // `canais` channels named `prefixo` and a number, one block of `amostras` samples each, lent to `servico`.
    CBlocosTeste& Emprestar(CServicoExportacao& servico, int canais, int amostras, const QByteArray& prefixo = "T") {
        QList<QByteArray> nomes;
        for (int c = 0; c < canais; ++c) nomes << prefixo + QByteArray::number(c + 1);
        CBlocosTeste& blocos = *m_blocos.emplace_back(std::make_unique<CBlocosTeste>(nomes));
        CBlocosTeste::TBloco bloco;
        bloco.tamanho = 1000;
        for (int c = 0; c < canais; ++c)
            for (int i = 0; i < amostras; ++i)
                bloco.canais[c].append(
                    CBlocosTeste::Amostra(Momento.addSecs(i), int16_t(i), float(c * 10 + i) + 0.25f));
        blocos.blocos << bloco;
        blocos.Estado();
        servico.DefinirCanais(blocos.Lista());
        servico.DefinirListas(blocos.Listas(), blocos.Lista()->quantidade);
        servico.DefinirFonteBlocos([&blocos](T_ESTADO_BLOCO& estado) { return blocos.Fonte(estado); });
        return blocos;
    }
    T_OPCOES_EXPORTACAO Opcoes(const QString& nome, int tipo, int casas = 2) {
        T_OPCOES_EXPORTACAO o = OpcoesExportacaoTipo(nome, tipo, casas);
        o.pasta = m_destino->path();
        return o;
    }

private slots:
    void initTestCase() { QVERIFY(QCoreApplication::instance()->inherits("QGuiApplication") == false); }
    void init() {
        m_destino = std::make_unique<QTemporaryDir>();
        QVERIFY(CProgramasExportacao::DefinirPasta(QStringLiteral(VELTRACORDO_BINARY_DIR)));
    }
    void cleanup() {
        CProgramasExportacao::DefinirPasta({});
        m_blocos.clear();
        m_destino.reset();
    }

    // Each unattended type: the document's name and format code, and whether it is a report.
    void tipos_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("extensao");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("relatorio");
        QTest::newRow("pdf") << 1 << ".pdf" << 1 << false;
        QTest::newRow("csv") << 2 << ".csv" << 2 << false;
        QTest::newRow("rtf") << 3 << ".rtf" << 3 << false;
        QTest::newRow("xls") << 4 << ".xls" << 4 << false;
        QTest::newRow("lumoscape") << 5 << ".dat" << 5 << false;
        QTest::newRow("graventide") << 6 << ".hst" << 6 << false;
        // The report goes through the data format's name; the report program writes the PDF beside it.
        QTest::newRow("relatorio") << 7 << ".dat" << 5 << true;
        QTest::newRow("zero e csv") << 0 << ".csv" << 2 << false;
        QTest::newRow("nove e csv") << 9 << ".csv" << 2 << false;
    }
    void tipos() {
        QFETCH(int, tipo);
        QFETCH(QString, extensao);
        QFETCH(int, codigo);
        QFETCH(bool, relatorio);
        const T_OPCOES_EXPORTACAO o = OpcoesExportacaoTipo("dados", tipo, 3);
        QCOMPARE(o.modoRelatorio != 0, relatorio);
        QCOMPARE(o.casasDecimais, 3);
        QVERIFY(!o.incluirMilissegundos);
        QCOMPARE(o.separador, QString("."));
        CServicoExportacao servico;
        servico.DefinirOpcoes(Opcoes("dados", tipo));
        QCOMPARE(servico.ObterCodigoFormato(), 0);
        QCOMPARE(servico.ObterDestino(), Destino("dados" + extensao));
        QCOMPARE(servico.ObterCodigoFormato(), codigo);
        QVERIFY(!servico.SeparadorFaltando());
    }

    // The export folder of the preferences is gone: the home folder, whose name stands in the options.
    void pastaDasPreferenciasSumiu() {
        QVERIFY(CArquivoIni::EscreverValor(CaminhoPreferencias(Dados()), SEC_EXPORT, KEY_DIRETORIO,
                                           m_destino->filePath("sumiu")));
        QCOMPARE(OpcoesExportacaoTipo("x", 2, 0).pasta, QDir::homePath());
    }

    // Exports and a report through the real programs: no question, no box, the document written when they end.
    void exportarERelatar() {
        CServicoExportacao servico;
        Emprestar(servico, 2, 3);
        QFile existente(Destino("auto.csv"));
        QVERIFY(existente.open(QIODevice::WriteOnly));
        existente.close();
        T_OPCOES_EXPORTACAO o = Opcoes("auto", 2);
        o.separador = ";";
        servico.DefinirOpcoes(o);
        const T_RESULTADO_EXPORTACAO r = servico.ExportarAutomatico();
        QVERIFY2(r.sucesso, qPrintable(r.mensagens.join('\n')));
        QVERIFY(r.mensagens.isEmpty());
        // "1": no milliseconds.
        QCOMPARE(CArquivoIni::LerValor(CaminhoPreferencias(Dados()), SEC_EXPORT, KEY_INCLUIMILI), QString("1"));
        QCOMPARE(CArquivoIni::LerValor(CaminhoPreferencias(Dados()), SEC_EXPORT, KEY_NOMESEPARATOR), QString(";"));
        QCOMPARE(servico.ObterNumeroArquivos(), 1);
        const QByteArray csv = Ler(Destino("auto.csv"));
        QVERIFY2(csv.contains("Data/Hora;T1;T2\r\n2012/04/20 10:30:15;0,25;10,25\r\n"), csv.constData());

        // The report, with the texts kept from the last one.
        T_parametros_relatorio anterior;
        anterior.Titulo = QString::fromUtf8("Caldeira nº 2");
        anterior.Responsavel = "Ana";
        QVERIFY(GravarParametrosRelatorio(CaminhoConfiguracaoRelatorio(Dados()), anterior));
        servico.DefinirOpcoes(Opcoes("rel", 7));
        QCOMPARE(servico.ObterOpcoes().titulo, anterior.Titulo);
        const T_RESULTADO_EXPORTACAO rr = servico.ExportarAutomatico();
        QVERIFY2(rr.sucesso, qPrintable(rr.mensagens.join('\n')));
        QVERIFY(Ler(Destino("rel.pdf")).startsWith("%PDF"));
        T_parametros_relatorio lidos;
        QVERIFY(LerParametrosRelatorio(CaminhoConfiguracaoRelatorio(Dados()), lidos));
        QCOMPARE(lidos.Titulo, anterior.Titulo);
        QCOMPARE(lidos.Responsavel, QString("Ana"));
        QCOMPARE(lidos.Destino, Destino("rel.dat"));
        QCOMPARE(lidos.CasasDecimais, QString("0.00"));
    }

    // More lines than one worksheet holds is a success: the real program writes them all.
    void xlsAlemDeUmaPlanilha() {
        CServicoExportacao servico;
        Emprestar(servico, 1, 65540);
        servico.DefinirOpcoes(Opcoes("grande", 4));
        const T_RESULTADO_EXPORTACAO r = servico.ExportarAutomatico();
        QVERIFY2(r.sucesso, qPrintable(r.mensagens.join('\n')));
        QCOMPARE(r.mensagens, QStringList());
        const QByteArray xls = Ler(Destino("grande.xls"));
        QVERIFY(xls.startsWith("\xd0\xcf\x11\xe0"));
        // The second worksheet's name in the workbook's list (UTF-16).
        QVERIFY(xls.contains(QByteArray("D\0a\0d\0o\0s\0 \0(\0\x32\0)\0", 18)));
    }

    // Another export holds the lock: an unattended run waits for it in fixed waits, as long as 30 minutes,
    // and exports once it is let go, or ends saying the other export did not end in time (the lock named).
    // The dialog's user does not wait: refused at once, nothing written.
    void travaDeOutraExportacao_data() {
        QTest::addColumn<bool>("automatico");
        QTest::addColumn<int>("soltaDepoisDe");  // waits; 0 never
        QTest::addColumn<int>("esperado");       // ms waited while it was held
        QTest::newRow("solta durante a espera") << true << 3 << 3000;
        QTest::newRow("presa ate o fim") << true << 0 << 30 * 60 * 1000;
        QTest::newRow("no dialogo") << false << 0 << 0;
    }
    void travaDeOutraExportacao() {
        QFETCH(bool, automatico);
        QFETCH(int, soltaDepoisDe);
        QFETCH(int, esperado);
        const QString arquivo = Dados() + ARQUIVO_TRAVA_EXPORTACAO;
        QFile outra(arquivo);
        QVERIFY(outra.open(QIODevice::ReadWrite));
        QCOMPARE(::flock(outra.handle(), LOCK_EX | LOCK_NB), 0);
        int esperas = 0, esperadoPresa = 0;
        CEspera::DefinirDormidor([&](int ms) {
            if (!outra.isOpen()) return;
            esperadoPresa += ms;
            if (++esperas == soltaDepoisDe) outra.close();
        });
        const auto restaurar = qScopeGuard([] { CEspera::DefinirDormidor([](int) {}); });
        CServicoExportacao servico;
        Emprestar(servico, 1, 2);
        servico.DefinirOpcoes(Opcoes("vez", 2));
        QStringList avisos;
        servico.DefinirAvisos([&](const QString& texto) { avisos << texto; });
        bool ok = false;
        if (automatico) {
            const T_RESULTADO_EXPORTACAO r = servico.ExportarAutomatico();
            ok = r.sucesso;
            avisos = r.mensagens;
        } else {
            ok = servico.TravarPassagem();
        }
        QCOMPARE(esperadoPresa, esperado);
        QCOMPARE(ok, soltaDepoisDe > 0);
        if (ok) {
            QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join('\n')));
            QVERIFY(QFileInfo::exists(Destino("vez.csv")));
            return;
        }
        QCOMPARE(avisos, QStringList{QString::fromUtf8("Outra exportação não terminou a tempo; tente novamente mais "
                                                       "tarde. (%1)")
                                         .arg(arquivo)});
        QVERIFY(QDir(m_destino->path()).entryList(QDir::Files).isEmpty());
    }

    // The dialog hands over and starts its program, which is slow to read the hand-over, and lets go of the
    // lock as it does once the program has started; an unattended run comes meanwhile. The hand-over is the
    // program's until it has read it: the run waits for the lock, then hands over its own. Each program
    // writes the document its caller asked for (the path the program's window names is its settings'
    // destination, which it writes).
    void exportacaoEmCursoNaoTrocaDocumentos_data() {
        QTest::addColumn<uint8_t>("modo");  // the dialog's
        QTest::newRow("exportacao") << uint8_t(0);
        QTest::newRow("relatorio") << uint8_t(1);
    }
    void exportacaoEmCursoNaoTrocaDocumentos() {
        QFETCH(uint8_t, modo);
        CProgramaLento lento(modo == 0 ? PROGRAMA_EXPORTACAO : PROGRAMA_RELATORIO);
        QVERIFY(lento.Preparar());
        QVERIFY(CProgramasExportacao::DefinirPasta(lento.Pasta()));

        // The dialog, as its OK goes.
        CServicoExportacao dialogo;
        Emprestar(dialogo, 2, 3, "Dialogo");
        dialogo.DefinirOpcoes(Opcoes("dialogo", modo == 0 ? 2 : 7));
        QStringList avisos;
        dialogo.DefinirAvisos([&](const QString& texto) { avisos << texto; });
        QVERIFY(dialogo.PrepararDestino());
        QVERIFY(dialogo.TravarPassagem());
        if (modo == 0) {
            QVERIFY(dialogo.GravarArquivosExportacao());
            QVERIFY(dialogo.ExecutarExportacao());
        } else {
            QVERIFY(dialogo.GravarConfiguracaoRelatorio());
            QVERIFY(dialogo.GravarArquivoRelatorio());
            QVERIFY(dialogo.ExecutarRelatorio());
        }
        dialogo.LiberarPassagem();
        QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join('\n')));

        // The unattended run, with the real programs. Told to wait for the lock, it lets the dialog's program
        // go on and tries again once that program has ended.
        QVERIFY(CProgramasExportacao::DefinirPasta(QStringLiteral(VELTRACORDO_BINARY_DIR)));
        const QString trava = Dados() + ARQUIVO_TRAVA_EXPORTACAO;
        int esperas = 0;
        CEspera::DefinirDormidor([&](int ms) {
            if (ms != CServicoExportacao::PassoEsperaTravaMs) return;
            ++esperas;
            if (lento.Abrir()) Aguardar([&] { return lento.Terminou() && VerificarTravaLivre(trava); });
        });
        const auto restaurar = qScopeGuard([] { CEspera::DefinirDormidor([](int) {}); });
        CServicoExportacao agendado;
        Emprestar(agendado, 1, 2, "Agendado");
        agendado.DefinirOpcoes(Opcoes("agendado", 2));
        const T_RESULTADO_EXPORTACAO r = agendado.ExportarAutomatico();
        QVERIFY(lento.Abrir());
        QVERIFY(Aguardar([&] { return lento.Terminou(); }));
        if (modo == 0) {
            QCOMPARE(Ler(Destino("dialogo.csv")).split('\n').value(0), QByteArray("\xef\xbb\xbf"
                                                                                  "Data/Hora;Dialogo1;Dialogo2\r"));
        } else {
            QVERIFY(Ler(Destino("dialogo.pdf")).startsWith("%PDF"));
        }
        QCOMPARE(Ler(Destino("agendado.csv")).split('\n').value(0), QByteArray("\xef\xbb\xbf"
                                                                               "Data/Hora;Agendado1\r"));
        QVERIFY2(r.sucesso, qPrintable(r.mensagens.join('\n')));
        QCOMPARE(lento.ErrosPadrao(), QByteArray());
        QCOMPARE(lento.Status(), QByteArray("0"));
        QVERIFY(esperas > 0);
        QVERIFY(VerificarTravaLivre(trava));
    }

    // A program that ends before it has read the hand-over lets the lock go by ending; one that cannot be
    // started never gets it: the lock stays its caller's, who lets it go (the dialog as its OK ends). Either
    // way the next export takes it.
    void programaQueNaoLe_data() {
        QTest::addColumn<QByteArray>("programa");  // the export program's text
        QTest::addColumn<bool>("automatico");
        QTest::addColumn<bool>("iniciado");
        const QByteArray morre = "#!/bin/sh\nkill -9 $$\n";
        QTest::newRow("morre antes de ler") << morre << false << true;
        QTest::newRow("morre antes de ler, desacompanhado") << morre << true << true;
        QTest::newRow("nao inicia") << QByteArray("#!/nenhum/interpretador\n") << false << false;
    }
    void programaQueNaoLe() {
        QFETCH(QByteArray, programa);
        QFETCH(bool, automatico);
        QFETCH(bool, iniciado);
        QTemporaryDir programas;
        EscreverArquivo(programas.filePath(PROGRAMA_EXPORTACAO), programa);
        QVERIFY(QFile::setPermissions(programas.filePath(PROGRAMA_EXPORTACAO),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(CProgramasExportacao::DefinirPasta(programas.path()));
        const QString trava = Dados() + ARQUIVO_TRAVA_EXPORTACAO;
        CServicoExportacao servico;
        Emprestar(servico, 1, 2);
        servico.DefinirOpcoes(Opcoes("sem", 2));
        QStringList avisos;
        servico.DefinirAvisos([&](const QString& texto) { avisos << texto; });
        if (automatico) {
            const T_RESULTADO_EXPORTACAO r = servico.ExportarAutomatico();
            QVERIFY(!r.sucesso);
            QVERIFY(VerificarTravaLivre(trava));
        } else {
            QVERIFY(servico.PrepararDestino());
            QVERIFY(servico.TravarPassagem());
            QVERIFY(servico.GravarArquivosExportacao());
            QCOMPARE(servico.ExecutarExportacao(), iniciado);
            if (!iniciado) {
                QCOMPARE(avisos, QStringList{QString::fromUtf8("Aplicativo não encontrado. (Quenvaro)")});
                QVERIFY(!VerificarTravaLivre(trava));
            }
            servico.LiberarPassagem();
            // Let go by its holder, the file goes with it.
            if (!iniciado) QVERIFY(!QFileInfo::exists(trava));
            QVERIFY(Aguardar([&] { return VerificarTravaLivre(trava); }));
        }
        CServicoExportacao proximo;
        QVERIFY(proximo.TravarPassagem());
    }

    // What goes wrong comes back as the result's messages, in the built-in texts when none are lent; an
    // earlier document and an earlier hand-over's data file stay as they were.
    void falhas_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem programa") << "sem programa" << QString::fromUtf8("Aplicativo não encontrado. (Quenvaro)");
        // Said as the folder's reason, not as a missing permission.
        QTest::newRow("pasta sumiu") << "pasta sumiu" << QString::fromUtf8("sumiu: não existe.");
        QTest::newRow("separador vazio") << "separador vazio" << QString::fromUtf8("Separador de Milisegundos");
        // The lock in a data folder that cannot hold it is no other export running late: the system's reason.
        QTest::newRow("trava sem pasta de dados")
            << "sem pasta de dados" << QString::fromUtf8("trava das exportações: não existe");
        QTest::newRow("trava num arquivo")
            << "pasta e arquivo"
            << QString::fromUtf8("trava das exportações: um arquivo está no caminho, no lugar de uma pasta");
        QTest::newRow("trava em disco cheio")
            << "disco cheio"
            << QString::fromUtf8("trava das exportações: o arquivo ficaria maior que o sistema de arquivos permite");
        // The disk fills up after the lock is taken, at the second data file, once the first is written: the
        // export is not done by halves, nor its program started on the first file alone.
        QTest::newRow("segundo arquivo de dados em disco cheio")
            << "disco cheio no segundo arquivo"
            << QString::fromUtf8("FileExport.temp2: o arquivo ficaria maior que o sistema de arquivos permite");
    }
    void falhas() {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        CServicoExportacao servico;
        CBlocosTeste& blocos = Emprestar(servico, 1, 2);
        if (caso == "disco cheio no segundo arquivo") {
            // A block that brings the sizes to the bound of a data file goes to the second one, with more
            // rows than the disk has room for.
            CBlocosTeste::TBloco bloco;
            bloco.tamanho = int(LIMITE_TAMANHO_ARQUIVO_EXPORTACAO);
            for (int i = 0; i < 400; ++i)
                bloco.canais[0].append(CBlocosTeste::Amostra(Momento.addSecs(100 + i), int16_t(i), float(i)));
            blocos.blocos << bloco;
        }
        const QByteArray anterior = "Data/Hora;T1\r\n2012/04/20 10:30:15;1,00\r\n";
        EscreverArquivo(Destino("falha.csv"), anterior);
        EscreverArquivo(CaminhoArquivoDados(Dados(), 2), anterior);
        QTemporaryDir vazia;
        T_OPCOES_EXPORTACAO o = Opcoes("falha", 2);
        if (caso == "sem programa") QVERIFY(CProgramasExportacao::DefinirPasta(vazia.path()));
        if (caso == "pasta sumiu") o.pasta = m_destino->filePath("sumiu");
        if (caso == "separador vazio") {
            o.incluirMilissegundos = true;
            o.separador.clear();
        }
        T_ambiente_exportacao ambiente;
        if (caso == "sem pasta de dados") ambiente.pastaDados = vazia.filePath("sumiu") + u'/';
        if (caso == "pasta e arquivo") {
            QFile arquivo(vazia.filePath("arquivo"));
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            ambiente.pastaDados = arquivo.fileName() + u'/';
        }
        servico.DefinirAmbiente(ambiente);
        servico.DefinirOpcoes(o);
        T_RESULTADO_EXPORTACAO r;
        {
            std::optional<CLimiteTamanhoArquivo> cheio;
            if (caso == "disco cheio") cheio.emplace(0);
            if (caso == "disco cheio no segundo arquivo") cheio.emplace(4096);
            r = servico.ExportarAutomatico();
        }
        QVERIFY(!r.sucesso);
        QCOMPARE(r.mensagens.size(), 1);
        QVERIFY2(r.mensagens[0].contains(mensagem), qPrintable(r.mensagens[0]));
        QCOMPARE(QDir(m_destino->path()).entryList(QDir::Files), QStringList{"falha.csv"});
        QCOMPARE(Ler(Destino("falha.csv")), anterior);
        QCOMPARE(Ler(CaminhoArquivoDados(Dados(), 2)), anterior);
        QCOMPARE(QDir(Dados()).entryList({"*parcial*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstServicoExportacao)
#include "tst_servicoexportacao.moc"
