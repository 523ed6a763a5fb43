// The export service with no window at all (no widget application, no program windows, no language manager):
// the choices each unattended export type stands for, then exports and a report handed to the real export
// and report programs, which write the documents, and the failures it reports as messages.
#include "common/Ambienteteste.h"
#include "common/Blocosteste.h"
#include "common/Limitetamanho.h"

#include "core/Arquivoini.h"
#include "core/Arquivosexportacao.h"
#include "core/Chavespreferencias.h"
#include "core/Espera.h"
#include "core/Utils.h"
#include "export/Servicoexportacao.h"

#include <QScopeGuard>
#include <QtTest>

#include <sys/file.h>

#include <optional>

namespace {
const QDateTime Momento(QDate(2012, 4, 20), QTime(10, 30, 15));

QByteArray Ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}  // namespace

class TstServicoExportacao : public QObject {
    Q_OBJECT

    CAmbienteTeste m_ambiente;
    std::unique_ptr<CBlocosTeste> m_blocos;
    std::unique_ptr<QTemporaryDir> m_destino;

    QString Dados() const { return PrepararPastaDados(); }
    QString Destino(const QString& nome) const { return m_destino->filePath(nome); }

    // `canais` channels, one block of `amostras` samples each, lent to `servico`.
    void Emprestar(CServicoExportacao& servico, int canais, int amostras) {
        QList<QByteArray> nomes;
        for (int c = 0; c < canais; ++c) nomes << "T" + QByteArray::number(c + 1);
        m_blocos = std::make_unique<CBlocosTeste>(nomes);
        CBlocosTeste::TBloco bloco;
        bloco.tamanho = 1000;
        for (int c = 0; c < canais; ++c)
            for (int i = 0; i < amostras; ++i)
                bloco.canais[c].append(
                    CBlocosTeste::Amostra(Momento.addSecs(i), int16_t(i), float(c * 10 + i) + 0.25f));
        m_blocos->blocos << bloco;
        m_blocos->Estado();
        servico.DefinirCanais(m_blocos->Lista());
        servico.DefinirListas(m_blocos->Listas(), m_blocos->Lista()->quantidade);
        servico.DefinirFonteBlocos([this](T_ESTADO_BLOCO& estado) { return m_blocos->Fonte(estado); });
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
        m_blocos.reset();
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

    // What goes wrong comes back as the result's messages, in the built-in texts when none are lent.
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
    }
    void falhas() {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        CServicoExportacao servico;
        Emprestar(servico, 1, 2);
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
            r = servico.ExportarAutomatico();
        }
        QVERIFY(!r.sucesso);
        QCOMPARE(r.mensagens.size(), 1);
        QVERIFY2(r.mensagens[0].contains(mensagem), qPrintable(r.mensagens[0]));
        QVERIFY(QDir(m_destino->path()).entryList(QDir::Files).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstServicoExportacao)
#include "tst_servicoexportacao.moc"
