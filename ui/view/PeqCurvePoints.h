#pragma once

#include "device/DeviceFacts.h"
#include "ui/controller/BaseController.h"
#include "ui/view/PeqCurvePointPainter.h"

#include <QLineF>
#include <QWidget>

#include <vector>

namespace dsp_panel {

class PeqController;

// The 31 band markers, band 0 first so that a later marker lies over an earlier one, and over them all
// the selected band's readout, placed clear of the other markers. The markers are rebuilt from the
// controller on every notification and repainted only when one of them changed.
class PeqCurvePoints : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBandCount = z83::device::kBandCount;

    explicit PeqCurvePoints(PeqController& controller, QWidget* parent = nullptr);

    void setRange(GraphRange range);

    const std::vector<PeqCurvePointPainter>& markers() const { return markers_; }
    // Where the selected band's readout stands now; empty when no band is selected.
    QRectF readoutRect() const;
    // What the marker of band `index` covers now: its circle and its number.
    QRectF markerRect(int index) const;
    // A readout that had to stand away from its marker is tied to it by a thin line, from the marker's
    // rim to the readout's nearest point; none (a null line) while it stands beside its marker.
    QLineF leaderLine() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    const PeqCurvePointPainter* selectedMarker() const;

    PeqController& controller_;
    std::vector<PeqCurvePointPainter> markers_;
    GraphRange range_;
    BaseController::Subscription subscription_;
};

}  // namespace dsp_panel
