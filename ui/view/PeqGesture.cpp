/*
 * Translates mouse, wheel, trackpad and keyboard input on the graph into changes of gain,
 * frequency, Q and selection. It never edits a band itself: each handler reads the current values
 * from bands_, computes the new ones and reports them through the callbacks. A left press picks a
 * band through getMoveStartIndex(), moves feed updateMoveGainFreq(), and release ends the drag in
 * panEnd(). pointerKind_ records which device holds the gesture, so a wheel turn is refused while
 * the mouse button is down. Keys act on the selected band, and Tab walks through the bands before
 * it leaves the widget.
 */
#include "ui/view/PeqGesture.h"

#include "ui/model/PeqPostList.h"
#include "ui/util/LadderSearch.h"
#include "ui/view/FocusRing.h"
#include "ui/view/MouseWheelDetector.h"
#include "ui/view/PeqPlotArea.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

// Keeps gains on one decimal, so repeated steps do not pile up binary error: 0.1 + 0.2 comes back
// as 0.3.
double roundToTenth(double value) {
    return std::round(value * 10) / 10;
}

}  // namespace

// The layer's own area is the graph area, so these agree with the painters' mappings.
struct PeqGesture::Geometry {
    // Must stay the first member: members are initialised in order of declaration, and xLo, xHi
    // and step are computed from it.
    PeqPlotArea area;
    double xLo;
    double xHi;
    // Height of one gain step in pixels. From +12 to -24 dB there are 180 steps of 0.2, so a plot
    // 360 high gives 2 pixels each, and a point 5 pixels below the top reads as 12 - 0.2 * 2 =
    // 11.6 dB.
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
        // Divides the width into one equal slot per rung. With four rungs over 0 to 100, x = 60
        // gives rung 2, while x = 100 gives 4, one past the end, which the min() below brings back
        // to 3.
        const int rung = static_cast<int>(std::floor((x - xLo) / (xHi - xLo) * (lastRung + 1)));
        return std::min(rung, lastRung);
    }
    // Gain step under y, for top <= y <= bottom.
    double gainAt(double y) const { return roundToTenth(kMaxGain - kGainStep * std::floor((y - area.top()) / step)); }
};

// onQ may be empty, and stepQ() then does nothing; the other callbacks are called without a check
// and have to be set. The selection is asked for through selectIndex each time and not remembered
// here.
PeqGesture::PeqGesture(const PeqList& bands, std::function<int()> selectIndex, OnGainAndFreq onGainAndFreq,
                       OnSelect onSelect, OnQ onQ, QWidget* parent)
    : QWidget(parent),
      bands_(bands),
      selectIndex_(std::move(selectIndex)),
      onGainAndFreq_(std::move(onGainAndFreq)),
      onSelect_(std::move(onSelect)),
      onQ_(std::move(onQ)) {
    setFocusPolicy(Qt::StrongFocus);
}

// Built anew on each call, so it follows the widget's current size.
PeqGesture::Geometry PeqGesture::geometry() const {
    return Geometry(QSizeF(size()));
}

// Returns the index of the band a press or wheel turn at `position` refers to, or -1. The position
// is first turned into a target gain and a ladder rung, then compared with the bands' values, so
// the reach is measured in dB and rungs and not in pixels.
int PeqGesture::getMoveStartIndex(QPointF position) const {
    const Geometry g = geometry();
    const double x = position.x();
    const double y = position.y();
    const double h = g.area.height();

    double targetGain;
    // Margins above and below the plot count as its extreme gains, so a marker on the edge can be
    // gripped by its outer half. In an area 400 high they begin at y = 20 and end at y = 380.
    if (y >= 0.05 * h && y < g.area.top())
        targetGain = kMaxGain;
    else if (y > g.area.bottom() && y <= 0.95 * h)
        targetGain = kMinGain;
    else if (y >= g.area.top() && y <= g.area.bottom())
        targetGain = g.gainAt(y);
    else
        return -1;

    int rung;
    // The side margins work likewise: on the left the outer two thirds next to the first rung
    // count, on the right up to 10 pixels beyond the plot.
    if (x >= g.area.left() + (g.xLo - g.area.left()) / 3 && x < g.xLo)
        rung = 0;
    else if (x > g.xHi && x <= g.area.right() + 10)
        rung = g.lastRung;
    else if (x >= g.xLo && x <= g.xHi)
        rung = g.rungAt(x);
    else
        return -1;

    const std::vector<double>& ladder = PeqPostList::eq_freq_list();
    // The window is cut off at the ladder's ends: rung 3 searches from rung 0 to rung 11.
    const double low = ladder[std::max(rung - kPickRungReach, 0)];
    const double high = ladder[std::min(rung + kPickRungReach, g.lastRung)];
    // The first band in list order within reach wins, even if a later one lies nearer.
    for (size_t i = 0; i < bands_.size(); ++i) {
        const Peq& band = *bands_[i];
        if (std::abs(band.gain - targetGain) <= kPickGainReach + kGainTolerance && band.freq >= low &&
            band.freq <= high)
            return static_cast<int>(i);
    }
    return -1;
}

// Unlike the pick, this accepts every position: whatever lies outside the plot is held at the
// nearest limit, so a drag can leave the graph and still follow along the other axis.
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

// Null when nothing is selected or the index is beyond the list. The band still belongs to the
// list, so the pointer is for immediate use.
const Peq* PeqGesture::selectedBand() const {
    const int index = selectIndex_();
    if (index < 0 || static_cast<size_t>(index) >= bands_.size())
        return nullptr;
    return bands_[static_cast<size_t>(index)].get();
}

void PeqGesture::stepGain(int steps) {
    if (const Peq* band = selectedBand()) {
        // Rounded first and clamped last, so the limits hold exactly: 11.9 plus one step is 12.1
        // and becomes 12. The callback is also called at a limit, with the gain unchanged.
        const double gain = std::clamp(roundToTenth(band->gain + steps * kGainStep), kMinGain, kMaxGain);
        onGainAndFreq_(selectIndex_(), gain, band->freq);
    }
}

void PeqGesture::stepFreq(int rungs) {
    if (const Peq* band = selectedBand())
        onGainAndFreq_(selectIndex_(), band->gain, stepFromValue(PeqPostList::eq_freq_list(), band->freq, rungs));
}

void PeqGesture::stepQ(int rungs) {
    const Peq* band = selectedBand();
    if (band && onQ_)
        onQ_(selectIndex_(), stepFromValue(PeqPostList::eq_q_list(), band->q, rungs));
}

bool PeqGesture::selectNeighbour(bool next) {
    const int index = selectIndex_();
    const int count = static_cast<int>(bands_.size());
    // Without a valid selection, going forward enters at the first band and going back at the
    // last. With 31 bands, forward from index 30 gives 31, which the range check rejects; an empty
    // list fails it in both directions.
    const int neighbour = index < 0 || index >= count ? (next ? 0 : count - 1) : index + (next ? 1 : -1);
    if (neighbour < 0 || neighbour >= count)
        return false;
    onSelect_(neighbour);
    return true;
}

bool PeqGesture::isGraphKey(const QKeyEvent& key) {
    // Shift is left out on purpose: it selects coarse steps and is needed to type some of these
    // characters.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return true;
    default:
        return false;
    }
}

bool PeqGesture::event(QEvent* event) {
    // Accepting the override makes Qt deliver the key as an ordinary key press, which then reaches
    // keyPressEvent().
    if (event->type() == QEvent::ShortcutOverride && isGraphKey(*static_cast<QKeyEvent*>(event))) {
        // The graph's keys are the graph's while it has the focus, whatever shortcut shares them.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool noCommand = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // Tab has to be caught here, because QWidget::event() uses it to move the focus before
        // keyPressEvent() would see it. Going back is recognised both as Backtab and as Tab with
        // Shift.
        if (noCommand && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            const bool next = key->key() == Qt::Key_Tab && !key->modifiers().testFlag(Qt::ShiftModifier);
            if (selectNeighbour(next))
                return true;
            // Past the last band (or before the first) the focus moves on as usual.
        }
    }
    return QWidget::event(event);
}

void PeqGesture::keyPressEvent(QKeyEvent* event) {
    if (!isGraphKey(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Ten gain steps make 2 dB; for the frequency it is ten rungs of the ladder.
    constexpr int kCoarse = 10;
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    switch (event->key()) {
    case Qt::Key_Left:
        stepFreq(shift ? -kCoarse : -1);
        break;
    case Qt::Key_Right:
        stepFreq(shift ? kCoarse : 1);
        break;
    case Qt::Key_Up:
        stepGain(shift ? kCoarse : 1);
        break;
    case Qt::Key_Down:
        stepGain(shift ? -kCoarse : -1);
        break;
    case Qt::Key_PageUp:
        stepGain(kCoarse);
        break;
    case Qt::Key_PageDown:
        stepGain(-kCoarse);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:  // "+" without Shift on most layouts
        stepQ(1);
        break;
    // Correct only because isGraphKey() has filtered the keys: one added there without a case here
    // would lower Q.
    default:  // minus and underscore
        stepQ(-1);
        break;
    }
    // Taken even at an end, so that the keys never scroll what lies around the graph.
    event->accept();
}

void PeqGesture::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The focus ring depends on hasFocus(), so gaining or losing the focus needs a repaint.
    update();
}

void PeqGesture::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void PeqGesture::paintEvent(QPaintEvent*) {
    if (!hasFocus())
        return;
    const PeqPlotArea area{QSizeF(size())};
    QPainter painter(this);
    const double margin = 4;
    paintFocusRing(painter,
                   QRectF(QPointF(area.left(), area.top()), QPointF(area.right(), area.bottom()))
                       .adjusted(-margin, -margin, margin, margin),
                   margin);
}

// Steps the band it is given, which for a mouse wheel is the one under the pointer and need not be
// selected. The range check also covers a trackpad pan with no band selected.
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
    // A miss leaves -1 here while pointerKind_ stays mouse, so moves do nothing and the wheel
    // stays blocked until the button is released.
    dragIndex_ = getMoveStartIndex(position);
    if (dragIndex_ >= 0) {
        // Announced before the selection changes, so listeners know a drag is under way when
        // onSelect_ runs.
        emit dragStarted();
        onSelect_(dragIndex_);
    }
}

void PeqGesture::panEnd() {
    // Read before the state is cleared. dragFinished goes out last and only for a drag that
    // announced its start, so a slot already finds the gesture idle.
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
    if (pointerKind_ == PointerKind::mouse) {
        event->ignore();
        return;
    }
    // A mouse wheel turns in angle steps: over a marker it steps that band's gain, one step per notch
    // (wheel away from the user raises it), the finer steps of a smooth wheel adding up to notches.
    if (event->pixelDelta().isNull()) {
        const int index = getMoveStartIndex(event->position());
        if (index < 0) {
            wheelIndex_ = -1;
            wheelRemainder_ = {};
            event->ignore();
            return;
        }
        // The collected remainder belongs to one band; part of a notch turned over one marker must
        // not count towards the next.
        if (index != wheelIndex_) {
            wheelIndex_ = index;
            wheelRemainder_ = {};
        }
        const int notches = takeWheelNotches(wheelRemainder_, event->angleDelta()).y();
        // Each pass reads the band's gain again, so several notches add up only if the callback
        // has updated the list before it returns.
        for (int i = 0; i < std::abs(notches); ++i)
            _updateGainOfIndex(index, notches > 0);
        event->accept();
        return;
    }
    // A trackpad scrolls in pixels: a two-finger pan. Finger movement on screen, up negative, whatever the
    // platform's scrolling direction.
    const int fingerDy = event->inverted() ? event->pixelDelta().y() : -event->pixelDelta().y();
    pointerKind_ = PointerKind::trackpad;
    // Only the sign counts: each event moves the selected band by one step, however far the
    // fingers travelled and wherever the pointer is. An event without vertical movement changes
    // nothing.
    if (fingerDy < 0)
        _updateGainOfIndex(selectIndex_(), true);
    else if (fingerDy > 0)
        _updateGainOfIndex(selectIndex_(), false);
    // Resets the gesture; dragFinished is not emitted, since the pointer kind is trackpad.
    if (event->phase() == Qt::ScrollEnd)
        panEnd();
    event->accept();
}

}  // namespace dsp_panel
