/*
 * Reads a list of data files as one continuous table of samples for the exporters, and turns a
 * sample's date-time and milliseconds into the fields and text of a time stamp. Abrir checks every
 * path, takes the channels from the first file with bytes, then opens the first file. Proxima
 * reads from the current reader and moves on to the next file when one ends, checking each new
 * file's channels against the kept ones. A failure stays in m_erro, and Proxima gives -1 until
 * Abrir is called again, since Abrir clears it. InstanteAmostra builds the T_instante that
 * EscreverCarimbo and TextoCarimbo format.
 */
#include "Fontedados.h"

#include "core/Datahora.h"
#include "core/Leituraarquivo.h"
#include "core/Motivos.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

bool VerificarArquivoDados(const QString& arquivo, QString& erro, bool* ausente) {
    const QFileInfo info(arquivo);
    // Set before the regular-file check, so a folder gives false with `ausente` false.
    if (ausente) *ausente = !info.exists();
    if (info.isFile()) return true;
    erro = DescreverFalha(arquivo, info.exists() ? TextoMotivo(Motivo::NaoRegular) : TextoErroSistema(ENOENT));
    return false;
}

bool CFonteDados::Abrir(const QStringList& arquivos) {
    m_arquivos = arquivos;
    m_atual = -1;
    m_temCabecalho = false;
    m_canais.clear();
    m_nomes.clear();
    m_erro.clear();
    // Every path is checked before any reader is made here, so one bad path fails the whole list.
    for (const QString& a : arquivos)
        if (!VerificarArquivoDados(a, m_erro)) return false;
    // An empty list passes the loop above and needs its own message, or abrirArquivo(0) would
    // index an empty list.
    if (arquivos.isEmpty()) {
        m_erro = QStringLiteral("no data file");
        return false;
    }
    // The channels come from the first file that has any; a file of no bytes has none.
    for (int i = 0; i < arquivos.size(); ++i) {
        CLeitorArquivoDados leitor;
        if (!leitor.Abrir(arquivos[i])) {
            m_erro = leitor.ObterErro();
            return false;
        }
        // A zero-byte file opens but has no header; when every file is empty, m_canais stays empty
        // and m_temCabecalho false.
        if (QFileInfo(arquivos[i]).size() > 0) {
            m_canais = leitor.ObterCanais();
            m_nomes = leitor.ObterNomesCanais();
            m_temCabecalho = true;
            break;
        }
    }
    return abrirArquivo(0);
}

bool CFonteDados::abrirArquivo(int indice) {
    m_atual = indice;
    // Each file gets a new reader, and the unique_ptr destroys the previous one.
    m_leitor = std::make_unique<CLeitorArquivoDados>();
    if (!m_leitor->Abrir(m_arquivos[indice])) {
        m_erro = m_leitor->ObterErro();
        return false;
    }
    const bool vazio = QFileInfo(m_arquivos[indice]).size() == 0;
    // Empty files skip the comparison and may sit anywhere in the list: with [a, empty, b], a and
    // b having the same channels, a is read and then b.
    if (!vazio && m_leitor->ObterCanais() != m_canais) {
        m_erro = DescreverFalha(m_arquivos[indice], TextoMotivo(Motivo::CanaisDiferentes, m_arquivos.first()));
        return false;
    }
    return true;
}

int CFonteDados::Proxima(T_linha_exportacao& linha, QList<QByteArrayView>* textos) {
    // Before a successful Abrir, and after any failure, the source keeps answering -1.
    if (!m_erro.isEmpty() || !m_leitor) return -1;
    for (;;) {
        const int r = m_leitor->LerLinha(linha, textos);
        if (r < 0) {
            m_erro = m_leitor->ObterErro();
            return -1;
        }
        if (r > 0) return 1;
        // r == 0 means the current file is exhausted; the loop then opens the next one and reads
        // again, passing over empty files the same way.
        if (m_atual + 1 >= m_arquivos.size()) return 0;
        if (!abrirArquivo(m_atual + 1)) return -1;
    }
}

bool CFonteDados::ContarLinhas(qint64& total) {
    total = 0;
    // One 1 MiB buffer is reused for every file.
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    for (const QString& a : m_arquivos) {
        QFile f;
        if (!AbrirArquivoRegular(f, a, &m_erro)) return false;
        qint64 linhas = 0;
        for (;;) {
            // Cleared so the system's reason is used only when this read set one; otherwise
            // QFile's own text is used.
            errno = 0;
            const qint64 n = f.read(bloco.data(), bloco.size());
            if (n < 0) {
                m_erro = DescreverFalha(a, errno != 0 ? TextoErroSistema(errno) : f.errorString());
                return false;
            }
            if (n == 0) break;
            // Counts '\n' bytes, so a last line with no '\n' after it is not counted.
            linhas += QByteArrayView(bloco.constData(), n).count('\n');
        }
        // A header and 10 lines, each ending in '\n', give 11 and add 10; a file with no '\n' adds
        // nothing.
        if (linhas > 0) total += linhas - 1;  // the header
    }
    return true;
}

T_instante InstanteAmostra(double dataHora, int16_t milissegundos) {
    T_instante t;
    int msDoDia = 0;
    // When the fields cannot be taken apart, t goes back with Valido false.
    if (!CDataHora::DecomporCampos(dataHora, t.Ano, t.Mes, t.Dia, msDoDia)) return t;
    msDoDia += milissegundos;
    if (msDoDia < 0 || msDoDia >= CDataHora::MsPorDia) {
        // The count carries the time into the next (or the last) day.
        const qint64 dias = msDoDia < 0 ? -1 - (-msDoDia - 1) / CDataHora::MsPorDia : msDoDia / CDataHora::MsPorDia;
        const QDate d = QDate(t.Ano, t.Mes, t.Dia).addDays(dias);
        // A date beyond QDate's range leaves t invalid.
        if (!d.isValid()) return t;
        d.getDate(&t.Ano, &t.Mes, &t.Dia);
        msDoDia -= static_cast<int>(dias * CDataHora::MsPorDia);
    }
    t.Valido = true;
    // Example: 45296789 gives 12 hours, 754 % 60 = 34 minutes, 45296 % 60 = 56 seconds and 789
    // milliseconds.
    t.Hora = msDoDia / 3600000;
    t.Minuto = msDoDia / 60000 % 60;
    t.Segundo = msDoDia / 1000 % 60;
    t.Milissegundo = msDoDia % 1000;
    t.Dias = CDataHora::ComporCampos(t.Ano, t.Mes, t.Dia, msDoDia);
    // The same time with its milliseconds taken off.
    t.DiasSegundo = CDataHora::ComporCampos(t.Ano, t.Mes, t.Dia, msDoDia - t.Milissegundo);
    return t;
}

namespace {
// Writes exactly n zero-padded digits and drops higher ones: digitos(p, 7, 2) writes "07", and 123
// with n = 2 writes "23".
char* digitos(char* p, int valor, int n) {
    for (int i = n - 1; i >= 0; --i, valor /= 10) p[i] = static_cast<char>('0' + valor % 10);
    return p + n;
}
}  // namespace

int EscreverCarimbo(char* destino, const T_instante& t, const T_forma_carimbo& forma) {
    // The year must fit the four digits written below; otherwise the length is 0.
    if (!t.Valido || t.Ano < 0 || t.Ano > 9999) return 0;
    char* p = destino;
    p = digitos(p, t.Ano, 4);
    *p++ = '/';
    p = digitos(p, t.Mes, 2);
    *p++ = '/';
    p = digitos(p, t.Dia, 2);
    *p++ = ' ';
    p = digitos(p, t.Hora, 2);
    *p++ = ':';
    p = digitos(p, t.Minuto, 2);
    *p++ = ':';
    p = digitos(p, t.Segundo, 2);
    if (forma.IncluirMilissegundos && !forma.ColunaSeparada) {
        // An ASCII separator is one byte; any other is written as its UTF-8 bytes, at most three
        // for one QChar.
        if (forma.Separador.unicode() < 0x80) {
            *p++ = static_cast<char>(forma.Separador.unicode());
        } else {
            for (char c : QString(forma.Separador).toUtf8()) *p++ = c;
        }
        p = digitos(p, t.Milissegundo, 3);
    }
    return static_cast<int>(p - destino);
}

QString TextoCarimbo(const T_instante& instante, const T_forma_carimbo& forma) {
    // At most 19 characters, three separator bytes and three digits are written, so 32 bytes are
    // enough.
    char texto[32];
    return QString::fromUtf8(texto, EscreverCarimbo(texto, instante, forma));
}

QString TextoMilissegundos(const T_instante& instante) {
    return instante.Valido ? QString::asprintf("%03d", instante.Milissegundo) : QString();
}

// Example: with a milliseconds column and channels A, B, the headings are DataHora, Milissegundos,
// A, B.
QStringList CabecalhosTabela(const T_textos_documento& textos, const T_forma_carimbo& forma,
                             const QStringList& canais) {
    QStringList cabecalhos{textos.DataHora};
    if (TemColunaMilissegundos(forma)) cabecalhos << textos.Milissegundos;
    return cabecalhos + canais;
}
