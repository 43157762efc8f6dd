#include "ui/view/PeqGesture.h"

#include "ui/model/PeqPostList.h"
#include "ui/view/PeqPlotArea.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace dsp_panel {
namespace {

constexpr double kGainStep = 0.2;
constexpr double kMaxGain = PeqPlotArea::kMaxGain;
constexpr double kMinGain = PeqPlotArea::kMinGain;
// A press picks a band within this many dB of the target gain and this many ladder rungs either side.
constexpr double kPickGainReach = 3.0;
constexpr int kPickRungReach = 8;
// Gains are one-decimal values; differences such as 2.6 - (-0.4) land a hair above 3.0 in doubles.
constexpr double kGainTolerance = 1e-9;

double roundToTenth(double value) {
    return std::round(value * 10) / 10;
}

}  // namespace

// The layer's own area is the graph area, so these agree with the painters' mappings.
struct PeqGesture::Geometry {
    PeqPlotArea area;
    double xLo;
    double xHi;
    double step;
    int lastRung;

    explicit Geometry(QSizeF size)
        : area(size),
          xLo(area.xOfFreq(PeqPostList::eq_freq_list().front())),
          xHi(area.xOfFreq(PeqPostList::eq_freq_list().back())),
          step((area.bottom() - area.top()) / ((kMaxGain - kMinGain) / kGainStep)),
          lastRung(static_cast<int>(PeqPostList::eq_freq_list().size()) - 1) {}

    // Rung under x, for xLo <= x <= xHi.
    int rungAt(double x) const {
        const int rung = static_cast<int>(std::floor((x - xLo) / (xHi - xLo) * (lastRung + 1)));
        return std::min(rung, lastRung);
    }
    // Gain step under y, for top <= y <= bottom.
    double gainAt(double y) const { return roundToTenth(kMaxGain - kGainStep * std::floor((y - area.top()) / step)); }
};

PeqGesture::PeqGesture(const PeqList& bands, std::function<int()> selectIndex, OnGainAndFreq onGainAndFreq,
                       OnSelect onSelect, QWidget* parent)
    : QWidget(parent),
      bands_(bands),
      selectIndex_(std::move(selectIndex)),
      onGainAndFreq_(std::move(onGainAndFreq)),
      onSelect_(std::move(onSelect)) {}

PeqGesture::Geometry PeqGesture::geometry() const {
    return Geometry(QSizeF(size()));
}

int PeqGesture::getMoveStartIndex(QPointF position) const {
    const Geometry g = geometry();
    const double x = position.x();
    const double y = position.y();
    const double h = g.area.height();

    double targetGain;
    if (y >= 0.05 * h && y < g.area.top())
        targetGain = kMaxGain;
    else if (y > g.area.bottom() && y <= 0.95 * h)
        targetGain = kMinGain;
    else if (y >= g.area.top() && y <= g.area.bottom())
        targetGain = g.gainAt(y);
    else
        return -1;

    int rung;
    if (x >= g.area.left() + (g.xLo - g.area.left()) / 3 && x < g.xLo)
        rung = 0;
    else if (x > g.xHi && x <= g.area.right() + 10)
        rung = g.lastRung;
    else if (x >= g.xLo && x <= g.xHi)
        rung = g.rungAt(x);
    else
        return -1;

    const std::vector<double>& ladder = PeqPostList::eq_freq_list();
    const double low = ladder[std::max(rung - kPickRungReach, 0)];
    const double high = ladder[std::min(rung + kPickRungReach, g.lastRung)];
    for (size_t i = 0; i < bands_.size(); ++i) {
        const Peq& band = *bands_[i];
        if (std::abs(band.gain - targetGain) <= kPickGainReach + kGainTolerance && band.freq >= low &&
            band.freq <= high)
            return static_cast<int>(i);
    }
    return -1;
}

void PeqGesture::updateMoveGainFreq(int index, QPointF position) {
    const Geometry g = geometry();
    double gain;
    if (position.y() <= g.area.top())
        gain = kMaxGain;
    else if (position.y() >= g.area.bottom())
        gain = kMinGain;
    else
        gain = g.gainAt(position.y());

    const std::vector<double>& ladder = PeqPostList::eq_freq_list();
    double freq;
    if (position.x() <= g.xLo)
        freq = ladder.front();
    else if (position.x() >= g.xHi)
        freq = ladder.back();
    else
        freq = ladder[g.rungAt(position.x())];

    onGainAndFreq_(index, gain, freq);
}

void PeqGesture::_updateGainOfIndex(int index, bool up) {
    if (index < 0 || static_cast<size_t>(index) >= bands_.size())
        return;
    const Peq& band = *bands_[index];
    const double gain = std::clamp(roundToTenth(band.gain + (up ? kGainStep : -kGainStep)), kMinGain, kMaxGain);
    onGainAndFreq_(index, gain, band.freq);
}

void PeqGesture::panStart(PointerKind kind, QPointF position) {
    pointerKind_ = kind;
    if (kind != PointerKind::mouse)
        return;
    dragIndex_ = getMoveStartIndex(position);
    if (dragIndex_ >= 0) {
        emit dragStarted();
        onSelect_(dragIndex_);
    }
}

void PeqGesture::panEnd() {
    const bool wasDragging = pointerKind_ == PointerKind::mouse && dragIndex_ >= 0;
    dragIndex_ = -1;
    pointerKind_ = PointerKind::none;
    if (wasDragging)
        emit dragFinished();
}

void PeqGesture::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    panStart(PointerKind::mouse, event->position());
}

void PeqGesture::mouseMoveEvent(QMouseEvent* event) {
    if (pointerKind_ == PointerKind::mouse && dragIndex_ >= 0)
        updateMoveGainFreq(dragIndex_, event->position());
}

void PeqGesture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && pointerKind_ == PointerKind::mouse)
        panEnd();
}

void PeqGesture::wheelEvent(QWheelEvent* event) {
    // A trackpad scrolls in pixels; a mouse wheel only in angle steps, and is no pan.
    if (event->pixelDelta().isNull() || pointerKind_ == PointerKind::mouse) {
        event->ignore();
        return;
    }
    // Finger movement on screen, up negative, whatever the platform's scrolling direction.
    const int fingerDy = event->inverted() ? event->pixelDelta().y() : -event->pixelDelta().y();
    pointerKind_ = PointerKind::trackpad;
    if (fingerDy < 0)
        _updateGainOfIndex(selectIndex_(), true);
    else if (fingerDy > 0)
        _updateGainOfIndex(selectIndex_(), false);
    if (event->phase() == Qt::ScrollEnd)
        panEnd();
    event->accept();
}

}  // namespace dsp_panel
