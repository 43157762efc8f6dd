/*
 * Checks how locale names are read from tags, POSIX names, Qt locales and the process environment,
 * and how two locales are compared. Most tests run a small table of inputs and wanted results. The
 * environment test swaps the real variables through a guard object that restores them at the end
 * of its scope.
 */
#include "ui/generated/intl/AppLocale.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace dsp_panel {
namespace {

TEST(AppLocaleTest, ParsesTagsIntoLanguageScriptAndCountry) {
    const struct {
        const char* tag;
        const char* language;
        const char* script;
        const char* country;
    } cases[] = {
        {"zh-Hans-CN", "zh", "Hans", "CN"},
        {"zh_TW", "zh", "", "TW"},
        {"EN", "en", "", ""},
        {"en-us", "en", "", "US"},
    };
    for (const auto& c : cases) {
        const AppLocale locale = AppLocale::fromTag(QString::fromLatin1(c.tag));
        EXPECT_EQ(locale.language, QString::fromLatin1(c.language)) << c.tag;
        EXPECT_EQ(locale.script, QString::fromLatin1(c.script)) << c.tag;
        EXPECT_EQ(locale.country, QString::fromLatin1(c.country)) << c.tag;
    }
}

TEST(AppLocaleTest, ComparesLanguageAndCountryOnlyAfterReplacingDeprecatedCodes) {
    const auto locale = [](const char* tag) { return AppLocale::fromTag(QString::fromLatin1(tag)); };
    // The script on one side alone makes no difference.
    EXPECT_TRUE(locale("zh-Hans-CN").sameLanguageAndCountry(locale("zh_CN")));
    // The old codes iw and DD count as he and DE.
    EXPECT_TRUE(locale("iw-IL").sameLanguageAndCountry(locale("he-IL")));
    EXPECT_TRUE(locale("de-DD").sameLanguageAndCountry(locale("de-DE")));
    EXPECT_FALSE(locale("zh").sameLanguageAndCountry(locale("zh-CN"))) << "no country matches only no country";
    EXPECT_FALSE(locale("en-US").sameLanguageAndCountry(locale("en")));
}

TEST(AppLocaleTest, CLocaleReadsAsEnglish) {
    EXPECT_EQ(AppLocale::fromQLocale(QLocale::c()).language, QStringLiteral("en"));
    EXPECT_EQ(AppLocale::fromQLocale(QLocale(QLocale::Chinese, QLocale::China)).toString(),
              QStringLiteral("zh_Hans_CN"));
}

TEST(AppLocaleTest, PosixNamesKeepTheCountryAsGiven) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"zh", "zh"}, {"zh.UTF-8", "zh"}, {"zh_CN.UTF-8", "zh_CN"}, {"zh_TW.Big5", "zh_TW"}, {"de_DE@euro", "de_DE"},
        {"C", "en"},  {"POSIX", "en"},    {"C.UTF-8", "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppLocale::fromPosixName(QString::fromLatin1(c.name)).toString(), QString::fromLatin1(c.text))
            << c.name;
}

#ifdef Q_OS_UNIX
// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment {
public:
    LocaleEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
        // The spelled-out pair in front fixes the element type for the two after it.
        for (const auto& [name, value] : {std::pair{"LC_ALL", lcAll}, {"LC_MESSAGES", lcMessages}, {"LANG", lang}}) {
            // Whether the variable was set is stored apart, because qgetenv returns an empty array
            // for an unset variable as well as for an empty one.
            saved_.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
            qputenv(name, value);
        }
    }
    ~LocaleEnvironment() {
        for (const auto& [name, value, wasSet] : saved_) {
            if (wasSet)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }

private:
    std::vector<std::tuple<const char*, QByteArray, bool>> saved_;
};

TEST(AppLocaleTest, SystemLocaleIsReadAsTheUserGaveIt) {
    {
        // The object needs a name: a temporary would restore the variables before the next line
        // reads them. Empty strings set the variables to empty, which fromSystem passes over on
        // its way to LANG.
        const LocaleEnvironment environment("", "", "zh");
        EXPECT_EQ(AppLocale::fromSystem().toString(), QStringLiteral("zh")) << "no country filled in";
    }
    {
        const LocaleEnvironment environment("", "zh_CN.UTF-8", "en_US.UTF-8");
        EXPECT_EQ(AppLocale::fromSystem().toString(), QStringLiteral("zh_CN")) << "messages before LANG";
    }
    {
        const LocaleEnvironment environment("en_GB.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8");
        EXPECT_EQ(AppLocale::fromSystem().toString(), QStringLiteral("en_GB")) << "LC_ALL first";
    }
}
#endif

}  // namespace
}  // namespace dsp_panel
