#pragma once

#include "channel/BinaryMessenger.h"
// The host's menus take their keys from the shortcut table: menuShortcuts(MenuCommand).
#include "ui/peq_page/KeyboardShortcuts.h"
// The host's backup and restore talk to the person through the panel's screen for them.
#include "ui/view/FilePicker.h"
#include "ui/windows/BackupScreen.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QMenuBar;
class QObject;
class QSize;
class QWidget;

namespace dsp_panel {

// Builds the panel's root view. The panel talks to the host only through `messenger`, the UI end of
// the channels; the host puts the returned view into its main window and takes ownership of it. The
// automatic snapshots go to the user's data folder (SnapshotStore::defaultFolder).
QWidget* createRootView(channel::BinaryMessenger& messenger, QWidget* parent = nullptr);

// Runs `action` (in `context`) whenever the root view's texts change language, so the host's own
// menus can follow the panel's language.
void onTextsChanged(QWidget* rootView, QObject* context, std::function<void()> action);

// The host's menu texts in the panel's language in force. Preset names are plain text (no mnemonics).
struct HostMenuTexts {
    QString file;
    QString presets;
    QString language;
    QString exportItem;
    QString importItem;
    QString libraryItem;
    QString saveToLibraryItem;
    QString measureItem;
    QString backupItem;
    QString restoreItem;
    QString quit;
    QString followSystem;
    QString edit;
    QString help;
    QString about;
    QString aboutText;  // the About box: %1 the version, %2 the licence, %3 the Qt version
    QString shortcuts;
    QString history;
    QString simulator;     // the window title's word for the built-in simulator
    QString deviceOnPort;  // the window title's "Z83 on %1", %1 the port
    QStringList presetNames;
    QString presetModified;  // "%1 (modified)", %1 the preset's name
    QString trayShowWindow;
    QString trayHideWindow;
    QString trayBypass;
    QString trayKeepRunning;
    QString trayTooltip;
};
HostMenuTexts hostMenuTexts();

// Gives the application the panel's dark colours and font families for what the toolkit draws itself (the
// menus, message boxes, file and progress dialogs, the windows beside the main screen, tooltips; the desktop
// keeps the size), and `menuBar` with its menus the panel's dark style.
void applyDarkTheme(QMenuBar& menuBar);

// Opens Help > Keyboard shortcuts over the root view, or raises it when it is open.
void showShortcutsWindow(QWidget* rootView);
// Opens File > History (the automatic snapshots) over the root view, or raises and refreshes it.
void showHistoryWindow(QWidget* rootView);
// Keeps the device's sound as a snapshot before a backup file named `backupFileName` is restored onto it.
void takeSnapshotBeforeRestore(const QString& backupFileName);
// After a restore of `file`: the presets it wrote hold other sounds now, which the unsaved mark and the next
// save's snapshot go by. Called before the transfer's end is told to the panel.
void takeRestoredPresets(const device_backup::Backup& file, const device_backup::RestoreResult& result);

// The dialogs and messages of File > Back up device... and Restore device... over `window`, with the system's file
// dialogs; a restore's marker goes to the panel's data folder.
std::unique_ptr<BackupScreen> createBackupScreen(QWidget& window);

// The device's volume value (0-240) of a volume in dB, snapped as the panel's volume field snaps a typed one (kept to
// -120 .. 0 dB, the nearest 0.5 dB step): the bus's GetState reports what a write of the panel's volume would send.
int volumeValueOf(double db);

// Opens the module `fileName` (with its suffix) beside the panel's library, as the Measure window opens the audio
// backend's, and finds `symbol` in it; the simulator's audio node comes the same way. Throws
// z83::measure::AudioError (noServer, with what was tried) when the module cannot be opened or lacks the symbol.
void* moduleSymbol(const std::string& fileName, const char* symbol);

// Where the panel's debug lines go (nothing: nowhere).
void setDebugLineSink(std::function<void(std::string_view line)> sink);

// File > Library of EQ files: opens the library's search over the root view, or raises it when it is open.
void showLibraryWindow(QWidget* rootView);
// File > Save current sound to library: asks for a name and writes the settings file into the library.
void saveSoundToLibrary(QWidget* rootView);

// File > Measure and correct: opens the Measure window over the root view, or raises it when it is open.
void showMeasureWindow(QWidget* rootView);
// Called before the Measure window opens or is raised, from the menu or for an imported measurement (the
// simulator's audio node starts then).
void setMeasureWindowOpening(QWidget* rootView, std::function<void()> opening);

// The pixel size of the host's menu text in a window of `windowSize`: it grows with the window as the
// panel's text does, and never falls below `floorPx`, the desktop's own menu text.
int menuTextPixels(const QSize& windowSize, int floorPx);

}  // namespace dsp_panel
