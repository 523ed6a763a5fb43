#pragma once
// The one place where the program keeps a device configuration: the current copy (what the editor stores
// into and what files and the device are written from and read into), the snapshot (the configuration as
// last loaded from a file, read from the device or sent to it), the file name, the state flags and what
// the diagnostics reads take from the device.
//
// Everything goes in and out by value: no operation hands out a reference into the current copy or the
// snapshot. The snapshot is written only by a successful file load, device read or device write, each
// through ConfirmarInstantaneo(); those operations, the device section transfers and the diagnostics reads
// are methods of this class defined in their own source files (config/, transfer/, diagnostics/).

#include "config/Registrosconfiguracao.h"
#include "config/Registrosdiagnostico.h"

#include <QString>

#include <cstdint>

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

    // What the last diagnostics reads left, also after a failed read.
    T_TDIAGINFOGERAL ObterDiagInfoGeral() const;
    T_TDIAGVALRGERAL ObterDiagValrGeral() const;
    T_TDIAGINFOCANAL ObterDiagInfoCanal() const;
    T_TDIAGINFOALARM ObterDiagInfoAlarme() const;
    T_mapa_valores ObterDiagValores() const;
    T_status_alarmes ObterDiagStatusAlarmes() const;

    // --- Device transfer: general settings, serial interface, analog, digital and remote channels ---

    // --- Device transfer: virtual channels, alarms, logging settings, Ethernet interface ---

    // --- Device transfer: the whole configuration ---

private:
    friend class TstGerenciadorConfiguracao;
    friend class TstArquivoConfiguracao;

    // The snapshot becomes a copy of the whole current copy. Called only after a successful file load,
    // device read or device write.
    void ConfirmarInstantaneo();

    QString m_NomeArquivo;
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
