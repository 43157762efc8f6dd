#pragma once

#include "ui/peq_page/ImportPreviewDialog.h"
#include "ui/util/TargetCurveReader.h"
#include "ui/util/TargetFit.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QInputDialog;
class QProgressDialog;
class QThread;
class QTimer;
class QWidget;

namespace dsp_panel {

// The fit of the bands to a target curve, from a file that reads as one to the preview: asks which
// column holds the gain when the table has several, runs the fit on a thread of its own behind a
// progress dialog with Cancel (the window stays responsive), then opens the import preview with the
// fitted bands over `currentBands`. Its Apply hands the plan on. Deletes itself when done or cancelled.
class TargetFitFlow final : public QObject {
    Q_OBJECT
public:
    using Apply = std::function<void(const TargetFitPlan& plan)>;

    // Starts the flow over `context`'s window.
    static TargetFitFlow* start(QWidget* context, target_curve::TargetTable table, std::vector<Peq> currentBands,
                                double currentVolume, Apply onApply);

signals:
    // The preview is open (or the fit was cancelled and nothing opens: `preview` is null).
    void finished(ImportPreviewDialog* preview);

private:
    // What the fit's thread and the GUI thread share; the thread keeps it alive past this object.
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
    void showResult();

    QPointer<QWidget> context_;
    target_curve::TargetTable table_;
    target_curve::TargetCurve target_;
    std::vector<Peq> currentBands_;
    double currentVolume_;
    Apply onApply_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    QInputDialog* columns_ = nullptr;
    QProgressDialog* progress_ = nullptr;
    QTimer* poll_ = nullptr;
};

}  // namespace dsp_panel
