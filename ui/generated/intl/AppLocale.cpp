/*
 * Builds a locale value from a tag, a Qt locale or the Unix environment, and compares such values.
 * fromSystem picks the source and sends Unix names through fromPosixName to fromTag. The fields
 * keep withdrawn codes as they came; these are replaced when canonicalLanguage or canonicalCountry
 * is called.
 */
#include "ui/generated/intl/AppLocale.h"

#include <QStringList>

#include <utility>

namespace dsp_panel {
namespace {

// Codes withdrawn from ISO 639 and ISO 3166 and the codes that replaced them.
constexpr std::pair<const char*, const char*> kLanguageReplacements[] = {
    {"in", "id"}, {"iw", "he"}, {"ji", "yi"}, {"jw", "jv"}, {"mo", "ro"}, {"tl", "fil"},
};
constexpr std::pair<const char*, const char*> kCountryReplacements[] = {
    {"BU", "MM"}, {"DD", "DE"}, {"FX", "FR"}, {"TP", "TL"}, {"YD", "YE"}, {"ZR", "CD"},
};

// The match is exact, so the callers fix the case first; a code outside the table comes back
// unchanged.
template <std::size_t N>
QString replaced(const QString& code, const std::pair<const char*, const char*> (&table)[N]) {
    for (const auto& [old, current] : table) {
        if (code == QLatin1String(old))
            return QString::fromLatin1(current);
    }
    return code;
}

}  // namespace

AppLocale AppLocale::fromTag(const QString& tag) {
    AppLocale locale;
    // Empty parts are dropped, so "zh--CN" still splits into two.
    const QStringList parts = QString(tag).replace(u'-', u'_').split(u'_', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return locale;
    locale.language = parts.front().toLower();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString& part = parts[i];
        // In "zh-hans-cn", "hans" has four letters and becomes the script "Hans"; "cn" becomes the
        // country "CN".
        if (part.size() == 4)
            locale.script = part.left(1).toUpper() + part.mid(1).toLower();
        else
            locale.country = part.toUpper();
    }
    return locale;
}

AppLocale AppLocale::fromQLocale(const QLocale& locale) {
    if (locale.language() == QLocale::C)
        return AppLocale{QStringLiteral("en"), {}, {}};
    AppLocale result;
    result.language = QLocale::languageToCode(locale.language());
    // The Any values mean that no choice was made, so the field stays empty.
    if (locale.territory() != QLocale::AnyTerritory)
        result.country = QLocale::territoryToCode(locale.territory());
    if (locale.script() != QLocale::AnyScript)
        result.script = QLocale::scriptToCode(locale.script());
    return result;
}

AppLocale AppLocale::fromPosixName(const QString& name) {
    QString tag = name;
    // "de_DE.UTF-8@euro" loses "@euro" first and ".UTF-8" next, which leaves "de_DE". "C.UTF-8"
    // becomes "C" and so reads as English.
    tag.truncate(tag.indexOf(u'@') < 0 ? tag.size() : tag.indexOf(u'@'));
    tag.truncate(tag.indexOf(u'.') < 0 ? tag.size() : tag.indexOf(u'.'));
    if (tag == QLatin1String("C") || tag == QLatin1String("POSIX") || tag.isEmpty())
        return AppLocale{QStringLiteral("en"), {}, {}};
    return fromTag(tag);
}

AppLocale AppLocale::fromSystem() {
#ifdef Q_OS_UNIX
    // This is the POSIX order of precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG.
    // An empty variable counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return fromPosixName(value);
    }
#endif
    return fromQLocale(QLocale::system());
}

QString AppLocale::canonicalLanguage() const {
    return replaced(language.toLower(), kLanguageReplacements);
}

QString AppLocale::canonicalCountry() const {
    return replaced(country.toUpper(), kCountryReplacements);
}

QString AppLocale::toString() const {
    QString text = language;
    if (!script.isEmpty())
        text += u'_' + script;
    if (!country.isEmpty())
        text += u'_' + country;
    return text;
}

bool AppLocale::sameLanguageAndCountry(const AppLocale& other) const {
    return canonicalLanguage() == other.canonicalLanguage() && canonicalCountry() == other.canonicalCountry();
}

}  // namespace dsp_panel
