#include "export/Gravacaoexportacao.h"

#include "core/Gravacaosegura.h"
#include "core/Motivos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

extern char** environ;

namespace {
// The bar moves every so many rows: often enough to be seen, rarely enough to cost nothing.
constexpr int PassoProgresso = 512;

QString& PastaProgramasDefinida() {
    static QString pasta;
    return pasta;
}

std::function<bool(const QString&)>& IniciadorDefinido() {
    static std::function<bool(const QString&)> iniciador;
    return iniciador;
}

// Starts `programa` without arguments, detached as QProcess::startDetached does (in a session of its own, and
// no child of this process, which it may outlive), with this process's environment and `herdado` (when not
// -1) left open in it under its number, named in VARIAVEL_TRAVA_EXPORTACAO. The descriptor is marked to close
// on exec, as every one here is, and is let through in the new process alone: Qt's detached start runs no
// step of the caller's there. True once the program runs (its exec succeeded).
bool IniciarDesligado(const QByteArray& programa, int herdado) {
    // Everything the new processes use is made here: after the fork, in a process with threads, only calls
    // that take no lock of the process may be made.
    const QByteArray variavel = QByteArray(VARIAVEL_TRAVA_EXPORTACAO) + '=';
    QByteArrayList textos;
    for (char** v = environ; v && *v; ++v)
        if (!QByteArray::fromRawData(*v, qsizetype(std::strlen(*v))).startsWith(variavel)) textos << QByteArray(*v);
    if (herdado >= 0) textos << variavel + QByteArray::number(herdado);
    std::vector<char*> ambiente;
    for (QByteArray& t : textos) ambiente.push_back(t.data());
    ambiente.push_back(nullptr);
    char* argumentos[] = {const_cast<char*>(programa.constData()), nullptr};
    sigset_t nenhum;
    sigemptyset(&nenhum);
    struct sigaction padrao {};
    padrao.sa_handler = SIG_DFL;

    // The program's exec closes this pipe; a failure before writes its errno into it.
    int canal[2];
    if (::pipe2(canal, O_CLOEXEC) != 0) return false;
    const pid_t filho = ::fork();
    if (filho == 0) {
        ::close(canal[0]);
        ::setsid();
        const pid_t neto = ::fork();
        if (neto == 0) {
            // As a program started from a shell: no signal blocked, a broken pipe ends it.
            ::sigprocmask(SIG_SETMASK, &nenhum, nullptr);
            ::sigaction(SIGPIPE, &padrao, nullptr);
            if (herdado < 0 || ::fcntl(herdado, F_SETFD, 0) == 0) ::execve(argumentos[0], argumentos, ambiente.data());
            const int erro = errno;
            [[maybe_unused]] const ssize_t escrito = ::write(canal[1], &erro, sizeof erro);
            ::_exit(127);
        }
        if (neto < 0) {
            const int erro = errno;
            [[maybe_unused]] const ssize_t escrito = ::write(canal[1], &erro, sizeof erro);
        }
        ::_exit(0);
    }
    ::close(canal[1]);
    if (filho < 0) {
        ::close(canal[0]);
        return false;
    }
    while (::waitpid(filho, nullptr, 0) < 0 && errno == EINTR) {}
    // Read to its end, which comes once the program runs or the processes made for it have ended: then no
    // process of a start that failed still holds the lock.
    int erro = 0;
    qsizetype recebidos = 0;
    for (;;) {
        const ssize_t lidos = ::read(canal[0], &erro, sizeof erro);
        if (lidos > 0) recebidos += lidos;
        if (lidos == 0 || (lidos < 0 && errno != EINTR)) break;
    }
    ::close(canal[0]);
    return recebidos == 0;
}
}  // namespace

T_FONTE_BLOCOS FonteBlocosAdaptador(T_ESTADO_BLOCO& estado, const std::function<void()>& processarMensagens) {
    T_FONTE_BLOCOS fonte;
    fonte.QuantidadeBlocos = [&estado] { return estado.adaptador ? estado.adaptador->GetAmountBlocks() : 0; };
    fonte.TamanhoBloco = [&estado](int bloco) { return estado.adaptador ? estado.adaptador->GetBlockSize(bloco) : 0; };
    fonte.CarregarBloco = [&estado, processarMensagens](int bloco) {
        CarregarBloco(estado, bloco, processarMensagens);
    };
    return fonte;
}

CGravadorExportacao::CGravadorExportacao(const QString& pastaDados, T_ESTADO_BLOCO& estado, T_FONTE_BLOCOS fonte,
                                         int casas)
    : m_PastaDados(pastaDados), m_Estado(estado), m_Fonte(std::move(fonte)), m_Casas(casas) {}

QList<QByteArray> CGravadorExportacao::NomesSelecionados() const {
    QList<QByteArray> nomes;
    if (!m_Estado.canais || !m_Estado.canais->elementos) return nomes;
    for (int i = 0; i < m_Estado.canais->quantidade; ++i) {
        const T_ELEMENTO_CANAL& e = m_Estado.canais->elementos[i];
        if (e.selecionado) nomes << QByteArray(e.nome, qsizetype(strnlen(e.nome, sizeof e.nome)));
    }
    return nomes;
}

bool CGravadorExportacao::AbrirArquivo(CEscritorArquivoDados& escritor, const QString& caminho, bool vazio) {
    m_LinhasUltimo = 0;
    if (!vazio) {
        if (escritor.Abrir(caminho, m_Canais)) return true;
        m_Erro = escritor.ObterErro();
        return false;
    }
    // No block: the file exists and holds nothing, which the programs read as a collection without data.
    CGravacaoSegura arquivo(caminho);
    if (!arquivo.Abrir() || !arquivo.Confirmar()) {
        m_Erro = DescreverFalha(caminho, arquivo.errorString());
        return false;
    }
    return true;
}

bool CGravadorExportacao::EscreverBloco(CEscritorArquivoDados& escritor) {
    const int n = m_Estado.amostrasReferencia;
    const TListaAmostras* referencia = m_Estado.listas ? m_Estado.listas->Lista(m_Estado.canalReferencia) : nullptr;
    // The rows are the reference channel's samples; the other channels are matched to them by position in
    // the block. A sample the library did not give leaves no row behind it, not a lost block.
    const int linhas = (n > 0 && referencia) ? int(std::min<qsizetype>(n, referencia->size())) : 0;
    if (m_Progresso) m_Progresso(0, linhas);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    m_Linha.Valores.resize(m_Indices.size());
    for (int j = 0; j < linhas; ++j) {
        const T_AMOSTRA* amostra = (*referencia)[j];
        if (!amostra) continue;
        m_Linha.DataHora = amostra->dataHora;
        m_Linha.Milissegundos = amostra->milissegundos;
        for (qsizetype c = 0; c < m_Indices.size(); ++c) {
            const TListaAmostras* lista = m_Estado.listas->Lista(m_Indices[c]);
            const T_AMOSTRA* valor = (lista && j < lista->size()) ? (*lista)[j] : nullptr;
            m_Linha.Valores[c] = valor ? double(valor->valor) : nan;
        }
        if (!escritor.EscreverLinha(m_Linha)) {
            m_Erro = escritor.ObterErro();
            return false;
        }
        m_LinhasUltimo = escritor.ObterNumeroLinhas();
        if (m_Progresso && (j + 1) % PassoProgresso == 0) m_Progresso(j + 1, linhas);
    }
    m_LinhasUltimo = escritor.ObterNumeroLinhas();
    if (m_Progresso) m_Progresso(linhas, linhas);
    return true;
}

int CGravadorExportacao::PrepararGravacao() {
    m_Canais = NomesSelecionados();
    m_Indices.clear();
    for (int i = 0; m_Estado.canais && m_Estado.canais->elementos && i < m_Estado.canais->quantidade; ++i)
        if (m_Estado.canais->elementos[i].selecionado) m_Indices << i;
    const int blocos = m_Fonte.QuantidadeBlocos ? m_Fonte.QuantidadeBlocos() : 0;
    m_Estado.quantidadeBlocos = blocos;
    return blocos;
}

T_RESULTADO_GRAVACAO CGravadorExportacao::GravarArquivoRelatorio() {
    T_RESULTADO_GRAVACAO r;
    m_Erro.clear();
    try {
        const int blocos = PrepararGravacao();
        CEscritorArquivoDados escritor(m_Casas);
        bool ok = AbrirArquivo(escritor, CaminhoArquivoDados(m_PastaDados, 0), blocos <= 0);
        for (int b = 1; ok && b <= blocos; ++b) {
            m_Fonte.CarregarBloco(b);
            ok = EscreverBloco(escritor);
        }
        if (!escritor.Fechar() && ok) {
            ok = false;
            m_Erro = escritor.ObterErro();
        }
        if (!ok) {
            r.resultado = ResultadoGravacao::FalhaArquivo;
            r.erro = m_Erro;
            return r;
        }
        r.arquivos = 1;
    } catch (...) {
        r.resultado = ResultadoGravacao::FalhaArquivo;
        r.arquivos = 0;
        r.erro = m_Erro.isEmpty()
                     ? DescreverFalha(CaminhoArquivoDados(m_PastaDados, 0), TextoMotivo(Motivo::FalhaInesperada))
                     : m_Erro;
    }
    return r;
}

T_RESULTADO_GRAVACAO CGravadorExportacao::GravarArquivosExportacao() {
    T_RESULTADO_GRAVACAO r;
    m_Erro.clear();
    int numero = 1;
    const auto falhar = [&] {
        r.resultado = ResultadoGravacao::FalhaArquivo;
        r.arquivos = numero - 1;
        r.erro = m_Erro.isEmpty()
                     ? DescreverFalha(CaminhoArquivoDados(m_PastaDados, numero), TextoMotivo(Motivo::FalhaInesperada))
                     : m_Erro;
        return r;
    };
    try {
        const int blocos = PrepararGravacao();
        CEscritorArquivoDados escritor(m_Casas);
        if (!AbrirArquivo(escritor, CaminhoArquivoDados(m_PastaDados, numero), blocos <= 0)) return falhar();
        qint64 soma = 0;
        for (int b = 1; b <= blocos; ++b) {
            soma += m_Fonte.TamanhoBloco ? m_Fonte.TamanhoBloco(b) : 0;
            if (soma >= LIMITE_TAMANHO_ARQUIVO_EXPORTACAO) {
                // This block opens the next file, whose running size starts again from nothing.
                soma = 0;
                if (!escritor.Fechar()) {
                    m_Erro = escritor.ObterErro();
                    return falhar();
                }
                ++numero;
                if (!AbrirArquivo(escritor, CaminhoArquivoDados(m_PastaDados, numero), false)) return falhar();
            }
            m_Fonte.CarregarBloco(b);
            if (!EscreverBloco(escritor)) return falhar();
        }
        if (!escritor.Fechar()) {
            m_Erro = escritor.ObterErro();
            return falhar();
        }
        r.arquivos = numero;
    } catch (...) {
        return falhar();
    }
    return r;
}

qint64 CGravadorExportacao::ObterTamanhoDados(qint64 limite) {
    const int blocos = m_Fonte.QuantidadeBlocos ? m_Fonte.QuantidadeBlocos() : 0;
    m_Estado.quantidadeBlocos = blocos;
    qint64 soma = 0;
    for (int b = 1; b <= blocos; ++b) soma += m_Fonte.TamanhoBloco ? m_Fonte.TamanhoBloco(b) : 0;
    // A block's size counts every channel it holds: what fits whole fits with fewer channels.
    if (soma <= limite || !m_Fonte.CarregarBloco || !m_Estado.canais || !m_Estado.canais->elementos || !m_Estado.listas)
        return soma;
    // Else what the report would hold: the selected channels' samples, as far as the limit.
    qint64 amostras = 0;
    for (int b = 1; b <= blocos; ++b) {
        m_Fonte.CarregarBloco(b);
        for (int i = 0; i < m_Estado.canais->quantidade; ++i)
            if (const TListaAmostras* lista = m_Estado.listas->Lista(i)) amostras += lista->size();
        if (amostras * qint64(sizeof(T_AMOSTRA)) > limite) break;
    }
    return amostras * qint64(sizeof(T_AMOSTRA));
}

// ---------------------------------------------------------------------------------------------------------

QString CProgramasExportacao::ObterPasta() {
    if (!PastaProgramasDefinida().isEmpty()) return PastaProgramasDefinida();
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

bool CProgramasExportacao::DefinirPasta(const QString& pastaAbsoluta) {
    if (!pastaAbsoluta.isEmpty() && !QDir::isAbsolutePath(pastaAbsoluta)) return false;
    PastaProgramasDefinida() = pastaAbsoluta;
    return true;
}

QString CProgramasExportacao::Localizar(const QString& nome) {
    const QString pasta = ObterPasta();
    // Only the program's own folder, by absolute path: no search path, no current folder.
    if (pasta.isEmpty() || !QDir::isAbsolutePath(pasta) || nome.isEmpty() || nome.contains(u'/')) return {};
    const QFileInfo info(QDir(pasta).filePath(nome));
    if (!info.isFile() || !info.isExecutable()) return {};
    return info.absoluteFilePath();
}

bool CProgramasExportacao::Iniciar(const QString& caminho, CTravaExportacao* trava) {
    if (caminho.isEmpty() || !QDir::isAbsolutePath(caminho)) return false;
    if (IniciadorDefinido()) return IniciadorDefinido()(caminho);
    // No shell and no arguments: the program finds its input in the data folder.
    if (!IniciarDesligado(QFile::encodeName(caminho), trava ? trava->ObterDescritor() : -1)) return false;
    if (trava) trava->Entregar();
    return true;
}

int CProgramasExportacao::Executar(const QString& caminho, QString& erros, CTravaExportacao* trava) {
    erros.clear();
    if (caminho.isEmpty() || !QDir::isAbsolutePath(caminho)) return -1;
    QProcess processo;
    processo.setProgram(caminho);
    processo.setArguments({});
    processo.setStandardInputFile(QProcess::nullDevice());
    processo.setStandardOutputFile(QProcess::nullDevice());
    // Waited for, the program shows no window even when a display is at hand (a run started from a
    // terminal): its outcome is its status and what it writes on standard error, read here.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(VARIAVEL_SEM_JANELA), QStringLiteral("1"));
    ambiente.remove(QString::fromLatin1(VARIAVEL_TRAVA_EXPORTACAO));
    const int herdado = trava ? trava->ObterDescritor() : -1;
    if (herdado >= 0) {
        ambiente.insert(QString::fromLatin1(VARIAVEL_TRAVA_EXPORTACAO), QString::number(herdado));
        // In the new process alone, between its fork and its exec: no other program started meanwhile gets it.
        processo.setChildProcessModifier([herdado] { ::fcntl(herdado, F_SETFD, 0); });
    }
    processo.setProcessEnvironment(ambiente);
    processo.start();
    if (!processo.waitForStarted(30000)) return -1;
    if (trava) trava->Entregar();
    processo.waitForFinished(-1);
    erros = QString::fromLocal8Bit(processo.readAllStandardError()).trimmed();
    if (processo.exitStatus() != QProcess::NormalExit) return -1;
    return processo.exitCode();
}

void CProgramasExportacao::DefinirIniciador(std::function<bool(const QString& caminho)> iniciador) {
    IniciadorDefinido() = std::move(iniciador);
}
