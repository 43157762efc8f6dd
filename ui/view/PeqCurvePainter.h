#pragma once

#include "ui/model/Coeff.h"
#include "ui/model/Peq.h"

#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QSizeF>

#include <vector>

class QPainter;

namespace dsp_panel {

class PeqPlotArea;

// The combined response of all bands, drawn over the evaluation grid in quadratic segments. The curve
// stops where the response leaves the area and restarts on the edge where it comes back; it is
// clipped to the plot rectangle, and each stretch beyond +12 dB or -24 dB gets an arrow on that edge.
class PeqCurvePainter {
public:
    // `bands` is the controller's own list, read at paint time.
    explicit PeqCurvePainter(const PeqList& bands);

    void paint(QPainter& painter, QSizeF size) const;

    // One point per grid frequency: x of the frequency, y of the response in dB clamped to 0 .. height.
    static std::vector<QPointF> calculateXY(const PeqList& bands, const PeqPlotArea& area);
    // The same for any cascade of sections.
    static std::vector<QPointF> calculateXY(const std::vector<Coeff>& sections, const PeqPlotArea& area);
    // The curve through `points`, for an area `height` high.
    static QPainterPath curvePath(const std::vector<QPointF>& points, double height);

    // Where the curve leaves the plot rectangle through its top or bottom edge: one mark per stretch
    // outside, at the x where that stretch lies farthest out.
    struct EdgeMark {
        double x;
        bool above;
        bool operator==(const EdgeMark&) const = default;
    };
    static std::vector<EdgeMark> edgeMarks(const std::vector<QPointF>& points, const PeqPlotArea& area);

private:
    const PeqList& bands_;
    QPen mPaint_;
};

}  // namespace dsp_panel
