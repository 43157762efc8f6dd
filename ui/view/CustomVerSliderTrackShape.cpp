/*
 * Places the gain slider's track picture and the thumb's travel along it, both from the same
 * picture length, so the two stay aligned.
 */
#include "ui/view/CustomVerSliderTrackShape.h"

#include "ui/util/VerSliderParams.h"

#include <QPainter>

namespace dsp_panel {

SliderTravel CustomVerSliderTrackShape::travel(QSizeF frame, QSizeF) const {
    const double length = VerSliderParams::pictureLength(frame.height());
    const double unit = VerSliderParams::unit(frame.height());
    const double pictureStart = (frame.width() - length) / 2;
    // With a width of 300, a picture length of 200 and a unit of 10, the picture starts at 50 and
    // the thumb's centre runs from 60 to 240.
    return {pictureStart + unit, pictureStart + length - unit, frame.height() / 2};
}

void CustomVerSliderTrackShape::paint(QPainter& painter, QSizeF frame, QSizeF) const {
    if (picture_.isNull())
        return;
    const double thickness = frame.height();
    const double length = VerSliderParams::pictureLength(thickness);
    const QRectF target((frame.width() - length) / 2, (1 - VerSliderParams::pictureShare) / 2 * thickness, length,
                        VerSliderParams::pictureShare * thickness);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture_);
    painter.restore();
}

}  // namespace dsp_panel
