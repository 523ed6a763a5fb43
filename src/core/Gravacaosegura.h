#pragma once
// A file saved whole or not at all. The new contents go to a file of the save's own beside the destination,
// named after it ("NAME.parcial-" and six random letters or digits), which takes the destination's place only
// once complete and on the disk, and the folder goes on the disk after the rename, so that the new name
// survives a power cut: a save that fails leaves the former file as it was, and one killed before its end
// leaves only that file of its own. The next save of the same destination removes such leftovers, never a
// file of another name and never one whose save is still under way (each save holds a lock on its file until it
// ends). Never written in place: a folder that takes no new file refuses the save.

#include <QFile>
#include <QString>

#include <functional>

class CGravacaoSegura : public QFile {
public:
    explicit CGravacaoSegura(const QString& destino);
    ~CGravacaoSegura() override;  // a save not confirmed is dropped
    CGravacaoSegura(const CGravacaoSegura&) = delete;
    CGravacaoSegura& operator=(const CGravacaoSegura&) = delete;

    // Removes what earlier saves of the destination left and opens this save's file. False, with the reason in
    // errorString(), when it cannot be made.
    bool Abrir();
    // Puts what was written on the disk and in the destination's place. False when any write, the flush or the
    // replacement failed: the destination is then as it was, and errorString() says why.
    bool Confirmar();
    // Drops what was written; the destination stays as it was.
    void Cancelar();

    // errno of the first thing the system refused (the save's file that could not be made, a write on a full
    // disk, the replacement), for a caller that says the reason in words of its own: Qt's errorString() does not
    // keep a refused write's; 0 while nothing was refused.
    int ObterErroSistema() const { return m_erroSistema; }
    // The destination (a link's target, where the destination is a link).
    QString ObterDestino() const { return m_destino; }

    // The name a save's file of `destino` starts with.
    static QString ObterPrefixoParcial(const QString& destino);

    // Tests: called with what a save put on the disk right after it did (the save's file, then the
    // destination's folder once the file is in its place); an empty function removes it.
    static void DefinirObservadorSincronia(std::function<void(const QString& caminho)> observador);

protected:
    qint64 writeData(const char* dados, qint64 tamanho) override;

private:
    void Falhar(int erro);
    QString m_destino;
    int m_erroSistema = 0;
    bool m_escritaFalhou = false;
};
