#include "core/Leituraarquivo.h"

#include <QFile>

std::optional<QByteArray> LerArquivoLimitado(const QString& caminho, qint64 maximo, QString* erro) {
    const auto falhar = [&](const QString& motivo) -> std::optional<QByteArray> {
        if (erro) *erro = QStringLiteral("%1: %2").arg(caminho, motivo);
        return std::nullopt;
    };
    const auto grandeDemais = [&] { return falhar(QStringLiteral("larger than %1 bytes").arg(maximo)); };
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) return falhar(arquivo.errorString());
    QByteArray conteudo;
    if (!arquivo.isSequential()) {
        if (arquivo.size() > maximo) return grandeDemais();
        conteudo = arquivo.readAll();
    } else {
        constexpr qint64 Pedaco = 64 * 1024;
        while (conteudo.size() <= maximo) {
            const QByteArray pedaco = arquivo.read(Pedaco);
            if (pedaco.isEmpty()) break;
            conteudo += pedaco;
        }
    }
    if (arquivo.error() != QFileDevice::NoError) return falhar(arquivo.errorString());
    if (conteudo.size() > maximo) return grandeDemais();
    return conteudo;
}
