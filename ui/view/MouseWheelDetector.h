#pragma once

#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace dsp_panel {

enum class MouseWheelDirection { both, horization, verticle };

// Adds a wheel event's `angleDelta` to `remainder` and takes out the whole notches it now holds (a
// notch is QWheelEvent::DefaultDeltasPerStep), signed as Qt signs them: a high-resolution wheel sends
// parts of a notch, which add up before they count.
QPoint takeWheelNotches(QPoint& remainder, QPoint angleDelta);

// Covers a control or a slider and turns pan updates over it into up and down steps, one step per
// update, judged by the update's movement (dx to the right, dy downwards):
//   both: up when dx > 0 or dy < 0, otherwise down;
//   horization: up when dx > 0, down when dx < 0;
//   verticle: up when dy < 0, down when dy > 0.
// Pan updates are mouse drags across it (after the platform's drag distance; a drag that starts on
// a slider belongs to the slider), trackpad scrolls with pixel deltas (one update per event, moving
// the way the content would scroll), and mouse wheel notches (one update per notch).
class MouseWheelDetector : public QWidget {
    Q_OBJECT

public:
    using Action = std::function<void()>;

    MouseWheelDetector(QWidget* child, MouseWheelDirection mouseWheelDirection, Action onUp, Action onDown,
                       QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    MouseWheelDirection mouseWheelDirection() const { return mouseWheelDirection_; }

    // Movement is read in a frame turned a quarter turn anticlockwise: the frame's x axis points up
    // on screen, so along the track of a slider turned that way.
    void setQuarterTurned(bool turned) { quarterTurned_ = turned; }

    // One pan update with the movement given in screen terms.
    void panUpdate(QPointF movement);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void watch(QObject* object);
    bool handleWheel(class QWheelEvent* wheel);
    bool handleMouse(QObject* watched, QEvent* event);

    QWidget* child_;
    MouseWheelDirection mouseWheelDirection_;
    Action onUp_;
    Action onDown_;
    bool quarterTurned_ = false;
    QPoint wheelRemainder_;
    // The drag in progress: where it was pressed and last seen, whether it has become a pan.
    QPointer<QWidget> pressTarget_;
    QPointF lastGlobal_;
    QPointF pressGlobal_;
    bool dragging_ = false;
    bool panning_ = false;
};

}  // namespace dsp_panel
