/*
 * Tests CMultilingua: the codes CarregarArquivo returns and what each leaves in the caller's
 * table, the built-in message table and its order, the readers of group entries fed small parsed
 * fragments, and the memory a large file costs. Filhos parses a fragment with CLeitorXML and keeps
 * the document alive for the whole run, so the node lists handed to the readers stay valid.
 * ChavesEmbutidas counts distinct keys, because the built-in list repeats one. Files for the
 * result-code rows are written while the data table is built, inside a temporary folder that lives
 * as long as the test object.
 */
#include "common/Arquivosteste.h"
#include "common/Picomemoria.h"
#include "core/Leitorxml.h"
#include "core/Motivos.h"
#include "lang/Multilingua.h"
#include "messages/Mensagenspadrao.h"

#include <QTemporaryDir>
#include <QtTest>

#include <deque>

namespace {
const QString kIdiomas = QStringLiteral(VELTRACORDO_TEST_DATA "/languages/");

// The children of the first element of a small document, for the readers; the document lives to the end of
// the run.
CMultilingua::ListaNos Filhos(const char* xml) {
    // A deque keeps earlier documents in place as new ones are added at its end.
    static std::deque<CDocumentoXML> documentos;
    CLeitorXML leitor(QByteArray(xml), QStringLiteral("teste"), CLeitorXML::ProfundidadeMaximaPadrao);
    // The fragment's root must have at least one child. "<G><E/></G>" gives the children of G.
    return documentos.emplace_back(leitor.LerDocumento()).ObterNo().ObterFilhos().front().ObterFilhos();
}

// How many distinct keys the built-in table holds.
int ChavesEmbutidas() {
    QSet<QString> chaves;
    for (const auto& linha : ObterMensagensPadrao()) chaves.insert(linha.first);
    return int(chaves.size());
}
}  // namespace

class TstMultilingua : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Gives the path written, so data rows can carry it directly.
    QString Escrever(const QString& nome, const QByteArray& conteudo) {
        return EscreverArquivo(m_dir.filePath(nome), conteudo);
    }

private slots:
    // Codes seen here are as follows. 0: loaded. 1: something before IDIOMA, or no name. 2:
    // another root, or no FORMS element, with the tag's case counting. 3: FORMS empty. 4:
    // unreadable, malformed, too deep or an entity file. With 2 and 3 the messages are still taken
    // but the reader is not marked loaded; with 1 and 4 nothing is taken.
    void codigosDeCarga_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("mensagem");  // text of key "k" afterwards ("-" when the key is absent)
        QTest::addColumn<bool>("carregado");
        const QByteArray msgs = "<MENSAGENS><MSG name=\"k\"><CAPTION>lida</CAPTION></MSG></MENSAGENS>";
        QTest::newRow("good") << Escrever("bom.LNG", "<IDIOMA>" + msgs + "<FORMS><F name=\"T\"/></FORMS></IDIOMA>") << 0
                              << "lida" << true;
        QTest::newRow("declaration") << Escrever("decl.LNG", "<?xml version=\"1.0\"?><IDIOMA>" + msgs +
                                                                 "<FORMS><F name=\"T\"/></FORMS></IDIOMA>")
                                     << 1 << "-" << false;
        QTest::newRow("comment") << Escrever("coment.LNG",
                                             "<!-- x --><IDIOMA>" + msgs + "<FORMS><F name=\"T\"/></FORMS></IDIOMA>")
                                 << 1 << "-" << false;
        QTest::newRow("other root") << Escrever("outro.LNG", "<CONFIGURACAO/>") << 2 << "-" << false;
        QTest::newRow("no FORMS") << Escrever("semforms.LNG", "<IDIOMA>" + msgs + "</IDIOMA>") << 2 << "lida" << false;
        QTest::newRow("Forms tag") << Escrever("Forms.LNG",
                                               "<IDIOMA>" + msgs + "<Forms><F name=\"T\"/></Forms></IDIOMA>")
                                   << 2 << "lida" << false;
        QTest::newRow("empty FORMS") << Escrever("vazio.LNG", "<IDIOMA>" + msgs + "<FORMS/></IDIOMA>") << 3 << "lida"
                                     << false;
        QTest::newRow("malformed") << Escrever("ruim.LNG", "<IDIOMA>" + msgs + "<FORMS>") << 4 << "-" << false;
        QTest::newRow("missing file") << m_dir.filePath("nao_existe.LNG") << 4 << "-" << false;
        // Nesting this deep passes the reader's depth bound, so the file is refused as unreadable.
        QTest::newRow("30,000 nested elements")
            << Escrever("fundo.LNG", "<IDIOMA>" + msgs + "<FORMS><F name=\"T\"/>" + QByteArray("<a>").repeated(30000) +
                                         QByteArray("</a>").repeated(30000) + "</FORMS></IDIOMA>")
            << 4 << "-" << false;
        QTest::newRow("entity expansion")
            << QString(VELTRACORDO_TEST_DATA "/xml/expansao_entidades.KVZ") << 4 << "-" << false;
    }
    void codigosDeCarga() {
        QFETCH(QString, arquivo);
        QFETCH(int, resultado);
        QFETCH(QString, mensagem);
        QFETCH(bool, carregado);
        // A key the file never names shows that loading adds to the table and never clears it.
        MapaMensagens tabela{{"outra", "fica"}};
        CMultilingua leitor;
        QCOMPARE(int(leitor.CarregarArquivo(arquivo, tabela)), resultado);
        QCOMPARE(tabela.contains("k") ? tabela.value("k") : QString("-"), mensagem);
        QCOMPARE(tabela.value("outra"), QString("fica"));
        QCOMPARE(leitor.VerificarCarregado(), carregado);
    }

    // An empty name gives code 1 but loads the built-in texts. msgOnline is overwritten, and
    // msgProgressTitulo, not a built-in key, stays.
    void nomeVazioCarregaOsTextosEmbutidos() {
        MapaMensagens tabela{{"msgOnline", "outro"}, {"msgProgressTitulo", "meu título"}};
        CMultilingua leitor;
        QCOMPARE(int(leitor.CarregarArquivo(QString(), tabela)), 1);
        QVERIFY(!leitor.VerificarCarregado());
        QCOMPARE(tabela.value("msgOnline"), QString("Conectado"));
        QCOMPARE(tabela.value("msgProgressTitulo"), QString("meu título"));
        // Every built-in key (one of them is listed twice), plus the one that was already there.
        QCOMPARE(tabela.size(), ChavesEmbutidas() + 1);
    }

    // msgConfGerais appears at index 83 and again at 92; this is the one repeated key.
    void tabelaEmbutida() {
        const auto linhas = ObterMensagensPadrao();
        QVERIFY(linhas.size() >= 267);
        QCOMPARE(linhas.first().first, QString("msgInfoPrincipal_1"));
        QCOMPARE(linhas.at(83), std::make_pair(QString("msgConfGerais"), QString("Configurações Gerais")));
        QCOMPARE(linhas.at(92).first, QString("msgConfGerais"));
        // The reasons a failure is told with close the table.
        QCOMPARE(linhas.at(linhas.size() - qsizetype(LinhasMotivos().size()) - 1).first,
                 QString("msgTipoArquivoConfiguracao"));
        QCOMPARE(linhas.last().first, QString::fromLatin1(LinhasMotivos().back().Chave));
        for (const auto& [chave, texto] : linhas) QVERIFY2(!texto.isEmpty(), qPrintable(chave));

        MapaMensagens tabela;
        // Loaded into an empty table, the size equals the distinct key count, and leading or
        // trailing spaces in texts are kept.
        CMultilingua().CarregarMensagensPadrao(tabela);
        QCOMPARE(tabela.size(), ChavesEmbutidas());
        QVERIFY(tabela.value("msgInfoAppExportGrande2").startsWith(" arquivos"));
        QVERIFY(tabela.value("msgRaizQuadrada").endsWith(": "));
        QCOMPARE(tabela.value("msgVersaoSoftware"), QString("V1.2.2"));
        QVERIFY(tabela.value("msgInfoPrincipal_Titulo").endsWith("V1.1.2Beta"));
        QVERIFY(!tabela.contains("msgProgressTitulo"));
    }

    // The two keys present beforehand show which entries the file replaces and which it leaves. A
    // repeated key keeps its last text, spaces around a text are kept, and an entry with only a
    // hint adds its key with empty text.
    void mensagensDoArquivo() {
        MapaMensagens tabela{{"msgElemento", "antiga"}, {"msgSemFilho", "fica"}};
        CMultilingua leitor;
        QCOMPARE(int(leitor.CarregarArquivo(kIdiomas + "TESTE.LNG", tabela)), 0);
        QCOMPARE(tabela.value("msgVersao"), QString("Versão 1.2.2 (1.2.2)"));
        QCOMPARE(tabela.value("msgElemento"), QString("Versão VER_NUMBER_INFO"));  // only MSG replaces
        QCOMPARE(tabela.value("msgMinusculo"), QString("ver_number_info"));
        QVERIFY(tabela.contains("msgSoDica"));
        QCOMPARE(tabela.value("msgSoDica"), QString());
        QCOMPARE(tabela.value("msgSemFilho"), QString("fica"));
        QVERIFY(!tabela.contains("msgTagMinuscula"));
        QCOMPARE(tabela.value("msgTipo"), QString("Tipo"));
        QCOMPARE(tabela.value("msgColuna"), QString(" Coluna "));
        QCOMPARE(tabela.value("msgRepetida"), QString("segunda"));
        QVERIFY(!tabela.contains(QString()));  // the unnamed MSG and entry add nothing
    }

    void leitoresDeGrupo() {
        CMultilingua leitor;
        MapaTextos textos;
        // Items of every ITENS of an entry are gathered in order and unnamed items skipped. An
        // entry left with no named item gets no list at all.
        leitor.LerEntradasItens(Filhos("<G><C name=\"com\"><ITENS><I name=\"a\"/><I name=\"b\"/><I/><I name=\"c\"/>"
                                       "</ITENS><ITENS><I name=\"d\"/></ITENS></C>"
                                       "<C name=\"sem\"><CAPTION>x</CAPTION></C>"
                                       "<C name=\"vazio\"><ITENS><I/></ITENS></C></G>"),
                                textos);
        QCOMPARE(textos.value("com").itens, std::optional<QStringList>({"a", "b", "c", "d"}));
        QVERIFY(!textos.value("sem").itens);
        QVERIFY(!textos.value("vazio").itens);

        // Each entry starts from empty texts: the second entry has no HINT of its own.
        textos.clear();
        leitor.LerEntradas(Filhos("<G><E name=\"a\"><CAPTION>1</CAPTION><HINT>h</HINT></E>"
                                  "<E name=\"b\"><CAPTION>2</CAPTION></E><E><CAPTION>3</CAPTION></E></G>"),
                           textos);
        // The unnamed entry is skipped, so two remain.
        QCOMPARE(textos.size(), 2);
        QCOMPARE(textos.value("b").hint, QString());

        textos.clear();
        // Only pai and filho are kept: semTextos has no CAMPOS_FIXOS, and neto, one level further
        // down, is not among the keys.
        leitor.LerMenu(Filhos("<G><M name=\"pai\"><CAMPOS_FIXOS><CAPTION>P</CAPTION></CAMPOS_FIXOS>"
                              "<M name=\"semTextos\"><M name=\"neto\"><CAMPOS_FIXOS><CAPTION>N</CAPTION>"
                              "</CAMPOS_FIXOS></M></M>"
                              "<M name=\"filho\"><CAMPOS_FIXOS><CAPTION>F</CAPTION><HINT>fh</HINT></CAMPOS_FIXOS>"
                              "</M></M></G>"),
                       textos);
        QCOMPARE(textos.keys(), QStringList({"filho", "pai"}));
        QCOMPARE(textos.value("filho").hint, QString("fh"));

        MapaPaginas paginas;
        // An empty index becomes -1, a repeated index keeps the later name, and a page without
        // index is skipped. Text or a blank that is no number throws CErroIdioma.
        leitor.LerPaginas(Filhos("<N><P name=\"vazio\" index=\"\"/><P name=\"um\" index=\"1\"/>"
                                 "<P name=\"um de novo\" index=\"1\"/><P name=\"sem\"/></N>"),
                          paginas);
        QCOMPARE(paginas, MapaPaginas({{-1, "vazio"}, {1, "um de novo"}}));
        QVERIFY_THROWS_EXCEPTION(CErroIdioma, leitor.LerPaginas(Filhos("<N><P name=\"x\" index=\"x\"/></N>"), paginas));
        QVERIFY_THROWS_EXCEPTION(CErroIdioma, leitor.LerPaginas(Filhos("<N><P name=\"x\" index=\" \"/></N>"), paginas));

        QString titulo;
        // The text of the last child is taken, whatever its tag.
        leitor.LerCamposFixos(Filhos("<C><A>um</A><B>dois</B></C>"), titulo);
        QCOMPARE(titulo, QString("dois"));
    }

    // A language file costs memory in proportion to its size, whatever it holds: the reader keeps the whole
    // document, and a 10 MB file holds it at most ten times the file's size, of a million empty elements or of
    // as many of distinct names (each name is kept once, at a cost near its characters').
    void memoriaProporcionalAoArquivo_data() {
        QTest::addColumn<bool>("nomesDistintos");  // each element of a four-letter name of its own, else all <a/>
        QTest::newRow("a million empty elements") << false;
        QTest::newRow("empty elements of distinct four-letter names") << true;
    }
    void memoriaProporcionalAoArquivo() {
        QFETCH(bool, nomesDistintos);
        QByteArray mensagens;
        if (nomesDistintos) {
            // i is written in base 52 over four letters: i = 53 gives nome[4] = 'B', then 'B',
            // 'A', 'A', so "<AABB/>". There are 52^4 names, far more than the roughly 1.25 million
            // eight-byte lines, so none repeats.
            static constexpr char letras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
            mensagens.reserve(10000000);
            for (int i = 0; mensagens.size() < 10000000; ++i) {
                char nome[] = "<Abcd/>\n";
                for (int k = 4, resto = i; k > 0; --k, resto /= 52) nome[k] = letras[resto % 52];
                mensagens += nome;
            }
        } else {
            // Nine bytes times 1,100,000 is 9.9 MB.
            mensagens = QByteArray("    <a/>\n").repeated(1100000);
        }
        QByteArray conteudo =
            "<IDIOMA>\n  <MENSAGENS>\n" + mensagens + "  </MENSAGENS>\n  <FORMS><F name=\"T\"/></FORMS>\n</IDIOMA>\n";
        // The source buffers are freed before the measurement starts, so their memory is not in
        // its baseline.
        mensagens = QByteArray();
        const qint64 tamanho = conteudo.size();
        const QString arquivo = Escrever("grande.LNG", conteudo);
        conteudo = QByteArray();
        MapaMensagens tabela;
        // The reader lives in an inner scope, so it has been destroyed by the time the peak is
        // read.
        const CPicoMemoria pico;
        {
            CMultilingua leitor;
            QCOMPARE(int(leitor.CarregarArquivo(arquivo, tabela)), int(CMultilingua::CARGA_OK));
        }
        const qint64 acimaKb = pico.Acima();
        VERIFICAR_MEMORIA(pico, acimaKb, tamanho, 10);
    }
};

QTEST_MAIN(TstMultilingua)
#include "tst_multilingua.moc"
