// The growth check's cases of the XML readers: the language file (read, and applied to a window) and the
// configuration file, each grown in one thing the file may hold: many elements, many attributes, long texts
// and references, deep nesting, a document type's declarations.
#include "Casoscrescimento.h"

#include "config/Gerenciadorxml.h"
#include "core/Leitorxml.h"
#include "core/Motivos.h"
#include "lang/Multilingua.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// A file of `conteudo` in a folder of its own, which the read keeps while it lives.
struct TArquivo {
    // Shared so that every copy of the file, above all the one a read captures, keeps the
    // temporary folder alive; when the last copy goes, the folder is removed with the file.
    std::shared_ptr<QTemporaryDir> pasta;
    QString caminho;
};

// The file is written once, while the case is built and outside the timing; the read only opens it
// afterwards.
TArquivo Escrever(const QString& nome, const QByteArray& conteudo) {
    TArquivo arquivo{std::make_shared<QTemporaryDir>(), {}};
    arquivo.caminho = arquivo.pasta->filePath(nome);
    QFile f(arquivo.caminho);
    // An open that fails or a write shorter than the content ends the case with an exception
    // instead of timing a read of a partial file.
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
        throw std::runtime_error("cannot write " + arquivo.caminho.toStdString());
    return arquivo;
}

// The failure names the file's path first, so the message says which built input the read judged
// wrong.
[[noreturn]] void Falhar(const TArquivo& arquivo, const QString& motivo) {
    throw std::runtime_error((arquivo.caminho + ": " + motivo).toStdString());
}

// The number of a copy, all of one width: names of one length are the ones a reader compares in full.
QByteArray Numero(int i) { return QByteArray::number(i).rightJustified(7, '0'); }

// `n` copies of `modelo`, each with its number wherever "%1" stands.
QByteArray Repetir(const QByteArray& modelo, int n) {
    // Each copy starts from a fresh QByteArray of the model, because replace changes its own text;
    // Repetir("a%1", 2) gives "a0000000a0000001".
    QByteArray texto;
    for (int i = 0; i < n; ++i) texto += QByteArray(modelo).replace("%1", Numero(i));
    return texto;
}

// A name of four letters of its own for each `i` under 26 times 52 cubed (3.6 million), a capital first.
QByteArray NomeQuatroLetras(int i) {
    // Fifty-two letters: the capitals take places 0 to 25 and the small letters 26 to 51.
    static constexpr char letras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QByteArray nome(4, 'A');
    // The last three places are base-52 digits of i, from the right: i = 53 puts 'B' in place 3,
    // then i = 1 puts 'B' in place 2, then 'A' in place 1, giving "AABB".
    for (int k = 3; k > 0; --k, i /= 52) nome[k] = letras[i % 52];
    // What is left of i picks the first letter among the capitals only; past 26 times 52 cubed it
    // wraps, and names start to repeat.
    nome[0] = letras[i % 26];
    return nome;
}

// ---------------------------------------------------------------------------------------------------
// Language files

// A language file whose window part is `forms` (the children of FORMS) and whose messages are `mensagens`
// (the children of MENSAGENS).
QByteArray Idioma(const QByteArray& mensagens, const QByteArray& forms) {
    // Both lists are placed whole between their parent's tags, so the caller writes each child
    // with its own indentation and line end.
    return "<IDIOMA>\n  <MENSAGENS>\n" + mensagens + "  </MENSAGENS>\n  <FORMS>\n" + forms + "  </FORMS>\n</IDIOMA>\n";
}

// The file read as the language manager reads it; `aceitar` judges the result and the reader's reason.
TLeituraCrescimento LerIdioma(const QByteArray& conteudo,
                              std::function<bool(int16_t, const QString&, const MapaMensagens&)> aceitar) {
    // The content is written while the case is built; each timed call then loads it with a new
    // reader and an empty message map, so nothing from an earlier read carries over.
    const TArquivo arquivo = Escrever(QStringLiteral("CRESCIMENTO.LNG"), conteudo);
    return {[arquivo, aceitar] {
                MapaMensagens mensagens;
                CMultilingua leitor;
                const int16_t carga = leitor.CarregarArquivo(arquivo.caminho, mensagens);
                // Failure text carries the load result and the reader's error, so a read that was
                // turned away early shows why.
                if (!aceitar(carga, leitor.ObterErro(), mensagens))
                    Falhar(arquivo, QStringLiteral("result %1 %2").arg(carga).arg(leitor.ObterErro()));
            },
            conteudo.size()};
}

// Refused for `motivo` (the reason's words, as the reader gives them), or read.
auto LidoOuRecusadoPor(const QString& motivo) {
    // Either outcome passes: a full load, or an error load whose text holds the reason; any other
    // load result fails the case.
    return [motivo](int16_t carga, const QString& erro, const MapaMensagens&) {
        return carga == CMultilingua::CARGA_OK || (carga == CMultilingua::CARGA_ERRO && erro.contains(motivo));
    };
}

auto RecusadoPor(const QString& motivo) {
    // Only an error load whose text holds the reason passes; a load that succeeds fails the case.
    return [motivo](int16_t carga, const QString& erro, const MapaMensagens&) {
        return carga == CMultilingua::CARGA_ERRO && erro.contains(motivo);
    };
}

// A window of as many labels as a large screen of the program holds.
class CJanelaRotulos : public QWidget {
public:
    // The form's label entries are named Rotulo0 to Rotulo299 to match these children, which the
    // widget owns as their Qt parent.
    static constexpr int Rotulos = 300;
    CJanelaRotulos() {
        setObjectName(QStringLiteral("TelaCrescimento"));
        for (int i = 0; i < Rotulos; ++i) (new QLabel(this))->setObjectName(QStringLiteral("Rotulo%1").arg(i));
    }
};

// The name of one of the window's labels, in turn.
QByteArray RotuloJanela(int i) { return "Rotulo" + QByteArray::number(i % CJanelaRotulos::Rotulos); }

// One label entry, with a one-letter caption and hint.
QByteArray Rotulo(const QByteArray& nome) {
    return "<L name=\"" + nome + "\"><CAPTION>r</CAPTION><HINT>d</HINT></L>\n";
}

// The group's entries go between its own tags, with no blanks inside.
QByteArray Grupo(const QByteArray& nome, const QByteArray& entradas) {
    return "<" + nome + ">" + entradas + "</" + nome + ">\n";
}

// The window's form, of these groups.
QByteArray Form(const QByteArray& grupos) { return "<FORM name=\"TelaCrescimento\">" + grupos + "</FORM>\n"; }

// A language file of these forms, read as the language manager reads it and applied to a window of labels.
TLeituraCrescimento AplicarIdioma(const QByteArray& forms) {
    // No messages, only forms. The window is built once while the case is prepared, and every
    // timed call loads the file again and translates that same window.
    const QByteArray conteudo = Idioma({}, forms);
    const TArquivo arquivo = Escrever(QStringLiteral("CRESCIMENTO.LNG"), conteudo);
    auto janela = std::make_shared<CJanelaRotulos>();
    return {[arquivo, janela] {
                MapaMensagens mensagens;
                CMultilingua leitor;
                // The case fails if the file does not load fully or if translating the form gives
                // anything but 0.
                if (leitor.CarregarArquivo(arquivo.caminho, mensagens) != CMultilingua::CARGA_OK ||
                    leitor.TraduzirForm(janela.get()) != 0)
                    Falhar(arquivo, QStringLiteral("not applied: %1").arg(leitor.ObterErro()));
            },
            conteudo.size()};
}

// The smaller input's size is in elements, attributes, pieces, levels, forms, groups, entries,
// notebooks or menus, as each case's name says.
std::vector<TCasoCrescimento> CasosIdioma() {
    return {
        {"language file: sibling elements, blanks between them", 3000,
         [](int n) {
             return LerIdioma(
                 Idioma(Repetir("    <MSG name=\"m%1\"><CAPTION>texto</CAPTION></MSG>\n", n), "    <F name=\"F\"/>\n"),
                 [n](int16_t carga, const QString&, const MapaMensagens& m) {
                     // Finding the last message, m followed by the number n - 1, shows the reader
                     // went through every sibling before it.
                     return carga == CMultilingua::CARGA_OK && m.contains(QString::fromLatin1("m" + Numero(n - 1)));
                 });
         }},
        {"language file: sibling elements of distinct names", 30000,
         [](int n) {
             QByteArray mensagens;
             // Each empty element has its own four-letter name, unique while n stays under 3.6
             // million.
             for (int i = 0; i < n; ++i) mensagens += "    <" + NomeQuatroLetras(i) + "/>\n";
             return LerIdioma(
                 Idioma(mensagens, "    <F name=\"F\"/>\n"),
                 [](int16_t carga, const QString&, const MapaMensagens&) { return carga == CMultilingua::CARGA_OK; });
         }},
        {"language file: attributes of one element (refused)", 100000,
         [](int n) {
             // Every attribute sits on the one F element, so the reader may either read them or
             // refuse them for too many attributes.
             return LerIdioma(Idioma({}, "<F name=\"F\"" + Repetir(" a%1=\"\"", n) + "/>"),
                              LidoOuRecusadoPor(
                                  TextoMotivo(Motivo::AtributosDemais, QString::number(CLeitorXML::AtributosMaximos))));
         }},
        {"language file: elements carrying the most attributes allowed", 2000,
         [](int n) {
             QByteArray atributos;
             // Counting from 1 to one below the limit, plus the name attribute, gives each element
             // exactly AtributosMaximos attributes, and the case then expects a full load.
             for (int i = 1; i < CLeitorXML::AtributosMaximos; ++i) atributos += " a" + Numero(i) + "=\"\"";
             return LerIdioma(
                 Idioma({}, Repetir("<F name=\"F%1\"" + atributos + "/>\n", n)),
                 [](int16_t carga, const QString&, const MapaMensagens&) { return carga == CMultilingua::CARGA_OK; });
         }},
        {"language file: a document type's attribute declarations (refused)", 100000,
         [](int n) {
             // The declaration comes before the root element, and the reader must turn the
             // document type away.
             return LerIdioma("<!DOCTYPE IDIOMA [<!ATTLIST IDIOMA" + Repetir(" a%1 CDATA #IMPLIED", n) + ">]>" +
                                  Idioma({}, "<F name=\"F\"/>"),
                              RecusadoPor(TextoMotivo(Motivo::TipoDocumento)));
         }},
        {"language file: a caption of text, references, comments and CDATA", 6000,
         [](int n) {
             // Each piece decodes to the 13 characters "\na & é < <b> ": the three references give
             // '&', 'é' and '<', the comment drops out, and the CDATA keeps " <b> ".
             const QByteArray pedaco = "\na &amp; &#233; &lt;<!-- c --><![CDATA[ <b> ]]>";
             // The caption's expected length is 13 characters per piece; 6000 pieces give 78000.
             const qsizetype tamanho = n * QStringLiteral("\na & \u00e9 < <b> ").size();
             return LerIdioma(
                 Idioma("<MSG name=\"m\"><CAPTION>" + pedaco.repeated(n) + "</CAPTION></MSG>\n", "<F name=\"F\"/>"),
                 [tamanho](int16_t carga, const QString&, const MapaMensagens& m) {
                     return carga == CMultilingua::CARGA_OK && m.value(QStringLiteral("m")).size() == tamanho;
                 });
         }},
        {"language file: elements nested deeper than the format (refused)", 250000,
         [](int n) {
             return LerIdioma(
                 Idioma({}, "<F name=\"F\">" + QByteArray("<a>").repeated(n) + QByteArray("</a>").repeated(n) + "</F>"),
                 RecusadoPor(
                     TextoMotivo(Motivo::ProfundidadeDemais, QString::number(CLeitorXML::ProfundidadeMaximaPadrao))));
         }},
        {"language file applied to a window: forms before the window's", 2000,
         [](int n) {
             // n forms of other names, one label each, come before the window's form, so finding
             // its form means passing all of them.
             return AplicarIdioma(
                 Repetir("<FORM name=\"Outra%1\"><LABELS>" + Rotulo("Rotulo1") + "</LABELS></FORM>\n", n) +
                 Form(Grupo("LABELS", Rotulo("Rotulo1"))));
         }},
        {"language file applied to a window: groups of its form", 1000,
         [](int n) {
             QByteArray grupos;
             // Each group holds one label, and the labels cycle through the window's 300 names.
             for (int i = 0; i < n; ++i) grupos += Grupo("LABELS", Rotulo(RotuloJanela(i)));
             return AplicarIdioma(Form(grupos));
         }},
        {"language file applied to a window: entries of a group", 2000,
         [](int n) {
             // Entries naming the window's labels, and as many naming none of its components.
             QByteArray entradas;
             // n / 2 pairs, so about n entries, and half of them match no component of the window.
             for (int i = 0; i < n / 2; ++i) entradas += Rotulo(RotuloJanela(i)) + Rotulo("Nenhum" + Numero(i));
             return AplicarIdioma(Form(Grupo("LABELS", entradas)));
         }},
        {"language file applied to a window: notebooks of a group", 1000,
         [](int n) {
             // Each notebook entry has two pages, with indexes 0 and 1.
             return AplicarIdioma(Form(
                 Grupo("TABBEDNOTEBOOKS",
                       Repetir("<N name=\"Abas%1\"><P name=\"p\" index=\"0\"/><P name=\"q\" index=\"1\"/></N>\n", n))));
         }},
        {"language file applied to a window: menus nested as deep as the file may go", 1000,
         [](int n) {
             QByteArray menu;
             constexpr int niveis = 24;
             // n / 24 chains of 24 nested menus each, every level with its own caption; at n =
             // 1000 that makes 41 chains.
             for (int i = 0; i < n / niveis; ++i) {
                 for (int k = 0; k < niveis; ++k)
                     menu += "<M name=\"Menu" + QByteArray::number(i) + "_" + QByteArray::number(k) +
                             "\"><CAMPOS_FIXOS><CAPTION>m</CAPTION></CAMPOS_FIXOS>";
                 // Each chain closes all 24 of its levels at once.
                 menu += QByteArray("</M>").repeated(niveis) + "\n";
             }
             return AplicarIdioma(Form(Grupo("MAINMENU", menu)));
         }},
    };
}

// ---------------------------------------------------------------------------------------------------
// Configuration files

// The default configuration's file with each text of `trocas` in place of the first one given with it.
QByteArray Configuracao(std::initializer_list<std::pair<const char*, QByteArray>> trocas) {
    // The default file comes from the source tree; if it cannot be read, the case cannot be built
    // and throws.
    QFile padrao(QStringLiteral(VELTRACORDO_SOURCE_DIR "/tests/model/config/golden/configuracao_padrao.KVZ"));
    if (!padrao.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the default configuration file");
    QByteArray texto = padrao.readAll();
    for (const auto& [antes, trecho] : trocas) {
        // Only the first place the text occurs is replaced. Changes run in order over text already
        // changed, and a text that is not found stops the case.
        const qsizetype lugar = texto.indexOf(antes);
        if (lugar < 0) throw std::runtime_error(std::string("the default configuration file holds no ") + antes);
        texto.replace(lugar, qsizetype(qstrlen(antes)), trecho);
    }
    return texto;
}

// The file read as the editor opens it; `aceitar` judges whether it was read and what was read.
TLeituraCrescimento LerConfiguracao(const QByteArray& conteudo,
                                    std::function<bool(bool, const T_configuracao&, const T_avisos_arquivo&)> aceitar) {
    const TArquivo arquivo = Escrever(QStringLiteral("crescimento.KVZ"), conteudo);
    return {[arquivo, aceitar] {
                T_configuracao configuracao;
                T_avisos_arquivo avisos;
                // A new manager and empty settings and warnings for each read; aceitar sees
                // whether the load succeeded and what it kept.
                const bool lido = CGerenciadorXML().CarregarArquivoConfiguracao(arquivo.caminho, configuracao, &avisos);
                if (!aceitar(lido, configuracao, avisos)) Falhar(arquivo, QStringLiteral("not read as expected"));
            },
            conteudo.size()};
}

std::vector<TCasoCrescimento> CasosConfiguracao() {
    return {
        {".KVZ file: e-mail recipients beyond the device's ten", 6000,
         [](int n) {
             return LerConfiguracao(
                 Configuracao(
                     {{"<Destinatarios/>",
                       "<Destinatarios>" +
                           Repetir("<Destinatario type=\"AnsiString\" size=\"50\">r%1@a.com</Destinatario>", n) +
                           "</Destinatarios>"}}),
                 [](bool lido, const T_configuracao& c, const T_avisos_arquivo& avisos) {
                     // The file must load, warn that it was cut, and keep exactly ten recipients.
                     return lido && avisos.Cortado && c.InterfaceEthernet.Destinatarios.size() == 10;
                 });
         }},
        {".KVZ file: virtual channels beyond the device's room", 6000,
         [](int n) {
             // Each of a name of its own, which the reader looks for among those of the entries it keeps.
             return LerConfiguracao(
                 Configuracao({{"<CANAIS_VIRTUAIS><Canais>",
                                "<CANAIS_VIRTUAIS><Canais>" +
                                    Repetir("<Canal%1><Operador type=\"UINT\" size=\"0\">x</Operador></Canal%1>", n)}}),
                 [](bool lido, const T_configuracao&, const T_avisos_arquivo& avisos) {
                     // Only a load with the cut warning passes; the kept channels are not counted.
                     return lido && avisos.Cortado;
                 });
         }},
        {".KVZ file: elements of other names in a section", 8000,
         [](int n) {
             // Unknown elements must leave the file readable; nothing else is checked.
             return LerConfiguracao(
                 Configuracao({{"</CONFIGURACOES_GERAIS>", Repetir("<Outro%1 type=\"UINT\" size=\"0\">1</Outro%1>", n) +
                                                               "</CONFIGURACOES_GERAIS>"}}),
                 [](bool lido, const T_configuracao&, const T_avisos_arquivo&) { return lido; });
         }},
        {".KVZ file: one element's name repeated in a section", 8000,
         [](int n) {
             // n copies of one element, each with a text value, before the section's end; the load
             // must succeed.
             return LerConfiguracao(
                 Configuracao({{"</CONFIGURACOES_GERAIS>",
                                QByteArray("<PeriodoColeta type=\"UINT\" size=\"0\">x</PeriodoColeta>").repeated(n) +
                                    "</CONFIGURACOES_GERAIS>"}}),
                 [](bool lido, const T_configuracao&, const T_avisos_arquivo&) { return lido; });
         }},
        {".KVZ file: a number too long for its field", 300000,
         [](int n) {
             return LerConfiguracao(
                 Configuracao({{"<PeriodoColeta type=\"UINT\" size=\"0\">0<",
                                "<PeriodoColeta type=\"UINT\" size=\"0\">" + QByteArray(n, '7') + "<"}}),
                 [](bool lido, const T_configuracao&, const T_avisos_arquivo& avisos) {
                     return lido && avisos.ValoresSubstituidos.size() == 1;
                 });
         }},
        {".KVZ file: a tag longer than the device keeps, of references", 300000,
         [](int n) {
             // Each "a&amp;" is 6 bytes and decodes to 2 characters, so n / 6 copies come to about
             // n bytes, and no value may be reported as replaced.
             return LerConfiguracao(Configuracao({{">New Tag<", ">" + QByteArray("a&amp;").repeated(n / 6) + "<"}}),
                                    [](bool lido, const T_configuracao&, const T_avisos_arquivo& avisos) {
                                        return lido && avisos.ValoresSubstituidos.empty();
                                    });
         }},
        {".KVZ file: attributes of one element (refused)", 100000,
         [](int n) {
             return LerConfiguracao(Configuracao({{"<HEADER ", "<HEADER" + Repetir(" a%1=\"\"", n) + " "}}),
                                    [](bool, const T_configuracao&, const T_avisos_arquivo&) { return true; });
         }},
    };
}

}  // namespace

std::vector<TCasoCrescimento> CasosCrescimentoXml() {
    // The language cases come first, then the configuration cases, moved in after them in their
    // own order.
    std::vector<TCasoCrescimento> casos = CasosIdioma();
    for (TCasoCrescimento& caso : CasosConfiguracao()) casos.push_back(std::move(caso));
    return casos;
}
