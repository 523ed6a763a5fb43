/*
 * VeltracordoNG: the download library of the Veltracordo data logger.
 *
 * It takes the logged records off a device (Modbus RTU over a serial port, Modbus TCP over Ethernet) or out
 * of a folder copied off the device, keeps them in collection folders, and reads them back as channels,
 * blocks and samples. This header is the whole contract between the library and its callers: the entry
 * points with their types, the records that cross the boundary, and the result codes. It is plain C so that
 * any caller can use it; the program loads the library at run time and looks the entries up by name.
 *
 * Types. Every argument has a fixed width: integers are int32_t unless a narrower type is named; a boolean is
 * a uint8_t, nonzero for true; a date-time is a double holding the days since 30 December 1899, its fraction
 * being the time of day (the device's own wall-clock time, no time zone). Texts are 8-bit and NUL-terminated;
 * folder texts are file-system paths of any length (the library never cuts one: a path the system refuses
 * fails the call); device texts (tag, channel names) are Windows-1252.
 *
 * Threads. A download may run on a thread of its own while another thread asks GetProgressPercentage; that
 * entry may be called at any time from any thread. Every other entry is to be called from one thread at a
 * time: an entry called while a download is running on another thread does nothing and fails (Init and
 * Destroy wait for the download to end).
 *
 * Memory. The library owns the channel elements and the samples. The caller may read the elements (and write
 * their `selecionado` byte) until the next LookForAvailableChannels, and read a block's samples until the
 * next GatherData. Nothing the library returns is freed by the caller.
 *
 * Collection folders. A download stores the records in the destination folder's subfolder named after the
 * device's serial number in decimal ("<destination>/1234"); that folder is what the reading entries take as
 * "collection folder" and "serial". DownloadFromFolder reads such a serial-number folder (one copied to a
 * USB stick, say) and never changes or deletes anything in it.
 *
 * Devices. A download holds its device on this machine from before it sends the device anything until its
 * erase is done, whatever collection folder it writes to: a second download of the same serial number (another
 * program, over another port, of any user) gives COLETA_COLECAO_OCUPADA at once. The lock is an advisory lock
 * (flock) on the file "veltracordo-<serial>.trava" in /run/lock, or in the folder that the environment variable
 * VELTRACORDONG_PASTA_TRAVAS names (the names below): a caller told COLETA_COLECAO_OCUPADA may learn there who
 * holds the device, since the kernel's table of locks names the process holding that file's lock (a process of
 * another pid namespace, such as the machine's own beside a container, is not named there; nor is its lock
 * listed). A lock file another user made that this user may not open gives COLETA_TRAVA_INACESSIVEL at once.
 *
 * Reasons. A failure that lies in a file (a collection that cannot be read or written, a lock that cannot be
 * taken) is also said on standard error, one line naming the file and why: a code cannot name them. A lock that
 * another download holds, or another user's lock file that this one may not open, is no failure of a file: the
 * code alone says it, and the caller says who holds it (or whose the file is), in its own words.
 */
#ifndef VELTRACORDONG_H
#define VELTRACORDONG_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#define VELTRACORDONG_STATIC_ASSERT static_assert
#else
#define VELTRACORDONG_STATIC_ASSERT _Static_assert
#endif

/* File name of the library; the program loads it from its own folder only. */
#define VELTRACORDONG_ARQUIVO "libVeltracordoNG.so"

/* The device's lock file: VELTRACORDONG_PREFIXO_TRAVA, the serial number in decimal and
 * VELTRACORDONG_SUFIXO_TRAVA, in the folder that the environment variable VELTRACORDONG_VARIAVEL_PASTA_TRAVAS names
 * when it is set and not empty, else in VELTRACORDONG_PASTA_TRAVAS_PADRAO. */
#define VELTRACORDONG_PASTA_TRAVAS_PADRAO "/run/lock"
#define VELTRACORDONG_VARIAVEL_PASTA_TRAVAS "VELTRACORDONG_PASTA_TRAVAS"
#define VELTRACORDONG_PREFIXO_TRAVA "veltracordo-"
#define VELTRACORDONG_SUFIXO_TRAVA ".trava"

/* ---------------------------------------------------------------------------------------------------------
 * Result codes of the download entries (DownloadFlash, DownloadWholeSD, DownloadSD, DownloadFromFolder).
 * A download either stores every record it took or none: on any code but 1 (and -1 and -10, see below) the
 * collection folder is as it was before the call.
 */
#define COLETA_SUCESSO 1                  /* every record stored */
#define COLETA_ERRO_APAGAR (-1)           /* records stored, but not every record read was erased from the device */
#define COLETA_MEMORIA_VAZIA (-2)         /* the memory (or the source folder) holds no record */
#define COLETA_ERRO_COMUNICACAO (-3)      /* no link, or the device stopped answering */
#define COLETA_MEMORIA_AUSENTE (-4)       /* the memory asked for is not there (no SD card) */
#define COLETA_SEM_REGISTROS_PERIODO (-5) /* records there, none in the period asked for */
/* -6 is left to callers: they report an error raised around the call with it. */
#define COLETA_ERRO_PASTA (-7)         /* the collection folder could not be created, written or read */
#define COLETA_ARGUMENTO_INVALIDO (-8) /* a missing text, a serial number of 0, a source that is no collection */
#define COLETA_OCUPADA (-9)            /* another call (of this program) is running */
/* every record of the period stored; erase asked for, but the memory kept: the period did not hold all of it */
#define COLETA_MEMORIA_MANTIDA (-10)
/* another download of the same device is running on this machine (into any collection folder), or another
 * download or import (another program) is writing the same collection: nothing stored, nothing erased, nothing
 * sent to the device; the call does not wait for the other to end */
#define COLETA_COLECAO_OCUPADA (-11)
/* the record window changed under the read: another reader (another program, another computer) opened the
 * device's log or turned its bank during the download, or the device restarted: nothing stored, nothing erased */
#define COLETA_OUTRA_LEITURA (-12)
/* the device's lock file on this machine is there, but this user may not open it (another user made it, readable
 * by that user alone): that user's download may hold the device, or may have left the file behind, which this
 * user cannot tell apart; nothing stored, nothing erased, nothing sent to the device. Busy as far as this user
 * can know, and said as COLETA_COLECAO_OCUPADA is, by the code alone: the caller names the holder, or the
 * file's owner (see Devices above). */
#define COLETA_TRAVA_INACESSIVEL (-13)

/* Size of the buffer that GetDeviceTag fills (the tag is at most 16 characters). */
#define VELTRACORDONG_TAMANHO_ETIQUETA 20
/* A channel name is at most 16 bytes; the element holds it NUL-terminated. */
#define VELTRACORDONG_TAMANHO_NOME 17

/* ---------------------------------------------------------------------------------------------------------
 * Records. Their layout is fixed: callers index and copy them by these offsets.
 */

/* One channel of a collection, 18 bytes; the elements of a list follow one another directly. */
typedef struct T_ELEMENTO_CANAL {
    char nome[VELTRACORDONG_TAMANHO_NOME]; /* channel name, NUL-terminated */
    uint8_t selecionado;                   /* written by the caller before GatherData: 1 gather this channel */
} T_ELEMENTO_CANAL;

VELTRACORDONG_STATIC_ASSERT(sizeof(T_ELEMENTO_CANAL) == 18, "channel element: 18 bytes");
VELTRACORDONG_STATIC_ASSERT(offsetof(T_ELEMENTO_CANAL, nome) == 0, "channel element: name at 0");
VELTRACORDONG_STATIC_ASSERT(offsetof(T_ELEMENTO_CANAL, selecionado) == 17, "channel element: flag at 17");

/* The channels of a collection: a count and the address of the first element. The address takes a whole
 * pointer (8 bytes on a 64-bit system), so the list is 16 bytes with the address at offset 8. */
typedef struct T_LISTA_CANAIS {
    int32_t quantidade;          /* number of elements; 0 with a null address when there is none */
    int32_t reservado;           /* 0 */
    T_ELEMENTO_CANAL* elementos; /* owned by the library */
} T_LISTA_CANAIS;

VELTRACORDONG_STATIC_ASSERT(offsetof(T_LISTA_CANAIS, quantidade) == 0, "channel list: count at 0");
VELTRACORDONG_STATIC_ASSERT(offsetof(T_LISTA_CANAIS, elementos) == 8, "channel list: address at 8");
VELTRACORDONG_STATIC_ASSERT(sizeof(T_LISTA_CANAIS) == 8 + sizeof(T_ELEMENTO_CANAL*), "channel list: size");

/* One sample of one channel, 16 bytes. The date-time holds whole seconds; the milliseconds of the time
 * stamp are in their own field. */
typedef struct T_AMOSTRA {
    double dataHora;       /* whole seconds, days since 30 December 1899 */
    int16_t milissegundos; /* 0..999 */
    uint16_t naoUsado;     /* 0 */
    float valor;
} T_AMOSTRA;

VELTRACORDONG_STATIC_ASSERT(sizeof(T_AMOSTRA) == 16, "sample: 16 bytes");
VELTRACORDONG_STATIC_ASSERT(offsetof(T_AMOSTRA, dataHora) == 0, "sample: date-time at 0");
VELTRACORDONG_STATIC_ASSERT(offsetof(T_AMOSTRA, milissegundos) == 8, "sample: milliseconds at 8");
VELTRACORDONG_STATIC_ASSERT(offsetof(T_AMOSTRA, naoUsado) == 10, "sample: unused at 10");
VELTRACORDONG_STATIC_ASSERT(offsetof(T_AMOSTRA, valor) == 12, "sample: value at 12");

/* ---------------------------------------------------------------------------------------------------------
 * Entry points: the type of each, defined once. The program declares pointers to these types; the library
 * declares its functions with them, so the two cannot drift apart.
 */

/* Sets the library up; called once after loading. Calls nest: each Init wants its Destroy. */
typedef void T_Init(void);
/* Drops the link and every buffer; called before unloading. */
typedef void T_Destroy(void);

/* Opens a Modbus RTU link. `porta` is the serial port's device path ("/dev/ttyUSB0", a pty in tests): on
 * this system a port is a path, not a number. `baud` in bits per second; a value below 1200 selects the
 * device's USB port, whose line always runs at 256000 baud, 8 data bits, no parity, one stop bit (`paridade`
 * and `bitsParada` are then not used). `paridade` 0 none, 1 odd, 2 even; `bitsParada` 1 or 2;
 * `enderecoModbus` 1..247; `timeoutMs` the time a reply may take; `tentativas` attempts per request.
 * 1 when the port is open and set up (whether a device answers is asked with GetDeviceSerialNumber),
 * 0 otherwise. */
typedef int8_t T_ConnectSerial(const char* porta, int32_t baud, int32_t paridade, int32_t bitsParada,
                               int32_t enderecoModbus, int32_t timeoutMs, int32_t tentativas);
/* Opens a Modbus TCP link to o1.o2.o3.o4:porta (each octet 0..255). A link idle for longer than
 * `intervaloReconexaoMs` is opened anew before its next request (0: never). 1 when the device answered,
 * 0 otherwise. */
typedef int8_t T_ConnectEthernet(int32_t o1, int32_t o2, int32_t o3, int32_t o4, int32_t porta,
                                 int32_t intervaloReconexaoMs, int32_t tentativas);
/* Closes the link; 1 always. */
typedef int8_t T_Disconnect(void);

/* Identity of the connected device. GetDeviceTag fills a zeroed buffer of VELTRACORDONG_TAMANHO_ETIQUETA
 * bytes: 1 with the tag in it, 0 when it could not be read. The serial number is 0 when no device answers.
 * The firmware version is in hundredths (123 for 1.23), 0 when it could not be read. IsSDCardAvailable:
 * 1 a card, 0 none, -1 unknown (no answer). */
typedef uint8_t T_GetDeviceTag(char* etiqueta);
typedef int32_t T_GetDeviceSerialNumber(void);
typedef int32_t T_GetDeviceFirmwareVersion(void);
typedef int8_t T_IsSDCardAvailable(void);

/* Downloads into `<destino>/<serie>` (created when missing). The records merge with those already there:
 * a record the collection holds (same channel, date-time and milliseconds) is kept once. `apagar` nonzero
 * erases from the device, after the records were stored, exactly the records it read and stored, from the
 * oldest: records the device logged during the download stay on it. A record whose time stamp the collection
 * holds with another value (a clock set back) is not stored; it and every record after it stay on the device
 * (-1 then). A period download erases only when the period held every record of the memory, since anything
 * else would lose records that were never downloaded (-1 then). A result code (above). */
typedef int8_t T_DownloadFlash(int32_t serie, const char* destino, uint8_t apagar);
typedef int8_t T_DownloadWholeSD(int32_t serie, const char* destino, uint8_t apagar);
/* The SD card's records whose date-time, in whole seconds, lies in [inicio, fim]. */
typedef int8_t T_DownloadSD(double inicio, double fim, int32_t serie, const char* destino, uint8_t apagar);
/* Merges the serial-number folder `origem` (its name is the serial number) into `<destino>/<serial>`.
 * `reservado` is not used (0). The source is never changed or erased, whatever `apagar` says. It must hold the
 * library's own store (a serial-number folder copied off the device or out of a collection folder): its own
 * tables and columns, channel names of 1 to 16 bytes without a NUL, whole-number time stamps with milliseconds
 * 0..999 and numeric (or missing) values that a 32-bit float holds (each is rounded to the nearest float; a finite
 * one beyond a float's range, or a non-zero one that would become 0, is damage), journals that are plain files.
 * Anything else, or a source whose reads outrun their deadline, is refused whole with COLETA_ARGUMENTO_INVALIDO;
 * nothing is made up or cut to fit. A damaged value is named (its channel and time stamp) on standard error. */
typedef int8_t T_DownloadFromFolder(const char* origem, int32_t reservado, const char* destino, uint8_t apagar);
/* 0..100: how far the running (or the last) download got. Any thread, any time. */
typedef int32_t T_GetProgressPercentage(void);
/* Also writes the percentage to `*destino` while a download runs (null: stop). */
typedef void T_SetPointerPercentage(int32_t* destino);
/* The library's version in hundredths. */
typedef int32_t T_GetDllVersion(void);

/* The channels of `<pasta>/<serie>` that hold samples with a date-time (whole seconds) in [inicio, fim],
 * in a stable order (the order in which the collection first received them), written to `*lista`; the
 * elements come back unselected. It also splits that period into blocks: chronological runs of records in
 * which every channel shares the same time stamps; a change of the logged channels starts a new block, and
 * a block holds at most a fixed number of records. 1 on success (the list may be empty), 0 on failure (the
 * list is then empty too). */
typedef int32_t T_LookForAvailableChannels(T_LISTA_CANAIS* lista, const char* pasta, int32_t serie, double inicio,
                                           double fim);
/* Date-times (whole seconds) of the first and the last record of `<pasta>/<serie>`: nonzero when it holds
 * any, both written; 0 otherwise, neither written. */
typedef int32_t T_GetInterval(const char* pasta, int32_t serie, double* primeiro, double* ultimo);
/* Number of blocks of the last channel query. */
typedef int32_t T_GetAmountBlocks(void);
/* Bytes that block `bloco` (1..N) holds as samples (its channels times its records times 16); 0 for no
 * such block. */
typedef int32_t T_GetBlockSize(int32_t bloco);
/* Gathers block `bloco` (1..N) for the elements whose `selecionado` byte is nonzero: 1 done, 0 failed.
 * Either way the samples of the earlier block are gone. */
typedef uint8_t T_GatherData(int32_t quantidade, const T_ELEMENTO_CANAL* elementos, int32_t bloco);
/* The gathered block's index of the channel named by the element, -1 when the channel is not in it. */
typedef int32_t T_GetChannelIndex(const T_ELEMENTO_CANAL* elemento);
/* Samples of the gathered channel `indice` (0 for a bad index); they are sorted by time. */
typedef int32_t T_GetAmountOfData(int32_t indice);
/* Sample `amostra` (0..count-1) of channel `indice`; null for a bad index. */
typedef const T_AMOSTRA* T_GetValue(int32_t indice, int32_t amostra);

/* Not one of the entries above, and the program never looks it up: the most records a block holds
 * (default 10000; values below 1 restore it). Tests use it to get several blocks out of little data. */
typedef void T_SetMaxRecordsPerBlock(int32_t registros);

#ifdef VELTRACORDONG_BIBLIOTECA
#define VELTRACORDONG_API __attribute__((visibility("default")))
VELTRACORDONG_API T_Init Init;
VELTRACORDONG_API T_Destroy Destroy;
VELTRACORDONG_API T_ConnectSerial ConnectSerial;
VELTRACORDONG_API T_ConnectEthernet ConnectEthernet;
VELTRACORDONG_API T_Disconnect Disconnect;
VELTRACORDONG_API T_GetDeviceTag GetDeviceTag;
VELTRACORDONG_API T_GetDeviceSerialNumber GetDeviceSerialNumber;
VELTRACORDONG_API T_GetDeviceFirmwareVersion GetDeviceFirmwareVersion;
VELTRACORDONG_API T_IsSDCardAvailable IsSDCardAvailable;
VELTRACORDONG_API T_DownloadFlash DownloadFlash;
VELTRACORDONG_API T_DownloadWholeSD DownloadWholeSD;
VELTRACORDONG_API T_DownloadSD DownloadSD;
VELTRACORDONG_API T_DownloadFromFolder DownloadFromFolder;
VELTRACORDONG_API T_GetProgressPercentage GetProgressPercentage;
VELTRACORDONG_API T_SetPointerPercentage SetPointerPercentage;
VELTRACORDONG_API T_GetDllVersion GetDllVersion;
VELTRACORDONG_API T_LookForAvailableChannels LookForAvailableChannels;
VELTRACORDONG_API T_GetInterval GetInterval;
VELTRACORDONG_API T_GetAmountBlocks GetAmountBlocks;
VELTRACORDONG_API T_GetBlockSize GetBlockSize;
VELTRACORDONG_API T_GatherData GatherData;
VELTRACORDONG_API T_GetChannelIndex GetChannelIndex;
VELTRACORDONG_API T_GetAmountOfData GetAmountOfData;
VELTRACORDONG_API T_GetValue GetValue;
VELTRACORDONG_API T_SetMaxRecordsPerBlock SetMaxRecordsPerBlock;
#endif

#ifdef __cplusplus
}
#endif

#endif /* VELTRACORDONG_H */
