/*
 * Reads and writes what the program hands over to its export and report programs: the numbered
 * data files, the SEC_EXPORT keys of the preferences file and the report settings file. The free
 * functions map format codes to extensions, build paths in the data folder, and format or parse
 * single values and time stamps, so the writer and the reader share one byte layout.
 * CEscritorArquivoDados encodes the header in Abrir and one line per EscreverLinha into a
 * CGravacaoSegura, which Fechar either confirms or cancels. CLeitorArquivoDados refills one buffer
 * in blocks, hands out each line as a view into it, and refuses to read on after its first error.
 */
#include "core/Arquivosexportacao.h"

#include "core/Arquivoini.h"
#include "core/Datahora.h"
#include "core/Gravacaosegura.h"
#include "core/Leituraarquivo.h"
#include "core/Motivos.h"
#include "core/Stringutils.h"
#include "core/Windows1252.h"

#include <QDate>
#include <QFileInfo>
#include <QTime>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
// Opens the header line and, after its leading ";", every data line's first field; the reader
// checks it as a prefix and the writer starts the header with it.
constexpr QByteArrayView CabecalhoTempo{";TIMESTAMP;"};

// A channel name in the header: ";" ends it and CR LF ends the line, so these and the escape's own "%" are
// written as "%" and two upper-case hex digits; every other byte stands as it is.
QByteArray CodificarNomeCanal(const QByteArray& nome) {
    QByteArray r;
    r.reserve(nome.size());
    for (char c : nome) {
        if (c == ';' || c == '\r' || c == '\n' || c == '%') {
            static constexpr char Hex[] = "0123456789ABCDEF";
            const auto b = static_cast<unsigned char>(c);
            r += '%';
            r += Hex[b >> 4];
            r += Hex[b & 0xF];
        } else {
            r += c;
        }
    }
    return r;
}

// The reverse; false on a "%" not followed by two hex digits.
bool DecodificarNomeCanal(QByteArrayView texto, QByteArray& nome) {
    nome.clear();
    nome.reserve(texto.size());
    const auto digito = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] != '%') {
            nome += texto[i];
            continue;
        }
        if (i + 2 >= texto.size()) return false;
        const int alto = digito(texto[i + 1]);
        const int baixo = digito(texto[i + 2]);
        if (alto < 0 || baixo < 0) return false;
        nome += static_cast<char>(alto * 16 + baixo);
        i += 2;
    }
    return true;
}
// Both the value text written for a non-finite value and the exact text the reader maps to NaN;
// any other case, such as "nan", is refused as a value.
constexpr QByteArrayView Nan{"NAN"};
// The read block: the buffer always keeps at least this much free room before a read.
constexpr qsizetype TamanhoBloco = 1 << 20;
// The longest line read: a header of some three hundred thousand channels, far beyond any collection, so
// that a file without line ends (or a device that never ends) does not fill memory.
constexpr qsizetype TamanhoMaximoLinha = 16 * TamanhoBloco;

// Pairs one format code with its destination extension; the table serves both directions of the
// mapping.
struct T_formato {
    int codigo;
    const char* extensao;
};
constexpr T_formato Formatos[] = {
    {FormatoPDF, ".pdf"}, {FormatoCSV, ".csv"},       {FormatoRTF, ".rtf"},
    {FormatoXLS, ".xls"}, {FormatoLumoscape, ".dat"}, {FormatoGraventide, ".hst"},
};

bool ehDigito(char c) { return c >= '0' && c <= '9'; }

// `n` digits at `pos`; false when any is not a digit.
bool digitos(QByteArrayView t, qsizetype pos, int n, int& valor) {
    valor = 0;
    for (int i = 0; i < n; ++i) {
        const char c = t[pos + i];
        if (!ehDigito(c)) return false;
        valor = valor * 10 + (c - '0');
    }
    return true;
}

// The time stamp as DataHoraParaTexto writes it, without a format parser per sample.
void escreverCarimbo(QByteArray& destino, double dataHora, int16_t milissegundos) {
    int ano, mes, dia, ms;
    if (!CDataHora::DecomporCampos(dataHora, ano, mes, dia, ms) || ano < 1 || ano > 9999 || milissegundos < 0 ||
        milissegundos > 999) {
        destino += DataHoraParaTexto(dataHora, milissegundos).toLatin1();
        return;
    }
    char t[32];
    const auto dois = [&](int pos, int v) {
        t[pos] = static_cast<char>('0' + v / 10);
        t[pos + 1] = static_cast<char>('0' + v % 10);
    };
    dois(0, ano / 100);
    dois(2, ano % 100);
    t[4] = '/';
    dois(5, mes);
    t[7] = '/';
    dois(8, dia);
    t[10] = ' ';
    dois(11, ms / 3600000);
    t[13] = ':';
    dois(14, ms / 60000 % 60);
    t[16] = ':';
    dois(17, ms / 1000 % 60);
    t[19] = '.';
    t[20] = static_cast<char>('0' + ms % 1000 / 100);
    dois(21, ms % 100);
    t[23] = static_cast<char>('0' + milissegundos / 100);
    dois(24, milissegundos % 100);
    destino.append(t, 26);
}

// Any count outside 0 to 6 becomes 1; FormatoDecimal and FormatarValorExportacao both go through
// this, so they agree on the fallback.
int casasValidas(int casas) { return casas >= 0 && casas <= 6 ? casas : 1; }
}  // namespace

// A linear search over the table; the first match wins.
QString ExtensaoFormato(int formato) {
    for (const T_formato& f : Formatos)
        if (f.codigo == formato) return QString::fromLatin1(f.extensao);
    return {};
}

// Only the file name is searched, so a dot in a folder name never counts. Example: "x.tar.CSV"
// gives ".CSV", which is FormatoCSV; "arquivo" without a dot gives FormatoNenhum.
int FormatoDaExtensao(const QString& caminho) {
    const QString nome = QFileInfo(caminho).fileName();
    const qsizetype ponto = nome.lastIndexOf(u'.');
    if (ponto < 0) return FormatoNenhum;
    const QString extensao = nome.mid(ponto);
    for (const T_formato& f : Formatos)
        if (extensao.compare(QLatin1String(f.extensao), Qt::CaseInsensitive) == 0) return f.codigo;
    return FormatoNenhum;
}

// Example: code 1 (PDF) with the destination "saida.csv" gives FormatoCSV; code 9 with "saida"
// gives FormatoNenhum.
int ResolverFormato(int formato, const QString& destino) {
    const int daExtensao = FormatoDaExtensao(destino);
    if (daExtensao != FormatoNenhum) return daExtensao;
    return ExtensaoFormato(formato).isEmpty() ? FormatoNenhum : formato;
}

// Example: 3 gives "0.000"; 0 gives "0"; 7 becomes 1 and gives "0.0".
QString FormatoDecimal(int casas) {
    casas = casasValidas(casas);
    return casas == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(casas, u'0');
}

// The text is compared against each of the seven generated formats, so only an exact match counts;
// "0,00" or " 0.0" gives -1.
int CasasDoFormato(const QString& formato) {
    for (int casas = 0; casas <= 6; ++casas)
        if (formato == FormatoDecimal(casas)) return casas;
    return -1;
}

// Example: -0.004 with 2 places prints "-0.00"; every digit is zero, so the sign is dropped and
// the result is "0,00". The result is 2.5 with 1 place gives "2,5".
QByteArray FormatarValorExportacao(double valor, int casas) {
    if (!std::isfinite(valor)) return Nan.toByteArray();
    QByteArray texto = QByteArray::number(valor, 'f', casasValidas(casas));
    if (texto.startsWith('-')) {
        bool zero = true;
        for (char c : texto)
            if (ehDigito(c) && c != '0') zero = false;
        if (zero) texto.remove(0, 1);  // no "-0,00"
    }
    const qsizetype ponto = texto.indexOf('.');
    // QByteArray::number never writes digit grouping, so at most one "." exists to turn into the
    // file's decimal comma.
    if (ponto >= 0) texto[ponto] = ',';
    return texto;
}

QString CaminhoPreferencias(const QString& pastaDados) { return pastaDados + ARQUIVO_PREFERENCIAS; }

QString CaminhoArquivoDados(const QString& pastaDados, int numero) {
    const QString base = pastaDados + ARQUIVO_DADOS_EXPORTACAO;
    // Example: numero 2 gives "FileExport.temp2"; 0 or a negative number gives the unnumbered
    // report file.
    return numero > 0 ? base + QString::number(numero) : base;
}

QString CaminhoConfiguracaoRelatorio(const QString& pastaDados) { return pastaDados + ARQUIVO_CONFIGURACAO_RELATORIO; }

bool GravarParametrosExportacao(const QString& caminhoPreferencias, const T_parametros_exportacao& p, QString* erro) {
    // Checked before anything is written, and every key in one replacement of the file: the export program
    // never finds this export's destination beside an earlier export's file count.
    if (p.SeparadorMilissegundos.isEmpty()) return false;
    // The whole file is loaded, the keys are changed in memory, and Salvar writes it once, so
    // other sections and keys survive the rewrite.
    CArquivoIni ini(caminhoPreferencias);
    const auto falhar = [&] {
        if (erro) *erro = ini.ObterErro();
        return false;
    };
    // A file that exists but cannot be read is not replaced: its other entries would be lost.
    if (!ini.Carregar() && QFileInfo::exists(caminhoPreferencias)) return falhar();
    const std::pair<QLatin1String, QString> chaves[] = {
        {KEY_NOMEDESTINO, p.Destino},
        {KEY_EXTENSAO, QString::number(p.Formato)},
        {KEY_INCLUIMILI, p.IncluirMilissegundos ? QStringLiteral("0") : QStringLiteral("1")},
        {KEY_SEPARACOLUNA, p.ColunaSeparada ? QStringLiteral("1") : QStringLiteral("0")},
        {KEY_NOMESEPARATOR, p.SeparadorMilissegundos.left(1)},
        {KEY_LANGUAGE, p.Idioma},
        {KEY_NUM_ARQUIVOS, QString::number(p.NumeroArquivos)},
    };
    for (const auto& [chave, valor] : chaves)
        if (!ini.EscreverTexto(SEC_EXPORT, chave, valor)) return false;
    // Salvar's failure goes through falhar so that `erro` receives the file's reason; on success,
    // falhar is never evaluated.
    return ini.Salvar() || falhar();
}

namespace {
// Reads an INI file that must hold `secao`; false with the file's own reason, or the section's absence.
bool CarregarComSecao(CArquivoIni& ini, QLatin1String secao, QString* erro) {
    // Exactly one of three outcomes: the load error, a missing-section message with the path, or
    // success with `erro` untouched.
    QString motivo;
    if (!ini.Carregar())
        motivo = ini.ObterErro();
    else if (!ini.ExisteSecao(secao))
        motivo = DescreverFalha(ini.ObterCaminho(), TextoMotivo(Motivo::SecaoFalta, secao));
    else
        return true;
    if (erro) *erro = motivo;
    return false;
}
}  // namespace

bool LerParametrosExportacao(const QString& caminhoPreferencias, T_parametros_exportacao& p, QString* erro) {
    CArquivoIni ini(caminhoPreferencias);
    if (!CarregarComSecao(ini, SEC_EXPORT, erro)) return false;
    const auto ler = [&](QLatin1String chave) { return ini.LerTexto(SEC_EXPORT, chave); };
    // A missing key or a text that is no integer reads as 0.
    const auto inteiro = [](const QString& texto) {
        bool ok = false;
        const int v = texto.toInt(&ok);
        return ok ? v : 0;
    };
    // The record is reset before any key is read, so fields from an earlier call never leak into
    // this one.
    p = T_parametros_exportacao();
    p.Destino = ler(KEY_NOMEDESTINO);
    p.Formato = inteiro(ler(KEY_EXTENSAO));
    // The dialog stores "1" when its box "include milliseconds" is clear and "0" when it is ticked.
    p.IncluirMilissegundos = ler(KEY_INCLUIMILI) == QLatin1String("0");
    p.ColunaSeparada = ler(KEY_SEPARACOLUNA) == QLatin1String("1");
    const QString separador = ler(KEY_NOMESEPARATOR);
    // Only the first character is kept, as when writing; an absent key falls back to ".".
    p.SeparadorMilissegundos = separador.isEmpty() ? QStringLiteral(".") : separador.left(1);
    p.Idioma = ler(KEY_LANGUAGE);
    p.NumeroArquivos = inteiro(ler(KEY_NUM_ARQUIVOS));
    return true;
}

// Example: "coleta.DAT" gives "coleta.pdf"; "coleta.txt" gives "coleta.txt.pdf".
QString DestinoDocumentoRelatorio(const QString& destino) {
    if (destino.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive))
        return destino.chopped(4) + QStringLiteral(".pdf");
    return destino + QStringLiteral(".pdf");
}

bool GravarParametrosRelatorio(const QString& caminho, const T_parametros_relatorio& p, QString* erro) {
    // Pointers into `p` avoid copying each text into the table.
    const std::pair<QLatin1String, const QString*> chaves[] = {
        {KEY_REL_IDIOMA, &p.Idioma}, {KEY_REL_DESTINO, &p.Destino}, {KEY_REL_RESPONSAVEL, &p.Responsavel},
        {KEY_REL_TITULO, &p.Titulo}, {KEY_REL_EMPRESA, &p.Empresa}, {KEY_REL_CASASDECIMAIS, &p.CasasDecimais},
    };
    for (const auto& [chave, valor] : chaves)
        if (!CArquivoIni::EscreverValor(caminho, SEC_RELATORIO, chave, *valor, erro)) return false;
    return true;
}

bool GravarLogoRelatorio(const QString& caminho, const QString& arquivoLogo) {
    return CArquivoIni::EscreverValor(caminho, SEC_RELATORIO, KEY_REL_ARQUIVOLOGO, arquivoLogo);
}

bool LerParametrosRelatorio(const QString& caminho, T_parametros_relatorio& p, QString* erro) {
    CArquivoIni ini(caminho);
    // Unlike the export reader, fields not read here keep whatever `p` held, though every field is
    // assigned below.
    if (!CarregarComSecao(ini, SEC_RELATORIO, erro)) return false;
    const auto ler = [&](QLatin1String chave) { return ini.LerTexto(SEC_RELATORIO, chave); };
    p.Idioma = ler(KEY_REL_IDIOMA);
    p.Destino = ler(KEY_REL_DESTINO);
    p.Responsavel = ler(KEY_REL_RESPONSAVEL);
    p.Titulo = ler(KEY_REL_TITULO);
    p.Empresa = ler(KEY_REL_EMPRESA);
    p.CasasDecimais = ler(KEY_REL_CASASDECIMAIS);
    p.ArquivoLogo = ler(KEY_REL_ARQUIVOLOGO);
    return true;
}

// Every field is parsed and range-checked before either output is written, which is why false
// leaves them untouched.
bool LerCarimboTempo(QByteArrayView t, double& dataHora, int16_t& milissegundos) {
    // YYYY/MM/DD HH:MM:SS.mmm then the count
    if (t.size() < 26) return false;
    int ano, mes, dia, h, m, s, ms;
    if (!digitos(t, 0, 4, ano) || t[4] != '/' || !digitos(t, 5, 2, mes) || t[7] != '/' || !digitos(t, 8, 2, dia) ||
        t[10] != ' ' || !digitos(t, 11, 2, h) || t[13] != ':' || !digitos(t, 14, 2, m) || t[16] != ':' ||
        !digitos(t, 17, 2, s) || t[19] != '.' || !digitos(t, 20, 3, ms))
        return false;
    // The count is everything after the 23 characters of date and time. It has 3 to 5 digits after
    // an optional "-", so "007" gives 7 and "-32768" gives the int16 minimum; "07" and "123456"
    // are refused.
    QByteArrayView contagem = t.sliced(23);
    const bool negativo = contagem.startsWith('-');
    if (negativo) contagem = contagem.sliced(1);
    if (contagem.size() < 3 || contagem.size() > 5) return false;
    int valorContagem = 0;
    if (!digitos(contagem, 0, static_cast<int>(contagem.size()), valorContagem)) return false;
    if (negativo) valorContagem = -valorContagem;
    if (valorContagem < std::numeric_limits<int16_t>::min() || valorContagem > std::numeric_limits<int16_t>::max())
        return false;
    // The date is validated through QDate (a day 31 of April fails). Hours, minutes and seconds
    // are capped, while the 3-digit milliseconds cannot exceed 999.
    if (!QDate::isValid(ano, mes, dia) || h > 23 || m > 59 || s > 59) return false;
    dataHora = CDataHora::ComporCampos(ano, mes, dia, ((h * 60 + m) * 60 + s) * 1000 + ms);
    milissegundos = static_cast<int16_t>(valorContagem);
    return true;
}

bool LerValorExportacao(QByteArrayView t, double& valor) {
    // The first pass only checks the shape: an optional "-", at least one digit, and, when a comma
    // is present, at least one digit after it. So "-", "12," and ",5" are refused.
    qsizetype i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    const qsizetype inicioInteira = i;
    while (i < t.size() && ehDigito(t[i])) ++i;
    if (i == inicioInteira) return false;
    if (i < t.size() && t[i] == ',') {
        const qsizetype inicioFracao = ++i;
        while (i < t.size() && ehDigito(t[i])) ++i;
        if (i == inicioFracao) return false;
    }
    if (i != t.size()) return false;
    // Up to 15 digits and 22 decimals both the digits and the power of ten are exact doubles, so their
    // quotient is the correctly rounded value, as a full decimal conversion would give it.
    int64_t digitosValor = 0;
    int numeroDigitos = 0, casas = 0;
    bool fracao = false;
    for (char ch : t) {
        if (ch == ',') {
            fracao = true;
        } else if (ehDigito(ch)) {
            digitosValor = digitosValor * 10 + (ch - '0');
            // Leading zeros are not counted as digits, so "0,000001" counts one significant digit
            // and six places.
            if (digitosValor > 0) ++numeroDigitos;
            if (fracao) ++casas;
            // Past 15 significant digits the integer may no longer be exact, so the loop stops and
            // the text conversion below is used.
            if (numeroDigitos > 15) break;
        }
    }
    static constexpr double Potencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (numeroDigitos <= 15 && casas <= 22) {
        const double v = static_cast<double>(digitosValor) / Potencias[casas];
        // The sign comes from the text, so "-0" and "-0,0" give negative zero.
        valor = t.startsWith('-') ? -v : v;
        return true;
    }
    QByteArray c = t.toByteArray();
    const qsizetype virgula = c.indexOf(',');
    if (virgula >= 0) c[virgula] = '.';
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    valor = v;
    return true;
}

CLeitorArquivoDados::CLeitorArquivoDados() = default;
CLeitorArquivoDados::~CLeitorArquivoDados() = default;

bool CLeitorArquivoDados::falhar(const QString& motivo) {
    m_erro = DescreverFalha(m_caminho, motivo, m_numeroLinha);
    return false;
}

int CLeitorArquivoDados::falharLinha(const QString& motivo) {
    falhar(motivo);
    return -1;
}

// All state is reset before the open, so a reader can be reused for another file and an old error
// never survives.
bool CLeitorArquivoDados::Abrir(const QString& caminho) {
    if (m_arquivo.isOpen()) m_arquivo.close();
    m_caminho = caminho;
    m_buffer.clear();
    m_inicio = m_fim = 0;
    m_fimArquivo = false;
    m_numeroLinha = 0;
    m_canais.clear();
    m_erro.clear();
    if (!AbrirArquivoRegular(m_arquivo, caminho, &m_erro)) return false;
    QByteArrayView cabecalho;
    const int r = proximaLinha(cabecalho);
    if (r < 0) return false;
    // An empty file opens with no channels; each LerLinha then gives 0.
    if (r == 0) return true;  // no bytes at all: a collection without data
    if (!cabecalho.startsWith(CabecalhoTempo))
        return falhar(TextoMotivo(Motivo::CabecalhoInvalido, QString::fromLatin1(CabecalhoTempo)));
    // Every name must end with ";", so ";TIMESTAMP;" alone is a valid header with no channels, and
    // a trailing name without ";" is refused.
    QByteArrayView nomes = cabecalho.sliced(CabecalhoTempo.size());
    while (!nomes.isEmpty()) {
        // Checked before each append, so a header of 1000 names fails at the 1000th without
        // keeping it.
        if (m_canais.size() == CanaisMaximosExportacao)
            return falhar(TextoMotivo(Motivo::CanaisDemais, QString::number(CanaisMaximosExportacao)));
        const qsizetype fim = nomes.indexOf(';');
        if (fim < 0) return falhar(TextoMotivo(Motivo::NomeCanalSemFim, QStringLiteral("\";\"")));
        QByteArray nome;
        if (!DecodificarNomeCanal(nomes.first(fim), nome))
            return falhar(TextoMotivo(Motivo::NomeCanalEscape, QStringLiteral("\"%\"")));
        m_canais.append(nome);
        nomes = nomes.sliced(fim + 1);
    }
    return true;
}

QStringList CLeitorArquivoDados::ObterNomesCanais() const {
    QStringList nomes;
    for (const QByteArray& c : m_canais) nomes << Windows1252ParaTexto(c);
    return nomes;
}

int CLeitorArquivoDados::proximaLinha(QByteArrayView& linha) {
    // The unread bytes already searched for a line end: a line longer than the buffer is searched once, not
    // again from its start at every block that follows.
    qsizetype procurados = 0;
    for (;;) {
        const qsizetype lf =
            QByteArrayView(m_buffer).sliced(m_inicio + procurados, m_fim - m_inicio - procurados).indexOf('\n');
        if (lf >= 0) {
            ++m_numeroLinha;
            const qsizetype fimLinha = m_inicio + procurados + lf;
            // Each line must end in CR LF: an LF that starts the unread bytes, or one not preceded
            // by CR, is a layout error.
            if (fimLinha == m_inicio || m_buffer[fimLinha - 1] != '\r')
                return falharLinha(TextoMotivo(Motivo::LinhaSemCrLf));
            // The view points into m_buffer and is only valid until the next call, which may move
            // or grow the buffer.
            linha = QByteArrayView(m_buffer).sliced(m_inicio, fimLinha - 1 - m_inicio);
            m_inicio = fimLinha + 1;
            return 1;
        }
        if (m_fimArquivo) {
            // Clean end of file only when no bytes remain; leftover bytes without an LF are an
            // unfinished last line.
            if (m_inicio == m_fim) return 0;
            ++m_numeroLinha;
            return falharLinha(TextoMotivo(Motivo::UltimaLinhaSemFim));
        }
        // Keep the unread part and fill the rest of the buffer.
        const qsizetype resto = m_fim - m_inicio;
        procurados = resto;
        if (resto > TamanhoMaximoLinha) {
            ++m_numeroLinha;
            return falharLinha(TextoMotivo(Motivo::LinhaLonga, QString::number(TamanhoMaximoLinha)));
        }
        // The unread part is moved to the front so that the free room is always at the end of the
        // buffer.
        if (m_inicio > 0 && resto > 0) memmove(m_buffer.data(), m_buffer.constData() + m_inicio, resto);
        m_inicio = 0;
        m_fim = resto;
        // A long line doubles the buffer, so that what it holds is copied a few times in all, not once a block;
        // the room is taken exactly, never past what the longest line needs.
        if (m_buffer.size() < resto + TamanhoBloco) {
            // Example: an empty buffer grows to 1 MiB; with 1.5 MiB unread in a 2 MiB buffer, it
            // grows to max(2.5, 4) = 4 MiB. The cap of 17 MiB equals the longest line plus one
            // block.
            const qsizetype tamanho =
                std::min(std::max(resto + TamanhoBloco, 2 * m_buffer.size()), TamanhoMaximoLinha + TamanhoBloco);
            m_buffer.reserve(tamanho);
            m_buffer.resize(tamanho);
        }
        // errno is cleared so that only a reason set by this read is reported; otherwise QFile's
        // own text is used.
        errno = 0;
        const qint64 lidos = m_arquivo.read(m_buffer.data() + m_fim, m_buffer.size() - m_fim);
        if (lidos < 0) {
            m_erro = DescreverFalha(m_caminho, errno != 0 ? TextoErroSistema(errno) : m_arquivo.errorString());
            return -1;
        }
        // A read of zero bytes marks the end; the next pass then either finds an LF in the new
        // bytes or applies the end-of-file rules.
        if (lidos == 0) m_fimArquivo = true;
        m_fim += lidos;
    }
}

int CLeitorArquivoDados::LerLinha(T_linha_exportacao& linha, QList<QByteArrayView>* textos) {
    // The error stays set, so every call after a failure gives -1 again; an unopened reader gives
    // 0.
    if (!m_erro.isEmpty()) return -1;  // a broken file is not read on
    if (!m_arquivo.isOpen()) return 0;
    QByteArrayView t;
    const int r = proximaLinha(t);
    if (r <= 0) return r;
    if (!t.startsWith(';')) return falharLinha(TextoMotivo(Motivo::LinhaSemInicio, QStringLiteral("\";\"")));
    t = t.sliced(1);
    const qsizetype fimCarimbo = t.indexOf(';');
    if (fimCarimbo < 0 || !LerCarimboTempo(t.first(fimCarimbo), linha.DataHora, linha.Milissegundos))
        return falharLinha(TextoMotivo(Motivo::CarimboFalta, QStringLiteral("YYYY/MM/DD HH:MM:SS.mmmNNN")));
    t = t.sliced(fimCarimbo + 1);

    // Values are resized to the channel count before parsing; on failure, `linha` may hold the
    // values of a partial line.
    linha.Valores.resize(m_canais.size());
    if (textos) textos->clear();
    // Each value must be followed by ";". Fewer fields than channels fail inside the loop; bytes
    // left after the last ";" mean too many values.
    for (qsizetype c = 0; c < m_canais.size(); ++c) {
        const qsizetype fim = t.indexOf(';');
        if (fim < 0)
            return falharLinha(
                TextoMotivo(Motivo::ValoresPoucos, QString::number(c), QString::number(m_canais.size())));
        const QByteArrayView valor = t.first(fim);
        if (valor == Nan) {
            linha.Valores[c] = std::numeric_limits<double>::quiet_NaN();
        } else if (!LerValorExportacao(valor, linha.Valores[c])) {
            return falharLinha(TextoMotivo(Motivo::ValorInvalido, u'"' + QString::fromLatin1(valor) + u'"'));
        }
        // The texts are views into the reader's buffer, like the line itself.
        if (textos) textos->append(valor);
        t = t.sliced(fim + 1);
    }
    if (!t.isEmpty()) return falharLinha(TextoMotivo(Motivo::ValoresDemais, QString::number(m_canais.size())));
    return 1;
}

CEscritorArquivoDados::CEscritorArquivoDados(int casas) : m_casas(casas) {}

CEscritorArquivoDados::~CEscritorArquivoDados() = default;

// Only the first error is kept: later calls only mark the failure. The reason comes first from the
// safe-writing file's system code, then from the `sistema` passed in, then from Qt's text.
bool CEscritorArquivoDados::falhar(int sistema) {
    m_falhou = true;
    // A write refused by the system (a full disk) reaches Qt's file without its reason ("Unknown error"): the
    // system's own, taken right after the failed call, comes first.
    if (m_erro.isEmpty()) {
        const int erro = m_arquivo && m_arquivo->ObterErroSistema() != 0 ? m_arquivo->ObterErroSistema() : sistema;
        const QString motivo = erro != 0 ? TextoErroSistema(erro) : m_arquivo ? m_arquivo->errorString() : QString();
        m_erro = DescreverFalha(m_caminho, motivo);
    }
    return false;
}

bool CEscritorArquivoDados::Abrir(const QString& caminho, const QList<QByteArray>& canais) {
    // An earlier unfinished file is dropped before a new one starts.
    m_arquivo.reset();
    m_caminho = caminho;
    m_linhas = 0;
    m_falhou = false;
    m_erro.clear();
    m_numeroCanais = canais.size();
    m_arquivo = std::make_unique<CGravacaoSegura>(caminho);
    if (!m_arquivo->Abrir()) {
        falhar(0);
        m_arquivo.reset();
        return false;
    }
    QByteArray cabecalho = CabecalhoTempo.toByteArray();
    // The names are encoded so that ";", CR, LF and "%" in a tag cannot break the header's layout;
    // the reader decodes them.
    for (const QByteArray& c : canais) cabecalho += CodificarNomeCanal(c) + ';';
    cabecalho += "\r\n";
    errno = 0;
    // A short write counts as a failure; m_arquivo is released so that EscreverLinha refuses
    // further lines.
    if (m_arquivo->write(cabecalho) != cabecalho.size()) {
        falhar(errno);
        m_arquivo.reset();
        return false;
    }
    // The header counts as the first line.
    m_linhas = 1;
    return true;
}

bool CEscritorArquivoDados::EscreverLinha(const T_linha_exportacao& linha) {
    // No file or a wrong value count gives false without an error message and without marking the
    // file as failed.
    if (!m_arquivo || linha.Valores.size() != m_numeroCanais) return false;
    m_linha.resize(0);  // keeps the capacity for the next line
    m_linha += ';';
    escreverCarimbo(m_linha, linha.DataHora, linha.Milissegundos);
    m_linha += ';';
    for (double v : linha.Valores) {
        m_linha += FormatarValorExportacao(v, m_casas);
        m_linha += ';';
    }
    m_linha += "\r\n";
    errno = 0;
    // On failure m_falhou is set and the line is not counted, so Fechar cancels instead of
    // confirming.
    if (m_arquivo->write(m_linha) != m_linha.size()) return falhar(errno);
    ++m_linhas;
    return true;
}

bool CEscritorArquivoDados::Fechar() {
    // After Abrir failed, m_falhou is already true, so this gives false; before any Abrir, it
    // gives true.
    if (!m_arquivo) return !m_falhou;
    // A file cut short by a failed write is no hand-over: it never takes the data file's place.
    if (m_falhou)
        m_arquivo->Cancelar();
    else if (!m_arquivo->Confirmar())
        falhar(0);
    m_arquivo.reset();
    return !m_falhou;
}
