/*
 * Simulates a Modbus holding-register device over two transports that share one register map: a
 * TCP thread polls a loopback listener and its clients, and an RTU thread frames requests from a
 * pty itself. Both threads pass each complete request to Tratar. Under the one mutex, Tratar
 * records the request, takes any matching injected fault, applies writes and the
 * configuration-mode rule, runs the behaviours and builds the correct reply PDU. It then writes
 * the normal or faulty reply outside the lock. Parar raises the stop flag, wakes both threads
 * through their eventfds and the condition variable, joins them, closes the descriptors and clears
 * the flag so the servers can be started again.
 */
#include "Dispositivosimulado.h"

#include "Memoriamedicoes.h"
#include "Parpty.h"
#include "Quadrosimulado.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <modbus.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Falha = CDispositivoSimulado::Falha;

// The record is for assertions; a standalone device left running for days must not grow without bound.
constexpr int LimiteRequisicoes = 100000;

// `endereco` < 0 matches any register. TomarFalha decrements `restantes` only while it is positive
// and removes the entry when it reaches 0.
struct FalhaInjetada {
    int endereco;
    Falha falha;
    int restantes;  // < 0: always
    int parametro;
};

// Faults that only make sense on one transport; TomarFalha skips a fault that does not apply to
// this transport without using up its count.
bool AplicaAoTransporte(Falha f, bool tcp) {
    switch (f) {
    case Falha::CrcErrado:
    case Falha::Eco:
    case Falha::RtuDividido: return !tcp;
    case Falha::TcpDividido:
    case Falha::OutraTransacao: return tcp;
    default: return true;
    }
}

// Steady-clock milliseconds, so recorded instants are monotonic and only their differences mean
// anything.
qint64 AgoraMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Modbus fields are big-endian: bytes 0x03 0x52 give 850.
uint16_t Ler16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

// Writes the whole buffer; the pty end is opened non-blocking by libmodbus, so a full queue is waited out.
bool EscreverTudo(int fd, const char* dados, qsizetype tamanho, bool socket) {
    qsizetype feito = 0;
    while (feito < tamanho) {
        // On a socket, MSG_NOSIGNAL makes a peer that has closed produce an EPIPE error instead of
        // a SIGPIPE that would end the process.
        const ssize_t n = socket ? ::send(fd, dados + feito, size_t(tamanho - feito), MSG_NOSIGNAL)
                                 : ::write(fd, dados + feito, size_t(tamanho - feito));
        if (n > 0) {
            feito += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            // Waits up to one second for room; a timeout or a poll error gives up.
            if (::poll(&p, 1, 1000) <= 0) return false;
            continue;
        }
        // A zero-byte write or any other error also fails.
        return false;
    }
    return true;
}

// Writes a frame onto a line of `baud` whose characters take `bits` bits each: character i leaves once it
// would have been sent, counting from `inicio`; characters already due leave together.
bool EscreverNaLinha(int fd, const QByteArray& quadro, int baud, int bits,
                     std::chrono::steady_clock::time_point inicio) {
    // One character time, for example 11 bits at 9600 baud is 11e9 / 9600 ≈ 1,145,833 ns.
    const auto caractere = std::chrono::nanoseconds(bits * 1'000'000'000LL / baud);
    qsizetype enviados = 0;
    while (enviados < quadro.size()) {
        // Sleeps until character `enviados` would have finished leaving the line.
        std::this_thread::sleep_until(inicio + caractere * (enviados + 1));
        // If the thread woke late, every character already due is written in one go. For example,
        // with 1 sent and the clock at 3.5 character times, `devidos` is 3, so 2 leave. The clamp
        // forces at least one and never passes the end.
        const auto devidos = qsizetype((std::chrono::steady_clock::now() - inicio) / caractere);
        const qsizetype n = std::clamp(devidos - enviados, qsizetype(1), quadro.size() - enviados);
        if (!EscreverTudo(fd, quadro.constData() + enviados, n, false)) return false;
        enviados += n;
    }
    return true;
}

// Makes the eventfd readable so the server's poll returns; -1 (a server that was never started) is
// ignored, and so is the write's result.
void Despertar(int fd) {
    if (fd < 0) return;
    const uint64_t um = 1;
    [[maybe_unused]] ssize_t n = ::write(fd, &um, sizeof um);
}

}  // namespace

// State shared by both server threads and the public methods; every field here is read or changed
// under `mutex`, except the thread handles and the descriptors that only one server thread uses
// while it runs.
struct CDispositivoSimulado::Dados {
    mutable std::mutex mutex;
    // Signalled by Parar so that pauses inside replies end at once instead of running out.
    std::condition_variable cvParar;
    bool parar = false;

    modbus_mapping_t* mapa = nullptr;  // only tab_registers is used: the 65,536 holding registers
    CMemoriaMedicoes memorias;         // the record window lives in its registers
    QList<Requisicao> requisicoes;
    QList<FalhaInjetada> falhas;
    bool ecoRtu = false;
    int baudLinhaRtu = 0;
    int bitsCaractereRtu = 11;
    // The values 744 takes on a non-zero write to 860, chosen by the transport the write came
    // over.
    uint16_t estadoRtu = 1;
    uint16_t estadoTcp = 5;
    bool recusarEntrada = false;
    bool recusarSaida = false;
    // Copied out under the lock and called without it, after the request is recorded.
    std::function<void(const Requisicao&)> observador;
    QList<Comportamento> comportamentos;
    QString ultimoErro;

    // TCP server (its socket and context are touched only by its thread while it runs)
    std::thread tcpLinha;
    // -1 while the TCP server is not running; Parar closes both.
    int tcpEscuta = -1;
    int tcpDespertar = -1;
    modbus_t* tcpContexto = nullptr;
    quint16 tcpPorta = 0;

    // RTU server (the pty pair and the context live on its thread)
    std::thread rtuLinha;
    int rtuDespertar = -1;
    QString caminhoPty;
    // 0 while the RTU server is not running.
    int escravo = 0;

    bool Pausar(int ms);
    bool PausarAteOMestre(int fd, int ms);
    std::optional<FalhaInjetada> TomarFalha(const Requisicao& r);
    void AplicarEscrita(int endereco, uint16_t valor, bool tcp);
    void Registrar(const Requisicao& r);
    void Tratar(modbus_t* ctx, const uint8_t* req, int tamanho, bool tcp);
    void ResponderNormal(modbus_t* ctx, const uint8_t* req, int tamanho, int funcao);
    void LacoTcp();
    void LacoRtu(std::promise<QString> pronto, int escravoRtu, QString caminho);
};

// A pause inside a reply; false when the device is being stopped (the reply is then dropped).
bool CDispositivoSimulado::Dados::Pausar(int ms) {
    // The wait releases the mutex, so the device stays usable during the pause; the predicate ends
    // it early once `parar` is set.
    std::unique_lock<std::mutex> trava(mutex);
    cvParar.wait_for(trava, std::chrono::milliseconds(ms), [this] { return parar; });
    return !parar;
}

// A pause between the bytes of a dripped reply; false when the device is being stopped, or the master has sent
// something (it gave up waiting for this reply) or closed the connection.
bool CDispositivoSimulado::Dados::PausarAteOMestre(int fd, int ms) {
    const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        {
            std::lock_guard<std::mutex> trava(mutex);
            if (parar) return false;
        }
        // Rounded up, so a remainder under 1 ms still waits 1 ms instead of returning as finished
        // too early.
        const auto resto = std::chrono::ceil<std::chrono::milliseconds>(fim - std::chrono::steady_clock::now());
        if (resto.count() <= 0) return true;
        // In slices, so that a device being stopped does not wait out a long pause.
        pollfd p{fd, POLLIN, 0};
        const int n = ::poll(&p, 1, int(std::min<qint64>(resto.count(), 20)));
        // Readable means data or a hang-up from the master; either one, or a poll error other than
        // EINTR, ends the drip.
        if (n > 0 || (n < 0 && errno != EINTR)) return false;
    }
}

std::optional<FalhaInjetada> CDispositivoSimulado::Dados::TomarFalha(const Requisicao& r) {
    // The last register covered: a read of 10 at 100 covers 100 to 109, so a fault at 105 matches;
    // a write covers only its own register.
    const int ultimo = r.funcao == 3 ? r.endereco + r.quantidade - 1 : r.endereco;
    for (qsizetype i = 0; i < falhas.size(); ++i) {
        FalhaInjetada& f = falhas[i];
        if (!AplicaAoTransporte(f.falha, r.tcp)) continue;
        if (f.endereco >= 0 && (f.endereco < r.endereco || f.endereco > ultimo)) continue;
        // Copied before the count changes, because removeAt destroys the entry `f` refers to. The
        // first match in injection order wins.
        const FalhaInjetada tomada = f;
        if (f.restantes > 0 && --f.restantes == 0) falhas.removeAt(i);
        return tomada;
    }
    return std::nullopt;
}

// The device's configuration-mode command: 860 receives the mode value, 744 reports the result.
void CDispositivoSimulado::Dados::AplicarEscrita(int endereco, uint16_t valor, bool tcp) {
    // Caller holds the mutex. The raw value is stored first, so 860 keeps the mode value that was
    // written.
    mapa->tab_registers[endereco] = valor;
    if (endereco != RegistradorComandoModo) return;
    if (valor != 0) {
        // A refused entry or exit leaves 744 as it was.
        if (!recusarEntrada) mapa->tab_registers[RegistradorEstadoModo] = tcp ? estadoTcp : estadoRtu;
    } else if (!recusarSaida) {
        mapa->tab_registers[RegistradorEstadoModo] = 0;
    }
}

void CDispositivoSimulado::Dados::Registrar(const Requisicao& r) {
    // Caller holds the mutex; at the limit the oldest request is dropped.
    if (requisicoes.size() >= LimiteRequisicoes) requisicoes.removeFirst();
    requisicoes.append(r);
}

void CDispositivoSimulado::Dados::ResponderNormal(modbus_t* ctx, const uint8_t* req, int tamanho, int funcao) {
    // The lock is held because libmodbus reads the map while building the reply. Functions other
    // than 3 and 6 get an illegal-function exception.
    std::lock_guard<std::mutex> trava(mutex);
    if (funcao == 3 || funcao == 6)
        modbus_reply(ctx, req, tamanho, mapa);
    else
        modbus_reply_exception(ctx, req, MODBUS_EXCEPTION_ILLEGAL_FUNCTION);
}

void CDispositivoSimulado::Dados::Tratar(modbus_t* ctx, const uint8_t* req, int tamanho, bool tcp) {
    const int cabecalho = tcp ? 7 : 1;  // MBAP header or slave address before the function code
    // Too short to hold a function code: dropped without a record or an answer.
    if (tamanho < cabecalho + 1) return;
    const int fd = modbus_get_socket(ctx);

    Requisicao r{};
    r.tcp = tcp;
    r.unidade = req[cabecalho - 1];
    r.funcao = req[cabecalho];
    // Fields missing from a short frame read as 0.
    r.endereco = tamanho >= cabecalho + 3 ? Ler16(req + cabecalho + 1) : 0;
    const uint16_t campo = tamanho >= cabecalho + 5 ? Ler16(req + cabecalho + 3) : 0;
    if (r.funcao == 3) r.quantidade = campo;
    if (r.funcao == 6) {
        r.valor = campo;
        r.quantidade = 1;
    }
    r.quadro = QByteArray(reinterpret_cast<const char*>(req), tamanho);
    r.instanteMs = AgoraMs();
    // The MBAP header's first two bytes; replies built by hand must echo it.
    const uint16_t transacao = tcp ? Ler16(req) : 0;

    // Only an RTU slave address of 0 is a broadcast; TCP unit 0 gets a reply.
    const bool difusao = !tcp && r.unidade == MODBUS_BROADCAST_ADDRESS;
    // A write is always taken. A read needs 1 to MODBUS_MAX_READ_REGISTERS registers inside the
    // map, so 10 at 65530 (ending at 65540) is invalid. An invalid request takes no fault and
    // builds no PDU, so libmodbus answers it in ResponderNormal.
    const bool valida =
        (r.funcao == 6) || (r.funcao == 3 && r.quantidade >= 1 && r.quantidade <= MODBUS_MAX_READ_REGISTERS &&
                            r.endereco + r.quantidade <= QuantidadeRegistros);

    // Everything the reply needs is copied out under the lock so the slow writes below run without
    // holding it.
    std::optional<FalhaInjetada> falha;
    bool eco = false;
    int baudLinha = 0, bitsLinha = 0;
    QByteArray pdu;  // the right reply's PDU, for the replies built by hand
    std::function<void(const Requisicao&)> observadorAtual;
    {
        std::lock_guard<std::mutex> trava(mutex);
        Registrar(r);
        // A broadcast never takes a fault, so a fault meant for a unicast request is not used up
        // by one.
        if (valida && !difusao) falha = TomarFalha(r);
        eco = !tcp && (ecoRtu || (falha && falha->falha == Falha::Eco));
        baudLinha = tcp ? 0 : baudLinhaRtu;
        bitsLinha = bitsCaractereRtu;
        const bool recusada = falha && falha->falha == Falha::Excecao;
        // Only the exception fault stops a write; with silence, delays and the others the write is
        // applied before the reply misbehaves.
        if (r.funcao == 6 && !recusada) AplicarEscrita(r.endereco, r.valor, tcp);
        if (valida && !(r.funcao == 6 && recusada)) {
            memorias.Tratar(r, mapa->tab_registers);
            for (const Comportamento& c : comportamentos) c(mapa->tab_registers, r);
        }
        // Built after the behaviours, so the reply carries whatever they changed.
        if (valida)
            pdu = r.funcao == 3 ? QuadroSimulado::PduLeitura(mapa->tab_registers + r.endereco, r.quantidade)
                                : QuadroSimulado::PduEscrita(uint16_t(r.endereco), r.valor);
        observadorAtual = observador;
    }
    if (observadorAtual) observadorAtual(r);

    // On a line with a rate the request is still arriving: it came through the pty at once.
    const auto chegada = std::chrono::steady_clock::now();
    // When the request's last character would be in at the line rate: 8 bytes of 11 bits at 9600
    // baud is about 9.17 ms after arrival.
    const auto fimRequisicao =
        chegada + (baudLinha > 0 ? std::chrono::nanoseconds(bitsLinha * 1'000'000'000LL * tamanho / baudLinha)
                                 : std::chrono::nanoseconds(0));
    if (eco) {
        // A two-wire converter hands the request back while it is sent; the device answers a moment later.
        if (baudLinha > 0)
            EscreverNaLinha(fd, r.quadro, baudLinha, bitsLinha, chegada);
        else
            EscreverTudo(fd, r.quadro.constData(), r.quadro.size(), false);
        // The pause defaults to 2 ms; if the device is stopped during it, no reply is sent.
        const int pausa = (falha && falha->falha == Falha::Eco && falha->parametro > 0) ? falha->parametro : 2;
        if (!Pausar(pausa)) return;
    }
    // A broadcast is still echoed above before it is dropped here.
    if (difusao) return;  // a broadcast is never answered

    auto quadro = [&](uint8_t unidade, const QByteArray& p) {
        return tcp ? QuadroSimulado::MontarTcp(transacao, unidade, p) : QuadroSimulado::MontarRtu(unidade, p);
    };
    auto escrever = [&](const QByteArray& q) { return EscreverTudo(fd, q.constData(), q.size(), tcp); };

    // With a line rate and a valid request, the reply is dripped at that rate, starting no earlier
    // than the end of the request. Otherwise libmodbus answers, including for every TCP request
    // and every invalid one.
    if (!falha || falha->falha == Falha::Eco) {
        if (baudLinha > 0 && !pdu.isEmpty())
            EscreverNaLinha(fd, quadro(uint8_t(r.unidade), pdu), baudLinha, bitsLinha,
                            std::max(fimRequisicao, std::chrono::steady_clock::now()));
        else
            ResponderNormal(ctx, req, tamanho, r.funcao);
        return;
    }
    const int parametro = falha->parametro;
    switch (falha->falha) {
    case Falha::Excecao: {
        // Codes libmodbus knows go through it; a larger one is built by hand, for example function
        // 3 with code 20 gives 0x83 0x14.
        const int codigo = parametro > 0 ? parametro : MODBUS_EXCEPTION_SLAVE_OR_SERVER_FAILURE;
        if (codigo < MODBUS_EXCEPTION_MAX) {
            modbus_reply_exception(ctx, req, unsigned(codigo));
        } else {
            QByteArray p;
            p.append(char(r.funcao | 0x80));
            p.append(char(codigo));
            escrever(quadro(uint8_t(r.unidade), p));
        }
        break;
    }
    case Falha::CrcErrado: {
        QByteArray q = quadro(uint8_t(r.unidade), pdu);
        // On RTU the last two bytes are the CRC.
        q[q.size() - 2] = char(~q[q.size() - 2]);
        q[q.size() - 1] = char(~q[q.size() - 1]);
        escrever(q);
        break;
    }
    case Falha::OutroEscravo: {
        const int outro = parametro > 0 ? parametro : (r.unidade == 1 ? 2 : 1);
        escrever(quadro(uint8_t(outro), pdu));
        break;
    }
    case Falha::Silencio: break;
    case Falha::Atraso:
        // If the device is stopped during the delay, nothing is sent.
        if (Pausar(parametro)) ResponderNormal(ctx, req, tamanho, r.funcao);
        break;
    case Falha::TcpDividido: {
        const QByteArray q = quadro(uint8_t(r.unidade), pdu);
        // The MBAP header is 7 bytes: the transaction id (2), then protocol, length and unit (5),
        // then the PDU. Each step stops if a write fails or the device is stopping.
        const int pausa = parametro > 0 ? parametro : 20;
        if (!escrever(q.left(2)) || !Pausar(pausa)) break;
        if (!escrever(q.mid(2, 5)) || !Pausar(pausa)) break;
        escrever(q.mid(7));
        break;
    }
    case Falha::RtuDividido: {
        const QByteArray q = quadro(uint8_t(r.unidade), pdu);
        // A one-register read reply of 7 bytes leaves as 3 bytes, then 4.
        const qsizetype meio = q.size() / 2;
        if (escrever(q.left(meio)) && Pausar(parametro > 0 ? parametro : 16)) escrever(q.mid(meio));
        break;
    }
    case Falha::Gotejamento: {
        const QByteArray q = quadro(uint8_t(r.unidade), pdu);
        const int pausa = parametro > 0 ? parametro : 100;
        for (qsizetype i = 0; i < q.size(); ++i) {
            if (!escrever(q.mid(i, 1))) break;
            // No pause after the last byte.
            if (i + 1 < q.size() && !PausarAteOMestre(fd, pausa)) break;
        }
        break;
    }
    case Falha::Cortado: escrever(quadro(uint8_t(r.unidade), pdu).left(parametro > 0 ? parametro : 4)); break;
    case Falha::OutraTransacao: {
        // The reply to an earlier request, arriving late, with data that cannot be taken for the right one.
        QByteArray velho = pdu;
        // A read PDU keeps its function and byte count, and a write PDU keeps its function and
        // address; every later byte is inverted. The id wraps, so transaction 0 gives a stale
        // 65535.
        for (qsizetype i = r.funcao == 3 ? 2 : 3; i < velho.size(); ++i) velho[i] = char(~velho[i]);
        const QByteArray antigo = QuadroSimulado::MontarTcp(uint16_t(transacao - 1), uint8_t(r.unidade), velho);
        if (escrever(antigo)) escrever(quadro(uint8_t(r.unidade), pdu));
        break;
    }
    case Falha::Eco: break;
    }
}

void CDispositivoSimulado::Dados::LacoTcp() {
    std::vector<int> clientes;
    // Large enough for any Modbus TCP frame libmodbus can receive.
    uint8_t req[MODBUS_TCP_MAX_ADU_LENGTH];
    for (;;) {
        std::vector<pollfd> p;
        p.push_back({tcpDespertar, POLLIN, 0});
        p.push_back({tcpEscuta, POLLIN, 0});
        for (int c : clientes) p.push_back({c, POLLIN, 0});
        // Entry 0 is the eventfd, entry 1 the listener, then the clients in order; with no timeout
        // only a request, a connection or a wake-up returns.
        const int n = ::poll(p.data(), p.size(), -1);
        if (n < 0 && errno == EINTR) continue;
        // Any event on the eventfd comes from Parar.
        if (n < 0 || p[0].revents) break;
        // Only the clients that were polled have an entry in p: one accepted below waits for the next round.
        const size_t consultados = clientes.size();
        if (p[1].revents & POLLIN) {
            const int c = ::accept4(tcpEscuta, nullptr, nullptr, SOCK_CLOEXEC);
            if (c >= 0) {
                // Split replies must leave as separate segments.
                const int um = 1;
                ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
                clientes.push_back(c);
            }
        }
        std::vector<int> fechar;
        for (size_t i = 0; i < consultados; ++i) {
            if (!p[i + 2].revents) continue;
            // One context serves every client: its socket is switched before each receive, under
            // the byte and indication timeouts set in IniciarTcp.
            modbus_set_socket(tcpContexto, clientes[i]);
            const int rc = modbus_receive(tcpContexto, req);
            if (rc > 0)
                Tratar(tcpContexto, req, rc, true);
            else
                fechar.push_back(clientes[i]);  // closed by the client, or a frame that makes no sense
        }
        // Closed only after the pass, so the indexes into `p` stay aligned with `clientes`.
        for (int c : fechar) {
            ::close(c);
            std::erase(clientes, c);
        }
        std::lock_guard<std::mutex> trava(mutex);
        if (parar) break;
    }
    for (int c : clientes) ::close(c);
    // The listener and the context are closed and freed by Parar after the join.
    modbus_set_socket(tcpContexto, -1);
}

// Length of the RTU request that starts the buffer: 0 while too few bytes are in to tell, -1 for a function
// whose layout is unknown.
static int ComprimentoRequisicaoRtu(const std::vector<uint8_t>& q) {
    // Lengths include the address, the function and the CRC; function 3, for example, is address,
    // function, start (2), count (2) and CRC (2) = 8.
    if (q.size() < 2) return 0;
    switch (q[1]) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: return 8;
    case 7:
    case 11:
    case 12:
    case 17: return 4;
    case 15:
    // The byte count is at index 6 with 9 fixed bytes: writing 2 registers gives 9 + 4 = 13.
    case 16: return q.size() < 7 ? 0 : 9 + q[6];
    case 22: return 10;
    // Byte count at index 10, with 13 fixed bytes.
    case 23: return q.size() < 11 ? 0 : 13 + q[10];
    default: return -1;
    }
}

// `pronto` carries an empty string once the line is open or the error text; IniciarRtu blocks
// until it is set.
void CDispositivoSimulado::Dados::LacoRtu(std::promise<QString> pronto, int escravoRtu, QString caminho) {
    // The pair is made on this thread: socat is told to end with the thread that started it.
    CParPty par;
    QString erro;
    if (!par.Criar(caminho, &erro)) {
        pronto.set_value(erro);
        return;
    }
    // libmodbus opens and sets up the line and builds the replies. Requests are framed here: a libmodbus
    // slave that sees a request for another slave drops the next frame as that slave's reply, and with no
    // other slave on this line that frame is the program's next request.
    modbus_t* ctx = modbus_new_rtu(QFile::encodeName(par.CaminhoDispositivo()).constData(), 115200, 'N', 8, 1);
    if (!ctx || modbus_set_slave(ctx, escravoRtu) < 0 || modbus_connect(ctx) < 0) {
        erro = QStringLiteral("cannot open the device's end of the pty: ") +
               QString::fromLocal8Bit(modbus_strerror(errno));
        if (ctx) modbus_free(ctx);
        pronto.set_value(erro);
        return;
    }
    {
        std::lock_guard<std::mutex> trava(mutex);
        // Published only once the line is open, so a non-empty CaminhoPty means requests can be
        // sent.
        caminhoPty = par.CaminhoCliente();
        escravo = escravoRtu;
    }
    pronto.set_value(QString());

    const int fd = modbus_get_socket(ctx);
    // A frame ends when its length is in; a frame that stops half-way is dropped after this much silence.
    constexpr int SilencioFimMs = 100;
    std::vector<uint8_t> pendente;
    for (;;) {
        // Complete frames already buffered are handled before reading more, so several frames that
        // arrive in one read are each answered.
        const int total = ComprimentoRequisicaoRtu(pendente);
        if (total > 0 && int(pendente.size()) >= total) {
            const uint8_t* q = pendente.data();
            const uint16_t crc = QuadroSimulado::Crc16(q, total - 2);
            // The CRC is sent low byte first.
            if (q[total - 2] != (crc & 0xFF) || q[total - 1] != (crc >> 8)) {
                // A damaged frame gets no answer; what follows it cannot be trusted either.
                pendente.clear();
                continue;
            }
            if (q[0] == escravoRtu || q[0] == MODBUS_BROADCAST_ADDRESS) {
                Tratar(ctx, q, total, false);
            } else {
                // Addressed to another slave: no answer, but a two-wire line still echoes what it carried.
                bool eco;
                {
                    std::lock_guard<std::mutex> trava(mutex);
                    eco = ecoRtu;
                }
                if (eco) EscreverTudo(fd, reinterpret_cast<const char*>(q), total, false);
            }
            // Only this frame is removed; the start of the next one stays buffered.
            pendente.erase(pendente.begin(), pendente.begin() + total);
            std::lock_guard<std::mutex> trava(mutex);
            if (parar) break;
            continue;
        }
        pollfd p[2] = {{rtuDespertar, POLLIN, 0}, {fd, POLLIN, 0}};
        // An unknown function is skipped up to the next silence, as a device resynchronises.
        const int prazo = pendente.empty() ? -1 : SilencioFimMs;
        const int n = ::poll(p, 2, prazo);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || p[0].revents) break;
        if (n == 0) {
            pendente.clear();
            continue;
        }
        if (p[1].revents & (POLLERR | POLLNVAL)) break;
        if (p[1].revents & POLLIN) {
            uint8_t buffer[512];
            const ssize_t lidos = ::read(fd, buffer, sizeof buffer);
            if (lidos > 0) {
                // Bytes that follow an unknown function are thrown away until the silence clears
                // the buffer.
                if (total < 0) continue;  // still inside a frame of an unknown function
                pendente.insert(pendente.end(), buffer, buffer + lidos);
            }
            continue;
        }
        // Hang-up without data: socat is gone and nothing more can arrive.
        if (!par.Ativo()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    modbus_close(ctx);
    modbus_free(ctx);
    par.Encerrar();
    // Cleared so CaminhoPty and EscravoRtu report the server as not running.
    std::lock_guard<std::mutex> trava(mutex);
    caminhoPty.clear();
    escravo = 0;
}

CDispositivoSimulado::CDispositivoSimulado() : d(std::make_unique<Dados>()) {
    // Only the 65,536 holding registers are allocated, starting at 0.
    d->mapa = modbus_mapping_new(0, 0, QuantidadeRegistros, 0);
}

CDispositivoSimulado::~CDispositivoSimulado() {
    Parar();
    // Parar joins both threads before the map they use is freed.
    modbus_mapping_free(d->mapa);
}

bool CDispositivoSimulado::IniciarTcp(quint16 porta) {
    // Records the reason under the lock for UltimoErro and returns false.
    auto falhar = [&](const QString& texto) {
        std::lock_guard<std::mutex> trava(d->mutex);
        d->ultimoErro = texto;
        return false;
    };
    // A thread that was started and not yet joined by Parar.
    if (d->tcpLinha.joinable()) return falhar(QStringLiteral("the TCP server is already running"));

    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return falhar(QStringLiteral("socket: ") + QString::fromLocal8Bit(strerror(errno)));
    const int um = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_port = htons(porta);
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // loopback only, never another interface
    socklen_t tamanho = sizeof endereco;
    if (::bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) < 0 || ::listen(s, 16) < 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&endereco), &tamanho) < 0) {
        const QString texto = QStringLiteral("cannot listen on 127.0.0.1 port %1: %2")
                                  .arg(porta)
                                  .arg(QString::fromLocal8Bit(strerror(errno)));
        ::close(s);
        return falhar(texto);
    }
    const int despertar = ::eventfd(0, EFD_CLOEXEC);
    const quint16 portaReal = ntohs(endereco.sin_port);
    modbus_t* ctx = modbus_new_tcp("127.0.0.1", portaReal);  // framing only: the socket is ours
    if (despertar < 0 || !ctx) {
        ::close(s);
        if (despertar >= 0) ::close(despertar);
        if (ctx) modbus_free(ctx);
        return falhar(QStringLiteral("cannot set up the TCP server"));
    }
    // Within one frame, a byte may lag up to 0.5 s; modbus_receive waits up to 1 s for a request.
    modbus_set_byte_timeout(ctx, 0, 500000);
    modbus_set_indication_timeout(ctx, 1, 0);
    {
        // Published before the thread starts, which reads them without the lock.
        std::lock_guard<std::mutex> trava(d->mutex);
        d->tcpEscuta = s;
        d->tcpDespertar = despertar;
        d->tcpContexto = ctx;
        d->tcpPorta = portaReal;
    }
    d->tcpLinha = std::thread([this] { d->LacoTcp(); });
    return true;
}

quint16 CDispositivoSimulado::PortaTcp() const {
    std::lock_guard<std::mutex> trava(d->mutex);
    return d->tcpPorta;
}

bool CDispositivoSimulado::IniciarRtu(int escravo, const QString& caminhoPty) {
    auto falhar = [&](const QString& texto) {
        std::lock_guard<std::mutex> trava(d->mutex);
        d->ultimoErro = texto;
        return false;
    };
    if (d->rtuLinha.joinable()) return falhar(QStringLiteral("the RTU server is already running"));
    // The Modbus unicast slave address range.
    if (escravo < 1 || escravo > 247) return falhar(QStringLiteral("slave address must be 1 to 247"));
    // Created here so Parar can wake the RTU thread's poll.
    d->rtuDespertar = ::eventfd(0, EFD_CLOEXEC);
    if (d->rtuDespertar < 0) return falhar(QStringLiteral("cannot set up the RTU server"));

    std::promise<QString> pronto;
    std::future<QString> resultado = pronto.get_future();
    d->rtuLinha = std::thread([this, p = std::move(pronto), escravo, caminhoPty]() mutable {
        d->LacoRtu(std::move(p), escravo, caminhoPty);
    });
    const QString erro = resultado.get();
    if (erro.isEmpty()) return true;
    // On failure the thread returns right after setting the promise, so the join does not wait
    // long.
    d->rtuLinha.join();
    ::close(d->rtuDespertar);
    d->rtuDespertar = -1;
    return falhar(erro);
}

QString CDispositivoSimulado::CaminhoPty() const {
    std::lock_guard<std::mutex> trava(d->mutex);
    return d->caminhoPty;
}

int CDispositivoSimulado::EscravoRtu() const {
    std::lock_guard<std::mutex> trava(d->mutex);
    return d->escravo;
}

void CDispositivoSimulado::Parar() {
    {
        std::lock_guard<std::mutex> trava(d->mutex);
        d->parar = true;
    }
    // The flag is set under the lock before waking, so a Pausar that wakes sees it.
    d->cvParar.notify_all();
    Despertar(d->tcpDespertar);
    Despertar(d->rtuDespertar);
    if (d->tcpLinha.joinable()) d->tcpLinha.join();
    if (d->rtuLinha.joinable()) d->rtuLinha.join();

    std::lock_guard<std::mutex> trava(d->mutex);
    // Closed only after the joins, so no server thread is still using them. With neither server
    // running, only the state is reset.
    for (int* fd : {&d->tcpEscuta, &d->tcpDespertar, &d->rtuDespertar}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
    if (d->tcpContexto) modbus_free(d->tcpContexto);
    d->tcpContexto = nullptr;
    d->tcpPorta = 0;
    // Cleared so both servers can be started again.
    d->parar = false;
}

CMemoriaMedicoes& CDispositivoSimulado::MemoriaMedicoes() { return d->memorias; }

QString CDispositivoSimulado::UltimoErro() const {
    std::lock_guard<std::mutex> trava(d->mutex);
    return d->ultimoErro;
}

void CDispositivoSimulado::DefinirRegistro(int endereco, uint16_t valor) {
    if (endereco < 0 || endereco >= QuantidadeRegistros) return;
    std::lock_guard<std::mutex> trava(d->mutex);
    d->mapa->tab_registers[endereco] = valor;
}

uint16_t CDispositivoSimulado::ObterRegistro(int endereco) const {
    if (endereco < 0 || endereco >= QuantidadeRegistros) return 0;
    std::lock_guard<std::mutex> trava(d->mutex);
    return d->mapa->tab_registers[endereco];
}

void CDispositivoSimulado::DefinirRegistros(int inicio, const QVector<uint16_t>& valores) {
    std::lock_guard<std::mutex> trava(d->mutex);
    for (qsizetype i = 0; i < valores.size(); ++i) {
        // 64-bit index so inicio + i cannot overflow; out-of-range entries are skipped one by one
        // and the in-range ones are still written.
        const qint64 e = qint64(inicio) + i;
        if (e >= 0 && e < QuantidadeRegistros) d->mapa->tab_registers[e] = valores[i];
    }
}

QVector<uint16_t> CDispositivoSimulado::ObterRegistros(int inicio, int quantidade) const {
    QVector<uint16_t> valores;
    std::lock_guard<std::mutex> trava(d->mutex);
    // Returns `quantidade` values, 0 for each address outside the map; a count of 0 or less gives
    // an empty list.
    for (int i = 0; i < quantidade; ++i) {
        const qint64 e = qint64(inicio) + i;
        valores.append(e >= 0 && e < QuantidadeRegistros ? d->mapa->tab_registers[e] : uint16_t(0));
    }
    return valores;
}

void CDispositivoSimulado::DefinirTexto(int inicio, int quantidade, const QByteArray& texto) {
    // "ABC" into 2 registers is padded to "ABC\0" and becomes 0x4142, 0x4300.
    QByteArray bytes = texto.left(2 * quantidade);
    bytes.append(QByteArray(2 * quantidade - bytes.size(), '\0'));
    QVector<uint16_t> valores;
    for (int k = 0; k < quantidade; ++k)
        valores.append(uint16_t((uint8_t(bytes[2 * k]) << 8) | uint8_t(bytes[2 * k + 1])));
    DefinirRegistros(inicio, valores);
}

void CDispositivoSimulado::DefinirValor32(int inicio, uint32_t valor) {
    // 0x00010002 puts 1 at inicio and 2 at inicio + 1.
    DefinirRegistros(inicio, {uint16_t(valor >> 16), uint16_t(valor & 0xFFFF)});
}

void CDispositivoSimulado::DefinirFloat(int inicio, float valor) {
    uint32_t bits;
    static_assert(sizeof bits == sizeof valor);
    // A bit copy of the IEEE value: 1.0f is 0x3F800000, stored as 0x3F80, 0x0000.
    std::memcpy(&bits, &valor, sizeof bits);
    DefinirValor32(inicio, bits);
}

bool CDispositivoSimulado::CarregarArquivoRegistros(const QString& caminho, QString* erro) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (erro) *erro = QStringLiteral("cannot open %1: %2").arg(caminho, arquivo.errorString());
        return false;
    }
    struct Linha {
        int inicio;
        QVector<uint16_t> valores;
    };
    QList<Linha> linhas;
    int numero = 0;
    QTextStream entrada(&arquivo);
    while (!entrada.atEnd()) {
        ++numero;
        QString texto = entrada.readLine();
        const qsizetype comentario = texto.indexOf(u'#');
        if (comentario >= 0) texto.truncate(comentario);
        const QStringList campos = texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (campos.isEmpty()) continue;
        Linha linha{};
        for (qsizetype i = 0; i < campos.size(); ++i) {
            bool ok = false;
            // Base 0 follows the C convention, so "0x10" reads as 16.
            const qlonglong v = campos[i].toLongLong(&ok, 0);
            // The address must be 0 to 65535; a value may be -32768 to 65535, and a negative one
            // is stored as its two's complement, so -1 becomes 0xFFFF.
            const bool dentro = i == 0 ? (v >= 0 && v < QuantidadeRegistros) : (v >= -32768 && v <= 65535);
            if (!ok || !dentro) {
                if (erro)
                    *erro = QStringLiteral("%1 line %2: bad number \"%3\"").arg(caminho).arg(numero).arg(campos[i]);
                return false;
            }
            if (i == 0)
                linha.inicio = int(v);
            else
                linha.valores.append(uint16_t(v));
        }
        // A line with only an address is rejected, and so is a run past the map: "65535 1 2" needs
        // 65537 registers.
        if (linha.valores.isEmpty() || linha.inicio + linha.valores.size() > QuantidadeRegistros) {
            if (erro)
                *erro = QStringLiteral("%1 line %2: expected \"register value [value ...]\"").arg(caminho).arg(numero);
            return false;
        }
        linhas.append(linha);
    }
    // All or nothing: a file with a bad line changes no register.
    for (const Linha& l : linhas) DefinirRegistros(l.inicio, l.valores);
    return true;
}

QList<CDispositivoSimulado::Requisicao> CDispositivoSimulado::Requisicoes() const {
    std::lock_guard<std::mutex> trava(d->mutex);
    return d->requisicoes;
}

void CDispositivoSimulado::LimparRequisicoes() {
    std::lock_guard<std::mutex> trava(d->mutex);
    d->requisicoes.clear();
}

QList<QPair<int, uint16_t>> CDispositivoSimulado::Escritas() const {
    QList<QPair<int, uint16_t>> escritas;
    std::lock_guard<std::mutex> trava(d->mutex);
    // Taken from the record, so the limit on the record and LimparRequisicoes apply here too.
    for (const Requisicao& r : d->requisicoes)
        if (r.funcao == 6) escritas.append({r.endereco, r.valor});
    return escritas;
}

int CDispositivoSimulado::ContarRequisicoes() const {
    std::lock_guard<std::mutex> trava(d->mutex);
    return int(d->requisicoes.size());
}

void CDispositivoSimulado::DefinirObservador(std::function<void(const Requisicao&)> observador) {
    std::lock_guard<std::mutex> trava(d->mutex);
    d->observador = std::move(observador);
}

void CDispositivoSimulado::AdicionarComportamento(Comportamento comportamento) {
    if (!comportamento) return;
    std::lock_guard<std::mutex> trava(d->mutex);
    d->comportamentos.append(std::move(comportamento));
}

void CDispositivoSimulado::InjetarFalha(int endereco, Falha falha, int vezes, int parametro) {
    // A count of 0 adds nothing; a negative one adds a fault that never runs out.
    if (vezes == 0) return;
    std::lock_guard<std::mutex> trava(d->mutex);
    d->falhas.append({endereco, falha, vezes, parametro});
}

void CDispositivoSimulado::DefinirEcoRtu(bool eco) {
    std::lock_guard<std::mutex> trava(d->mutex);
    d->ecoRtu = eco;
}

void CDispositivoSimulado::DefinirVelocidadeLinhaRtu(int baud, int bitsPorCaractere) {
    std::lock_guard<std::mutex> trava(d->mutex);
    // A negative rate turns the timing off; the bits per character are held to 7 to 12.
    d->baudLinhaRtu = std::max(baud, 0);
    d->bitsCaractereRtu = std::clamp(bitsPorCaractere, 7, 12);
}

void CDispositivoSimulado::LimparFalhas() {
    std::lock_guard<std::mutex> trava(d->mutex);
    d->falhas.clear();
    // The line rate and the configuration-mode settings are kept.
    d->ecoRtu = false;
}

void CDispositivoSimulado::DefinirEstadoModoConfiguracao(bool tcp, uint16_t estado) {
    std::lock_guard<std::mutex> trava(d->mutex);
    (tcp ? d->estadoTcp : d->estadoRtu) = estado;
}

void CDispositivoSimulado::DefinirRecusaModoConfiguracao(bool recusarEntrada, bool recusarSaida) {
    std::lock_guard<std::mutex> trava(d->mutex);
    d->recusarEntrada = recusarEntrada;
    d->recusarSaida = recusarSaida;
}

bool CDispositivoSimulado::EmModoConfiguracao() const {
    std::lock_guard<std::mutex> trava(d->mutex);
    // Reads the status register that AplicarEscrita keeps, so a value set with DefinirRegistro
    // counts as well.
    return d->mapa->tab_registers[RegistradorEstadoModo] != 0;
}
