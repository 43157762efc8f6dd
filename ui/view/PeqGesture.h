#pragma once

#include "ui/model/Peq.h"

#include <QPointF>
#include <QWidget>

#include <functional>

namespace dsp_panel {

// The graph's gesture layer: it lies over the whole graph, draws nothing and turns pointer gestures into
// band edits. A mouse press near a marker selects that band and dragging moves it (gain in 0.2 dB steps,
// frequency along the ladder); a trackpad's two-finger vertical pan steps the selected band's gain.
class PeqGesture : public QWidget {
    Q_OBJECT
public:
    enum class PointerKind { none, mouse, trackpad };
    using OnGainAndFreq = std::function<void(int index, double gain, double freq)>;
    using OnSelect = std::function<void(int index)>;

    // `bands` is the controller's list (read only); `selectIndex` tells the selected band when a trackpad
    // step happens.
    PeqGesture(const PeqList& bands, std::function<int()> selectIndex, OnGainAndFreq onGainAndFreq, OnSelect onSelect,
               QWidget* parent = nullptr);

    int dragIndex() const { return dragIndex_; }

    // The band a press at `position` picks, or -1.
    int getMoveStartIndex(QPointF position) const;
    // Moves band `index` to the gain and ladder frequency under `position`, clamped to the plot.
    void updateMoveGainFreq(int index, QPointF position);
    // Steps band `index`'s gain by 0.2 dB, within -24 .. +12 dB; the frequency stays.
    void _updateGainOfIndex(int index, bool up);

signals:
    // A mouse drag of a band begins (press on a band) and ends (release): the editing history makes the
    // whole drag one step.
    void dragStarted();
    void dragFinished();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Geometry;
    Geometry geometry() const;

    void panStart(PointerKind kind, QPointF position);
    void panEnd();

    const PeqList& bands_;
    std::function<int()> selectIndex_;
    OnGainAndFreq onGainAndFreq_;
    OnSelect onSelect_;
    int dragIndex_ = -1;
    PointerKind pointerKind_ = PointerKind::none;
};

}  // namespace dsp_panel
