#pragma once
// The one place where the program keeps a device configuration: the current copy (what the editor, files
// and the device read and write), the snapshot (as last loaded from a file, read from the device or sent
// to it, and written by nothing else), the file name, the state flags and the diagnostics reads, all in
// and out by value. The device operations are defined in transfer/ and diagnostics/; the whole transfer
// keeps its own state apart (CTransferenciaCompleta, transfer/Transferenciacompleta.h).

#include "config/Arquivoconfiguracao.h"
#include "config/Dadosconfiguracao.h"
#include "config/Dadosdiagnostico.h"
#include "messages/Mapamensagens.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <utility>

class CTransferenciaCompleta;

class CGerenciadorConfiguracao {
public:
    // Defined with the whole transfer (transfer/Transferenciacompleta.cpp), whose state they make and free.
    CGerenciadorConfiguracao();
    ~CGerenciadorConfiguracao();
    CGerenciadorConfiguracao(const CGerenciadorConfiguracao&) = delete;
    CGerenciadorConfiguracao& operator=(const CGerenciadorConfiguracao&) = delete;

    // Both set the current copy to a new configuration's defaults and leave the snapshot; Reiniciar also
    // empties the file name and clears every flag.
    bool Reiniciar();
    bool ConfiguracaoPadrao();

    void DefinirNomeArquivo(const QString& nome) { m_NomeArquivo = nome; }
    QString ObterNomeArquivo() const { return m_NomeArquivo; }
    void DefinirConfiguracaoAberta(bool aberta) { m_ConfiguracaoAberta = aberta; }
    bool ObterConfiguracaoAberta() const { return m_ConfiguracaoAberta; }
    // True when the snapshot holds a configuration read from the device.
    bool ObterLidaDoEquipamento() const { return m_LidaDoEquipamento; }
    // 0 before a device read, 2 for a new configuration; kept for the record, nothing reads it.
    void DefinirOrigem(int32_t origem) { m_Origem = origem; }
    // The user asked that the next device write restart logging.
    void DefinirReinicioRegistros(bool reiniciar) { m_ReinicioRegistros = reiniciar; }

    // Per section: Desfazer copies the snapshot's record over the current one (also when the caller only
    // wants to look) and returns it; Verificar accepts every record.
    T_config_gerais ObterConfigGerais() const { return m_Atual.ConfigGerais; }
    void DefinirConfigGerais(T_config_gerais registro) { m_Atual.ConfigGerais = std::move(registro); }
    T_config_gerais DesfazerConfigGerais() { return m_Atual.ConfigGerais = m_Instantaneo.ConfigGerais; }
    bool VerificarConfigGerais(T_config_gerais) const { return true; }
    T_interf_serial ObterInterfaceSerial() const { return m_Atual.InterfaceSerial; }
    void DefinirInterfaceSerial(T_interf_serial registro) { m_Atual.InterfaceSerial = std::move(registro); }
    T_interf_serial DesfazerInterfaceSerial() { return m_Atual.InterfaceSerial = m_Instantaneo.InterfaceSerial; }
    bool VerificarInterfaceSerial(T_interf_serial) const { return true; }
    T_interf_ethernet ObterInterfaceEthernet() const { return m_Atual.InterfaceEthernet; }
    void DefinirInterfaceEthernet(T_interf_ethernet registro) { m_Atual.InterfaceEthernet = std::move(registro); }
    T_interf_ethernet DesfazerInterfaceEthernet() {
        return m_Atual.InterfaceEthernet = m_Instantaneo.InterfaceEthernet;
    }
    bool VerificarInterfaceEthernet(T_interf_ethernet) const { return true; }
    T_canais_analogicos ObterCanaisAnalogicos() const { return m_Atual.CanaisAnalogicos; }
    void DefinirCanaisAnalogicos(T_canais_analogicos registro) { m_Atual.CanaisAnalogicos = std::move(registro); }
    T_canais_analogicos DesfazerCanaisAnalogicos() { return m_Atual.CanaisAnalogicos = m_Instantaneo.CanaisAnalogicos; }
    bool VerificarCanaisAnalogicos(T_canais_analogicos) const { return true; }
    T_canais_digitais ObterCanaisDigitais() const { return m_Atual.CanaisDigitais; }
    void DefinirCanaisDigitais(T_canais_digitais registro) { m_Atual.CanaisDigitais = std::move(registro); }
    T_canais_digitais DesfazerCanaisDigitais() { return m_Atual.CanaisDigitais = m_Instantaneo.CanaisDigitais; }
    bool VerificarCanaisDigitais(T_canais_digitais) const { return true; }
    T_canais_remotos ObterCanaisRemotos() const { return m_Atual.CanaisRemotos; }
    void DefinirCanaisRemotos(T_canais_remotos registro) { m_Atual.CanaisRemotos = std::move(registro); }
    T_canais_remotos DesfazerCanaisRemotos() { return m_Atual.CanaisRemotos = m_Instantaneo.CanaisRemotos; }
    bool VerificarCanaisRemotos(T_canais_remotos) const { return true; }
    T_canais_virtuais ObterCanaisVirtuais() const { return m_Atual.CanaisVirtuais; }
    void DefinirCanaisVirtuais(T_canais_virtuais registro) { m_Atual.CanaisVirtuais = std::move(registro); }
    T_canais_virtuais DesfazerCanaisVirtuais() { return m_Atual.CanaisVirtuais = m_Instantaneo.CanaisVirtuais; }
    bool VerificarCanaisVirtuais(T_canais_virtuais) const { return true; }
    T_registros ObterRegistros() const { return m_Atual.Registros; }
    void DefinirRegistros(T_registros registro) { m_Atual.Registros = std::move(registro); }
    T_registros DesfazerRegistros() { return m_Atual.Registros = m_Instantaneo.Registros; }
    bool VerificarRegistros(T_registros) const { return true; }
    T_alarmes ObterAlarmes() const { return m_Atual.Alarmes; }
    void DefinirAlarmes(T_alarmes registro) { m_Atual.Alarmes = std::move(registro); }
    T_alarmes DesfazerAlarmes() { return m_Atual.Alarmes = m_Instantaneo.Alarmes; }
    bool VerificarAlarmes(T_alarmes) const { return true; }

    T_configuracao ObterInstantaneo() const { return m_Instantaneo; }
    // The current copy becomes the snapshot, and the read-from-device flag says where it came from: what a
    // file load (false) and a whole device read (true) end with.
    void ConfirmarInstantaneo(bool lidaDoEquipamento) {
        m_Instantaneo = m_Atual;
        m_LidaDoEquipamento = lidaDoEquipamento;
    }

    // True when the current section differs from the snapshot's (meaningful after a device read). Remote
    // channels count only with the current serial port in master mode, and their four polling settings
    // not at all; the daily upload time is compared to the second.
    bool VerificarAlteracaoRegistros() const { return Alterada(&T_configuracao::Registros); }
    bool VerificarAlteracaoCanaisRemotos() const;
    bool VerificarAlteracaoCanaisAnalogicos() const { return Alterada(&T_configuracao::CanaisAnalogicos); }
    bool VerificarAlteracaoCanaisDigitais() const { return Alterada(&T_configuracao::CanaisDigitais); }
    bool VerificarAlteracaoCanaisVirtuais() const { return Alterada(&T_configuracao::CanaisVirtuais); }
    bool VerificarAlteracaoInterfaceEthernet() const;

    // The file named by the file name. SalvarArquivo writes the records given and changes no record or
    // flag; on false the file keeps its former content. CarregarArquivo reads into the current copy and,
    // on success, into the snapshot, clearing the read-from-device flag; on false nothing changed. The
    // write test touches nothing and leaves nothing behind.
    bool SalvarArquivo(T_config_gerais configGerais, T_interf_serial interfaceSerial,
                       T_interf_ethernet interfaceEthernet, T_canais_analogicos canaisAnalogicos,
                       T_canais_digitais canaisDigitais, T_canais_remotos canaisRemotos,
                       T_canais_virtuais canaisVirtuais, T_registros registros, T_alarmes alarmes) {
        return SalvarArquivo({std::move(configGerais), interfaceSerial, std::move(interfaceEthernet),
                              std::move(canaisAnalogicos), std::move(canaisDigitais), std::move(canaisRemotos),
                              std::move(canaisVirtuais), std::move(registros), std::move(alarmes)});
    }
    bool SalvarArquivo(const T_configuracao& configuracao) { return m_Arquivo.Salvar(m_NomeArquivo, configuracao); }
    // After a failed SalvarArquivo or CarregarArquivo: the file's name and, after it, why ("...: No space
    // left on device", "... (line 3, column 8): Premature end of document."), for the message that says the
    // save or the load failed.
    const QString& ObterErroArquivo() const { return m_Arquivo.ObterErro(); }
    // The message a screen shows when a configuration file cannot be loaded: the one of the screens, then
    // on a line of its own `erro`, the file and why (ObterErroArquivo, DescreverArquivoInacessivel).
    static QString TextoFalhaCargaArquivo(const QString& erro, const MapaMensagens& mensagens) {
        return CArquivoConfiguracao::TextoFalhaCarga(erro, mensagens);
    }
    // Why `arquivo` cannot be opened to be read, the path first; empty for an empty path.
    static QString DescreverArquivoInacessivel(const QString& arquivo) {
        return CArquivoConfiguracao::DescreverInacessivel(arquivo);
    }
    bool CarregarArquivo() {
        if (!m_Arquivo.Carregar(m_NomeArquivo, m_Atual)) return false;
        ConfirmarInstantaneo(false);
        return true;
    }
    bool VerificarArquivoGravavel() { return m_Arquivo.VerificarGravavel(m_NomeArquivo); }
    // What the last successful load has to tell (something was cut, or a newer program wrote the file),
    // and the one message saying so (empty when nothing), for the opening screen to show once.
    T_avisos_arquivo ObterAvisosArquivo() const { return m_Arquivo.ObterAvisos(); }
    static QString TextoAvisosArquivo(const T_avisos_arquivo& avisos, const MapaMensagens& mensagens) {
        return CArquivoConfiguracao::TextoAvisos(avisos, mensagens);
    }

    // Diagnostics. Each read renews its record field by field in the device's order; a failed request
    // ends it with false, the fields before it renewed. Nothing is repeated or shown to the user. Without
    // a link nothing is sent: identity, status, live values, the link test and the two logging bits give
    // false; alarm states, clock setting and command give true. LoadDiagCanais and LoadDiagAlarmes go
    // through the section reads, so the current serial, channel and alarm sections become the device's.
    bool LoadDiagInfoGeral();
    bool LoadDiagValrGeral();
    bool LoadDiagCanais();
    bool LoadDiagAlarmes();
    bool LoadDiagStatusAlarmes();
    // Each channel asked for by tag (exact case) among its kind in the last channel read; an unknown tag
    // is passed over, an unknown kind ends the read with false.
    bool LoadDiagValores(T_mapa_canais canais);
    // Sets the device clock inside configuration mode (value 2), reading the PC clock right before the six
    // writes; the mode is left also after a failed write.
    bool SincronizarRelogio();
    // One read of a register every device answers.
    bool VerificarComunicacao();
    // The logging control word: false when it cannot be read or logging is off (bit 15); else bit 14
    // (logging may be started by a Modbus command), respectively bit 13 (ended).
    bool LerControleRegistrosBit14();
    bool LerControleRegistrosBit13();
    // Writes the command register: 1 starts logging, 2 ends it.
    bool EscreverComando(uint16_t comando);

    // The device clock as a date-time: a date that does not exist (month 13, 31 February) becomes
    // 30/12/2009, a time that does not exist (hour 24, minute 60) midnight, each on its own.
    static double ComporRelogioDispositivo(int32_t segundos, int32_t minutos, int32_t horas, int32_t dia, int32_t mes,
                                           int32_t ano);

    // What the last diagnostics reads left, also after a failed read.
    T_TDIAGINFOGERAL ObterDiagInfoGeral() const { return m_DiagInfoGeral; }
    T_TDIAGVALRGERAL ObterDiagValrGeral() const { return m_DiagValrGeral; }
    T_TDIAGINFOCANAL ObterDiagInfoCanal() const { return m_DiagInfoCanal; }
    T_TDIAGINFOALARM ObterDiagInfoAlarme() const { return m_DiagInfoAlarme; }
    T_mapa_valores ObterDiagValores() const { return m_MapaValores; }
    T_status_alarmes ObterDiagStatusAlarmes() const { return m_StatusAlarmes; }

    // The link every device operation uses; without one, reads succeed without traffic and writes fail.
    void DefinirComunicacao(class CGerenciadorComunicacao* comunicacao) { m_Comunicacao = comunicacao; }
    QString ObterTipoConexao() const { return m_TipoConexao; }

    // A channel reference's tag in the current copy ("" for none) and its range's kind (-1 for none).
    QString ObterNomeCanal(int referencia) const;
    int ObterTipoCanal(int referencia) const;

    // Section transfers. A read stores each value as it arrives and is false when any request failed (also
    // one whose fallback it went on with); with no link it is true and changes nothing. A write is false at
    // the first failed request, and without a link. A general-settings write sets the device clock first.
    // Remote channels: the table goes only while the current serial Modo is master, the polling settings
    // always. Virtual channels: a constant (a single on the device) is read with CasasDecimais decimals (at
    // most 18) or "NAN"/"INF"/"-INF", written back from those, any other non-number as 0.0; operands are
    // named after the current channel tables. Alarms: room for 32, a larger count is refused before
    // sending, a read of more takes 32 and is false. Logging: with logging off only the control word
    // travels; a moment the calendar cannot split is left out. Ethernet: ten recipient slots, more (SMTP
    // on) are refused before sending, a read takes ten.
    bool LoadInterfaceSerial();
    bool SaveInterfaceSerial(int32_t modo, int32_t endereco, int32_t baudRate, int32_t bitsParada, int32_t paridade);
    bool LoadConfigGerais();
    bool SaveConfigGerais(T_config_gerais registro);
    bool LoadInterfaceEthernet();
    bool SaveInterfaceEthernet(T_interf_ethernet registro);
    bool LoadCanaisAnalogicos();
    bool SaveCanaisAnalogicos(T_canais_analogicos registro);
    bool LoadCanaisDigitais();
    bool SaveCanaisDigitais(T_canais_digitais registro);
    bool LoadCanaisRemotos();
    bool SaveCanaisRemotos(T_canais_remotos registro);
    bool LoadCanaisVirtuais();
    bool SaveCanaisVirtuais(T_canais_virtuais registro);
    bool LoadRegistros();
    bool SaveRegistros(T_registros registro);
    bool LoadAlarmes();
    bool SaveAlarmes(T_alarmes registro);

    // The whole-configuration read's and write's own state: where they show progress and take texts from,
    // whether one runs, what an interrupted send left.
    CTransferenciaCompleta& Transferencia() { return *m_Transferencia; }
    const CTransferenciaCompleta& Transferencia() const { return *m_Transferencia; }

    // Reads the nine sections (logging before alarms), each from a new configuration's defaults so
    // nothing the device leaves out comes from the configuration open before. True when all nine were
    // read: the progress closes, the snapshot follows, the configuration counts as read from the device.
    // False without a link or while another transfer runs (nothing changed), or at a failed section: those
    // before it hold the device's values, snapshot and flag stay, the progress stays shown for the caller
    // to close. The link stays open.
    bool LoadConfiguracao();
    // Writes the current copy: the data-loss question when records may be lost (Yes: configuration mode
    // 2, else 1), configuration mode, the changed-sections mask (or logging restart), the nine sections
    // (alarms before logging), leaving configuration mode and closing the link. 1: all written, the
    // device left configuration mode, the link is closed, the snapshot equals the current copy. 0: failure,
    // the snapshot unchanged; the device may still be in configuration mode, the link then open for the
    // caller to leave and close (closed already when only the leaving failed). -1: the question was not
    // answered Yes; nothing was sent and no flag changed. The read-from-device flag is never changed; the
    // logging-restart flag is cleared once the mask was sent.
    int SaveConfiguracao();
    // Leaves configuration mode and closes the link, windows held as during a send; true when closed.
    bool SairModoConfiguracaoEDesconectar();
    // Register 861: the changed-sections mask, or 2 to restart logging.
    bool EscreverMascaraAlteracoes();
    bool EscreverMascaraReinicioRegistros();
    // Bits of the sections the device must take up again: 1 serial port (or the remote channels it
    // polls as master), 2 logging, 4 digital, 8 analog, 16 alarms, 32 Ethernet; all six when the
    // configuration was not read from the device.
    uint16_t CalcularMascaraAlteracoes() const;
    // True when a write may cost the device its logged records (the data-loss question is asked).
    bool VerificarPerdaRegistros() const;

private:
    template <typename T>
    bool Alterada(T T_configuracao::*secao) const {
        return !VerificarIgual(m_Atual.*secao, m_Instantaneo.*secao);
    }

    // One section's device transfer over the link (defined in transfer/Secoesdispositivo.h, beside the
    // Load and Save that run it): a read into the current copy's record `secao`, a write of `registro`.
    template <typename R, typename F>
    bool LerSecao(R T_configuracao::*secao, F transferir);
    template <typename R, typename F>
    bool EscreverSecao(R& registro, F transferir);

    CGerenciadorComunicacao* m_Comunicacao = nullptr;
    std::unique_ptr<CTransferenciaCompleta> m_Transferencia;
    CArquivoConfiguracao m_Arquivo;

    QString m_NomeArquivo;
    bool m_ConfiguracaoAberta = false;
    int32_t m_Origem = 0;
    bool m_LidaDoEquipamento = false;
    // "RS485" or "Ethernet", taken from the communication manager by every device operation.
    QString m_TipoConexao;
    bool m_ReinicioRegistros = false;

    T_configuracao m_Atual;
    T_configuracao m_Instantaneo;

    T_TDIAGINFOGERAL m_DiagInfoGeral;
    T_TDIAGVALRGERAL m_DiagValrGeral;
    T_TDIAGINFOCANAL m_DiagInfoCanal;
    T_mapa_valores m_MapaValores;
    T_TDIAGINFOALARM m_DiagInfoAlarme;
    T_status_alarmes m_StatusAlarmes{};
};
