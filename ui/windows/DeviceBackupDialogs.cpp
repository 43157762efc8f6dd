/*
 * Words and shows the dialogs of a device backup or restore: the progress, the comparison that
 * asks which presets to write, and the report at the end. Both dialogs take their text size from
 * the parent's window first, because the widths they work out afterwards are measured in that
 * font. Progress reports pass through transferProgressText() into the label and as a share of the
 * whole into the bar. The comparison keeps its check boxes by preset number, and chosen() reads
 * the answer straight from them. The texts come from S, whose numbered markers are filled in here.
 */
#include "ui/windows/DeviceBackupDialogs.h"

#include "ui/generated/intl/S.h"
#include "ui/peq_page/PEQPage.h"
#include "ui/peq_page/PageStyle.h"
#include "ui/view/DesignScale.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace dsp_panel {

namespace backup = device_backup;

namespace {

QString presetName(int preset) {
    return PEQPage::presetLabel(preset);
}

// The file's UTC time in the person's time zone; the digits read the same in every language.
QString backupTime(const QString& date) {
    // A time ending in Z is read as UTC and shifted, so 22:30Z shows as 00:30 of the next day at
    // UTC+2. Text that does not parse is shown as it stands.
    const QDateTime time = QDateTime::fromString(date, Qt::ISODate);
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : date;
}

QString otherValues(const backup::PresetChange& change) {
    const S& s = S::of();
    QStringList other;
    if (change.bypass)
        other << s.restore_other_bypass();
    if (change.dynamics > 0)
        other << s.restore_other_dynamics().arg(change.dynamics);
    // A change in the bands alone still gets a text here, so the cell is not left blank.
    return other.isEmpty() ? s.restore_other_none() : other.join(QStringLiteral(", "));
}

QString joined(const std::vector<std::string>& parts) {
    QStringList texts;
    for (const auto& part : parts)
        texts << QString::fromStdString(part);
    return texts.join(QStringLiteral("; "));
}

}  // namespace

void scaleDialogText(QWidget& dialog) {
    // The parent's window is measured, not the dialog, which has no final size yet. Without a
    // parent the font stays as it is.
    const QWidget* window = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (!window)
        return;
    QFont font = dialog.font();
    // QFontInfo gives the size in pixels even for a font set in points, where QFont::pixelSize()
    // returns -1.
    const int floor = QFontInfo(font).pixelSize();
    font.setPixelSize(page_style::menuTextPixels(DesignScale::scaleFor(window->width(), window->height()), floor));
    // Child widgets inherit this font, and fontMetrics() follows it.
    dialog.setFont(font);
}

QString transferProgressText(const backup::Progress& progress, bool restoring) {
    const S& s = S::of();
    // The preset being worked on is the one after those done.
    const int number = std::min(progress.done + 1, progress.total);
    // Each arg() fills the lowest marker left, so the texts need the preset's name as %1, its
    // number as %2 and the total as %3. With 2 of 10 done the number is 3; with all 10 done it
    // stays 10.
    const auto counted = [&](const QString& text) {
        return text.arg(presetName(progress.preset)).arg(number).arg(progress.total);
    };
    switch (progress.step) {
    case backup::Progress::Step::Reading:
        return counted(restoring ? s.restore_reading() : s.backup_reading());
    case backup::Progress::Step::Writing:
        return counted(s.restore_writing());
    case backup::Progress::Step::RollingBack:
        return counted(s.transfer_rolling_back());
    // This step names no preset and carries no count.
    case backup::Progress::Step::PuttingBack:
        return s.transfer_putting_back();
    }
    return {};
}

TransferProgressDialog::TransferProgressDialog(const QString& title, bool restoring, QWidget* parent)
    : QProgressDialog(parent), restoring_(restoring) {
    scaleDialogText(*this);
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    setCancelButtonText(S::of().cancel());
    // The flow closes it when the device is back as it was, not when the last preset is read.
    setAutoClose(false);
    // Otherwise the bar would reset itself on reaching its maximum, while the device may still be
    // being put back.
    setAutoReset(false);
    // By default the dialog waits to see whether the work takes long; 0 lets it appear at the
    // first progress.
    setMinimumDuration(0);
    setRange(0, kProgressSteps);
    // Room for about 48 characters, so the dialog need not change width with every new label.
    setMinimumWidth(fontMetrics().averageCharWidth() * 48);
}

// The label is set first because setValue() on a modal progress dialog processes pending events:
// the repaint then shows both, and a press of Cancel can be handled before this returns. A
// fraction of 0.375 puts the bar at 375 of 1000.
void TransferProgressDialog::showProgress(const backup::Progress& progress) {
    setLabelText(transferProgressText(progress, restoring_));
    // The whole transfer's share, which never goes back; a step's own count is in the label.
    setValue(static_cast<int>(std::lround(progress.fraction * kProgressSteps)));
}

RestoreComparisonDialog::RestoreComparisonDialog(const QString& backupDate,
                                                 const std::vector<backup::PresetChange>& changes, QWidget* parent)
    : QDialog(parent) {
    scaleDialogText(*this);
    const S& s = S::of();
    setWindowTitle(s.restore_title());
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(s.restore_compare_intro().arg(backupTime(backupDate)), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* table = new QTableWidget(static_cast<int>(changes.size()), 3, this);
    table->setHorizontalHeaderLabels({s.restore_col_preset(), s.restore_col_bands(), s.restore_col_other()});
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < table->rowCount(); ++row) {
        const backup::PresetChange& change = changes[static_cast<std::size_t>(row)];
        auto* box = new QCheckBox(presetName(change.preset), table);
        box->setChecked(true);
        table->setCellWidget(row, 0, box);
        // Keyed by preset number, so each preset may occur only once in `changes`; a second one
        // would replace the first box here.
        boxes_[change.preset] = box;
        auto* bands = new QTableWidgetItem(QString::number(change.bands));
        bands->setTextAlignment(Qt::AlignCenter);
        table->setItem(row, 1, bands);
        table->setItem(row, 2, new QTableWidgetItem(otherValues(change)));
    }
    // Done once all cells are filled and before the heights and widths are added up below, since
    // those sums read the resulting sizes.
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    // As tall as its rows (ten at most: the user presets).
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    // Header, rows and both frame edges together, so all rows show without scrolling.
    table->setFixedHeight(height);
    int width = 2 * table->frameWidth();
    for (int column = 0; column < table->columnCount(); ++column)
        width += table->columnWidth(column);
    // Four characters to spare, and only a minimum: in a wider dialog the last column takes the
    // rest.
    table->setMinimumWidth(width + fontMetrics().averageCharWidth() * 4);
    layout->addWidget(table);

    auto* buttons = new QDialogButtonBox(this);
    // Kept as a member because the check boxes switch it on and off; the role is what makes a
    // click emit accepted().
    restore_ = buttons->addButton(s.restore_button(), QDialogButtonBox::AcceptRole);
    buttons->addButton(s.cancel(), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Nothing ticked is nothing to restore: Cancel says that.
    for (const auto& [preset, box] : boxes_)
        connect(box, &QCheckBox::toggled, this, [this] { restore_->setEnabled(!chosen().empty()); });
}

// The map yields ascending preset numbers whatever order the boxes were ticked in: ticking 5 and
// then 2 gives 2, 5.
std::vector<int> RestoreComparisonDialog::chosen() const {
    std::vector<int> presets;
    for (const auto& [preset, box] : boxes_) {
        if (box->isChecked())
            presets.push_back(preset);
    }
    return presets;
}

QCheckBox* RestoreComparisonDialog::boxOf(int preset) const {
    const auto it = boxes_.find(preset);
    // Null for a preset that the comparison does not list.
    return it == boxes_.end() ? nullptr : it->second;
}

QString restoreDoneText(int restored, const QString& fileName) {
    const S& s = S::of();
    // Only exactly 1 takes the singular text; 0 goes with the plural, whose markers are the count
    // and then the file name.
    return restored == 1 ? s.restore_done_one().arg(fileName) : s.restore_done().arg(restored).arg(fileName);
}

// The outcomes of the restore come first and those of the rollback after them, so a preset found
// in both gets two lines.
QStringList restoreReportLines(const backup::RestoreResult& result) {
    const S& s = S::of();
    using Status = backup::PresetOutcome::Status;
    QStringList lines;
    for (const auto& outcome : result.presets) {
        const QString name = presetName(outcome.preset);
        switch (outcome.status) {
        case Status::Unchanged:
            lines << s.restore_unchanged().arg(name);
            break;
        case Status::Verified:
            lines << s.restore_verified().arg(name);
            break;
        case Status::Differs:
            // The two-argument arg() fills both markers in one pass, so a percent sign with a
            // digit inside the name is not taken for a marker.
            lines << s.restore_differs().arg(name, joined(outcome.differences));
            break;
        }
    }
    for (const auto& outcome : result.rolledBack) {
        const QString name = presetName(outcome.preset);
        // Any status other than Differs counts as rolled back here, Unchanged as well as Verified.
        lines << (outcome.status == Status::Differs
                      ? s.restore_rollback_differs().arg(name, joined(outcome.differences))
                      : s.restore_rolled_back().arg(name));
    }
    return lines;
}

}  // namespace dsp_panel
