/*
 * Runs a backup or restore of the device's presets on a worker thread while the GUI thread keeps
 * the panel and the screens current. backUp and restore ask for a file, then hand start a job for
 * the worker and a closing step for the GUI thread; start launches the worker only after the panel
 * has answered "transfer/begin" with 1. The worker reports through queued calls, and finish joins
 * it, shows the result and releases the panel and the device's records. running_ belongs to the
 * GUI thread and keeps a second transfer out; cancel_ is the flag both threads share.
 */
#include "host/shell/DeviceBackupFlow.h"

#include <QPointer>

#include "channel/MethodChannel.h"
#include "host/shell/DeviceModel.h"
#include "host/transfer/LinkPresetDevice.h"

namespace z83 {

namespace backup = dsp_panel::device_backup;

namespace {

QString problemText(const LinkProblem& problem) {
    return QStringLiteral("%1, %2").arg(QString::fromStdString(problem.port)).arg(problem.code);
}

// The device's failure that stopped a transfer halfway.
QString causeText(const std::optional<backup::Interruption>& interruption) {
    if (!interruption)
        return {};
    // Rethrowing is how the type behind the stored exception is found; one that is neither a
    // LinkProblem nor a standard exception gives an empty text.
    try {
        std::rethrow_exception(interruption->cause);
    } catch (const LinkProblem& problem) {
        return problemText(problem);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return {};
    }
}

}  // namespace

DeviceBackupFlow::DeviceBackupFlow(const channel::MethodChannel& panel, DeviceModel& model,
                                   std::unique_ptr<dsp_panel::BackupScreen> screen, QObject* parent)
    : QObject(parent), panel_(panel), model_(model), screen_(std::move(screen)) {}

DeviceBackupFlow::~DeviceBackupFlow() {
    // The flag comes first, then an empty answer for a worker waiting in choose, and only then the
    // join: joined earlier, that worker would wait for an answer this thread could no longer give.
    cancel_ = true;
    {
        std::lock_guard lock(choiceMutex_);
        if (choice_)
            std::exchange(choice_, std::nullopt)->set_value({});
    }
    if (worker_.joinable())
        worker_.join();
    // The queued call to finish is dropped with this object, so the hold on the records is
    // released here.
    if (running_)
        model_.holdDeviceRecords(false);
}

void DeviceBackupFlow::backUp() {
    if (running_ || !model_.transferLink())
        return;
    const QString path = screen_->chooseBackupDestination();
    if (path.isEmpty())
        return;
    start(
        false,
        [](backup::PresetTransfer& transfer) {
            Outcome outcome{transfer.backup(), {}, {}};
            outcome.problem = causeText(outcome.backup->interruption);
            return outcome;
        },
        [this, path](const Outcome& outcome) { return screen_->backupEnded(outcome.backup, path, outcome.problem); });
}

void DeviceBackupFlow::restore() {
    if (running_ || !model_.transferLink())
        return;
    auto chosen = screen_->chooseBackupToRestore();
    if (!chosen)
        return;
    const QString name = chosen->name;
    // Shared because the job, its callback and the closing step all need the backup, and the
    // functions holding it are copied on their way to the worker.
    auto file = std::make_shared<backup::Backup>(std::move(chosen->backup));
    std::vector<int> presets;
    for (int preset = backup::kFirstUserPreset; preset <= backup::kLastUserPreset; ++preset)
        presets.push_back(preset);
    start(
        true,
        [this, name, file, presets](backup::PresetTransfer& transfer) {
            Outcome outcome{
                {},
                transfer.restoreChosen(*file, presets,
                                       [this, name, file](const std::vector<backup::PresetChange>& changes) {
                                           return choose(name, *file, changes);
                                       }),
                {}};
            outcome.problem = causeText(outcome.restore->interruption);
            return outcome;
        },
        [this, name, file](const Outcome& outcome) {
            // There is no restore result when the job ended in an exception; the screen is still
            // told, with the problem's text.
            if (outcome.restore && afterRestore)
                afterRestore(*file, *outcome.restore);
            return screen_->restoreEnded(outcome.restore, name, outcome.problem);
        });
}

// On the worker: the comparison opens on the GUI thread, and the worker waits for the person's answer.
std::vector<int> DeviceBackupFlow::choose(const QString& name, const backup::Backup& file,
                                          const std::vector<backup::PresetChange>& changes) {
    std::future<std::vector<int>> answer;
    {
        std::lock_guard lock(choiceMutex_);
        // Tested under the lock that the destructor also takes: either the flag is seen here, or
        // the promise already exists for the destructor to answer.
        if (cancel_)
            return {};
        choice_.emplace();
        answer = choice_->get_future();
    }
    QMetaObject::invokeMethod(
        this,
        [this, name, date = file.date, changes] {
            screen_->askWhatToRestore(date, changes, [this, name](std::vector<int> chosen) {
                // An empty choice skips both calls. Otherwise they run before the promise is
                // fulfilled, so the worker cannot start writing until beforeRestore has returned.
                if (!chosen.empty()) {
                    if (beforeRestore)
                        beforeRestore(name);
                    screen_->restoreWriting(name, chosen);
                }
                std::lock_guard lock(choiceMutex_);
                // Taking the promise out lets it be answered once; a second set_value would throw.
                // If the destructor answered first, nothing is left to do.
                if (choice_)
                    std::exchange(choice_, std::nullopt)->set_value(std::move(chosen));
            });
        },
        Qt::QueuedConnection);
    // Waits without the lock, which the answering thread needs.
    return answer.get();
}

void DeviceBackupFlow::start(bool restoring, Work work, std::function<QString(const Outcome&)> done) {
    // Set before the panel is asked, so another request made while its answer is pending is turned
    // away.
    running_ = true;
    cancel_ = false;
    emit runningChanged(true);
    // The panel sends its waiting edits and closes its gate before it answers.
    const QPointer<DeviceBackupFlow> self(this);
    panel_.invokeMethod("transfer/begin", channel::Value{}, [self, restoring, work, done](const channel::Value& begun) {
        if (!self)
            return;
        // An answer that is not the integer 1 counts as a refusal: the running state is undone and
        // the busy message shown, with no worker started and no "transfer/end" sent.
        const auto* yes = channel::asInteger(begun);
        if (!yes || *yes != 1) {
            self->running_ = false;
            emit self->runningChanged(false);
            self->screen_->showBusy(restoring);
            emit self->finished();
            return;
        }
        // Held before the worker exists, so that its first download already stays away from the
        // panel.
        self->model_.holdDeviceRecords(true);
        // A plain pointer is enough for the worker, since the destructor joins it before the
        // members go.
        DeviceBackupFlow* flow = self.data();
        flow->screen_->openProgress(restoring, [flow] { flow->cancel(); });
        TransferLink& link = *flow->model_.transferLink();
        flow->worker_ = std::thread([flow, &link, work, done] {
            backup::TransferHooks hooks;
            hooks.cancelled = [flow] { return flow->cancel_.load(); };
            hooks.progress = [flow](const backup::Progress& report) {
                QMetaObject::invokeMethod(
                    flow,
                    [flow, report] {
                        // Checked again on the GUI thread, because a report may have been queued
                        // before the cancel.
                        if (!flow->cancel_)
                            flow->screen_->showProgress(report);
                    },
                    Qt::QueuedConnection);
                if (flow->progressObserver_)
                    flow->progressObserver_(report);
            };
            hooks.saved = [flow](const std::vector<int>& written) {
                QMetaObject::invokeMethod(
                    flow, [flow, written] { flow->screen_->restoreSaved(written); }, Qt::QueuedConnection);
            };
            // An exception leaving the thread's function would end the program, so the failures
            // caught below become an outcome that has a problem text and no result.
            Outcome outcome;
            try {
                // The panel's last download may predate its edits: the device is asked again.
                LinkPresetDevice device(link, false);
                backup::PresetTransfer transfer(device, hooks);
                outcome = work(transfer);
            } catch (const LinkProblem& problem) {
                outcome.problem = problemText(problem);
            } catch (const std::exception& error) {
                outcome.problem = QString::fromUtf8(error.what());
            }
            QMetaObject::invokeMethod(
                flow, [flow, outcome, done] { flow->finish(outcome, done); }, Qt::QueuedConnection);
        });
    });
}

void DeviceBackupFlow::finish(const Outcome& outcome, const std::function<QString(const Outcome&)>& done) {
    // The worker posted this call as its last act, so the join is short. It also has to come
    // before the next start, as assigning to a thread that is still joinable ends the program.
    if (worker_.joinable())
        worker_.join();
    screen_->closeProgress();
    const QString notice = done(outcome);
    // Released before the download below is asked for, or its records would be kept from the panel
    // too.
    model_.holdDeviceRecords(false);
    running_ = false;
    // The panel opens its gate and takes the next download as the device's state after the transfer.
    panel_.invokeMethod("transfer/end", channel::Value{notice.toStdString()});
    if (TransferLink* link = model_.transferLink())
        link->download();
    emit runningChanged(false);
    emit finished();
}

}  // namespace z83
