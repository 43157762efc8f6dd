#pragma once

#include "ui/model/Coeff.h"
#include "ui/model/Peq.h"
#include "ui/util/GraphRange.h"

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
// clipped to the plot rectangle, and each stretch beyond the range's top or bottom gets an arrow on that
// edge (the graph widens its range to the curve, so that happens only beyond the widest range).
class PeqCurvePainter {
public:
    // `bands` is the controller's own list, read at paint time.
    explicit PeqCurvePainter(const PeqList& bands);

    void paint(QPainter& painter, QSizeF size, GraphRange range = graph_range::kDefault) const;

    // Where the curve leaves the plot rectangle through its top or bottom edge: one mark per stretch
    // outside, at the x where that stretch lies farthest out.
    struct EdgeMark {
        double x;
        bool above;
        bool operator==(const EdgeMark&) const = default;
    };
    // What paint() draws for one size, ready to draw again: a widget keeps it between frames.
    struct Shape {
        std::vector<QPainterPath> pieces;
        std::vector<EdgeMark> marks;
    };
    Shape shape(QSizeF size, GraphRange range = graph_range::kDefault) const;
    // Draws `shape`, computed for an area of `size`: the curve clipped to the plot, and the edge arrows.
    static void draw(QPainter& painter, QSizeF size, const Shape& shape);
    // Strokes the pieces in the curve's pen.
    static void stroke(QPainter& painter, const std::vector<QPainterPath>& pieces);

    // One point per grid frequency: x of the frequency, y of the response in dB clamped to 0 .. height.
    static std::vector<QPointF> calculateXY(const PeqList& bands, const PeqPlotArea& area);
    // The same for any cascade of sections.
    static std::vector<QPointF> calculateXY(const std::vector<Coeff>& sections, const PeqPlotArea& area);
    // The curve through `points`, for an area `height` high.
    static QPainterPath curvePath(const std::vector<QPointF>& points, double height);
    // `path` cut into consecutive pieces of at most `segments` segments, each starting where the one
    // before ended. The rasteriser's work grows with the area a path spans: small pieces along the
    // curve paint several times faster than one path across the whole graph.
    static std::vector<QPainterPath> pieces(const QPainterPath& path, int segments = kSegmentsPerPiece);

    static constexpr int kSegmentsPerPiece = 8;

    static std::vector<EdgeMark> edgeMarks(const std::vector<QPointF>& points, const PeqPlotArea& area);

private:
    const PeqList& bands_;
};

}  // namespace dsp_panel
