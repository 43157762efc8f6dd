#pragma once

#include <QLocale>
#include <QString>

namespace dsp_panel {

// A locale as the panel compares it: a language code with an optional country and script.
// QLocale cannot say "no country" (it fills in the likely one), so the panel keeps its own form.
struct AppLocale {
    QString language;
    QString country;
    QString script;

    // Accepts "zh-Hans-CN", "zh_CN", "en-US", "en"; a four-letter part is the script.
    static AppLocale fromTag(const QString& tag);
    // The platform's locale as the panel sees it; the C locale reads as "en".
    static AppLocale fromQLocale(const QLocale& locale);
    // A POSIX locale name ("zh_CN.UTF-8", "zh", "de_DE@euro"); "C" and "POSIX" read as "en".
    static AppLocale fromPosixName(const QString& name);
    // The user's locale as the system gives it: on Unix the first of LC_ALL, LC_MESSAGES and LANG
    // that is set, so a plain "zh" keeps no country (QLocale would fill in China); elsewhere the
    // platform's locale.
    static AppLocale fromSystem();

    // The language code with deprecated codes replaced ("iw" reads as "he").
    QString canonicalLanguage() const;
    QString canonicalCountry() const;

    // "zh_CN", "zh_Hans_CN", "en": language, script, country joined by underscores.
    QString toString() const;

    // Language and country compared after replacing deprecated codes; the script is ignored.
    bool sameLanguageAndCountry(const AppLocale& other) const;
    bool operator==(const AppLocale& other) const = default;
};

}  // namespace dsp_panel
