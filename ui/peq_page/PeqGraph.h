#pragma once

#include "ui/controller/BaseController.h"

#include <QWidget>

class QLabel;

namespace dsp_panel {

class PeqController;
class PeqCurve;
class PeqCurveBg;
class PeqCurvePoints;
class PeqGesture;

// The equaliser graph of the main screen, a stack from the bottom up: background and grid, response
// curve, the 31 band markers, the gesture layer and the "Bypassed" overlay.
class PeqGraph : public QWidget {
    Q_OBJECT
public:
    explicit PeqGraph(PeqController& controller, QWidget* parent = nullptr);

    PeqGesture* gesture() const { return gesture_; }
    PeqCurvePoints* markers() const { return points_; }
    // The overlay shown while the equaliser is bypassed; it never takes pointer events.
    QLabel* bypassOverlay() const { return bypassed_; }
    // Under it, why band edits do nothing now.
    QLabel* bypassHint() const { return bypassHint_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    void applyScale();

    PeqCurveBg* background_;
    PeqCurve* curve_;
    PeqCurvePoints* points_;
    PeqGesture* gesture_;
    QLabel* bypassed_;
    QLabel* bypassHint_;
    BaseController::Subscription subscription_;
};

}  // namespace dsp_panel
