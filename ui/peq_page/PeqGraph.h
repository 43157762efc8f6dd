#pragma once

#include "ui/controller/BaseController.h"
#include "ui/util/GraphRange.h"

#include <QWidget>

class QLabel;

namespace dsp_panel {

class PeqController;
class PeqCurve;
class PeqCurveBg;
class PeqCurvePoints;
class PeqGesture;

// The equaliser graph of the main screen, a stack from the bottom up: background and grid, response
// curve, the 31 band markers, the gesture layer and the "Bypassed" overlay. Its range of gains follows
// the curve, so that the whole response is in view; it holds still while a point is dragged, so that
// the point stays under the pointer, and follows again at the release.
class PeqGraph : public QWidget {
    Q_OBJECT
public:
    explicit PeqGraph(PeqController& controller, QWidget* parent = nullptr);

    PeqGesture* gesture() const { return gesture_; }
    PeqCurvePoints* markers() const { return points_; }
    GraphRange range() const { return range_; }
    // The overlay shown while the equaliser is bypassed; it never takes pointer events.
    QLabel* bypassOverlay() const { return bypassed_; }
    // Under it, why band edits do nothing now.
    QLabel* bypassHint() const { return bypassHint_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    void applyScale();
    void placeBypassHint();
    void followCurve();
    void setRange(GraphRange range);

    PeqCurveBg* background_;
    PeqCurve* curve_;
    PeqCurvePoints* points_;
    PeqGesture* gesture_;
    QLabel* bypassed_;
    QLabel* bypassHint_;
    PeqController& controller_;
    GraphRange range_;
    bool dragging_ = false;
    BaseController::Subscription subscription_;
};

}  // namespace dsp_panel
