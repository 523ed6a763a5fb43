#pragma once
// The preferences file "Kolvanta2.pref" in the data folder. The object keeps no values: every call opens
// the file, reads or writes one value and closes it again, so what one screen writes every other screen
// sees at once. Failures are silent: a read gives an empty text, a write leaves the file as it was.

#include "core/Chavespreferencias.h"

#include <QString>

class CGerenciadorPreferencias {
public:
    // `pastaDados` is the data folder, normally ending with "/". Writes the default file when none exists.
    explicit CGerenciadorPreferencias(const QString& pastaDados);

    // The value, or an empty text when the file, section or key is missing or cannot be read.
    QString ObterPreferencia(const QString& secao, const QString& chave) const;
    // Why the file cannot be read (the path first: too large, no regular file...); empty when it can be, or
    // is missing. What a caller says when every preference reads empty.
    QString ObterErroLeitura() const;
    // Writes one value; creates the file when missing. True when written or already there (callers may
    // ignore it). The file is replaced only as a whole: a failed write leaves it as it was.
    bool DefinirPreferencia(const QString& secao, const QString& chave, const QString& valor);
    // "1" for true, "0" for false.
    bool DefinirPreferenciaBooleana(const QString& secao, const QString& chave, bool valor);
    // The default file: SEC_APLICACAO/KEY_DIRETORIO = the data folder, SEC_RECENTES with five free slots.
    void CriarArquivoPadrao(const QString& caminho);

    const QString& ObterCaminhoArquivo() const { return m_caminhoArquivo; }
    const QString& ObterPastaDados() const { return m_pastaDados; }

private:
    QString m_caminhoArquivo;
    QString m_pastaDados;
};
