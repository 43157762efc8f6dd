#include "host/shell/DeviceBackupFlow.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

#include "channel/MethodChannel.h"
#include "host/shell/DeviceModel.h"
#include "host/transfer/LinkPresetDevice.h"
#include "ui/generated/intl/S.h"
#include "ui/peq_page/EqFileExchange.h"
#include "ui/util/FileUtil.h"
#include "ui/windows/DeviceBackupDialogs.h"

namespace z83 {

namespace backup = dsp_panel::device_backup;
using dsp_panel::S;

namespace {

QString joined(const std::vector<std::string>& parts) {
    QStringList texts;
    for (const auto& part : parts)
        texts << QString::fromStdString(part);
    return texts.join(QStringLiteral("; "));
}

QString putBackText(const backup::PutBack& putBack) {
    return putBack.asItWas ? S::of().transfer_put_back()
                           : S::of().transfer_not_put_back().arg(joined(putBack.differences));
}

QString problemText(const LinkProblem& problem) {
    return QStringLiteral("%1, %2").arg(QString::fromStdString(problem.port)).arg(problem.code);
}

QString paragraphs(const QStringList& parts) {
    return parts.join(QStringLiteral("\n\n"));
}

// Why the backup at `path` cannot be read, for the restore's message.
QString unreadableReason(const dsp_panel::regular_file::Failure& failure) {
    using dsp_panel::regular_file::Problem;
    switch (failure.problem) {
    case Problem::NotRegular:
        return S::of().file_not_regular();
    case Problem::TooLarge:
        return QString::fromStdString(backup::failureText({backup::ReadError::TooLarge, "larger than 1 MiB"}));
    default:
        return S::of().import_reason_unreadable();
    }
}

}  // namespace

DeviceBackupFlow::DeviceBackupFlow(QWidget& window, const channel::MethodChannel& panel, DeviceModel& model,
                                   std::shared_ptr<dsp_panel::EqFilePicker> picker, QObject* parent)
    : QObject(parent), window_(window), panel_(panel), model_(model), picker_(std::move(picker)) {}

DeviceBackupFlow::~DeviceBackupFlow() {
    cancel_ = true;
    {
        std::lock_guard lock(choiceMutex_);
        if (choice_)
            std::exchange(choice_, std::nullopt)->set_value({});
    }
    if (worker_.joinable())
        worker_.join();
    if (running_)
        model_.holdDeviceRecords(false);
}

void DeviceBackupFlow::backUp() {
    if (running_ || !model_.transferLink())
        return;
    const S& s = S::of();
    const QString path =
        picker_->saveFilePath(&window_, {s.backup_title(),
                                         {s.backup_filter()},
                                         QStringLiteral("z83_backup_") + QDate::currentDate().toString(Qt::ISODate) +
                                             QStringLiteral(".xml")});
    if (path.isEmpty())
        return;
    start(
        s.backup_title(), false,
        [](backup::PresetTransfer& transfer) {
            return Outcome{transfer.backup(), {}, {}};
        },
        [this, path](const Outcome& outcome) { backedUp(outcome, path); });
}

void DeviceBackupFlow::backedUp(const Outcome& outcome, const QString& path) {
    const S& s = S::of();
    if (outcome.failure) {
        showMessage(s.backup_title(), *outcome.failure, true);
        return;
    }
    backup::BackupResult result = *outcome.backup;
    const QString putBack = putBackText(result.putBack);
    if (result.ending == backup::Ending::Cancelled) {
        showMessage(s.backup_title(), paragraphs({s.backup_cancelled(), putBack}), !result.putBack.asItWas);
        return;
    }
    if (result.ending == backup::Ending::Refused) {
        showMessage(s.backup_title(),
                    paragraphs({s.backup_refused().arg(QString::fromStdString(result.refusal)), putBack}), true);
        return;
    }
    result.backup.date = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    const std::string text = backup::writeBackup(result.backup);
    if (const auto failure = dsp_panel::FileUtil::writeFile(path, text)) {
        showMessage(s.backup_title(),
                    paragraphs({s.backup_write_failed().arg(QDir::toNativeSeparators(path)),
                                dsp_panel::writeFailureReason(*failure), putBack}),
                    true);
        return;
    }
    if (!result.putBack.asItWas)
        showMessage(s.backup_title(), putBack, true);
    notice_ = s.backup_done().arg(backup::kUserPresetCount).arg(QDir::toNativeSeparators(path));
}

void DeviceBackupFlow::restore() {
    if (running_ || !model_.transferLink())
        return;
    const S& s = S::of();
    const QString path = picker_->openFilePath(&window_, {s.restore_title(), {s.backup_filter()}, {}});
    if (path.isEmpty())
        return;
    // The file is read whole before the device is touched: a damaged or foreign one changes nothing.
    const QString name = QFileInfo(path).fileName();
    restoringName_ = name;
    const auto bytes = dsp_panel::regular_file::read(dsp_panel::FileUtil::systemPath(path), backup::kMaxFileBytes);
    if (const auto* failure = std::get_if<dsp_panel::regular_file::Failure>(&bytes)) {
        showMessage(s.restore_title(), s.restore_unreadable().arg(name, unreadableReason(*failure)), true);
        return;
    }
    auto read = backup::readBackup(std::get<std::string>(bytes));
    if (const auto* failure = std::get_if<backup::ReadFailure>(&read)) {
        showMessage(s.restore_title(),
                    s.restore_unreadable().arg(name, QString::fromStdString(backup::failureText(*failure))), true);
        return;
    }
    auto file = std::make_shared<backup::Backup>(std::get<backup::Backup>(std::move(read)));
    std::vector<int> presets;
    for (int preset = backup::kFirstUserPreset; preset <= backup::kLastUserPreset; ++preset)
        presets.push_back(preset);
    start(
        s.restore_title(), true,
        [this, file, presets](backup::PresetTransfer& transfer) {
            return Outcome{{},
                           transfer.restoreChosen(*file, presets,
                                                  [this, file](const std::vector<backup::PresetChange>& changes) {
                                                      return choose(*file, changes);
                                                  }),
                           {}};
        },
        [this, name, file](const Outcome& outcome) {
            if (outcome.restore && afterRestore)
                afterRestore(*file, *outcome.restore);
            restored(outcome, name);
        });
}

// On the worker: the comparison opens on the GUI thread, and the worker waits for the person's answer.
std::vector<int> DeviceBackupFlow::choose(const backup::Backup& file,
                                          const std::vector<backup::PresetChange>& changes) {
    std::future<std::vector<int>> answer;
    {
        std::lock_guard lock(choiceMutex_);
        if (cancel_)
            return {};
        choice_.emplace();
        answer = choice_->get_future();
    }
    const QString date = QString::fromStdString(file.date);
    QMetaObject::invokeMethod(
        this,
        [this, date, changes] {
            if (progress_)
                progress_->hide();
            auto* dialog = new dsp_panel::RestoreComparisonDialog(date, changes, &window_);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            comparison_ = dialog;
            connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
                std::vector<int> chosen = result == QDialog::Accepted ? dialog->chosen() : std::vector<int>{};
                if (!chosen.empty()) {
                    if (beforeRestore)
                        beforeRestore(restoringName_);
                    if (progress_)
                        progress_->show();
                }
                std::lock_guard lock(choiceMutex_);
                if (choice_)
                    std::exchange(choice_, std::nullopt)->set_value(std::move(chosen));
            });
            dialog->open();
        },
        Qt::QueuedConnection);
    return answer.get();
}

void DeviceBackupFlow::restored(const Outcome& outcome, const QString& name) {
    const S& s = S::of();
    if (outcome.failure) {
        showMessage(s.restore_title(), *outcome.failure, true);
        return;
    }
    const backup::RestoreResult& result = *outcome.restore;
    const QString putBack = putBackText(result.putBack);
    if (result.ending == backup::Ending::Declined) {
        if (!result.putBack.asItWas)
            showMessage(s.restore_title(), putBack, true);
        return;
    }
    if (result.ending == backup::Ending::Done && result.changes.empty()) {
        showMessage(s.restore_title(), paragraphs({s.restore_nothing_differs(), putBack}), !result.putBack.asItWas);
        return;
    }
    const QString lines = dsp_panel::restoreReportLines(result).join(QLatin1Char('\n'));
    const bool cancelled = result.ending == backup::Ending::Cancelled;
    const bool differs = std::any_of(result.presets.begin(), result.presets.end(), [](const auto& outcome) {
        return outcome.status == backup::PresetOutcome::Status::Differs;
    });
    showMessage(
        s.restore_report_title(),
        paragraphs(cancelled ? QStringList{s.restore_cancelled(), lines, putBack} : QStringList{lines, putBack}),
        cancelled || differs || !result.putBack.asItWas);
    if (!cancelled) {
        const auto verified = std::count_if(result.presets.begin(), result.presets.end(), [](const auto& outcome) {
            return outcome.status == backup::PresetOutcome::Status::Verified;
        });
        notice_ = dsp_panel::restoreDoneText(static_cast<int>(verified), name);
    }
}

void DeviceBackupFlow::start(const QString& title, bool restoring, Work work,
                             std::function<void(const Outcome&)> done) {
    running_ = true;
    cancel_ = false;
    notice_.clear();
    emit runningChanged(true);
    // The panel sends its waiting edits and closes its gate before it answers.
    const QPointer<DeviceBackupFlow> self(this);
    panel_.invokeMethod(
        "transfer/begin", channel::Value{}, [self, title, restoring, work, done](const channel::Value& begun) {
            if (!self)
                return;
            const auto* yes = channel::asInteger(begun);
            if (!yes || *yes != 1) {
                self->running_ = false;
                emit self->runningChanged(false);
                self->showMessage(title, S::of().transfer_busy(), true);
                emit self->finished();
                return;
            }
            self->model_.holdDeviceRecords(true);
            auto* progress = new dsp_panel::TransferProgressDialog(title, restoring, &self->window_);
            progress->setAttribute(Qt::WA_DeleteOnClose);
            self->progress_ = progress;
            DeviceBackupFlow* flow = self.data();
            connect(progress, &QProgressDialog::canceled, flow, [flow] {
                flow->cancel();
                // What is left is putting the device back, which no Cancel stops.
                if (flow->progress_) {
                    flow->progress_->setLabelText(S::of().transfer_putting_back());
                    flow->progress_->show();
                }
            });
            progress->setLabelText(dsp_panel::transferProgressText(
                {backup::Progress::Step::Reading, backup::kFirstUserPreset, 0, backup::kUserPresetCount}, restoring));
            progress->show();
            TransferLink& link = *flow->model_.transferLink();
            flow->worker_ = std::thread([flow, &link, work, done] {
                backup::TransferHooks hooks;
                hooks.cancelled = [flow] { return flow->cancel_.load(); };
                hooks.progress = [flow](const backup::Progress& report) {
                    QMetaObject::invokeMethod(
                        flow,
                        [flow, report] {
                            if (flow->progress_ && !flow->cancel_)
                                flow->progress_->showProgress(report);
                        },
                        Qt::QueuedConnection);
                    if (flow->progressObserver_)
                        flow->progressObserver_(report);
                };
                Outcome outcome;
                try {
                    // The panel's last download may predate its edits: the device is asked again.
                    LinkPresetDevice device(link, false);
                    backup::PresetTransfer transfer(device, hooks);
                    outcome = work(transfer);
                } catch (const LinkProblem& problem) {
                    outcome.failure = S::of().transfer_link_problem().arg(problemText(problem));
                } catch (const std::exception& error) {
                    outcome.failure = S::of().transfer_link_problem().arg(QString::fromUtf8(error.what()));
                }
                QMetaObject::invokeMethod(
                    flow, [flow, outcome, done] { flow->finish(outcome, done); }, Qt::QueuedConnection);
            });
        });
}

void DeviceBackupFlow::finish(const Outcome& outcome, const std::function<void(const Outcome&)>& done) {
    if (worker_.joinable())
        worker_.join();
    if (progress_)
        progress_->close();
    done(outcome);
    model_.holdDeviceRecords(false);
    running_ = false;
    // The panel opens its gate and takes the next download as the device's state after the transfer.
    panel_.invokeMethod("transfer/end", channel::Value{notice_.toStdString()});
    if (TransferLink* link = model_.transferLink())
        link->download();
    emit runningChanged(false);
    emit finished();
}

void DeviceBackupFlow::showMessage(const QString& title, const QString& text, bool warning) {
    auto* box = new QMessageBox(warning ? QMessageBox::Warning : QMessageBox::Information, title, text, QMessageBox::Ok,
                                &window_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    dsp_panel::scaleDialogText(*box);
    message_ = box;
    box->open();
}

}  // namespace z83
