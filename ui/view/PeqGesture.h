#pragma once

#include "ui/model/Peq.h"

#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <functional>

namespace dsp_panel {

// The graph's gesture layer: it lies over the whole graph and turns pointer gestures and keys into band
// edits. A mouse press near a marker selects that band and dragging moves it (gain in 0.2 dB steps,
// frequency along the ladder); a trackpad's two-finger vertical pan steps the selected band's gain; a
// mouse wheel over a marker steps that band's gain, one step per notch.
//
// It takes the focus (a click or Tab) and then draws a ring around the plot. With the focus, Left and
// Right move the selected band one rung of the frequency ladder (ten with Shift), Up and Down one gain
// step (PageUp and PageDown ten), + and - one rung of the Q ladder; Tab and Shift+Tab select the next
// and the previous band, and leave the graph past the last and the first. Arrow keys stop here.
class PeqGesture : public QWidget {
    Q_OBJECT
public:
    enum class PointerKind { none, mouse, trackpad };
    using OnGainAndFreq = std::function<void(int index, double gain, double freq)>;
    using OnSelect = std::function<void(int index)>;
    using OnQ = std::function<void(int index, double q)>;

    // `bands` is the controller's list (read only); `selectIndex` tells the selected band when a trackpad
    // step or a key happens.
    PeqGesture(const PeqList& bands, std::function<int()> selectIndex, OnGainAndFreq onGainAndFreq, OnSelect onSelect,
               OnQ onQ, QWidget* parent = nullptr);

    int dragIndex() const { return dragIndex_; }

    // The band a press at `position` picks, or -1.
    int getMoveStartIndex(QPointF position) const;
    // Moves band `index` to the gain and ladder frequency under `position`, clamped to the plot.
    void updateMoveGainFreq(int index, QPointF position);
    // Steps band `index`'s gain by 0.2 dB, within -24 .. +12 dB; the frequency stays.
    void _updateGainOfIndex(int index, bool up);  // NOLINT(readability-identifier-naming): the design's name

signals:
    // A mouse drag of a band begins (press on a band) and ends (release): the editing history makes the
    // whole drag one step.
    void dragStarted();
    void dragFinished();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Geometry;
    Geometry geometry() const;

    void panStart(PointerKind kind, QPointF position);
    void panEnd();
    // The selected band, or none when the selection is no band.
    const Peq* selectedBand() const;
    // Move the selected band by gain steps, or by rungs of the frequency or the Q ladder; a value on no
    // rung goes to the nearest rung on the way.
    void stepGain(int steps);
    void stepFreq(int rungs);
    void stepQ(int rungs);
    // Tab and Shift+Tab: true when another band was selected, false when the focus may leave.
    bool selectNeighbour(bool next);
    // Whether the graph's keys use `key`.
    static bool isGraphKey(const QKeyEvent& key);

    const PeqList& bands_;
    std::function<int()> selectIndex_;
    OnGainAndFreq onGainAndFreq_;
    OnSelect onSelect_;
    OnQ onQ_;
    int dragIndex_ = -1;
    PointerKind pointerKind_ = PointerKind::none;
    // Wheel turns short of a notch, kept while the wheel stays over the same band.
    QPoint wheelRemainder_;
    int wheelIndex_ = -1;
};

}  // namespace dsp_panel
