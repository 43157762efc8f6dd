#include "ui/peq_page/TargetFitFlow.h"

#include "ui/generated/intl/S.h"
#include "ui/util/DebugLog.h"
#include "ui/util/NumberText.h"

#include <QInputDialog>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

namespace dsp_panel {

namespace {

constexpr int kProgressSteps = 1000;
constexpr int kPollMs = 50;

}  // namespace

TargetFitFlow* TargetFitFlow::start(QWidget* context, target_curve::TargetTable table, std::vector<Peq> currentBands,
                                    double currentVolume, Apply onApply) {
    auto* flow =
        new TargetFitFlow(context, std::move(table), std::move(currentBands), currentVolume, std::move(onApply));
    if (flow->table_.columns.size() > 1)
        flow->askColumn();
    else
        flow->fit(0);
    return flow;
}

TargetFitFlow::TargetFitFlow(QWidget* context, target_curve::TargetTable table, std::vector<Peq> currentBands,
                             double currentVolume, Apply onApply)
    : QObject(context),
      context_(context),
      table_(std::move(table)),
      currentBands_(std::move(currentBands)),
      currentVolume_(currentVolume),
      onApply_(std::move(onApply)) {}

void TargetFitFlow::askColumn() {
    const S& s = S::of();
    QStringList items;
    for (std::size_t c = 0; c < table_.columns.size(); ++c)
        items.append(c < table_.names.size() ? QString::fromStdString(table_.names[c])
                                             : s.fit_column_name().arg(static_cast<int>(c) + 2));
    columns_ = new QInputDialog(context_ ? context_->window() : nullptr);
    columns_->setAttribute(Qt::WA_DeleteOnClose);
    columns_->setWindowModality(Qt::WindowModal);
    columns_->setWindowTitle(s.fit_column_title());
    columns_->setLabelText(s.fit_column_label());
    columns_->setComboBoxItems(items);
    columns_->setComboBoxEditable(false);
    columns_->setTextValue(items.at(static_cast<qsizetype>(table_.preselected)));
    connect(columns_, &QInputDialog::accepted, this, [this, items] {
        fit(static_cast<std::size_t>(std::max<qsizetype>(0, items.indexOf(columns_->textValue()))));
    });
    connect(columns_, &QInputDialog::rejected, this, [this] {
        emit finished(nullptr);
        deleteLater();
    });
    columns_->open();
}

void TargetFitFlow::fit(std::size_t column) {
    columns_ = nullptr;
    target_ = target_curve::curveOf(table_, column);
    debugLog("fit target points:" + std::to_string(target_.frequencies.size()) + " column:" + std::to_string(column));

    progress_ = new QProgressDialog(S::of().fit_progress(), S::of().cancel(), 0, kProgressSteps,
                                    context_ ? context_->window() : nullptr);
    progress_->setAttribute(Qt::WA_DeleteOnClose);
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(0);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setValue(0);
    connect(progress_, &QProgressDialog::canceled, this, [shared = shared_] { shared->cancel = true; });

    QThread* thread = QThread::create([shared = shared_, target = target_] {
        auto result = target_fit::fitTarget(target, {}, [&shared](double done) {
            shared->permille = static_cast<int>(done * kProgressSteps);
            return !shared->cancel.load();
        });
        const std::lock_guard lock(shared->mutex);
        shared->result = std::move(result);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, &TargetFitFlow::showResult);

    poll_ = new QTimer(this);
    connect(poll_, &QTimer::timeout, this, [this] {
        if (progress_)
            progress_->setValue(shared_->permille.load());
    });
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
    const bool cancelled = result.cancelled || shared_->cancel;
    if (progress_) {
        // Closing the dialog counts as its Cancel; the fit is over by now.
        progress_->disconnect(this);
        progress_->close();
        progress_ = nullptr;
    }
    ImportPreviewDialog* preview = nullptr;
    if (cancelled) {
        debugLog("fit cancelled");
    } else {
        TargetFitPlan plan;
        plan.target = target_;
        plan.fittedBands = static_cast<int>(result.bands.size());
        plan.errors = result.errors;
        plan.import.bands = target_fit::bandsAfterFit(result.bands, currentBands_);
        plan.import.volume = currentVolume_;
        debugLog("fit rms:" + doubleText(result.errors.rmsDb) + " max:" + doubleText(result.errors.maxDb));
        preview = showImportPreview(context_, plan, [plan, apply = onApply_](bool) { apply(plan); });
    }
    emit finished(preview);
    deleteLater();
}

}  // namespace dsp_panel
