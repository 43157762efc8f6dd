// The tray icon's menu over the real window, and the window that only hides when the program keeps
// running in the tray.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

#include <optional>
#include <vector>

#include "channel/BinaryMessenger.h"
#include "host/shell/MainWindow.h"
#include "host/shell/TrayIcon.h"

namespace z83 {
namespace {

// The tray icon is built over a real MainWindow and a temporary settings file. Its bypass callback
// only records what was asked, so a test plays the panel's answer itself through showBypass().
struct TrayIconTest : ::testing::Test {
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    channel::Messenger messenger;
    MainWindow window{messenger.ui()};
    std::vector<bool> bypassAsked;
    // Optional so that a test can destroy the icon and make another over the same settings. It
    // comes last because it is given the window and settings and has to be destroyed before them.
    std::optional<TrayIcon> tray;

    void make() {
        tray.emplace(window, settings, [this](bool on) { bypassAsked.push_back(on); });
    }
};

TEST_F(TrayIconTest, TheMenuHoldsTheWindowsPresetsABAndQuitItems) {
    make();
    const QList<QAction*> items = tray->menu().actions();
    // Compares pointers, so the tray must hold the window's own actions; look-alike copies would
    // not share their ticks and would fail.
    const auto holds = [&](QAction* item) { return items.contains(item); };
    EXPECT_TRUE(holds(window.presetsMenu()->menuAction())) << "the menu bar's presets, ticked the same";
    EXPECT_TRUE(holds(window.abAction()));
    EXPECT_TRUE(holds(window.quitAction()));
    EXPECT_TRUE(holds(tray->bypassAction()));
    EXPECT_TRUE(holds(tray->showHideAction()));
    EXPECT_TRUE(holds(tray->keepRunningAction()));
    EXPECT_FALSE(tray->bypassAction()->text().isEmpty());
}

TEST_F(TrayIconTest, TheBypassItemAsksThePanelAndFollowsIt) {
    make();
    tray->bypassAction()->trigger();
    // Triggering the unticked item asks for bypass on.
    EXPECT_EQ(bypassAsked, std::vector<bool>{true});
    tray->showBypass(false);  // the panel refused: the tick goes back
    EXPECT_FALSE(tray->bypassAction()->isChecked());
    tray->showBypass(true);
    tray->bypassAction()->trigger();
    // Still only two entries: showBypass() moves the tick without asking the panel again,
    // otherwise each answer would set off a new request.
    EXPECT_EQ(bypassAsked, (std::vector<bool>{true, false}));
}

TEST_F(TrayIconTest, TheShowHideItemTogglesTheWindowAndSaysWhatItWillDo) {
    make();
    window.show();
    // Emitted by hand because the menu is not opened here. The label is then read rather than
    // spelled out, which leaves its wording free to change.
    emit tray->menu().aboutToShow();
    const QString hideText = tray->showHideAction()->text();
    tray->showHideAction()->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_NE(tray->showHideAction()->text(), hideText);
    tray->showHideAction()->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(tray->showHideAction()->text(), hideText);
}

TEST_F(TrayIconTest, KeepingRunningIsOffAtFirstAndRemembered) {
    make();
    EXPECT_FALSE(tray->keepRunningAction()->isChecked());
    EXPECT_FALSE(tray->keepsRunning());
    tray->keepRunningAction()->trigger();
    // A second QSettings on the same file sees the change at once, as Qt shares the values between
    // instances within a process.
    EXPECT_TRUE(QSettings(settings.fileName(), QSettings::IniFormat).value(TrayIcon::kKeepRunningKey).toBool());
    tray.reset();
    make();
    EXPECT_TRUE(tray->keepRunningAction()->isChecked());
    // Without a tray to come back from, closing the window must still quit.
    EXPECT_EQ(tray->keepsRunning(), QSystemTrayIcon::isSystemTrayAvailable());
}

}  // namespace
}  // namespace z83
