#pragma once
// A private data home for one test program: XDG_DATA_HOME points at a temporary folder, so nothing a
// test does touches the real home. Also shortens fixed waits unless asked not to.

#include <QString>
#include <QTemporaryDir>

class CAmbienteTeste {
public:
    explicit CAmbienteTeste(bool encurtarEsperas = true);
    ~CAmbienteTeste();
    QString dataHome() const { return m_dir.path(); }
    QString caminho(const QString& relativo) const { return m_dir.filePath(relativo); }

private:
    QTemporaryDir m_dir;
    QByteArray m_anterior;
    bool m_tinhaAnterior = false;
};
