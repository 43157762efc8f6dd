#include "ui/view/PeqCurve.h"

#include "ui/controller/PeqController.h"
#include "ui/view/PeqCurvePainter.h"

#include <QPainter>

namespace dsp_panel {

PeqCurve::PeqCurve(PeqController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller), subscription_(controller.listen([this] { update(); })) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PeqCurve::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    PeqCurvePainter(controller_.peqList()).paint(painter, size());
}

}  // namespace dsp_panel
