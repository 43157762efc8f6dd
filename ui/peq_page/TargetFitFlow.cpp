#include "ui/peq_page/TargetFitFlow.h"

#include "ui/fit/TargetFitReport.h"
#include "ui/generated/intl/S.h"
#include "ui/peq_page/EqFileImport.h"
#include "ui/util/DebugLog.h"
#include "ui/util/FileDialogFolder.h"
#include "ui/util/NumberText.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QThread>
#include <QTimer>

namespace dsp_panel {

namespace {

constexpr int kProgressSteps = 1000;
constexpr int kPollMs = 50;

// The summary's words in the locale in force.
target_fit::SummaryWords summaryWords() {
    const S& s = S::of();
    target_fit::SummaryWords words;
    words.measurementFlat = s.fit_measurement_flat().toStdString();
    words.measurementTarget = s.fit_measurement_target().toStdString();
    words.midband = s.fit_midband().toStdString();
    words.atOneKilohertz = s.fit_at_1khz().toStdString();
    words.errors = s.fit_preview_errors().toStdString();
    words.bands = s.fit_preview_bands().toStdString();
    words.limited = s.fit_limited().toStdString();
    return words;
}

QDoubleSpinBox* spinBox(double low, double high, double step, double value) {
    auto* box = new QDoubleSpinBox;
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setDecimals(1);
    box->setValue(value);
    // A value typed digit by digit is fitted once, when it is complete.
    box->setKeyboardTracking(false);
    return box;
}

QString pickTargetFile(QWidget* parent) {
    QSettings settings;
    const QString path =
        QFileDialog::getOpenFileName(parent, S::of().fit_target_title(), fileDialogStartFolder(settings),
                                     S::of().target_curve_filter() + QStringLiteral(" (*.txt *.csv)"));
    rememberFileDialogFolder(settings, path);
    return path;
}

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
      onApply_(std::move(onApply)),
      pickTarget_(pickTargetFile) {}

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
    curve_ = target_curve::curveOf(table_, column);
    const auto detection =
        target_fit::detect(curve_, column < table_.names.size() ? std::string_view(table_.names[column]) : "");
    if (detection.measurement())
        measurement_ = detection;
    debugLog("fit target points:" + std::to_string(curve_.frequencies.size()) + " column:" + std::to_string(column) +
             (measurement_ ? " measurement level:" + doubleText(detection.level.db) : ""));

    progress_ = new QProgressDialog(S::of().fit_progress(), S::of().cancel(), 0, kProgressSteps,
                                    context_ ? context_->window() : nullptr);
    progress_->setAttribute(Qt::WA_DeleteOnClose);
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(0);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setValue(0);
    connect(progress_, &QProgressDialog::canceled, this, [this] { shared_->cancel = true; });
    poll_ = new QTimer(this);
    connect(poll_, &QTimer::timeout, this, [this] {
        if (progress_)
            progress_->setValue(shared_->permille.load());
    });
    run();
    progress_->show();
}

void TargetFitFlow::run() {
    running_ = true;
    shared_ = std::make_shared<Shared>();
    target_fit::FitOptions options;
    target_curve::TargetCurve followed = curve_;
    if (measurement_) {
        corrected_ = target_fit::correctionFor(curve_, correction_);
        followed = corrected_->curve;
        options.maxBoostDb = corrected_->limitDb;
    }
    if (preview_)
        preview_->applyButton()->setEnabled(false);
    QThread* thread = QThread::create([shared = shared_, followed = std::move(followed), options] {
        auto result = target_fit::fitTarget(followed, options, [&shared](double done) {
            shared->permille = static_cast<int>(done * kProgressSteps);
            return !shared->cancel.load();
        });
        const std::lock_guard lock(shared->mutex);
        shared->result = std::move(result);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, &TargetFitFlow::showResult);
    poll_->start(kPollMs);
    thread->start();
}

void TargetFitFlow::showResult() {
    running_ = false;
    poll_->stop();
    target_fit::FitResult result;
    {
        const std::lock_guard lock(shared_->mutex);
        result = shared_->result;
    }
    const bool cancelled = result.cancelled || shared_->cancel;
    if (!preview_) {
        if (progress_) {
            // Closing the dialog counts as its Cancel; the fit is over by now.
            progress_->disconnect(this);
            progress_->close();
            progress_ = nullptr;
        }
        if (cancelled) {
            debugLog("fit cancelled");
            emit finished(nullptr);
            deleteLater();
            return;
        }
        showFirst(result);
        return;
    }
    if (again_) {
        // A control changed while this fit ran: what it fitted is no longer asked for.
        again_ = false;
        run();
        return;
    }
    plan_ = planOf(result);
    preview_->showFit(plan_);
    preview_->applyButton()->setEnabled(true);
    emit refitted();
}

void TargetFitFlow::showFirst(const target_fit::FitResult& result) {
    plan_ = planOf(result);
    debugLog("fit rms:" + doubleText(result.errors.rmsDb) + " max:" + doubleText(result.errors.maxDb));
    QPointer<TargetFitFlow> self(this);
    preview_ = showImportPreview(context_, plan_, [self](bool) {
        if (self)
            self->onApply_(self->plan_);
    });
    if (measurement_)
        preview_->addControls(correctionControls());
    // The flow answers the preview's controls and Apply for as long as it is open.
    connect(preview_, &QObject::destroyed, this, [this] {
        shared_->cancel = true;
        deleteLater();
    });
    emit finished(preview_);
}

TargetFitPlan TargetFitFlow::planOf(const target_fit::FitResult& result) const {
    TargetFitPlan plan;
    plan.target = corrected_ ? corrected_->curve : curve_;
    plan.import.bands = target_fit::bandsAfterFit(result.bands, currentBands_);
    plan.import.volume = currentVolume_;
    const bool ownTarget = !correction_.target.frequencies.empty();
    for (const auto& line :
         target_fit::summaryLines(target_fit::reportOf(result, measurement_, corrected_, ownTarget), summaryWords()))
        plan.summary.append(QString::fromStdString(line));
    return plan;
}

QWidget* TargetFitFlow::correctionControls() {
    const S& s = S::of();
    auto* controls = new QWidget;
    auto* form = new QFormLayout(controls);
    form->setContentsMargins(0, 0, 0, 0);
    bass_ = spinBox(-12, 12, 0.5, correction_.bassDb);
    tilt_ = spinBox(-3, 3, 0.1, correction_.tiltDbPerOctave);
    maxBoost_ = spinBox(0, 12, 0.5, correction_.maxBoostDb);
    cutOnly_ = new QCheckBox(s.fit_cut_only());
    cutOnly_->setChecked(correction_.cutOnly);
    targetLabel_ = new QLabel(s.fit_target_flat());
    targetLabel_->setWordWrap(true);
    targetFile_ = new QPushButton(s.fit_target_choose());
    flatTarget_ = new QPushButton(s.fit_target_flat());
    flatTarget_->setEnabled(false);
    auto* target = new QHBoxLayout;
    target->addWidget(targetLabel_, 1);
    target->addWidget(targetFile_);
    target->addWidget(flatTarget_);
    connect(targetFile_, &QPushButton::clicked, this, &TargetFitFlow::chooseTargetFile);
    connect(flatTarget_, &QPushButton::clicked, this, [this] { setTarget({}, S::of().fit_target_flat()); });
    form->addRow(s.fit_target(), target);
    form->addRow(s.fit_bass(), bass_);
    form->addRow(s.fit_tilt(), tilt_);
    form->addRow(s.fit_max_boost(), maxBoost_);
    form->addRow(cutOnly_);
    for (QDoubleSpinBox* box : {bass_, tilt_, maxBoost_})
        connect(box, &QDoubleSpinBox::valueChanged, this, &TargetFitFlow::controlChanged);
    connect(cutOnly_, &QCheckBox::toggled, this, [this](bool on) {
        maxBoost_->setEnabled(!on);
        controlChanged();
    });
    return controls;
}

void TargetFitFlow::controlChanged() {
    correction_.bassDb = bass_->value();
    correction_.tiltDbPerOctave = tilt_->value();
    correction_.maxBoostDb = maxBoost_->value();
    correction_.cutOnly = cutOnly_->isChecked();
    if (running_)
        again_ = true;
    else
        run();
}

void TargetFitFlow::chooseTargetFile() {
    const QString path = pickTarget_(preview_);
    if (path.isEmpty())
        return;
    debugLog("fit target file:" + path.toStdString());
    auto read = readTargetTable(path);
    if (const auto* message = std::get_if<QString>(&read)) {
        // The target in use stays; the reason stands where its name was, without a box to click away.
        targetLabel_->setText(*message);
        targetLabel_->setStyleSheet(QStringLiteral("color: #d04040;"));
        return;
    }
    const auto& table = std::get<target_curve::TargetTable>(read);
    setTarget(target_curve::curveOf(table, table.preselected), QFileInfo(path).fileName());
}

void TargetFitFlow::setTarget(target_curve::TargetCurve target, const QString& name) {
    correction_.target = std::move(target);
    targetLabel_->setText(name);
    targetLabel_->setStyleSheet(QString());
    flatTarget_->setEnabled(!correction_.target.frequencies.empty());
    controlChanged();
}

}  // namespace dsp_panel
