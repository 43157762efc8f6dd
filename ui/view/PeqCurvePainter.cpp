#include "ui/view/PeqCurvePainter.h"

#include "ui/util/EqCurveUtil.h"
#include "ui/view/PeqPlotArea.h"

#include <QPainter>

#include <algorithm>

namespace dsp_panel {

PeqCurvePainter::PeqCurvePainter(const PeqList& bands) : bands_(bands), mPaint_(QColor(0x9C, 0x00, 0x08), 1.5) {}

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

QPainterPath PeqCurvePainter::curvePath(const std::vector<QPointF>& points, double height) {
    QPainterPath path;
    if (points.empty())
        return path;
    path.moveTo(points.front());
    bool below = false;
    bool above = false;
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
            path.quadTo(p, points[i + 1]);
        } else {
            above = true;
        }
    }
    return path;
}

void PeqCurvePainter::paint(QPainter& painter, QSizeF size) const {
    const PeqPlotArea area(size);
    painter.strokePath(curvePath(calculateXY(bands_, area), size.height()), mPaint_);
}

}  // namespace dsp_panel
