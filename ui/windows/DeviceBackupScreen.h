#pragma once

#include "backup/RestoreMarker.h"
#include "ui/windows/BackupScreen.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace dsp_panel {

class ControllerRegistry;

// The backup and restore as the person sees them over the window: the file dialogs through a picker, the
// progress, the comparison and the report as dialogs, the texts in the panel's language. A restore's marker
// lives in `dataFolder`; the working sound an interrupted transfer took from the device is kept as a snapshot.
class DeviceBackupScreen final : public QObject, public BackupScreen {
public:
    DeviceBackupScreen(QWidget& window, ControllerRegistry& registry, std::shared_ptr<EqFilePicker> picker,
                       QString dataFolder);

    void setFilePicker(std::shared_ptr<EqFilePicker> picker) override { picker_ = std::move(picker); }
    QString chooseBackupDestination() override;
    std::optional<ChosenBackup> chooseBackupToRestore() override;
    void showBusy(bool restoring) override;
    void openProgress(bool restoring, std::function<void()> cancelled) override;
    void showProgress(const device_backup::Progress& progress) override;
    void closeProgress() override;
    void askWhatToRestore(const std::string& backupDate, const std::vector<device_backup::PresetChange>& changes,
                          std::function<void(std::vector<int> chosen)> answer) override;
    void restoreWriting(const QString& name, const std::vector<int>& chosen) override;
    void restoreSaved(const std::vector<int>& written) override;
    QString backupEnded(const std::optional<device_backup::BackupResult>& result, const QString& path,
                        const QString& problem) override;
    QString restoreEnded(const std::optional<device_backup::RestoreResult>& result, const QString& name,
                         const QString& problem) override;

    TransferProgressDialog* progressDialog() const override;
    RestoreComparisonDialog* comparisonDialog() const override;
    QMessageBox* messageBox() const override;

private:
    void showMessage(const QString& title, const QString& text, bool warning);
    // Where an interrupted transfer left the device, and where its working sound is.
    QString stoppedText(const device_backup::Interruption& stop, bool restoring, const QString& fileName,
                        const QString& problem);
    void saveMarker();

    QWidget& window_;
    ControllerRegistry& registry_;
    std::shared_ptr<EqFilePicker> picker_;
    const QString dataFolder_;
    QPointer<TransferProgressDialog> progress_;
    QPointer<RestoreComparisonDialog> comparison_;
    QPointer<QMessageBox> message_;
    std::optional<device_backup::RestoreMarker> marker_;
};

// The text for a restore's marker left behind by an earlier run of the panel or z83ctl, for a person.
QString unfinishedRestoreText(const device_backup::RestoreMarker& marker);
// Tells of a marker left in `dataFolder` once, in a message over `window` (named "unfinishedRestore"), and removes
// it; returns the message, or null when there was none.
QMessageBox* tellUnfinishedRestore(QWidget& window, const QString& dataFolder);

}  // namespace dsp_panel
