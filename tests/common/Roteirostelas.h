#pragma once
// Screens shown in a test: the shipped language file in a folder of its own, the download library from the
// build folder, and every screen shown modally played by the script kept for its objectName.

#include "download/Deviceinterface.h"
#include "lang/Gerenciadoridioma.h"
#include "widgets/Exibicaomodal.h"

#include <QDialog>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class CRoteirosTelas {
public:
    using Roteiro = std::function<void(QDialog* tela)>;

    CRoteirosTelas() {
        m_idiomas.setAutoRemove(true);
        QFile::copy(QStringLiteral(VELTRACORDO_SOURCE_DIR "/src/lang/PORTUGUESE.LNG"),
                    m_idiomas.filePath(QStringLiteral("PORTUGUESE.LNG")));
        CGerenciadorIdioma::DefinirPastaIdiomas(m_idiomas.path());
        CExibicaoModal::DefinirExecutor([this](QDialog* tela) { return Executar(tela); });
        // The download library lives beside the program, in the build folder, not beside the tests.
        DeviceInterface::DefinirPastaBiblioteca(QStringLiteral(VELTRACORDO_BINARY_DIR));
    }
    virtual ~CRoteirosTelas() {
        CExibicaoModal::DefinirExecutor({});
        CGerenciadorIdioma::DefinirPastaIdiomas(QString());
        DeviceInterface::DefinirPastaBiblioteca({});
    }
    CRoteirosTelas(const CRoteirosTelas&) = delete;
    CRoteirosTelas& operator=(const CRoteirosTelas&) = delete;

    QString PastaIdiomas() const { return m_idiomas.path(); }

    QStringList telasMostradas;       // objectNames of the screens shown modally, in order
    QMap<QString, Roteiro> roteiros;  // by objectName: what the user does on that screen

protected:
    // Shows the screen, runs its script, and returns what the screen ended with.
    virtual int Executar(QDialog* tela) {
        telasMostradas << tela->objectName();
        tela->setResult(QDialog::Rejected);
        tela->show();
        const auto roteiro = roteiros.constFind(tela->objectName());
        if (roteiro != roteiros.cend()) (*roteiro)(tela);
        // A screen the script left open is closed the way the user would (Escape).
        if (tela->isVisible()) tela->reject();
        if (tela->isVisible()) tela->hide();
        return tela->result();
    }

private:
    QTemporaryDir m_idiomas;
};
