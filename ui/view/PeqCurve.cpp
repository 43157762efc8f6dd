/*
 * Draws the bands' response curve and keeps the computed shape between frames: a band notification
 * or a new range empties the stored size, and the next paint computes the shape again.
 */
#include "ui/view/PeqCurve.h"

#include "ui/controller/PeqController.h"
#include "ui/view/PeqCurvePainter.h"

#include <QPainter>

namespace dsp_panel {

PeqCurve::PeqCurve(PeqController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller), subscription_(controller.listen([this] {
          // A default QSize is -1 by -1, which no widget's size equals.
          shapeSize_ = QSize();
          update();
      })) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PeqCurve::setRange(GraphRange range) {
    if (range_ == range)
        return;
    range_ = range;
    shapeSize_ = QSize();
    update();
}

void PeqCurve::paintEvent(QPaintEvent*) {
    if (shapeSize_ != size()) {
        shape_ = PeqCurvePainter(controller_.peqList()).shape(size(), range_);
        shapeSize_ = size();
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    PeqCurvePainter::draw(painter, size(), shape_);
}

}  // namespace dsp_panel
