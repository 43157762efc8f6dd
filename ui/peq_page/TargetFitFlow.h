#pragma once

#include "ui/eqtext/TargetCurveReader.h"
#include "ui/fit/MeasurementCorrection.h"
#include "ui/fit/TargetFit.h"
#include "ui/peq_page/ImportPreviewDialog.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QInputDialog;
class QLabel;
class QPushButton;
class QProgressDialog;
class QThread;
class QTimer;
class QWidget;

namespace dsp_panel {

// The fit of the bands to a target curve, from a file that reads as one to the preview: asks which
// column holds the gain when the table has several, runs the fit on a thread of its own behind a
// progress dialog with Cancel (the window stays responsive), then opens the import preview with the
// fitted bands over `currentBands`. A table at absolute level is a measurement: the bands are fitted to
// its correction toward a flat target, the preview says so and offers the correction's controls (bass,
// tilt, largest boost, cut only, and the target: flat or a target curve file), each change fitted again
// on the thread. Its Apply hands the plan on.
// Deletes itself when the preview closes, or when cancelled.
class TargetFitFlow final : public QObject {
    Q_OBJECT
public:
    using Apply = std::function<void(const TargetFitPlan& plan)>;
    // Asks for a target curve file over `parent`; empty when the user cancelled.
    using TargetPicker = std::function<QString(QWidget* parent)>;

    // Starts the flow over `context`'s window.
    static TargetFitFlow* start(QWidget* context, target_curve::TargetTable table, std::vector<Peq> currentBands,
                                double currentVolume, Apply onApply);

    // The correction's controls; null unless the table is a measurement and the preview is open.
    QDoubleSpinBox* bassBox() const { return bass_; }
    QDoubleSpinBox* tiltBox() const { return tilt_; }
    QDoubleSpinBox* maxBoostBox() const { return maxBoost_; }
    QCheckBox* cutOnlyBox() const { return cutOnly_; }
    QPushButton* targetFileButton() const { return targetFile_; }
    QPushButton* flatTargetButton() const { return flatTarget_; }
    // The target's file name, "Flat", or why the file chosen last could not be read.
    QLabel* targetLabel() const { return targetLabel_; }
    // Replaces the file dialog that the target file button opens.
    void setTargetPicker(TargetPicker picker) { pickTarget_ = std::move(picker); }
    // Whether a fit is running (the first one, or one after a control changed).
    bool fitting() const { return running_; }

signals:
    // The preview is open (or the fit was cancelled and nothing opens: `preview` is null).
    void finished(ImportPreviewDialog* preview);
    // A fit after a control's change is shown.
    void refitted();

private:
    // What one fit's thread and the GUI thread share; the thread keeps it alive past this object.
    struct Shared {
        std::atomic<int> permille{0};
        std::atomic<bool> cancel{false};
        std::mutex mutex;  // hands `result` from the fit's thread to the GUI thread
        target_fit::FitResult result;
    };

    TargetFitFlow(QWidget* context, target_curve::TargetTable table, std::vector<Peq> currentBands,
                  double currentVolume, Apply onApply);
    void askColumn();
    void fit(std::size_t column);
    // Fits what the bands follow now on a thread of its own; the first fit behind the progress dialog.
    void run();
    void showResult();
    void showFirst(const target_fit::FitResult& result);
    TargetFitPlan planOf(const target_fit::FitResult& result) const;
    QWidget* correctionControls();
    void controlChanged();
    void chooseTargetFile();
    void setTarget(target_curve::TargetCurve target, const QString& name);

    QPointer<QWidget> context_;
    target_curve::TargetTable table_;
    target_curve::TargetCurve curve_;  // the file's chosen column
    std::optional<target_fit::Detection> measurement_;
    target_fit::CorrectionOptions correction_;
    std::optional<target_fit::Correction> corrected_;  // of the fit running or shown
    std::vector<Peq> currentBands_;
    double currentVolume_;
    Apply onApply_;
    std::shared_ptr<Shared> shared_;
    TargetFitPlan plan_;
    bool running_ = false;
    bool again_ = false;  // a control changed while a fit ran
    QInputDialog* columns_ = nullptr;
    QProgressDialog* progress_ = nullptr;
    QPointer<ImportPreviewDialog> preview_;
    QDoubleSpinBox* bass_ = nullptr;
    QDoubleSpinBox* tilt_ = nullptr;
    QDoubleSpinBox* maxBoost_ = nullptr;
    QCheckBox* cutOnly_ = nullptr;
    QPushButton* targetFile_ = nullptr;
    QPushButton* flatTarget_ = nullptr;
    QLabel* targetLabel_ = nullptr;
    TargetPicker pickTarget_;
    QTimer* poll_ = nullptr;
};

}  // namespace dsp_panel
