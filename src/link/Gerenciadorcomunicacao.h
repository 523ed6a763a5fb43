#pragma once
// The program's one configuration link: whether it is open, of which kind, and the connection manager
// that serves it. The application object owns the single instance.

#include <QString>

class CGerenciadorConexoesSeriais;
class CGerenciadorConexoesEthernet;

class CGerenciadorComunicacao {
public:
    // Link kinds. Only these two name an open link; "" (start) and "Protocolo" (after a disconnect) do not.
    static inline const QString TipoSerial = QStringLiteral("RS485");
    static inline const QString TipoEthernet = QStringLiteral("Ethernet");
    static inline const QString TipoDesconectado = QStringLiteral("Protocolo");

    CGerenciadorComunicacao();
    // Deletes the connection managers without closing anything (shutdown closes the transports first).
    ~CGerenciadorComunicacao();
    CGerenciadorComunicacao(const CGerenciadorComunicacao&) = delete;
    CGerenciadorComunicacao& operator=(const CGerenciadorComunicacao&) = delete;

    void Inicializar();

    // Opens a serial link (RS485 converter or USB port alike: kind "RS485"). Refused while a link is open.
    bool ConectarSerial(const QString& porta, int indiceBaud, int indiceBitsParada, int indiceParidade,
                        int timeoutExtra);
    // Closes the serial link. True when it is closed, also when no serial link was open.
    bool DesconectarSerial();
    // Opens a Modbus TCP link (kind "Ethernet"). Refused while a link is open.
    bool ConectarEthernet(const QString& endereco, const QString& porta, const QString& timeout,
                          const QString& intervaloReconexao);
    bool DesconectarEthernet();
    // Closes the link that the current kind names; false for any other kind.
    bool Desconectar();

    bool VerificarConexao() const { return m_conexoes >= 1; }
    QString ObterTipoConexao() const { return m_tipoConexao; }

    // Value written to register 860 when entering configuration mode (1; 2 also drops logged data).
    void DefinirModoConfiguracao(int valor) { m_modoConfiguracao = valor; }
    int ObterModoConfiguracao() const { return m_modoConfiguracao; }
    // Enters configuration mode on the open link (expected status 1 serial, 5 Ethernet).
    bool EntrarModoConfiguracao();
    // Leaves configuration mode (result not used) and closes the link; the result is the close's.
    bool SairModoConfiguracaoEDesconectar();

    // The connection manager of the open link of that kind, else null.
    CGerenciadorConexoesSeriais* ObterGerenciadorSerial() const { return m_serial; }
    CGerenciadorConexoesEthernet* ObterGerenciadorEthernet() const { return m_ethernet; }

private:
    int m_conexoes = 0;
    int m_modoConfiguracao = 1;
    QString m_tipoConexao;
    CGerenciadorConexoesSeriais* m_serial = nullptr;
    CGerenciadorConexoesEthernet* m_ethernet = nullptr;
};
