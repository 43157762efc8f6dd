#pragma once

#include <QList>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "channel/BinaryMessenger.h"

class QAction;
class QMenu;
class QSettings;

namespace dsp_panel {
struct HostMenuTexts;
}

namespace Ui {  // NOLINT(readability-identifier-naming): uic's namespace for MainWindow.ui
class MainWindow;
}

namespace z83 {

// The application's one window, loaded from MainWindow.ui: the menu bar, and the panel's root
// view as its content, built on the UI end of the messenger.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(channel::BinaryMessenger& uiEnd, QWidget* parent = nullptr);
    ~MainWindow() override;

    QMenu* languageMenu() const;
    QMenu* presetsMenu() const;
    QAction* exportAction() const;
    QAction* importAction() const;
    QAction* libraryAction() const;
    QAction* saveToLibraryAction() const;
    QAction* measureAction() const;
    QAction* quitAction() const;
    QAction* backUpDeviceAction() const;
    QAction* restoreDeviceAction() const;
    QAction* undoAction() const;
    QAction* redoAction() const;
    QAction* abAction() const;
    QAction* aboutAction() const;
    QAction* shortcutsAction() const;
    QAction* historyAction() const;

    // The port of the built-in simulator, so the title can say "simulator" rather than its path.
    void setSimulatorPort(std::string path) { simulatorPort_ = std::move(path); }
    // Called before the Measure window opens, from File > Measure and correct or for an imported measurement
    // (the simulator's audio node starts then).
    void setMeasureOpening(std::function<void()> opening);
    // Puts the connection in the title: the connected port, or none.
    void showConnection(const std::optional<std::string>& connectedPort);

    // Restores the size, position and maximised state kept in `settings` (when there are some),
    // and keeps them there again whenever the window closes. `settings` must outlive the window.
    void keepGeometryIn(QSettings& settings);
    // The About box: the program's version and licence.
    void showAbout();
    // Help > Keyboard shortcuts, over the panel; the window stays usable behind it.
    void showShortcuts();
    // File > Library of EQ files, over the panel; the window stays usable behind it.
    void showLibrary();
    // File > History: the automatic snapshots, over the panel; the window stays usable behind it.
    void showHistory();

    // The integer tag that the interface description gives a menu item (-1 when it has none).
    static int tagOf(const QAction* item);

    // Ticks the presets item of `preset`, the device's preset now; none for a preset without an item.
    void markPreset(int preset);
    // The ticked presets item's tag, -1 when none is ticked.
    int markedPreset() const;
    // Marks the presets item of `preset` as changed since it loaded ("Jazz (modified)"); -1 marks none.
    void markModifiedPreset(int preset);

private slots:
    // The menus in the panel's language in force.
    void retranslateMenus();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void storeGeometry();
    // The menu bar's and menus' text at the size the panel's text has in a window of this size.
    void scaleMenus();
    // Keeps the whole window, frame included, on its screen's available area: smaller than the
    // description's size (and its least size) on a small screen, moved onto the area when it stands
    // beyond it.
    void fitToScreen();
    // The title for the connection last shown, in the language of `texts`.
    void showTitle(const dsp_panel::HostMenuTexts& texts);

    std::unique_ptr<Ui::MainWindow> ui_;
    int modifiedPreset_ = -1;
    std::string simulatorPort_;
    std::optional<std::string> connectedPort_;
    QSettings* geometrySettings_ = nullptr;
    QWidget* panel_ = nullptr;
    int menuFloorPx_ = 0;  // the desktop's own menu text size, below which the menus never shrink
    int menuTextPx_ = 0;
};

}  // namespace z83
