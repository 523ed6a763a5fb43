/*
 * Keeps at most one open device link, serial or Ethernet, as an owned connection manager, together
 * with a link count and the link type. Connecting builds a manager and keeps it only when its
 * Conectar succeeds. Disconnecting first closes the transport through the manager class's static
 * Desconectar and only then deletes the object. Every operation that changes the link is refused
 * while m_transferenciaEmCurso is set, and exceptions from the managers come back as false.
 */
#include "link/Gerenciadorcomunicacao.h"

#include "link/Gerenciadorconexoesethernet.h"
#include "link/Gerenciadorconexoesseriais.h"

namespace {
constexpr int EstadoConfiguracaoSerial = 1;
constexpr int EstadoConfiguracaoEthernet = 5;
}  // namespace

CGerenciadorComunicacao::CGerenciadorComunicacao() { Inicializar(); }

CGerenciadorComunicacao::~CGerenciadorComunicacao() {
    delete m_serial;
    delete m_ethernet;
}

// Drops both managers and resets the count and type without calling either class's Desconectar.
void CGerenciadorComunicacao::Inicializar() {
    delete m_serial;
    delete m_ethernet;
    m_serial = nullptr;
    m_ethernet = nullptr;
    m_conexoes = 0;
    m_tipoConexao.clear();
}

bool CGerenciadorComunicacao::ConectarSerial(const QString& porta, int indiceBaud, int indiceBitsParada,
                                             int indiceParidade, int timeoutExtra) {
    // One link at a time: the transports are shared by the whole program.
    if (VerificarConexao() || m_transferenciaEmCurso) return false;
    try {
        // A constructor that throws is caught below and reported as a failed connection. A manager
        // that fails to connect is deleted, so no half-open link is kept.
        auto* gerenciador =
            new CGerenciadorConexoesSeriais(porta, indiceBaud, timeoutExtra, indiceBitsParada, indiceParidade);
        if (!gerenciador->Conectar()) {
            delete gerenciador;
            return false;
        }
        // Any leftover serial manager is released before the new one replaces it.
        delete m_serial;
        m_serial = gerenciador;
        ++m_conexoes;
        m_tipoConexao = TipoSerial;
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorComunicacao::ConectarEthernet(const QString& endereco, const QString& porta, const QString& timeout,
                                               const QString& intervaloReconexao) {
    if (VerificarConexao() || m_transferenciaEmCurso) return false;
    try {
        auto* gerenciador = new CGerenciadorConexoesEthernet(endereco, porta, timeout, intervaloReconexao);
        if (!gerenciador->Conectar()) {
            delete gerenciador;
            return false;
        }
        delete m_ethernet;
        m_ethernet = gerenciador;
        ++m_conexoes;
        m_tipoConexao = TipoEthernet;
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorComunicacao::DesconectarSerial() {
    // Nothing open, or the open link is not serial: the serial side is already closed.
    if (m_conexoes < 1 || m_tipoConexao != TipoSerial) return true;
    if (m_transferenciaEmCurso) return false;
    // When the transport refuses to close, the manager, count and type stay as they were, so the
    // call can be made again.
    if (!CGerenciadorConexoesSeriais::Desconectar()) return false;
    --m_conexoes;
    delete m_serial;
    m_serial = nullptr;
    m_tipoConexao = TipoDesconectado;
    return true;
}

bool CGerenciadorComunicacao::DesconectarEthernet() {
    if (m_conexoes < 1 || m_tipoConexao != TipoEthernet) return true;
    if (m_transferenciaEmCurso) return false;
    if (!CGerenciadorConexoesEthernet::Desconectar()) return false;
    --m_conexoes;
    delete m_ethernet;
    m_ethernet = nullptr;
    m_tipoConexao = TipoDesconectado;
    return true;
}

bool CGerenciadorComunicacao::Desconectar() {
    if (m_tipoConexao == TipoSerial) return DesconectarSerial();
    if (m_tipoConexao == TipoEthernet) return DesconectarEthernet();
    // With no link type this reports failure, unlike DesconectarSerial and DesconectarEthernet,
    // which report success when nothing is open.
    return false;
}

bool CGerenciadorComunicacao::EntrarModoConfiguracao() {
    if (m_transferenciaEmCurso) return false;
    try {
        // The expected status is 1 for serial and 5 for Ethernet, always with m_modoConfiguracao
        // as the mode value. The type must match a manager that exists.
        if (m_tipoConexao == TipoSerial && m_serial)
            return m_serial->EntrarModoConfiguracao(EstadoConfiguracaoSerial, m_modoConfiguracao);
        if (m_tipoConexao == TipoEthernet && m_ethernet)
            return m_ethernet->EntrarModoConfiguracao(EstadoConfiguracaoEthernet, m_modoConfiguracao);
        return false;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorComunicacao::SairModoConfiguracaoEDesconectar() {
    bool modoDeixado = false;
    // Keeps only the disconnect result and ignores whether the device left configuration mode.
    return SairModoConfiguracaoEDesconectar(modoDeixado);
}

bool CGerenciadorComunicacao::SairModoConfiguracaoEDesconectar(bool& modoDeixado) {
    // This is reset first so that a refused or thrown call reads as "mode not left". The return
    // value is the disconnect result, not the mode result. An exception while leaving the mode
    // skips the disconnect, so the link stays open.
    modoDeixado = false;
    if (m_transferenciaEmCurso) return false;
    try {
        // The link is closed whether or not the device confirmed: a device that stays in configuration
        // mode is reached again only through a new connection.
        if (m_tipoConexao == TipoSerial) {
            if (m_serial) modoDeixado = m_serial->SairModoConfiguracao();
            return DesconectarSerial();
        }
        if (m_tipoConexao == TipoEthernet) {
            if (m_ethernet) modoDeixado = m_ethernet->SairModoConfiguracao();
            return DesconectarEthernet();
        }
        return false;
    } catch (...) {
        return false;
    }
}
