/*
 * Keeps one marker per band and paints them with the selected band's readout and its leader line.
 * rebuild() runs at construction, on each controller notification and on a new range, and asks for
 * a repaint only when a marker differs. The rectangles and the line are worked out from the
 * markers and the widget's present size on each call, so none of them can go stale.
 */
#include "ui/view/PeqCurvePoints.h"

#include "ui/controller/PeqController.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace dsp_panel {

PeqCurvePoints::PeqCurvePoints(PeqController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller), subscription_(controller.listen([this] { rebuild(); })) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    rebuild();
}

void PeqCurvePoints::setRange(GraphRange range) {
    if (range_ == range)
        return;
    range_ = range;
    rebuild();
}

void PeqCurvePoints::rebuild() {
    const PeqList& bands = controller_.peqList();
    std::vector<PeqCurvePointPainter> markers;
    const int count = std::min<int>(kBandCount, static_cast<int>(bands.size()));
    markers.reserve(count);
    // A list that shrinks from 31 to 30 needs a repaint even when the 30 markers left are all
    // unchanged.
    bool changed = markers_.size() != static_cast<std::size_t>(count);
    for (int i = 0; i < count; ++i) {
        PeqCurvePointPainter marker(*bands[i], i, controller_.selectIndex(), range_);
        const bool same = i < static_cast<int>(markers_.size()) && !marker.shouldRepaint(markers_[i]);
        // An unchanged marker is kept with the texts it has laid out.
        markers.push_back(same ? markers_[i] : marker);
        changed = changed || !same;
    }
    markers_ = std::move(markers);
    if (changed)
        update();
}

// The pointer leads into markers_ and is good until the next rebuild(); null when the selected
// index matches no marker.
const PeqCurvePointPainter* PeqCurvePoints::selectedMarker() const {
    const auto selected = std::find_if(markers_.begin(), markers_.end(),
                                       [](const PeqCurvePointPainter& marker) { return marker.isSelected(); });
    return selected == markers_.end() ? nullptr : &*selected;
}

QRectF PeqCurvePoints::markerRect(int index) const {
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge unsigned value.
    return markers_.at(static_cast<std::size_t>(index)).markerRect(size(), PeqCurvePointPainter::font(font()));
}

QRectF PeqCurvePoints::readoutRect() const {
    const PeqCurvePointPainter* selected = selectedMarker();
    if (!selected)
        return {};
    const QFont markerFont = PeqCurvePointPainter::font(font());
    std::vector<QRectF> others;
    for (const PeqCurvePointPainter& marker : markers_) {
        if (&marker != selected)
            others.push_back(marker.markerRect(size(), markerFont));
    }
    return selected->readoutRect(size(), selected->readoutSize(markerFont), std::move(others));
}

QLineF PeqCurvePoints::leaderLine() const {
    const PeqCurvePointPainter* selected = selectedMarker();
    if (!selected)
        return {};
    const QRectF marker = selected->markerRect(size(), PeqCurvePointPainter::font(font()));
    const QPointF centre = marker.center();
    const QRectF readout = readoutRect();
    // Clamping the centre into the readout gives its nearest point; a centre inside gives itself,
    // a length of 0 and no line.
    const QPointF nearest(std::clamp(centre.x(), readout.left(), readout.right()),
                          std::clamp(centre.y(), readout.top(), readout.bottom()));
    QLineF line(centre, nearest);
    // Taken from the height because a wide number can stretch the rectangle sideways. With a
    // radius of 13, a distance up to 26 gives no line, and at 39 the line starts a third of the
    // way along.
    const double radius = marker.height() / 2;
    // Beside its marker a readout needs no line.
    if (line.length() <= 2 * radius)
        return {};
    line.setP1(line.pointAt(radius / line.length()));
    return line;
}

void PeqCurvePoints::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (const QLineF leader = leaderLine(); !leader.isNull()) {
        // Drawn before the markers, so that one lying across the line covers it.
        painter.setPen(QPen(QColor(0xFF, 0xE0, 0x1A, 140), 1));
        painter.drawLine(leader);
    }
    for (const PeqCurvePointPainter& marker : markers_)
        marker.paint(painter, size());
    // Drawn last, so that no marker covers it.
    if (const PeqCurvePointPainter* selected = selectedMarker())
        selected->paintReadout(painter, readoutRect());
}

}  // namespace dsp_panel
