#pragma once
// A private data home for one test program: XDG_DATA_HOME points at a temporary folder, so nothing a
// test does touches the real home; so does VELTRACORDONG_PASTA_TRAVAS, so that the download library's device
// locks are the program's own, and test programs that download the same simulated device side by side do not
// turn each other away. Also shortens fixed waits unless asked not to.

#include <QString>
#include <QTemporaryDir>

// The download library's variable that names the folder of its device locks.
inline constexpr const char* VariavelPastaTravas = "VELTRACORDONG_PASTA_TRAVAS";

class CAmbienteTeste {
public:
    explicit CAmbienteTeste(bool encurtarEsperas = true);
    ~CAmbienteTeste();
    QString dataHome() const { return m_dir.path(); }
    QString caminho(const QString& relativo) const { return m_dir.filePath(relativo); }
    // The folder the device locks go to.
    QString pastaTravas() const { return m_dir.filePath(QStringLiteral("travas")); }

private:
    struct TVariavel {
        QByteArray anterior;
        bool tinhaAnterior = false;
    };
    void Definir(const char* nome, const QString& valor, TVariavel& guardada);
    static void Restaurar(const char* nome, const TVariavel& guardada);

    QTemporaryDir m_dir;
    TVariavel m_dados, m_travas;
};
