/*
 * Carries out the visible side of a device backup or restore: picking files, window-modal dialogs,
 * and turning a finished transfer's outcome into text. A transfer starts with a path or a fully
 * parsed backup, goes through the progress dialog and, for a restore, the comparison, and ends in
 * backupEnded or restoreEnded. These two return text only on success; other endings return an
 * empty string and are told in a message box where there is something to say. A restore also keeps
 * a marker, in memory and in the data folder, from restoreWriting until restoreEnded. If the
 * restore is interrupted the file stays behind, and tellUnfinishedRestore turns it into a message.
 */
#include "ui/windows/DeviceBackupScreen.h"

#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/PresetsController.h"
#include "ui/controller/SnapshotKeeper.h"
#include "ui/generated/intl/S.h"
#include "ui/peq_page/EqFileExchange.h"
#include "ui/peq_page/PEQPage.h"
#include "ui/util/FileUtil.h"
#include "ui/windows/DeviceBackupDialogs.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

#include <algorithm>

namespace dsp_panel {

namespace backup = device_backup;

namespace {

QString joined(const std::vector<std::string>& parts) {
    QStringList texts;
    for (const auto& part : parts)
        texts << QString::fromStdString(part);
    return texts.join(QStringLiteral("; "));
}

// Keeps the order of the given list and joins the labels with commas; an empty list gives an empty
// string, so callers test for that before building a sentence around it.
QString presetsText(const std::vector<int>& presets) {
    QStringList names;
    for (const int preset : presets)
        names << PEQPage::presetLabel(preset);
    return names.join(QStringLiteral(", "));
}

// When the device does not match its earlier state, the differences found are listed in the
// sentence, separated by semicolons.
QString putBackText(const backup::PutBack& putBack) {
    return putBack.asItWas ? S::of().transfer_put_back()
                           : S::of().transfer_not_put_back().arg(joined(putBack.differences));
}

// Qt compares a null and an empty string as equal, so removeAll drops both kinds: {"A", "", "B"}
// becomes "A", a blank line, "B", without a doubled gap.
QString paragraphs(const QStringList& parts) {
    QStringList present = parts;
    present.removeAll(QString());
    return present.join(QStringLiteral("\n\n"));
}

// Why the backup at `path` cannot be read, for the restore's message.
QString unreadableReason(const regular_file::Failure& failure) {
    using regular_file::Problem;
    switch (failure.problem) {
    case Problem::NotRegular:
        return S::of().file_not_regular();
    case Problem::TooLarge:
        // Borrows the backup reader's wording for this error. The size in the detail is fixed
        // text, not derived from kMaxFileBytes, so a change of that limit has to be repeated here.
        return QString::fromStdString(backup::failureText({backup::ReadError::TooLarge, "larger than 1 MiB"}));
    default:
        return S::of().import_reason_unreadable();
    }
}

// Whole seconds with a trailing Z, as in 2026-12-16T05:48:17Z. The Z matters:
// unfinishedRestoreText parses this form back and converts it to local time.
QString utcNow() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

}  // namespace

// The window and the registry are held by reference and must outlive this object; the picker is
// shared and can be replaced later through setFilePicker.
DeviceBackupScreen::DeviceBackupScreen(QWidget& window, ControllerRegistry& registry,
                                       std::shared_ptr<EqFilePicker> picker, QString dataFolder)
    : window_(window), registry_(registry), picker_(std::move(picker)), dataFolder_(std::move(dataFolder)) {}

QString DeviceBackupScreen::chooseBackupDestination() {
    const S& s = S::of();
    // The suggested name uses the local calendar date, for example z83_backup_2026-12-16.xml,
    // while the date stored inside the backup is UTC; near midnight the two can differ by a day.
    return picker_->saveFilePath(&window_, {s.backup_title(),
                                            {s.backup_filter()},
                                            QStringLiteral("z83_backup_") + QDate::currentDate().toString(Qt::ISODate) +
                                                QStringLiteral(".xml")});
}

std::optional<ChosenBackup> DeviceBackupScreen::chooseBackupToRestore() {
    const S& s = S::of();
    const QString path = picker_->openFilePath(&window_, {s.restore_title(), {s.backup_filter()}, {}});
    // An empty path means that no file was picked, which ends the restore without a message.
    if (path.isEmpty())
        return std::nullopt;
    // The file is read whole before the device is touched: a damaged or foreign one changes nothing.
    const QString name = QFileInfo(path).fileName();
    // The size limit is passed to the reader, so an oversized file comes back as a failure instead
    // of as bytes to parse.
    const auto bytes = regular_file::read(FileUtil::systemPath(path), backup::kMaxFileBytes);
    if (const auto* failure = std::get_if<regular_file::Failure>(&bytes)) {
        showMessage(s.restore_title(), s.restore_unreadable().arg(name, unreadableReason(*failure)), true);
        return std::nullopt;
    }
    // Not const, so that the parsed backup can be moved out of the variant at the end instead of
    // copied.
    auto read = backup::readBackup(std::get<std::string>(bytes));
    if (const auto* failure = std::get_if<backup::ReadFailure>(&read)) {
        showMessage(s.restore_title(),
                    s.restore_unreadable().arg(name, QString::fromStdString(backup::failureText(*failure))), true);
        return std::nullopt;
    }
    return ChosenBackup{name, std::get<backup::Backup>(std::move(read))};
}

void DeviceBackupScreen::showBusy(bool restoring) {
    const S& s = S::of();
    showMessage(restoring ? s.restore_title() : s.backup_title(), s.transfer_busy(), true);
}

// Returns as soon as the dialog is shown; the transfer reports back through showProgress. The
// callback runs when the person cancels.
void DeviceBackupScreen::openProgress(bool restoring, std::function<void()> cancelled) {
    const S& s = S::of();
    auto* progress = new TransferProgressDialog(restoring ? s.restore_title() : s.backup_title(), restoring, &window_);
    // Closing deletes the dialog, and progress_ is a QPointer that turns null once it is gone.
    // That is why the other methods test it before use.
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress_ = progress;
    // QProgressDialog hides itself when cancelled, so it has to be shown again for the putting
    // back to stay visible. progress_ is read after the callback instead of being captured, which
    // leaves out a dialog destroyed in the meantime.
    connect(progress, &QProgressDialog::canceled, this, [this, cancelled = std::move(cancelled)] {
        cancelled();
        // What is left is putting the device back, which no Cancel stops.
        if (progress_) {
            progress_->setLabelText(S::of().transfer_putting_back());
            progress_->show();
        }
    });
    // Gives the label a text for the very start, built from the first user preset and a count of
    // zero, before the first real progress arrives.
    progress->setLabelText(transferProgressText(
        {backup::Progress::Step::Reading, backup::kFirstUserPreset, 0, backup::kUserPresetCount}, restoring));
    progress->show();
}

void DeviceBackupScreen::showProgress(const backup::Progress& progress) {
    if (progress_)
        progress_->showProgress(progress);
}

void DeviceBackupScreen::closeProgress() {
    if (progress_)
        progress_->close();
}

// Shows the comparison in place of the progress and answers later, from the dialog's finished
// signal. An empty list stands for a decline, whether the dialog was rejected or accepted with
// nothing chosen.
void DeviceBackupScreen::askWhatToRestore(const std::string& backupDate,
                                          const std::vector<backup::PresetChange>& changes,
                                          std::function<void(std::vector<int> chosen)> answer) {
    if (progress_)
        progress_->hide();
    auto* dialog = new RestoreComparisonDialog(QString::fromStdString(backupDate), changes, &window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    comparison_ = dialog;
    connect(dialog, &QDialog::finished, this, [this, dialog, answer = std::move(answer)](int result) {
        std::vector<int> chosen = result == QDialog::Accepted ? dialog->chosen() : std::vector<int>{};
        // Has to come before the answer, which moves the list away. After an empty choice the
        // progress dialog is not brought back here.
        if (!chosen.empty() && progress_)
            progress_->show();
        answer(std::move(chosen));
    });
    dialog->open();
}

// To be called before the first write, so that a run that ends abruptly leaves a marker on disk.
// It records the preset in use at this moment as the one to name later, and starts with an empty
// list of written presets.
void DeviceBackupScreen::restoreWriting(const QString& name, const std::vector<int>& chosen) {
    marker_ = backup::RestoreMarker{
        name.toStdString(), utcNow().toStdString(), registry_.get<PresetsController>().record().presets, chosen, {}};
    saveMarker();
}

// Takes the full list of presets written so far, not just the latest one: it replaces the marker's
// list, and the file is saved anew each time. Without a marker there is nothing to update.
void DeviceBackupScreen::restoreSaved(const std::vector<int>& written) {
    if (!marker_)
        return;
    marker_->written = written;
    saveMarker();
}

// A marker that cannot be written is no reason to stop the restore; the page says so.
void DeviceBackupScreen::saveMarker() {
    // Dereferences marker_, so a caller must have set it: restoreWriting fills it just before,
    // restoreSaved returns early without it.
    if (const auto failure = backup::saveRestoreMarker(FileUtil::systemPath(dataFolder_), *marker_)) {
        if (auto* page = window_.findChild<PEQPage*>())
            page->showNotice(S::of().restore_marker_failed().arg(QString::fromStdString(*failure)));
    }
}

// Builds the message line by line: the problem, the preset the device was left on, what a restore
// wrote, and the fate of the working sound. It is more than a formatter, since it may take a
// snapshot, so call it once per interruption.
QString DeviceBackupScreen::stoppedText(const backup::Interruption& stop, bool restoring, const QString& fileName,
                                        const QString& problem) {
    const S& s = S::of();
    // A switch under way to a different preset leaves two candidates for where the device is, so
    // both are named; otherwise the one preset is enough.
    QStringList parts{restoring ? s.restore_stopped().arg(problem) : s.backup_stopped().arg(problem),
                      stop.switchingTo && *stop.switchingTo != stop.preset
                          ? s.transfer_left_switching().arg(PEQPage::presetLabel(stop.preset),
                                                            PEQPage::presetLabel(*stop.switchingTo))
                          : s.transfer_left_on().arg(PEQPage::presetLabel(stop.preset))};
    // Both lists empty means that nothing had been written yet. With 1 and 2 written and 3 not,
    // the text gets a written line and a rest line. With 1 and 2 written and nothing left, the
    // second line instead names the preset the restore started on.
    if (restoring) {
        if (stop.written.empty() && stop.notWritten.empty())
            parts << s.restore_stopped_nothing();
        if (!stop.written.empty())
            parts << s.restore_stopped_written().arg(presetsText(stop.written));
        if (!stop.notWritten.empty())
            parts << s.restore_stopped_rest().arg(presetsText(stop.notWritten));
        else if (!stop.written.empty())
            parts << s.restore_stopped_all().arg(PEQPage::presetLabel(stop.startPreset));
    }
    if (stop.workingSoundLost) {
        // The panel still holds the sound the transfer began with: the device's records were held back from it.
        // A restore kept it before its writes; one stopped while comparing, and a backup, keep it now.
        if (auto* keeper = registry_.find<SnapshotKeeper>()) {
            if (!restoring)
                keeper->takeBeforeBackup(fileName);
            else if (stop.written.empty() && stop.notWritten.empty())
                keeper->takeBeforeRestore(fileName);
        }
        parts << s.transfer_working_sound_kept().arg(PEQPage::presetLabel(stop.startPreset));
    }
    return parts.join(QLatin1Char('\n'));
}

// Without an outcome only the link problem can be told. Interruption is handled before the
// put-back text is built, because that ending is described by its own record of where the device
// stopped.
QString DeviceBackupScreen::backupEnded(const std::optional<backup::BackupResult>& outcome, const QString& path,
                                        const QString& problem) {
    const S& s = S::of();
    if (!outcome) {
        showMessage(s.backup_title(), s.transfer_link_problem().arg(problem), true);
        return {};
    }
    // A copy, because the date is filled in below and the outcome is const.
    backup::BackupResult result = *outcome;
    if (result.ending == backup::Ending::Interrupted) {
        showMessage(s.backup_title(), stoppedText(*result.interruption, false, QFileInfo(path).fileName(), problem),
                    true);
        return {};
    }
    const QString putBack = putBackText(result.putBack);
    if (result.ending == backup::Ending::Cancelled) {
        // A cancelled backup is only information as long as the device is as it was; a difference
        // left on it turns the message into a warning.
        showMessage(s.backup_title(), paragraphs({s.backup_cancelled(), putBack}), !result.putBack.asItWas);
        return {};
    }
    if (result.ending == backup::Ending::Refused) {
        showMessage(s.backup_title(),
                    paragraphs({s.backup_refused().arg(QString::fromStdString(result.refusal)), putBack}), true);
        return {};
    }
    // The date is the moment the transfer ended and must be set before writeBackup turns the
    // backup into text.
    result.backup.date = utcNow().toStdString();
    const std::string text = backup::writeBackup(result.backup);
    if (const auto failure = FileUtil::writeFile(path, text)) {
        showMessage(s.backup_title(),
                    paragraphs({s.backup_write_failed().arg(QDir::toNativeSeparators(path)),
                                writeFailureReason(*failure), putBack}),
                    true);
        return {};
    }
    // The file is complete at this point, so the backup still counts as done: the person gets this
    // warning as well as the returned text.
    if (!result.putBack.asItWas)
        showMessage(s.backup_title(), putBack, true);
    // The path is inserted last, so a percent sign in it cannot be taken for the count's
    // placeholder.
    return s.backup_done().arg(backup::kUserPresetCount).arg(QDir::toNativeSeparators(path));
}

// Settles the marker first, then picks the message by ending. The returned text is non-empty only
// for a restore that ran to its end with changes to write.
QString DeviceBackupScreen::restoreEnded(const std::optional<backup::RestoreResult>& outcome, const QString& name,
                                         const QString& problem) {
    const S& s = S::of();
    // A missing outcome does not count as interrupted, so the marker file is removed in that case
    // too.
    const bool interrupted = outcome && outcome->ending == backup::Ending::Interrupted;
    // Ended with the device put back (or never touched): no marker is left for the next start.
    if (!interrupted)
        backup::removeRestoreMarker(FileUtil::systemPath(dataFolder_));
    // Only the copy in memory goes here; after an interruption the file stays for
    // tellUnfinishedRestore.
    marker_.reset();
    if (!outcome) {
        showMessage(s.restore_title(), s.transfer_link_problem().arg(problem), true);
        return {};
    }
    const backup::RestoreResult& result = *outcome;
    if (interrupted) {
        showMessage(s.restore_title(), stoppedText(*result.interruption, true, name, problem), true);
        return {};
    }
    const QString putBack = putBackText(result.putBack);
    // Declining needs no message of its own, so a box appears only if the device was not put back
    // as it was.
    if (result.ending == backup::Ending::Declined) {
        if (!result.putBack.asItWas)
            showMessage(s.restore_title(), putBack, true);
        return {};
    }
    if (result.ending == backup::Ending::Done && result.changes.empty()) {
        showMessage(s.restore_title(), paragraphs({s.restore_nothing_differs(), putBack}), !result.putBack.asItWas);
        return {};
    }
    const QString lines = restoreReportLines(result).join(QLatin1Char('\n'));
    const bool cancelled = result.ending == backup::Ending::Cancelled;
    const bool differs = std::any_of(result.presets.begin(), result.presets.end(), [](const auto& preset) {
        return preset.status == backup::PresetOutcome::Status::Differs;
    });
    // The report is a warning if the restore was cancelled, a preset read back differently or the
    // device was not put back.
    showMessage(
        s.restore_report_title(),
        paragraphs(cancelled ? QStringList{s.restore_cancelled(), lines, putBack} : QStringList{lines, putBack}),
        cancelled || differs || !result.putBack.asItWas);
    if (cancelled)
        return {};
    // Counts only presets confirmed on the device: with two Verified and one Differs, the returned
    // text says 2 and the report above is a warning.
    const auto verified = std::count_if(result.presets.begin(), result.presets.end(), [](const auto& preset) {
        return preset.status == backup::PresetOutcome::Status::Verified;
    });
    return restoreDoneText(static_cast<int>(verified), name);
}

// Like the two accessors below, returns null before the first dialog and again once a closed one
// has been deleted.
TransferProgressDialog* DeviceBackupScreen::progressDialog() const {
    return progress_;
}

RestoreComparisonDialog* DeviceBackupScreen::comparisonDialog() const {
    return comparison_;
}

QMessageBox* DeviceBackupScreen::messageBox() const {
    return message_;
}

// Does not block: open() returns at once and the box deletes itself when closed. message_ follows
// the latest box only; an earlier one still open stays with the window.
void DeviceBackupScreen::showMessage(const QString& title, const QString& text, bool warning) {
    auto* box = new QMessageBox(warning ? QMessageBox::Warning : QMessageBox::Information, title, text, QMessageBox::Ok,
                                &window_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    scaleDialogText(*box);
    message_ = box;
    box->open();
}

// A free function, so it needs no DeviceBackupScreen. Taking the marker removes it before the box
// is shown, which is why the news comes once.
QMessageBox* tellUnfinishedRestore(QWidget& window, const QString& dataFolder) {
    const auto marker = backup::takeRestoreMarker(FileUtil::systemPath(dataFolder));
    if (!marker)
        return nullptr;
    auto* box = new QMessageBox(QMessageBox::Warning, S::of().restore_unfinished_title(),
                                unfinishedRestoreText(*marker), QMessageBox::Ok, &window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("unfinishedRestore"));
    box->setWindowModality(Qt::WindowModal);
    scaleDialogText(*box);
    box->open();
    return box;
}

QString unfinishedRestoreText(const backup::RestoreMarker& marker) {
    const S& s = S::of();
    // Without a backup name the marker's other fields are not used, and a general sentence is all
    // that is told.
    if (marker.backupName.empty())
        return s.restore_unfinished_unknown();
    // A start time that does not parse is shown as it was stored, so the sentence keeps something
    // in that place.
    const QDateTime started = QDateTime::fromString(QString::fromStdString(marker.started), Qt::ISODate);
    QStringList parts{s.restore_unfinished().arg(
        QString::fromStdString(marker.backupName),
        started.isValid() ? started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                          : QString::fromStdString(marker.started),
        PEQPage::presetLabel(marker.startPreset))};
    if (!marker.written.empty())
        parts << s.restore_stopped_written().arg(presetsText(marker.written));
    const std::vector<int> left = backup::presetsLeft(marker);
    if (!left.empty())
        parts << s.restore_unfinished_rest().arg(presetsText(left));
    parts << s.restore_unfinished_snapshot();
    return parts.join(QLatin1Char('\n'));
}

}  // namespace dsp_panel
