/*
 * Runs the delegate against a real main window, with a listener playing the UI and a fake device
 * model behind it. Calls from the UI pass through the delegate to the real UiRequests and end as
 * text lines in a recording writer; menu choices and device reports travel the other way, to the
 * listener or the window. The launch call sets up the channels and builds the model, so before it
 * the menus send nothing and calls get no reply. Messages arrive through the event loop, hence the
 * drainEvents before most checks. Quitting first asks the panel to flush, then gives the link what
 * is left of the time, then signals that it is ready.
 */
#include "host/shell/AppDelegate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QLoggingCategory>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "host/bridge/UiRequests.h"
#include "host/records/Presets.h"
#include "host/shell/AppBridge.h"
#include "host/shell/MainWindow.h"
#include "tests/host/bridge/BridgeRecorders.h"
#include "tests/host/shell/UiListener.h"
#include "tests/support/EventLoop.h"

namespace z83 {
namespace {

using test::RecordingWriter;
using ::testing::ElementsAre;
using testsupport::drainEvents;

// Counts connection requests; requests go to a recording writer through the real UiRequests.
class FakeDeviceModel final : public DeviceModel {
public:
    // Both references must outlive the model. In Shell they do, because the writer and the bridge
    // are declared before the delegate that owns the model.
    FakeDeviceModel(RecordingWriter& writer, AppBridge& bridge) : writer_(writer), requests_(writer, bridge) {}
    void start() override { ++starts; }
    void connect() override { ++connects; }
    // Returns at once, whatever the bound, and keeps a copy of the writes made so far. A test can
    // then tell an edit that reached the writer before the link was told to finish from one that
    // came later; the final list of writes would not show the difference.
    bool finishWrites(std::chrono::milliseconds bound) override {
        finishBounds.push_back(bound);
        writesWhenFinishing = writer_.writes;
        return writesConfirmed;
    }
    void disconnect() override { ++disconnects; }
    UiRequests& requests() override { return requests_; }
    void setConnectionListener(ConnectionListener listener) override { this->listener = std::move(listener); }

    ConnectionListener listener;
    int starts = 0;
    int connects = 0;
    int disconnects = 0;
    std::vector<std::chrono::milliseconds> finishBounds;
    std::vector<std::string> writesWhenFinishing;
    bool writesConfirmed = true;  // what finishWrites() answers: false plays a device that does not answer

private:
    RecordingWriter& writer_;
    UiRequests requests_;
};

// One launch of the shell: a window, the delegate, and the UI side played by a listener.
struct Shell {
    // The factory given to the delegate runs at launch, not here, so fakeModel stays null until
    // then. Ownership of the model goes to the delegate; fakeModel is only a view for the tests
    // and is valid as long as the delegate keeps the model. The lambdas capture this, so a Shell
    // must stay where it was built.
    explicit Shell(QSettings& settings)
        : delegate(window, messenger.host(), bridge, settings, [this](AppBridge& reporter) {
              auto model = std::make_unique<FakeDeviceModel>(writer, reporter);
              fakeModel = model.get();
              return model;
          }) {
        QObject::connect(&delegate, &AppDelegate::readyToQuit, [this] { ++readyToQuit; });
    }

    // Finds a menu item by its tag and returns null when there is none. The tests use the result
    // without a check, so they may ask only for tags that the menu has.
    QAction* item(QMenu* menu, int tag) const {
        for (QAction* action : menu->actions())
            if (MainWindow::tagOf(action) == tag)
                return action;
        return nullptr;
    }

    // Lists the tags of all ticked items in menu order, so that a test expecting one tag also
    // fails when an earlier tick was left behind.
    std::vector<int> tickedLanguageTags() const {
        std::vector<int> tags;
        for (QAction* action : window.languageMenu()->actions())
            if (action->isChecked())
                tags.push_back(MainWindow::tagOf(action));
        return tags;
    }

    // Expects that the host has made no other call than update/locale, so it does not suit a test
    // in which a flush has been asked for; hostMethodsCalled serves there. The argument is read as
    // an integer without a check.
    std::vector<std::int64_t> localesSent() const {
        std::vector<std::int64_t> codes;
        for (const auto& call : ui.hostCalls) {
            EXPECT_EQ(call.method, "update/locale");
            codes.push_back(*channel::asInteger(call.argument));
        }
        return codes;
    }

    channel::Messenger messenger;
    test::UiListener ui{messenger.ui()};
    // The panel in the window gets a messenger of its own, so its handlers cannot replace the
    // listener's on the UI end that the host talks to.
    channel::Messenger panelMessenger;
    MainWindow window{panelMessenger.ui()};
    AppBridge bridge;
    RecordingWriter writer;
    FakeDeviceModel* fakeModel = nullptr;
    // Declared after the messengers, window, bridge and writer that it or its model refers to. It
    // is therefore destroyed before them, and no reference dangles during teardown.
    AppDelegate delegate;
    int readyToQuit = 0;

    std::vector<std::string> hostMethodsCalled() const {
        std::vector<std::string> methods;
        for (const auto& call : ui.hostCalls)
            methods.push_back(call.method);
        return methods;
    }
};

struct AppDelegateTest : ::testing::Test {
    // The shell's debug lines are checked as --verbose shows them.
    void SetUp() override { QLoggingCategory::setFilterRules(QStringLiteral("tarn.host.debug=true")); }
    // Filter rules hold for the whole process, so they are emptied again for the tests that
    // follow.
    void TearDown() override { QLoggingCategory::setFilterRules(QString()); }

    // A new folder per test means that no locale is stored at the start. The settings are declared
    // after the folder, so they are destroyed, and written out, while it still exists.
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
};

TEST_F(AppDelegateTest, MenusComeFromTheInterfaceDescription) {
    Shell shell(settings);
    // Gives each item as text=tag, so that one comparison covers the order, the wording and the
    // tags. Separators are left out because they have neither a text nor a tag to check.
    const auto texts = [](QMenu* menu) {
        std::vector<std::string> result;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                result.push_back(action->text().toStdString() + "=" + std::to_string(MainWindow::tagOf(action)));
        return result;
    };
    EXPECT_THAT(texts(shell.window.languageMenu()), ElementsAre("Follow system=0", "简体中文=1", "English=2"));
    EXPECT_THAT(texts(shell.window.presetsMenu()),
                ElementsAre("Jazz=0", "Rock=1", "R&&B=2", "Hip-Hop=3", "Pop=4", "Dance=5", "Classical=6", "Custom1=7",
                            "Custom2=8", "Custom3=9", "Custom4=10", "Custom5=11", "Custom6=12", "Custom7=13",
                            "Custom8=14", "Custom9=15", "Custom10=16", "OFF=17"));
    // The doubled '&' shows as "R&B", with no underlined mnemonic.
    EXPECT_EQ(shell.item(shell.window.presetsMenu(), 2)->iconText(), QStringLiteral("R&B"));
    EXPECT_EQ(shell.window.exportAction()->text(), QStringLiteral("Export settings to a file…"));
    // The desktop's own Open and Save first; the older keys still work.
    EXPECT_EQ(shell.window.importAction()->shortcuts(),
              (QList<QKeySequence>{QKeySequence::Open, QKeySequence(QStringLiteral("Ctrl+I"))}));
    EXPECT_EQ(shell.window.exportAction()->shortcuts(),
              (QList<QKeySequence>{QKeySequence::Save, QKeySequence(QStringLiteral("Ctrl+E"))}));
    EXPECT_EQ(shell.window.quitAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    EXPECT_EQ(shell.window.importAction()->text(), QStringLiteral("Import settings or EQ file…"));
    EXPECT_EQ(shell.window.quitAction()->text(), QStringLiteral("Quit"));
    EXPECT_TRUE(AppDelegate::applicationShouldTerminateAfterLastWindowClosed());
}

TEST_F(AppDelegateTest, FirstLaunchSendsLocaleZeroThenOpensChannelsThenStartsTheModel) {
    Shell shell(settings);
    // The capture covers the launch alone. It prints the code in use, then one line for each of
    // the three language items with that code and the item's tag.
    testing::internal::CaptureStdout();
    shell.delegate.applicationDidFinishLaunching();
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(out, "locale 0\nlocale : 0 tag : 0\nlocale : 0 tag : 1\nlocale : 0 tag : 2\n");
    ASSERT_NE(shell.fakeModel, nullptr);
    EXPECT_EQ(shell.fakeModel->starts, 1);
    EXPECT_THAT(shell.tickedLanguageTags(), ElementsAre(0));

    // Messages sent before the channels are set are dropped, so the arrival of this one shows that
    // the launch connected the bridge.
    shell.bridge.sendConnectErrorMessage(2);
    drainEvents();
    // With nothing stored, the code sent is 0, the tag of the item that follows the system.
    EXPECT_THAT(shell.localesSent(), ElementsAre(0));
    ASSERT_EQ(shell.ui.messages.size(), 1u);
    EXPECT_EQ(shell.ui.messages[0].first, "com.tarn.dsp.update_connect_status");
    EXPECT_EQ(shell.ui.messages[0].second, channel::Value{std::int64_t{2}});
}

TEST_F(AppDelegateTest, ChosenLanguageIsSentStoredTickedAndReadBackOnTheNextLaunch) {
    {
        Shell shell(settings);
        shell.delegate.applicationDidFinishLaunching();
        shell.item(shell.window.languageMenu(), 1)->trigger();
        drainEvents();
        // The 0 comes from the launch and the 1 from the menu choice.
        EXPECT_THAT(shell.localesSent(), ElementsAre(0, 1));
        EXPECT_EQ(settings.value("locale").toInt(), 1);
        EXPECT_THAT(shell.tickedLanguageTags(), ElementsAre(1));

        // Choosing the ticked item again keeps it the one ticked.
        shell.item(shell.window.languageMenu(), 1)->trigger();
        EXPECT_THAT(shell.tickedLanguageTags(), ElementsAre(1));
    }
    // The first shell is gone by now, and only the settings object carries the choice over to this
    // one.
    Shell relaunched(settings);
    relaunched.delegate.applicationDidFinishLaunching();
    drainEvents();
    // Only the stored code is sent; a default 0 sent first would show up here as a second entry.
    EXPECT_THAT(relaunched.localesSent(), ElementsAre(1));
    EXPECT_THAT(relaunched.tickedLanguageTags(), ElementsAre(1));
}

TEST_F(AppDelegateTest, StoredCodeWithoutAnItemTicksNothing) {
    // The language items have tags 0 to 2, so 7 matches none. The code still goes to the panel
    // unchanged instead of being replaced by a default.
    settings.setValue("locale", 7);
    Shell shell(settings);
    shell.delegate.applicationDidFinishLaunching();
    drainEvents();
    EXPECT_TRUE(shell.tickedLanguageTags().empty());
    EXPECT_THAT(shell.localesSent(), ElementsAre(7));
}

// The panel switches as its own selector does (waiting edits first); the host writes nothing itself.
TEST_F(AppDelegateTest, PresetsMenuHandsThePresetToThePanel) {
    Shell shell(settings);
    shell.item(shell.window.presetsMenu(), 3)->trigger();  // before launch: no channels, nothing happens
    shell.delegate.applicationDidFinishLaunching();
    shell.item(shell.window.presetsMenu(), 3)->trigger();
    shell.item(shell.window.presetsMenu(), 17)->trigger();
    drainEvents();
    // Three triggers but two messages: the one made before launch is dropped, not kept and sent
    // later.
    EXPECT_THAT(shell.ui.channelsReceived(), ElementsAre("com.tarn.dsp.menu_preset", "com.tarn.dsp.menu_preset"));
    EXPECT_EQ(shell.ui.messages[0].second, channel::Value{std::int64_t{3}});
    EXPECT_EQ(shell.ui.messages[1].second, channel::Value{std::int64_t{17}});
    EXPECT_TRUE(shell.writer.writes.empty());
}

TEST_F(AppDelegateTest, QuitSendsThePanelsWaitingEditsThenLetsTheLinkFinishThem) {
    Shell shell(settings);
    shell.delegate.applicationDidFinishLaunching();
    // The panel's flush sends the band still waiting in its delay before it answers.
    shell.ui.onFlush = [&shell] {
        shell.ui.call("update/peq",
                      channel::Value{std::string(R"({"index":3,"type":0,"freq":1000.0,"gain":-3.0,"q":1.0,"s":1.0})")});
    };
    shell.window.quitAction()->trigger();
    shell.window.quitAction()->trigger();  // a second Ctrl+Q while quitting
    drainEvents();
    // The locale call belongs to the launch. A single app/flush after two triggers shows that a
    // quit in progress is not started again.
    EXPECT_EQ(shell.hostMethodsCalled(), (std::vector<std::string>{"update/locale", "app/flush"}));
    ASSERT_EQ(shell.fakeModel->finishBounds.size(), 1u);
    // The link gets what the flush has left of the quit bound, so it can be at most the whole
    // bound.
    EXPECT_LE(shell.fakeModel->finishBounds[0], AppDelegate::kQuitBound);
    // Compares the copy taken inside finishWrites, not the writer's final list, which would look
    // the same if the edit had come too late.
    EXPECT_THAT(shell.fakeModel->writesWhenFinishing, ElementsAre("setEqGainIndex 3 0 204 105 16 16"))
        << "the link was let finish before the flushed edit reached it";
    EXPECT_EQ(shell.readyToQuit, 1);
}

TEST_F(AppDelegateTest, NeitherAPanelNorADeviceThatDoNotAnswerHoldTheQuit) {
    Shell shell(settings);
    shell.delegate.applicationDidFinishLaunching();
    // Both sides fail at once here: the panel never answers the flush, and the link reports that
    // its writes were not confirmed. Neither may keep readyToQuit from being signalled.
    shell.ui.answersFlush = false;
    shell.fakeModel->writesConfirmed = false;
    // A bound of nothing: the panel's answer is not waited for beyond the next turn of the event loop.
    shell.delegate.quit(std::chrono::milliseconds{0});
    drainEvents();
    EXPECT_EQ(shell.readyToQuit, 1);
    // Exactly zero: some time has passed since quit was called, yet the time left must not be
    // passed on as a negative number.
    EXPECT_EQ(shell.fakeModel->finishBounds, std::vector{std::chrono::milliseconds{0}})
        << "the link got more time than was left";
    EXPECT_EQ(shell.hostMethodsCalled().back(), "app/flush");
}

TEST_F(AppDelegateTest, ClosingTheWindowQuitsThroughTheFlush) {
    Shell shell(settings);
    shell.delegate.applicationDidFinishLaunching();
    shell.window.show();
    // The window refuses this close and starts the quit instead. The flush and its answer need the
    // event loop, so readyToQuit comes only after the drain below, and from then on a close is
    // accepted.
    EXPECT_FALSE(shell.window.close()) << "the window stays until the edits are out";
    drainEvents();
    EXPECT_EQ(shell.hostMethodsCalled().back(), "app/flush");
    EXPECT_EQ(shell.readyToQuit, 1);
    EXPECT_TRUE(shell.window.close()) << "once ready to quit, the window closes";
}

// Kept running in the tray: closing only hides the window; nothing is flushed, nothing quits.
TEST_F(AppDelegateTest, ClosingTheWindowOnlyHidesItWhenTheProgramKeepsRunning) {
    Shell shell(settings);
    shell.delegate.applicationDidFinishLaunching();
    bool keepRunning = true;
    // The delegate asks this function at the time of a close, so changing keepRunning below takes
    // effect without setting it again.
    shell.delegate.setCloseHides([&] { return keepRunning; });
    shell.window.show();
    drainEvents();
    // Counted after the launch's own locale call has arrived, so that a call made by the close
    // would stand out.
    const auto callsBefore = shell.ui.hostCalls.size();
    EXPECT_FALSE(shell.window.close());
    drainEvents();
    EXPECT_FALSE(shell.window.isVisible());
    EXPECT_EQ(shell.readyToQuit, 0);
    EXPECT_EQ(shell.ui.hostCalls.size(), callsBefore);
    keepRunning = false;
    shell.window.show();
    // False again, but for another reason: the window now stays because a quit has begun, as the
    // count of readyToQuit shows after the drain.
    EXPECT_FALSE(shell.window.close());
    drainEvents();
    EXPECT_EQ(shell.readyToQuit, 1);
}

TEST_F(AppDelegateTest, QuitBeforeLaunchFinishedIsReadyAtOnce) {
    Shell shell(settings);
    shell.window.quitAction()->trigger();
    // Checked without draining events: with no channels and no model there is nothing to wait for,
    // so the signal comes from within the trigger itself.
    EXPECT_EQ(shell.readyToQuit, 1);
    EXPECT_TRUE(shell.ui.hostCalls.empty());
}

TEST_F(AppDelegateTest, TheDevicesPresetTicksItsMenuItem) {
    Shell shell(settings);
    shell.delegate.applicationDidFinishLaunching();
    // -1 stands for no ticked preset, the state until the device has reported one.
    EXPECT_EQ(shell.window.markedPreset(), -1);
    // The menu's tags run from 0 to 17, so both ends are tried, then one value beyond each. Since
    // 18 comes right after 0, the -1 expected there also shows that the old tick is removed and
    // not left standing.
    for (const auto& [reported, ticked] : {std::pair{4, 4}, {17, 17}, {0, 0}, {18, -1}, {-1, -1}}) {
        Presets record;
        record.presets = reported;
        shell.bridge.sendPresets(record);
        drainEvents();
        EXPECT_EQ(shell.window.markedPreset(), ticked) << reported;
    }
}

TEST_F(AppDelegateTest, MenusFollowThePanelsLanguage) {
    Shell shell(settings);
    // Speaks to the panel inside the window through panelMessenger, the one that panel is attached
    // to. The same call on the listener's messenger would be recorded there and leave the menus as
    // they are.
    const auto switchPanel = [&shell](std::int64_t code) {
        channel::MethodChannel(shell.panelMessenger.host(), "dsp/channel")
            .invokeMethod("update/locale", channel::Value{code});
        drainEvents();
    };
    switchPanel(1);
    EXPECT_EQ(shell.window.presetsMenu()->title(), QStringLiteral("预设"));
    EXPECT_EQ(shell.window.languageMenu()->title(), QStringLiteral("语言"));
    EXPECT_EQ(shell.window.quitAction()->text(), QStringLiteral("退出"));
    EXPECT_EQ(shell.item(shell.window.presetsMenu(), 0)->text(), QStringLiteral("爵士"));
    EXPECT_EQ(shell.item(shell.window.presetsMenu(), 8)->text(), QStringLiteral("自定义2"));
    // This name is the same in both languages, and its ampersand has to stay doubled after the
    // texts are replaced, or it would turn into a mnemonic.
    EXPECT_EQ(shell.item(shell.window.presetsMenu(), 2)->iconText(), QStringLiteral("R&B"));
    EXPECT_EQ(shell.item(shell.window.languageMenu(), 0)->text(), QStringLiteral("跟随系统"));
    shell.window.showConnection("/dev/ttyUSB0");
    // The Chinese title has full-width brackets around the port. The switch below has to rebuild
    // the title from the remembered connection, since showConnection is not called again.
    EXPECT_EQ(shell.window.windowTitle(), QStringLiteral("Tarn DSP — Z83（/dev/ttyUSB0）"));
    switchPanel(2);
    EXPECT_EQ(shell.window.presetsMenu()->title(), QStringLiteral("Presets"));
    EXPECT_EQ(shell.window.windowTitle(), QStringLiteral("Tarn DSP — Z83 on /dev/ttyUSB0"));
    EXPECT_EQ(shell.item(shell.window.presetsMenu(), 0)->text(), QStringLiteral("Jazz"));
}

TEST_F(AppDelegateTest, ExportAndImportSendEmptyMessagesOnTheirChannels) {
    Shell shell(settings);
    shell.window.exportAction()->trigger();  // before launch: no channels yet
    shell.delegate.applicationDidFinishLaunching();
    shell.window.exportAction()->trigger();
    shell.window.importAction()->trigger();
    drainEvents();
    // An assertion, because the lines below index two messages. The single export entry shows that
    // the trigger before launch was dropped.
    ASSERT_THAT(shell.ui.channelsReceived(), ElementsAre("com.tarn.dsp.export_txt", "com.tarn.dsp.import_txt"));
    EXPECT_TRUE(channel::isNothing(shell.ui.messages[0].second));
    EXPECT_TRUE(channel::isNothing(shell.ui.messages[1].second));
}

// One row of the tables below: a call from the UI and what it must cause. connects has a default
// and comes last, so rows that expect no connection request can leave it out.
struct MethodCase {
    std::string method;
    channel::Value argument;
    std::vector<std::string> writes;
    bool replied;
    int starts;  // after the launch's own start
    int disconnects;
    int connects = 0;
};

// GoogleTest finds this function through the type's namespace and uses it to print a row. Without
// it a failure would show the row as raw bytes.
void PrintTo(const MethodCase& c, std::ostream* os) {
    *os << c.method;
}

// Builds on AppDelegateTest so that each row runs with its own empty settings and the same logging
// rules.
class MethodCallTest : public AppDelegateTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(MethodCallTest, EachMethodReachesItsOperationAndRepliesAsAgreed) {
    const MethodCase& c = GetParam();
    Shell shell(settings);
    shell.delegate.applicationDidFinishLaunching();
    shell.ui.call(c.method, c.argument);
    drainEvents();
    EXPECT_EQ(shell.writer.writes, c.writes);
    // The launch has already started the model once, so a row with starts 0 expects a total of 1.
    EXPECT_EQ(shell.fakeModel->starts, 1 + c.starts);
    EXPECT_EQ(shell.fakeModel->disconnects, c.disconnects);
    EXPECT_EQ(shell.fakeModel->connects, c.connects);
    // A handled call is answered with an empty text, which is not the same as no answer. Rows with
    // replied false expect no entry at all.
    if (c.replied) {
        ASSERT_EQ(shell.ui.replies.size(), 1u);
        EXPECT_EQ(shell.ui.replies[0].second, channel::Value{std::string{}});
    } else {
        EXPECT_TRUE(shell.ui.replies.empty());
    }
}

// Wraps JSON as the text kind of value, the form in which the panel's calls carry their arguments.
// One of the bad requests passes the integer 2 instead, to show that another kind is ignored.
channel::Value text(const char* json) {
    return channel::Value{std::string(json)};
}

// The expected lines show the value after conversion: a depth of 3.0 is written as 18 and a
// threshold of -20.0 as 31, while a volume of 200 passes unchanged. device/connect gets no reply
// here although its request is counted. update/PEQ is treated like an unknown method, so names are
// matched with their case. The rows are named by index because method names contain a slash, which
// GoogleTest does not accept in a test name.
INSTANTIATE_TEST_SUITE_P(
    Methods, MethodCallTest,
    ::testing::Values(
        MethodCase{"update/peq",
                   text(R"({"index":3,"type":0,"freq":1000.0,"gain":-3.0,"q":1.0,"s":1.0})"),
                   {"setEqGainIndex 3 0 204 105 16 16"},
                   true,
                   0,
                   0},
        MethodCase{"update/presets", text(R"({"presets": 2.0})"), {"setPresetsIndex 2"}, true, 0, 0},
        MethodCase{"save/presets", text(R"({"presets": 9.0})"), {"savePresetsIndex 9"}, true, 0, 0},
        MethodCase{"update/volume", text(R"({"volume":200})"), {"setVolumeIndex 200"}, true, 0, 0},
        MethodCase{"update/drcdre", text(R"({"type":"depth","value":3.0})"), {"setDrcdreDepth 18"}, true, 0, 0},
        MethodCase{"update/compressor", text(R"({"type":"ratio","value":2.0})"), {"setCompressorRatio 5"}, true, 0, 0},
        MethodCase{
            "update/limiter", text(R"({"type":"threshold","value":-20.0})"), {"setLimiterThreshold 31"}, true, 0, 0},
        MethodCase{"update/eq_bypassed", text(R"({"eqBypassed":1})"), {"setEqEnable 1"}, true, 0, 0},
        MethodCase{"update/eq_reset", channel::Value{}, {"setEqToDefault"}, true, 0, 0},
        MethodCase{"device/connect", channel::Value{}, {}, false, 0, 0, 1},
        MethodCase{"device/disconnect", channel::Value{}, {}, true, 0, 1},
        MethodCase{"device/unknown", text("{}"), {}, false, 0, 0},
        MethodCase{"update/PEQ", text(R"({"index":3})"), {}, false, 0, 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Requests the host must survive: each is ignored, still answered, and writes nothing.
INSTANTIATE_TEST_SUITE_P(
    BadRequests, MethodCallTest,
    ::testing::Values(MethodCase{"update/peq", channel::Value{}, {}, true, 0, 0},
                      MethodCase{"update/presets", channel::Value{std::int64_t{2}}, {}, true, 0, 0},
                      MethodCase{"update/peq", text(R"({"index":3,"type":0,)"), {}, true, 0, 0},
                      MethodCase{"save/presets", text("7"), {}, true, 0, 0},
                      MethodCase{"update/limiter", text(R"({"type":"depth","value":1.0})"), {}, true, 0, 0},
                      MethodCase{"update/drcdre", text(R"({"type":"attack","value":"nan"})"), {}, true, 0, 0},
                      MethodCase{"update/eq_bypassed", text("[1]"), {}, true, 0, 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(AppDelegateTest, MethodCallsWriteTheirDebugLines) {
    Shell shell(settings);
    shell.delegate.applicationDidFinishLaunching();
    // Lets the launch finish its messages before the capture begins, so that only lines from the
    // two calls are compared.
    drainEvents();
    testing::internal::CaptureStdout();
    shell.ui.call("update/eq_bypassed", text(R"({"eqBypassed":0})"));
    shell.ui.call("device/disconnect", channel::Value{});
    drainEvents();
    // A call with arguments prints a second line that repeats them as received; device/disconnect
    // has none and prints only its name.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "method call : update/eq_bypassed\nupdate eq_bypassed arguments {\"eqBypassed\":0}\n"
              "method call : device/disconnect\n");
}

TEST_F(AppDelegateTest, CallsBeforeLaunchFinishedFindNoHandler) {
    Shell shell(settings);
    shell.ui.call("update/eq_reset", channel::Value{});
    drainEvents();
    EXPECT_TRUE(shell.ui.replies.empty());
    // The null pointer shows that the factory has not run: building a Shell does not create a
    // model, only the launch does.
    EXPECT_EQ(shell.fakeModel, nullptr);
}

}  // namespace
}  // namespace z83
