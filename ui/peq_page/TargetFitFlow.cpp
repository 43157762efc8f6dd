/*
 * Carries a target table through column choice, fit and preview, each step started by the end of
 * the one before. A single column skips the question, and a measurement leaves the flow before any
 * thread starts. The fit runs on a worker thread that touches only its own copy of the curve and a
 * shared block: progress and cancel pass through atomics, the result through a mutex. A timer on
 * the GUI thread shows the progress, and the thread's finished signal leads to the result. Every
 * ending uses deleteLater, because the flow's own methods may still be running.
 */
#include "ui/peq_page/TargetFitFlow.h"

#include "ui/fit/TargetFitReport.h"
#include "ui/generated/intl/S.h"
#include "ui/peq_page/PageStyle.h"
#include "ui/util/DebugLog.h"
#include "ui/util/NumberText.h"

#include <QInputDialog>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

namespace dsp_panel {

namespace {

// Both the dialog's maximum and the factor for the fit's progress, so the two must stay the same
// number: a fit that is 0.25 done reports 250 of 1000.
constexpr int kProgressSteps = 1000;
constexpr int kPollMs = 50;

// The summary's words in the locale in force.
target_fit::SummaryWords summaryWords() {
    const S& s = S::of();
    target_fit::SummaryWords words;
    words.errors = s.fit_preview_errors().toStdString();
    words.bands = s.fit_preview_bands().toStdString();
    return words;
}

}  // namespace

TargetFitFlow* TargetFitFlow::start(QWidget* context, QString fileName, target_curve::TargetTable table,
                                    std::vector<Peq> currentBands, double currentVolume, Apply onApply,
                                    MeasurementOpener openMeasurement) {
    // The context is the flow's QObject parent, so the flow dies with it at the latest. When the
    // only column turns out to be a measurement, the returned pointer is already due for deletion
    // at the next turn of the event loop.
    auto* flow = new TargetFitFlow(context, std::move(fileName), std::move(table), std::move(currentBands),
                                   currentVolume, std::move(onApply), std::move(openMeasurement));
    if (flow->table_.columns.size() > 1)
        flow->askColumn();
    else
        flow->fit(0);
    return flow;
}

TargetFitFlow::TargetFitFlow(QWidget* context, QString fileName, target_curve::TargetTable table,
                             std::vector<Peq> currentBands, double currentVolume, Apply onApply,
                             MeasurementOpener openMeasurement)
    : QObject(context),
      context_(context),
      fileName_(std::move(fileName)),
      table_(std::move(table)),
      currentBands_(std::move(currentBands)),
      currentVolume_(currentVolume),
      onApply_(std::move(onApply)),
      openMeasurement_(std::move(openMeasurement)) {}

void TargetFitFlow::askColumn() {
    const S& s = S::of();
    QStringList items;
    // A column without a name is numbered from 2: index 0 shows as 2, index 1 as 3.
    for (std::size_t c = 0; c < table_.columns.size(); ++c)
        items.append(c < table_.names.size() ? QString::fromStdString(table_.names[c])
                                             : s.fit_column_name().arg(static_cast<int>(c) + 2));
    columns_ = new QInputDialog(context_ ? context_->window() : nullptr);
    if (context_)
        page_style::setDialogFont(*columns_, context_->font());
    columns_->setAttribute(Qt::WA_DeleteOnClose);
    columns_->setWindowModality(Qt::WindowModal);
    columns_->setWindowTitle(s.fit_column_title());
    columns_->setLabelText(s.fit_column_label());
    columns_->setComboBoxItems(items);
    columns_->setComboBoxEditable(false);
    // The preselected index must lie within the columns, as at() does not accept one outside the
    // list.
    columns_->setTextValue(items.at(static_cast<qsizetype>(table_.preselected)));
    connect(columns_, &QInputDialog::accepted, this, [this, items] {
        fit(static_cast<std::size_t>(std::max<qsizetype>(0, items.indexOf(columns_->textValue()))));
    });
    connect(columns_, &QInputDialog::rejected, this, &QObject::deleteLater);
    columns_->open();
}

void TargetFitFlow::fit(std::size_t column) {
    // The dialog deletes itself on closing, so the pointer is dropped here; the caller has read
    // the chosen text before this runs.
    columns_ = nullptr;
    curve_ = target_curve::curveOf(table_, column);
    const auto detection =
        target_fit::detect(curve_, column < table_.names.size() ? std::string_view(table_.names[column]) : "");
    debugLog("fit target points:" + std::to_string(curve_.frequencies.size()) + " column:" + std::to_string(column) +
             (detection.measurement() ? " measurement level:" + doubleText(detection.level.db) : ""));
    if (detection.measurement()) {
        // Followed as it is, a curve in dB SPL would ask for every band at the top of its range.
        openMeasurement_(fileName_, curve_);
        deleteLater();
        return;
    }

    progress_ = new QProgressDialog(S::of().fit_progress(), S::of().cancel(), 0, kProgressSteps,
                                    context_ ? context_->window() : nullptr);
    if (context_)
        page_style::setDialogFont(*progress_, context_->font());
    progress_->setAttribute(Qt::WA_DeleteOnClose);
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(0);
    // With auto close and auto reset off, reaching the maximum does not end the dialog; showResult
    // closes it once the result is there.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setValue(0);
    // Cancel only raises a flag. The fit learns of it at its next progress report, where the
    // callback returns false.
    connect(progress_, &QProgressDialog::canceled, this, [this] { shared_->cancel = true; });
    poll_ = new QTimer(this);
    connect(poll_, &QTimer::timeout, this, [this] {
        if (progress_)
            progress_->setValue(shared_->permille.load());
    });

    // The thread captures copies and no pointer to the flow, so it can finish even if the flow is
    // destroyed first.
    QThread* thread = QThread::create([shared = shared_, followed = curve_] {
        auto result = target_fit::fitTarget(followed, {}, [&shared](double done) {
            shared->permille = static_cast<int>(done * kProgressSteps);
            return !shared->cancel.load();
        });
        const std::lock_guard lock(shared->mutex);
        shared->result = std::move(result);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The flow lives on the GUI thread, so this signal from the worker is queued and showResult
    // runs on the GUI thread, after the result has been stored.
    connect(thread, &QThread::finished, this, &TargetFitFlow::showResult);
    poll_->start(kPollMs);
    thread->start();
    progress_->show();
}

void TargetFitFlow::showResult() {
    poll_->stop();
    target_fit::FitResult result;
    {
        const std::lock_guard lock(shared_->mutex);
        result = shared_->result;
    }
    if (progress_) {
        // Closing the dialog counts as its Cancel; the fit is over by now.
        progress_->disconnect(this);
        // Were the cancel handler still connected, this close would raise the cancel flag and the
        // test below would throw away a finished fit.
        progress_->close();
        progress_ = nullptr;
    }
    // The flag is tested as well as the result, since Cancel may come after the fit's last
    // progress report, when the result no longer records it.
    if (result.cancelled || shared_->cancel) {
        debugLog("fit cancelled");
        deleteLater();
        return;
    }
    plan_ = planOf(result);
    debugLog("fit rms:" + doubleText(result.errors.rmsDb) + " max:" + doubleText(result.errors.maxDb));
    QPointer<TargetFitFlow> self(this);
    ImportPreviewDialog* preview = showImportPreview(context_, plan_, [self](bool) {
        if (self)
            self->onApply_(self->plan_);
    });
    // The flow keeps the plan for the preview's Apply for as long as the preview is open.
    connect(preview, &QObject::destroyed, this, &QObject::deleteLater);
}

// Bands and volume come from the copies taken when the flow started. The volume passes through
// unchanged, so the fit alters the bands alone.
TargetFitPlan TargetFitFlow::planOf(const target_fit::FitResult& result) const {
    TargetFitPlan plan;
    plan.target = curve_;
    plan.import.bands = target_fit::bandsAfterFit(result.bands, currentBands_);
    plan.import.volume = currentVolume_;
    for (const auto& line : target_fit::summaryLines(target_fit::reportOf(result), summaryWords()))
        plan.summary.append(QString::fromStdString(line));
    return plan;
}

}  // namespace dsp_panel
