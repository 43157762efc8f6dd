/*
 * Chooses a place for a readout near its marker, keeping it off the marker and the obstacles where
 * it can. Four places around the marker are tried in order of preference, then places along the
 * plot's edges, and failing those the least covered of the four is taken. A place is free when it
 * lies inside the plot and its covered area is exactly 0, so touching an obstacle's edge is
 * allowed.
 */
#include "ui/view/ReadoutPlacement.h"

#include <QLineF>

#include <algorithm>
#include <limits>
#include <optional>

namespace dsp_panel {
namespace {

// `rect` moved the least that puts it inside `plot` (its top left corner when it is larger).
QRectF slidInside(QRectF rect, const QRectF& plot) {
    // The max comes last, so a rectangle wider than the plot starts at the left edge and sticks
    // out on the right. In a plot from 0 to 100, a width of 30 at 85 moves to 70.
    rect.moveLeft(std::max(plot.left(), std::min(rect.left(), plot.right() - rect.width())));
    rect.moveTop(std::max(plot.top(), std::min(rect.top(), plot.bottom() - rect.height())));
    return rect;
}

bool inside(const QRectF& rect, const QRectF& plot) {
    return rect.left() >= plot.left() && rect.top() >= plot.top() && rect.right() <= plot.right() &&
           rect.bottom() <= plot.bottom();
}

double coveredArea(const QRectF& rect, const ReadoutScene& scene, const QRectF& ownMarker) {
    double area = 0;
    const auto add = [&](const QRectF& other) {
        // Rectangles that do not overlap have an empty intersection and add 0. Where obstacles
        // overlap each other, the shared part counts more than once.
        const QRectF common = rect.intersected(other);
        area += common.width() * common.height();
    };
    add(ownMarker);
    for (const QRectF& obstacle : scene.obstacles)
        add(obstacle);
    return area;
}

}  // namespace

QRectF placeReadout(const ReadoutScene& scene) {
    const QPointF c = scene.centre;
    const double r = scene.radius;
    const double w = scene.size.width();
    const double h = scene.size.height();
    // Beside the marker the readout keeps a little more room than above or below, where its lines
    // already leave some.
    const double side = r * 1.3;
    const QRectF ownMarker(c.x() - r, c.y() - r, 2 * r, 2 * r);

    const QRectF below(c.x() - w / 2, c.y() + r, w, h);
    const QRectF above(c.x() - w / 2, c.y() - r - h, w, h);
    const QRectF right(c.x() + side, c.y() - h / 2, w, h);
    const QRectF left(c.x() - side - w, c.y() - h / 2, w, h);
    std::vector<QRectF> beside = scene.preferBelow ? std::vector<QRectF>{below, above, right, left}
                                                   : std::vector<QRectF>{above, below, right, left};
    // Sliding can push a candidate back over its own marker, which is why coveredArea() counts the
    // marker too.
    for (QRectF& candidate : beside)
        candidate = slidInside(candidate, scene.plot);

    const auto free = [&](const QRectF& rect) {
        return inside(rect, scene.plot) && coveredArea(rect, scene, ownMarker) == 0;
    };
    for (const QRectF& candidate : beside) {
        if (free(candidate))
            return candidate;
    }

    // Along the plot's edges, in small steps: the free place nearest to the marker.
    std::optional<QRectF> best;
    double bestDistance = std::numeric_limits<double>::max();
    const auto consider = [&](const QRectF& rect) {
        if (!free(rect))
            return;
        const double distance = QLineF(rect.center(), c).length();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = rect;
        }
    };
    const QRectF& plot = scene.plot;
    // At least 1, since a step of 0 for an empty readout would never end the loop.
    const double stepX = std::max(1.0, w / 8);
    const double stepY = std::max(1.0, h / 8);
    for (double x = plot.left(); x + w <= plot.right(); x += stepX) {
        consider(QRectF(x, plot.top(), w, h));
        consider(QRectF(x, plot.bottom() - h, w, h));
    }
    for (double y = plot.top(); y + h <= plot.bottom(); y += stepY) {
        consider(QRectF(plot.left(), y, w, h));
        consider(QRectF(plot.right() - w, y, w, h));
    }
    if (best)
        return *best;

    // Of equally covered candidates the first is taken, so the preferred side wins a tie.
    return *std::min_element(beside.begin(), beside.end(), [&](const QRectF& a, const QRectF& b) {
        return coveredArea(a, scene, ownMarker) < coveredArea(b, scene, ownMarker);
    });
}

}  // namespace dsp_panel
