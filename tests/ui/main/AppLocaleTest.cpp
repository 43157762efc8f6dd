#include "ui/main/AppLocale.h"

#include <gtest/gtest.h>

namespace dsp_panel {
namespace {

TEST(AppLocaleTest, ParsesTagsIntoLanguageScriptAndCountry) {
    const struct {
        const char* tag;
        const char* language;
        const char* script;
        const char* country;
    } cases[] = {
        {"zh-Hans-CN", "zh", "Hans", "CN"}, {"zh_TW", "zh", "", "TW"}, {"EN", "en", "", ""}, {"en-us", "en", "", "US"},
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
    EXPECT_TRUE(locale("zh-Hans-CN").sameLanguageAndCountry(locale("zh_CN")));
    EXPECT_TRUE(locale("iw-IL").sameLanguageAndCountry(locale("he-IL")));
    EXPECT_TRUE(locale("de-DD").sameLanguageAndCountry(locale("de-DE")));
    EXPECT_FALSE(locale("zh").sameLanguageAndCountry(locale("zh-CN"))) << "no country matches only no country";
    EXPECT_FALSE(locale("en-US").sameLanguageAndCountry(locale("en")));
}

TEST(AppLocaleTest, CLocaleReadsAsEnglish) {
    EXPECT_EQ(AppLocale::fromQLocale(QLocale::c()).language, QStringLiteral("en"));
    EXPECT_EQ(AppLocale::fromQLocale(QLocale(QLocale::Chinese, QLocale::China)).toString(), QStringLiteral("zh_Hans_CN"));
}

}  // namespace
}  // namespace dsp_panel
