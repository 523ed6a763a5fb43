/*
 * Reads the whole file once into a byte buffer and records where each line starts; every lookup,
 * edit and save works on slices of that buffer. An edit never rewrites bytes in place. A new or
 * changed line is appended to the end of m_texto, and its start is inserted into m_inicios or
 * replaces an entry there. The order of m_inicios, not of the buffer, is the file's order, and
 * Salvar walks it to rebuild the file. Section and key lookups rescan the lines on each call.
 */
#include "core/Arquivoini.h"

#include "core/Gravacaosegura.h"
#include "core/Leituraarquivo.h"
#include "core/Motivos.h"
#include "core/Utils.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <optional>

namespace {
// The layout is ASCII ("[", "]", "=", ";", "#", blanks), and no byte of a UTF-8 sequence, or of most other
// encodings' letters, is ASCII: a line is taken apart as bytes, and only its names and value are decoded.
constexpr QByteArrayView Bom{"\xEF\xBB\xBF"};

// Stateless decoding with an error check: a byte sequence that is not UTF-8 gives nullopt, not
// replacement characters, so LerTexto returns `padrao` and ObterErroValor reports it.
std::optional<QString> decodificar(QByteArrayView bytes) {
    QStringDecoder decodificador(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = decodificador.decode(bytes);
    if (decodificador.hasError()) return std::nullopt;
    return texto;
}

// A name as the file compares it; bytes that are no text stand as U+FFFD, so such a name equals none given.
QString nomeLido(QByteArrayView bytes) { return QString::fromUtf8(bytes).trimmed(); }

// Text after the first "]" is ignored. For "[Rede] x", fim is 5 and the name is the slice from 1
// of length 4, "Rede".
bool ehSecao(QByteArrayView linha, QString* nome = nullptr) {
    const QByteArrayView t = linha.trimmed();
    if (!t.startsWith('[')) return false;
    const qsizetype fim = t.indexOf(']');
    if (fim < 0) return false;
    if (nome) *nome = nomeLido(t.sliced(1, fim - 1));
    return true;
}

// A "KEY=value" line; comments (";" or "#") and lines without "=" are no entries. `valor` gets the value's
// bytes, blanks around them removed.
bool ehEntrada(QByteArrayView linha, QString* chave = nullptr, QByteArrayView* valor = nullptr) {
    const QByteArrayView t = linha.trimmed();
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('#') || t.startsWith('[')) return false;
    const qsizetype igual = t.indexOf('=');
    // An index of 0 means the line starts with "=", an empty key, so "=x" is no entry.
    if (igual <= 0) return false;
    if (chave) *chave = nomeLido(t.first(igual));
    if (valor) *valor = t.sliced(igual + 1).trimmed();
    return true;
}

bool temQuebra(const QString& texto) {
    return texto.contains(u'\n') || texto.contains(u'\r') || texto.contains(QChar(0));
}

bool nomeValido(const QString& nome) { return !nome.trimmed().isEmpty() && !temQuebra(nome); }
}  // namespace

CArquivoIni::CArquivoIni(const QString& caminho) : m_caminho(caminho) {}

bool CArquivoIni::Carregar() {
    m_texto.clear();
    m_inicios.clear();
    m_erro.clear();
    m_bom.clear();
    std::optional<QByteArray> dados = LerArquivoLimitado(m_caminho, TamanhoMaximo, &m_erro);
    if (!dados) return false;
    m_texto = std::move(*dados);
    qsizetype inicio = 0;
    if (QByteArrayView(m_texto).startsWith(Bom)) {
        m_bom = Bom.toByteArray();
        inicio = Bom.size();
    }
    // Records each line's start after the BOM. For "a\nb" the starts are 0 and 2. A final "\n"
    // adds no empty line, because inicio then equals the size.
    for (; inicio < m_texto.size();) {
        m_inicios << quint32(inicio);
        const qsizetype fim = m_texto.indexOf('\n', inicio);
        inicio = fim < 0 ? m_texto.size() : fim + 1;
    }
    return true;
}

// The end is the next "\n" from the start. Appended lines each carry their own "\n", so a line
// never runs into the one appended after it.
QByteArrayView CArquivoIni::linha(qsizetype i) const {
    const qsizetype inicio = m_inicios[i];
    qsizetype fim = m_texto.indexOf('\n', inicio);
    if (fim < 0) fim = m_texto.size();
    return QByteArrayView(m_texto).sliced(inicio, fim - inicio);
}

void CArquivoIni::inserirLinha(qsizetype i, QByteArrayView linha) {
    // After the text's last line, which a file may leave without its "\n".
    if (!m_texto.isEmpty() && !m_texto.endsWith('\n')) m_texto += '\n';
    // The new line's start is the buffer's end, so no earlier line's bytes move; only its place in
    // the list sets its order.
    m_inicios.insert(i, quint32(m_texto.size()));
    m_texto += linha;
    m_texto += '\n';
}

// Inserting at i pushes the old line to i+1, which is then dropped from the list; its bytes stay
// in m_texto unused.
void CArquivoIni::trocarLinha(qsizetype i, QByteArrayView linha) {
    inserirLinha(i, linha);
    m_inicios.removeAt(i + 1);
}

bool CArquivoIni::Salvar() {
    m_erro.clear();
    QByteArray dados = m_bom;
    // Every line gets a "\n", so a saved file always ends with one. A CR is part of the line and
    // is kept.
    for (qsizetype i = 0; i < m_inicios.size(); ++i) {
        dados += linha(i);
        dados += '\n';
    }
    // Checked before anything is opened, so an oversized result leaves the file untouched.
    if (dados.size() > TamanhoMaximo) {
        m_erro = DescreverFalha(m_caminho, TextoMotivo(Motivo::FicariaMaiorQue, QString::number(TamanhoMaximo)));
        return false;
    }
    CGravacaoSegura arquivo(m_caminho);
    const auto falhar = [&] {
        m_erro = DescreverFalha(m_caminho, arquivo.errorString());
        return false;
    };
    if (!arquivo.Abrir()) return falhar();
    arquivo.write(dados);
    // When Confirmar fails, falhar records the writer's reason and returns false.
    return arquivo.Confirmar() || falhar();
}

qsizetype CArquivoIni::linhaSecao(const QString& secao) const {
    QString nome;
    for (qsizetype i = 0; i < m_inicios.size(); ++i)
        if (ehSecao(linha(i), &nome) && nome.compare(secao.trimmed(), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

qsizetype CArquivoIni::fimSecao(qsizetype inicio) const {
    qsizetype i = inicio + 1;
    while (i < m_inicios.size() && !ehSecao(linha(i))) ++i;
    return i;
}

qsizetype CArquivoIni::linhaChave(qsizetype inicio, const QString& chave) const {
    const qsizetype fim = fimSecao(inicio);
    QString nome;
    for (qsizetype i = inicio + 1; i < fim; ++i)
        if (ehEntrada(linha(i), &nome) && nome.compare(chave.trimmed(), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool CArquivoIni::ExisteSecao(const QString& secao) const { return linhaSecao(secao) >= 0; }

bool CArquivoIni::ExisteChave(const QString& secao, const QString& chave) const {
    const qsizetype s = linhaSecao(secao);
    return s >= 0 && linhaChave(s, chave) >= 0;
}

QStringList CArquivoIni::ObterSecoes() const {
    QStringList secoes;
    QString nome;
    for (qsizetype i = 0; i < m_inicios.size(); ++i)
        if (ehSecao(linha(i), &nome)) secoes << nome;
    return secoes;
}

QStringList CArquivoIni::ObterChaves(const QString& secao) const {
    QStringList chaves;
    const qsizetype s = linhaSecao(secao);
    if (s < 0) return chaves;
    QString nome;
    const qsizetype fim = fimSecao(s);
    for (qsizetype i = s + 1; i < fim; ++i)
        if (ehEntrada(linha(i), &nome)) chaves << nome;
    return chaves;
}

QString CArquivoIni::LerTexto(const QString& secao, const QString& chave, const QString& padrao) const {
    const qsizetype s = linhaSecao(secao);
    if (s < 0) return padrao;
    const qsizetype k = linhaChave(s, chave);
    if (k < 0) return padrao;
    QByteArrayView valor;
    ehEntrada(linha(k), nullptr, &valor);
    // Blanks around it removed as text, Unicode's own blanks too.
    const std::optional<QString> texto = decodificar(valor);
    return texto ? texto->trimmed() : padrao;
}

QString CArquivoIni::ObterErroValor(const QString& secao, const QString& chave) const {
    const qsizetype s = linhaSecao(secao);
    const qsizetype k = s < 0 ? -1 : linhaChave(s, chave);
    QByteArrayView valor;
    if (k < 0 || !ehEntrada(linha(k), nullptr, &valor) || decodificar(valor)) return {};
    return DescreverFalha(
        m_caminho, TextoMotivo(Motivo::TextoNaoUtf8, QStringLiteral("[%1] %2").arg(secao.trimmed(), chave.trimmed())));
}

QByteArray CArquivoIni::novaLinha(const QString& texto) const {
    QByteArray nova = texto.toUtf8();
    if (!m_inicios.isEmpty() && linha(0).endsWith('\r')) nova += '\r';
    return nova;
}

bool CArquivoIni::EscreverTexto(const QString& secao, const QString& chave, const QString& valor) {
    // A "]" in a section name would cut the name short when ehSecao reads it back.
    if (!nomeValido(secao) || secao.contains(u']')) return false;
    // These mirror what ehEntrada refuses. An "=" would move the key's end, and a leading "[", ";"
    // or "#" would make the line a section or a comment.
    if (!nomeValido(chave) || chave.contains(u'=') || chave.trimmed().startsWith(u'[') ||
        chave.trimmed().startsWith(u';') || chave.trimmed().startsWith(u'#'))
        return false;
    if (temQuebra(valor)) return false;

    // The value is written as given. Reading trims it, so VerificarValorFiel tells whether it
    // reads back unchanged.
    const QByteArray entrada = novaLinha(chave.trimmed() + u'=' + valor);
    qsizetype s = linhaSecao(secao);
    // With no such section, its header and the entry are both appended as the file's last lines.
    if (s < 0) {
        inserirLinha(m_inicios.size(), novaLinha(u'[' + secao.trimmed() + u']'));
        inserirLinha(m_inicios.size(), entrada);
        return true;
    }
    const qsizetype k = linhaChave(s, chave);
    if (k >= 0) {
        trocarLinha(k, entrada);
        return true;
    }
    // After the section's last non-blank line, so blank lines between sections stay where they are.
    qsizetype pos = fimSecao(s);
    while (pos - 1 > s && linha(pos - 1).trimmed().isEmpty()) --pos;
    inserirLinha(pos, entrada);
    return true;
}

bool CArquivoIni::VerificarValorFiel(const QString& valor) { return !temQuebra(valor) && valor.trimmed() == valor; }

QString CArquivoIni::LerValor(const QString& caminho, const QString& secao, const QString& chave,
                              const QString& padrao) {
    CArquivoIni ini(caminho);
    if (!ini.Carregar()) return padrao;
    return ini.LerTexto(secao, chave, padrao);
}

bool CArquivoIni::EscreverValor(const QString& caminho, const QString& secao, const QString& chave,
                                const QString& valor, QString* erro) {
    CArquivoIni ini(caminho);
    const auto falhar = [&] {
        if (erro) *erro = ini.ObterErro();
        return false;
    };
    // A file that exists but cannot be read is not replaced: its other entries would be lost.
    if (!ini.Carregar() && QFileInfo::exists(caminho)) return falhar();
    if (!ini.EscreverTexto(secao, chave, valor)) {
        // EscreverTexto gives no reason, and any error left by Carregar for a missing file is
        // cleared, so `erro` comes back empty.
        ini.m_erro.clear();
        return falhar();
    }
    return ini.Salvar() || falhar();
}
