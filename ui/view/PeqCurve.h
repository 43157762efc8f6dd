#pragma once

#include "ui/controller/BaseController.h"
#include "ui/view/PeqCurvePainter.h"

#include <QWidget>

namespace dsp_panel {

class PeqController;

// The response curve of all bands; repaints whenever the band controller notifies. The curve is
// computed once per change of the bands or of the size and kept for the frames in between.
class PeqCurve : public QWidget {
    Q_OBJECT
public:
    explicit PeqCurve(PeqController& controller, QWidget* parent = nullptr);

    void setRange(GraphRange range);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PeqController& controller_;
    PeqCurvePainter::Shape shape_;
    QSize shapeSize_;  // the size the shape was computed for; invalid when it is stale
    GraphRange range_;
    BaseController::Subscription subscription_;
};

}  // namespace dsp_panel
