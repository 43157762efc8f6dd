#pragma once

#include <QObject>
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
#include "ui/DspPanel.h"

namespace channel {
class MethodChannel;
}

namespace z83 {

class DeviceModel;

// File > Back up device... and Restore device...: the transfer of the user presets on a worker thread (the GUI
// thread never waits for the device), the panel's screen for everything the person sees (file dialogs, progress
// with Cancel, the comparison a restore asks about, the report). For the transfer's length the panel refuses
// edits ("transfer/begin") and the device's records stay away from it; at the end ("transfer/end") the panel
// gets the device as it is.
class DeviceBackupFlow final : public QObject {
    Q_OBJECT
public:
    DeviceBackupFlow(const channel::MethodChannel& panel, DeviceModel& model,
                     std::unique_ptr<dsp_panel::BackupScreen> screen, QObject* parent = nullptr);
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
    void setFilePicker(std::shared_ptr<dsp_panel::EqFilePicker> picker) { screen_->setFilePicker(std::move(picker)); }

    // What is on screen now (null when not), for tests and pictures.
    dsp_panel::TransferProgressDialog* progressDialog() const { return screen_->progressDialog(); }
    dsp_panel::RestoreComparisonDialog* comparisonDialog() const { return screen_->comparisonDialog(); }
    QMessageBox* messageBox() const { return screen_->messageBox(); }

signals:
    void runningChanged(bool running);
    // The transfer is over, the panel told and the last message (if any) on screen.
    void finished();

private:
    // What the worker brings back.
    struct Outcome {
        std::optional<dsp_panel::device_backup::BackupResult> backup;
        std::optional<dsp_panel::device_backup::RestoreResult> restore;
        QString problem;  // the device's failure: the port and the code
    };
    using Work = std::function<Outcome(dsp_panel::device_backup::PresetTransfer&)>;

    void start(bool restoring, Work work, std::function<QString(const Outcome&)> done);
    void finish(const Outcome& outcome, const std::function<QString(const Outcome&)>& done);
    std::vector<int> choose(const QString& name, const dsp_panel::device_backup::Backup& file,
                            const std::vector<dsp_panel::device_backup::PresetChange>& changes);

    const channel::MethodChannel& panel_;
    DeviceModel& model_;
    std::unique_ptr<dsp_panel::BackupScreen> screen_;
    std::function<void(const dsp_panel::device_backup::Progress&)> progressObserver_;

    bool running_ = false;
    std::atomic<bool> cancel_{false};
    std::thread worker_;
    // The worker's wait for the comparison's answer; answered empty when the flow goes first.
    std::mutex choiceMutex_;
    std::optional<std::promise<std::vector<int>>> choice_;
};

}  // namespace z83
