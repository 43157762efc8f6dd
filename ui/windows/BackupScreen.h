#pragma once

#include "backup/DeviceBackup.h"
#include "backup/PresetTransfer.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMessageBox;

namespace dsp_panel {

class EqFilePicker;
class RestoreComparisonDialog;
class TransferProgressDialog;

// A backup file the person chose to restore, read strictly before the device is touched.
struct ChosenBackup {
    QString name;  // the file's name, without its folder
    device_backup::Backup backup;
};

// What File > Back up device... and Restore device... show the person and ask: the host's flow keeps the worker
// thread and the link and calls these on the GUI thread; the panel draws the dialogs, words the messages, reads
// and writes the files and keeps what the person must not lose (snapshots, the restore's marker).
class BackupScreen {
public:
    virtual ~BackupScreen() = default;

    virtual void setFilePicker(std::shared_ptr<EqFilePicker> picker) = 0;

    // The file a backup goes to; empty when the person cancelled.
    virtual QString chooseBackupDestination() = 0;
    // The backup to restore; nothing when the person cancelled or the file was refused (the screen said why).
    virtual std::optional<ChosenBackup> chooseBackupToRestore() = 0;

    // The panel would not let a transfer begin.
    virtual void showBusy(bool restoring) = 0;
    // The progress with Cancel until closeProgress(); `cancelled` is called when the person presses Cancel.
    virtual void openProgress(bool restoring, std::function<void()> cancelled) = 0;
    virtual void showProgress(const device_backup::Progress& progress) = 0;
    virtual void closeProgress() = 0;

    // Asks which of `changes` to restore; `answer` gets the ticked presets (none: the person declined).
    virtual void askWhatToRestore(const std::string& backupDate,
                                  const std::vector<device_backup::PresetChange>& changes,
                                  std::function<void(std::vector<int> chosen)> answer) = 0;
    // A restore of `name` begins to write `chosen`, and has saved `written` so far: the marker of a restore under way.
    virtual void restoreWriting(const QString& name, const std::vector<int>& chosen) = 0;
    virtual void restoreSaved(const std::vector<int>& written) = 0;

    // The end, told to the person: a done backup's file is written here. No result: the device failed before the
    // transfer changed anything. `problem` names the device's failure (the port, the code) when there was one.
    // Returns the notice for the status line (empty for none).
    virtual QString backupEnded(const std::optional<device_backup::BackupResult>& result, const QString& path,
                                const QString& problem) = 0;
    virtual QString restoreEnded(const std::optional<device_backup::RestoreResult>& result, const QString& name,
                                 const QString& problem) = 0;

    // What is on screen now (null when not), for tests and pictures.
    virtual TransferProgressDialog* progressDialog() const = 0;
    virtual RestoreComparisonDialog* comparisonDialog() const = 0;
    virtual QMessageBox* messageBox() const = 0;
};

}  // namespace dsp_panel
