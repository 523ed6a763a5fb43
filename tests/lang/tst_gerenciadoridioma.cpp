/*
 * Tests CGerenciadorIdioma on language files from the test data folder, on copies of them and on
 * hand-written ones in temporary folders. They check which name reads which file, when a switch
 * retranslates a window, what a file read ahead may serve, what an unreadable file reports on
 * standard error, and how the message table grows across switches. init points the manager's
 * static language folder at the test data before each test and cleanup empties it, so a test that
 * repoints it cannot carry that over. CErroPadraoCapturado redirects descriptor 2 into a temporary
 * file for its lifetime so the written text can be compared.
 */
#include "Janelateste.h"
#include "common/Fifoteste.h"

#include "core/Leitorxml.h"
#include "lang/Gerenciadoridioma.h"
#include "lang/Multilingua.h"
#include "messages/Mensagenspadrao.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {
// The folder comes from a path the build defines.
const QString kIdiomas = QStringLiteral(VELTRACORDO_TEST_DATA "/languages");

// This process's standard error, into a file while the object lives.
class CErroPadraoCapturado {
public:
    // Flushing first sends text already buffered to the old standard error rather than into the
    // file. If the temporary file cannot be opened, nothing is redirected and the saved descriptor
    // stays -1.
    CErroPadraoCapturado() {
        std::fflush(stderr);
        if (m_arquivo.open()) {
            m_anterior = ::dup(STDERR_FILENO);
            ::dup2(m_arquivo.handle(), STDERR_FILENO);
        }
    }
    // The original descriptor is restored and its duplicate closed only when a redirection was
    // made.
    ~CErroPadraoCapturado() {
        std::fflush(stderr);
        if (m_anterior >= 0) {
            ::dup2(m_anterior, STDERR_FILENO);
            ::close(m_anterior);
        }
    }
    CErroPadraoCapturado(const CErroPadraoCapturado&) = delete;
    CErroPadraoCapturado& operator=(const CErroPadraoCapturado&) = delete;
    // Reopens the file by name and reads it from the start on each call, after flushing so
    // buffered text is included. It gives an empty string if the file cannot be opened.
    QString Texto() {
        std::fflush(stderr);
        QFile lido(m_arquivo.fileName());
        return lido.open(QIODevice::ReadOnly) ? QString::fromUtf8(lido.readAll()) : QString();
    }

private:
    // Declared before the saved descriptor and destroyed after the destructor's body, so
    // descriptor 2 is already restored when the file goes.
    QTemporaryFile m_arquivo;
    int m_anterior = -1;
};
}  // namespace

class TstGerenciadorIdioma : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from the test data folder; tests that need another one set it themselves.
    void init() { CGerenciadorIdioma::DefinirPastaIdiomas(kIdiomas); }
    void cleanup() { CGerenciadorIdioma::DefinirPastaIdiomas(QString()); }

    // With no folder set, the path is the program's folder, the name and ".LNG": "PORTUGUESE"
    // gives <program folder>/PORTUGUESE.LNG.
    void pastaDoProgramaPorPadrao() {
        CGerenciadorIdioma::DefinirPastaIdiomas(QString());
        QCOMPARE(CGerenciadorIdioma::ObterCaminhoArquivo("PORTUGUESE"),
                 QCoreApplication::applicationDirPath() + "/PORTUGUESE.LNG");
    }

    // A TrocarIdioma to the name already in use still returns true but leaves the window alone, so
    // the hand-set "mexido" survives.
    void trocarComOMesmoNomeNaoTraduz() {
        CGerenciadorIdioma idioma;
        CJanelaTeste janela;
        QVERIFY(idioma.TrocarIdioma("ALFA", &janela));
        QCOMPARE(janela.Ler("Label2", "texto"), QString("alfa"));
        janela.Componente<QLabel>("Label2")->setText("mexido");
        QVERIFY(idioma.TrocarIdioma("ALFA", &janela));
        QCOMPARE(janela.Ler("Label2", "texto"), QString("mexido"));
        // The same name again through DefinirIdioma reads the file again and translates.
        QVERIFY(idioma.DefinirIdioma("ALFA", &janela));
        QCOMPARE(janela.Ler("Label2", "texto"), QString("alfa"));
    }

    // A file read ahead serves the next translation in its language only as long as it is the same file:
    // one changed since, or another language, is read where it is used.
    void leituraAntecipada_data() {
        QTest::addColumn<QString>("preparado");
        // The int is 1 when ALFA.LNG is rewritten after the read ahead has finished, and 0 when it
        // is left as it was.
        QTest::addColumn<int>("mudado");  // 1 after the preparation
        QTest::addColumn<QString>("texto");
        // Only a read ahead of ALFA that is still current serves the result. A rewritten file is
        // read again and shows "mudado". BETA, or a name the manager refuses, leaves ALFA to be
        // read at use, giving "alfa".
        QTest::newRow("same file") << "ALFA" << 0 << "alfa";
        QTest::newRow("file changed since") << "ALFA" << 1 << "mudado";
        QTest::newRow("other language") << "BETA" << 0 << "alfa";
        QTest::newRow("refused name") << "../ALFA" << 0 << "alfa";
    }
    void leituraAntecipada() {
        QFETCH(QString, preparado);
        QFETCH(int, mudado);
        QFETCH(QString, texto);
        // Copies, so mudar can rewrite ALFA.LNG without touching the test data.
        QTemporaryDir pasta;
        for (const char* nome : {"ALFA.LNG", "BETA.LNG"})
            QVERIFY(QFile::copy(kIdiomas + "/" + nome, pasta.filePath(nome)));
        // The check that ">alfa<" is present makes a change to the data file fail here rather than
        // let the row pass without any change.
        const auto mudar = [&] {
            QFile arquivo(pasta.filePath("ALFA.LNG"));
            QVERIFY(arquivo.open(QIODevice::ReadOnly));
            QByteArray conteudo = arquivo.readAll();
            arquivo.close();
            QVERIFY(conteudo.contains(">alfa<"));
            conteudo.replace(">alfa<", ">mudado<");
            QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(arquivo.write(conteudo), conteudo.size());
        };
        CGerenciadorIdioma::DefinirPastaIdiomas(pasta.path());
        CGerenciadorIdioma idioma;
        idioma.PrepararIdioma(preparado);
        // Waiting for the preparation puts the rewrite strictly after the read ahead, so the "file
        // changed since" row is not a race.
        idioma.AguardarPreparo();
        if (mudado == 1) mudar();
        CJanelaTeste janela;
        QVERIFY(idioma.DefinirIdioma("ALFA", &janela));
        QCOMPARE(janela.Ler("Label2", "texto"), texto);
    }

    // Names are compared with case, so "Alfa" is a new name. The switch records it and returns
    // true, but with no Alfa.LNG nothing is translated and "mexido" stays.
    void nomesDiferemPelaCaixa() {
        CGerenciadorIdioma idioma;
        CJanelaTeste janela;
        QVERIFY(idioma.TrocarIdioma("ALFA", &janela));
        janela.Componente<QLabel>("Label2")->setText("mexido");
        // Another name for the switch; its file does not exist here (on a case-sensitive file system).
        QVERIFY(idioma.TrocarIdioma("Alfa", &janela));
        QCOMPARE(idioma.ObterIdioma(), QString("Alfa"));
        QCOMPARE(janela.Ler("Label2", "texto"), QString("mexido"));
    }

    // A missing file is not a failure: the name is recorded, the table stays empty and the design
    // text stays.
    void semArquivoNadaMudaEDaCerto() {
        CGerenciadorIdioma idioma;
        CJanelaTeste janela;
        QVERIFY(idioma.DefinirIdioma("KLINGON", &janela));
        QCOMPARE(idioma.ObterIdioma(), QString("KLINGON"));
        QVERIFY(idioma.ObterMensagens().isEmpty());
        QCOMPARE(janela.Ler("Label2", "texto"), QString("Label2 design"));
        // ObterMensagens gives a copy, so operator[] on it inserts the key only there.
        MapaMensagens copia = idioma.ObterMensagens();
        QCOMPARE(copia["msgOnline"], QString());
        QVERIFY(copia.contains("msgOnline"));                     // the lookup inserted the key in the copy
        QVERIFY(!idioma.ObterMensagens().contains("msgOnline"));  // and nowhere else
    }

    // A language file that cannot be read leaves the window its texts, as a missing one does, and standard
    // error names the file and why, once however often a window is translated from it.
    void arquivoIlegivelDito_data() {
        // The expected reason is appended to the file's path. Parse errors carry their line and
        // column, and the attribute bound carries its line only.
        QTest::addColumn<QByteArray>("conteudo");  // "fifo": a FIFO in the file's place; empty: none there
        QTest::addColumn<QString>("motivo");
        QTest::newRow("FIFO") << QByteArray("fifo") << ": não é um arquivo comum";
        QTest::newRow("document type")
            << QByteArray("<!DOCTYPE IDIOMA [<!ENTITY e \"x\">]><IDIOMA><FORMS><F/></FORMS></IDIOMA>")
            << ": declarações de tipo de documento não são aceitas";
        QTest::newRow("illegal character") << QByteArray("<IDIOMA><FORMS>\x01</FORMS></IDIOMA>")
                                           << " (linha 1, coluna 16): o caractere U+0001 não é permitido em XML";
        QTest::newRow("byte that is no UTF-8")
            << QByteArray("<IDIOMA>\n  <FORMS>\n    <F>\xe9</F>\n  </FORMS>\n</IDIOMA>")
            << " (linha 3, coluna 8): bytes que não são UTF-8 válido";
        // Builds one attribute more than CLeitorXML::AtributosMaximos (a0 up to aN), so the
        // element passes the bound by exactly one.
        QByteArray atributos;
        for (int i = 0; i <= CLeitorXML::AtributosMaximos; ++i) atributos += " a" + QByteArray::number(i) + "=\"\"";
        QTest::newRow("too many attributes")
            << "<IDIOMA>\n  <FORMS>\n    <F name=\"TelaTeste\"" + atributos + "/>\n  </FORMS>\n</IDIOMA>"
            << QStringLiteral(" (linha 3): um elemento tem mais de %1 atributos").arg(CLeitorXML::AtributosMaximos);
        QTest::newRow("declaration") << QByteArray("<?xml version=\"1.0\"?><IDIOMA><FORMS><F/></FORMS></IDIOMA>")
                                     << QString::fromUtf8(
                                            ": o elemento IDIOMA não está sozinho no início do documento");
        // An empty content writes no file, giving the missing case.
        QTest::newRow("missing") << QByteArray() << ": não existe";
    }
    void arquivoIlegivelDito() {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, motivo);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("RUIM.LNG");
        // A FIFO with no writer would block a plain open. VerificarLeitorPreso afterwards shows no
        // reader was left waiting on it.
        std::unique_ptr<CFifoSemEscritor> fifo;
        if (conteudo == "fifo") {
            fifo = std::make_unique<CFifoSemEscritor>(arquivo);
            QVERIFY(fifo->Criado());
        } else if (!conteudo.isEmpty()) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(conteudo), conteudo.size());
        }
        CGerenciadorIdioma::DefinirPastaIdiomas(pasta.path());
        // Capture begins before the manager exists, so anything it writes from construction on is
        // caught.
        CErroPadraoCapturado erro;
        CGerenciadorIdioma idioma;
        CJanelaTeste janela;
        // The file is met twice, by DefinirIdioma and by AplicarIdioma. Both still return true,
        // and the single newline checked below shows the reason was printed once.
        QVERIFY(idioma.DefinirIdioma("RUIM", &janela));
        QVERIFY(idioma.AplicarIdioma(&janela));
        QCOMPARE(janela.Ler("Label2", "texto"), QString("Label2 design"));
        const QString texto = erro.Texto();
        QVERIFY2(texto.startsWith(QString::fromUtf8("veltracordo-config: O arquivo de idioma não pôde ser lido e os "
                                                    "textos ficam sem tradução: ") +
                                  arquivo + motivo),
                 qPrintable(texto));
        QCOMPARE(texto.count('\n'), 1);
        if (fifo) QVERIFY(!fifo->VerificarLeitorPreso());
    }

    // Switching to BETA lays BETA's keys over ALFA's table: k1 takes BETA's text while k2 and k3
    // keep ALFA's.
    void tabelaMestraCresceNaTroca() {
        CGerenciadorIdioma idioma;
        CJanelaTeste janela;
        idioma.DefinirIdioma("ALFA", &janela);
        const MapaMensagens antes = idioma.ObterMensagens();
        idioma.TrocarIdioma("BETA", &janela);
        const MapaMensagens depois = idioma.ObterMensagens();
        QCOMPARE(depois, MapaMensagens({{"k1", "beta 1"}, {"k2", "alfa 2"}, {"k3", "alfa 3"}}));
        QCOMPARE(antes.value("k1"), QString("alfa 1"));  // an earlier copy is not refreshed
        QCOMPARE(janela.Ler("Label2", "texto"), QString("beta"));
    }

    // Each name would reach outside the language folder: a parent step, ".." alone, an absolute
    // path, or a backslash separator.
    void nomeQueSaiDaPastaERecusado_data() {
        QTest::addColumn<QString>("nome");
        QTest::newRow("parent folder") << "../languages/ALFA";
        QTest::newRow("dots alone") << "..";
        QTest::newRow("absolute") << kIdiomas + "/ALFA";
        QTest::newRow("backslash") << "sub\\ALFA";
    }
    // Both calls return false and change nothing: the name stays BETA, the hand-set text stays and
    // the table keeps the single entry BETA's file gave.
    void nomeQueSaiDaPastaERecusado() {
        QFETCH(QString, nome);
        CGerenciadorIdioma idioma;
        CJanelaTeste janela;
        QVERIFY(idioma.DefinirIdioma("BETA", &janela));
        janela.Componente<QLabel>("Label2")->setText("mexido");
        QVERIFY(!idioma.TrocarIdioma(nome, &janela));
        QVERIFY(!idioma.DefinirIdioma(nome, &janela));
        QCOMPARE(idioma.ObterIdioma(), QString("BETA"));
        QCOMPARE(janela.Ler("Label2", "texto"), QString("mexido"));
        QCOMPARE(idioma.ObterMensagens().size(), 1);
    }

    // INDICERUIM loads its messages and switches, but translating the window fails. Label2 shows
    // the file's text and Label3 its design text.
    void erroNaTraducaoDevolveFalso() {
        CGerenciadorIdioma idioma;
        CJanelaTeste janela;
        QVERIFY(idioma.DefinirIdioma("INDICERUIM", &janela));  // the switch itself still succeeds
        QVERIFY(!idioma.AplicarIdioma(&janela));
        QCOMPARE(idioma.ObterMensagens().value("k1"), QString("carregada mesmo assim"));
        QCOMPARE(janela.Ler("Label2", "texto"), QString("antes"));
        QCOMPARE(janela.Ler("Label3", "texto"), QString("Label3 design"));
    }

    // Every built-in key must have non-empty text in the shipped PORTUGUESE file. Keys outside the
    // corrected list must also carry exactly the built-in text.
    void arquivoPortuguesTemTodasAsMensagens() {
        // The copy the build puts beside the program is the one the program reads.
        CGerenciadorIdioma::DefinirPastaIdiomas(QStringLiteral(VELTRACORDO_BINARY_DIR));
        MapaMensagens lidas;
        CMultilingua leitor;
        // A CarregarArquivo result of 0 means loaded in full, as in the result-code tests of the
        // reader.
        QCOMPARE(int(leitor.CarregarArquivo(CGerenciadorIdioma::ObterCaminhoArquivo("PORTUGUESE"), lidas)), 0);
        // The file mends the table's wrong texts (a state, a version, placeholders left in help texts).
        const QStringList corrigidas = {"msgInfoPrincipal_Titulo",
                                        "msgTelaDiagAquisitando",
                                        "msgPerdaRegistros",
                                        "msgHelp34",
                                        "msgHelp35",
                                        "msgHelp42",
                                        "msgHelp43",
                                        "msgHelp44"};
        for (const auto& [chave, texto] : ObterMensagensPadrao()) {
            QVERIFY2(!lidas.value(chave).isEmpty(), qPrintable(chave));
            if (!corrigidas.contains(chave)) QCOMPARE(lidas.value(chave), texto);
        }
        QCOMPARE(lidas.value("msgInfoPrincipal_Titulo"), QString("<Sem título> - Configurador do Veltracordo V1.2.2"));
        QCOMPARE(lidas.value("msgTelaDiagAquisitando"), QString("Adquirindo"));

        // A window named TelaPrincipal gets its LabelVersao from the same file. The manager's
        // table ends with as many entries as loading the file into an empty table gave.
        CGerenciadorIdioma idioma;
        QWidget principal;
        principal.setObjectName("TelaPrincipal");
        auto* versao = new QLabel("x", &principal);
        versao->setObjectName("LabelVersao");
        QVERIFY(idioma.DefinirIdioma("PORTUGUESE", &principal));
        QCOMPARE(versao->text(), QString("Versão 1.2.2"));
        QCOMPARE(idioma.ObterMensagens().size(), lidas.size());
    }
};

// QTEST_MAIN creates a widget application, which the windows built by these tests need.
QTEST_MAIN(TstGerenciadorIdioma)
#include "tst_gerenciadoridioma.moc"
