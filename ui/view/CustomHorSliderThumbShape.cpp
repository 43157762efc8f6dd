#include "ui/view/CustomHorSliderThumbShape.h"

#include <QPainter>

namespace dsp_panel {

QSizeF CustomHorSliderThumbShape::preferredSize() const {
    return picture_.isNull() ? QSizeF() : QSizeF(picture_.size()) / picture_.devicePixelRatio();
}

void CustomHorSliderThumbShape::paint(QPainter& painter, QPointF centre, QSizeF) const {
    if (picture_.isNull())
        return;
    const QSizeF size = preferredSize();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size), picture_);
    painter.restore();
}

}  // namespace dsp_panel
