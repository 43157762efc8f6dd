/*
 * Turns wheel, trackpad and drag input over a wrapped widget into calls of `onUp_` and `onDown_`.
 * An event filter on the child and the widgets inside it sees the input first; wheel events go to
 * `handleWheel`, mouse events to `handleMouse`, and both reduce them to movements for `panUpdate`,
 * which picks the direction. Drag state lasts from press to release, and parts of wheel notches
 * carry over between events.
 */
#include "ui/view/MouseWheelDetector.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cstdlib>

namespace dsp_panel {

namespace {
// One notch of a classic mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = QWheelEvent::DefaultDeltasPerStep;

bool startsOnSlider(QWidget* target, const QWidget* detector) {
    // The slider may be a parent of the pressed widget, so the walk goes up as far as the
    // detector.
    for (QWidget* w = target; w && w != detector; w = w->parentWidget()) {
        if (qobject_cast<QAbstractSlider*>(w))
            return true;
    }
    return false;
}
}  // namespace

MouseWheelDetector::MouseWheelDetector(QWidget* child, MouseWheelDirection mouseWheelDirection, Action onUp,
                                       Action onDown, QWidget* parent)
    : QWidget(parent),
      child_(child),
      mouseWheelDirection_(mouseWheelDirection),
      onUp_(std::move(onUp)),
      onDown_(std::move(onDown)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child_);
    watch(child_);
}

void MouseWheelDetector::watch(QObject* object) {
    // Installing the filter again on the same object only moves it to the front; it does not run
    // twice.
    object->installEventFilter(this);
    for (QObject* inner : object->children()) {
        if (inner->isWidgetType())
            watch(inner);
    }
}

// Example in the turned frame: a screen movement of (3, -5) becomes (5, 3), which is up for
// `horization` and down for `verticle`.
void MouseWheelDetector::panUpdate(QPointF movement) {
    // In the turned frame the x axis points up on screen and the y axis to the right.
    const QPointF m = quarterTurned_ ? QPointF(-movement.y(), movement.x()) : movement;
    bool up = false;
    switch (mouseWheelDirection_) {
    case MouseWheelDirection::both:
        // Whatever is not up counts as down here, so (0, 0) and (-3, 0) both step down; the other
        // modes ignore a movement with no part along their axis.
        up = m.x() > 0 || m.y() < 0;
        break;
    case MouseWheelDirection::horization:
        if (m.x() == 0)
            return;
        up = m.x() > 0;
        break;
    case MouseWheelDirection::verticle:
        if (m.y() == 0)
            return;
        up = m.y() < 0;
        break;
    }
    const Action& action = up ? onUp_ : onDown_;
    if (action)
        action();
}

bool MouseWheelDetector::event(QEvent* event) {
    // Wheel events delivered to the detector itself do not pass through its own filter.
    if (event->type() == QEvent::Wheel)
        return handleWheel(static_cast<QWheelEvent*>(event));
    return QWidget::event(event);
}

bool MouseWheelDetector::eventFilter(QObject* watched, QEvent* event) {
    // Widgets added later are watched too; the event itself still reaches its receiver.
    if (event->type() == QEvent::ChildAdded) {
        QObject* added = static_cast<QChildEvent*>(event)->child();
        if (added->isWidgetType())
            watch(added);
        return false;
    }
    if (event->type() == QEvent::Wheel)
        return handleWheel(static_cast<QWheelEvent*>(event));
    return handleMouse(watched, event);
}

QPoint takeWheelNotches(QPoint& remainder, QPoint angleDelta) {
    remainder += angleDelta;
    // Integer division rounds towards zero, so the rest keeps its sign: 80 + 60 = 140 gives one
    // notch and leaves 20, while -140 gives -1 and leaves -20.
    const QPoint notches(remainder.x() / kWheelNotch, remainder.y() / kWheelNotch);
    remainder -= notches * kWheelNotch;
    return notches;
}

bool MouseWheelDetector::handleWheel(QWheelEvent* wheel) {
    // Accepted and reported as handled, so the event does not scroll a parent as well.
    wheel->accept();
    // The wheel and the trackpad report how the content would scroll; the pan follows the fingers,
    // which is the other way, unless the platform has already inverted the deltas (natural scrolling).
    if (!wheel->pixelDelta().isNull()) {
        const QPointF delta(wheel->pixelDelta());
        panUpdate(wheel->inverted() ? delta : -delta);
        return true;
    }
    const QPoint notches = takeWheelNotches(wheelRemainder_, wheel->angleDelta());
    const int notchesX = notches.x();
    const int notchesY = notches.y();
    for (int i = 0; i < std::abs(notchesX); ++i)
        panUpdate(QPointF(notchesX > 0 ? -kWheelNotch : kWheelNotch, 0));
    // A wheel turned forward has a positive y, which becomes dy = -120, an up step.
    for (int i = 0; i < std::abs(notchesY); ++i)
        panUpdate(QPointF(0, notchesY > 0 ? -kWheelNotch : kWheelNotch));
    return true;
}

bool MouseWheelDetector::handleMouse(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* target = qobject_cast<QWidget*>(watched);
        // Only a left press off a slider can become a pan; the press still reaches the child, so a
        // plain click works.
        dragging_ = mouse->button() == Qt::LeftButton && !startsOnSlider(target, this);
        panning_ = false;
        pressTarget_ = target;
        pressGlobal_ = lastGlobal_ = mouse->globalPosition();
        return false;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!dragging_ || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPointF global = mouse->globalPosition();
        if (!panning_) {
            if ((global - pressGlobal_).manhattanLength() < QApplication::startDragDistance())
                return false;
            panning_ = true;
            // The pan takes the drag over: a pressed arrow is released without a click.
            if (auto* button = qobject_cast<QAbstractButton*>(pressTarget_.data()))
                button->setDown(false);
        }
        // On the first update `lastGlobal_` still holds the press point, so the distance moved
        // before the pan began is included.
        panUpdate(global - lastGlobal_);
        lastGlobal_ = global;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const bool wasPanning = panning_;
        dragging_ = panning_ = false;
        // The release that ends a pan is swallowed; any other goes on to the child.
        return wasPanning;
    }
    default:
        return false;
    }
}

}  // namespace dsp_panel
