#include "common/Arquivosteste.h"
#include "common/Fifoteste.h"
#include "core/Escritorxml.h"
#include "core/Leitorxml.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(T_texto_filho)

namespace {
const QString kDados = QStringLiteral(VELTRACORDO_TEST_DATA "/xml/");

// `niveis` elements, each inside the one before.
QByteArray Aninhado(int niveis) { return QByteArray("<a>").repeated(niveis) + QByteArray("</a>").repeated(niveis); }

// `n` attributes, " a1='v'" and on, each written as `modelo` has it ("%1" the number).
QString Atributos(int n, const QString& modelo = QStringLiteral(" a%1=\"v\"")) {
    QString texto;
    for (int i = 1; i <= n; ++i) texto += modelo.arg(i);
    return texto;
}
}  // namespace

class TstCxml : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString Escrever(const QString& nome, const QByteArray& conteudo) {
        return EscreverArquivo(m_dir.filePath(nome), conteudo);
    }

    // A document with CONFIGURACAO > DISPOSITIVOS > Veltracordo built through the class.
    static QDomNode NovoDispositivo(CXML& xml) {
        QDomNodeList nos;
        xml.CriarRaizConfiguracao(nos);
        xml.AdicionarFilhoEm(nos, "CONFIGURACAO", "HEADER");
        xml.AdicionarFilhoEm(nos, "CONFIGURACAO", "DISPOSITIVOS");
        QDomNode dispositivos;
        xml.LocalizarNoConfiguracao("DISPOSITIVOS", dispositivos);
        xml.AdicionarFilho(dispositivos, "Veltracordo");
        return dispositivos.firstChild();
    }

    // The device element of a document NovoDispositivo began, as read back.
    static T_no_xml Dispositivo(const CDocumentoXML& documento) {
        std::optional<T_no_xml> no = documento.ObterNo().LocalizarFilho(u"CONFIGURACAO");
        if (no) no = no->LocalizarFilho(u"DISPOSITIVOS");
        if (no) no = no->LocalizarFilho(u"Veltracordo");
        if (!no) throw CErroXML("no device element");
        return *no;
    }

private slots:
    void documentoNovoNaoTemNos() {
        CXML xml;
        QDomNodeList nos;
        QCOMPARE(xml.ObterNosDocumento(1, nos), int(CXML::XML_LISTA_VAZIA));
    }

    void falhasDaBibliotecaSaoExcecoes_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("missing file") << m_dir.filePath("nao_existe.KVZ");
        QTest::newRow("not xml") << Escrever("texto.KVZ", "isto nao e XML");
        QTest::newRow("unclosed element") << Escrever("aberto.KVZ", "<CONFIGURACAO><HEADER></CONFIGURACAO>");
        QTest::newRow("undeclared entity") << Escrever("nbsp.LNG", "<IDIOMA>&nbsp;</IDIOMA>");
        QTest::newRow("entity expansion") << kDados + "expansao_entidades.KVZ";
        QTest::newRow("external entity") << kDados + "entidade_externa.KVZ";
    }
    void falhasDaBibliotecaSaoExcecoes() {
        QFETCH(QString, arquivo);
        QVERIFY_THROWS_EXCEPTION(CErroXML, CLeitorXML(arquivo, CLeitorXML::ProfundidadeMaximaPadrao).LerDocumento());
    }

    void nosDoTopo_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<int>("nos");
        QTest::newRow("root alone") << QByteArray("<IDIOMA><FORMS/></IDIOMA>") << 1;
        QTest::newRow("declaration") << QByteArray("<?xml version=\"1.0\"?><IDIOMA/>") << 2;
        QTest::newRow("comment") << QByteArray("<!-- x --><IDIOMA/>") << 2;
        QTest::newRow("five nodes") << QByteArray("<?xml version=\"1.0\"?><!--1--><!--2--><?pi x?><R/>") << 5;
    }
    void nosDoTopo() {
        QFETCH(QByteArray, conteudo);
        QFETCH(int, nos);
        CLeitorXML leitor(Escrever("topo.xml", conteudo), CLeitorXML::ProfundidadeMaximaPadrao);
        QCOMPARE(int(leitor.LerDocumento().ObterNo().ObterFilhos().size()), nos);
    }

    void caminharUmDocumento() {
        CXML xml;
        QDomNode no;
        QVERIFY_THROWS_EXCEPTION(CErroXML, xml.LocalizarNoConfiguracao("DISPOSITIVOS", no));  // no root yet
        NovoDispositivo(xml);
        QCOMPARE(xml.LocalizarNoConfiguracao("NAO_HA", no), 0);
        QVERIFY(no.isNull());
        QCOMPARE(xml.LocalizarNoConfiguracao("DISPOSITIVOS", no), 0);
        QDomNodeList filhos;
        xml.ObterFilhos(no, filhos);
        xml.LocalizarFilho(filhos, "veltracordo", no);  // names compare with letter case
        QVERIFY(no.isNull());
        xml.LocalizarFilho(filhos, "Veltracordo", no);
        QCOMPARE(no.nodeName(), QString("Veltracordo"));
    }

    void salvarMantemAOrdemDosAtributosELeDeVolta() {
        const QString arquivo = m_dir.filePath("salvo.KVZ");
        {
            CXML xml;
            QDomNode veltracordo = NovoDispositivo(xml);
            xml.AdicionarFilhoComAtributos(veltracordo, "Tag", "type", "5", "size", "16");
            xml.AdicionarFilhoComAtributos(veltracordo, "Nivel", "type", "1", "size", "4");
            for (const char* email : {"a@x.com", "b@x.com", "c <&> \"d\" çã"})
                xml.AdicionarFilhoComTexto(veltracordo, "Destinatario", email, "type", "5", "size", "50");
            xml.AdicionarFilhoComBooleano(veltracordo, "Habilitado", true, "type", "6", "size", "1");
            QDomNodeList nos;
            xml.ObterNosDocumento(5, nos);
            QDomNode configuracao;
            xml.LocalizarFilho(nos, "CONFIGURACAO", configuracao);
            QDomNode header = configuracao.firstChild();
            xml.DefinirAtributo(header, "file_version", "1.0.0");
            xml.DefinirAtributo(header, "date", "12/03/2024");
            QCOMPARE(xml.SalvarArquivo(arquivo), 0);
        }
        const QByteArray texto = LerArquivo(arquivo);
        QVERIFY(
            texto.startsWith("<?xml version=\"1.0\"?>\n<CONFIGURACAO><HEADER file_version=\"1.0.0\" "
                             "date=\"12/03/2024\"/>"));
        QVERIFY(texto.contains("<Tag type=\"5\" size=\"16\"/><Nivel type=\"1\" size=\"4\"/>"));
        QVERIFY(texto.contains("<Habilitado type=\"6\" size=\"1\">1</Habilitado>"));
        QVERIFY(!texto.contains("encoding"));

        CLeitorXML leitor(arquivo, CLeitorXML::ProfundidadeMaximaPadrao);
        const CDocumentoXML lido = leitor.LerDocumento();
        QStringList destinatarios;
        for (const T_no_xml& e : Dispositivo(lido).ObterFilhos())
            if (e.ObterNome() == QLatin1String("Destinatario"))
                destinatarios << e.ObterTexto() + "|" + e.ObterAtributo(u"size");
        QCOMPARE(destinatarios, QStringList({"a@x.com|50", "b@x.com|50", "c <&> \"d\" çã|50"}));
    }

    void textosDosFilhos_data() {
        QTest::addColumn<T_texto_filho>("entrada");
        QTest::addColumn<QChar>("separador");
        QTest::addColumn<QString>("texto");
        auto linha = [](const char* nome, std::variant<int32_t, QString, bool, double> v, QChar sep, const char* t) {
            QTest::newRow(nome) << T_texto_filho{"V", std::move(v)} << sep << QString::fromUtf8(t);
        };
        linha("int", -42, u'.', "-42");
        linha("text", QString("Forno 3"), u'.', "Forno 3");
        linha("bool byte 2", bool(2), u'.', "1");
        linha("bool false", false, u'.', "0");
        linha("real -1", -1.0, u',', "-1");
        linha("half, point user", 0.5, u'.', "0.5");
        linha("half, comma user", 0.5, u',', "0,5");
        linha("two and a half", 2.5, u'.', "2.5");
        linha("third", 1.0 / 3.0, u'.', "0.333333333333333");
        linha("float widened", double(0.1f), u'.', "0.100000001490116");
        linha("big integer", 123456789012345.0, u'.', "123456789012345");
        linha("16 digits", 1234567890123456.0, u'.', "1.23456789012346E15");
        linha("1e20", 1e20, u'.', "1E20");
        linha("smallest fixed", 0.00001, u',', "0,00001");
        linha("below fixed", 0.0000012345, u',', "1,2345E-6");
        linha("rounds up", 0.99999999999999999, u'.', "1");
        linha("zero", 0.0, u'.', "0");
        linha("hundred", 100.0, u'.', "100");
    }
    void textosDosFilhos() {
        QFETCH(T_texto_filho, entrada);
        QFETCH(QChar, separador);
        QFETCH(QString, texto);
        CXML xml;
        QDomNode veltracordo = NovoDispositivo(xml);
        xml.AdicionarFilhoComAtributos(veltracordo, "V", "type", "7", "size", "8");
        QCOMPARE(xml.DefinirTextosFilhos(veltracordo, {entrada}, separador), 0);
        QCOMPARE(veltracordo.firstChildElement("V").text(), texto);
    }

    void textosDosFilhosPulamNomesAusentes() {
        CXML xml;
        QDomNode veltracordo = NovoDispositivo(xml);
        QCOMPARE(xml.DefinirTextosFilhos(veltracordo, {{"A", 1}}, u'.'), int(CXML::XML_SEM_FILHOS));
        QVERIFY(!veltracordo.hasChildNodes());

        xml.AdicionarFilhoComAtributos(veltracordo, "A", "type", "1", "size", "4");
        xml.AdicionarFilhoComAtributos(veltracordo, "B", "type", "5", "size", "16");
        xml.AdicionarFilhoComTexto(veltracordo, "C", "antigo", "type", "5", "size", "16");
        QCOMPARE(
            xml.DefinirTextosFilhos(
                veltracordo, {{"A", 7}, {"X", QString("perdido")}, {"B", QString("novo")}, {"C", QString()}}, u'.'),
            0);
        QCOMPARE(veltracordo.firstChildElement("A").text(), QString("7"));
        QCOMPARE(veltracordo.firstChildElement("B").text(), QString("novo"));
        QVERIFY(!veltracordo.firstChildElement("C").hasChildNodes());
        QVERIFY(veltracordo.firstChildElement("X").isNull());
    }

    void errosDeConstrucaoSaoExcecoes() {
        CXML xml;
        QDomNodeList nos;
        xml.CriarRaizConfiguracao(nos);
        QVERIFY_THROWS_EXCEPTION(CErroXML, xml.AdicionarFilhoEm(nos, "NAO_HA", "HEADER"));
        QVERIFY_THROWS_EXCEPTION(CErroXML, xml.AdicionarFilho(QDomNode(), "HEADER"));
        QDomNode raiz;
        xml.LocalizarFilho(nos, "CONFIGURACAO", raiz);
        QVERIFY_THROWS_EXCEPTION(CErroXML, xml.AdicionarFilho(raiz, "2ABC"));
        QVERIFY_THROWS_EXCEPTION(CErroXML, xml.AdicionarFilho(raiz, QString()));
        QVERIFY_THROWS_EXCEPTION(CErroXML, xml.DefinirAtributo(raiz, "a b", "1"));
        QVERIFY_THROWS_EXCEPTION(CErroXML, xml.SalvarArquivo(m_dir.filePath("nao/existe/x.KVZ")));
    }

    // A document nested deeper than the limit is refused before the DOM is built (which would take
    // seconds for tens of thousands of levels and minutes for hundreds of thousands).
    void profundidadeMaxima_data() {
        QTest::addColumn<int>("niveis");
        QTest::addColumn<int>("limite");  // 0: the default
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QByteArray>("antes");  // elements before the nest, inside its outermost element
        QTest::newRow("at the limit") << 9 << 9 << true << QByteArray();
        QTest::newRow("one level more") << 10 << 9 << false << QByteArray();
        QTest::newRow("at the default") << int(CLeitorXML::ProfundidadeMaximaPadrao) << 0 << true << QByteArray();
        QTest::newRow("beyond the default") << CLeitorXML::ProfundidadeMaximaPadrao + 1 << 0 << false << QByteArray();
        QTest::newRow("30,000 levels") << 30000 << 0 << false << QByteArray();
        QTest::newRow("a million levels (7 MB)") << 1000000 << 0 << false << QByteArray();
        // A prefix that no namespace declares is part of a name, as the DOM parser reads it.
        QTest::newRow("beyond the default, after an undeclared prefix")
            << CLeitorXML::ProfundidadeMaximaPadrao + 1 << 0 << false << QByteArray("<x:b>1</x:b>");
        QTest::newRow("30,000 levels, after an undeclared prefix") << 30000 << 0 << false << QByteArray("<x:b/>");
    }
    void profundidadeMaxima() {
        QFETCH(int, niveis);
        QFETCH(int, limite);
        QFETCH(bool, aceito);
        QFETCH(QByteArray, antes);
        const QString arquivo = Escrever("fundo.xml", Aninhado(niveis).insert(3, antes));
        CLeitorXML leitor(arquivo, limite ? limite : CLeitorXML::ProfundidadeMaximaPadrao);
        if (aceito) {
            const CDocumentoXML lido = leitor.LerDocumento();
            int profundidade = 0;
            for (T_no_xml no = lido.ObterNo(); !no.ObterFilhos().empty(); no = no.ObterFilhos().front()) ++profundidade;
            QCOMPARE(profundidade, niveis);
        } else {
            QVERIFY_THROWS_EXCEPTION(CErroXML, leitor.LerDocumento());
        }
    }

    // The stream reader gives an element's text as the DOM reader does: all of it where it holds nothing
    // but text, blanks alone included; beside a comment or an instruction a piece of blanks is layout.
    // An element that holds an element has no text, and the reader goes on after it.
    void textoDoLeitorDeFluxo_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("texto");  // null: the element holds an element
        QTest::newRow("text") << QByteArray("abc") << "abc";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("blanks alone") << QByteArray(" \n\t ") << " \n\t ";
        QTest::newRow("references") << QByteArray("a &amp; b&#13;") << "a & b\r";
        QTest::newRow("text and CDATA") << QByteArray("a<![CDATA[ <b> ]]>c") << "a <b> c";
        QTest::newRow("blanks and CDATA") << QByteArray("  <![CDATA[x]]>") << "  x";
        QTest::newRow("blanks beside a comment") << QByteArray("<!-- c -->  ") << "";
        QTest::newRow("no-break space beside a comment") << QByteArray("\xc2\xa0<!-- c -->") << "";
        QTest::newRow("text beside a comment") << QByteArray("a<!-- c --> b ") << "a b ";
        QTest::newRow("blank CDATA beside an instruction") << QByteArray("<![CDATA[  ]]><?p x?>") << "  ";
        QTest::newRow("an element inside") << QByteArray("a<b>c<d/></b>e") << QString();
    }
    void textoDoLeitorDeFluxo() {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, texto);
        CLeitorXML leitor("<R><?V x?><V>" + conteudo + "</V><W>fim</W></R>", "teste", 4);
        QVERIFY(leitor.AvancarFilho() && leitor.VerificarElemento());
        QVERIFY(leitor.AvancarFilho() && !leitor.VerificarElemento());  // an instruction of the same name
        QCOMPARE(leitor.ObterNome(), QStringView(u"V"));
        QVERIFY(leitor.AvancarFilho() && leitor.VerificarElemento());
        QCOMPARE(leitor.ObterNome(), QStringView(u"V"));
        QString lido = QStringLiteral("untouched");
        QCOMPARE(leitor.LerTexto(lido), !texto.isNull());
        QCOMPARE(lido, texto.isNull() ? QStringLiteral("untouched") : texto);
        QVERIFY(leitor.AvancarFilho() && leitor.VerificarElemento());
        QVERIFY(leitor.LerTexto(lido));
        QCOMPARE(lido, QStringLiteral("fim"));
        QVERIFY(!leitor.AvancarFilho());
        leitor.Concluir();
    }

    // A document read whole keeps what a DOM reader keeps: the declaration and comments at the top count as
    // nodes; blanks between elements are layout, but an element of nothing but text keeps all of it as one
    // text; CDATA sections are texts, never layout.
    void documentoInteiro_data() {
        QTest::addColumn<QByteArray>("documento");
        QTest::addColumn<QString>("arvore");
        QTest::addColumn<QString>("texto");  // of the first element
        QTest::newRow("declaration and comment at the top")
            << QByteArray("<?xml version=\"1.0\"?>\n<!-- c -->\n<R/>") << "?xml #c R"
            << "";
        QTest::newRow("blanks between elements") << QByteArray("<R>\n  <A>x</A>\n\t<B/>\xc2\xa0</R>") << "R(A('x') B)"
                                                 << "x";
        QTest::newRow("blanks alone") << QByteArray("<R><A> \n\t </A><B></B></R>") << "R(A(' \n\t ') B)"
                                      << " \n\t ";
        QTest::newRow("blanks and CDATA") << QByteArray("<R>  <![CDATA[x]]>\n</R>") << "R('  x\n')"
                                          << "  x\n";
        QTest::newRow("text and CDATA") << QByteArray("<R>a &amp; b<![CDATA[c]]></R>") << "R('a & b' 'c')"
                                        << "a & bc";
        QTest::newRow("blank CDATA beside an element") << QByteArray("<R><![CDATA[ ]]> <A/></R>") << "R(' ' A)"
                                                       << " ";
        QTest::newRow("blanks beside a comment") << QByteArray("<R> <!-- c --> a <?p d?> </R>") << "R(#c ' a ' ?p)"
                                                 << " a ";
        QTest::newRow("siblings among blanks, comments, CDATA and instructions")
            << QByteArray("<R>\n <A/> <!-- c --> <B>b</B>\n<![CDATA[ ]]> <C/>\t<?p?> \n</R>")
            << "R(A #c B('b') ' ' C ?p)"
            << "b ";
        QTest::newRow("many siblings, blanks between them")
            << "<R>" + QByteArray("\n  <A>a</A>").repeated(300) + "\n</R>"
            << "R(" + QStringList(300, "A('a')").join(u' ') + ")" << QString(300, u'a');
        QTest::newRow("texts of elements inside")
            << QByteArray("<R>a<B>b<C> </C></B>c</R>") << "R('a' B('b' C(' ')) 'c')"
            << "ab c";
        QTest::newRow("names and attributes as written")
            << QByteArray("<x:R a=\"1\" x:b=\"&lt;\"><x:A/></x:R>") << "x:R[a=1 x:b=<](x:A)"
            << "";
    }
    void documentoInteiro() {
        QFETCH(QByteArray, documento);
        QFETCH(QString, arvore);
        QFETCH(QString, texto);
        const std::function<QString(const T_no_xml&)> mostrar = [&](const T_no_xml& no) -> QString {
            switch (no.ObterTipo()) {
            case T_no_xml::TEXTO: return "'" + no.ObterTexto() + "'";
            case T_no_xml::COMENTARIO: return QStringLiteral("#c");
            case T_no_xml::INSTRUCAO: return "?" + no.ObterNome().toString();
            default: break;
            }
            QStringList atributos, filhos;
            for (const auto& [nome, valor] : no.ObterAtributos()) atributos << nome.toString() + "=" + valor.toString();
            for (const T_no_xml& filho : no.ObterFilhos()) filhos << mostrar(filho);
            return no.ObterNome().toString() + (atributos.isEmpty() ? QString() : "[" + atributos.join(u' ') + "]") +
                   (filhos.isEmpty() || no.ObterTipo() == T_no_xml::DOCUMENTO ? filhos.join(u' ')
                                                                              : "(" + filhos.join(u' ') + ")");
        };
        CLeitorXML leitor(documento, "teste", 4);
        const CDocumentoXML lido = leitor.LerDocumento();
        QCOMPARE(mostrar(lido.ObterNo()), arvore);
        const CListaNosXML topo = lido.ObterNo().ObterFilhos();
        const T_no_xml raiz =
            *std::find_if(topo.begin(), topo.end(), [](const T_no_xml& no) { return no.VerificarElemento(); });
        QCOMPARE(raiz.ObterTexto(), texto);
        QVERIFY(raiz.VerificarAtributo(u"a") == arvore.contains("a=1"));
    }

    // The stream reader refuses what the document reader refuses, also in a part its caller passes over.
    void leitorDeFluxoRecusa_data() {
        QTest::addColumn<QByteArray>("documento");
        QTest::newRow("too deep") << QByteArray("<R><A><B><C><D/></C></B></A></R>");
        QTest::newRow("too deep after an undeclared prefix") << QByteArray("<R><x:A/><A><B><C><D/></C></B></A></R>");
        QTest::newRow("document type") << QByteArray("<!DOCTYPE R [<!ENTITY e \"x\">]><R/>");
        QTest::newRow("undeclared entity") << QByteArray("<R><A>&nbsp;</A></R>");
        QTest::newRow("content after the root") << QByteArray("<R><A/></R><R/>");
        QTest::newRow("unclosed") << QByteArray("<R><A/>");
    }
    void leitorDeFluxoRecusa() {
        QFETCH(QByteArray, documento);
        const auto ler = [&] {
            CLeitorXML leitor(documento, "teste", 4);
            QVERIFY(leitor.AvancarFilho());
            QVERIFY(leitor.AvancarFilho());  // the first child, read; all the rest passed over
            leitor.Sair();
            leitor.Sair();
            leitor.Concluir();
        };
        QVERIFY_THROWS_EXCEPTION(CErroXML, ler());
        QVERIFY_THROWS_EXCEPTION(CErroXML, CLeitorXML(documento, "teste", 4).LerDocumento());
        QVERIFY_THROWS_EXCEPTION(CErroXML, CLeitorXML(m_dir.filePath("nao_existe.KVZ"), 4));
    }

    // An element carries at most AtributosMaximos attributes: the stream reader compares each attribute with
    // every one before it, which for tens of thousands takes it minutes. The document is refused before the
    // reader reads it, naming the element's line; an "=" anywhere but between a tag's attributes counts for
    // nothing.
    void atributosPorElemento_data() {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<int>("linha");  // of the element refused; 0: read
        const int m = CLeitorXML::AtributosMaximos;
        QTest::newRow("at the bound") << "<R" + Atributos(m) + "/>" << 0;
        QTest::newRow("one more") << "<R" + Atributos(m + 1) + "/>" << 1;
        QTest::newRow("one more, in an element on the third line")
            << "<R>\n<A/>\n  <B" + Atributos(m + 1) + ">x</B></R>" << 3;
        QTest::newRow("lines ended by CR LF and by CR")
            << "<R>\r\n<A a=\"1\"\r/>\r<B" + Atributos(m + 1, " a%1 =\r\n'v'") + "/></R>" << 4;
        QTest::newRow("single quotes and blanks around the signs") << "<R" + Atributos(m, "\n a%1 = 'v'") + "/>" << 0;
        QTest::newRow("many elements at the bound")
            << "<R>" + ("<A" + Atributos(m) + "/>\n").repeated(200) + "</R>" << 0;
        QTest::newRow("signs and > in values")
            << "<R" + Atributos(m, " a%1=\"=>'=\"") + Atributos(1, " b%1='\"=>\"'") + ">" << 1;
        QTest::newRow("signs in values, at the bound") << "<R" + Atributos(m, " a%1=\"=>'=\"") + "/>" << 0;
        const QString sinais = Atributos(m + 1, " a%1=v");
        QTest::newRow("signs in text, a comment, a CDATA section, an instruction")
            << "<?xml version=\"1.0\"?><!--" + sinais + "--><R a=\"1\">" + sinais + "<!--<A" + sinais +
                   ">--><![CDATA[<A" + sinais + ">]]><?p <A" + sinais + "?></R>"
            << 0;
        QTest::newRow("after a comment, a CDATA section and an instruction that end near their start")
            << "<R><!----><![CDATA[]]><?p?><A" + Atributos(m + 1) + "/></R>" << 1;
    }
    void atributosPorElemento() {
        QFETCH(QString, documento);
        QFETCH(int, linha);
        try {
            CLeitorXML(documento.toUtf8(), "teste", 4).LerDocumento();
            QVERIFY2(linha == 0, "read");
        } catch (const CErroXML& e) {
            QCOMPARE(e.Mensagem(), QString("teste (linha %1): um elemento tem mais de %2 atributos")
                                       .arg(linha)
                                       .arg(CLeitorXML::AtributosMaximos));
        }
    }

    // A document keeps its texts in shared blocks of 32,768 characters, and a text or an attribute's value longer
    // than a quarter of one (8,192) in a block of its own: long ones on either side of that length, among many
    // short ones that fill the shared blocks around them, come back whole, each from its own place.
    void textosLongosVoltamInteiros_data() {
        QTest::addColumn<QList<int>>("tamanhos");  // of the long texts in turn, each an element's text and value
        QTest::newRow("just under a quarter of a block") << QList<int>{8191};
        QTest::newRow("a quarter of a block") << QList<int>{8192};
        QTest::newRow("just over a quarter of a block") << QList<int>{8193};
        QTest::newRow("a block and more") << QList<int>{32767, 32768, 32769, 100000};
        QTest::newRow("on either side, in turn") << QList<int>{8193, 8192, 8191, 8193, 1, 8192, 8193, 8191};
    }
    void textosLongosVoltamInteiros() {
        QFETCH(QList<int>, tamanhos);
        // A text of its own for each number, its number first.
        const auto texto = [](int numero, int tamanho) {
            return (QString::number(numero) + u':').leftJustified(tamanho, QChar(u'a' + numero % 26), true);
        };
        QByteArray documento = "<R>";
        QStringList esperados;  // each element's text and value, in turn
        int numero = 0;
        const auto elemento = [&](int tamanho) {
            const QString valor = texto(numero++, tamanho);
            const QString conteudo = texto(numero++, tamanho);
            documento += "<E v=\"" + valor.toUtf8() + "\">" + conteudo.toUtf8() + "</E>";
            esperados << conteudo << valor;
        };
        // Short texts of 10 to 99 characters, some 33,000 between long ones: a shared block and more.
        const auto curtos = [&] {
            for (int i = 0; i < 300; ++i) elemento(10 + (numero * 7) % 90);
        };
        for (const int tamanho : tamanhos) {
            curtos();
            elemento(tamanho);
        }
        curtos();
        documento += "</R>";

        const CDocumentoXML lido = CLeitorXML(documento, "teste", 4).LerDocumento();
        QStringList textos;
        for (const T_no_xml& e : lido.ObterNo().ObterFilhos().front().ObterFilhos())
            textos << e.ObterTexto() << e.ObterAtributo(u"v");
        QCOMPARE(textos.size(), esperados.size());
        for (qsizetype i = 0; i < textos.size(); ++i)
            QVERIFY2(textos[i] == esperados[i], qPrintable(QStringLiteral("%1 %2 of %3 characters read as %4 of %5")
                                                               .arg(i % 2 ? "value" : "text")
                                                               .arg(i / 2)
                                                               .arg(esperados[i].size())
                                                               .arg(textos[i].left(12))
                                                               .arg(textos[i].size())));
    }

    // A character XML does not allow, or bytes that are no character of the document's encoding, are refused
    // where they stand, by line and column, wherever that is and in whatever the stream reader would be reading
    // there; the character is named by its code, never written as it is (a control character shows nothing).
    void caracteresRecusadosOndeEstao_data() {
        QTest::addColumn<QByteArray>("documento");
        QTest::addColumn<QString>("motivo");
        const QByteArray quarentaLinhas = "<IDIOMA>\n" + QByteArray("  <a>x</a>\n").repeated(38);
        const QString nulo = QStringLiteral("o caractere U+0000 não é permitido em XML");
        QTest::newRow("a byte that is no UTF-8, line 40") << quarentaLinhas + "  <b>\xff</b>\n</IDIOMA>"
                                                          << "(linha 40, coluna 6): bytes que não são UTF-8 válido";
        QTest::newRow("NUL in a text, line 40")
            << quarentaLinhas + QByteArrayLiteral("  <b>a\0b</b>\n</IDIOMA>") << "(linha 40, coluna 7): " + nulo;
        QTest::newRow("NUL in a name") << QByteArrayLiteral("<R>\n<b\0/></R>") << "(linha 2, coluna 3): " + nulo;
        QTest::newRow("NUL in a value, after CR LF")
            << QByteArrayLiteral("<R>\r\n<b a=\"\0\"/></R>") << "(linha 2, coluna 7): " + nulo;
        QTest::newRow("NUL after the root") << QByteArrayLiteral("<R/>\n\0") << "(linha 2, coluna 1): " + nulo;
        // Where the stream reader takes a control character for a blank, and reads the document.
        QTest::newRow("control character before an attribute's sign")
            << QByteArray("<R a\x01=\"1\"/>") << "(linha 1, coluna 5): o caractere U+0001 não é permitido em XML";
        QTest::newRow("control character in a comment")
            << QByteArray("<R><!-- \x01 --></R>") << "(linha 1, coluna 9): o caractere U+0001 não é permitido em XML";
        QTest::newRow("U+FFFF in a CDATA section") << QByteArray("<R>\r<![CDATA[\xef\xbf\xbf]]></R>")
                                                   << "(linha 2, coluna 10): o caractere U+FFFF não é permitido em XML";
        QTest::newRow("half a character, after a declaration")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R>\n\xc3</R>")
            << "(linha 3, coluna 1): bytes que não são UTF-8 válido";
        QTest::newRow("a surrogate written in UTF-8 in a value")
            << QByteArray("<R a=\"\xed\xa0\x80\"/>") << "(linha 1, coluna 7): bytes que não são UTF-8 válido";
        // The reader decodes the document again in the encoding a declaration names, and takes a byte that is
        // no character there for that encoding's stand-in (U+FFFD); a stand-in that XML does not allow is
        // refused as any such character.
        QTest::newRow("no character of an encoding named, read")
            << QByteArray("<?xml version=\"1.0\" encoding=\"US-ASCII\"?><R>\xe9</R>") << "";
        QTest::newRow("no character of an encoding named, its stand-in a control character")
            << QByteArray("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<R>\x81</R>")
            << "(linha 2, coluna 4): o caractere U+001A não é permitido em XML";
    }
    void caracteresRecusadosOndeEstao() {
        QFETCH(QByteArray, documento);
        QFETCH(QString, motivo);  // empty: read
        try {
            CLeitorXML(documento, "teste", 4).LerDocumento();
            QVERIFY2(motivo.isEmpty(), "read");
        } catch (const CErroXML& e) {
            QCOMPARE(e.Mensagem(), "teste " + motivo);
        }
    }

    // The look over a document reads the characters the stream reader reads, in each encoding the reader
    // takes: shown by its first bytes (a byte order mark, or how the "<" it begins with is written), else
    // UTF-8, and from a declaration's end on the one it names, which the reader decodes the whole document
    // in again before it goes on after as many characters as it has read.
    void atributosEmCadaCodificacao_data() {
        QTest::addColumn<QByteArray>("codificacao");  // the document's, as QStringEncoder names it
        QTest::addColumn<bool>("bom");
        QTest::addColumn<QByteArray>("declarada");  // the encoding a declaration at the start names; empty: none
        QTest::addColumn<QByteArray>("prefixo");    // bytes before the document, in place of a declaration
        QTest::addColumn<QString>("valor");         // of the first attribute
        // A value whose character holds the byte of a quote where the encoding writes it in more bytes than one:
        // a look at the bytes would take it for the value's end.
        const QString aspa = QStringLiteral("\u2200");
        const QString e = QStringLiteral("\u00e9");
        const auto linha = [](const char* nome, const char* codificacao, bool bom, const QString& valor,
                              const char* declarada = "", const QByteArray& prefixo = {}) {
            QTest::newRow(nome) << QByteArray(codificacao) << bom << QByteArray(declarada) << prefixo << valor;
        };
        linha("UTF-8", "UTF-8", false, aspa);
        linha("UTF-8, byte order mark", "UTF-8", true, aspa);
        linha("UTF-16LE, byte order mark", "UTF-16LE", true, aspa);
        linha("UTF-16BE, byte order mark", "UTF-16BE", true, aspa);
        linha("UTF-16LE", "UTF-16LE", false, aspa);
        linha("UTF-16BE", "UTF-16BE", false, aspa);
        linha("UTF-32LE, byte order mark", "UTF-32LE", true, aspa);
        linha("UTF-32BE", "UTF-32BE", false, aspa);
        linha("UTF-16LE, byte order mark, declared", "UTF-16LE", true, aspa, "UTF-16");
        linha("ISO-8859-1 declared", "ISO-8859-1", false, e, "ISO-8859-1");
        linha("windows-1252 declared", "windows-1252", false, e, "windows-1252");
        // The reader reads on from the declaration's length in characters of the encoding it names: here
        // half-way through the bytes after it. The bytes it passes over would open a tag and a quoted value.
        const QByteArray ascii = "<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>";
        const QByteArray passados = QByteArray("x<\0a\0 \0\"\0", 9).leftJustified(ascii.size(), 'x');
        linha("a declaration in ASCII, the rest in UTF-16LE", "UTF-16LE", false, aspa, "", ascii + passados);
        linha("a declaration in ASCII, the rest in EBCDIC", "IBM037", false, e, "",
              "<?xml version=\"1.0\" encoding=\"IBM037\"?>");
    }
    void atributosEmCadaCodificacao() {
        QFETCH(QByteArray, codificacao);
        QFETCH(bool, bom);
        QFETCH(QByteArray, declarada);
        QFETCH(QByteArray, prefixo);
        QFETCH(QString, valor);
        for (const int atributos : {CLeitorXML::AtributosMaximos, CLeitorXML::AtributosMaximos + 1}) {
            QStringEncoder codificador(codificacao.constData(),
                                       bom ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
            QVERIFY(codificador.isValid());
            QString texto = "<R a0=\"" + valor + "\"" + Atributos(atributos - 1) + ">\u00e9</R>";
            if (!declarada.isEmpty())
                texto.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(QLatin1String(declarada)));
            const QByteArray documento = prefixo + QByteArray(codificador(texto));
            QVERIFY(!codificador.hasError());
            std::unique_ptr<CLeitorXML> leitor;
            try {
                leitor = std::make_unique<CLeitorXML>(documento, "teste", 4);
            } catch (const CErroXML& e) {
                QVERIFY2(atributos > CLeitorXML::AtributosMaximos && e.Mensagem().contains("atributos"),
                         qPrintable(e.Mensagem()));
                continue;
            }
            QVERIFY2(atributos <= CLeitorXML::AtributosMaximos, "read");
            const CDocumentoXML lido = leitor->LerDocumento();
            const std::optional<T_no_xml> raiz = lido.ObterNo().LocalizarFilho(u"R");
            QVERIFY(raiz);
            QCOMPARE(int(raiz->ObterAtributos().size()), atributos);
            QCOMPARE(raiz->ObterTexto(), QStringLiteral("\u00e9"));
        }
    }

    // A file past the readers' bound is refused for its size before it is read, whatever it holds (a sparse
    // file of zeros); a FIFO nobody writes and a device that never ends are refused at once as no regular
    // file, never waited on or read. Either fails as an unreadable file does.
    void arquivoGrandeDemaisOuNaoRegularRecusado() {
        QFile grande(m_dir.filePath("grande.KVZ"));
        QVERIFY(grande.open(QIODevice::WriteOnly));
        QVERIFY(grande.resize(CLeitorXML::TamanhoMaximoArquivo + 1));
        grande.close();
        CFifoSemEscritor fifo(m_dir.filePath("fifo.KVZ"));
        QVERIFY(fifo.Criado());
        const std::pair<QString, QString> casos[] = {{grande.fileName(), "maior que"},
                                                     {m_dir.filePath("fifo.KVZ"), "não é um arquivo comum"},
                                                     {"/dev/zero", "não é um arquivo comum"}};
        for (const auto& [arquivo, motivo] : casos) {
            try {
                CLeitorXML leitor(arquivo, 4);
                QFAIL(qPrintable(arquivo + " read"));
            } catch (const CErroXML& e) {
                QVERIFY2(QString::fromUtf8(e.what()) == arquivo + ": " + motivo ||
                             QString::fromUtf8(e.what()).startsWith(arquivo + ": " + motivo + " "),
                         e.what());
            }
        }
        QVERIFY(!fifo.VerificarLeitorPreso());
    }

    // An element's text comes back exactly as it was saved: blanks alone, carriage returns, line breaks.
    void textosVoltamComoForam_data() {
        QTest::addColumn<QString>("texto");
        QTest::newRow("three blanks") << "   ";
        QTest::newRow("one blank") << " ";
        QTest::newRow("tab") << "\t";
        QTest::newRow("line feed") << "\n";
        QTest::newRow("carriage return") << "\r";
        QTest::newRow("CR LF between words") << "a\r\nb";
        QTest::newRow("CR LF alone") << "\r\n";
        QTest::newRow("blanks and CR") << " \r \n ";
        QTest::newRow("blanks around a word") << "  a  ";
    }
    void textosVoltamComoForam() {
        QFETCH(QString, texto);
        const QString arquivo = m_dir.filePath("textos.KVZ");
        CXML xml;
        QDomNode veltracordo = NovoDispositivo(xml);
        xml.AdicionarFilhoComTexto(veltracordo, "Tag", texto, "type", "5", "size", "16");
        xml.AdicionarFilhoComTexto(veltracordo, "Unidade", "C", "type", "5", "size", "8");
        xml.SalvarArquivo(arquivo);
        QVERIFY(!LerArquivo(arquivo).contains('\r'));  // XML would read a literal one as a line feed

        CLeitorXML leitor(arquivo, CLeitorXML::ProfundidadeMaximaPadrao);
        const CDocumentoXML lido = leitor.LerDocumento();
        const std::optional<T_no_xml> tag = Dispositivo(lido).LocalizarFilho(u"Tag");
        QCOMPARE(tag->ObterTexto(), texto);
        QCOMPARE(int(tag->ObterFilhos().size()), 1);
        QCOMPARE(Dispositivo(lido).LocalizarFilho(u"Unidade")->ObterTexto(), QString("C"));
    }

    // Blanks between elements are layout, not text: they still make no node.
    void espacosEntreElementosNaoSaoNos() {
        CLeitorXML leitor(Escrever("layout.KVZ", "<R>\n  <A> </A>\n  <B>\n  </B>\n  <C><!-- c -->  </C>\n</R>\n"),
                          CLeitorXML::ProfundidadeMaximaPadrao);
        const CDocumentoXML documento = leitor.LerDocumento();
        const T_no_xml r = documento.ObterNo().ObterFilhos().front();
        QCOMPARE(int(r.ObterFilhos().size()), 3);
        QCOMPARE(r.LocalizarFilho(u"A")->ObterTexto(), QString(" "));
        QCOMPARE(r.LocalizarFilho(u"B")->ObterTexto(), QString("\n  "));
        QCOMPARE(int(r.LocalizarFilho(u"C")->ObterFilhos().size()), 1);  // the comment alone
    }

    void caracteresQueOXmlNaoAceitaSaoOmitidos() {
        const QString arquivo = m_dir.filePath("controle.KVZ");
        CXML xml;
        QDomNode veltracordo = NovoDispositivo(xml);
        xml.AdicionarFilhoComTexto(veltracordo, "Tag", QString("a") + QChar(0x01) + "b\tc", "type", "5", "size", "16");
        xml.SalvarArquivo(arquivo);
        QCOMPARE(Dispositivo(CLeitorXML(arquivo, CLeitorXML::ProfundidadeMaximaPadrao).LerDocumento())
                     .LocalizarFilho(u"Tag")
                     ->ObterTexto(),
                 QString("ab\tc"));
        QVERIFY(LerArquivo(arquivo).contains("<Tag type=\"5\" size=\"16\">ab\tc</Tag>"));
    }

    void quebrasDeLinhaVoltamComoEram() {
        const QString arquivo = m_dir.filePath("mensagem.KVZ");
        CXML xml;
        QDomNode veltracordo = NovoDispositivo(xml);
        const QString texto = "Linha 1\r\nLinha 2\nLinha 3\rfim\r";
        xml.AdicionarFilhoComTexto(veltracordo, "Mensagem", texto, "type", "9", "size", "64");
        xml.SalvarArquivo(arquivo);
        QDomDocument lido;
        QVERIFY(lido.setContent(LerArquivo(arquivo)));
        const QDomElement mensagem =
            lido.documentElement().firstChildElement("DISPOSITIVOS").firstChild().firstChildElement("Mensagem");
        QCOMPARE(mensagem.text(), texto);
    }
};

QTEST_MAIN(TstCxml)
#include "tst_cxml.moc"
