/*
 * Turns mouse, wheel, trackpad and key input over the graph into new gains, frequencies, Q values
 * or selections, and paints the focus ring and the pointer's readout. Bands are not changed here:
 * results go out through the callbacks given to the constructor, and later input reads the bands
 * again. A press picks a band in getMoveStartIndex(), moves go through updateMoveGainFreq(), and
 * the release ends in panEnd(). pointerKind_ and dragIndex_ hold the gesture under way, and they
 * decide whether a move drags and whether the wheel is taken.
 */
#include "ui/view/PeqGesture.h"

#include "ui/generated/intl/S.h"
#include "ui/model/PeqPostList.h"
#include "ui/util/EqCurveUtil.h"
#include "ui/util/FixedText.h"
#include "ui/util/LadderSearch.h"
#include "ui/view/DesignScale.h"
#include "ui/view/FocusRing.h"
#include "ui/view/FreqText.h"
#include "ui/view/MouseWheelDetector.h"
#include "ui/view/PeqPlotArea.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace dsp_panel {
namespace {

// One step of gain, in dB, shared by the keys, the wheel and the drag, so that they land on the
// same tenths.
constexpr double kGainStep = 0.2;
// These limit a band's gain, not the graph, whose range may reach further.
constexpr double kMaxGain = PeqPlotArea::kMaxGain;
constexpr double kMinGain = PeqPlotArea::kMinGain;
// A press picks a band within this many dB of the target gain and this many ladder rungs either side.
constexpr double kPickGainReach = 3.0;
constexpr int kPickRungReach = 8;
// Gains are one-decimal values; differences such as 2.6 - (-0.4) land a hair above 3.0 in doubles.
constexpr double kGainTolerance = 1e-9;

// Clears the drift of adding steps in doubles: 0.1 + 0.2 gives a hair over 0.3 and comes back as
// 0.3.
double roundToTenth(double value) {
    return std::round(value * 10) / 10;
}

}  // namespace

// The layer's own area is the graph area and its range the graph's, so these agree with the painters'
// mappings.
struct PeqGesture::Geometry {
    // Must stay the first member: the ones below are initialised from it, in the order of
    // declaration.
    PeqPlotArea area;
    double xLo;
    double xHi;
    // Pixels per gain step: a span of 36 dB holds 180 steps of 0.2 dB, so a plot 360 pixels high
    // gives 2.
    double step;
    int lastRung;

    Geometry(QSizeF size, GraphRange range)
        : area(size, range),
          xLo(area.xOfFreq(PeqPostList::eq_freq_list().front())),
          xHi(area.xOfFreq(PeqPostList::eq_freq_list().back())),
          step((area.bottom() - area.top()) / (range.span() / kGainStep)),
          lastRung(static_cast<int>(PeqPostList::eq_freq_list().size()) - 1) {}

    // Rung under x, for xLo <= x <= xHi.
    int rungAt(double x) const {
        // Cuts xLo .. xHi into as many equal bins as there are rungs. With 11 rungs over 110
        // pixels, 55 pixels in is rung 5; xHi itself would come out as 11, one past the end, hence
        // the min below.
        const int rung = static_cast<int>(std::floor((x - xLo) / (xHi - xLo) * (lastRung + 1)));
        return std::min(rung, lastRung);
    }
    // Gain step under y, for top <= y <= bottom.
    double gainAt(double y) const {
        // A step's pixels all give the gain at its upper edge: with 12 dB at the top and 2 pixels
        // a step, 5 pixels down is two whole steps, or 11.6 dB.
        return roundToTenth(area.range().top - kGainStep * std::floor((y - area.top()) / step));
    }
};

// onQ may be empty, and stepQ() then does nothing. The other callbacks are called without a check
// and must be set.
PeqGesture::PeqGesture(const PeqList& bands, std::function<int()> selectIndex, OnGainAndFreq onGainAndFreq,
                       OnSelect onSelect, OnQ onQ, QWidget* parent)
    : QWidget(parent),
      bands_(bands),
      selectIndex_(std::move(selectIndex)),
      onGainAndFreq_(std::move(onGainAndFreq)),
      onSelect_(std::move(onSelect)),
      onQ_(std::move(onQ)) {
    // Focus by click as well as by Tab, so that the keys reach the graph after a press on it.
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is held, and the readout would not
    // follow a hovering pointer.
    setMouseTracking(true);
}

PeqGesture::Geometry PeqGesture::geometry() const {
    return Geometry(QSizeF(size()), range_);
}

void PeqGesture::setRange(GraphRange range) {
    if (range_ == range)
        return;
    range_ = range;
    update();
}

// Finds the band to grab at a position, or -1. The position is turned into a target gain and a
// ladder rung, and a band matches when it is near enough to both.
int PeqGesture::getMoveStartIndex(QPointF position) const {
    const Geometry g = geometry();
    const double x = position.x();
    const double y = position.y();
    const double h = g.area.height();

    double targetGain;
    // Strips above and below the plot count as its edges, so that a marker sitting on an edge can
    // be grabbed by its outer half. In a widget 400 high they reach out to y = 20 and y = 380.
    if (y >= 0.05 * h && y < g.area.top())
        targetGain = range_.top;
    else if (y > g.area.bottom() && y <= 0.95 * h)
        targetGain = range_.bottom;
    else if (y >= g.area.top() && y <= g.area.bottom())
        targetGain = g.gainAt(y);
    else
        return -1;

    int rung;
    // The same for the sides: on the left the last two thirds of the gap between the plot's edge
    // and the first rung, on the right up to 10 pixels past the plot.
    if (x >= g.area.left() + (g.xLo - g.area.left()) / 3 && x < g.xLo)
        rung = 0;
    else if (x > g.xHi && x <= g.area.right() + 10)
        rung = g.lastRung;
    else if (x >= g.xLo && x <= g.xHi)
        rung = g.rungAt(x);
    else
        return -1;

    const std::vector<double>& ladder = PeqPostList::eq_freq_list();
    // The window is cut off at the ladder's ends: rung 3 reaches from rung 0 to rung 11.
    const double low = ladder[std::max(rung - kPickRungReach, 0)];
    const double high = ladder[std::min(rung + kPickRungReach, g.lastRung)];
    const auto inReach = [&](const Peq& band) {
        return std::abs(band.gain - targetGain) <= kPickGainReach + kGainTolerance && band.freq >= low &&
               band.freq <= high;
    };
    // The selected band first: it is the one the user is working on, wherever it lies in the list.
    const int selected = selectIndex_();
    if (selected >= 0 && static_cast<size_t>(selected) < bands_.size() && inReach(*bands_[selected]))
        return selected;
    // Among several bands in reach the lowest index wins, not the nearest band.
    for (size_t i = 0; i < bands_.size(); ++i) {
        if (inReach(*bands_[i]))
            return static_cast<int>(i);
    }
    return -1;
}

void PeqGesture::updateMoveGainFreq(int index, QPointF position) {
    const Geometry g = geometry();
    // A band's gain stays within -24 .. +12 dB, however far the graph's range goes.
    double gain;
    // Positions outside the plot are held at its edges, so a drag that runs off the graph keeps
    // the band at the limit instead of stopping.
    if (position.y() <= g.area.top())
        gain = range_.top;
    else if (position.y() >= g.area.bottom())
        gain = range_.bottom;
    else
        gain = g.gainAt(position.y());
    gain = std::clamp(gain, kMinGain, kMaxGain);

    const std::vector<double>& ladder = PeqPostList::eq_freq_list();
    double freq;
    if (position.x() <= g.xLo)
        freq = ladder.front();
    else if (position.x() >= g.xHi)
        freq = ladder.back();
    else
        freq = ladder[g.rungAt(position.x())];

    // Sent for every move of a drag, even when gain and frequency come out the same as before.
    onGainAndFreq_(index, gain, freq);
}

// Null when the selected index lies outside the list, which makes the step methods do nothing.
const Peq* PeqGesture::selectedBand() const {
    const int index = selectIndex_();
    if (index < 0 || static_cast<size_t>(index) >= bands_.size())
        return nullptr;
    return bands_[static_cast<size_t>(index)].get();
}

void PeqGesture::stepGain(int steps) {
    if (const Peq* band = selectedBand()) {
        // The clamp comes after the step, so a coarse step near the limit still goes as far as it
        // can: 11 dB plus ten steps would be 13 and becomes 12.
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

void PeqGesture::selectNeighbour(bool next) {
    const int index = selectIndex_();
    const int count = static_cast<int>(bands_.size());
    // With no valid selection, next starts at the first band and previous at the last. There is no
    // wrapping: a step past either end fails the check below, as does any step in an empty list.
    const int neighbour = index < 0 || index >= count ? (next ? 0 : count - 1) : index + (next ? 1 : -1);
    if (neighbour >= 0 && neighbour < count)
        onSelect_(neighbour);
}

// Used by both event() and keyPressEvent(). The switch in keyPressEvent() treats whatever it does
// not name as "lower Q", so a key added here needs a case there too. Shift is let through because
// it selects coarse steps.
bool PeqGesture::isGraphKey(const QKeyEvent& key) {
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
    case Qt::Key_BracketLeft:
    case Qt::Key_BracketRight:
        return true;
    default:
        return false;
    }
}

bool PeqGesture::event(QEvent* event) {
    // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead of
    // firing the shortcut.
    if (event->type() == QEvent::ShortcutOverride && isGraphKey(*static_cast<QKeyEvent*>(event))) {
        // The graph's keys are the graph's while it has the focus, whatever shortcut shares them.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void PeqGesture::keyPressEvent(QKeyEvent* event) {
    if (!isGraphKey(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Ten gain steps are 2 dB; for the frequency it is ten rungs of the ladder.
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
    case Qt::Key_BracketRight:
        selectNeighbour(true);
        break;
    case Qt::Key_BracketLeft:
        selectNeighbour(false);
        break;
    default:  // minus and underscore
        stepQ(-1);
        break;
    }
    // Taken even at an end, so that the keys never scroll what lies around the graph.
    event->accept();
}

void PeqGesture::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The focus ring is painted by paintEvent(), so gaining or losing the focus needs a repaint.
    update();
}

void PeqGesture::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

QString PeqGesture::pointerReadoutText(double freq, double gain) {
    const S& s = S::of();
    // Three significant digits, as the axis reads: 999.9 Hz is "1.00 kHz", not "999." Hz.
    const double magnitude = std::pow(10.0, std::floor(std::log10(freq)) - 2);
    // 1234 has a magnitude of 10 and becomes 1230; 999.9 has a magnitude of 1 and becomes 1000.
    // The unit is chosen from the rounded value, so it agrees with the digits. The frequency must
    // be above 0 for the logarithm.
    freq = std::round(freq / magnitude) * magnitude;
    const QString digits = freqDigits(freq);
    QString gainText = toFixedText(gain, 1);
    // A gain such as -0.04 rounds to a negative zero; zero is shown without a sign, and other
    // positive gains get a plus.
    if (gainText == QStringLiteral("-0.0"))
        gainText = QStringLiteral("0.0");
    else if (!gainText.startsWith(u'-') && gainText != QStringLiteral("0.0"))
        gainText.prepend(u'+');
    return (isKilohertz(freq) ? s.graph_pointer_khz() : s.graph_pointer_hz()).arg(digits, gainText);
}

std::optional<PeqGesture::PointerValue> PeqGesture::pointerValue(QPointF position) const {
    const PeqPlotArea area(QSizeF(size()), range_);
    if (position.x() < area.left() || position.x() > area.right() || position.y() < area.top() ||
        position.y() > area.bottom())
        return std::nullopt;
    const double freq = area.freqOfX(position.x());
    // Computed for exactly the pointer's frequency rather than read off the painted curve's grid
    // points.
    const double gain = EqCurveUtil::getMultiFreq(EqCurveUtil::sectionsOf(bands_), std::vector<double>{freq}).front();
    // A gain that is not finite, such as an exact notch, puts the dot on the bottom edge. Only the
    // dot is held inside the plot; the gain returned is the real one.
    const double y = std::clamp(std::isfinite(gain) ? area.yOfGain(gain) : area.bottom(), area.top(), area.bottom());
    return PointerValue{freq, gain, QPointF(position.x(), y)};
}

QString PeqGesture::pointerReadout() const {
    if (!hover_)
        return {};
    const std::optional<PointerValue> value = pointerValue(*hover_);
    return value ? pointerReadoutText(value->freq, value->gain) : QString();
}

// Reads hover_ without a check, so the caller must have made sure that it is set, as paintEvent()
// does.
void PeqGesture::paintPointerReadout(QPainter& painter, const PointerValue& value) const {
    const PeqPlotArea area(QSizeF(size()), range_);
    const QColor colour(0x9F, 0xE7, 0xFF);
    painter.setRenderHint(QPainter::Antialiasing);
    // A dot on the curve at the pointer's frequency.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const double dot = px(4);
    painter.drawEllipse(value.onCurve, dot, dot);

    QFont font = painter.font();
    font.setPixelSize(textPx(18));
    painter.setFont(font);
    const QString text = pointerReadoutText(value.freq, value.gain);
    const QFontMetricsF metrics(font);
    const double pad = px(5);
    const QSizeF box(std::ceil(metrics.horizontalAdvance(text)) + 2 * pad, std::ceil(metrics.height()) + 2 * pad);
    // Up and to the right of the pointer, turned to the other side where the plot ends.
    const double gap = px(14);
    // A box that starts right of and above the pointer can only overrun the right and top edges,
    // so those two are checked, each on its own.
    QPointF corner(hover_->x() + gap, hover_->y() - gap - box.height());
    if (corner.x() + box.width() > area.right())
        corner.setX(hover_->x() - gap - box.width());
    if (corner.y() < area.top())
        corner.setY(hover_->y() + gap);
    const QRectF rect(corner, box);
    painter.setBrush(QColor(0, 0, 0, 190));
    painter.setPen(QPen(colour, 1));
    painter.drawRoundedRect(rect, pad, pad);
    painter.setPen(colour);
    painter.drawText(rect, Qt::AlignCenter, text);
}

void PeqGesture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (hasFocus()) {
        const PeqPlotArea area{QSizeF(size())};
        const double margin = 4;
        paintFocusRing(painter,
                       QRectF(QPointF(area.left(), area.top()), QPointF(area.right(), area.bottom()))
                           .adjusted(-margin, -margin, margin, margin),
                       margin);
    }
    if (hover_) {
        if (const std::optional<PointerValue> value = pointerValue(*hover_))
            paintPointerReadout(painter, *value);
    }
}

void PeqGesture::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // Without this the readout would stay at the last position after the pointer has left.
    hover_.reset();
    update();
}

// Moves one band's gain by a single step and keeps its frequency. An index outside the list, such
// as -1 for no selection, is dropped.
void PeqGesture::_updateGainOfIndex(int index, bool up) {
    if (index < 0 || static_cast<size_t>(index) >= bands_.size())
        return;
    const Peq& band = *bands_[index];
    const double gain = std::clamp(roundToTenth(band.gain + (up ? kGainStep : -kGainStep)), kMinGain, kMaxGain);
    onGainAndFreq_(index, gain, band.freq);
}

// The kind is recorded even when the press hits no band, so wheelEvent() turns the wheel away
// until the button is released.
void PeqGesture::panStart(PointerKind kind, QPointF position) {
    pointerKind_ = kind;
    if (kind != PointerKind::mouse)
        return;
    dragIndex_ = getMoveStartIndex(position);
    if (dragIndex_ >= 0) {
        // Goes out before the selection callback, so listeners know of the drag by the time the
        // selection changes.
        emit dragStarted();
        onSelect_(dragIndex_);
    }
}

void PeqGesture::panEnd() {
    // Read before the fields are reset. The signal follows the reset, so a slot finds the gesture
    // already over, and it is sent only if panStart() had announced a drag.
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
    // Updated during a drag as well, so the readout follows the pointer there too.
    hover_ = event->position();
    update();
    if (pointerKind_ == PointerKind::mouse && dragIndex_ >= 0)
        updateMoveGainFreq(dragIndex_, event->position());
}

void PeqGesture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && pointerKind_ == PointerKind::mouse)
        panEnd();
}

void PeqGesture::wheelEvent(QWheelEvent* event) {
    // A wheel turn during a press would change gains under the drag; it is left to the parent
    // instead.
    if (pointerKind_ == PointerKind::mouse) {
        event->ignore();
        return;
    }
    // A mouse wheel turns in angle steps: over a marker it steps that band's gain, one step per notch
    // (wheel away from the user raises it), the finer steps of a smooth wheel adding up to notches.
    if (event->pixelDelta().isNull()) {
        // A wheel turned on without moving the pointer stays with the band it steps (which its steps have
        // selected), even when a change of the graph's range has moved the marker from under the pointer.
        const bool still = wheelIndex_ >= 0 && event->position() == wheelPosition_ && selectIndex_() == wheelIndex_;
        const int index = still ? wheelIndex_ : getMoveStartIndex(event->position());
        wheelPosition_ = event->position();
        if (index < 0) {
            wheelIndex_ = -1;
            // A part of a notch turned over one band must not count towards the next one.
            wheelRemainder_ = {};
            event->ignore();
            return;
        }
        if (index != wheelIndex_) {
            wheelIndex_ = index;
            wheelRemainder_ = {};
        }
        const int notches = takeWheelNotches(wheelRemainder_, event->angleDelta()).y();
        // One step at a time, each starting from the gain the band holds at that moment and
        // stopping at the limits.
        for (int i = 0; i < std::abs(notches); ++i)
            _updateGainOfIndex(index, notches > 0);
        // Accepted even when the turn has not yet made a whole notch, so that nothing around the
        // graph scrolls meanwhile.
        event->accept();
        return;
    }
    // A trackpad scrolls in pixels: a two-finger pan. Finger movement on screen, up negative, whatever the
    // platform's scrolling direction.
    const int fingerDy = event->inverted() ? event->pixelDelta().y() : -event->pixelDelta().y();
    pointerKind_ = PointerKind::trackpad;
    // Each event is one step whatever its distance, and it goes to the selected band, not to the
    // one under the pointer. Fingers moving up raise the gain; a purely sideways movement changes
    // nothing.
    if (fingerDy < 0)
        _updateGainOfIndex(selectIndex_(), true);
    else if (fingerDy > 0)
        _updateGainOfIndex(selectIndex_(), false);
    // Puts pointerKind_ back to none; no dragFinished is sent, as a trackpad pan never counts as a
    // drag.
    if (event->phase() == Qt::ScrollEnd)
        panEnd();
    event->accept();
}

}  // namespace dsp_panel
