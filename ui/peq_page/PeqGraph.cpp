#include "ui/peq_page/PeqGraph.h"

#include "ui/controller/PeqController.h"
#include "ui/main/RebuildEvent.h"
#include "ui/peq_page/PageStyle.h"
#include "ui/view/PeqCurve.h"
#include "ui/view/PeqCurveBg.h"
#include "ui/view/PeqCurvePoints.h"
#include "ui/view/PeqGesture.h"

#include <QLabel>

namespace dsp_panel {

PeqGraph::PeqGraph(PeqController& controller, QWidget* parent)
    : QWidget(parent),
      background_(new PeqCurveBg(this)),
      curve_(new PeqCurve(controller, this)),
      points_(new PeqCurvePoints(controller, this)),
      gesture_(new PeqGesture(
          controller.peqList(), [&controller] { return controller.selectIndex(); },
          [&controller](int index, double gain, double freq) { controller.setGainAndFreq(gain, freq, index); },
          [&controller](int index) { controller.setSelectIndex(index); }, this)),
      bypassed_(new QLabel(QStringLiteral("Bypassed"), this)) {
    bypassed_->setAlignment(Qt::AlignCenter);
    bypassed_->setAttribute(Qt::WA_TransparentForMouseEvents);
    bypassed_->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 150); background: transparent;"));
    bypassed_->setVisible(controller.isBypassed());
    subscription_ = controller.listen([this, &controller] { bypassed_->setVisible(controller.isBypassed()); });
    applyScale();
}

void PeqGraph::resizeEvent(QResizeEvent*) {
    for (QWidget* layer : {static_cast<QWidget*>(background_), static_cast<QWidget*>(curve_),
                           static_cast<QWidget*>(points_), static_cast<QWidget*>(gesture_),
                           static_cast<QWidget*>(bypassed_)})
        layer->setGeometry(rect());
}

void PeqGraph::customEvent(QEvent* event) {
    if (event->type() == RebuildEvent::eventType())
        applyScale();
}

void PeqGraph::applyScale() {
    bypassed_->setFont(PageStyle::font(bypassed_->font(), 150));
}

}  // namespace dsp_panel
