/*
 * Drives the panel's root widget from outside and reads back what a user would see. Locale orders
 * travel through the host channel, the app resolves and loads a catalogue, and the tests compare
 * button texts, preset names and the log. The fixture asks a virtual deviceLocale() for the system
 * language, so a test class picks that language by overriding it. The scale tests change a
 * widget's size, drain the event queue and then read px(), which depends on the size handled last.
 */
#include "tests/support/QtMessageRecorder.h"
#include "tests/ui/peq_page/PanelFixture.h"
#include "ui/generated/intl/S.h"
#include "ui/view/DesignScale.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace dsp_panel {
namespace {

using testing::PanelFixture;

class LocaleSwitchTest : public PanelFixture {
protected:
    // The region makes two kinds of English distinguishable: following the system gives en_GB,
    // while the host's explicit choice of English gives en.
    AppLocale deviceLocale() const override { return AppLocale::fromTag(QStringLiteral("en-GB")); }
    QString connectText() const { return page().connectButton()->text(); }
};

TEST_F(LocaleSwitchTest, HostCallsOneTwoZeroSwitchChineseEnglishThenSystem) {
    EXPECT_EQ(connectText(), QStringLiteral("Connected"));
    hostSendsLocale(std::int64_t{1});
    EXPECT_EQ(connectText(), QStringLiteral("已联机"));
    EXPECT_EQ(app->currentLocale()->toString(), QStringLiteral("zh_CN"));
    hostSendsLocale(std::int64_t{2});
    EXPECT_EQ(connectText(), QStringLiteral("Connected"));
    // Chinese comes first so that the 0 after it has a visible effect; from English the button
    // text would read the same before and after.
    hostSendsLocale(std::int64_t{1});
    hostSendsLocale(std::int64_t{0});
    EXPECT_EQ(connectText(), QStringLiteral("Connected")) << "the device's en-GB resolves to English";
    EXPECT_EQ(app->currentLocale()->toString(), QStringLiteral("en_GB"));

    // An accepted call logs three lines: the raw argument, the choice and the locale loaded.
    const std::vector<std::string> expected = {
        "receive locale change !! arguments : 1", "change to chinese",       "_changeToLocale zh_CN",
        "receive locale change !! arguments : 2", "change to english",       "_changeToLocale en",
        "receive locale change !! arguments : 1", "change to chinese",       "_changeToLocale zh_CN",
        "receive locale change !! arguments : 0", "change to follow system", "_changeToLocale en_GB",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(LocaleSwitchTest, TextArgumentAndOtherMethodsChangeNothing) {
    // The text "1" logs like the integer 1, but no choice line may follow it. The second call has
    // the right argument type under another method name and must leave no line.
    hostSendsLocale(std::string("1"));
    hostMethods.invokeMethod("update/language", std::int64_t{1});
    testsupport::drainEvents();
    EXPECT_EQ(connectText(), QStringLiteral("Connected"));
    EXPECT_EQ(log, std::vector<std::string>{"receive locale change !! arguments : 1"});
}

TEST_F(LocaleSwitchTest, PresetEntriesFollowTheLocale) {
    hostSendsLocale(std::int64_t{1});
    const QStringList entries = PEQPage::presetEntries();
    ASSERT_EQ(entries.size(), 18);
    EXPECT_EQ(entries[0], QStringLiteral("爵士"));
    EXPECT_EQ(entries[2], QStringLiteral("R&B"));
    // Custom preset n sits at entry n + 6, so 1 is at 7 and 10 at 16, just before the closing
    // "off" entry.
    EXPECT_EQ(entries[7], QStringLiteral("自定义1"));
    EXPECT_EQ(entries[16], QStringLiteral("自定义10"));
    EXPECT_EQ(entries[17], QStringLiteral("关闭"));
}

struct DeviceLocaleCase {
    const char* tag;
    const char* resolved;
};

class DeviceLocaleTest : public PanelFixture, public ::testing::WithParamInterface<DeviceLocaleCase> {
protected:
    AppLocale deviceLocale() const override { return AppLocale::fromTag(QString::fromLatin1(GetParam().tag)); }
};

TEST_P(DeviceLocaleTest, ResolvesToASupportedLocale) {
    EXPECT_EQ(app->resolvedLocale().toString(), QString::fromLatin1(GetParam().resolved));
    // The system locale keeps the tag as the device reported it, even where the resolved locale
    // falls back to English.
    EXPECT_EQ(app->systemLocale()->toString(), AppLocale::fromTag(QString::fromLatin1(GetParam().tag)).toString());
    EXPECT_EQ(S::of().name(), S::localeName(app->resolvedLocale()));
}

// Among these tags Chinese is chosen where the country is CN; a bare zh and zh-TW fall back to en.
INSTANTIATE_TEST_SUITE_P(Locales, DeviceLocaleTest,
                         ::testing::Values(DeviceLocaleCase{"zh-TW", "en"}, DeviceLocaleCase{"zh", "en"},
                                           DeviceLocaleCase{"zh-Hans-CN", "zh_CN"}, DeviceLocaleCase{"zh_CN", "zh_CN"},
                                           DeviceLocaleCase{"en-US", "en"}, DeviceLocaleCase{"de-DE", "en"}));

TEST_F(LocaleSwitchTest, ScaleFollowsTheViewHeight) {
    app->resize(960, 540);
    testsupport::drainEvents();
    EXPECT_DOUBLE_EQ(px(10), 5.0);
    app->resize(1920, 1080);
    testsupport::drainEvents();
    EXPECT_DOUBLE_EQ(px(10), 10.0);
}

// The host puts the root view into its window as a child, which has no size of its own until the
// window is laid out: nothing may be scaled to that placeholder size.
TEST(PanelInAWindowTest, NoFontIsBuiltWithoutASizeWhileThePanelIsBuiltAndShown) {
    // The recorder must exist before the panel is built, or warnings from its constructor would be
    // missed.
    const testsupport::QtMessageRecorder zeroSizedFonts(testsupport::kZeroFontSizeWarning);
    channel::Messenger messenger;
    ControllerRegistry registry;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // With margins the panel would be lower than 1080 and px(10) would come out below 10.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new MyApp(registry, messenger.ui(), AppLocale::fromTag(QStringLiteral("en-US")), &window));
    window.resize(1920, 1080);
    window.show();
    testsupport::drainEvents();
    EXPECT_TRUE(zeroSizedFonts.messages().isEmpty())
        << zeroSizedFonts.messages().size() << " times: " << zeroSizedFonts.messages().value(0).toStdString();
    EXPECT_DOUBLE_EQ(px(10), 10.0) << "the scale follows the laid-out height";
}

}  // namespace
}  // namespace dsp_panel
