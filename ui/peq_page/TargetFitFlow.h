#pragma once

#include "ui/eqtext/TargetCurveReader.h"
#include "ui/fit/TargetFit.h"
#include "ui/peq_page/EqFileFlows.h"
#include "ui/peq_page/ImportPreviewDialog.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QInputDialog;
class QProgressDialog;
class QTimer;
class QWidget;

namespace dsp_panel {

// The fit of the bands to a target curve, from a file that reads as one to the preview: asks which
// column holds the gain when the table has several, runs the fit on a thread of its own behind a
// progress dialog with Cancel (the window stays responsive), then opens the import preview with the
// fitted bands over `currentBands`; its Apply hands the plan on. A column at absolute level is a
// measurement, not a curve to follow: it goes to `openMeasurement`, whose correction preview fits it.
// Deletes itself when the preview closes, when cancelled, or once the measurement is handed on.
class TargetFitFlow final : public QObject {
    Q_OBJECT
public:
    using Apply = std::function<void(const TargetFitPlan& plan)>;

    // Starts the flow for the table read from `fileName` over `context`'s window.
    static TargetFitFlow* start(QWidget* context, QString fileName, target_curve::TargetTable table,
                                std::vector<Peq> currentBands, double currentVolume, Apply onApply,
                                MeasurementOpener openMeasurement);

private:
    // What the fit's thread and the GUI thread share; the thread keeps it alive past this object.
    struct Shared {
        std::atomic<int> permille{0};
        std::atomic<bool> cancel{false};
        std::mutex mutex;  // hands `result` from the fit's thread to the GUI thread
        target_fit::FitResult result;
    };

    TargetFitFlow(QWidget* context, QString fileName, target_curve::TargetTable table, std::vector<Peq> currentBands,
                  double currentVolume, Apply onApply, MeasurementOpener openMeasurement);
    void askColumn();
    void fit(std::size_t column);
    void showResult();
    TargetFitPlan planOf(const target_fit::FitResult& result) const;

    QPointer<QWidget> context_;
    QString fileName_;
    target_curve::TargetTable table_;
    target_curve::TargetCurve curve_;  // the file's chosen column
    std::vector<Peq> currentBands_;
    double currentVolume_;
    Apply onApply_;
    MeasurementOpener openMeasurement_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    TargetFitPlan plan_;
    QInputDialog* columns_ = nullptr;
    QProgressDialog* progress_ = nullptr;
    QTimer* poll_ = nullptr;
};

}  // namespace dsp_panel
