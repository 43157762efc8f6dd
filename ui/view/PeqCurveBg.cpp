/*
 * Paints the graph's background from a kept image, rendered again when the device-pixel size, the
 * design scale or the range differs from the one it was made for.
 */
#include "ui/view/PeqCurveBg.h"

#include "ui/view/DesignScale.h"

#include <QPainter>

namespace dsp_panel {

PeqCurveBg::PeqCurveBg(QWidget* parent) : QWidget(parent) {
    // The image is filled opaquely, so Qt need not erase the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PeqCurveBg::setRange(GraphRange range) {
    if (range_ == range)
        return;
    range_ = range;
    update();
}

void PeqCurveBg::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (cache_.size() != pixels || cacheScale_ != DesignScale::scale() || cacheRange_ != range_) {
        cache_ = painter_.render(size(), ratio, font(), range_);
        cacheScale_ = DesignScale::scale();
        cacheRange_ = range_;
    }
    QPainter(this).drawImage(0, 0, cache_);
}

}  // namespace dsp_panel
