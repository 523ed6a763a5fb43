/*
 * Maps a language name to one of three fixed text tables, and falls back to Portuguese for any
 * name it does not know. The name is simplified before it is compared. Each table is a
 * function-local static, built on first use and returned by reference, so a caller may keep that
 * reference.
 */
#include "Textosdocumento.h"

#include <QStringList>

namespace {
// Upper case without accents, so "Español", "ESPANOL" and "espanol" are one name.
QString simplificar(const QString& nome) {
    QString saida;
    // Form D splits an accented letter into its base letter and a non-spacing mark. The mark is
    // dropped here and the base letter upper-cased, so "ñ" becomes "N".
    for (QChar c : nome.trimmed().normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) saida += c.toUpper();
    return saida;
}
}  // namespace

IdiomaDocumento IdiomaPorNome(const QString& nome) {
    const QString n = simplificar(nome);
    // The numbers are matched as text after trimming, so " 2 " gives English while "02" falls to
    // Portuguese.
    if (n == u"ENGLISH" || n == u"INGLES" || n == u"2") return IdiomaDocumento::Ingles;
    if (n == u"SPANISH" || n == u"ESPANOL" || n == u"ESPANHOL" || n == u"CASTELLANO" || n == u"1")
        return IdiomaDocumento::Espanhol;
    return IdiomaDocumento::Portugues;
}

const T_textos_documento& TextosDocumento(IdiomaDocumento idioma) {
    static const T_textos_documento portugues{
        QStringLiteral("Data/Hora"), QStringLiteral("Milissegundos"),       QStringLiteral("Dados"),
        QStringLiteral("Página %1"), QStringLiteral("Exportação de dados"), QStringLiteral("Autor:"),
        QStringLiteral("Empresa:"),  QStringLiteral("Gerado em:"),          QStringLiteral("Relatório"),
    };
    static const T_textos_documento ingles{
        QStringLiteral("Date/Time"), QStringLiteral("Milliseconds"),  QStringLiteral("Data"),
        QStringLiteral("Page %1"),   QStringLiteral("Data export"),   QStringLiteral("Author:"),
        QStringLiteral("Company:"),  QStringLiteral("Generated on:"), QStringLiteral("Report"),
    };
    static const T_textos_documento espanhol{
        QStringLiteral("Fecha/Hora"), QStringLiteral("Milisegundos"),         QStringLiteral("Datos"),
        QStringLiteral("Página %1"),  QStringLiteral("Exportación de datos"), QStringLiteral("Autor:"),
        QStringLiteral("Empresa:"),   QStringLiteral("Generado el:"),         QStringLiteral("Informe"),
    };
    switch (idioma) {
    case IdiomaDocumento::Ingles: return ingles;
    case IdiomaDocumento::Espanhol: return espanhol;
    default: return portugues;
    }
}
