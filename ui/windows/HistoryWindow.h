#pragma once

#include "ui/controller/BaseController.h"
#include "ui/controller/SoundState.h"
#include "ui/sounds/SnapshotStore.h"

#include <QDialog>

#include <optional>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace dsp_panel {

class ControllerRegistry;
class SnapshotKeeper;

// File > History: the automatic snapshots, newest first, with when each was taken, before what, the preset and
// how it differs from the sound now; a save's snapshot holds, below it, the sound the preset had before (when
// the panel saw it). Restore puts the chosen sound on the device as one step of the editing history. Files in
// the folder that are no snapshot are listed as skipped, with their names. It leaves the window behind it
// usable and follows a language switch; Escape or Close closes it.
class HistoryWindow final : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kObjectName = "historyWindow";
    // The list's columns.
    enum Column { date, event, preset, difference, columnCount };

    // Shows the window over `context` (the panel's root view) and reads the snapshots, or raises the one open
    // there and reads them again.
    static HistoryWindow* open(QWidget* context, ControllerRegistry& registry, SnapshotKeeper& keeper);

    QTreeWidget* list() const { return list_; }
    QPushButton* restoreButton() const { return restoreButton_; }
    QPushButton* closeButton() const { return closeButton_; }
    // Says that the list is being read, or that there are no snapshots.
    QLabel* status() const { return status_; }
    // Whether the listing asked for last has arrived.
    bool isLoaded() const { return listing_.has_value(); }
    // Reads the folder again (off this thread); the list fills when it is in.
    void reload();

    QSize sizeHint() const override;

protected:
    void customEvent(QEvent* event) override;

private:
    HistoryWindow(QWidget* parent, ControllerRegistry& registry, SnapshotKeeper& keeper);
    void retranslate();
    void fill();
    void refreshDifferences();
    // The width that shows every column's text whole.
    int contentWidth() const;
    void refreshRestoreButton();
    void restoreChosen();
    // A sound a row restores, with the preset it was kept on.
    struct KeptSound {
        int preset = -1;
        SoundState sound;
    };
    // The sound a row restores, or nothing for a row that restores none.
    std::optional<KeptSound> soundOf(const QTreeWidgetItem* item) const;

    ControllerRegistry& registry_;
    SnapshotKeeper& keeper_;
    QTreeWidget* list_;
    QLabel* status_;
    QDialogButtonBox* buttons_;
    QPushButton* restoreButton_;
    QPushButton* closeButton_;
    std::optional<SnapshotListing> listing_;
    // The sounds the rows restore; a row holds its index here (-1: none).
    std::vector<KeptSound> sounds_;
    BaseController::Subscription historySubscription_;
    QSize preferred_;
};

}  // namespace dsp_panel
