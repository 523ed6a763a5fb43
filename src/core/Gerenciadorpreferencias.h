#pragma once
// The preferences file "Kolvanta2.pref" in the data folder. The object keeps no values: every call opens
// the file, reads or writes one value and closes it again, so what one screen writes every other screen
// sees at once. A read that fails gives an empty text and a write that fails leaves the file as it was; the
// callers go on either way, and the one notice the program installs tells the user (DefinirAviso).

#include "core/Chavespreferencias.h"

#include <QSet>
#include <QString>

#include <functional>

// What the user is told of: a save that failed (the detail names the file and why) or a value whose bytes
// are no text (the detail names the file and the key).
enum class TFalhaPreferencias { Gravacao, Leitura };

class CGerenciadorPreferencias {
public:
    using TAviso = std::function<void(TFalhaPreferencias falha, const QString& detalhe)>;

    // `pastaDados` is the data folder, normally ending with "/". Writes the default file when none exists.
    explicit CGerenciadorPreferencias(const QString& pastaDados);

    // The value, or an empty text when the file, section or key is missing or cannot be read. A value whose
    // bytes are no UTF-8 text reads empty too, and the notice names its key.
    QString ObterPreferencia(const QString& secao, const QString& chave) const;
    // The same for a caller that says itself what such a value means: `erro` then names the file and key
    // (else it is emptied), and the notice says nothing.
    QString ObterPreferencia(const QString& secao, const QString& chave, QString* erro) const;
    // Why the file cannot be read (the path first: too large, no regular file...); empty when it can be, or
    // is missing. What a caller says when every preference reads empty.
    QString ObterErroLeitura() const;
    // Writes one value; creates the file when missing. True when written or already there. The file is
    // replaced only as a whole: a failed write leaves it as it was, and the notice says why.
    bool DefinirPreferencia(const QString& secao, const QString& chave, const QString& valor);
    // "1" for true, "0" for false.
    bool DefinirPreferenciaBooleana(const QString& secao, const QString& chave, bool valor);
    // The default file: SEC_APLICACAO/KEY_DIRETORIO = the data folder, SEC_RECENTES with five free slots.
    void CriarArquivoPadrao(const QString& caminho);

    // The notice of failures, called once per failure, not per key: a save that fails as the one before it
    // did says nothing more until a save goes through, and a value that is no text is named once until it
    // is written anew. None by default.
    void DefinirAviso(TAviso aviso) { m_aviso = std::move(aviso); }

    const QString& ObterCaminhoArquivo() const { return m_caminhoArquivo; }
    const QString& ObterPastaDados() const { return m_pastaDados; }

private:
    bool FalharGravacao(const QString& detalhe);

    QString m_caminhoArquivo;
    QString m_pastaDados;
    TAviso m_aviso;
    QString m_falhaGravacao;                       // the failure last told of, until a save goes through
    mutable QSet<QString> m_chavesIlegiveisDitas;  // "SECTION/KEY", folded
};
