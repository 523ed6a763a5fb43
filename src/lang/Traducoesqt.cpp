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

struct T_complemento {
    const char* contexto;
    const char* original;
    const char* traducao;  // UTF-8
};

// Texts the framework's own translation of a language leaves in English. Its Brazilian Portuguese has
// nothing for the file icon provider, so the file and folder choosers listed every folder as "Folder".
constexpr T_complemento ComplementoPortugues[] = {
    {"QAbstractFileIconProvider", "Folder", "Pasta"},         {"QAbstractFileIconProvider", "Drive", "Unidade"},
    {"QAbstractFileIconProvider", "Shortcut", "Atalho"},      {"QAbstractFileIconProvider", "Alias", "Atalho"},
    {"QAbstractFileIconProvider", "Unknown", "Desconhecido"},
};

// Asked before the framework's translation (the last translator installed is asked first); answers only
// its own texts, so everything else still comes from the framework's file.
class CComplementoTraducoes : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* contexto, const char* original, const char* /*desambiguacao*/,
                      int /*n*/) const override {
        if (!contexto || !original) return {};
        for (const T_complemento& linha : ComplementoPortugues)
            if (qstrcmp(contexto, linha.contexto) == 0 && qstrcmp(original, linha.original) == 0)
                return QString::fromUtf8(linha.traducao);
        return {};
    }
    bool isEmpty() const override { return false; }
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
    static QPointer<QTranslator> complemento;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    for (QPointer<QTranslator>* anterior : {&complemento, &carregada})
        if (*anterior) {
            QCoreApplication::removeTranslator(*anterior);
            delete anterior->data();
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
        if (local.language() == QLocale::Portuguese) {
            complemento = new CComplementoTraducoes(app);
            QCoreApplication::installTranslator(complemento);
        }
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
