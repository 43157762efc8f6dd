#pragma once

#include "backup/PresetTransfer.h"

#include <QDialog>
#include <QProgressDialog>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class QCheckBox;
class QPushButton;

namespace dsp_panel {

// Gives a dialog over the window the text size the window's menus have, which grows with the window as the
// panel's text does; call it before the dialog lays out its contents.
void scaleDialogText(QWidget& dialog);

// What a backup or restore is doing, for a person: "Reading Custom3 (3 of 10)". A restore's reading is
// its comparison with the file.
QString transferProgressText(const device_backup::Progress& progress, bool restoring);

// The progress of a backup or restore, with Cancel; it stays open until the flow closes it.
class TransferProgressDialog final : public QProgressDialog {
    Q_OBJECT
public:
    // The bar's steps from 0 to the whole.
    static constexpr int kProgressSteps = 1000;
    TransferProgressDialog(const QString& title, bool restoring, QWidget* parent);
    void showProgress(const device_backup::Progress& progress);

private:
    bool restoring_;
};

// What a restore would change: the presets of the device that differ from the file, each with a box
// (all ticked), the number of bands that differ and the other values; Restore writes the ticked ones.
class RestoreComparisonDialog final : public QDialog {
    Q_OBJECT
public:
    RestoreComparisonDialog(const QString& backupDate, const std::vector<device_backup::PresetChange>& changes,
                            QWidget* parent);

    // The ticked presets, in the order shown.
    std::vector<int> chosen() const;
    QCheckBox* boxOf(int preset) const;
    QPushButton* restoreButton() const { return restore_; }

private:
    std::map<int, QCheckBox*> boxes_;
    QPushButton* restore_ = nullptr;
};

// One line for each preset a restore looked at or wrote back: "Custom3: restored, verified".
QStringList restoreReportLines(const device_backup::RestoreResult& result);
// The status line's word after a restore: "Restored 1 preset from presets.xml", "Restored 3 presets from ...".
QString restoreDoneText(int restored, const QString& fileName);

}  // namespace dsp_panel
