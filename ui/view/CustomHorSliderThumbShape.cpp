/*
 * Sizes the dynamics slider's thumb to the frame and draws it there, keeping the picture's
 * proportions.
 */
#include "ui/view/CustomHorSliderThumbShape.h"

#include "ui/view/DesignScale.h"

#include <QPainter>

#include <algorithm>

namespace dsp_panel {

QSizeF CustomHorSliderThumbShape::sizeIn(QSizeF frame) const {
    if (picture_.isNull())
        return {};
    // The picture's size is its size in design pixels.
    const QSizeF design = QSizeF(picture_.size()) / picture_.devicePixelRatio() * px(1);
    const double aspect = design.height() / design.width();
    // The tightest of three limits wins. At scale 1, a 60 x 30 picture in a 300 x 40 frame gives
    // min(60, 39, 80) = 39, so the thumb is 39 x 19.5.
    const double length = std::min({design.width(), frame.width() * kShareOfLength, frame.height() / aspect});
    return {length, length * aspect};
}

void CustomHorSliderThumbShape::paint(QPainter& painter, QPointF centre, QSizeF frame) const {
    if (picture_.isNull())
        return;
    const QSizeF size = sizeIn(frame);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size), picture_);
    painter.restore();
}

}  // namespace dsp_panel
