#include "ui/DspPanel.h"

#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/SnapshotKeeper.h"
#include "ui/generated/intl/AppLocale.h"
#include "ui/generated/intl/S.h"
#include "ui/main/MyApp.h"
#include "ui/main/Snapshot.h"
#include "ui/measure/AudioModule.h"
#include "ui/measure/MeasureWindow.h"
#include "ui/peq_page/EqFileExchange.h"
#include "ui/peq_page/PEQPage.h"
#include "ui/peq_page/PageStyle.h"
#include "ui/sounds/LibraryFolder.h"
#include "ui/sounds/SnapshotFile.h"
#include "ui/util/DebugLog.h"
#include "ui/util/PanelSnap.h"
#include "ui/view/DesignScale.h"
#include "ui/windows/DeviceBackupScreen.h"
#include "ui/windows/HistoryWindow.h"
#include "ui/windows/LibraryWindow.h"
#include "ui/windows/RestoredPresets.h"
#include "ui/windows/ShortcutsWindow.h"

#include <QApplication>
#include <QTimer>

#include <QCoreApplication>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QSize>

#include <cmath>
#include <memory>

namespace dsp_panel {

namespace {

QString panelDataFolder() {
    return snapshot_file::dataFolderOf(QCoreApplication::organizationName(), QCoreApplication::applicationName());
}

// A restore that an earlier run (of the panel or of z83ctl) left unfinished is told once, over the window when it is
// up.
void tellUnfinishedRestoreOnce(MyApp& app) {
    QTimer::singleShot(0, &app, [&app] { tellUnfinishedRestore(*app.window(), panelDataFolder()); });
}

}  // namespace

QWidget* createRootView(channel::BinaryMessenger& messenger, QWidget* parent) {
    ControllerRegistry& registry = ControllerRegistry::shared();
    auto* app = new MyApp(registry, messenger, AppLocale::fromSystem(), parent);
    auto store = std::make_shared<SnapshotStore>(SnapshotStore::defaultFolder());
    store->setFailureListener([page = QPointer<PEQPage>(app->page())](const QString&, const QString& reason) {
        if (page)
            page->showNotice(S::of().notice_snapshot_failed().arg(reason));
    });
    // The last snapshots are written before the application ends.
    const auto stop = [weak = std::weak_ptr<SnapshotStore>(store)] {
        if (const auto kept = weak.lock())
            kept->stop();
    };
    QObject::connect(app, &QObject::destroyed, stop);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, app, stop);
    registry.put(std::make_unique<SnapshotKeeper>(registry, std::move(store)));
    armSnapshotFromEnvironment(*app);
    tellUnfinishedRestoreOnce(*app);
    return app;
}

void onTextsChanged(QWidget* rootView, QObject* context, std::function<void()> action) {
    if (auto* app = qobject_cast<MyApp*>(rootView))
        QObject::connect(app, &MyApp::textsChanged, context, std::move(action));
}

HostMenuTexts hostMenuTexts() {
    const S& s = S::of();
    return HostMenuTexts{s.menu_file(),
                         s.menu_presets(),
                         s.menu_language(),
                         s.menu_export(),
                         s.menu_import(),
                         s.menu_library(),
                         s.menu_save_to_library(),
                         s.menu_measure(),
                         s.menu_backup_device(),
                         s.menu_restore_device(),
                         s.menu_quit(),
                         s.menu_follow_system(),
                         s.menu_edit(),
                         s.menu_help(),
                         s.menu_about(),
                         s.about_text(),
                         s.menu_shortcuts(),
                         s.menu_history(),
                         s.title_simulator(),
                         s.title_device_on_port(),
                         PEQPage::presetEntries(),
                         s.preset_modified(),
                         s.tray_show_window(),
                         s.tray_hide_window(),
                         s.tray_bypass(),
                         s.tray_keep_running(),
                         s.tray_tooltip()};
}

void applyDarkTheme(QMenuBar& menuBar) {
    QApplication::setPalette(page_style::darkPalette());
    // Every text of the application asks for the panel's families at the desktop's size: the menus and dialogs
    // speak the panel's language in its font, and a control laid out before it has a place in the panel asks for
    // the same font as the panel, not for a generic family with a fallback list and font engines of its own.
    QApplication::setFont(page_style::withPanelFamilies(QApplication::font()));
    // Qt posts the new palette and font to the windows there are; taken now, the window passes them on while it
    // holds only the menu bar, instead of passing them again to the whole panel built under it, after the show,
    // and the style sheet lays the bar out in the font it keeps.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationFontChange);
    menuBar.setStyleSheet(page_style::menuStyleSheet());
}

void showShortcutsWindow(QWidget* rootView) {
    ShortcutsWindow::open(rootView);
}

void showLibraryWindow(QWidget* rootView) {
    if (auto* app = qobject_cast<MyApp*>(rootView))
        LibraryWindow::open(*app->page(), app);
}

void saveSoundToLibrary(QWidget* rootView) {
    // The three arguments pick the overload that works on the page, so this does not call itself.
    if (auto* app = qobject_cast<MyApp*>(rootView))
        saveSoundToLibrary(*app->page(), libraryFolder(QSettings()), qtLibraryPrompts());
}

void showMeasureWindow(QWidget* rootView) {
    if (auto* app = qobject_cast<MyApp*>(rootView))
        app->openMeasureWindow();
}

void setMeasureWindowOpening(QWidget* rootView, std::function<void()> opening) {
    if (auto* app = qobject_cast<MyApp*>(rootView))
        app->setMeasureWindowOpening(std::move(opening));
}

void showHistoryWindow(QWidget* rootView) {
    ControllerRegistry& registry = ControllerRegistry::shared();
    if (auto* keeper = registry.find<SnapshotKeeper>())
        HistoryWindow::open(rootView, registry, *keeper);
}

void takeSnapshotBeforeRestore(const QString& backupFileName) {
    if (auto* keeper = ControllerRegistry::shared().find<SnapshotKeeper>())
        keeper->takeBeforeRestore(backupFileName);
}

void takeRestoredPresets(const device_backup::Backup& file, const device_backup::RestoreResult& result) {
    takeRestoredPresets(ControllerRegistry::shared(), file, result);
}

std::unique_ptr<BackupScreen> createBackupScreen(QWidget& window) {
    return std::make_unique<DeviceBackupScreen>(window, ControllerRegistry::shared(),
                                                std::make_shared<QtEqFilePicker>(), panelDataFolder());
}

int volumeValueOf(double db) {
    return static_cast<int>(std::lround((snapTypedVolume(db) + 120.0) * 2.0));
}

void* moduleSymbol(const std::string& fileName, const char* symbol) {
    return measure_window::moduleSymbol(fileName, symbol);
}

void setDebugLineSink(std::function<void(std::string_view line)> sink) {
    setDebugLogSink(std::move(sink));
}

int menuTextPixels(const QSize& windowSize, int floorPx) {
    return page_style::menuTextPixels(DesignScale::scaleFor(windowSize.width(), windowSize.height()), floorPx);
}

}  // namespace dsp_panel
