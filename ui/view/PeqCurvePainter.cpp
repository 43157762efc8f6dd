#include "ui/view/PeqCurvePainter.h"

#include "ui/util/EqCurveUtil.h"
#include "ui/view/PeqPlotArea.h"

#include <QPainter>

#include <algorithm>
#include <optional>

namespace dsp_panel {

namespace {
const QPen kCurvePen(QColor(0x9C, 0x00, 0x08), 1.5);
}

// Only a reference is stored, so the list must outlive the painter; a change to the bands shows up
// at the next shape().
PeqCurvePainter::PeqCurvePainter(const PeqList& bands) : bands_(bands) {}

std::vector<QPointF> PeqCurvePainter::calculateXY(const PeqList& bands, const PeqPlotArea& area) {
    return calculateXY(EqCurveUtil::sectionsOf(bands), area);
}

std::vector<QPointF> PeqCurvePainter::calculateXY(const std::vector<Coeff>& sections, const PeqPlotArea& area) {
    const ResponseGrid& grid = EqCurveUtil::evaluationGrid();
    const std::vector<double> db = EqCurveUtil::getMultiFreq(sections, grid);
    std::vector<QPointF> points;
    points.reserve(db.size());
    for (size_t i = 0; i < db.size(); ++i) {
        // An exact notch (-inf dB) lands on the bottom edge.
        const double y = std::clamp(area.yOfGain(db[i]), 0.0, area.height());
        points.emplace_back(area.xOfFreq(grid.frequencies()[i]), y);
    }
    return points;
}

// Relies on calculateXY() having clamped y: a point outside the area sits exactly on 0 or on
// `height`, and those two values mark the gaps. `height` is the whole area's, not the plot's, so
// the curve runs past the plot edge and draw() clips it there.
QPainterPath PeqCurvePainter::curvePath(const std::vector<QPointF>& points, double height) {
    QPainterPath path;
    if (points.empty())
        return path;
    path.moveTo(points.front());
    bool below = false;
    bool above = false;
    // Each step draws from a point to its successor, so the last point only serves as an end. The
    // segment leaving the last inside point still reaches the edge, because its end is the first
    // clamped point.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const QPointF& p = points[i];
        if (p.y() >= height) {
            below = true;
        } else if (p.y() > 0) {
            if (below) {
                path.moveTo(p.x(), height);
                below = false;
            } else if (above) {
                path.moveTo(p.x(), 0);
                above = false;
            }
            // Normally the path already stands at p, so start and control point coincide and the
            // segment is straight. After a re-entry move it starts on the edge instead, and p
            // bends it towards the next point.
            path.quadTo(p, points[i + 1]);
        } else {
            above = true;
        }
    }
    return path;
}

std::vector<PeqCurvePainter::EdgeMark> PeqCurvePainter::edgeMarks(const std::vector<QPointF>& points,
                                                                  const PeqPlotArea& area) {
    // How far beyond its edge a point lies (0 or less: inside). A curve that only touches the edge, such as
    // a sum of doubles a hair over the range's top, is not beyond it.
    constexpr double kTouchPx = 0.5;
    const auto beyond = [&](const QPointF& p, bool above) {
        return (above ? area.top() - p.y() : p.y() - area.bottom()) - kTouchPx;
    };
    std::vector<EdgeMark> marks;
    // The stretch outside being followed: its edge, how far out it goes, and the first and last x
    // at that distance (the curve is clamped, so a high peak is a flat run on the widget's edge).
    struct Stretch {
        bool above;
        double farthest;
        double firstX;
        double lastX;
    };
    std::optional<Stretch> stretch;
    const auto close = [&] {
        if (stretch)
            marks.push_back({(stretch->firstX + stretch->lastX) / 2, stretch->above});
        stretch.reset();
    };
    for (const QPointF& p : points) {
        const bool above = beyond(p, true) > 0;
        const bool below = beyond(p, false) > 0;
        if (!above && !below) {
            close();
            continue;
        }
        if (stretch && stretch->above != above)
            close();
        const double distance = beyond(p, above);
        if (!stretch)
            stretch = Stretch{above, distance, p.x(), p.x()};
        else if (distance > stretch->farthest)
            *stretch = Stretch{above, distance, p.x(), p.x()};
        else if (distance == stretch->farthest)
            stretch->lastX = p.x();
    }
    close();
    return marks;
}

std::vector<QPainterPath> PeqCurvePainter::pieces(const QPainterPath& path, int segments) {
    std::vector<QPainterPath> result;
    QPainterPath piece;
    int inPiece = 0;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            // Successive moves must not produce empty pieces, so a piece is stored only once it
            // holds a segment.
            if (inPiece > 0)
                result.push_back(piece);
            piece = QPainterPath(e);
            inPiece = 0;
            continue;
        }
        // The cut waits for the next segment, so an exact multiple leaves no empty tail: 16
        // segments at 8 each give two pieces, 20 give 8, 8 and 4.
        if (inPiece == segments) {
            result.push_back(piece);
            piece = QPainterPath(piece.currentPosition());
            inPiece = 0;
        }
        if (e.isLineTo()) {
            piece.lineTo(e);
        } else {
            // A curve element is followed by its two data elements (Qt keeps quadratics as cubics).
            piece.cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
            i += 2;
        }
        ++inPiece;
    }
    if (inPiece > 0)
        result.push_back(piece);
    return result;
}

PeqCurvePainter::Shape PeqCurvePainter::shape(QSizeF size, GraphRange range) const {
    const PeqPlotArea area(size, range);
    const std::vector<QPointF> points = calculateXY(bands_, area);
    return {pieces(curvePath(points, size.height())), edgeMarks(points, area)};
}

void PeqCurvePainter::stroke(QPainter& painter, const std::vector<QPainterPath>& pieces) {
    for (const QPainterPath& piece : pieces)
        painter.strokePath(piece, kCurvePen);
}

void PeqCurvePainter::draw(QPainter& painter, QSizeF size, const Shape& shape) {
    const PeqPlotArea area(size);
    const QRectF plot(QPointF(area.left(), area.top()), QPointF(area.right(), area.bottom()));
    painter.save();
    painter.setClipRect(plot);
    stroke(painter, shape.pieces);
    painter.restore();

    // A small arrow on the edge, pointing out of the plot, where the response goes beyond it.
    const double half = std::max(4.0, size.height() / 90);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kCurvePen.color());
    for (const EdgeMark& mark : shape.marks) {
        const double edge = mark.above ? plot.top() : plot.bottom();
        const double inward = mark.above ? 1.6 * half : -1.6 * half;
        const QPointF arrow[] = {{mark.x, edge}, {mark.x - half, edge + inward}, {mark.x + half, edge + inward}};
        painter.drawPolygon(arrow, 3);
    }
    painter.restore();
}

void PeqCurvePainter::paint(QPainter& painter, QSizeF size, GraphRange range) const {
    draw(painter, size, shape(size, range));
}

}  // namespace dsp_panel
