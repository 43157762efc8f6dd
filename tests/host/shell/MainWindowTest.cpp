/*
 * Checks the main window from the outside: its title, stored geometry, dark colours, fonts, menu
 * keys and the windows its menu items open. Most tests build a window on the fixture's messenger,
 * show it, drain the event loop so that resizes and font changes have arrived, and then read the
 * state of the widgets. The window holds the ui end of the messenger, and tests change the
 * language by calling update/locale on dsp/channel from the host end. Items are triggered directly
 * or by key presses, and the windows they open are found as children of the main window.
 */
#include "host/shell/MainWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRawFont>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <string>

#include "channel/MethodChannel.h"
#include "host/shell/WindowTitle.h"
#include "tests/support/EventLoop.h"
#include "ui/DspPanel.h"
#include "ui/peq_page/CommonDialog.h"
#include "ui/windows/HistoryWindow.h"
#include "ui/windows/LibraryWindow.h"
#include "ui/windows/ShortcutsWindow.h"

namespace z83 {
namespace {

TEST(WindowTitleTest, SaysWhichPortOrTheSimulatorIsConnected) {
    struct Case {
        std::optional<std::string> connected;
        std::string simulator;
        const char* title;
    };
    // The simulator is named only when the connected path equals its own path. A simulator path
    // without a connection leaves the bare title. The expected titles go through fromUtf8 because
    // some hold a long dash.
    const Case cases[] = {
        {std::nullopt, "", "Tarn DSP"},
        {std::nullopt, "/dev/pts/4", "Tarn DSP"},
        {"/dev/ttyUSB0", "", "Tarn DSP — Z83 on /dev/ttyUSB0"},
        {"/dev/ttyUSB0", "/dev/pts/4", "Tarn DSP — Z83 on /dev/ttyUSB0"},
        {"/dev/pts/4", "/dev/pts/4", "Tarn DSP — simulator"},
        // A device on another terminal while the simulator runs is still the device.
        {"/dev/pts/5", "/dev/pts/4", "Tarn DSP — Z83 on /dev/pts/5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowTitleFor(c.connected, c.simulator), QString::fromUtf8(c.title))
            << c.connected.value_or("none") << " / " << c.simulator;
}

// Gives each test its own temporary folder and messenger. As members they outlive the windows that
// the test bodies make on the stack, and the settings file goes away with the folder.
class MainWindowTest : public ::testing::Test {
protected:
    QString settingsPath() const { return dir.filePath(QStringLiteral("settings.ini")); }

    QTemporaryDir dir;
    channel::Messenger messenger;
};

TEST_F(MainWindowTest, TitleFollowsTheConnection) {
    MainWindow window(messenger.ui());
    // The simulator's port alone does not change the title. It matters only once a connection on
    // the same path is shown, as in the last step.
    window.setSimulatorPort("/dev/pts/9");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tarn DSP"));
    window.showConnection(std::string("/dev/ttyACM0"));
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Tarn DSP — Z83 on /dev/ttyACM0"));
    window.showConnection(std::nullopt);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tarn DSP"));
    window.showConnection(std::string("/dev/pts/9"));
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Tarn DSP — simulator"));
}

// Three blocks stand for three runs of the program that share nothing but the settings file. The
// first stores a size and position, the second restores them and closes maximised, and the third
// must come up maximised.
TEST_F(MainWindowTest, SizePositionAndMaximisedStateSurviveARestart) {
    QRect closedAt;
    {
        // Declared before the window and so destroyed after it: the window can still write on its
        // way out, and the destructor of the settings then flushes to the file that the next block
        // opens.
        QSettings settings(settingsPath(), QSettings::IniFormat);
        MainWindow window(messenger.ui());
        window.keepGeometryIn(settings);
        window.show();
        window.setGeometry(40, 50, 1000, 580);
        testsupport::drainEvents();
        // Read back after the events are drained rather than taken from the request, since the
        // window system may have placed the window differently.
        closedAt = window.geometry();
        window.close();
    }
    {
        // A new settings object on the same file, as the next run reads it.
        QSettings settings(settingsPath(), QSettings::IniFormat);
        MainWindow window(messenger.ui());
        // If the default size equalled the stored one, the size would match below even with
        // nothing restored.
        EXPECT_NE(window.geometry().size(), closedAt.size()) << "the description's size must differ";
        window.keepGeometryIn(settings);
        window.show();
        testsupport::drainEvents();
        EXPECT_EQ(window.geometry(), closedAt);
        window.showMaximized();
        testsupport::drainEvents();
        window.close();
    }
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        MainWindow window(messenger.ui());
        window.keepGeometryIn(settings);
        window.show();
        testsupport::drainEvents();
        EXPECT_TRUE(window.isMaximized());
    }
}

// The fixture's folder is new, so the settings file does not exist yet. The window is not shown,
// which keeps the window system from altering the size before it is read.
TEST_F(MainWindowTest, WithNothingStoredTheWindowKeepsTheDescriptionsSize) {
    QSettings settings(settingsPath(), QSettings::IniFormat);
    MainWindow window(messenger.ui());
    window.keepGeometryIn(settings);
    EXPECT_EQ(window.size(), QSize(1280, 720));
    EXPECT_GE(window.minimumSize().width(), 960);
    EXPECT_GE(window.minimumSize().height(), 540);
}

// Counts the application's palette changes that reach widgets.
class PaletteChanges final : public QObject {
public:
    int count = 0;
    // Installed on the application object, the filter sees events on their way to other objects,
    // so the type test keeps the count to widgets. Returning false lets each event go on to its
    // receiver.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ApplicationPaletteChange && watched->isWidgetType())
            ++count;
        return false;
    }
};

// The panel is built under a window that already has the dark palette: no change of it is left waiting for the
// window, which would pass through every widget of the panel again after the show.
TEST_F(MainWindowTest, ThePanelIsBuiltUnderTheDarkPaletteWithNoChangeOfItLeftForAfterTheShow) {
    // Starts from a light palette, so that the window has to bring the dark one itself. A dark
    // palette left by an earlier window could otherwise hide a missing change.
    QApplication::setPalette(QPalette(Qt::white));
    MainWindow window(messenger.ui());
    PaletteChanges changes;
    // Goes in after the window is built, so changes made during construction are not counted, only
    // those delivered by the resize, the show and the drain.
    qApp->installEventFilter(&changes);
    window.resize(1280, 720);
    window.show();
    testsupport::drainEvents();
    qApp->removeEventFilter(&changes);
    EXPECT_EQ(changes.count, 0);
    // Shows that the dark palette did arrive; a count of zero alone would also fit a palette that
    // was never set.
    EXPECT_LT(window.centralWidget()->palette().color(QPalette::Window).lightness(), 80);
}

// The menu bar, an open menu, Qt's message box and the panel's own dialog are dark like the panel, with light
// text; with Z83_SCREENSHOT_DIR set the pictures are kept there.
TEST_F(MainWindowTest, TheMenusAndTheDialogsAreDarkLikeThePanel) {
    MainWindow window(messenger.ui());
    window.resize(1280, 720);
    window.show();
    testsupport::drainEvents();
    // popup returns at once where exec would block, so the menu, the message box and the dialog
    // can all be open together when they are pictured.
    window.menuBar()->actions().front()->menu()->popup(window.mapToGlobal(QPoint(0, window.menuBar()->height())));
    QMessageBox box(QMessageBox::Information, QStringLiteral("Tarn DSP"), QStringLiteral("A message"), QMessageBox::Ok,
                    &window);
    box.show();
    auto* dialog = dsp_panel::showCommonDialog(
        &window, QStringLiteral("Reset all 31 bands to flat? Ctrl+Z brings them back."), {});
    testsupport::drainEvents();
    const auto lightness = [](const QImage& picture, QPoint at) { return picture.pixelColor(at).lightness(); };
    // Empty when the variable is not set, and then no picture is saved.
    const QString directory = qEnvironmentVariable("Z83_SCREENSHOT_DIR");
    struct Shown {
        const char* name;
        QWidget* widget;
    };
    for (const Shown& shown :
         {Shown{"menu_bar", window.menuBar()}, Shown{"menu", window.menuBar()->actions().front()->menu()},
          Shown{"message_box", &box}, Shown{"common_dialog", dialog}}) {
        SCOPED_TRACE(shown.name);
        const QImage picture = shown.widget->grab().toImage();
        // A corner holds no text: the background.
        EXPECT_LT(lightness(picture, QPoint(picture.width() - 2, picture.height() - 2)), 80);
        // The whole picture is searched because the text sits in a different place in each widget.
        // A single pixel lighter than 180 is enough.
        int lightest = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                lightest = std::max(lightest, lightness(picture, QPoint(x, y)));
        EXPECT_GT(lightest, 180) << "light text";
        if (!directory.isEmpty())
            picture.save(QDir(directory).filePath(QStringLiteral("dark_%1.png").arg(QLatin1String(shown.name))));
    }
    dialog->close();
}

// The font that draws `text` in `font`, after the fallbacks: which cut of Noto CJK a Chinese text gets.
QString familyDrawing(const QString& text, const QFont& font) {
    // Glyph runs exist only after a line has been laid out. The family of the first run alone is
    // returned, which is enough for a short text in one script; no runs give an empty string,
    // which matches no expected family.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.isEmpty() ? QString() : runs.front().rawFont().familyName();
}

TEST_F(MainWindowTest, TheMenusAndDialogsTakeThePanelsFontsInEachLanguageAndAtEachSize) {
    MainWindow window(messenger.ui());
    window.show();
    // Taken once, before any change of language or size, so every round below is held to the same
    // list of families.
    const QStringList panelFamilies = window.centralWidget()->font().families();
    ASSERT_FALSE(panelFamilies.isEmpty());
    // Made before the loop and kept through it, so its font has to follow changes that come after
    // its construction.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Tarn DSP"), QStringLiteral("A message"), QMessageBox::Ok,
                    &window);
    for (const std::int64_t locale : {1, 2}) {
        channel::MethodChannel(messenger.host(), "dsp/channel").invokeMethod("update/locale", channel::Value{locale});
        for (const QSize size : {QSize(960, 540), QSize(3840, 2160)}) {
            window.resize(size);
            testsupport::drainEvents();
            const QString where =
                QStringLiteral("locale %1 at %2 x %3").arg(locale).arg(size.width()).arg(size.height());
            SCOPED_TRACE(where.toStdString());
            // The bar's size is the measure for the menus: each must match it in pixels. The
            // message box is checked for its families only.
            const int menuPx = QFontInfo(window.menuBar()->font()).pixelSize();
            std::vector<std::pair<QString, QFont>> fonts{{QStringLiteral("menu bar"), window.menuBar()->font()},
                                                         {QStringLiteral("message box"), box.font()}};
            for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
                EXPECT_EQ(QFontInfo(menu->font()).pixelSize(), menuPx) << menu->title().toStdString();
                fonts.emplace_back(menu->title(), menu->font());
            }
            for (const auto& [name, font] : fonts) {
                EXPECT_EQ(font.families(), panelFamilies) << name.toStdString();
                // Equal family lists do not tell which fallback font draws a Chinese text, so the
                // font actually used is looked up as well.
                EXPECT_EQ(familyDrawing(QStringLiteral("文件"), font), QStringLiteral("Noto Sans CJK SC"))
                    << name.toStdString();
            }
        }
    }
}

TEST_F(MainWindowTest, HelpAboutShowsTheVersionAndTheLicence) {
    MainWindow window(messenger.ui());
    window.show();
    QString shown;
    // The box is modal: read it and close it from the event loop that it runs.
    QTimer::singleShot(0, &window, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    window.aboutAction()->trigger();
    EXPECT_TRUE(shown.contains(QRegularExpression(QStringLiteral("Tarn DSP \\d+\\.\\d+")))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QRegularExpression(QStringLiteral("Licence: GPL-3.0-or-later")))) << shown.toStdString();
}

// Every menu item with keys takes them from the table that Help > Keyboard shortcuts lists.
TEST_F(MainWindowTest, MenuItemsCarryTheKeysTheShortcutsWindowLists) {
    MainWindow window(messenger.ui());
    using dsp_panel::MenuCommand;
    const struct {
        const char* name;
        QAction* item;
        MenuCommand command;
    } cases[] = {
        {"import", window.importAction(), MenuCommand::importFile},
        {"export", window.exportAction(), MenuCommand::exportFile},
        {"library", window.libraryAction(), MenuCommand::library},
        {"save to library", window.saveToLibraryAction(), MenuCommand::saveToLibrary},
        {"undo", window.undoAction(), MenuCommand::undo},
        {"redo", window.redoAction(), MenuCommand::redo},
        {"A/B", window.abAction(), MenuCommand::ab},
        {"keyboard shortcuts", window.shortcutsAction(), MenuCommand::shortcuts},
        {"quit", window.quitAction(), MenuCommand::quit},
    };
    for (const auto& c : cases) {
        // Two empty lists would compare equal, so an item without keys is ruled out first. The
        // comparison then covers the whole list, alternative keys included.
        EXPECT_FALSE(c.item->shortcuts().isEmpty()) << c.name;
        EXPECT_EQ(c.item->shortcuts(), dsp_panel::menuShortcuts(c.command)) << c.name;
    }
}

// The keys reach their items wherever the focus is in the window, as a user presses them.
TEST_F(MainWindowTest, CtrlOImportsAndCtrlSExports) {
    MainWindow window(messenger.ui());
    window.show();
    window.activateWindow();
    // Shortcuts act only in an active window, so the test stops here if the window does not become
    // active, rather than failing at each key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy imports(window.importAction(), &QAction::triggered);
    QSignalSpy exports(window.exportAction(), &QAction::triggered);
    // The expected counts are running totals, since the spies are not cleared between rows. Ctrl+O
    // gives 1 and 0, Ctrl+S 1 and 1, Ctrl+I 2 and 1, Ctrl+E 2 and 2. The plain O must leave them
    // at 2 and 2.
    const struct {
        const char* name;
        QKeySequence keys;
        int imports;
        int exports;
    } cases[] = {
        {"Ctrl+O", QKeySequence(Qt::CTRL | Qt::Key_O), 1, 0},
        {"Ctrl+S", QKeySequence(Qt::CTRL | Qt::Key_S), 1, 1},
        {"Ctrl+I, kept", QKeySequence(Qt::CTRL | Qt::Key_I), 2, 1},
        {"Ctrl+E, kept", QKeySequence(Qt::CTRL | Qt::Key_E), 2, 2},
        {"a plain O", QKeySequence(Qt::Key_O), 2, 2},
    };
    for (const auto& c : cases) {
        QTest::keySequence(&window, c.keys);
        testsupport::drainEvents();
        EXPECT_EQ(imports.size(), c.imports) << c.name;
        EXPECT_EQ(exports.size(), c.exports) << c.name;
    }
}

TEST_F(MainWindowTest, HelpKeyboardShortcutsOpensTheListAndLeavesTheWindowUsable) {
    MainWindow window(messenger.ui());
    window.show();
    EXPECT_EQ(window.shortcutsAction()->text(), QStringLiteral("Keyboard shortcuts"));
    window.shortcutsAction()->trigger();
    testsupport::drainEvents();
    auto* list = window.findChild<dsp_panel::ShortcutsWindow*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    // No active modal widget means that the list does not block input to the main window.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    window.shortcutsAction()->trigger();
    testsupport::drainEvents();
    // The search finds hidden children too, so a second list would be counted even if it were not
    // visible.
    EXPECT_EQ(window.findChildren<dsp_panel::ShortcutsWindow*>().size(), 1) << "the open one is raised, not doubled";
}

// Ctrl+F opens the library window over the panel, wherever the focus is, and leaves the window usable; a
// second Ctrl+F raises the same one. The library lives under Documents in a home of the test's own.
TEST_F(MainWindowTest, CtrlFOpensTheLibraryOfEqFiles) {
    // The environment belongs to the whole process, so the old values are kept here and put back
    // after the window is gone.
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    // Set before the window is built, so that the folder is looked up under the temporary home.
    // The configuration path names a folder that this test does not create, so no user-dirs file
    // of the real account can send Documents elsewhere.
    qputenv("HOME", dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    {
        MainWindow window(messenger.ui());
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_EQ(window.libraryAction()->text(), QStringLiteral("Library of EQ files…"));
        EXPECT_EQ(window.saveToLibraryAction()->text(), QStringLiteral("Save current sound to library…"));
        for (int press = 0; press < 2; ++press) {
            QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_F));
            testsupport::drainEvents();
        }
        const auto windows = window.findChildren<dsp_panel::LibraryWindow*>();
        ASSERT_EQ(windows.size(), 1);
        EXPECT_TRUE(windows.front()->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(windows.front()->folder(), dir.filePath(QStringLiteral("Documents/Tarn DSP Library")));
        EXPECT_TRUE(QFileInfo(windows.front()->folder()).isDir());
    }
    qputenv("HOME", savedHome);
    // qgetenv gives a null array for a variable that was not set, which differs from an empty
    // value. Such a variable is removed again instead of being left set to nothing.
    if (savedConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedConfig);
}

// File > History lists the snapshots kept in the user's data folder, over a window that stays usable.
TEST_F(MainWindowTest, FileHistoryOpensTheSnapshotsAndLeavesTheWindowUsable) {
    MainWindow window(messenger.ui());
    window.show();
    EXPECT_EQ(window.historyAction()->text(), QStringLiteral("History…"));
    EXPECT_TRUE(window.menuBar()->actions().front()->menu()->actions().contains(window.historyAction()))
        << "in the File menu";
    window.historyAction()->trigger();
    auto* history = window.findChild<dsp_panel::HistoryWindow*>();
    ASSERT_NE(history, nullptr);
    // The list may still be loading when the trigger returns, so events are processed until it
    // reports that it is loaded.
    EXPECT_TRUE(testsupport::processEventsUntil([history] { return history->isLoaded(); }));
    EXPECT_TRUE(history->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    window.historyAction()->trigger();
    testsupport::drainEvents();
    EXPECT_EQ(window.findChildren<dsp_panel::HistoryWindow*>().size(), 1) << "the open one is raised, not doubled";
}

// The menu text grows with the window as the panel's text does (18 design pixels at window height / 1080),
// never below the desktop's own size, and the whole menu bar fits the smallest window in both languages.
TEST_F(MainWindowTest, MenuTextScalesWithTheWindowAndTheBarFitsTheSmallest) {
    MainWindow window(messenger.ui());
    // The font the application gives to menu bars, not the one the window has set on its own bar:
    // this is the lower limit for the scaled text.
    const int desktopPx = QFontInfo(QApplication::font(window.menuBar())).pixelSize();
    ASSERT_LT(desktopPx, 18) << "the cases below need a desktop font smaller than the scaled ones";
    window.show();
    // Reads the font anew at each call, because it changes with every resize.
    const auto menuPx = [&window] { return QFontInfo(window.menuBar()->font()).pixelSize(); };
    // Each value is 18 times the height over 1080: 1440 gives 24, 2160 gives 36 and 540 gives 9.
    // With a desktop size of 13, the last row would expect 13. That row comes last on purpose of
    // the order: the language checks below need the window left at 960 x 540.
    const struct {
        const char* name;
        QSize size;
        int pixels;
    } cases[] = {
        {"1920 x 1080", {1920, 1080}, 18},
        {"2560 x 1440", {2560, 1440}, 24},
        {"3840 x 2160", {3840, 2160}, 36},
        {"960 x 540", {960, 540}, 9},
    };
    for (const auto& c : cases) {
        window.resize(c.size);
        testsupport::drainEvents();
        EXPECT_EQ(menuPx(), std::max(c.pixels, desktopPx)) << c.name;
        for (QMenu* menu : window.menuBar()->findChildren<QMenu*>())
            EXPECT_EQ(QFontInfo(menu->font()).pixelSize(), menuPx()) << c.name << " " << menu->title().toStdString();
    }
    for (const std::int64_t locale : {2, 1}) {
        channel::MethodChannel(messenger.host(), "dsp/channel").invokeMethod("update/locale", channel::Value{locale});
        testsupport::drainEvents();
        const QList<QAction*> menus = window.menuBar()->actions();
        ASSERT_FALSE(menus.isEmpty());
        // Menus lie side by side, so if the last one ends within the bar, those before it do too.
        // A menu pushed into the overflow has an empty rectangle whose right edge would pass this
        // check, which is why the next one is needed.
        EXPECT_LE(window.menuBar()->actionGeometry(menus.back()).right(), window.menuBar()->width()) << locale;
        EXPECT_FALSE(window.menuBar()->actionGeometry(menus.back()).isEmpty()) << locale;
    }
}

}  // namespace
}  // namespace z83
