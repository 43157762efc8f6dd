#include "ui/view/PeqCurvePoints.h"

#include "ui/controller/PeqController.h"

#include <QPainter>

#include <algorithm>

namespace dsp_panel {

PeqCurvePoints::PeqCurvePoints(PeqController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller), subscription_(controller.listen([this] { rebuild(); })) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    rebuild();
}

void PeqCurvePoints::rebuild() {
    const PeqList& bands = controller_.peqList();
    std::vector<PeqCurvePointPainter> markers;
    const int count = std::min<int>(kBandCount, static_cast<int>(bands.size()));
    markers.reserve(count);
    bool changed = markers_.size() != static_cast<std::size_t>(count);
    for (int i = 0; i < count; ++i) {
        PeqCurvePointPainter marker(*bands[i], i, controller_.selectIndex());
        const bool same = i < static_cast<int>(markers_.size()) && !marker.shouldRepaint(markers_[i]);
        // An unchanged marker is kept with the texts it has laid out.
        markers.push_back(same ? markers_[i] : marker);
        changed = changed || !same;
    }
    markers_ = std::move(markers);
    if (changed)
        update();
}

void PeqCurvePoints::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PeqCurvePointPainter& marker : markers_)
        marker.paint(painter, size());
}

}  // namespace dsp_panel
