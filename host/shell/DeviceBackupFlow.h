#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "backup/PresetTransfer.h"
#include "ui/windows/DeviceBackupDialogs.h"

class QWidget;

namespace channel {
class MethodChannel;
}

namespace dsp_panel {
class EqFilePicker;
}

namespace z83 {

class DeviceModel;
struct LinkProblem;

// File > Back up device... and Restore device...: the file dialogs, the transfer of the user presets on a
// worker thread (the GUI thread never waits for the device), its progress with Cancel, the comparison a
// restore asks about and the report. For the transfer's length the panel refuses edits ("transfer/begin")
// and the device's records stay away from it; at the end ("transfer/end") the panel gets the device as it
// is, which is as it started.
class DeviceBackupFlow final : public QObject {
    Q_OBJECT
public:
    DeviceBackupFlow(QWidget& window, const channel::MethodChannel& panel, DeviceModel& model,
                     std::shared_ptr<dsp_panel::EqFilePicker> picker, QObject* parent = nullptr);
    ~DeviceBackupFlow() override;

    void backUp();
    void restore();
    bool isRunning() const { return running_; }
    // Stops the transfer at its next step; it puts the device back. Any thread.
    void cancel() { cancel_ = true; }

    // Called on the GUI thread once the person chose what to restore and before anything is written, with
    // the backup file's name: the place for a snapshot of the device. Does nothing by default.
    std::function<void(const QString& backupFileName)> beforeRestore;
    // Called on the GUI thread when a restore has ended, before the panel hears of the end, with the file
    // and what was written: the panel learns what the presets hold now. Does nothing by default.
    std::function<void(const dsp_panel::device_backup::Backup& file,
                       const dsp_panel::device_backup::RestoreResult& result)>
        afterRestore;
    // Told every progress report on the worker thread, once it is on its way to the window.
    void setProgressObserver(std::function<void(const dsp_panel::device_backup::Progress&)> observer) {
        progressObserver_ = std::move(observer);
    }
    void setFilePicker(std::shared_ptr<dsp_panel::EqFilePicker> picker) { picker_ = std::move(picker); }

    // What is on screen now (null when not), for tests and pictures.
    dsp_panel::TransferProgressDialog* progressDialog() const { return progress_; }
    dsp_panel::RestoreComparisonDialog* comparisonDialog() const { return comparison_; }
    QMessageBox* messageBox() const { return message_; }

signals:
    void runningChanged(bool running);
    // The transfer is over, the panel told and the last message (if any) on screen.
    void finished();

private:
    // The name of the backup file being restored, for beforeRestore.
    QString restoringName_;
    // What the worker brings back.
    struct Outcome {
        std::optional<dsp_panel::device_backup::BackupResult> backup;
        std::optional<dsp_panel::device_backup::RestoreResult> restore;
        std::optional<QString> failure;  // the device stopped answering, or another fault
    };
    using Work = std::function<Outcome(dsp_panel::device_backup::PresetTransfer&)>;

    void start(const QString& title, bool restoring, Work work, std::function<void(const Outcome&)> done);
    void finish(const Outcome& outcome, const std::function<void(const Outcome&)>& done);
    void showMessage(const QString& title, const QString& text, bool warning);
    std::vector<int> choose(const dsp_panel::device_backup::Backup& file,
                            const std::vector<dsp_panel::device_backup::PresetChange>& changes);
    void backedUp(const Outcome& outcome, const QString& path);
    void restored(const Outcome& outcome, const QString& path);

    QWidget& window_;
    const channel::MethodChannel& panel_;
    DeviceModel& model_;
    std::shared_ptr<dsp_panel::EqFilePicker> picker_;
    std::function<void(const dsp_panel::device_backup::Progress&)> progressObserver_;

    bool running_ = false;
    std::atomic<bool> cancel_{false};
    std::thread worker_;
    // The worker's wait for the comparison's answer; answered empty when the flow goes first.
    std::mutex choiceMutex_;
    std::optional<std::promise<std::vector<int>>> choice_;
    QPointer<dsp_panel::TransferProgressDialog> progress_;
    QPointer<dsp_panel::RestoreComparisonDialog> comparison_;
    QPointer<QMessageBox> message_;
    // The notice the panel shows when the transfer ends.
    QString notice_;
};

}  // namespace z83
