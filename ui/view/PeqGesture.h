#pragma once

#include "ui/model/Peq.h"
#include "ui/util/GraphRange.h"

#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;

namespace dsp_panel {

// The graph's gesture layer: it lies over the whole graph and turns pointer gestures and keys into band
// edits. A mouse press near a marker selects that band and dragging moves it (gain in 0.2 dB steps,
// frequency along the ladder); a trackpad's two-finger vertical pan steps the selected band's gain; a
// mouse wheel over a marker steps that band's gain, one step per notch. Where markers lie on one another
// the selected band is the one a press or the wheel takes, else the lowest band there. Over the plot
// it shows the frequency under the pointer and the curve's gain there.
//
// It is one stop of the Tab chain: it takes the focus (a click or Tab) and then draws a ring around the
// plot. With the focus, Left and Right move the selected band one rung of the frequency ladder (ten
// with Shift), Up and Down one gain step (PageUp and PageDown ten), + and - one rung of the Q ladder,
// ] and [ select the next and the previous band. Arrow keys stop here; Tab moves on.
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

    // The gains the graph spans now; the drag's pixels map to gains through it.
    void setRange(GraphRange range);
    GraphRange range() const { return range_; }

    // "1.25 kHz  +3.4 dB": the readout under the pointer.
    static QString pointerReadoutText(double freq, double gain);
    // What it says now, empty while the pointer is away from the plot.
    QString pointerReadout() const;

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
    void leaveEvent(QEvent* event) override;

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
    // ] and [: the next or the previous band, none past the ends.
    void selectNeighbour(bool next);
    // The frequency and the curve's gain under `position`, none outside the plot.
    struct PointerValue {
        double freq;
        double gain;
        QPointF onCurve;
    };
    std::optional<PointerValue> pointerValue(QPointF position) const;
    void paintPointerReadout(QPainter& painter, const PointerValue& value) const;
    // Whether the graph's keys use `key`.
    static bool isGraphKey(const QKeyEvent& key);

    const PeqList& bands_;
    std::function<int()> selectIndex_;
    OnGainAndFreq onGainAndFreq_;
    OnSelect onSelect_;
    OnQ onQ_;
    int dragIndex_ = -1;
    PointerKind pointerKind_ = PointerKind::none;
    GraphRange range_;
    // Where the pointer hovers over the graph, none when it is elsewhere.
    std::optional<QPointF> hover_;
    // Wheel turns short of a notch, kept while the wheel stays over the same band, and where the last
    // turn was.
    QPoint wheelRemainder_;
    int wheelIndex_ = -1;
    QPointF wheelPosition_;
};

}  // namespace dsp_panel
