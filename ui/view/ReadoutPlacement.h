#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <vector>

namespace dsp_panel {

// What the selected band's readout on the graph has to fit among.
struct ReadoutScene {
    QRectF plot;     // the readout stays inside it
    QPointF centre;  // the selected marker's centre
    double radius;   // the selected marker's radius
    QSizeF size;     // the readout's laid-out size
    // A raised band reads best with its readout below the marker, the others above it.
    bool preferBelow;
    // The other markers, each with its number.
    std::vector<QRectF> obstacles;
};

// Where the readout goes: the first of below/above (in the preferred order), right and left of the
// marker that stays inside the plot (slid along that side when it would stick out) and covers no
// other marker and not its own; else the free place along the plot's edges nearest to the marker;
// else, on a plot with no free place, the side that covers the least.
QRectF placeReadout(const ReadoutScene& scene);

}  // namespace dsp_panel
