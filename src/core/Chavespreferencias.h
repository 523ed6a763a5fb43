#pragma once
// Section and key names of the preferences file "Kolvanta2.pref". The names are written into the file as
// they stand. Values are texts; switches are "1" and "0".

#include <QLatin1String>
#include <QString>

inline constexpr QLatin1String ARQUIVO_PREFERENCIAS{"Kolvanta2.pref"};

// Application: folder of the last configuration file chosen (ends with "/").
inline constexpr QLatin1String SEC_APLICACAO{"SEC_APLICACAO"};
inline constexpr QLatin1String KEY_DIRETORIO{"KEY_DIRETORIO"};  // also in SEC_EXPORT

// Recent configuration files: five slots, KEY_RECENTE_1 to KEY_RECENTE_5 by number, oldest in slot 1; an empty
// value is a free slot.
inline constexpr QLatin1String SEC_RECENTES{"SEC_RECENTES"};
inline constexpr int NUM_RECENTES = 5;
inline QString ChaveRecente(int n) { return QStringLiteral("KEY_RECENTE_%1").arg(n); }

// Current language: the base name of its language file; empty means "PORTUGUESE".
inline constexpr QLatin1String SEC_IDIOMA{"SEC_IDIOMA"};
inline constexpr QLatin1String KEY_IDIOMA{"KEY_IDIOMA"};

// Start-up: the action ("0" none, "1" read the device, "2" open the last file, "3" download screen,
// "4" diagnostics screen) and the splash switch ("1" shown, "0" not; empty means shown).
inline constexpr QLatin1String SEC_PREFERENCIAS_ACAO{"SEC_PREFERENCIAS_ACAO"};
inline constexpr QLatin1String KEY_ACTION{"KEY_ACTION"};
inline constexpr QLatin1String KEY_SPLASH{"KEY_SPLASH"};

// Serial (RS485) link of the connection dialog.
inline constexpr QLatin1String SEC_INTERFACESERIAL{"SEC_INTERFACESERIAL"};
inline constexpr QLatin1String KEY_SERHABILITADO{"KEY_SERHABILITADO"};
inline constexpr QLatin1String KEY_SERNOMECONEXAO{"KEY_SERNOMECONEXAO"};  // always "SEMNOME"
inline constexpr QLatin1String KEY_SERPORTACOM{"KEY_SERPORTACOM"};
inline constexpr QLatin1String KEY_SERBAUDRATE{"KEY_SERBAUDRATE"};
inline constexpr QLatin1String KEY_TIMEOUT{"KEY_TIMEOUT"};
inline constexpr QLatin1String KEY_SERPARIDADE{"KEY_SERPARIDADE"};
inline constexpr QLatin1String KEY_SERBITSPARADA{"KEY_SERBITSPARADA"};

// Ethernet link of the connection dialog.
inline constexpr QLatin1String SEC_INTERFACEETH{"SEC_INTERFACEETH"};
inline constexpr QLatin1String KEY_ETHHABILITADO{"KEY_ETHHABILITADO"};
inline constexpr QLatin1String KEY_ETHNOMECONEXAO{"KEY_ETHNOMECONEXAO"};  // always "SEMNOME"
inline constexpr QLatin1String KEY_ETHENDIP{"KEY_ETHENDIP"};
inline constexpr QLatin1String KEY_ETHPORTA{"KEY_ETHPORTA"};
inline constexpr QLatin1String KEY_ETHINTERVALO{"KEY_ETHINTERVALO"};
inline constexpr QLatin1String KEY_ETHTIMEOUT{"KEY_ETHTIMEOUT"};

// USB (virtual COM port) link of the connection dialog.
inline constexpr QLatin1String SEC_INTERFACEUSB{"SEC_INTERFACEUSB"};
inline constexpr QLatin1String KEY_USBHABILITADO{"KEY_USBHABILITADO"};
inline constexpr QLatin1String KEY_USBNOMECONEXAO{"KEY_USBNOMECONEXAO"};  // always "SEMNOME"
inline constexpr QLatin1String KEY_USBPORTA{"KEY_USBPORTA"};

// Diagnostics trend chart, pens 1 to 6 by number: pen colours (number texts, KEY_CORPENA1 to KEY_CORPENA6) and
// pen channel tags (KEY_TAGPENA1 to KEY_TAGPENA6).
inline constexpr QLatin1String SEC_DIAGNOSTICO{"SEC_DIAGNOSTICO"};
inline QString ChaveCorPena(int n) { return QStringLiteral("KEY_CORPENA%1").arg(n); }
inline QString ChaveTagPena(int n) { return QStringLiteral("KEY_TAGPENA%1").arg(n); }

// Data download: the folders last used, and the decimal places last chosen in the browser wizard (the
// browser panel, which has no choice of its own, shows the table and the chart with them).
inline constexpr QLatin1String SEC_COLETA{"SEC_COLETA"};
inline constexpr QLatin1String KEY_NOMEPASTA{"KEY_NOMEPASTA"};
inline constexpr QLatin1String KEY_NOMEPASTA_COLETA{"KEY_NOMEPASTA_COLETA"};
inline constexpr QLatin1String KEY_CASASDECIMAIS{"KEY_CASASDECIMAIS"};

// Export hand-over: the keys the export program reads (KEY_DIRETORIO as above: the export dialog's folder).
// Their values and meaning are described once in core/Arquivosexportacao.h, which both sides use.
inline constexpr QLatin1String SEC_EXPORT{"SEC_EXPORT"};
inline constexpr QLatin1String KEY_NOMEDESTINO{"KEY_NOMEDESTINO"};      // destination path
inline constexpr QLatin1String KEY_EXTENSAO{"KEY_EXTENSAO"};            // format code
inline constexpr QLatin1String KEY_INCLUIMILI{"KEY_INCLUIMILI"};        // "0" with milliseconds, "1" without
inline constexpr QLatin1String KEY_SEPARACOLUNA{"KEY_SEPARACOLUNA"};    // "1" milliseconds in their own column
inline constexpr QLatin1String KEY_NOMESEPARATOR{"KEY_NOMESEPARATOR"};  // one character before the milliseconds
inline constexpr QLatin1String KEY_LANGUAGE{"KEY_LANGUAGE"};            // language name of the headings
inline constexpr QLatin1String KEY_NUM_ARQUIVOS{"KEY_NUM_ARQUIVOS"};    // how many numbered data files

// Not of the preferences file: the report settings file "Pellandra.rpf" in the data folder, which the
// report program reads, has this one section.
inline constexpr QLatin1String SEC_RELATORIO{"Relatorio"};
inline constexpr QLatin1String KEY_REL_IDIOMA{"IdiomaAplicacao"};
inline constexpr QLatin1String KEY_REL_DESTINO{"Destino"};
inline constexpr QLatin1String KEY_REL_RESPONSAVEL{"Responsavel"};
inline constexpr QLatin1String KEY_REL_TITULO{"Titulo"};
inline constexpr QLatin1String KEY_REL_EMPRESA{"Empresa"};
inline constexpr QLatin1String KEY_REL_CASASDECIMAIS{"CasasDecimais"};
inline constexpr QLatin1String KEY_REL_ARQUIVOLOGO{"ArquivoLogo"};
