/*
 * Keeps the layers of the equaliser graph in step with the controller. Each notice from the
 * controller shows or hides the bypass texts, refits the gain range to the bands and repaints the
 * gesture layer. Edits travel the other way, through callbacks that the gesture layer makes into
 * the controller. A flag raised for the length of a drag holds the range still meanwhile.
 */
#include "ui/peq_page/PeqGraph.h"

#include "ui/controller/PeqController.h"
#include "ui/generated/intl/S.h"
#include "ui/peq_page/PageStyle.h"
#include "ui/util/EqCurveUtil.h"
#include "ui/view/PeqCurve.h"
#include "ui/view/PeqCurveBg.h"
#include "ui/view/PeqCurvePoints.h"
#include "ui/view/PeqGesture.h"
#include "ui/view/RebuildEvent.h"

#include <QLabel>

#include <algorithm>

namespace dsp_panel {

// The order of creation is the stacking order, since a later sibling widget lies above an earlier
// one. The gesture layer therefore covers the markers, and the bypass texts cover both.
PeqGraph::PeqGraph(PeqController& controller, QWidget* parent)
    : QWidget(parent),
      background_(new PeqCurveBg(this)),
      curve_(new PeqCurve(controller, this)),
      points_(new PeqCurvePoints(controller, this)),
      gesture_(new PeqGesture(
          controller.peqList(), [&controller] { return controller.selectIndex(); },
          [&controller](int index, double gain, double freq) { controller.setGainAndFreq(gain, freq, index); },
          [&controller](int index) { controller.setSelectIndex(index); },
          [&controller](int index, double q) { controller.setQ(q, index); }, this)),
      bypassed_(new QLabel(this)),
      bypassHint_(new QLabel(this)),
      controller_(controller) {
    for (QLabel* label : {bypassed_, bypassHint_}) {
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        page_style::setTextColour(*label, QColor(255, 255, 255, 150));
        label->setVisible(controller.isBypassed());
    }
    bypassHint_->setWordWrap(true);
    bypassHint_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Visibility is set before placeBypassHint, which does nothing while the big text is hidden;
    // in the other order the hint would appear unplaced.
    subscription_ = controller.listen([this, &controller] {
        bypassed_->setVisible(controller.isBypassed());
        bypassHint_->setVisible(controller.isBypassed());
        placeBypassHint();
        followCurve();
        // The pointer's readout reads the curve, which has just changed.
        gesture_->update();
    });
    connect(gesture_, &PeqGesture::dragStarted, this, [this] { dragging_ = true; });
    // The flag has to fall before followCurve, which returns at once while it is up.
    connect(gesture_, &PeqGesture::dragFinished, this, [this] {
        dragging_ = false;
        followCurve();
    });
    followCurve();
    applyScale();
}

void PeqGraph::followCurve() {
    if (dragging_)
        return;
    const ResponseGrid& grid = EqCurveUtil::evaluationGrid();
    setRange(graph_range::fitting(EqCurveUtil::getMultiFreq(EqCurveUtil::sectionsOf(controller_.peqList()), grid)));
}

void PeqGraph::setRange(GraphRange range) {
    if (range == range_)
        return;
    range_ = range;
    background_->setRange(range);
    curve_->setRange(range);
    points_->setRange(range);
    gesture_->setRange(range);
}

void PeqGraph::resizeEvent(QResizeEvent*) {
    for (QWidget* layer :
         {static_cast<QWidget*>(background_), static_cast<QWidget*>(curve_), static_cast<QWidget*>(points_),
          static_cast<QWidget*>(gesture_), static_cast<QWidget*>(bypassed_)})
        layer->setGeometry(rect());
    placeBypassHint();
}

// The hint stands under the big "Bypassed", in the lower part of the graph. It is placed only while they show:
// the big text's height needs a font of its own, which a graph that is not bypassed never draws.
void PeqGraph::placeBypassHint() {
    if (bypassed_->isHidden())
        return;
    // With a height of 600 and a text 180 high, top is 300 + 90 = 390 and the hint gets the
    // remaining 210. In a graph 100 high, top is 140 and the hint's height is held at 0 instead of
    // -40.
    const int top = height() / 2 + bypassed_->fontMetrics().height() / 2;
    bypassHint_->setGeometry(0, top, width(), std::max(0, height() - top));
}

void PeqGraph::customEvent(QEvent* event) {
    if (event->type() == RebuildEvent::eventType())
        applyScale();
}

void PeqGraph::applyScale() {
    bypassed_->setFont(page_style::font(bypassed_->font(), 150));
    bypassHint_->setFont(page_style::font(bypassHint_->font(), 26));
    bypassed_->setText(S::of().title_bypassed());
    bypassHint_->setText(S::of().bypass_hint());
}

}  // namespace dsp_panel
