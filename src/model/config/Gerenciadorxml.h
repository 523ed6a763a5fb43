#pragma once
// The configuration file (.KVZ): one device configuration as one XML document.
//
//   CONFIGURACAO
//     HEADER file_version="1.0.0" date="dd/MM/yyyy"      (the version is read to warn of newer files)
//     DISPOSITIVOS > Serie_Veltracordo > Veltracordo
//       CONFIGURACOES_GERAIS, INTERFACE_SERIAL, INTERFACE_ETHERNET, CANAIS_ANALOGICOS, CANAIS_DIGITAIS,
//       CANAIS_REMOTOS, CANAIS_VIRTUAIS, REGISTROS, ALARMES
//
// Every value is one element named after its record field, with the attributes "type" and then "size"
// (part of the format, written always and never read), and the value as its text. Lists are
// container elements whose children are taken by position, whatever their names.
//
// Writing is all or nothing: the file's text is made in memory and replaces the file in one step, so a
// failed save leaves the file as it was. Reading is forgiving value by value: a value whose element is
// missing or whose text does not convert takes a fixed fallback (not the default of a new configuration);
// a missing section or list leaves its record or entries as they were. A text that is there and does not
// convert (a word, or a number the field cannot hold, such as 1e40 for a 32-bit real) is reported, never
// replaced silently. A value is read from the first element of its name among its record's children,
// wherever it stands; other elements are passed over.
//
// The whole file is read and written as a stream (CLeitorXML, QXmlStreamWriter), never as a document
// tree: reading keeps only what the records take, so a file costs the memory of its text and of what the
// device can hold, however much more it carries. The section writers and readers below work on a
// document (CXML) with the same steps and the same reader, and so agree with the whole file's.
//
// A file holds no more than the device can take: list children beyond the room of a record's table or
// of the device (ten recipients) are passed over without being collected, a count of alarms in use is
// kept within the alarms the file holds, and every text the device keeps is cut to the device's room
// for it. Whatever was left out or replaced is reported once per file (T_avisos_arquivo), as is a file
// written by a newer program than this one.
//
// Numbers: reals are written with the user's decimal separator (as the format has always had it),
// calibration points always with ","; on reading either separator is accepted and neither is ever taken
// as digit grouping, so a file written under either regional setting reads back the same values.
//
// The class keeps no state; every whole-file operation reads or writes the file on its own.

#include "config/Dadosconfiguracao.h"
#include "core/Escritorxml.h"

class CGerenciadorXML {
public:
    static const QString NomeDispositivo;  // the only device element the program writes

    // Builds the document from the nine records and replaces the file with it. False when the document
    // could not be built or the file could not be written; the file then keeps its former content, and
    // `erro` (when given) gets the file's name and the system's reason.
    bool SalvarArquivoConfiguracao(const QString& arquivo, T_config_gerais configGerais,
                                   T_interf_serial interfaceSerial, T_interf_ethernet interfaceEthernet,
                                   T_canais_analogicos canaisAnalogicos, T_canais_digitais canaisDigitais,
                                   T_canais_remotos canaisRemotos, T_canais_virtuais canaisVirtuais,
                                   T_registros registros, T_alarmes alarmes) const;
    bool SalvarArquivoConfiguracao(const QString& arquivo, const T_configuracao& configuracao,
                                   QString* erro = nullptr) const;

    // Reads the file into the nine records, section by section. True when the file is XML and holds
    // CONFIGURACAO > DISPOSITIVOS > Serie_Veltracordo > Veltracordo, whatever the sections hold; false
    // otherwise, with every record untouched and `erro` (when given) the file's name and why: the system's
    // reason, the XML reader's (with the line and column where it has them), or the element missing.
    bool CarregarArquivoConfiguracao(const QString& arquivo, T_config_gerais& configGerais,
                                     T_interf_serial& interfaceSerial, T_interf_ethernet& interfaceEthernet,
                                     T_canais_analogicos& canaisAnalogicos, T_canais_digitais& canaisDigitais,
                                     T_canais_remotos& canaisRemotos, T_canais_virtuais& canaisVirtuais,
                                     T_registros& registros, T_alarmes& alarmes,
                                     T_avisos_arquivo* avisos = nullptr) const;
    bool CarregarArquivoConfiguracao(const QString& arquivo, T_configuracao& configuracao,
                                     T_avisos_arquivo* avisos = nullptr, QString* erro = nullptr) const;

    // Building blocks of the writer. CriarNoDispositivo appends Serie_Veltracordo to DISPOSITIVOS and the
    // device element to it, and returns Serie_Veltracordo's child list (an empty list on failure).
    // CriarSecoes appends the nine empty sections to the device element found in that list.
    QDomNodeList CriarNoDispositivo(CXML& documento, const QDomNode& dispositivos, const QString& nome) const;
    bool CriarSecoes(CXML& documento, const QDomNodeList& filhosFamilia, const QString& nome) const;

    // Per section: the writer appends the values to the (already created) section element of the device
    // element `nomeDispositivo`; the reader reads the section among the device element's children, false
    // with the record untouched when it is missing; `cortado`, when given, is set when a list held more
    // entries than there is room for.
    bool SalvarSecaoConfigGerais(CXML& documento, const QDomNodeList& filhosFamilia, const QString& nomeDispositivo,
                                 T_config_gerais registro) const;
    bool CarregarSecaoConfigGerais(CXML& documento, const QDomNodeList& filhosDispositivo,
                                   T_config_gerais& registro) const;
    bool SalvarSecaoInterfaceSerial(CXML& documento, const QDomNodeList& filhosFamilia, const QString& nomeDispositivo,
                                    T_interf_serial registro) const;
    bool CarregarSecaoInterfaceSerial(CXML& documento, const QDomNodeList& filhosDispositivo,
                                      T_interf_serial& registro) const;
    bool SalvarSecaoInterfaceEthernet(CXML& documento, const QDomNodeList& filhosFamilia,
                                      const QString& nomeDispositivo, T_interf_ethernet registro) const;
    bool CarregarSecaoInterfaceEthernet(CXML& documento, const QDomNodeList& filhosDispositivo,
                                        T_interf_ethernet& registro, bool* cortado = nullptr) const;
    bool SalvarSecaoCanaisAnalogicos(CXML& documento, const QDomNodeList& filhosFamilia, const QString& nomeDispositivo,
                                     T_canais_analogicos registro) const;
    bool CarregarSecaoCanaisAnalogicos(CXML& documento, const QDomNodeList& filhosDispositivo,
                                       T_canais_analogicos& registro, bool* cortado = nullptr) const;
    bool SalvarSecaoCanaisDigitais(CXML& documento, const QDomNodeList& filhosFamilia, const QString& nomeDispositivo,
                                   T_canais_digitais registro) const;
    bool CarregarSecaoCanaisDigitais(CXML& documento, const QDomNodeList& filhosDispositivo,
                                     T_canais_digitais& registro, bool* cortado = nullptr) const;
    bool SalvarSecaoCanaisRemotos(CXML& documento, const QDomNodeList& filhosFamilia, const QString& nomeDispositivo,
                                  T_canais_remotos registro) const;
    bool CarregarSecaoCanaisRemotos(CXML& documento, const QDomNodeList& filhosDispositivo, T_canais_remotos& registro,
                                    bool* cortado = nullptr) const;
    bool SalvarSecaoCanaisVirtuais(CXML& documento, const QDomNodeList& filhosFamilia, const QString& nomeDispositivo,
                                   T_canais_virtuais registro) const;
    bool CarregarSecaoCanaisVirtuais(CXML& documento, const QDomNodeList& filhosDispositivo,
                                     T_canais_virtuais& registro, bool* cortado = nullptr) const;
    bool SalvarSecaoRegistros(CXML& documento, const QDomNodeList& filhosFamilia, const QString& nomeDispositivo,
                              T_registros registro) const;
    bool CarregarSecaoRegistros(CXML& documento, const QDomNodeList& filhosDispositivo, T_registros& registro,
                                bool* cortado = nullptr) const;
    bool SalvarSecaoAlarmes(CXML& documento, const QDomNodeList& filhosFamilia, const QString& nomeDispositivo,
                            T_alarmes registro) const;
    bool CarregarSecaoAlarmes(CXML& documento, const QDomNodeList& filhosDispositivo, T_alarmes& registro,
                              bool* cortado = nullptr) const;

    // Value conversions of the file. Each returns false, leaving `valor` as it was, for a text that is
    // not a value of its kind.
    // Whole number in decimal: blanks around it, an optional sign, digits; within the field's range.
    static bool ConverterInteiro(const QString& texto, int32_t& valor);
    static bool ConverterInteiro16(const QString& texto, int16_t& valor);
    // A number: zero is false, any other number true; also the words true and false.
    static bool ConverterBooleano(const QString& texto, bool& valor);
    // A real number with "." or "," as decimal separator (never digit grouping), an optional exponent
    // ("E" or "e", any sign, any number of digits), or NAN / INF / -INF.
    static bool ConverterReal(const QString& texto, double& valor);
    // The same, then the nearest single-precision value; false beyond the single-precision range.
    static bool ConverterRealSimples(const QString& texto, float& valor);
    // A date-time: a finite number of days (either separator), else a date and/or time of day in the
    // program's date and time format.
    static bool ConverterDataHora(const QString& texto, double& valor);
};
