// The growth cases of the readers of outside input other than the XML layer: the preferences file and the
// hand-over's keys and settings, the hand-over's data files, a collection copied in from elsewhere (its import,
// its store and its queries), the unattended collection's arguments, the recent-file list and the folders the
// program lists. Each case builds its input in a folder of its own and checks what the read gives, so that a
// read turned away early is never timed as one that went through.

#include "Casoscrescimento.h"

#include "Bancocolecao.h"
#include "Colecao.h"
#include "Fontedados.h"

#include "app/Formprincipal.h"
#include "common/Picomemoria.h"
#include "core/Arquivoini.h"
#include "core/Arquivosexportacao.h"
#include "core/Chavespreferencias.h"
#include "core/Gerenciadorpreferencias.h"
#include "core/Motivos.h"
#include "core/Utils.h"
#include "download/Regrascoleta.h"
#include "unattended/Coletaautomatizada.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using TPasta = std::shared_ptr<QTemporaryDir>;

TPasta NovaPasta() {
    auto pasta = std::make_shared<QTemporaryDir>();
    if (!pasta->isValid()) qFatal("growth case: no temporary folder");
    return pasta;
}

// Writes the file, and gives its bytes.
qint64 Gravar(const QString& caminho, const QByteArray& dados) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(dados) != dados.size())
        qFatal("growth case: cannot write");
    return dados.size();
}

// The bytes of the files in a folder and its folders.
qint64 BytesPasta(const QString& pasta) {
    qint64 bytes = 0;
    QDirIterator arquivos(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (arquivos.hasNext()) bytes += arquivos.nextFileInfo().size();
    return bytes;
}

// A read that gave something else than the case built stops the run: its time would say nothing.
void Conferir(bool certo, const char* caso) {
    if (!certo) qFatal("growth case \"%s\": the read did not give what the input holds", caso);
}

// The read `ler`, this many times over: a read that alone takes a few milliseconds is timed long enough.
std::function<void()> Vezes(int vezes, std::function<void()> ler) {
    return [vezes, ler] {
        for (int vez = 0; vez < vezes; ++vez) ler();
    };
}

// The INI files are bounded to a mebibyte, and the larger input (ten times the smaller) stays under the bound:
// a read of a tenth of that takes a few milliseconds or less, and each case times it this many times over.

QByteArray ChavesIni(int chaves, const char* secao) {
    QByteArray texto = QByteArray("[") + secao + "]\n";
    for (int i = 0; i < chaves; ++i) texto += "KEY_" + QByteArray::number(i) + "=valor " + QByteArray::number(i) + '\n';
    return texto;
}

// Sections of one key each, SECAO_0 on, that a reader passes on its way to a section after them.
QByteArray SecoesAntes(int secoes) {
    QByteArray texto;
    for (int i = 0; i < secoes; ++i)
        texto += "[SECAO_" + QByteArray::number(i) + "]\nKEY=" + QByteArray::number(i) + '\n';
    return texto;
}

// ---------------------------------------------------------------------------------------------------------
// Preferences, the hand-over's keys and settings, the recent-file list

TCasoCrescimento PreferenciasChaves() {
    return {"preferences: one value of a section of many keys", 4000, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                Gravar(pasta->filePath(ARQUIVO_PREFERENCIAS), ChavesIni(n, "SEC_COLETA"));
                auto preferencias = std::make_shared<CGerenciadorPreferencias>(pasta->path() + u'/');
                const QString ultima = QStringLiteral("KEY_%1").arg(n - 1);
                return {[pasta, preferencias, ultima, n] {
                            for (int r = 0; r < 20; ++r)
                                Conferir(preferencias->ObterPreferencia(SEC_COLETA, ultima) ==
                                             QStringLiteral("valor %1").arg(n - 1),
                                         "preferences: keys");
                        },
                        BytesPasta(pasta->path())};
            }};
}

TCasoCrescimento PreferenciasSecoes() {
    return {"preferences: one value after many sections", 2000, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                QByteArray texto = SecoesAntes(n);
                Gravar(pasta->filePath(ARQUIVO_PREFERENCIAS), texto);
                auto preferencias = std::make_shared<CGerenciadorPreferencias>(pasta->path() + u'/');
                const QString ultima = QStringLiteral("SECAO_%1").arg(n - 1);
                return {[pasta, preferencias, ultima, n] {
                            for (int r = 0; r < 20; ++r)
                                Conferir(preferencias->ObterPreferencia(ultima, QStringLiteral("KEY")) ==
                                             QString::number(n - 1),
                                         "preferences: sections");
                        },
                        BytesPasta(pasta->path())};
            }};
}

TCasoCrescimento IniValorLongo() {
    return {"INI file: one long value", 90000, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                const QString caminho = pasta->filePath(QStringLiteral("longo.ini"));
                // Two-byte characters and blanks, as a long folder name of another language would be.
                QByteArray valor;
                for (int i = 0; i < n / 2; ++i) valor += i % 16 == 15 ? " " : "\xC3\xA7";
                Gravar(caminho, "[SEC]\nKEY=" + valor + "x\n");
                return {
                    [pasta, caminho, n] {
                        for (int r = 0; r < 80; ++r)
                            Conferir(
                                CArquivoIni::LerValor(caminho, QStringLiteral("SEC"), QStringLiteral("KEY")).size() >=
                                    n / 4,
                                "INI: long value");
                    },
                    BytesPasta(pasta->path())};
            }};
}

TCasoCrescimento IniLinhasEmBranco() {
    return {"INI file: blank lines before the value read", 90000, [](int n) -> TLeituraCrescimento {
                // Lines as short as they come: what a line costs beside its bytes shows.
                auto pasta = NovaPasta();
                const QString caminho = pasta->filePath(QStringLiteral("brancas.ini"));
                Gravar(caminho, "[SEC]\n" + QByteArray(n, '\n') + "KEY=valor\n");
                return {[pasta, caminho] {
                            for (int r = 0; r < 20; ++r)
                                Conferir(CArquivoIni::LerValor(caminho, QStringLiteral("SEC"), QStringLiteral("KEY")) ==
                                             QLatin1String("valor"),
                                         "INI: blank lines");
                        },
                        BytesPasta(pasta->path())};
            }};
}

TCasoCrescimento IniListaChaves() {
    return {"INI file: the keys of a section listed", 4000, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                const QString caminho = pasta->filePath(QStringLiteral("chaves.ini"));
                Gravar(caminho, ChavesIni(n, "SEC"));
                return {[pasta, caminho, n] {
                            for (int r = 0; r < 30; ++r) {
                                CArquivoIni ini(caminho);
                                Conferir(ini.Carregar() && ini.ObterChaves(QStringLiteral("SEC")).size() == n,
                                         "INI: keys listed");
                            }
                        },
                        BytesPasta(pasta->path())};
            }};
}

TCasoCrescimento ListaRecentes() {
    return {"recent-file list: read from a preferences file of many keys", 4000, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                QByteArray texto = ChavesIni(n, "SEC_RECENTES");
                for (int i = 1; i <= NUM_RECENTES; ++i)
                    texto += ChaveRecente(i).toLatin1() + "=/pasta/arquivo" + QByteArray::number(i) + ".KVZ\n";
                Gravar(pasta->filePath(ARQUIVO_PREFERENCIAS), texto);
                auto preferencias = std::make_shared<CGerenciadorPreferencias>(pasta->path() + u'/');
                return {[pasta, preferencias] {
                            for (int r = 0; r < 10; ++r)
                                Conferir(
                                    ObterArquivosRecentes(*preferencias).last() == QLatin1String("/pasta/arquivo5.KVZ"),
                                    "recent-file list");
                        },
                        BytesPasta(pasta->path())};
            }};
}

TCasoCrescimento ChavesExportacao() {
    return {"export hand-over: the SEC_EXPORT keys after many sections", 2000, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                QByteArray texto = SecoesAntes(n);
                texto += "[SEC_EXPORT]\nKEY_NOMEDESTINO=/tmp/saida.csv\nKEY_EXTENSAO=2\nKEY_NUM_ARQUIVOS=3\n";
                const QString caminho = CaminhoPreferencias(pasta->path() + u'/');
                Gravar(caminho, texto);
                return {[pasta, caminho] {
                            for (int r = 0; r < 20; ++r) {
                                T_parametros_exportacao p;
                                Conferir(LerParametrosExportacao(caminho, p) && p.NumeroArquivos == 3,
                                         "SEC_EXPORT keys");
                            }
                        },
                        BytesPasta(pasta->path())};
            }};
}

TCasoCrescimento ConfiguracaoRelatorio() {
    return {"report settings (Pellandra.rpf): long values", 30000, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                const QByteArray valor(n, 'T');
                QByteArray texto = "[Relatorio]\nIdiomaAplicacao=PORTUGUESE\nDestino=/tmp/relatorio.dat\n";
                texto += "Responsavel=" + valor + "\nTitulo=" + valor + "\nEmpresa=" + valor + "\nCasasDecimais=0.00\n";
                const QString caminho = CaminhoConfiguracaoRelatorio(pasta->path() + u'/');
                Gravar(caminho, texto);
                return {[pasta, caminho, n] {
                            for (int r = 0; r < 600; ++r) {
                                T_parametros_relatorio p;
                                Conferir(LerParametrosRelatorio(caminho, p) && p.Titulo.size() == n, "report settings");
                            }
                        },
                        BytesPasta(pasta->path())};
            }};
}

// ---------------------------------------------------------------------------------------------------------
// The hand-over's data files

QByteArray CabecalhoDados(int canais) {
    QByteArray texto = ";TIMESTAMP;";
    for (int c = 0; c < canais; ++c) texto += "Canal " + QByteArray::number(c) + ';';
    return texto + "\r\n";
}

QByteArray LinhaDados(int k, int canais) {
    QByteArray texto = ";2012/04/20 10:30:15.000" + QByteArray::number(100 + k % 900) + ';';
    for (int c = 0; c < canais; ++c)
        texto += (c % 7 == 6 ? QByteArray("NAN") : QByteArray::number(k % 1000) + ",25") + ';';
    return texto + "\r\n";
}

// Every line of the files, through the writers' source, as an export reads them (the count first), this many
// times over.
std::function<void()> LerFonte(TPasta pasta, QStringList arquivos, qint64 linhas, const char* caso, int vezes = 1) {
    return [pasta, arquivos, linhas, caso, vezes] {
        for (int vez = 0; vez < vezes; ++vez) {
            CFonteDados fonte;
            qint64 contadas = 0;
            Conferir(fonte.Abrir(arquivos) && fonte.ContarLinhas(contadas) && contadas == linhas, caso);
            T_linha_exportacao linha;
            qint64 lidas = 0;
            int r;
            while ((r = fonte.Proxima(linha)) > 0) ++lidas;
            Conferir(r == 0 && lidas == linhas, caso);
        }
    };
}

TCasoCrescimento DadosLinhas() {
    return {"data file: rows", 20000, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                const QString caminho = CaminhoArquivoDados(pasta->path() + u'/', 1);
                QByteArray texto = CabecalhoDados(8);
                for (int k = 0; k < n; ++k) texto += LinhaDados(k, 8);
                Gravar(caminho, texto);
                return {LerFonte(pasta, {caminho}, n, "data file: rows", 6), BytesPasta(pasta->path())};
            }};
}

TCasoCrescimento DadosCanais() {
    // Up to the most channels an export hands over (CanaisMaximosExportacao).
    return {"data file: channels, up to the most an export takes", 99, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                const QString caminho = CaminhoArquivoDados(pasta->path() + u'/', 1);
                QByteArray texto = CabecalhoDados(n);
                for (int k = 0; k < 40; ++k) texto += LinhaDados(k, n);
                Gravar(caminho, texto);
                return {LerFonte(pasta, {caminho}, 40, "data file: channels", 100), BytesPasta(pasta->path())};
            }};
}

TCasoCrescimento DadosNomesCurtos() {
    return {"data file: short names past the most an export takes (refused)", 10000, [](int n) -> TLeituraCrescimento {
                // Names of a letter: kept, each would cost the reader many times its bytes; the header is read to
                // its end and refused at the first name past the most.
                auto pasta = NovaPasta();
                const QString caminho = CaminhoArquivoDados(pasta->path() + u'/', 1);
                QByteArray texto = ";TIMESTAMP;";
                for (int c = 0; c < n; ++c) texto += QByteArray(1, char('A' + c % 26)) + ';';
                texto += "\r\n;2012/04/20 10:30:15.000100;" + QByteArray("1;").repeated(n) + "\r\n";
                Gravar(caminho, texto);
                return {[pasta, caminho] {
                            for (int r = 0; r < 400; ++r) {
                                CLeitorArquivoDados leitor;
                                Conferir(!leitor.Abrir(caminho) &&
                                             leitor.ObterErro().endsWith(TextoMotivo(
                                                 Motivo::CanaisDemais, QString::number(CanaisMaximosExportacao))),
                                         "data file: short names");
                            }
                        },
                        BytesPasta(pasta->path())};
            }};
}

TCasoCrescimento DadosSemFimLinha() {
    // Up to the longest line the reader takes (16 MiB).
    return {"data file: a line without its end (refused)", 3 << 19, [](int n) -> TLeituraCrescimento {
                // Eight copies read in turn, so that the smaller input is not read from the processor's caches
                // while the larger one, past them, comes from memory.
                auto pasta = NovaPasta();
                QStringList caminhos;
                qint64 bytes = 0;
                for (int i = 1; i <= 8; ++i) {
                    caminhos << CaminhoArquivoDados(pasta->path() + u'/', i);
                    bytes = Gravar(caminhos.last(), ";TIMESTAMP;" + QByteArray(n, 'x'));
                }
                return {[pasta, caminhos] {
                            for (int r = 0; r < 96; ++r) {
                                CLeitorArquivoDados leitor;
                                Conferir(!leitor.Abrir(caminhos[r % 8]) &&
                                             leitor.ObterErro().endsWith(TextoMotivo(Motivo::UltimaLinhaSemFim)),
                                         "data file: no line end");
                            }
                        },
                        bytes};
            }};
}

TCasoCrescimento DadosArquivos() {
    return {"data files: many files of an export", 300, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                QStringList arquivos;
                for (int i = 1; i <= n; ++i) {
                    arquivos << CaminhoArquivoDados(pasta->path() + u'/', i);
                    Gravar(arquivos.last(), CabecalhoDados(8) + LinhaDados(i, 8) + LinhaDados(i + 1, 8));
                }
                return {LerFonte(pasta, arquivos, 2 * qint64(n), "data files: files"), BytesPasta(pasta->path())};
            }};
}

// ---------------------------------------------------------------------------------------------------------
// A collection copied in from elsewhere

constexpr int32_t SerieColecao = 4242;

// With a channel set of its own in every record, its channels are seven of twenty: the sets grow and the channels
// do not (the channels grow in a case of their own).
constexpr int CanaisConjuntos = 20;
constexpr int CanaisPorConjunto = 7;

std::size_t AmostrasConjuntos(int registros) { return std::size_t(registros) * CanaisPorConjunto; }

// Records one second apart (with `pausas`, in pairs a second apart, a pause of a minute and a half between
// two pairs); each with `canais` channels, or, with `conjuntoPorRegistro`, a set of its own of those channels.
TMedicoesLidas Registros(int registros, int canais, bool conjuntoPorRegistro = false, bool pausas = false) {
    TMedicoesLidas r;
    for (int c = 0; c < canais; ++c) {
        char nome[16];
        std::snprintf(nome, sizeof nome, "C%07d", c);
        r.nomes.emplace_back(nome);
    }
    if (conjuntoPorRegistro) {
        // Every set of CanaisPorConjunto channels, in the order of their masks, as many as there are records.
        for (uint32_t mascara = 0; int(r.conjuntos.size()) < registros && mascara < (1u << canais); ++mascara) {
            if (std::popcount(mascara) != CanaisPorConjunto) continue;
            r.conjuntos.emplace_back();
            for (int c = 0; c < canais; ++c)
                if (mascara & (1u << c)) r.conjuntos.back().push_back(uint32_t(c));
        }
        if (int(r.conjuntos.size()) < registros) qFatal("growth case: fewer channel sets than records");
    } else {
        r.conjuntos.emplace_back();
        for (int c = 0; c < canais; ++c) r.conjuntos.back().push_back(uint32_t(c));
    }
    for (int k = 0; k < registros; ++k) {
        TMedicoesLidas::TMedicao m;
        m.instante = InstanteMinimo + 1000000 + (pausas ? k / 2 * 100 + k % 2 : k);
        if (conjuntoPorRegistro) m.conjunto = uint32_t(k);
        m.inicioValores = r.valores.size();
        for (std::size_t c = 0; c < r.conjuntos[m.conjunto].size(); ++c) r.valores.push_back(float(k % 1000) + 0.5f);
        r.medicoes.push_back(m);
    }
    return r;
}

// The bytes the records take in memory, handed to the store.
qint64 BytesRegistros(const TMedicoesLidas& r) {
    qint64 bytes = qint64(r.medicoes.size() * sizeof(TMedicoesLidas::TMedicao) + r.valores.size() * sizeof(float));
    for (const std::string& nome : r.nomes) bytes += qint64(nome.size());
    for (const auto& conjunto : r.conjuntos) bytes += qint64(conjunto.size() * sizeof(uint32_t));
    return bytes;
}

// A collection folder `<folder>/<serial>` written by the library itself.
std::filesystem::path Colecao(const TPasta& pasta, const TMedicoesLidas& registros) {
    const std::filesystem::path serie = PastaColecao(pasta->path().toStdString(), SerieColecao);
    if (ArmazenarRegistros(serie, registros, {}) != COLETA_SUCESSO)
        qFatal("growth case: the collection was not stored");
    return serie;
}

std::function<void()> Importar(TPasta pasta, std::filesystem::path serie, std::size_t amostras, const char* caso) {
    return [pasta, serie, amostras, caso] {
        TMedicoesLidas lidas;
        Conferir(LerColecao(serie, lidas, {}) == COLETA_SUCESSO && lidas.ContarAmostras() == amostras, caso);
    };
}

TCasoCrescimento ImportacaoRegistros() {
    return {"collection folder import: records", 20000, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                const auto serie = Colecao(pasta, Registros(n, 4));
                return {Importar(pasta, serie, 4 * std::size_t(n), "import: records"), BytesPasta(pasta->path())};
            }};
}

TCasoCrescimento ImportacaoCanais() {
    return {"collection folder import: channels of every record", 4000, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                const auto serie = Colecao(pasta, Registros(5, n));
                return {Vezes(3, Importar(pasta, serie, 5 * std::size_t(n), "import: channels")),
                        BytesPasta(pasta->path())};
            }};
}

TCasoCrescimento ImportacaoConjuntos() {
    return {
        "collection folder import: a channel set of its own in every record", 5000, [](int n) -> TLeituraCrescimento {
            auto pasta = NovaPasta();
            const auto serie = Colecao(pasta, Registros(n, CanaisConjuntos, true));
            return {Vezes(3, Importar(pasta, serie, AmostrasConjuntos(n), "import: sets")), BytesPasta(pasta->path())};
        }};
}

TCasoCrescimento ImportacaoGravacao() {
    return {"collection folder import: the records stored into the destination", 20000,
            [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                auto registros = std::make_shared<TMedicoesLidas>(Registros(n, 4));
                return {[pasta, registros] {
                            // A destination of its own each time: the first store of the serial number.
                            QTemporaryDir destino(pasta->filePath(QStringLiteral("destino-XXXXXX")));
                            Conferir(ArmazenarRegistros(PastaColecao(destino.path().toStdString(), SerieColecao),
                                                        *registros, {}) == COLETA_SUCESSO,
                                     "import: stored");
                        },
                        BytesRegistros(*registros)};
            }};
}

// The channels of a period and one block of every channel gathered, each channel's samples found by its
// element, as the record table and the export gather a block.
std::function<void()> Consultar(TPasta pasta, std::filesystem::path serie, int canais, int64_t amostrasPorCanal,
                                const char* caso, int blocos = 1) {
    return [pasta, serie, canais, amostrasPorCanal, caso, blocos] {
        CLeituraColecao leitura;
        Conferir(leitura.Consultar(serie, InstanteMinimo, InstanteMaximo, 1 << 30), caso);
        T_LISTA_CANAIS lista = leitura.Lista();
        Conferir(lista.quantidade == canais && leitura.QuantidadeBlocos() == blocos, caso);
        std::vector<T_ELEMENTO_CANAL> elementos(lista.elementos, lista.elementos + lista.quantidade);
        for (T_ELEMENTO_CANAL& e : elementos) e.selecionado = 1;
        Conferir(leitura.Reunir(int32_t(elementos.size()), elementos.data(), 1), caso);
        for (const T_ELEMENTO_CANAL& e : elementos) {
            const int indice = leitura.IndiceCanal(&e);
            Conferir(indice >= 0 && leitura.QuantidadeAmostras(indice) == amostrasPorCanal, caso);
        }
    };
}

TCasoCrescimento ConsultaSemResumo() {
    return {"collection copied from an older version (no summary): a period's query", 20000,
            [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                const std::filesystem::path serie = Colecao(pasta, Registros(n, 4));
                sqlite3* banco = nullptr;
                if (sqlite3_open((serie / ArquivoColecao).c_str(), &banco) != SQLITE_OK ||
                    sqlite3_exec(banco, "DROP TABLE IF EXISTS sequencias; DROP TABLE trechos", nullptr, nullptr,
                                 nullptr) != SQLITE_OK)
                    qFatal("growth case: the summary was not dropped");
                sqlite3_close(banco);
                return {Consultar(pasta, serie, 4, n, "query without summary"), BytesPasta(pasta->path())};
            }};
}

TCasoCrescimento ConsultaPausas() {
    return {"collection query: a period of many pauses (blocks)", 4000, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                const auto serie = Colecao(pasta, Registros(n, 4, false, true));
                return {Consultar(pasta, serie, 4, 2, "query: pauses", n / 2), BytesPasta(pasta->path())};
            }};
}

TCasoCrescimento ConsultaCanais() {
    return {"collection query: a block of many channels gathered", 4000, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                const auto serie = Colecao(pasta, Registros(5, n));
                return {Vezes(3, Consultar(pasta, serie, n, 5, "query: channels")), BytesPasta(pasta->path())};
            }};
}

// ---------------------------------------------------------------------------------------------------------
// The command line and the folders the program lists

// The unattended collection's arguments read, those of collection `coleta` and export `exportacao`.
TLeituraCrescimento InterpretarArgumentos(const QString& coleta, const QString& exportacao) {
    return {[coleta, exportacao] {
                for (int r = 0; r < 20; ++r) {
                    CColetaAutomatizada coletaAutomatizada;
                    Conferir(coletaAutomatizada.Interpretar(QStringLiteral("2"), QStringLiteral("NULL;"), coleta,
                                                            exportacao) == SaidaSucesso,
                             "arguments");
                }
            },
            coleta.toUtf8().size() + exportacao.toUtf8().size()};
}

TCasoCrescimento ArgumentosSeparadores() {
    return {"unattended collection's arguments: groups of many separators", 20000, [](int n) -> TLeituraCrescimento {
                return InterpretarArgumentos(QStringLiteral("123456") + QString(n, u';') + QStringLiteral("7"),
                                             QStringLiteral("n;2;1") + QString(n, u';') + QStringLiteral("x;y;z"));
            }};
}

TCasoCrescimento ArgumentosLongos() {
    return {"unattended collection's arguments: long values", 20000, [](int n) -> TLeituraCrescimento {
                return InterpretarArgumentos(QStringLiteral("123456;") + QString(n, u'0') + QStringLiteral("7"),
                                             QString(n, u'n') + QStringLiteral(";2;1;x;y;z"));
            }};
}

TCasoCrescimento PastaIdiomas() {
    return {"language folder: files listed", 1000, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                QStringList nomes;
                for (int i = 0; i < n; ++i) {
                    nomes << QStringLiteral("Idioma%1.LNG").arg(i);
                    Gravar(pasta->filePath(nomes.last()), {});
                }
                return {Vezes(10,
                              [pasta, n] {
                                  QStringList lista;
                                  Conferir(
                                      TTelaPrincipal::ListarArquivosIdioma(pasta->path(), lista) && lista.size() == n,
                                      "language folder");
                              }),
                        CPicoMemoria::BytesEntradas(nomes)};
            }};
}

TCasoCrescimento PastaColecoes() {
    return {"collection folder: serial-number folders listed", 1000, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                QStringList nomes;
                for (int i = 0; i < n; ++i) {
                    nomes << QString::number(1000 + (i * 7919) % 100000);
                    QDir(pasta->path()).mkdir(nomes.last());
                }
                return {
                    Vezes(4, [pasta, n] { Conferir(ListarSeries(pasta->path()).size() == n, "collection folder"); }),
                    CPicoMemoria::BytesEntradas(nomes)};
            }};
}

}  // namespace

std::vector<TCasoCrescimento> CasosCrescimentoLeitores() {
    return {PreferenciasChaves(),    PreferenciasSecoes(),  IniValorLongo(),    IniLinhasEmBranco(),
            IniListaChaves(),        ListaRecentes(),       ChavesExportacao(), ConfiguracaoRelatorio(),
            DadosLinhas(),           DadosCanais(),         DadosNomesCurtos(), DadosSemFimLinha(),
            DadosArquivos(),         ImportacaoRegistros(), ImportacaoCanais(), ImportacaoConjuntos(),
            ImportacaoGravacao(),    ConsultaSemResumo(),   ConsultaPausas(),   ConsultaCanais(),
            ArgumentosSeparadores(), ArgumentosLongos(),    PastaIdiomas(),     PastaColecoes()};
}
