#pragma once
// The one place where the program keeps a device configuration: the current copy (what the editor stores
// into and what files and the device are written from and read into), the snapshot (the configuration as
// last loaded from a file, read from the device or sent to it), the file name, the state flags and what
// the diagnostics reads take from the device.
//
// Everything goes in and out by value: no operation hands out a reference into the current copy or the
// snapshot. The snapshot is written only by a successful file load, device read or device write, each
// through ConfirmarInstantaneo(). The file is CGerenciadorXML's (config/Gerenciadorxml.h) and the section
// transfers are CTransferenciaSecoes' (transfer/Transferenciasecoes.h), each over this manager; the
// methods here that name them are thin wrappers. The whole transfer and the diagnostics reads are
// methods of this class defined in their own source files (transfer/, diagnostics/).

#include "config/Dadosconfiguracao.h"
#include "config/Dadosdiagnostico.h"
#include "lang/Mapamensagens.h"
#include "transfer/Progressotransferencia.h"

#include <QString>

#include <cstdint>
#include <functional>

class CGerenciadorConfiguracao {
public:
    CGerenciadorConfiguracao();
    ~CGerenciadorConfiguracao();
    CGerenciadorConfiguracao(const CGerenciadorConfiguracao&) = delete;
    CGerenciadorConfiguracao& operator=(const CGerenciadorConfiguracao&) = delete;

    // Empties the file name, clears every flag and sets the defaults of a new configuration; the
    // snapshot stays as it was.
    bool Reiniciar();
    // Sets every field of the current copy to the default of a new configuration (the recipient list
    // emptied); the snapshot, the file name and the flags stay as they were.
    bool ConfiguracaoPadrao();

    void DefinirNomeArquivo(const QString& nome);
    QString ObterNomeArquivo() const;
    void DefinirConfiguracaoAberta(bool aberta);
    bool ObterConfiguracaoAberta() const;
    // True when the snapshot holds a configuration read from the device.
    bool ObterLidaDoEquipamento() const;
    // 0 before a device read, 2 for a new configuration; kept for the record, nothing reads it.
    void DefinirOrigem(int32_t origem);
    // The user asked that the next device write restart logging.
    void DefinirReinicioRegistros(bool reiniciar);

    // Per section: a copy of the current record; the setter keeps its own copy; the undo copies the
    // snapshot's record over the current one (always, also when the caller only wants to look at it) and
    // returns it; the check hook accepts every record.
    T_config_gerais ObterConfigGerais() const;
    void DefinirConfigGerais(T_config_gerais registro);
    T_config_gerais DesfazerConfigGerais();
    bool VerificarConfigGerais(T_config_gerais registro) const;

    T_interf_serial ObterInterfaceSerial() const;
    void DefinirInterfaceSerial(T_interf_serial registro);
    T_interf_serial DesfazerInterfaceSerial();
    bool VerificarInterfaceSerial(T_interf_serial registro) const;

    T_interf_ethernet ObterInterfaceEthernet() const;
    void DefinirInterfaceEthernet(T_interf_ethernet registro);
    T_interf_ethernet DesfazerInterfaceEthernet();
    bool VerificarInterfaceEthernet(T_interf_ethernet registro) const;

    T_canais_analogicos ObterCanaisAnalogicos() const;
    void DefinirCanaisAnalogicos(T_canais_analogicos registro);
    T_canais_analogicos DesfazerCanaisAnalogicos();
    bool VerificarCanaisAnalogicos(T_canais_analogicos registro) const;

    T_canais_digitais ObterCanaisDigitais() const;
    void DefinirCanaisDigitais(T_canais_digitais registro);
    T_canais_digitais DesfazerCanaisDigitais();
    bool VerificarCanaisDigitais(T_canais_digitais registro) const;

    T_canais_remotos ObterCanaisRemotos() const;
    void DefinirCanaisRemotos(T_canais_remotos registro);
    T_canais_remotos DesfazerCanaisRemotos();
    bool VerificarCanaisRemotos(T_canais_remotos registro) const;

    T_canais_virtuais ObterCanaisVirtuais() const;
    void DefinirCanaisVirtuais(T_canais_virtuais registro);
    T_canais_virtuais DesfazerCanaisVirtuais();
    bool VerificarCanaisVirtuais(T_canais_virtuais registro) const;

    T_registros ObterRegistros() const;
    void DefinirRegistros(T_registros registro);
    T_registros DesfazerRegistros();
    bool VerificarRegistros(T_registros registro) const;

    T_alarmes ObterAlarmes() const;
    void DefinirAlarmes(T_alarmes registro);
    T_alarmes DesfazerAlarmes();
    bool VerificarAlarmes(T_alarmes registro) const;

    // A copy of the snapshot, to look at (the undo of a section is what puts it back).
    T_configuracao ObterInstantaneo() const { return m_Instantaneo; }

    // Change tests: true when the section of the current copy differs from the snapshot's. They mean
    // something only when the snapshot was read from the device (ObterLidaDoEquipamento).
    bool VerificarAlteracaoRegistros() const;
    // Only with the current serial port in master mode; the four polling settings are not compared.
    bool VerificarAlteracaoCanaisRemotos() const;
    bool VerificarAlteracaoCanaisAnalogicos() const;
    bool VerificarAlteracaoCanaisDigitais() const;
    bool VerificarAlteracaoCanaisVirtuais() const;
    // The daily upload time is compared to the second.
    bool VerificarAlteracaoInterfaceEthernet() const;

    // The configuration file named by the file name. SalvarArquivo writes the records given (not the
    // current copy) and changes no record or flag; false means the file was not written and keeps its
    // former content. CarregarArquivo reads the file into the current copy and, on success, makes the
    // snapshot a copy of it and clears the read-from-device flag; on false nothing changed.
    // VerificarArquivoGravavel tells whether the file can be written there, without touching the file
    // itself or leaving anything behind.
    bool SalvarArquivo(T_config_gerais configGerais, T_interf_serial interfaceSerial,
                       T_interf_ethernet interfaceEthernet, T_canais_analogicos canaisAnalogicos,
                       T_canais_digitais canaisDigitais, T_canais_remotos canaisRemotos,
                       T_canais_virtuais canaisVirtuais, T_registros registros, T_alarmes alarmes);
    bool SalvarArquivo(const T_configuracao& configuracao);
    bool CarregarArquivo();
    bool VerificarArquivoGravavel();
    // What the last successful CarregarArquivo had to tell: something the device cannot hold was left
    // out, or the file comes from a newer program. TextoAvisosArquivo gives the one message that says so
    // (empty when there is nothing to say), for the screen that opened the file to show once.
    T_avisos_arquivo ObterAvisosArquivo() const { return m_AvisosArquivo; }
    static QString TextoAvisosArquivo(const T_avisos_arquivo& avisos, const MapaMensagens& mensagens);

    // --- Diagnostics: what a running device shows ---

    // Each read takes the link kind from the communication manager and, over an open link, renews its
    // record field by field in the device's order; a failed request ends it with false and the fields
    // before it keep their new values. No operation repeats a request or tells the user anything.
    // Without a link nothing is sent: the reads of identity, status and live values, the link test and
    // the two logging-control bits give false; the alarm states, the clock setting and the command give
    // true. LoadDiagCanais and LoadDiagAlarmes go through the section reads above, so the current copy's
    // serial port, channel and alarm sections become the device's.
    bool LoadDiagInfoGeral();
    bool LoadDiagValrGeral();
    bool LoadDiagCanais();
    bool LoadDiagAlarmes();
    bool LoadDiagStatusAlarmes();
    // Empties the live values and reads those of the channels asked for, each looked up by tag (exact
    // case) among the channels of its kind in the last channel read, enabled or not. A tag no channel of
    // its kind bears is passed over; a kind that is none of the four ends the read with false.
    bool LoadDiagValores(T_mapa_canais canais);
    // Sets the device clock from the PC clock inside configuration mode (value 2). The PC clock is read
    // once the mode is entered, right before the six writes; configuration mode is left also when a
    // write failed, which still makes the result false.
    bool SincronizarRelogio();
    // One read of a register every device answers; true when it came back.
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
    T_TDIAGINFOGERAL ObterDiagInfoGeral() const;
    T_TDIAGVALRGERAL ObterDiagValrGeral() const;
    T_TDIAGINFOCANAL ObterDiagInfoCanal() const;
    T_TDIAGINFOALARM ObterDiagInfoAlarme() const;
    T_mapa_valores ObterDiagValores() const;
    T_status_alarmes ObterDiagStatusAlarmes() const;

    // --- Device transfer: general settings, serial interface, analog, digital and remote channels ---

    // The communication manager whose link every device operation uses; the application object wires it
    // once. Without one, every device operation sees no link (reads succeed without traffic, writes fail).
    void DefinirComunicacao(class CGerenciadorComunicacao* comunicacao) { m_Comunicacao = comunicacao; }
    CGerenciadorComunicacao* ObterComunicacao() const { return m_Comunicacao; }
    // The link kind that the last device operation took from the communication manager.
    QString ObterTipoConexao() const { return m_TipoConexao; }

    // Channel references (transfer/Referenciascanais.h): the tag of the channel a reference names, from
    // the current copy, enabled or not ("" when it names none); the kind of the range it falls in, or -1.
    QString ObterNomeCanal(int referencia) const;
    int ObterTipoCanal(int referencia) const;

    // Section transfers. A read stores each value into the current copy as it arrives and returns false
    // when any of its requests failed (also those whose fallback it stored and went on with); with no link
    // it returns true and changes nothing. A write sends its record and returns false at the first failed
    // request, and without a link. Device clock first: every general-settings write sets it from the PC.
    bool LoadConfigGerais();
    bool SaveConfigGerais(T_config_gerais registro);
    bool LoadInterfaceSerial();
    bool SaveInterfaceSerial(int32_t modo, int32_t endereco, int32_t baudRate, int32_t bitsParada, int32_t paridade);
    bool LoadCanaisAnalogicos();
    bool SaveCanaisAnalogicos(T_canais_analogicos registro);
    bool LoadCanaisDigitais();
    bool SaveCanaisDigitais(T_canais_digitais registro);
    // The channel table goes only while the current serial Modo is master; the four polling settings always.
    bool LoadCanaisRemotos();
    bool SaveCanaisRemotos(T_canais_remotos registro);

private:
    CGerenciadorComunicacao* m_Comunicacao = nullptr;

public:
    // --- Device transfer: virtual channels, alarms, logging settings, Ethernet interface ---

    // Virtual channels. A constant channel (operator 1) keeps its constant as decimal text in Canal2; the
    // device holds it as a single. A read gives it with CasasDecimais decimals (at most 18), and "NAN",
    // "INF" or "-INF" for the values that are no number; a write takes those three back, and any text
    // that is no number as 0.0. The read names the operands after the current channel tables.
    bool LoadCanaisVirtuais();
    bool SaveCanaisVirtuais(T_canais_virtuais registro);
    // Alarms. The device has room for 32: a write with a count above 32 is refused before anything is
    // sent; a read of a device count above 32 reads the first 32 and returns false.
    bool LoadAlarmes();
    bool SaveAlarmes(T_alarmes registro);
    // Logging settings. With logging off only the control word travels. A start or stop moment that the
    // calendar cannot split is left out of the write without failing it.
    bool LoadRegistros();
    bool SaveRegistros(T_registros registro);
    // Ethernet interface and network services. The device has ten recipient slots: a write with more
    // recipients (SMTP on) is refused before anything is sent; a read takes at most ten.
    bool LoadInterfaceEthernet();
    bool SaveInterfaceEthernet(T_interf_ethernet registro);

    // --- Device transfer: the whole configuration ---

    // Where the whole read and write show their progress and take their texts from (a fresh copy of the
    // current message table at the start of each, so a language switch in between is followed). The
    // application object wires both once; without them nothing is shown and every text is empty.
    void DefinirProgresso(T_progresso_transferencia progresso) { m_Progresso = std::move(progresso); }
    T_progresso_transferencia ObterProgresso() const { return m_Progresso; }
    void DefinirFonteMensagens(std::function<MapaMensagens()> fonte) { m_FonteMensagens = std::move(fonte); }

    // Reads the nine sections from the device into the current copy (the logging settings before the
    // alarms), showing the progress. Each section starts from a new configuration's defaults right before
    // its read, so what the device does not give (the logins of a service that is off, the tags of
    // disabled channels) never comes from the configuration open before. True when all nine were read:
    // the progress is closed, the snapshot becomes a copy of the current copy and the configuration
    // counts as read from the device. False without an open link (nothing sent, nothing changed), while
    // another transfer runs, and when a section failed or an error stopped the read: the sections read
    // before it hold the device's values, those after it what they held, the snapshot and the
    // read-from-device flag stay as they were, and after a failed section the progress stays shown for
    // the caller to close. The link stays open in every case.
    bool LoadConfiguracao();
    // Writes the current copy to the device: the data-loss question when logged records may be lost
    // (VerificarPerdaRegistros; Yes enters configuration mode with the value 2, otherwise 1), entry into
    // configuration mode, the changed-sections mask (or the logging restart), the nine sections (the
    // alarms before the logging settings), leaving configuration mode and closing the link.
    //  1: all written, the device left configuration mode, the link is closed, the snapshot now equals
    //     the current copy.
    //  0: failure; the snapshot is unchanged. The device may still be in configuration mode: the link
    //     stays open for the caller to leave and close, except when only the leaving failed, where it is
    //     closed already.
    // -1: the question was not answered Yes; nothing was sent and no flag changed.
    // The read-from-device flag is never changed; the logging-restart flag is cleared once the mask was sent.
    int SaveConfiguracao();
    // After a send that failed (0) once the device had taken part of the configuration: what it now holds,
    // for the user (the sections written in full, the one written in part, and that the device keeps a
    // mixed configuration until the next complete send). Empty when nothing of the configuration reached
    // the device, and after any other outcome.
    // Leaves configuration mode and closes the link (after a failed send, or when the editor closes), the
    // windows held as during a send. True when the link was closed.
    bool SairModoConfiguracaoEDesconectar();
    QString ObterAvisoEnvioInterrompido() const { return m_AvisoEnvioInterrompido; }
    // The changed-sections mask (CalcularMascaraAlteracoes) to register 861; the result of that request.
    bool EscreverMascaraAlteracoes();
    // Tells the device to restart logging: 2 to register 861.
    bool EscreverMascaraReinicioRegistros();
    // Bits of the sections the device must take up again: 1 serial port (or the remote channels it
    // polls as master), 2 logging, 4 digital, 8 analog, 16 alarms, 32 Ethernet; all six when the
    // configuration was not read from the device.
    uint16_t CalcularMascaraAlteracoes() const;
    // True when a write may cost the device its logged records (the data-loss question is asked).
    bool VerificarPerdaRegistros() const;
    // A whole read or write is running (the message loop runs between its steps).
    bool VerificarTransferenciaEmCurso() const { return m_TransferenciaEmCurso; }

private:
    friend class CTransferenciaEmCurso;
    friend class CTransferenciaSecoes;
    std::function<MapaMensagens()> m_FonteMensagens;
    T_progresso_transferencia m_Progresso;
    QString m_AvisoEnvioInterrompido;
    MapaMensagens m_Mensagens;
    bool m_TransferenciaEmCurso = false;

private:
    friend class TstGerenciadorConfiguracao;
    friend class TstArquivoConfiguracao;

    // The snapshot becomes a copy of the whole current copy. Called only after a successful file load,
    // device read or device write.
    void ConfirmarInstantaneo();

    QString m_NomeArquivo;
    T_avisos_arquivo m_AvisosArquivo;
    bool m_ConfiguracaoAberta = false;
    int32_t m_Origem = 0;
    bool m_LidaDoEquipamento = false;
    // Link kind of the open device link ("RS485" or "Ethernet"), taken from the communication manager by
    // every device operation before it talks to the device.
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
