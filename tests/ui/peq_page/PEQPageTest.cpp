#include "tests/support/DropFiles.h"
#include "tests/ui/peq_page/PanelFixture.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/controller/VolumeController.h"
#include "ui/model/PeqPostList.h"
#include "ui/peq_page/CustomPopupMenu.h"
#include "ui/peq_page/DimOverlay.h"
#include "ui/peq_page/EditMenu.h"
#include "ui/peq_page/EqBottomGreyButton.h"
#include "ui/peq_page/EqFileFlows.h"
#include "ui/peq_page/LevelPanel.h"
#include "ui/peq_page/PageStyle.h"
#include "ui/peq_page/PeqGraph.h"
#include "ui/provider/DeviceStatusProvider.h"
#include "ui/util/Headroom.h"
#include "ui/util/NumberText.h"
#include "ui/view/BandStrip.h"
#include "ui/view/DrcdreWidget.h"
#include "ui/view/DynamicsPanel.h"
#include "ui/view/FittedLabel.h"
#include "ui/view/LoadingOverlay.h"
#include "ui/view/NumberControlWidget.h"
#include "ui/view/PeqCurvePoints.h"
#include "ui/view/PeqGesture.h"
#include "ui/view/PeqPlotArea.h"
#include "ui/view/PictureSlider.h"
#include "ui/view/TitleBarEditWidget.h"
#include <nlohmann/json.hpp>

#include <QCheckBox>
#include <QFontMetricsF>
#include <cmath>
#include <functional>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>

namespace dsp_panel {
namespace {

using testing::PanelFixture;

constexpr const char* kDeviceStatusChannel = "com.tarn.dsp.update.device_status";
constexpr const char* kPresetsChannel = "com.tarn.dsp.update.presets";

// Wraps the two host messages most tests start from and the two clicks they make. In these tests
// status 2 stands for a link that is up and 3 for one that is down. A presets message also marks
// the end of a download, so tests that reconnect send it last.
class PEQPageTest : public PanelFixture {
protected:
    // The status travels as text inside the JSON, not as a number: hostSendsStatus(2) sends
    // {"deviceStatus":"2"}.
    void hostSendsStatus(int status) {
        hostSends(kDeviceStatusChannel, std::string(R"({"deviceStatus":")") + std::to_string(status) + "\"}");
    }
    // Takes the number as text because the tests use both the long form, "17.000000", and the
    // short one, "-1". Both are put into the message unchanged.
    void hostSendsPreset(const char* preset) {
        hostSends(kPresetsChannel, std::string(R"({"presets":")") + preset + "\"}");
    }
    // Draining after the press lets queued work finish, so the caller can check dialogs and calls
    // at once.
    void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        testsupport::drainEvents();
    }
    // The position counts from zero in the menu's action list. The action is triggered directly
    // instead of being clicked in the popup, and triggering does not close a popup, hence the
    // explicit close before the events are drained.
    void choose(CustomPopupMenu* menu, int position) {
        QTest::mouseClick(menu, Qt::LeftButton);
        menu->menu()->actions().at(position)->trigger();
        menu->menu()->close();
        testsupport::drainEvents();
    }
};

TEST_F(PEQPageTest, ConnectionButtonFollowsDeviceStatusAndWorksInEveryState) {
    // Status 9 is a value without a text of its own: the button goes blank but still connects.
    // Only status 2 asks before it acts; a press during "Connecting..." sends the disconnect
    // straight away.
    const struct {
        int status;
        const char* text;
        const char* sends;
        bool asksFirst;  // dropping a working link asks, with Cancel as the default
    } cases[] = {
        {0, "Connect", "device/connect", false},          {1, "Connecting...", "device/disconnect", false},
        {2, "Connected", "device/disconnect", true},      {3, "Connect", "device/connect", false},
        {4, "Disconnecting...", "device/connect", false}, {9, "", "device/connect", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        hostSendsStatus(c.status);
        EXPECT_EQ(page().connectButton()->text(), QString::fromLatin1(c.text));
        calls.clear();
        click(page().connectButton());
        // Builds the list afresh from the recorded calls each time it is used, so the same lambda
        // shows nothing before the confirmation and the disconnect after it. The edit/state calls
        // are left out because they are not what the button asks of the host.
        const auto methods = [&] {
            std::vector<std::string> names;
            for (const auto& call : calls)
                if (call.method != "edit/state")
                    names.push_back(call.method);
            return names;
        };
        if (c.asksFirst) {
            EXPECT_TRUE(methods().empty()) << "the link dropped without asking";
            ASSERT_EQ(dialogs().size(), 1u);
            CommonDialog* ask = dialogs().front();
            ASSERT_NE(ask->cancelButton(), nullptr);
            EXPECT_TRUE(ask->cancelButton()->isDefault());
            click(ask->confirmButton());
        }
        // Compares the whole list, so a second call beside the expected one fails as well.
        EXPECT_EQ(methods(), std::vector<std::string>{c.sends});
    }
}

TEST_F(PEQPageTest, TheConnectionButtonLooksDifferentConnectedAndNot) {
    hostSendsStatus(2);
    const QString connected = page().connectButton()->styleSheet();
    hostSendsStatus(3);
    EXPECT_NE(page().connectButton()->styleSheet(), connected);
}

TEST_F(PEQPageTest, NoDeviceReportOpensOneDialogPerReport) {
    // The type counts as well as the value: an integer 1 and a text "2" are both logged, yet
    // neither opens a dialog.
    hostSends(PEQPage::kConnectStatusChannel, std::int64_t{1});
    hostSends(PEQPage::kConnectStatusChannel, std::string("2"));
    EXPECT_TRUE(dialogs().empty()) << "only the integer 2 reports a missing device";
    hostSends(PEQPage::kConnectStatusChannel, std::int64_t{2});
    // The same report again is not merged with the open dialog, so two reports leave two dialogs.
    hostSends(PEQPage::kConnectStatusChannel, std::int64_t{2});
    const std::vector<CommonDialog*> open = dialogs();
    ASSERT_EQ(open.size(), 2u);
    for (CommonDialog* dialog : open) {
        // What was searched, what to check, and Retry as the default answer.
        EXPECT_TRUE(dialog->message().startsWith(QStringLiteral("Device not found!\n")));
        for (const char* part : {"/dev/ttyUSB*", "/dev/ttyACM*", "cable", "\"dialout\""})
            EXPECT_TRUE(dialog->message().contains(QString::fromLatin1(part))) << part;
        ASSERT_NE(dialog->cancelButton(), nullptr);
        EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("Retry"));
        EXPECT_TRUE(dialog->confirmButton()->isDefault());
        EXPECT_FALSE(dialog->cancelButton()->isDefault());
    }
    // The log tells the accepted reports from the others. Integer 1 and text "2" leave one line
    // each, while each integer 2 leaves a second line ending in "here": 1 + 1 + 2 + 2 = 6 lines.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "ConnectError Provider receive : 1",
                       "ConnectError Provider receive : 2",
                       "ConnectError Provider receive : 2",
                       "ConnectError Provider receive : 2 here",
                       "ConnectError Provider receive : 2",
                       "ConnectError Provider receive : 2 here",
                   }));
    calls.clear();
    // Answering one dialog leaves the other open, and a single connect goes out.
    click(open.back()->confirmButton());
    EXPECT_EQ(dialogs().size(), 1u);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "device/connect") << "Retry searches again";
}

TEST_F(PEQPageTest, TheNoDeviceDialogClosesByItselfOnceTheDeviceIsConnected) {
    hostSends(PEQPage::kConnectStatusChannel, std::int64_t{2});
    ASSERT_EQ(dialogs().size(), 1u);
    // Opening and greeting are not yet a device; the dialog stays for them.
    for (const int status : {0, 1, 3, 1}) {
        hostSendsStatus(status);
        testsupport::drainEvents();
        EXPECT_EQ(dialogs().size(), 1u) << "closed on status " << status;
    }
    // Cleared just before the status that closes the dialog, so a device/connect sent by the
    // closing itself would show up below.
    calls.clear();
    hostSendsStatus(2);
    testsupport::drainEvents();
    EXPECT_TRUE(dialogs().empty());
    EXPECT_TRUE(calls.empty()) << "closing by itself is not a Retry";
}

TEST_F(PEQPageTest, APortProblemOpensADialogThatNamesThePortAndTheFix) {
    // The report is a JSON text with a code and a port. The expected strings are only parts of the
    // message, so wording around them may change without breaking the test.
    const struct {
        const char* report;
        const char* english;
        const char* chinese;
    } cases[] = {
        {R"({"code":"3","port":"/dev/ttyUSB0"})", "No answer from the device on /dev/ttyUSB0.",
         "/dev/ttyUSB0 上的设备没有应答"},
        {R"({"code":"4","port":"/dev/ttyUSB0"})", "\"dialout\" on Debian and Ubuntu, \"uucp\" on Arch", "dialout"},
        {R"({"code":"5","port":"/dev/ttyACM1"})", "/dev/ttyACM1 is in use by another program",
         "/dev/ttyACM1 正被另一个程序占用"},
    };
    // Locale code 2 is English and 1 is Chinese, as the choice of the expected text below shows.
    for (const int language : {2, 1}) {
        hostSendsLocale(std::int64_t{language});
        for (const auto& c : cases) {
            hostSends(PEQPage::kConnectStatusChannel, std::string(c.report));
            ASSERT_EQ(dialogs().size(), 1u) << c.report;
            const QString expected = QString::fromUtf8(language == 2 ? c.english : c.chinese);
            EXPECT_TRUE(dialogs().front()->message().contains(expected)) << dialogs().front()->message().toStdString();
            // Deleting the dialog brings the count back to zero, which the "exactly one" check of
            // the next case needs.
            delete dialogs().front();
        }
    }
    // These must be dropped without a dialog: a missing port, a code given as a number instead of
    // text, text that is not JSON, an unlisted code, and JSON that is cut off.
    for (const char* bad :
         {R"({"code":"4"})", R"({"code":4,"port":"/dev/x"})", "not json", R"({"code":"9","port":"/dev/x"})", "{"})
        hostSends(PEQPage::kConnectStatusChannel, std::string(bad));
    EXPECT_TRUE(dialogs().empty());
}

TEST_F(PEQPageTest, PresetSelectorShowsThePresetAndSendsTheChosenPosition) {
    CustomPopupMenu* selector = page().presetSelector();
    // The label before any preset has come from the host; the numbers 17 and 9 below then turn
    // into names.
    EXPECT_EQ(selector->label(), QStringLiteral("EQ Select"));
    // "R&B" shows as written in the popup, with no mnemonic underline on the B.
    EXPECT_EQ(selector->menu()->actions().at(2)->iconText(), QStringLiteral("R&B"));
    hostSendsPreset("17.000000");
    EXPECT_EQ(selector->label(), QStringLiteral("OFF"));
    hostSendsPreset("9.000000");
    EXPECT_EQ(selector->label(), QStringLiteral("Custom3"));
    EXPECT_TRUE(calls.empty()) << "a preset from the host is not sent back";

    choose(selector, 3);
    EXPECT_EQ(selector->label(), QStringLiteral("Hip-Hop"));
    // Here the position in the menu and the preset number are the same: entry 3, Hip-Hop, is sent
    // as 3.0.
    EXPECT_EQ(argumentsOf("update/presets"), std::vector<std::string>{R"({"presets": 3.0})"});
}

// A bottom-bar menu is made when first wanted, with the entries and the text size of that moment, and follows a
// new language and a new size after.
TEST_F(PEQPageTest, ABottomBarMenuIsMadeWithTheEntriesAndSizeOfWhenItIsFirstWanted) {
    // Language and size are changed before the menu is first asked for; otherwise it would be made
    // in the start-up state and the test would show only that it follows changes.
    hostSendsLocale(channel::Value{std::int64_t{1}});
    app->resize(1280, 720);
    testsupport::drainEvents();
    CustomPopupMenu* save = page().saveMenu();
    QMenu* menu = save->menu();
    // Reads the actions anew on each call, so the same lambda serves before and after the change
    // of language.
    const auto texts = [menu] {
        QStringList shown;
        for (const QAction* action : menu->actions())
            shown.append(action->text());
        return shown;
    };
    EXPECT_EQ(texts(), save->entries());
    // Guards the comparison above: if the entries had stayed English, menu and entries would still
    // agree with each other.
    EXPECT_NE(save->entries().front(), QStringLiteral("Custom1"));
    // 16 * 720 / 1080 is 10.67, which rounds to 11.
    EXPECT_EQ(menu->font().pixelSize(), 11) << "16 design pixels at 720 / 1080";
    hostSendsLocale(channel::Value{std::int64_t{2}});
    app->resize(1920, 1080);
    testsupport::drainEvents();
    // The same QMenu is relabelled and resized, not replaced, so a pointer taken earlier stays
    // good.
    EXPECT_EQ(save->menu(), menu);
    EXPECT_EQ(texts().front(), QStringLiteral("Custom1"));
    EXPECT_EQ(menu->font().pixelSize(), 16);
}

TEST_F(PEQPageTest, TenthSaveEntrySavesToPresetSixteenAndSwitchesToIt) {
    CustomPopupMenu* save = page().saveMenu();
    EXPECT_EQ(save->label(), QStringLiteral("EQ Save"));
    // Ten entries map to presets 7 to 16: the preset number is the position plus 7, so position 9
    // is preset 16 and position 0 is preset 7.
    ASSERT_EQ(save->entries().size(), 10);
    EXPECT_EQ(save->entries()[9], QStringLiteral("Custom10"));
    // Saving asks first, with Cancel as the default; Escape or Cancel saves nothing.
    choose(save, 9);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0]->message(),
              QStringLiteral("Save the current settings to Custom10? What Custom10 holds now is replaced."));
    EXPECT_TRUE(dialogs()[0]->cancelButton()->isDefault());
    EXPECT_FALSE(dialogs()[0]->confirmButton()->isDefault());
    click(dialogs()[0]->cancelButton());
    EXPECT_TRUE(argumentsOf("save/presets").empty());
    // No notice either, since a cancelled save must not look like a finished one.
    EXPECT_FALSE(page().notice()->isVisible());
    // A saved sound is the saved preset's: the device switches to it, so the selector names it unmodified.
    for (const auto& [position, preset] : {std::pair{9, "16"}, std::pair{0, "7"}}) {
        choose(save, position);
        ASSERT_EQ(dialogs().size(), 1u);
        click(dialogs()[0]->confirmButton());
        hostSendsPreset(preset);  // the download after the switch
    }
    // Both saves are compared in order with the switches that follow them. The cancelled attempt
    // is absent from both lists.
    EXPECT_EQ(argumentsOf("save/presets"), (std::vector<std::string>{R"({"presets": 16.0})", R"({"presets": 7.0})"}));
    EXPECT_EQ(argumentsOf("update/presets"), (std::vector<std::string>{R"({"presets": 16.0})", R"({"presets": 7.0})"}));
    EXPECT_TRUE(page().notice()->isVisibleTo(&page()));
    EXPECT_EQ(page().notice()->text(), QStringLiteral("Saved to Custom1"));
    EXPECT_EQ(page().presetSelector()->label(), QStringLiteral("Custom1"));
    // The save menu acts as a button: it keeps its own label instead of taking the name of the
    // chosen entry.
    EXPECT_EQ(save->label(), QStringLiteral("EQ Save"));
}

TEST_F(PEQPageTest, ResetAsksFirstAndCancelChangesNothing) {
    auto& peq = controller<PeqController>();
    peq.setGain(4.0, 3);
    // Waits for the throttled send of the edit. Without this it could arrive after the clear and
    // break the check that Cancel sends nothing.
    ASSERT_TRUE(waitForCalls("update/peq", 1));
    calls.clear();

    click(page().resetButton());
    std::vector<CommonDialog*> open = dialogs();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->message(), QStringLiteral("Reset all 31 bands to flat? Ctrl+Z brings them back."));
    ASSERT_NE(open[0]->cancelButton(), nullptr);
    EXPECT_EQ(open[0]->cancelButton()->text(), QStringLiteral("Cancel"));
    // Enter answers the default, which is Cancel for a confirmation that cannot be undone.
    EXPECT_TRUE(open[0]->cancelButton()->isDefault());
    // The key goes to the dialog itself, so it is the dialog's default button that answers, not a
    // button the test picked.
    QTest::keyClick(open[0], Qt::Key_Return);
    testsupport::drainEvents();
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(peq.peqList()[3]->gain, 4.0);
    EXPECT_TRUE(calls.empty());

    click(page().resetButton());
    open = dialogs();
    ASSERT_EQ(open.size(), 1u);
    click(open[0]->confirmButton());
    EXPECT_TRUE(dialogs().empty());
    // Only now does band 3 fall from 4.0 to 0.0, and one eq_reset call goes out for the whole set
    // of bands.
    EXPECT_EQ(peq.peqList()[3]->gain, 0.0);
    EXPECT_EQ(argumentsOf("update/eq_reset"), std::vector<std::string>{"<none>"});
}

TEST_F(PEQPageTest, EditorsAreDimmedWhileBypassedOrDisconnected) {
    // The bands are dimmed when the link is down or the bypass is on; the dynamics only when the
    // link is down. {2, true} is the case that tells the two apart.
    const struct {
        int status;
        bool bypassed;
        bool bandsDimmed;
        bool dynamicsDimmed;
    } cases[] = {{0, false, true, true}, {2, false, false, false}, {2, true, true, false}, {3, true, true, true}};
    for (const auto& c : cases) {
        // Bypass is an edit: the link must be up and the device's download in.
        hostSendsStatus(2);
        hostSendsPreset("-1");
        controller<PeqController>().setBypassed(c.bypassed);
        // The status under test comes after the bypass was set. The other way round, statuses 0
        // and 3 would have the edit refused.
        hostSendsStatus(c.status);
        testsupport::drainEvents();
        EXPECT_EQ(page().bandDim()->isDimmed(), c.bandsDimmed) << c.status << c.bypassed;
        EXPECT_EQ(page().dynamicsDim()->isDimmed(), c.dynamicsDimmed) << c.status << c.bypassed;
        // The hint follows the bypass alone, so it also shows in the last case, where the link is
        // down. isVisibleTo asks about the hint relative to the graph, whatever hides the graph
        // itself.
        EXPECT_EQ(page().graph()->bypassHint()->isVisibleTo(page().graph()), c.bypassed);
    }
    EXPECT_EQ(page().graph()->bypassHint()->text(), QStringLiteral("Band edits have no effect while EQ Bypass is on"));
}

// The hint stands under the big "Bypassed" across the lower part of the graph, whether the bypass comes after the
// graph was laid out or the graph is resized while bypassed.
TEST_F(PEQPageTest, TheBypassHintStandsUnderTheBypassedText) {
    hostSendsStatus(2);
    hostSendsPreset("-1");
    const PeqGraph& graph = *page().graph();
    const auto expectUnderTheText = [&graph](const char* when) {
        // The big text is centred, so its lower edge is half the graph plus half a line of its
        // font. For a graph 516 high and a line of 60, the top is 258 + 30 = 288 and the hint gets
        // the remaining 228.
        const int top = graph.height() / 2 + graph.bypassOverlay()->fontMetrics().height() / 2;
        EXPECT_EQ(graph.bypassHint()->geometry(), QRect(0, top, graph.width(), graph.height() - top)) << when;
    };
    controller<PeqController>().setBypassed(true);
    testsupport::drainEvents();
    expectUnderTheText("bypassed");
    app->resize(1280, 720);
    testsupport::drainEvents();
    expectUnderTheText("resized while bypassed");
}

// Tab walks the page the way a keyboard user reads it, and reaches every control, icons included.
TEST_F(PEQPageTest, TabReachesEveryControlAndTheBottomBarInReadingOrder) {
    hostSendsStatus(2);
    app->activateWindow();
    // Focus moves only in an active window, so without this wait the Tab presses below would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.get()));
    page().presetSelector()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), page().presetSelector());
    std::vector<QWidget*> visited;
    // Collects the focus widgets until the walk returns to its first one. The limit of 2000
    // presses only ends a walk that never closes, for instance one caught between two widgets; the
    // assertion after the loop then reports it.
    for (int press = 0; press < 2000; ++press) {
        QWidget* now = QApplication::focusWidget();
        if (!visited.empty() && now == visited.front())
            break;
        visited.push_back(now);
        QTest::keyClick(now, Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), visited.front()) << "Tab never came back to where it started";
    // Gives the position in the walk, or the number of visited widgets if the control was never
    // reached. That end value is larger than any real position, which is what the next lambda
    // relies on.
    const auto at = [&](const QWidget* control) {
        return std::find(visited.begin(), visited.end(), control) - visited.begin();
    };
    const auto reached = [&](const QWidget* control) { return at(control) < std::ssize(visited); };

    const std::vector<QWidget*> bottomBar{page().presetSelector(), page().saveMenu(),    page().importButton(),
                                          page().exportButton(),   page().resetButton(), page().bypassButton(),
                                          page().abButton()};
    // Order alone is not enough: a control that was never reached gets the end value and would
    // pass as "later". The loop after this one rules that out.
    for (std::size_t i = 1; i < bottomBar.size(); ++i)
        EXPECT_LT(at(bottomBar[i - 1]), at(bottomBar[i])) << bottomBar[i]->objectName().toStdString();
    for (QWidget* control : bottomBar)
        EXPECT_TRUE(reached(control)) << control->objectName().toStdString();
    EXPECT_TRUE(reached(page().connectButton()));

    // The 31 bands are one stop: the keys move inside the strip, Tab moves past it.
    const auto strips = page().findChildren<BandStrip*>();
    ASSERT_EQ(strips.size(), 1);
    EXPECT_TRUE(reached(strips.front()));
    // Counts the strip together with its children, so a band that took the focus by itself would
    // raise the number above 1.
    EXPECT_EQ(std::count_if(visited.begin(), visited.end(),
                            [&](const QWidget* control) {
                                return control == strips.front() || strips.front()->isAncestorOf(control);
                            }),
              1);
    // So is the graph: one press of Tab enters it and the next leaves it, the selection untouched.
    EXPECT_EQ(std::count(visited.begin(), visited.end(), page().graph()->gesture()), 1);
    // Band 0 is selected at the start, and walking through the graph must leave it so.
    EXPECT_EQ(controller<PeqController>().selectIndex(), 0) << "Tab through the graph selected a band";
    const auto panels = page().findChildren<DynamicsPanel*>();
    ASSERT_EQ(panels.size(), 3);
    for (const DynamicsPanel* panel : panels) {
        EXPECT_TRUE(reached(panel->resetButton()));
        // An icon alone says nothing to a screen reader or a new user.
        EXPECT_FALSE(panel->resetButton()->accessibleName().isEmpty());
        EXPECT_FALSE(panel->resetButton()->toolTip().isEmpty());
    }
}

// The first press of A/B changes no sound (B starts as a copy of A): the button names the slot in use and
// the notice line says what happened; later presses say which slot is heard.
TEST_F(PEQPageTest, TheFirstABPressSaysThatBIsACopyAndLaterPressesWhichSlotIsHeard) {
    // The presses build on one another: off, B, A, then B and A again through the host's message.
    // Removing or adding one shifts the slot that each later line expects.
    EqBottomGreyButton* ab = page().abButton();
    EXPECT_EQ(ab->text(), QStringLiteral("A/B"));
    click(ab);
    EXPECT_EQ(ab->text(), QStringLiteral("A/B: B"));
    // The colour marks the slot as well as the text, so the two have to change together.
    EXPECT_EQ(ab->textColor(), page_style::kSlotB);
    EXPECT_TRUE(page().notice()->isVisibleTo(&page()));
    EXPECT_EQ(page().notice()->text(),
              QStringLiteral("A/B on: B starts as a copy of A and takes your edits; press A/B again to hear A"));
    click(ab);
    EXPECT_EQ(ab->text(), QStringLiteral("A/B: A"));
    EXPECT_EQ(page().notice()->text(), QStringLiteral("Listening to A"));
    // Ctrl+B from the host's Edit menu takes the same road.
    hostSends("com.tarn.dsp.edit_ab", channel::Value{});
    EXPECT_EQ(ab->text(), QStringLiteral("A/B: B"));
    EXPECT_EQ(page().notice()->text(), QStringLiteral("Listening to B"));
    // Changing the language leaves the slot alone: B is still heard, so the next toggle leads to
    // A, now announced in Chinese.
    hostSendsLocale(std::int64_t{1});
    hostSends("com.tarn.dsp.edit_ab", channel::Value{});
    EXPECT_EQ(page().notice()->text(), QStringLiteral("正在试听 A"));
}

TEST_F(PEQPageTest, BypassTogglesTurnsItsTextRedAndShowsTheOverlay) {
    EqBottomGreyButton* bypass = page().bypassButton();
    QLabel* overlay = page().graph()->bypassOverlay();
    EXPECT_EQ(bypass->text(), QStringLiteral("EQ Bypass"));
    // The overlay has its text from the start, and the bypass only shows or hides it.
    EXPECT_EQ(overlay->text(), QStringLiteral("Bypassed"));
    EXPECT_EQ(bypass->textColor(), QColor(Qt::white));
    EXPECT_FALSE(overlay->isVisible());

    click(bypass);
    EXPECT_EQ(bypass->textColor(), page_style::kBypassOn);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->text(), QStringLiteral("Bypassed"));
    // The overlay lies over the graph and must let the mouse through, or no band could be selected
    // while bypassed. QTest hands its events straight to the named widget, so the drag tests would
    // not notice an overlay that takes the mouse; this line does.
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));

    click(bypass);
    EXPECT_EQ(bypass->textColor(), QColor(Qt::white));
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(argumentsOf("update/eq_bypassed"),
              (std::vector<std::string>{R"({"eqBypassed":1})", R"({"eqBypassed":0})"}));
}

TEST_F(PEQPageTest, BottomBarAndBypassTextsFollowTheLocale) {
    // The page already exists when the language arrives, so this checks that the texts are
    // replaced in place, not only chosen when the widgets are made.
    hostSendsLocale(std::int64_t{1});
    EXPECT_EQ(page().importButton()->text(), QStringLiteral("导入 EQ"));
    EXPECT_EQ(page().exportButton()->text(), QStringLiteral("导出 EQ"));
    EXPECT_EQ(page().resetButton()->text(), QStringLiteral("EQ重置"));
    EXPECT_EQ(page().bypassButton()->text(), QStringLiteral("EQ 直通"));
    EXPECT_EQ(page().graph()->bypassOverlay()->text(), QStringLiteral("已直通"));
    EXPECT_EQ(page().saveMenu()->label(), QStringLiteral("保存 EQ"));
    EXPECT_EQ(page().presetSelector()->label(), QStringLiteral("选择 EQ"));
    EXPECT_EQ(page().saveMenu()->entries()[0], QStringLiteral("自定义1"));
}

// A graph point in the page's graph: the middle of a ladder rung's column and of a gain step's row.
class GraphDragTest : public PEQPageTest {
protected:
    PeqGesture* gesture() const { return page().graph()->gesture(); }
    // Turns a rung and a gain into a widget position. The half steps aim at the middle of a cell,
    // so rounding to whole pixels does not slip into the neighbouring one. Bands left at their
    // defaults sit 12 rungs apart in these tests: band 5 on rung 60, band 9 on rung 108, band 17
    // on rung 204.
    QPoint at(int rung, double gain) const {
        const PeqPlotArea area(QSizeF(gesture()->size()), gesture()->range());
        const auto& ladder = PeqPostList::eq_freq_list();
        const double xLo = area.xOfFreq(ladder.front()), xHi = area.xOfFreq(ladder.back());
        // Height of one 0.2 dB row. A range spanning 24 dB, for example, would have 24 / 0.2 = 120
        // rows.
        const double step = (area.bottom() - area.top()) / (area.range().span() / 0.2);
        // Counts rows down from the top of the range. With a top of 12, a gain of 1.2 gives (12 -
        // 1.2) / 0.2 = 54 rows, and the point lies 54.5 rows down. The rounding removes the small
        // error that dividing by 0.2 leaves.
        return QPointF(xLo + (rung + 0.5) / 362 * (xHi - xLo),
                       area.top() + (std::round((area.range().top - gain) / 0.2) + 0.5) * step)
            .toPoint();
    }
};

TEST_F(GraphDragTest, PressOnAMarkerSelectsAndDragSendsTheBandThrottled) {
    auto& peq = controller<PeqController>();
    // The halves share what the level strip (48 px) leaves.
    ASSERT_EQ(gesture()->size(), QSize(1920, 516));
    // Band 5 is at 62.5 Hz, rung 60.
    QTest::mousePress(gesture(), Qt::LeftButton, {}, at(60, 0.0));
    EXPECT_EQ(peq.selectIndex(), 5);
    // Two moves in quick succession: the controller must end on the second one, and the value in
    // between need not be sent.
    QTest::mouseMove(gesture(), at(62, 1.2));
    QTest::mouseMove(gesture(), at(64, -2.4));
    QTest::mouseRelease(gesture(), Qt::LeftButton, {}, at(64, -2.4));
    EXPECT_EQ(peq.peqList()[5]->gain, -2.4);
    EXPECT_EQ(peq.peqList()[5]->freq, PeqPostList::eq_freq_list()[64]);
    ASSERT_TRUE(waitForCalls("update/peq", 1));
    // Only the last call is compared, because how many values the throttle lets through depends on
    // timing.
    const std::string sent = argumentsOf("update/peq").back();
    EXPECT_EQ(sent, R"({"index":5,"type":0,"freq":)" + doubleText(PeqPostList::eq_freq_list()[64]) +
                        R"(,"gain":-2.4,"q":1.0,"s":10.0})");
}

TEST_F(GraphDragTest, WhileBypassedADragSelectsButChangesAndSendsNothing) {
    auto& peq = controller<PeqController>();
    click(page().bypassButton());
    calls.clear();
    // Rung 204 is 1000 Hz, where band 17 sits at 0 dB, so the press lands on its marker and the
    // selection still works.
    QTest::mousePress(gesture(), Qt::LeftButton, {}, at(204, 0.0));
    QTest::mouseMove(gesture(), at(210, 6.0));
    QTest::mouseRelease(gesture(), Qt::LeftButton, {}, at(210, 6.0));
    EXPECT_EQ(peq.selectIndex(), 17);
    EXPECT_EQ(peq.peqList()[17]->gain, 0.0);
    EXPECT_EQ(peq.peqList()[17]->freq, 1000.0);
    // The condition never holds, so events run for the full 450 ms. This gives a send held back by
    // the throttle time to appear before the check for silence.
    testsupport::processEventsUntil([] { return false; }, std::chrono::milliseconds(450));
    EXPECT_TRUE(calls.empty());
}

TEST_F(GraphDragTest, WithoutALinkADragMovesNothingSendsNothingAndSaysWhy) {
    auto& peq = controller<PeqController>();
    // The link goes down before the calls are cleared, so whatever the status change itself sends
    // is not counted.
    hostSendsStatus(3);
    calls.clear();
    QTest::mousePress(gesture(), Qt::LeftButton, {}, at(204, 0.0));
    QTest::mouseMove(gesture(), at(210, 6.0));
    QTest::mouseRelease(gesture(), Qt::LeftButton, {}, at(210, 6.0));
    EXPECT_EQ(peq.peqList()[17]->gain, 0.0);
    EXPECT_EQ(peq.peqList()[17]->freq, 1000.0);
    EXPECT_EQ(page().notice()->text(), QStringLiteral("Not connected: connect the device to edit"));
    testsupport::processEventsUntil([] { return false; }, std::chrono::milliseconds(450));
    // Only band edits are looked at here, not the whole record of calls as in the bypass case.
    EXPECT_TRUE(argumentsOf("update/peq").empty());
}

// The graph's keys and wheel take the road of a drag: the controller, its history and its gate.
TEST_F(GraphDragTest, KeysAndWheelOnTheGraphEditThroughTheControllerWithUndo) {
    auto& peq = controller<PeqController>();
    auto& history = controller<EditHistory>();
    const auto& ladder = PeqPostList::eq_freq_list();
    app->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.get()));
    // All bands are flat at this point, so a click at -12 dB between two markers only brings the
    // focus. The band is then chosen by index, independent of the mouse.
    QTest::mouseClick(gesture(), Qt::LeftButton, {}, at(150, -12.0));
    ASSERT_TRUE(gesture()->hasFocus()) << "a click gives the graph the focus";
    peq.setSelectIndex(5);  // 62.5 Hz (rung 60), 0 dB, Q 1.0
    const Peq before = *peq.peqList()[5];

    for (int i = 0; i < 3; ++i)
        QTest::keyClick(gesture(), Qt::Key_Up);
    QTest::keyClick(gesture(), Qt::Key_Right);
    QTest::keyClick(gesture(), Qt::Key_Plus);
    // Three presses of Up at 0.2 dB each give 0.6, Right moves one rung from 60 to 61, and Plus
    // raises Q from 1.0 to 1.06.
    EXPECT_EQ(peq.peqList()[5]->gain, 0.6);
    EXPECT_EQ(peq.peqList()[5]->freq, ladder[61]);
    EXPECT_EQ(peq.peqList()[5]->q, 1.06);
    const std::string expected =
        R"({"index":5,"type":0,"freq":)" + doubleText(ladder[61]) + R"(,"gain":0.6,"q":1.06,"s":10.0})";
    // Waits for the content rather than for a number of calls, since the throttle may send some of
    // the values in between first.
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        const auto sent = argumentsOf("update/peq");
        return !sent.empty() && sent.back() == expected;
    })) << "the throttle sends the band's last values";

    ASSERT_TRUE(history.canUndo());
    // Five key presses can make at most five undo steps, and fewer if the history joins them. The
    // loop therefore stops as soon as the band is back, and the limit keeps it from running on
    // when it never gets there.
    for (int undo = 0; undo < 5 && *peq.peqList()[5] != before && history.canUndo(); ++undo)
        history.undo();
    EXPECT_EQ(*peq.peqList()[5], before) << "undo takes the key edits back";

    // The wheel over band 9's marker (rung 108, 0 dB) raises that band.
    const QPoint onBand9 = at(108, 0.0);
    // An angle delta of 120 is one notch of an ordinary wheel, which is one gain step of 0.2 dB
    // here. The event carries no pressed button, so it cannot pass for a drag.
    QWheelEvent wheel(onBand9, gesture()->mapToGlobal(onBand9), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(gesture(), &wheel);
    EXPECT_EQ(peq.peqList()[9]->gain, 0.2);
    EXPECT_EQ(peq.selectIndex(), 9);

    // Without a link the keys change nothing, and the page says why.
    hostSendsStatus(3);
    // Band 9 is still the selected one, so Up would take it to 0.4 if the missing link did not
    // stop it.
    QTest::keyClick(gesture(), Qt::Key_Up);
    EXPECT_EQ(peq.peqList()[9]->gain, 0.2);
    EXPECT_EQ(page().notice()->text(), QStringLiteral("Not connected: connect the device to edit"));
}

// A number field anywhere on the screen says what it refused in the page's status bar.
TEST_F(PEQPageTest, AFieldsNoticeReachesTheStatusBar) {
    const auto* drcdre = page().findChild<DrcdreWidget*>();
    ASSERT_NE(drcdre, nullptr);
    NumberControlWidget* threshold = drcdre->rows().front()->numberControl();  // -80 to -40 dB
    QLineEdit* field = threshold->field();
    field->setFocus();
    field->selectAll();
    // 0 lies above the field's upper end of -40, so Return puts -40 in its place. The typed unit
    // and the space before it are accepted.
    QTest::keyClicks(field, "0 dB");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), QStringLiteral("-40dB"));
    EXPECT_TRUE(page().notice()->isVisibleTo(&page()));
    EXPECT_EQ(page().notice()->text(), QStringLiteral("-40dB is the highest"));
}

// Every slider row (the dynamics panels and the volume): the name fits its box, the thumb is a small share
// of its track, and at both ends the thumb with its halo stays clear of the name and of the number box,
// in both languages at the smallest window and at full HD.
TEST_F(PEQPageTest, SliderRowsKeepTheNameTheThumbAndTheNumberApart) {
    const struct {
        std::int64_t code;
        const char* name;
    } languages[] = {{1, "Chinese"}, {2, "English"}};
    for (const auto& language : languages) {
        hostSendsLocale(language.code);
        for (const QSize size : {QSize(960, 540), QSize(1920, 1080)}) {
            app->resize(size);
            testsupport::drainEvents();
            const auto rows = page().findChildren<TitleBarEditWidget*>();
            // Three dynamics panels with four rows each, plus the volume: 3 * 4 + 1 = 13. The
            // exact number keeps the loop below from passing over rows that have gone missing.
            ASSERT_EQ(rows.size(), 13) << "twelve dynamics rows and the volume";
            for (const TitleBarEditWidget* row : rows) {
                const std::string where = std::string(language.name) + " at " + std::to_string(size.height()) + ": " +
                                          row->label()->text().toStdString();
                const FittedLabel* label = row->label();
                const PictureSlider* slider = row->slider();
                // The size of the thumb comes from its picture and is empty until that has loaded.
                // Measuring earlier would give a thumb and a halo based on nothing.
                ASSERT_TRUE(testsupport::processEventsUntil([&] {
                    return !slider->thumbShape().sizeIn(slider->frameSize()).isEmpty();
                })) << where
                    << ": the slider has its pictures";
                EXPECT_EQ(label->shownText(), label->text()) << where << ": the whole name shows";
                // The text must fit without being shortened. Half a pixel is allowed because the
                // advance is fractional while the width of the label is whole.
                EXPECT_LE(QFontMetricsF(label->shownFont()).horizontalAdvance(label->shownText()), label->width() + 0.5)
                    << where;

                const QSizeF thumb = slider->thumbShape().sizeIn(slider->frameSize());
                // On a slider 200 pixels wide this allows a thumb of 16 to 40 pixels.
                EXPECT_GE(thumb.width() / slider->width(), 0.08) << where;
                EXPECT_LE(thumb.width() / slider->width(), 0.2) << where;
                EXPECT_LE(thumb.height(), slider->height()) << where;

                // Slider, label and number box each have their own coordinates; mapping all of
                // them to the row makes their x values comparable.
                const auto inRow = [&](QPointF point) { return QPointF(slider->mapTo(row, point.toPoint())); };
                const double halo = haloRadius(thumb);
                // The outermost points the thumb can reach: its centre at either end of the range,
                // moved outward by the radius of the halo.
                const double lowest = inRow(slider->thumbCentreInWidget(slider->minimum())).x() - halo;
                const double highest = inRow(slider->thumbCentreInWidget(slider->maximum())).x() + halo;
                const int nameEnd = label->mapTo(row, QPoint(label->width(), 0)).x();
                const int boxStart = row->numberControl()->field()->mapTo(row, QPoint(0, 0)).x();
                EXPECT_GT(lowest, nameEnd + 2) << where << ": the thumb at its lowest stops short of the name";
                EXPECT_LT(highest, boxStart - 2) << where << ": the thumb at its highest stops short of the box";
            }
        }
    }
}

// Records what the page asks of the flows.
class FakeFlows : public EqFileFlows {
public:
    void exportEq() override { ++exports; }
    void importEq() override { ++imports; }
    void importFile(const QString& path) override { paths.push_back(path); }
    int exports = 0;
    int imports = 0;
    std::vector<QString> paths;
};

// Swaps the file flows for the recording ones, so a drop or a button press can be checked without
// a file dialog or a real file.
class DropTest : public PEQPageTest {
protected:
    void SetUp() override {
        // The base has to come first: it sets up the page that takes the flows below.
        PEQPageTest::SetUp();
        auto owned = std::make_unique<FakeFlows>();
        // The page owns the flows after setFileFlows; this plain pointer is only for looking, and
        // holds as long as the page keeps them.
        flows = owned.get();
        page().setFileFlows(std::move(owned));
    }
    // An ASSERT in a helper leaves only the helper. The test goes on after a failed drop, though
    // it is already marked as failed.
    void drop(const QStringList& paths) {
        ASSERT_TRUE(testsupport::dropFiles(page(), paths));
        testsupport::drainEvents();
    }
    FakeFlows* flows = nullptr;
};

// A drag goes to the widget under the pointer, or to its first ancestor that takes drops. File
// managers send the file's path as text too, so a field that took drops would paste the path.
TEST_F(DropTest, EveryControlLeavesDropsToThePage) {
    // Follows the path a drop would take: from the widget upward to the first one that accepts
    // drops, or to null if there is none.
    const auto taker = [&](QWidget* widget) {
        while (widget && !widget->acceptDrops())
            widget = widget->parentWidget();
        return widget;
    };
    const auto fields = page().findChildren<QLineEdit*>();
    // QLineEdit accepts drops by default, so the page must contain some for the loop below to mean
    // anything.
    ASSERT_FALSE(fields.empty());
    for (QWidget* child : page().findChildren<QWidget*>())
        EXPECT_EQ(taker(child), &page()) << child->metaObject()->className() << " "
                                         << child->objectName().toStdString();
}

// The import itself, with its loading indicator and result, is the flows' (EqFileExchangeTest).
TEST_F(DropTest, OneEqFileOfEachKindIsHandedToTheFlowsAsItIs) {
    for (const char* name : {"/tmp/settings.xml", "/tmp/headphones.txt", "/tmp/measurement.csv"}) {
        const QString path = QString::fromLatin1(name);
        flows->paths.clear();
        log.clear();
        drop({path});
        EXPECT_EQ(flows->paths, std::vector<QString>{path});
        EXPECT_TRUE(dialogs().empty()) << name;
        // The log is compared as a whole, which is why it is emptied for each name; so are the
        // paths.
        EXPECT_EQ(log, std::vector<std::string>{"Drop import path=" + std::string(name)});
    }
}

TEST_F(DropTest, OtherDropsAreRefusedWithImportFail) {
    const QStringList refused[] = {
        {QStringLiteral("/tmp/SETTINGS.XML")},     {QStringLiteral("/tmp/a.xml"), QStringLiteral("/tmp/b.xml")},
        {QStringLiteral("/tmp/settings.xml.bak")}, {QStringLiteral("/tmp/HEADPHONES.TXT")},
        {QStringLiteral("/tmp/MEASUREMENT.CSV")},  {QStringLiteral("/tmp/a.txt"), QStringLiteral("/tmp/b.xml")},
    };
    // Refused are names whose ending is in capitals, names that merely contain a known ending, and
    // more than one file at once, even if each would be accepted alone.
    for (const QStringList& paths : refused) {
        drop(paths);
        const std::vector<CommonDialog*> open = dialogs();
        ASSERT_EQ(open.size(), 1u) << paths.join(u' ').toStdString();
        EXPECT_EQ(open[0]->message(), QStringLiteral("Import fail\nDrop a single .xml, .txt or .csv file."));
        // Removes the dialog so that the next drop is again the only one to have opened one.
        delete open[0];
    }
    EXPECT_TRUE(flows->paths.empty());
    // A refused drop must not leave the loading indicator on, as nothing would come to take it
    // away.
    EXPECT_FALSE(app->loading()->isVisible());
}

TEST_F(DropTest, ImportAndExportButtonsStartTheFlows) {
    click(page().importButton());
    click(page().exportButton());
    click(page().exportButton());
    EXPECT_EQ(flows->imports, 1);
    EXPECT_EQ(flows->exports, 2);
}

// One state of the link as the host reports it, with the full status line expected in both
// languages. The name labels failures and pictures, and the test below also compares it with
// "searching" and "lost".
struct LinkTextCase {
    const char* name;
    const char* record;
    const char* english;
    const char* chinese;
};

// The order matters at the end: the check for an unknown state expects the Chinese text of the
// last row to be still standing, so a new row belongs above "disconnected". In the simulator row
// the flag wins over the port, which is not shown. The lost row takes its "2 s" from the retry
// field.
const LinkTextCase kLinkTexts[] = {
    {"searching", R"({"state":"searching","port":"","simulator":"0","retry":"2","patterns":"ttyUSB*, ttyACM*"})",
     "Looking for the device (ttyUSB*, ttyACM*)... check the cable", "正在查找设备（ttyUSB*, ttyACM*）……请检查连接线"},
    {"greeting", R"({"state":"greeting","port":"/dev/ttyUSB0","simulator":"0","retry":"2"})",
     "Connecting to /dev/ttyUSB0...", "正在连接 /dev/ttyUSB0……"},
    {"connected", R"({"state":"connected","port":"/dev/ttyUSB0","simulator":"0","retry":"2"})",
     "Connected to Z83 on /dev/ttyUSB0", "已连接 /dev/ttyUSB0 上的 Z83"},
    {"simulator", R"({"state":"connected","port":"/dev/pts/3","simulator":"1","retry":"2"})", "Simulator", "模拟器"},
    {"no_such_port", R"({"state":"no_such_port","port":"/dev/x","simulator":"0","retry":"2"})",
     "Port /dev/x does not exist", "端口 /dev/x 不存在"},
    {"permission", R"({"state":"permission","port":"/dev/ttyUSB0","simulator":"0","retry":"2"})",
     "No permission for /dev/ttyUSB0: join the dialout group", "无权访问 /dev/ttyUSB0：请将用户加入 dialout 组"},
    {"busy", R"({"state":"busy","port":"/dev/ttyUSB0","simulator":"0","retry":"2"})",
     "Port /dev/ttyUSB0 is busy: another program has it open", "端口 /dev/ttyUSB0 正被其他程序占用"},
    {"not_answering", R"({"state":"not_answering","port":"/dev/ttyUSB0","simulator":"0","retry":"2"})",
     "No answer from the device on /dev/ttyUSB0", "/dev/ttyUSB0 上的设备没有应答"},
    {"lost", R"({"state":"lost","port":"/dev/ttyUSB0","simulator":"0","retry":"2"})",
     "Device lost: searching again every 2 s", "设备已断开：每 2 秒重新查找一次"},
    {"unreadable", R"({"state":"unreadable","port":"/dev/ttyUSB0","simulator":"0","retry":"2"})",
     "The device on /dev/ttyUSB0 answers what the panel cannot read: check the port",
     "/dev/ttyUSB0 上的设备回答了面板无法读取的内容：请检查端口"},
    {"disconnected", R"({"state":"disconnected","port":"/dev/ttyUSB0","simulator":"0","retry":"2"})", "Disconnected",
     "已断开"},
};

// Z83_SCREENSHOT_DIR set (scripts/screenshot sets it): each state's window is also saved as a picture.
void saveScreenshot(QWidget& window, const std::string& name) {
    // With the variable unset or empty the function does nothing, so an ordinary run writes no
    // pictures.
    const QByteArray folder = qgetenv("Z83_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    testsupport::drainEvents();
    // A picture that cannot be written fails the calling test, for instance when the folder does
    // not exist, but the test still runs on.
    ASSERT_TRUE(window.grab().save(QString::fromUtf8(folder) + QLatin1Char('/') + QString::fromStdString(name) +
                                   QStringLiteral(".png")));
}

// The selected band's readout among crowded points, as the user met them: band 5 at 5.8 dB with band 10 just
// under it, band 17 at 1 kHz with band 18 just above it. The readout covers no point and stays in the plot.
TEST_F(GraphDragTest, TheReadoutStandsClearOfCrowdedPoints) {
    auto& peq = controller<PeqController>();
    const auto& ladder = PeqPostList::eq_freq_list();
    // Here the bands are indexes from zero, while the text above and the failure messages count
    // from one: index 4 is "band 5" and index 16 is "band 17".
    const struct {
        int band;
        int rung;
        double gain;
    } crowd[] = {{4, 150, 5.8},  {9, 152, 3.4},   {5, 156, 4.6},   {3, 146, 7.0}, {16, 204, -2.0},
                 {17, 206, 0.4}, {15, 200, -4.4}, {18, 210, -3.0}, {14, 198, 1.8}};
    // Gain and frequency are set in one call, and the result is checked because a refused move
    // would leave the crowd incomplete and the test too easy.
    for (const auto& point : crowd)
        ASSERT_TRUE(peq.setGainAndFreq(point.gain, ladder[point.rung], point.band));
    PeqCurvePoints* points = page().graph()->markers();
    const PeqPlotArea area(QSizeF(points->size()), page().graph()->range());
    const QRectF plot(QPointF(area.left(), area.top()), QPointF(area.right(), area.bottom()));
    for (const int selected : {4, 16}) {
        peq.setSelectIndex(selected);
        const QRectF readout = points->readoutRect();
        EXPECT_TRUE(plot.contains(readout)) << "band " << selected + 1;
        // The selected band is left out, as its own marker is judged by the leader line further
        // down.
        for (int other = 0; other < 31; ++other) {
            if (other != selected) {
                EXPECT_TRUE(readout.intersected(points->markerRect(other)).isEmpty())
                    << "band " << selected + 1 << "'s readout covers point " << other + 1;
            }
        }
        // No side of either marker is free: away from its marker, a line from the marker's rim ties the
        // readout to it.
        const QLineF leader = points->leaderLine();
        ASSERT_FALSE(leader.isNull()) << "band " << selected + 1;
        // The line starts at the rim, not at the centre: 13 pixels away, give or take half a
        // pixel.
        EXPECT_NEAR(QLineF(leader.p1(), points->markerRect(selected).center()).length(), 13.0, 0.5);
        // The rectangle is widened by half a pixel because the line ends on the edge of the
        // readout, where a tiny rounding error could put it outside.
        EXPECT_TRUE(readout.adjusted(-0.5, -0.5, 0.5, 0.5).contains(leader.p2())) << "band " << selected + 1;
        saveScreenshot(*app, "graph_readout_band" + std::to_string(selected + 1));
    }
    peq.setSelectIndex(0);  // alone at 20 Hz: the readout stands beside it, with no line
    EXPECT_TRUE(points->leaderLine().isNull());
}

TEST_F(PEQPageTest, TheStatusLineSaysWhatTheLinkIsDoingInBothLanguages) {
    const std::pair<std::int64_t, const char*> languages[] = {{2, "en"}, {1, "zh_CN"}};
    for (const auto& [code, language] : languages) {
        // The rows run through once per language, English first, so Chinese is the language left
        // standing for the last check.
        hostSendsLocale(code);
        for (const LinkTextCase& test : kLinkTexts) {
            SCOPED_TRACE(std::string(test.name) + " " + language);
            // Searching and lost come with the device status that goes with them, for the pictures.
            const bool away = std::string(test.name) == "searching" || std::string(test.name) == "lost";
            if (away)
                hostSendsStatus(3);
            // The test sends no status 2 itself, and its "connected" row expects the plain text.
            // The longer text shown while the settings are read is covered by the next test.
            hostSends(DeviceStatusProvider::kLinkStatusChannel, std::string(test.record));
            EXPECT_EQ(page().statusLine()->text(),
                      QString::fromUtf8(std::string(language) == "en" ? test.english : test.chinese));
            if (away)
                saveScreenshot(*app, std::string("status_") + test.name + "_" + language);
        }
    }
    hostSends(DeviceStatusProvider::kLinkStatusChannel, std::string(R"({"state":"sleeping"})"));
    EXPECT_EQ(page().statusLine()->text(), QStringLiteral("已断开")) << "an unknown state changes nothing";
}

// A link that is up is not yet a panel that works: until the download is in, the line says it is being read.
TEST_F(PEQPageTest, TheStatusLineSaysTheSettingsAreBeingReadUntilTheDownloadIsIn) {
    const std::pair<std::int64_t, const char*> languages[] = {{2, "en"}, {1, "zh_CN"}};
    const std::string connected = R"({"state":"connected","port":"/dev/ttyUSB0","simulator":"0","retry":"2"})";
    for (const auto& [code, language] : languages) {
        SCOPED_TRACE(language);
        hostSendsLocale(code);
        const bool english = std::string(language) == "en";
        // Going down and up again starts a new reading in each round; the second language would
        // otherwise find the download of the first one already in.
        hostSendsStatus(3);
        hostSendsStatus(2);
        hostSends(DeviceStatusProvider::kLinkStatusChannel, connected);
        EXPECT_EQ(page().statusLine()->text(),
                  english ? QStringLiteral("Connected to Z83 on /dev/ttyUSB0: reading the device's settings...")
                          : QStringLiteral("已连接 /dev/ttyUSB0 上的 Z83：正在读取设备的设置……"));
        saveScreenshot(*app, std::string("status_reading_") + language);
        // The preset the panel had: the same sound again, so no bar asks which to keep.
        hostSends(kPresetsChannel,
                  R"({"presets":")" + std::to_string(controller<PresetsController>().record().presets) + "\"}");
        EXPECT_FALSE(page().differBar()->isVisible());
        EXPECT_EQ(page().statusLine()->text(), english ? QStringLiteral("Connected to Z83 on /dev/ttyUSB0")
                                                       : QStringLiteral("已连接 /dev/ttyUSB0 上的 Z83"));
    }
}

// After a reconnect to a device whose sound differs: the bar and its two answers, in both languages.
TEST_F(PEQPageTest, TheDifferBarOffersBothSoundsAfterAReconnect) {
    // Makes the panel's sound differ from a flat one, and the wait lets the edit go out before the
    // link is dropped.
    controller<PeqController>().setGain(3.0, 4);
    ASSERT_TRUE(waitForCalls("update/peq", 1));
    EXPECT_FALSE(page().differBar()->isVisible());
    hostSendsStatus(3);
    hostSendsStatus(2);
    // Only the preset arrives, no bands. There is nothing to compare with the panel's sound, so no
    // question is asked.
    hostSends(kPresetsChannel, std::string(R"({"presets":"-1"})"));  // the device kept nothing of the edit
    EXPECT_FALSE(page().differBar()->isVisible()) << "the download did not bring another sound";

    hostSendsStatus(3);
    hostSendsStatus(2);
    // Builds 31 identical bands at 1000 Hz and 0 dB. The comma is put before each one but the
    // first, which keeps the JSON valid.
    std::string bands = "[";
    for (int i = 0; i < 31; ++i)
        bands += std::string(i ? "," : "") + R"({"type":"0","freq":"1000.0","gain":"0.0","q":"1.0","s":"10.0"})";
    // The bands go before the preset, because the preset ends the download and the comparison is
    // made then.
    hostSends("com.tarn.dsp.update.eqpoints", bands + "]");
    hostSends(kPresetsChannel, std::string(R"({"presets":"2"})"));
    ASSERT_TRUE(page().differBar()->isVisible());
    EXPECT_EQ(page().keepDeviceButton()->text(), QStringLiteral("Keep the device's"));
    EXPECT_EQ(page().restoreMineButton()->text(), QStringLiteral("Restore mine"));
    EXPECT_EQ(page().differBar()->findChild<QLabel*>()->text().toStdString(),
              "The device's sound differs from yours: 30 bands");
    // The buttons take their look when the bar shows, and keep it at the window's scale.
    for (const QPushButton* button : {page().keepDeviceButton(), page().restoreMineButton()})
        EXPECT_TRUE(button->styleSheet().contains(QStringLiteral("border-radius: 4px")))
            << button->styleSheet().toStdString();
    // The 4 pixel corner belongs to a height of 1080; at 540 it is 4 * 540 / 1080 = 2.
    app->resize(960, 540);
    testsupport::drainEvents();
    EXPECT_TRUE(page().keepDeviceButton()->styleSheet().contains(QStringLiteral("border-radius: 2px")));
    app->resize(1920, 1080);
    testsupport::drainEvents();
    hostSends(DeviceStatusProvider::kLinkStatusChannel,
              std::string(R"({"state":"connected","port":"/dev/ttyUSB0","simulator":"0","retry":"2"})"));
    saveScreenshot(*app, "status_differ_en");
    hostSendsLocale(std::int64_t{1});
    saveScreenshot(*app, "status_differ_zh_CN");
    hostSendsLocale(std::int64_t{2});

    // Drops the band sent at the start, so that the thirty counted below come from the restore
    // alone.
    calls.clear();
    click(page().restoreMineButton());
    EXPECT_FALSE(page().differBar()->isVisible());
    // Every band that differs goes back (band 17 sits at 1000 Hz in both sounds).
    ASSERT_TRUE(waitForCalls("update/peq", 30));
    EXPECT_EQ(controller<PeqController>().peqList()[4]->gain, 3.0);
    const auto sent = argumentsOf("update/peq");
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
                            [](const std::string& band) { return band.starts_with(R"({"index":4,)"); }));
}

// The panel's sound was on Jazz and the device came back on R&B: the bar names both and what differs, and
// "Restore mine" goes back to Jazz before it puts the sound there.
TEST_F(PEQPageTest, TheDifferBarNamesThePresetTheSoundCameFromAndRestoresOntoIt) {
    // Puts the panel on Jazz before the edits, so the edits count as made on top of that preset.
    hostSends(kPresetsChannel, std::string(R"({"presets":"0"})"));
    controller<PeqController>().setGain(3.0, 4);
    controller<PeqController>().setGain(-2.0, 9);
    controller<VolumeController>().setVolume(-12.0);
    ASSERT_TRUE(waitForCalls("update/peq", 2));
    hostSendsStatus(3);
    hostSendsStatus(2);
    // No bands and no volume come with this preset. The sounds count as equal and the bar has only
    // the two preset names to report.
    hostSends(kPresetsChannel, std::string(R"({"presets":"2"})"));
    const auto* text = page().differBar()->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text().toStdString(), "The device is on R&B, yours was on Jazz") << "the same sound elsewhere";
    // Settles the first question, so the second reconnect starts with the bar closed.
    click(page().keepDeviceButton());

    // Back on Jazz. No bands were sent so far, so the gains of 3.0 and -2.0 and the volume of
    // -12.0 are still the panel's own sound.
    hostSends(kPresetsChannel, std::string(R"({"presets":"0"})"));
    hostSendsStatus(3);
    hostSendsStatus(2);
    // The device's volume is -20 while the panel's is -12, so the bar names the volume too, with
    // the panel's value. The bands differ in 30 places, as band 17 is flat at 1000 Hz on both
    // sides.
    hostSends("com.tarn.dsp.update.volume", std::string(R"({"volume":"-20.000000"})"));
    std::string bands = "[";
    for (int i = 0; i < 31; ++i)
        bands += std::string(i ? "," : "") + R"({"type":"0","freq":"1000.0","gain":"0.0","q":"1.0","s":"10.0"})";
    hostSends("com.tarn.dsp.update.eqpoints", bands + "]");
    hostSends(kPresetsChannel, std::string(R"({"presets":"2"})"));
    ASSERT_TRUE(page().differBar()->isVisible());
    struct Language {
        std::int64_t code;
        const char* bar;
        const char* button;
    };
    for (const Language& language :
         {Language{2, "The device is on R&B, yours was on Jazz: 30 bands, volume -12.0 dB", "Restore mine on Jazz"},
          Language{1, "设备现在是R&B，您的声音在爵士上：30 个频段、音量 -12.0 dB", "在爵士上恢复我的"}}) {
        // The bar is already open when the language changes, so its text and the button's have to
        // be rebuilt from the remembered difference.
        hostSendsLocale(language.code);
        EXPECT_EQ(text->text().toStdString(), language.bar);
        EXPECT_EQ(page().restoreMineButton()->text().toStdString(), language.button);
    }
    hostSendsLocale(std::int64_t{2});

    calls.clear();
    click(page().restoreMineButton());
    // The first step is only the switch to preset 0, Jazz.
    const auto switches = argumentsOf("update/presets");
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(switches[0])["presets"].get<double>(), 0.0);
    // The host's report that Jazz is loaded. It is played here before the bands are awaited, since
    // bands put there earlier would be replaced by the preset's own.
    hostSends(kPresetsChannel, std::string(R"({"presets":"0"})"));
    EXPECT_FALSE(page().differBar()->isVisible());
    ASSERT_TRUE(waitForCalls("update/peq", 30));
    EXPECT_EQ(controller<PeqController>().peqList()[9]->gain, -2.0);
    EXPECT_EQ(controller<VolumeController>().record().volume, -12.0);
    // The star marks a sound that differs from the preset it is based on: the name is Jazz again,
    // with the restored edits on top.
    EXPECT_EQ(page().presetSelector()->label(), QStringLiteral("Jazz*"));
}

}  // namespace
}  // namespace dsp_panel

namespace dsp_panel {
namespace {

// Adds short cuts to the level strip and to the host's volume message. strip() asks the page each
// time, so it stays right after a test has replaced the whole application.
class LevelStripTest : public PEQPageTest {
protected:
    LevelPanel& strip() const { return *page().levelPanel(); }
    void hostSendsVolume(const char* volume) {
        hostSends("com.tarn.dsp.update.volume", std::string(R"({"volume":")") + volume + "\"}");
    }
};

TEST_F(LevelStripTest, TheReadoutFollowsEditsVolumeAndBypassAndWarnsBeforeClipping) {
    auto& peq = controller<PeqController>();
    // The steps build on one another, and the level is the volume plus the EQ peak. -20 + 12 gives
    // -8, which is below full scale; -5 + 12 gives +7, which clips; bypassed, the EQ adds nothing
    // and -5 remains. Changing one step changes what the later ones expect.
    const struct {
        const char* name;
        std::function<void()> change;
        const char* text;
        bool warns;
    } steps[] = {
        {"flat at -20 dB", [&] { hostSendsVolume("-20"); }, "Peak: EQ 0.0 dB, level -20.0 dBFS", false},
        {"+12 dB at 1 kHz", [&] { peq.setGain(12.0, 17); }, "Peak: EQ +12.0 dB, level -8.0 dBFS", false},
        {"the volume up to -5 dB", [&] { hostSendsVolume("-5"); }, "May clip: +7.0 dB", true},
        {"bypassed", [&] { peq.setBypassed(true); }, "Peak: EQ 0.0 dB, level -5.0 dBFS", false},
        {"bypass off again", [&] { peq.setBypassed(false); }, "May clip: +7.0 dB", true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        testsupport::drainEvents();
        EXPECT_EQ(strip().peakReadout()->text(), QString::fromUtf8(step.text));
        EXPECT_EQ(strip().warns(), step.warns);
        // The automatic step is offered only while there is something to correct.
        EXPECT_EQ(strip().autoPreampButton()->isEnabled(), step.warns);
    }
    // The warning in both languages at the smallest and a large window, for scripts/screenshot.
    for (const auto& [code, language] : {std::pair{std::int64_t{2}, "en"}, std::pair{std::int64_t{1}, "zh_CN"}}) {
        hostSendsLocale(code);
        for (const QSize size : {QSize(960, 540), QSize(1920, 1080)}) {
            app->resize(size);
            saveScreenshot(*app, "level_warning_" + std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                                     "_" + language);
        }
    }
}

// Without the device the strip shows no values as if they were read: before the first download and after
// the link went.
TEST_F(LevelStripTest, WithoutTheDeviceTheStripSaysThereIsNoReading) {
    // Chosen so that a reading also warns: -5 + 12 = +7 dB. This lets the lambda below use one
    // flag for the row, the text, the warning and the button.
    hostSendsVolume("-5");
    controller<PeqController>().setGain(12.0, 17);
    ASSERT_TRUE(strip().warns());
    const auto shows = [this](bool reading) {
        EXPECT_EQ(strip().volumeRow()->isVisible(), reading);
        EXPECT_EQ(strip().peakReadout()->text() == S::of().level_no_reading(), !reading)
            << strip().peakReadout()->text().toStdString();
        EXPECT_EQ(strip().warns(), reading);
        EXPECT_EQ(strip().autoPreampButton()->isEnabled(), reading);
    };
    shows(true);
    // Nothing but the link changes. The gain and the volume are still held by the panel, yet must
    // no longer be shown as a reading.
    hostSendsStatus(3);
    shows(false);
    hostSendsLocale(std::int64_t{1});
    EXPECT_EQ(strip().peakReadout()->text().toStdString(), "音量和峰值：未连接设备，无读数");
    saveScreenshot(*app, "level_no_reading_zh_CN");
    hostSendsLocale(std::int64_t{2});
    EXPECT_EQ(strip().peakReadout()->text().toStdString(), "Volume and peak: no reading without the device");
    saveScreenshot(*app, "level_no_reading_en");
    hostSendsStatus(2);
    // The link alone does not bring the reading back; the preset that ends the download does. The
    // +7 dB are still there, so the warning returns as well.
    hostSends(kPresetsChannel, std::string(R"({"presets":"0"})"));
    shows(true);

    // A panel that never had the device.
    app.reset();
    app = std::make_unique<MyApp>(registry, messenger.ui(), deviceLocale());
    app->resize(1920, 1080);
    app->show();
    testsupport::drainEvents();
    EXPECT_FALSE(strip().volumeRow()->isVisible());
    EXPECT_EQ(strip().peakReadout()->text(), S::of().level_no_reading());
}

TEST_F(LevelStripTest, AutoPreampIsOneUndoableStepToTheHighestVolumeThatDoesNotClip) {
    auto& peq = controller<PeqController>();
    hostSendsVolume("-5");
    peq.setGain(12.0, 17);
    ASSERT_TRUE(waitForCalls("update/peq", 1));
    auto& history = controller<EditHistory>();
    // Taken after the gain edit, so the difference below counts the button's step alone.
    const int steps = history.count();

    click(strip().autoPreampButton());
    // The excess is -5 + 12 = 7 dB, and -5 - 7 = -12 brings the peak to exactly 0, where the
    // warning is off.
    EXPECT_EQ(controller<VolumeController>().record().volume, -12.0);
    EXPECT_FALSE(strip().warns());
    EXPECT_EQ(history.count(), steps + 1);
    ASSERT_TRUE(waitForCalls("update/volume", 1));
    // The host gets a number on another scale than the panel's decibels: -12.0 in the record goes
    // out as 216.
    EXPECT_EQ(argumentsOf("update/volume").back(), R"({"volume":216})");

    history.undo();
    // One undo returns to -5 and leaves the gain edit in place, which is why the warning comes
    // back.
    EXPECT_EQ(controller<VolumeController>().record().volume, -5.0);
    EXPECT_TRUE(strip().warns());
}

TEST_F(LevelStripTest, TheVolumeFieldTakesTypedValuesOnItsStepsThroughTheThrottle) {
    hostSendsVolume("-20");
    QLineEdit* field = strip().volumeRow()->numberControl()->field();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("-12.3"));
    QTest::keyClick(field, Qt::Key_Return);
    testsupport::drainEvents();
    // The event queue has been drained, so a send made directly by the Return key would already be
    // recorded.
    EXPECT_TRUE(argumentsOf("update/volume").empty()) << "sent through the throttle, not at once";
    ASSERT_TRUE(waitForCalls("update/volume", 1));
    const double volume = controller<VolumeController>().record().volume;
    // Twice the volume must be a whole number, which means steps of 0.5 dB. Together with the next
    // line only -12.5 is left: it is 0.2 from the typed -12.3, while -12.0 is 0.3 away.
    EXPECT_EQ(std::fmod(volume * 2, 1.0), 0.0) << volume;
    EXPECT_NEAR(volume, -12.3, 0.25);
    EXPECT_EQ(editLabelText(controller<EditHistory>().undoLabel()), QStringLiteral("Volume"));
}

TEST_F(LevelStripTest, LevelMatchedABMovesTheVolumeSoBothSidesAreEquallyLoud) {
    auto& peq = controller<PeqController>();
    auto& history = controller<EditHistory>();
    hostSendsVolume("-20");
    // The box is ticked before A/B is first used, so matching is already on when the slots begin
    // to differ.
    click(strip().levelMatchBox());
    ASSERT_TRUE(history.levelMatchedAB());
    history.toggleAB();  // A keeps the flat sound at -20 dB; B is edited
    peq.setGain(10.0, 17);
    // Volume plus the estimated effect of the bands, worked out from the current state on each
    // call; the same lambda therefore measures whichever slot is in use.
    const auto loudness = [&] {
        return controller<VolumeController>().record().volume +
               headroom::loudnessEstimate(peq.bands(), peq.isBypassed());
    };
    const double b = loudness();
    history.toggleAB();  // back to A: as loud as B was
    EXPECT_NEAR(loudness(), b, 0.5);
    // Matching may miss by up to half a decibel, but only downward. If b were -17.7, a result of
    // -18.0 would pass and -17.5 would fail. The tiny allowance is for rounding in the sums.
    EXPECT_LE(loudness(), b + 1e-9) << "the matched side is never the louder one";
    history.toggleAB();
    // A second click clears the box, and the history has to follow it in this direction too.
    click(strip().levelMatchBox());
    EXPECT_FALSE(history.levelMatchedAB());
}

}  // namespace
}  // namespace dsp_panel
