// The configuration file's reader and writer beside the plain way of doing the same work, what a big file
// costs, and how long the two file readers take to refuse a file nested far deeper than their formats go.
// Run by hand: build/bench/bench_xml [levels] [rounds] (default 1,000,000 levels, a 7 MB file; 21 rounds).
//
// Load and save, the default file (a new configuration as the program writes it) and a full configuration (the
// full reference file), each round the program and then its anchor, medians of the rounds:
//   load:   CGerenciadorXML::CarregarArquivoConfiguracao into the records; the anchor reads the file,
//           parses it with QDomDocument and walks every element, reading the text of each that holds
//           no element.
//   save:   CGerenciadorXML::SalvarArquivoConfiguracao of the records read; the anchor builds the same
//           DOM (same elements, attributes and texts, taken from the program's file beforehand) with
//           QDomDocument and writes it without indentation through the same atomic replacement.
// Big file: the default file and one of 100,000 e-mail recipients (about 7 MB), each loaded in a process
// of its own (this program again, with --pico): its resident memory before the load and its high-water
// mark after, and the load's time here (median of 5).
// Deep nest: Qt's DOM parser alone takes seconds for 30,000 levels and minutes for 100,000; the readers
// refuse such a file before it gets there.
#include "common/Picomemoria.h"
#include "config/Gerenciadorxml.h"
#include "core/Formatonumerico.h"
#include "lang/Multilingua.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

QString Escrever(const QTemporaryDir& pasta, const QString& nome, const QByteArray& conteudo) {
    QFile arquivo(pasta.filePath(nome));
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size()) return {};
    return arquivo.fileName();
}

void Relatar(const char* leitor, const char* arquivo, qsizetype bytes, bool aceito, qint64 ms) {
    std::printf("  %-14s %-22s %10lld bytes  %-8s %8lld ms\n", leitor, arquivo, static_cast<long long>(bytes),
                aceito ? "read" : "refused", ms);
}

double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Ms(const std::function<void()>& trabalho) {
    QElapsedTimer relogio;
    relogio.start();
    trabalho();
    return double(relogio.nsecsElapsed()) / 1e6;
}

// The anchor's load: the file parsed into a DOM, every element walked and the text of each that holds no
// element read. Gives the number of characters read, so that nothing is left undone.
qsizetype CarregarAncora(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    QDomDocument documento;
    if (!documento.setContent(f.readAll())) return -1;
    qsizetype caracteres = 0;
    QDomElement e = documento.documentElement();
    while (!e.isNull()) {
        const QDomElement filho = e.firstChildElement();
        if (!filho.isNull()) {
            e = filho;
            continue;
        }
        caracteres += e.text().size();
        while (!e.isNull() && e.nextSiblingElement().isNull()) {
            const QDomNode pai = e.parentNode();
            e = pai.isElement() ? pai.toElement() : QDomElement();
        }
        if (!e.isNull()) e = e.nextSiblingElement();
    }
    return caracteres;
}

// What the anchor's save builds: the program's file as a list of elements opened (with their attributes
// in order), texts and elements closed.
struct T_passo {
    enum { Abrir, Texto, Fechar } tipo;
    QString nome;  // element name, or the text
    QList<std::pair<QString, QString>> atributos;
};

std::vector<T_passo> Passos(const QString& arquivo) {
    QFile f(arquivo);
    std::vector<T_passo> passos;
    if (!f.open(QIODevice::ReadOnly)) return passos;
    QXmlStreamReader leitor(&f);
    while (!leitor.atEnd()) {
        switch (leitor.readNext()) {
        case QXmlStreamReader::StartElement: {
            T_passo p{T_passo::Abrir, leitor.name().toString(), {}};
            for (const QXmlStreamAttribute& a : leitor.attributes())
                p.atributos.append({a.name().toString(), a.value().toString()});
            passos.push_back(std::move(p));
            break;
        }
        case QXmlStreamReader::Characters:
            if (!leitor.isWhitespace()) passos.push_back({T_passo::Texto, leitor.text().toString(), {}});
            break;
        case QXmlStreamReader::EndElement: passos.push_back({T_passo::Fechar, {}, {}}); break;
        default: break;
        }
    }
    return passos;
}

// The anchor's save: the DOM built from the steps and written whole through the atomic replacement.
bool SalvarAncora(const std::vector<T_passo>& passos, const QString& arquivo) {
    QDomDocument documento;
    documento.appendChild(
        documento.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\"")));
    QDomNode atual = documento;
    for (const T_passo& p : passos) {
        switch (p.tipo) {
        case T_passo::Abrir: {
            QDomElement e = documento.createElement(p.nome);
            for (const auto& [nome, valor] : p.atributos) e.setAttribute(nome, valor);
            atual = atual.appendChild(e);
            break;
        }
        case T_passo::Texto: atual.appendChild(documento.createTextNode(p.nome)); break;
        case T_passo::Fechar: atual = atual.parentNode(); break;
        }
    }
    const QByteArray texto = documento.toByteArray(-1);
    QSaveFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size() && f.commit();
}

// The child's part: loads the file once and tells its memory before and its high-water mark after, in kB.
int MedirPico(const QString& arquivo) {
    const qint64 antes = CPicoMemoria::Ler("VmRSS:");
    T_configuracao c;
    T_avisos_arquivo avisos;
    const bool lido = CGerenciadorXML().CarregarArquivoConfiguracao(arquivo, c, &avisos);
    std::printf("%lld %lld %d %d\n", static_cast<long long>(antes), static_cast<long long>(CPicoMemoria::Ler("VmHWM:")),
                lido, avisos.Cortado);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 2 && QByteArray(argv[1]) == "--pico") return MedirPico(QString::fromLocal8Bit(argv[2]));
    const int niveis = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
    const int rodadas = std::max(1, argc > 2 ? QByteArray(argv[2]).toInt() : 21);
    QTemporaryDir pasta;
    CFormatoNumerico::DefinirSeparadorDecimal(QStringLiteral(","));

    const QString padrao = QStringLiteral(VELTRACORDO_SOURCE_DIR "/tests/model/config/golden/configuracao_padrao.KVZ");
    const QString completa = QStringLiteral(VELTRACORDO_SOURCE_DIR "/tests/model/config/golden/completa_virgula.KVZ");

    std::printf("load and save, median of %d rounds, the program and its anchor in turn\n", rodadas);
    std::printf("  %-10s %10s  %9s %9s %7s  %9s %9s %7s\n", "file", "bytes", "load ms", "anchor", "ratio", "save ms",
                "anchor", "ratio");
    // Plain names rather than a structured binding: the lambdas below use them, which clang 14 does not allow
    // of a binding.
    for (const auto& arquivo : {std::pair{"default", padrao}, std::pair{"full", completa}}) {
        const char* nome = arquivo.first;
        const QString& caminho = arquivo.second;
        T_configuracao c;
        if (!CGerenciadorXML().CarregarArquivoConfiguracao(caminho, c)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(caminho));
            return 1;
        }
        const QString salvo = pasta.filePath(QStringLiteral("salvo.KVZ"));
        const QString salvoAncora = pasta.filePath(QStringLiteral("ancora.KVZ"));
        if (!CGerenciadorXML().SalvarArquivoConfiguracao(salvo, c)) return 1;
        const std::vector<T_passo> passos = Passos(salvo);
        std::vector<double> carga, cargaAncora, gravacao, gravacaoAncora;
        bool ok = true;
        for (int i = 0; i < rodadas; ++i) {
            carga.push_back(Ms([&] {
                T_configuracao lido;
                ok = CGerenciadorXML().CarregarArquivoConfiguracao(caminho, lido) && ok;
            }));
            cargaAncora.push_back(Ms([&] { ok = CarregarAncora(caminho) > 0 && ok; }));
            gravacao.push_back(Ms([&] { ok = CGerenciadorXML().SalvarArquivoConfiguracao(salvo, c) && ok; }));
            gravacaoAncora.push_back(Ms([&] { ok = SalvarAncora(passos, salvoAncora) && ok; }));
        }
        if (!ok) {
            std::fprintf(stderr, "a load or a save failed for %s\n", qPrintable(caminho));
            return 1;
        }
        const double l = Mediana(carga), la = Mediana(cargaAncora), s = Mediana(gravacao), sa = Mediana(gravacaoAncora);
        std::printf("  %-10s %10lld  %9.2f %9.2f %6.2fx  %9.2f %9.2f %6.2fx\n", nome,
                    static_cast<long long>(QFileInfo(caminho).size()), l, la, l / la, s, sa, s / sa);
    }

    // A full configuration whose recipients' list holds 100,000 addresses; the device takes ten.
    T_configuracao grande;
    CGerenciadorXML().CarregarArquivoConfiguracao(completa, grande);
    for (int i = grande.InterfaceEthernet.Destinatarios.size(); i < 100000; ++i)
        grande.InterfaceEthernet.Destinatarios << QStringLiteral("r%1@a.com").arg(i);
    const QString arquivoGrande = pasta.filePath(QStringLiteral("destinatarios.KVZ"));
    if (!CGerenciadorXML().SalvarArquivoConfiguracao(arquivoGrande, grande)) return 1;
    grande = {};

    std::printf("\nbig file: load time here (median of 5), memory in a process of its own\n");
    std::printf("  %-20s %10s  %9s  %14s %9s %10s\n", "file", "bytes", "load ms", "before load MB", "peak MB",
                "result");
    for (const auto& arquivo : {std::pair{"default", padrao}, std::pair{"100,000 recipients", arquivoGrande}}) {
        const char* nome = arquivo.first;
        const QString& caminho = arquivo.second;
        std::vector<double> tempos;
        for (int i = 0; i < 5; ++i)
            tempos.push_back(Ms([&] {
                T_configuracao c;
                CGerenciadorXML().CarregarArquivoConfiguracao(caminho, c);
            }));
        QProcess filho;
        filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--pico"), caminho});
        const bool terminou = filho.waitForFinished(600000);
        const QList<QByteArray> campos = filho.readAllStandardOutput().trimmed().split(' ');
        if (!terminou || campos.size() != 4) {
            std::fprintf(stderr, "the measuring process failed for %s\n", qPrintable(caminho));
            return 1;
        }
        std::printf("  %-20s %10lld  %9.1f  %14.1f %9.1f %10s\n", nome,
                    static_cast<long long>(QFileInfo(caminho).size()), Mediana(tempos), campos[0].toDouble() / 1024,
                    campos[1].toDouble() / 1024,
                    campos[2] != "1" ? "refused" : (campos[3] == "1" ? "read, cut" : "read"));
    }

    const QByteArray ninho = QByteArray("<a>").repeated(niveis) + QByteArray("</a>").repeated(niveis);
    const QString configuracao =
        Escrever(pasta, "fundo.KVZ",
                 "<?xml version=\"1.0\"?><CONFIGURACAO><HEADER/><DISPOSITIVOS><Serie_Veltracordo><Veltracordo>"
                 "<CONFIGURACOES_GERAIS>" +
                     ninho +
                     "</CONFIGURACOES_GERAIS>"
                     "</Veltracordo></Serie_Veltracordo></DISPOSITIVOS></CONFIGURACAO>");
    const QString idioma =
        Escrever(pasta, "FUNDO.LNG", "<IDIOMA><FORMS><F name=\"T\">" + ninho + "</F></FORMS></IDIOMA>");
    if (configuracao.isEmpty() || idioma.isEmpty()) {
        std::fprintf(stderr, "cannot write the files in %s\n", qPrintable(pasta.path()));
        return 1;
    }

    std::printf("\ndeep nest\n");
    std::printf("  %-14s %-22s %16s  %-8s %11s\n", "reader", "file", "size", "result", "time");
    QElapsedTimer relogio;
    for (const auto& [nome, caminho] : {std::pair{"default", padrao}, std::pair{"deep nest", configuracao}}) {
        T_configuracao c;
        relogio.start();
        const bool lido = CGerenciadorXML().CarregarArquivoConfiguracao(caminho, c);
        Relatar("configuration", nome, QFileInfo(caminho).size(), lido, relogio.elapsed());
    }
    MapaMensagens mensagens;
    CMultilingua leitor;
    relogio.start();
    const bool lido = leitor.CarregarArquivo(idioma, mensagens) == CMultilingua::CARGA_OK;
    Relatar("language", "deep nest", QFileInfo(idioma).size(), lido, relogio.elapsed());
    return 0;
}
