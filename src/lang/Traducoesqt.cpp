#include "lang/Traducoesqt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {
struct T_idioma_qt {
    const char* idioma;  // the language file's name, upper case
    const char* local;
};

// Language files are named after their language, in English or in Portuguese.
constexpr T_idioma_qt IdiomasQt[] = {
    {"PORTUGUESE", "pt_BR"}, {"PORTUGUES", "pt_BR"}, {"BRAZILIAN", "pt_BR"}, {"ENGLISH", "en"},  {"INGLES", "en"},
    {"SPANISH", "es"},       {"ESPANHOL", "es"},     {"ESPANOL", "es"},      {"FRENCH", "fr"},   {"FRANCES", "fr"},
    {"GERMAN", "de"},        {"ALEMAO", "de"},       {"ITALIAN", "it"},      {"ITALIANO", "it"}, {"DUTCH", "nl"},
    {"POLISH", "pl"},        {"RUSSIAN", "ru"},      {"CZECH", "cs"},        {"SLOVAK", "sk"},   {"HUNGARIAN", "hu"},
    {"TURKISH", "tr"},       {"UKRAINIAN", "uk"},    {"BULGARIAN", "bg"},    {"CROATIAN", "hr"}, {"DANISH", "da"},
    {"FINNISH", "fi"},       {"NORWEGIAN", "nn"},    {"CATALAN", "ca"},      {"LATVIAN", "lv"},  {"ARABIC", "ar"},
    {"HEBREW", "he"},        {"PERSIAN", "fa"},      {"JAPANESE", "ja"},     {"KOREAN", "ko"},   {"CHINESE", "zh_CN"},
    {"GAELIC", "gd"},
};
}  // namespace

std::optional<QLocale> ObterLocalIdioma(const QString& idioma) {
    const QString nome = idioma.trimmed().toUpper();
    for (const T_idioma_qt& linha : IdiomasQt)
        if (nome == QLatin1String(linha.idioma)) return QLocale(QString::fromLatin1(linha.local));
    return std::nullopt;
}

bool CarregarTraducoesQt(const QLocale& local, const QString& pasta) {
    static QPointer<QTranslator> carregada;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    if (carregada) {
        QCoreApplication::removeTranslator(carregada);
        delete carregada;
    }
    // The framework speaks English by itself.
    if (local.language() == QLocale::English) return true;
    const QString onde = pasta.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : pasta;
    auto* traducao = new QTranslator(app);
    // qtbase holds the texts of every module the program uses (widgets, dialogs, printing).
    if (traducao->load(local, QStringLiteral("qtbase"), QStringLiteral("_"), onde) ||
        traducao->load(QLocale(local.language()), QStringLiteral("qtbase"), QStringLiteral("_"), onde)) {
        QCoreApplication::installTranslator(traducao);
        carregada = traducao;
        return true;
    }
    delete traducao;
    return false;
}

bool AplicarTraducoesQt(const QString& idioma, const QString& pasta) {
    if (const std::optional<QLocale> local = ObterLocalIdioma(idioma); local && CarregarTraducoesQt(*local, pasta))
        return true;
    return CarregarTraducoesQt(QLocale::system(), pasta);
}
