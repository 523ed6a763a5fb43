// How long the two file readers take to refuse a file of elements nested far deeper than their format
// goes, next to an ordinary configuration file. Run by hand: build/bench/bench_xml [levels]
// (default 1,000,000 levels: a 7 MB file). Qt's DOM parser alone takes seconds for 30,000 levels and
// minutes for 100,000; the readers refuse such a file before it gets there.
#include "config/Gerenciadorxml.h"
#include "lang/Multilingua.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QString Escrever(const QTemporaryDir& pasta, const QString& nome, const QByteArray& conteudo) {
    QFile arquivo(pasta.filePath(nome));
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size()) return {};
    return arquivo.fileName();
}

void Relatar(const char* leitor, const char* arquivo, qsizetype bytes, bool aceito, qint64 ms) {
    std::printf("%-14s %-22s %10lld bytes  %-8s %8lld ms\n", leitor, arquivo, static_cast<long long>(bytes),
                aceito ? "read" : "refused", ms);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int niveis = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
    QTemporaryDir pasta;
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
    const QString padrao = QStringLiteral(VELTRACORDO_SOURCE_DIR "/tests/config/golden/configuracao_padrao.KVZ");

    std::printf("%-14s %-22s %16s  %-8s %11s\n", "reader", "file", "size", "result", "time");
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
