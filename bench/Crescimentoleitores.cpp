// The growth cases of the readers of outside input other than the XML layer: the preferences file and the
// hand-over's keys and settings, the hand-over's data files, a collection copied in from elsewhere (its import,
// its store and its queries), the unattended collection's arguments, the recent-file list and the folders the
// program lists. Each case builds its input in a folder of its own and checks what the read gives, so that a
// read turned away early is never timed as one that went through: a case whose input cannot be built, or whose
// read gives something else, throws std::runtime_error with what it met, and the check fails naming the case.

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
#include <stdexcept>
#include <string>

namespace {

using TPasta = std::shared_ptr<QTemporaryDir>;

// The input could not be built: the case fails, saying why.
[[noreturn]] void Recusar(const QString& motivo) { throw std::runtime_error(motivo.toStdString()); }

TPasta NovaPasta() {
    auto pasta = std::make_shared<QTemporaryDir>();
    if (!pasta->isValid()) Recusar(QStringLiteral("no temporary folder: ") + pasta->errorString());
    return pasta;
}

// Writes the file, and gives its bytes.
qint64 Gravar(const QString& caminho, const QByteArray& dados) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(dados) != dados.size())
        Recusar(QStringLiteral("cannot write %1: %2").arg(caminho, arquivo.errorString()));
    return dados.size();
}

// The bytes of the files in a folder and its folders.
qint64 BytesPasta(const QString& pasta) {
    qint64 bytes = 0;
    QDirIterator arquivos(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (arquivos.hasNext()) bytes += arquivos.nextFileInfo().size();
    return bytes;
}

// A read that gave something else than the case built fails the case, with what it gave: its time would say
// nothing of the reader.
void Conferir(bool certo, const QString& obtido) {
    if (!certo) Recusar(QStringLiteral("the read gave ") + obtido);
}

// A text as the failure shows it: quoted, and cut short past a line's length.
QString Citar(const QString& texto) {
    if (texto.size() <= 80) return u'"' + texto + u'"';
    return u'"' + texto.left(60) + QStringLiteral("\"... (%1 characters)").arg(texto.size());
}

void ConferirIgual(const QString& obtido, const QString& esperado) {
    Conferir(obtido == esperado, QStringLiteral("%1 where the input holds %2").arg(Citar(obtido), Citar(esperado)));
}
void ConferirIgual(qint64 obtido, qint64 esperado) {
    Conferir(obtido == esperado, QStringLiteral("%1 where the input holds %2").arg(obtido).arg(esperado));
}

// A reader's refusal for a reason with these words in it.
void ConferirRecusa(bool aberto, const QString& erro, const QString& motivo) {
    Conferir(!aberto && erro.endsWith(motivo), aberto ? QStringLiteral("no refusal") : Citar(erro));
}

// The INI files are bounded to a mebibyte, and the larger input (ten times the smaller) stays under the bound.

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
                            ConferirIgual(preferencias->ObterPreferencia(SEC_COLETA, ultima),
                                          QStringLiteral("valor %1").arg(n - 1));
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
                            ConferirIgual(preferencias->ObterPreferencia(ultima, QStringLiteral("KEY")),
                                          QString::number(n - 1));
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
                return {[pasta, caminho, n] {
                            const QString valor =
                                CArquivoIni::LerValor(caminho, QStringLiteral("SEC"), QStringLiteral("KEY"));
                            Conferir(valor.size() >= n / 4, Citar(valor));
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
                            ConferirIgual(CArquivoIni::LerValor(caminho, QStringLiteral("SEC"), QStringLiteral("KEY")),
                                          QStringLiteral("valor"));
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
                            CArquivoIni ini(caminho);
                            Conferir(ini.Carregar(), Citar(ini.ObterErro()));
                            ConferirIgual(ini.ObterChaves(QStringLiteral("SEC")).size(), n);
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
                            const QStringList recentes = ObterArquivosRecentes(*preferencias);
                            ConferirIgual(recentes.value(recentes.size() - 1),
                                          QStringLiteral("/pasta/arquivo%1.KVZ").arg(NUM_RECENTES));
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
                            T_parametros_exportacao p;
                            Conferir(LerParametrosExportacao(caminho, p), QStringLiteral("no keys"));
                            ConferirIgual(p.NumeroArquivos, 3);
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
                            T_parametros_relatorio p;
                            Conferir(LerParametrosRelatorio(caminho, p), QStringLiteral("no settings"));
                            ConferirIgual(p.Titulo.size(), n);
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

// Every line of the files, through the writers' source, as an export reads them (the count first).
std::function<void()> LerFonte(TPasta pasta, QStringList arquivos, qint64 linhas) {
    return [pasta, arquivos, linhas] {
        CFonteDados fonte;
        qint64 contadas = 0;
        Conferir(fonte.Abrir(arquivos) && fonte.ContarLinhas(contadas), Citar(fonte.ObterErro()));
        ConferirIgual(contadas, linhas);
        T_linha_exportacao linha;
        qint64 lidas = 0;
        int r;
        while ((r = fonte.Proxima(linha)) > 0) ++lidas;
        Conferir(r == 0, Citar(fonte.ObterErro()));
        ConferirIgual(lidas, linhas);
    };
}

TCasoCrescimento DadosLinhas() {
    return {"data file: rows", 20000, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                const QString caminho = CaminhoArquivoDados(pasta->path() + u'/', 1);
                QByteArray texto = CabecalhoDados(8);
                for (int k = 0; k < n; ++k) texto += LinhaDados(k, 8);
                Gravar(caminho, texto);
                return {LerFonte(pasta, {caminho}, n), BytesPasta(pasta->path())};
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
                return {LerFonte(pasta, {caminho}, 40), BytesPasta(pasta->path())};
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
                            CLeitorArquivoDados leitor;
                            const bool aberto = leitor.Abrir(caminho);
                            ConferirRecusa(aberto, leitor.ObterErro(),
                                           TextoMotivo(Motivo::CanaisDemais, QString::number(CanaisMaximosExportacao)));
                        },
                        BytesPasta(pasta->path())};
            }};
}

TCasoCrescimento DadosSemFimLinha() {
    // Up to the longest line the reader takes (16 MiB).
    return {"data file: a line without its end (refused)", 3 << 19, [](int n) -> TLeituraCrescimento {
                // Eight copies, each read the next one's, so that the smaller input is not read from the
                // processor's caches while the larger one, past them, comes from memory.
                auto pasta = NovaPasta();
                QStringList caminhos;
                qint64 bytes = 0;
                for (int i = 1; i <= 8; ++i) {
                    caminhos << CaminhoArquivoDados(pasta->path() + u'/', i);
                    bytes = Gravar(caminhos.last(), ";TIMESTAMP;" + QByteArray(n, 'x'));
                }
                auto vez = std::make_shared<int>(0);
                return {[pasta, caminhos, vez] {
                            CLeitorArquivoDados leitor;
                            const bool aberto = leitor.Abrir(caminhos[(*vez)++ % 8]);
                            ConferirRecusa(aberto, leitor.ObterErro(), TextoMotivo(Motivo::UltimaLinhaSemFim));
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
                return {LerFonte(pasta, arquivos, 2 * qint64(n)), BytesPasta(pasta->path())};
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
        if (int(r.conjuntos.size()) < registros) Recusar(QStringLiteral("fewer channel sets than records"));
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
    if (const int codigo = ArmazenarRegistros(serie, registros, {}); codigo != COLETA_SUCESSO)
        Recusar(QStringLiteral("the collection was not stored: code %1").arg(codigo));
    return serie;
}

// A result code of the download library's parts.
QString Codigo(int codigo) { return QStringLiteral("code %1").arg(codigo); }

std::function<void()> Importar(TPasta pasta, std::filesystem::path serie, std::size_t amostras) {
    return [pasta, serie, amostras] {
        TMedicoesLidas lidas;
        const int codigo = LerColecao(serie, lidas, {});
        Conferir(codigo == COLETA_SUCESSO, Codigo(codigo));
        ConferirIgual(qint64(lidas.ContarAmostras()), qint64(amostras));
    };
}

TCasoCrescimento ImportacaoRegistros() {
    return {"collection folder import: records", 20000, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                const auto serie = Colecao(pasta, Registros(n, 4));
                return {Importar(pasta, serie, 4 * std::size_t(n)), BytesPasta(pasta->path())};
            }};
}

TCasoCrescimento ImportacaoCanais() {
    return {"collection folder import: channels of every record", 4000, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                const auto serie = Colecao(pasta, Registros(5, n));
                return {Importar(pasta, serie, 5 * std::size_t(n)), BytesPasta(pasta->path())};
            }};
}

TCasoCrescimento ImportacaoConjuntos() {
    return {"collection folder import: a channel set of its own in every record", 5000,
            [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                const auto serie = Colecao(pasta, Registros(n, CanaisConjuntos, true));
                return {Importar(pasta, serie, AmostrasConjuntos(n)), BytesPasta(pasta->path())};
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
                            const int codigo = ArmazenarRegistros(
                                PastaColecao(destino.path().toStdString(), SerieColecao), *registros, {});
                            Conferir(codigo == COLETA_SUCESSO, Codigo(codigo));
                        },
                        BytesRegistros(*registros)};
            }};
}

// The channels of a period and one block of every channel gathered, each channel's samples found by its
// element, as the record table and the export gather a block.
std::function<void()> Consultar(TPasta pasta, std::filesystem::path serie, int canais, int64_t amostrasPorCanal,
                                int blocos = 1) {
    return [pasta, serie, canais, amostrasPorCanal, blocos] {
        CLeituraColecao leitura;
        Conferir(leitura.Consultar(serie, InstanteMinimo, InstanteMaximo, 1 << 30), QStringLiteral("no period"));
        T_LISTA_CANAIS lista = leitura.Lista();
        Conferir(lista.quantidade == canais && leitura.QuantidadeBlocos() == blocos,
                 QStringLiteral("%1 channels in %2 blocks where the input holds %3 in %4")
                     .arg(lista.quantidade)
                     .arg(leitura.QuantidadeBlocos())
                     .arg(canais)
                     .arg(blocos));
        std::vector<T_ELEMENTO_CANAL> elementos(lista.elementos, lista.elementos + lista.quantidade);
        for (T_ELEMENTO_CANAL& e : elementos) e.selecionado = 1;
        Conferir(leitura.Reunir(int32_t(elementos.size()), elementos.data(), 1), QStringLiteral("no block gathered"));
        for (const T_ELEMENTO_CANAL& e : elementos) {
            const int indice = leitura.IndiceCanal(&e);
            Conferir(indice >= 0, QStringLiteral("no index for a channel gathered"));
            ConferirIgual(qint64(leitura.QuantidadeAmostras(indice)), qint64(amostrasPorCanal));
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
                    Recusar(QStringLiteral("the summary was not dropped: ") + QString::fromUtf8(sqlite3_errmsg(banco)));
                sqlite3_close(banco);
                return {Consultar(pasta, serie, 4, n), BytesPasta(pasta->path())};
            }};
}

TCasoCrescimento ConsultaPausas() {
    return {"collection query: a period of many pauses (blocks)", 4000, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                const auto serie = Colecao(pasta, Registros(n, 4, false, true));
                return {Consultar(pasta, serie, 4, 2, n / 2), BytesPasta(pasta->path())};
            }};
}

TCasoCrescimento ConsultaCanais() {
    return {"collection query: a block of many channels gathered", 4000, [](int n) -> TLeituraCrescimento {
                auto pasta = NovaPasta();
                const auto serie = Colecao(pasta, Registros(5, n));
                return {Consultar(pasta, serie, n, 5), BytesPasta(pasta->path())};
            }};
}

// ---------------------------------------------------------------------------------------------------------
// The command line and the folders the program lists

// The unattended collection's arguments read, those of collection `coleta` and export `exportacao`.
TLeituraCrescimento InterpretarArgumentos(const QString& coleta, const QString& exportacao) {
    return {[coleta, exportacao] {
                CColetaAutomatizada coletaAutomatizada;
                ConferirIgual(
                    coletaAutomatizada.Interpretar(QStringLiteral("2"), QStringLiteral("NULL;"), coleta, exportacao),
                    SaidaSucesso);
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
                return {[pasta, n] {
                            QStringList lista;
                            Conferir(TTelaPrincipal::ListarArquivosIdioma(pasta->path(), lista),
                                     QStringLiteral("no listing"));
                            ConferirIgual(lista.size(), n);
                        },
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
                return {[pasta, n] { ConferirIgual(ListarSeries(pasta->path()).size(), n); },
                        CPicoMemoria::BytesEntradas(nomes)};
            }};
}

// The same listing's choice and order of the names, without the folder: what each entry costs the file system
// (some microseconds) hides a step whose cost grows with the entries before it until there are tens of
// thousands of them, more than a folder of the case can be made with in the check's time.
TCasoCrescimento NomesColecoes() {
    return {"collection folder: serial-number names chosen and ordered", 50000, [](int n) -> TLeituraCrescimento {
                auto nomes = std::make_shared<QStringList>();
                for (int i = 0; i < n; ++i) {
                    nomes->append(QString::number(1000 + qint64(i) * 7919 % 10000019));
                    // A name of another kind beside every tenth: read, and left out.
                    if (i % 10 == 0) nomes->append(QStringLiteral("notas%1").arg(i));
                }
                return {[nomes, n] {
                            qsizetype i = 0;
                            const QStringList series =
                                SelecionarSeries([&] { return i < nomes->size() ? nomes->at(i++) : QString(); },
                                                 [](const QString&) { return false; });
                            ConferirIgual(series.size(), n);
                        },
                        CPicoMemoria::BytesEntradas(*nomes)};
            }};
}

}  // namespace

std::vector<TCasoCrescimento> CasosCrescimentoLeitores() {
    return {PreferenciasChaves(),    PreferenciasSecoes(),  IniValorLongo(),    IniLinhasEmBranco(),
            IniListaChaves(),        ListaRecentes(),       ChavesExportacao(), ConfiguracaoRelatorio(),
            DadosLinhas(),           DadosCanais(),         DadosNomesCurtos(), DadosSemFimLinha(),
            DadosArquivos(),         ImportacaoRegistros(), ImportacaoCanais(), ImportacaoConjuntos(),
            ImportacaoGravacao(),    ConsultaSemResumo(),   ConsultaPausas(),   ConsultaCanais(),
            ArgumentosSeparadores(), ArgumentosLongos(),    PastaIdiomas(),     PastaColecoes(),
            NomesColecoes()};
}
