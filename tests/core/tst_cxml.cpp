#include "common/Arquivosteste.h"
#include "common/Fifoteste.h"
#include "core/Cxmlmanager.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(T_texto_filho)

namespace {
const QString kDados = QStringLiteral(VELTRACORDO_TEST_DATA "/xml/");

// `niveis` elements, each inside the one before.
QByteArray Aninhado(int niveis) { return QByteArray("<a>").repeated(niveis) + QByteArray("</a>").repeated(niveis); }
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

private slots:
    void arquivoVazioNaoCarregaNada() {
        CXML xml;
        QCOMPARE(xml.DefinirArquivo(QString()), int(CXML::XML_NOME_VAZIO));
        QDomNodeList nos;
        QCOMPARE(xml.ObterNosDocumento(1, nos), int(CXML::XML_LISTA_VAZIA));
        QCOMPARE(xml.CarregarNosDocumento(), int(CXML::XML_LISTA_VAZIA));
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
        CXML xml;
        QVERIFY_THROWS_EXCEPTION(CErroXML, xml.DefinirArquivo(arquivo));
    }

    void nosDoTopo_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<int>("comMaximo1");
        QTest::addColumn<int>("carregados");
        QTest::newRow("root alone") << QByteArray("<IDIOMA><FORMS/></IDIOMA>") << 0 << 0;
        QTest::newRow("declaration") << QByteArray("<?xml version=\"1.0\"?><IDIOMA/>") << 6 << 0;
        QTest::newRow("comment") << QByteArray("<!-- x --><IDIOMA/>") << 6 << 0;
        QTest::newRow("five nodes") << QByteArray("<?xml version=\"1.0\"?><!--1--><!--2--><?pi x?><R/>") << 6 << 6;
    }
    void nosDoTopo() {
        QFETCH(QByteArray, conteudo);
        QFETCH(int, comMaximo1);
        QFETCH(int, carregados);
        CXML xml;
        QCOMPARE(xml.DefinirArquivo(Escrever("topo.xml", conteudo)), 0);
        QDomNodeList nos;
        QCOMPARE(xml.ObterNosDocumento(1, nos), comMaximo1);
        QVERIFY(nos.count() >= 1);
        QCOMPARE(xml.CarregarNosDocumento(), carregados);
    }

    void raizEFilhos_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<int>("raiz");
        QTest::addColumn<int>("filhoRaiz");
        QTest::addColumn<int>("filhos");
        QTest::newRow("header and devices")
            << QByteArray("<CONFIGURACAO><HEADER/><DISPOSITIVOS><S/></DISPOSITIVOS></CONFIGURACAO>") << 0 << 0 << 0;
        QTest::newRow("header only") << QByteArray("<CONFIGURACAO><HEADER/></CONFIGURACAO>") << 6 << 4 << 4;
        QTest::newRow("three children") << QByteArray("<CONFIGURACAO><HEADER/><DISPOSITIVOS/><X/></CONFIGURACAO>") << 6
                                        << 0 << 3;
        QTest::newRow("empty root") << QByteArray("<CONFIGURACAO/>") << 3 << 4 << 4;
        QTest::newRow("other root") << QByteArray("<IDIOMA><FORMS/></IDIOMA>") << 4 << 4 << 4;
    }
    void raizEFilhos() {
        QFETCH(QByteArray, conteudo);
        QFETCH(int, raiz);
        QFETCH(int, filhoRaiz);
        QFETCH(int, filhos);
        CXML xml;
        xml.DefinirArquivo(Escrever("raiz.KVZ", conteudo));
        QCOMPARE(xml.LocalizarRaiz("CONFIGURACAO"), int(CXML::XML_NAO_ENCONTRADO));  // nothing cached yet
        xml.CarregarNosDocumento();
        QCOMPARE(xml.LocalizarRaiz("CONFIGURACAO"), raiz);
        QCOMPARE(xml.LocalizarFilhoRaiz("DISPOSITIVOS"), filhoRaiz);
        QCOMPARE(xml.CarregarFilhos(QString()), int(CXML::XML_NOME_VAZIO));
        QCOMPARE(xml.CarregarFilhos("DISPOSITIVOS"), filhos);
    }

    void carregarFilhosExigeOMesmoNome() {
        CXML xml;
        xml.DefinirArquivo(kDados + "configuracao_minima.KVZ");
        QCOMPARE(xml.LocalizarFilhoRaiz("DISPOSITIVOS"), int(CXML::XML_NAO_ENCONTRADO));  // no root yet
        QCOMPARE(xml.CarregarFilhos("DISPOSITIVOS"), int(CXML::XML_NAO_ENCONTRADO));      // no root child yet
        QCOMPARE(xml.CarregarNosDocumento(), 0);                                          // declaration and root
        QCOMPARE(xml.LocalizarRaiz("CONFIGURACAO"), 0);
        QCOMPARE(xml.LocalizarFilhoRaiz("DISPOSITIVOS"), 0);
        QCOMPARE(xml.CarregarFilhos("HEADER"), int(CXML::XML_NAO_ENCONTRADO));
        QCOMPARE(xml.CarregarFilhos("DISPOSITIVOS"), 0);
        QCOMPARE(xml.ObterFilhosFilhoRaiz().item(0).nodeName(), QString("Serie_Veltracordo"));
    }

    void caminharUmArquivo() {
        CXML xml;
        xml.DefinirArquivo(kDados + "configuracao_minima.KVZ");
        QDomNode no;
        QVERIFY_THROWS_EXCEPTION(CErroXML, xml.LocalizarNoConfiguracao("DISPOSITIVOS", no));  // not cached
        xml.CarregarNosDocumento();
        QCOMPARE(xml.LocalizarNoConfiguracao("NAO_HA", no), 0);
        QVERIFY(no.isNull());
        QCOMPARE(xml.LocalizarNoConfiguracao("DISPOSITIVOS", no), 0);
        QDomNodeList filhos;
        xml.ObterFilhos(no, filhos);
        xml.LocalizarFilho(filhos, "serie_veltracordo", no);  // names compare with letter case
        QVERIFY(no.isNull());
        xml.LocalizarFilho(filhos, "Serie_Veltracordo", no);
        QDomNode tag = no.firstChild().firstChild().firstChild();
        QCOMPARE(tag.nodeName(), QString("Tag"));
        QCOMPARE(tag.toElement().text(), QString("Caldeira & Forno"));
        QCOMPARE(tag.toElement().attribute("size"), QString("16"));

        CXML idioma;
        idioma.DefinirArquivo(Escrever("i.LNG", "<IDIOMA/>"));
        idioma.CarregarNosDocumento();
        QVERIFY_THROWS_EXCEPTION(CErroXML, idioma.LocalizarNoConfiguracao("DISPOSITIVOS", no));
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

        CXML xml;
        xml.DefinirArquivo(arquivo);
        xml.CarregarNosDocumento();
        QDomNode dispositivos;
        xml.LocalizarNoConfiguracao("DISPOSITIVOS", dispositivos);
        QStringList destinatarios;
        for (QDomElement e = dispositivos.firstChild().firstChildElement("Destinatario"); !e.isNull();
             e = e.nextSiblingElement("Destinatario"))
            destinatarios << e.text() + "|" + e.attribute("size");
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
        QTest::newRow("at the default") << int(CXML::ProfundidadeMaximaPadrao) << 0 << true << QByteArray();
        QTest::newRow("beyond the default") << CXML::ProfundidadeMaximaPadrao + 1 << 0 << false << QByteArray();
        QTest::newRow("30,000 levels") << 30000 << 0 << false << QByteArray();
        QTest::newRow("a million levels (7 MB)") << 1000000 << 0 << false << QByteArray();
        // A prefix that no namespace declares is part of a name, as the DOM parser reads it.
        QTest::newRow("beyond the default, after an undeclared prefix")
            << CXML::ProfundidadeMaximaPadrao + 1 << 0 << false << QByteArray("<x:b>1</x:b>");
        QTest::newRow("30,000 levels, after an undeclared prefix") << 30000 << 0 << false << QByteArray("<x:b/>");
    }
    void profundidadeMaxima() {
        QFETCH(int, niveis);
        QFETCH(int, limite);
        QFETCH(bool, aceito);
        QFETCH(QByteArray, antes);
        const QString arquivo = Escrever("fundo.xml", Aninhado(niveis).insert(3, antes));
        CXML xml;
        if (aceito) {
            QCOMPARE(limite ? xml.DefinirArquivo(arquivo, limite) : xml.DefinirArquivo(arquivo), 0);
            QDomNodeList nos;
            xml.ObterNosDocumento(1, nos);
            int profundidade = 0;
            for (QDomNode no = nos.item(0); !no.isNull(); no = no.firstChild()) ++profundidade;
            QCOMPARE(profundidade, niveis);
        } else if (limite) {
            QVERIFY_THROWS_EXCEPTION(CErroXML, xml.DefinirArquivo(arquivo, limite));
        } else {
            QVERIFY_THROWS_EXCEPTION(CErroXML, xml.DefinirArquivo(arquivo));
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
            switch (no.tipo) {
            case T_no_xml::TEXTO: return "'" + no.texto + "'";
            case T_no_xml::COMENTARIO: return QStringLiteral("#c");
            case T_no_xml::INSTRUCAO: return "?" + no.nome;
            default: break;
            }
            QStringList atributos, filhos;
            for (const QXmlStreamAttribute& a : no.atributos)
                atributos << a.qualifiedName().toString() + "=" + a.value().toString();
            for (const T_no_xml& filho : no.filhos) filhos << mostrar(filho);
            return no.nome + (atributos.isEmpty() ? QString() : "[" + atributos.join(u' ') + "]") +
                   (filhos.isEmpty() || no.tipo == T_no_xml::DOCUMENTO ? filhos.join(u' ')
                                                                       : "(" + filhos.join(u' ') + ")");
        };
        CLeitorXML leitor(documento, "teste", 4);
        const T_no_xml lido = leitor.LerDocumento();
        QCOMPARE(mostrar(lido), arvore);
        const auto raiz = std::find_if(lido.filhos.cbegin(), lido.filhos.cend(),
                                       [](const T_no_xml& no) { return no.VerificarElemento(); });
        QCOMPARE(raiz->ObterTexto(), texto);
        QVERIFY(raiz->VerificarAtributo("a") == arvore.contains("a=1"));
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
        const std::pair<QString, QString> casos[] = {{grande.fileName(), "larger than"},
                                                     {m_dir.filePath("fifo.KVZ"), "not a regular file"},
                                                     {"/dev/zero", "not a regular file"}};
        for (const auto& [arquivo, motivo] : casos) {
            try {
                CLeitorXML leitor(arquivo, 4);
                QFAIL(qPrintable(arquivo + " read"));
            } catch (const CErroXML& e) {
                QVERIFY2(QString::fromUtf8(e.what()) == arquivo + ": " + motivo ||
                             QString::fromUtf8(e.what()).startsWith(arquivo + ": " + motivo + " "),
                         e.what());
            }
            CXML documento;
            QVERIFY_THROWS_EXCEPTION(CErroXML, documento.DefinirArquivo(arquivo));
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

        CXML lido;
        QCOMPARE(lido.DefinirArquivo(arquivo), 0);
        lido.CarregarNosDocumento();
        QDomNode dispositivo;
        lido.LocalizarNoConfiguracao("DISPOSITIVOS", dispositivo);
        const QDomElement tag = dispositivo.firstChildElement("Veltracordo").firstChildElement("Tag");
        QCOMPARE(tag.text(), texto);
        QCOMPARE(tag.childNodes().count(), 1);
        QCOMPARE(tag.nextSiblingElement().text(), QString("C"));
    }

    // Blanks between elements are layout, not text: they still make no node.
    void espacosEntreElementosNaoSaoNos() {
        CXML xml;
        xml.DefinirArquivo(Escrever("layout.KVZ", "<R>\n  <A> </A>\n  <B>\n  </B>\n  <C><!-- c -->  </C>\n</R>\n"));
        QDomNodeList nos;
        xml.ObterNosDocumento(1, nos);
        const QDomNode r = nos.item(0);
        QCOMPARE(r.childNodes().count(), 3);
        QCOMPARE(r.firstChildElement("A").text(), QString(" "));
        QCOMPARE(r.firstChildElement("B").text(), QString("\n  "));
        QCOMPARE(r.firstChildElement("C").childNodes().count(), 1);  // the comment alone
    }

    void caracteresQueOXmlNaoAceitaSaoOmitidos() {
        const QString arquivo = m_dir.filePath("controle.KVZ");
        CXML xml;
        QDomNode veltracordo = NovoDispositivo(xml);
        xml.AdicionarFilhoComTexto(veltracordo, "Tag", QString("a") + QChar(0x01) + "b\tc", "type", "5", "size", "16");
        xml.SalvarArquivo(arquivo);
        CXML lido;
        QCOMPARE(lido.DefinirArquivo(arquivo), 0);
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
