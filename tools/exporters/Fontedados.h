#pragma once
// The samples of one export or report as the writers see them: the data files read one after the other
// as one table, and the form of its time stamps.

#include "Textosdocumento.h"

#include "core/Arquivosexportacao.h"

#include <QStringList>

#include <memory>

// A data file is read only when it is a regular file: false otherwise, with `erro` saying why, the path first
// (core/Motivos.h): Motivo::NaoRegular for anything else under its name (a FIFO, a folder, a device, none of
// them opened here), else the system's ENOENT, and `ausente` (when given) true.
bool VerificarArquivoDados(const QString& arquivo, QString& erro, bool* ausente = nullptr);

class CFonteDados {
public:
    // Every file must be a regular file (VerificarArquivoDados); the first is opened. False with ObterErro
    // otherwise.
    bool Abrir(const QStringList& arquivos);
    // Back to the first line of the first file (a writer that reads the table more than once).
    bool Reiniciar() {
        const QStringList arquivos = m_arquivos;
        return Abrir(arquivos);
    }

    // The channels of the first file that has a header (the other files must have the same).
    const QList<QByteArray>& ObterCanais() const { return m_canais; }
    QStringList ObterNomesCanais() const { return m_nomes; }

    // The next line across the files: 1, 0 at the end of the last file, -1 on a broken line, a file that
    // cannot be read or one whose header differs from the first's.
    int Proxima(T_linha_exportacao& linha, QList<QByteArrayView>* textos = nullptr);

    // Lines of samples in all the files (every line but the headers), counted without reading them.
    bool ContarLinhas(qint64& total);

    const QString& ObterErro() const { return m_erro; }

private:
    bool abrirArquivo(int indice);

    QStringList m_arquivos;
    int m_atual = -1;
    std::unique_ptr<CLeitorArquivoDados> m_leitor;
    bool m_temCabecalho = false;
    QList<QByteArray> m_canais;
    QStringList m_nomes;
    QString m_erro;
};

// How the time stamps are shown (the SEC_EXPORT milliseconds keys).
struct T_forma_carimbo {
    bool IncluirMilissegundos = false;
    bool ColunaSeparada = false;  // the milliseconds in their own column
    QChar Separador = u'.';
};

// The time of a sample: its date-time and its own millisecond count added up, on the device's wall clock.
struct T_instante {
    bool Valido = false;  // false when the date-time is none
    int Ano = 0, Mes = 0, Dia = 0, Hora = 0, Minuto = 0, Segundo = 0, Milissegundo = 0;
    double Dias = 0;         // the same as a date-time double (days since 30 December 1899)
    double DiasSegundo = 0;  // the same cut to the whole second
};
T_instante InstanteAmostra(double dataHora, int16_t milissegundos);

// "YYYY/MM/DD HH:MM:SS", followed by the separator and the three digits of the milliseconds when they are
// included in the same column. EscreverCarimbo writes it in UTF-8 into `destino` (room for 26 bytes) and
// returns its length; an invalid time gives an empty text.
int EscreverCarimbo(char* destino, const T_instante& instante, const T_forma_carimbo& forma);
QString TextoCarimbo(const T_instante& instante, const T_forma_carimbo& forma);
// The milliseconds column's text ("000" to "999").
QString TextoMilissegundos(const T_instante& instante);
// Column headings: the time stamp, the milliseconds when they have their own column, the channels.
QStringList CabecalhosTabela(const T_textos_documento& textos, const T_forma_carimbo& forma, const QStringList& canais);
// True when the milliseconds have a column of their own.
inline bool TemColunaMilissegundos(const T_forma_carimbo& f) { return f.IncluirMilissegundos && f.ColunaSeparada; }
