#pragma once
// A plain INI text file: "[SECTION]" lines, each followed by "KEY=value" lines. Lines are kept in file
// order as their bytes and every line that is not changed is written back byte for byte (comments, blank
// lines, a line in another encoding and CR LF ends included); a new key goes after the last entry of its
// section, a new section at the end of the file, and a new or changed line ends as the file's first line
// does. Section and key names compare without regard to case; a value is the whole text after the first
// "=", blanks around it removed, and is read only when its bytes are UTF-8 text: one that is not (a folder
// name written in Latin-1) is not made into another text. No quoting and no escaping: a key or value that
// would break the line layout (a line break, a key with "=" or starting with "[") is refused.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class CArquivoIni {
public:
    explicit CArquivoIni(const QString& caminho);

    const QString& ObterCaminho() const { return m_caminho; }

    // The most a file may hold: far more than any the program writes (a few kilobytes), so memory stays
    // bounded whatever path is opened. The writer keeps to it too: no file it writes is one it then refuses.
    static constexpr qint64 TamanhoMaximo = 1024 * 1024;

    // Reads the file. False when it is missing, cannot be read, is no regular file (a FIFO, a device) or
    // holds more than TamanhoMaximo bytes; the contents are then empty and ObterErro says why.
    bool Carregar();
    // Writes the contents (replacing the file as a whole, so a failed write leaves the old file intact).
    // Leftovers of earlier saves of the file killed at their end go first. False, nothing written, when the
    // contents would make a file of more than TamanhoMaximo bytes.
    bool Salvar();
    // Why the last Carregar or Salvar failed, the path first (the system's reason, a regular file's, a size
    // bound's, in the words of core/Motivos.h); empty when it succeeded.
    const QString& ObterErro() const { return m_erro; }

    bool ExisteSecao(const QString& secao) const;
    bool ExisteChave(const QString& secao, const QString& chave) const;
    QStringList ObterSecoes() const;
    QStringList ObterChaves(const QString& secao) const;
    // The key's value; `padrao` when the section or key is missing, and when the value's bytes are no UTF-8
    // text (ObterErroValor then says so).
    QString LerTexto(const QString& secao, const QString& chave, const QString& padrao = {}) const;
    // Why the key's value cannot be read, the path first ("[SECTION] KEY is not UTF-8 text"); empty when it
    // can be, or the key is missing.
    QString ObterErroValor(const QString& secao, const QString& chave) const;
    // Changes the contents in memory only; false when the section, key or value cannot be stored.
    bool EscreverTexto(const QString& secao, const QString& chave, const QString& valor);

    // True when a value reads back exactly as it is written: no line break or NUL (which are refused) and
    // no blanks around it (which reading removes).
    static bool VerificarValorFiel(const QString& valor);

    // One value read from a file and closed again; `padrao` when the file, section or key is missing or the
    // value is no text.
    static QString LerValor(const QString& caminho, const QString& secao, const QString& chave,
                            const QString& padrao = {});
    // One value written into a file (created when missing); false when it could not be written, and `erro`
    // (when given) then says why when it is known (the file cannot be read, or be written).
    static bool EscreverValor(const QString& caminho, const QString& secao, const QString& chave, const QString& valor,
                              QString* erro = nullptr);

private:
    qsizetype linhaSecao(const QString& secao) const;  // -1 when absent
    qsizetype fimSecao(qsizetype inicio) const;        // index of the next section line, or the line count
    qsizetype linhaChave(qsizetype inicio, const QString& chave) const;
    QByteArray novaLinha(const QString& texto) const;  // a line made here, ended as the file's first line is
    // Line `i`, without its "\n"; the "\r" of a CR LF end stays part of the line.
    QByteArrayView linha(qsizetype i) const;
    // `linha` put at `i`, the lines from there on moving down, or in place of line `i`.
    void inserirLinha(qsizetype i, QByteArrayView linha);
    void trocarLinha(qsizetype i, QByteArrayView linha);

    QString m_caminho;
    QByteArray m_bom;  // the UTF-8 byte order mark the file starts with, if any
    // The file's text as read, and after it the lines written since, each ended by "\n"; a line is where it
    // starts. A file of lines as short as they come then takes a few bytes a line beside its text, rather than
    // a block of its own for each.
    QByteArray m_texto;
    QList<quint32> m_inicios;  // in file order
    QString m_erro;
};
