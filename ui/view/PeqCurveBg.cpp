#include "ui/view/PeqCurveBg.h"

#include "ui/view/ZOVuveDor.h"

#include <QPainter>

namespace dsp_panel {

PeqCurveBg::PeqCurveBg(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PeqCurveBg::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (cache_.size() != pixels || cacheScale_ != ZOVuveDor::scale()) {
        cache_ = QPixmap(pixels);
        cache_.setDevicePixelRatio(ratio);
        cache_.fill(Qt::black);
        QPainter painter(&cache_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font());
        painter_.paint(painter, size());
        cacheScale_ = ZOVuveDor::scale();
    }
    QPainter(this).drawPixmap(0, 0, cache_);
}

}  // namespace dsp_panel
