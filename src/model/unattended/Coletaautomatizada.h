#pragma once
// The unattended collection that an outside scheduler (cron, a systemd timer) starts with four argument
// groups on the command line: it connects through the download library, downloads into the collection
// folder and exports through the export service (export/Servicoexportacao.h), without any window or box. Every message goes to
// standard error and the run ends with a status that tells what happened (CodigoSaidaColeta).
//
// The four groups, each a list of fields separated by ";" (empty pieces are dropped: "1;;4" reads as "1;4";
// "NULL;" leaves a group of arguments 2 to 4 out; numbers are whole numbers):
//   1 operation   1 connect, download and export; 2 export from the collection folder; 3 connect and download
//   2 connection  "1;<IPv4 address>" Ethernet (port and reconnection interval from the preferences);
//                 "2;<serial device>" the device's USB port; "3;<serial device>;<Modbus address>" RS485
//                 (line settings from the preferences); "4;<serial-number folder>" no device: a folder copied
//                 off the device (a USB stick)
//   3 download    operation 1 "memory;days;erase;serial", 2 "serial;days", 3 "memory;days;erase"; memory 0
//                 flash, 1 SD card, 2 folder (with connection 4); days 0 all records; erase nonzero erases the
//                 device memory after the download (a folder is never erased); serial the collection to
//                 export when no device answers (0: the folder's name)
//   4 export      "name;type;decimals", type 1 PDF, 2 CSV, 3 RTF, 4 XLS, 5 Lumoscape, 6 Graventide, 7 report
//                 (three more fields are read and not used); the name without folder or extension goes to
//                 the export dialog's folder (SEC_EXPORT/KEY_DIRETORIO, else the home folder; a folder stored
//                 in bytes that are no text fails the export)

#include "VeltracordoNG.h"
#include "messages/Mapamensagens.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CGerenciadorComunicacao;
class CGerenciadorPreferencias;
class DeviceInterface;

// Exit status of the unattended run.
enum CodigoSaidaColeta : int {
    SaidaSucesso = 0,         // the operation completed
    SaidaErroInesperado = 1,  // an error nobody expected
    SaidaArgumentos = 2,      // the arguments do not follow the grammar
    SaidaBiblioteca = 3,      // the download library does not load
    SaidaConexao = 4,         // no connection to the device
    // The download ended with a code other than 1, or could not start: the collection folder is not set or
    // takes no records (operations 1 and 3).
    SaidaDownload = 5,
    // Nothing to export: no data or no channel in the period, or no collection folder to read (not set, or
    // one that cannot be read; operation 2, which downloads nothing).
    SaidaSemDados = 6,
    SaidaExportacao = 7,  // the hand-over or the export or report program failed
    // Completed (the records stored, and exported when asked), but the SD card was not erased although asked:
    // the period of the last days did not hold all of its records. Not a failed download.
    SaidaMemoriaMantida = 8,
    // Another download of the same device got in the way: one running on this machine (into any collection
    // folder; or its lock file another user's that this one may not open) or writing the collection, or one
    // that read the device from elsewhere during this one. Nothing stored or erased, nothing exported. Worth
    // running again once the other has ended.
    SaidaColecaoOcupada = 9,
};

struct T_PROP_CONEXAO {
    int tipo = 0;            // 1 Ethernet, 2 USB, 3 RS485, 4 no device (a folder)
    QString enderecoIP;      // Ethernet
    QString porta;           // USB, RS485: the serial device's path
    int enderecoModbus = 0;  // RS485
    QString pastaOrigem;     // no device
};

struct T_PROP_COLETA {
    int memoria = 0;  // 0 flash, 1 SD card, 2 folder
    int dias = 0;     // 0 all records
    int apagar = 0;   // nonzero erases the device memory after the download
    QString numeroSerie = QStringLiteral("0");
};

struct T_PROP_EXPORT {
    QString nomeArquivo;
    int tipo = 0;  // 1 to 7
    int casasDecimais = 0;
    QString extra1, extra2, extra3;  // read for type 7 only, used nowhere
};

struct T_PARAMETROS_C {
    int operacao = 0;
    T_PROP_CONEXAO conexao;
    T_PROP_COLETA coleta;
    T_PROP_EXPORT exportacao;
};

// What the run takes of the program. Without it, as in a test of the arguments alone: the built-in texts, no
// preferences, the data folder prepared by the export and no language named in the hand-over.
struct T_ambiente_coleta {
    CGerenciadorPreferencias* Preferencias = nullptr;  // the connection, collection and export settings
    CGerenciadorComunicacao* Comunicacao = nullptr;    // the configuration link, closed before the library's opens
    MapaMensagens Mensagens;                           // the current language's texts
    QString PastaDados;                                // the hand-over's folder, ending with "/"
    QString Idioma;                                    // the current language's name
};

// "Nenhuma" 0, "Ímpar" 1, "Par" 2 (exact texts), any other text 0.
int ParidadeParaCodigo(const QString& texto);

class CColetaAutomatizada {
public:
    explicit CColetaAutomatizada(const T_ambiente_coleta& ambiente = {});
    ~CColetaAutomatizada();
    CColetaAutomatizada(const CColetaAutomatizada&) = delete;
    CColetaAutomatizada& operator=(const CColetaAutomatizada&) = delete;

    // The whole run with the first four command-line groups; the exit status. The adapter is disconnected
    // and deleted before it returns.
    int Executar(const QString& operacao, const QString& conexao, const QString& coleta, const QString& exportacao);
    // The parsing alone: SaidaSucesso with the parameters stored, or SaidaArgumentos with a message.
    int Interpretar(const QString& operacao, const QString& conexao, const QString& coleta, const QString& exportacao);
    // The groups (0 to 3) whose bytes on the command line were not UTF-8 text, which Qt's arguments hold with
    // U+FFFD in their place: refused as bad arguments, with the group's message, before anything else.
    void DefinirArgumentosIlegiveis(const QList<int>& grupos) { m_ArgumentosIlegiveis = grupos; }

    const T_PARAMETROS_C& ObterParametros() const { return m_Parametros; }
    // The messages of the run, in order, as they went to standard error.
    const QStringList& ObterMensagens() const { return m_Mensagens; }

private:
    bool InterpretarConexao(const QString& argumento);
    bool InterpretarColeta(const QString& argumento);
    bool InterpretarExportacao(const QString& argumento);

    int ExecutarOperacao();
    bool Conectar();
    bool ConectarSerial();
    bool ConectarUsb();
    bool ConectarEthernet();
    int Coletar();
    // The process and user holding the device's lock on this machine (or the lock file's owner where no process
    // can be named), said when the download gave way with `codigo`.
    void RelatarDetentorTrava(int codigo);
    int PrepararExportacao();  // SaidaSucesso or SaidaSemDados
    // The collection folder, to read (and with `gravar`, to download into): false, said with the folder and
    // what is wrong with it, when it is not set or cannot be used.
    bool ValidarPastaColetas(const QString& pasta, bool gravar);
    int Exportar();

    QString Texto(const char* chave) const;
    void Relatar(const QString& mensagem);
    bool Recusar(const QString& mensagem);  // Relatar, false
    // The preference, or an empty text. One whose bytes are no text is said with its file and key, and reads
    // empty with `legivel` (when given) false.
    QString Preferencia(const QString& secao, const QString& chave, bool* legivel = nullptr);

    T_ambiente_coleta m_Ambiente;
    T_PARAMETROS_C m_Parametros;
    std::unique_ptr<DeviceInterface> m_Adaptador;
    T_LISTA_CANAIS m_Canais{};
    double m_InicioExportacao = 0;
    double m_FimExportacao = 0;
    int m_NumeroSerie = 0;
    // Where the last connection was tried ("192.168.0.50:502", "/dev/ttyS1, Modbus 5"), for its failure's message.
    QString m_ConexaoTentada;
    QStringList m_Mensagens;
    QList<int> m_ArgumentosIlegiveis;
};
