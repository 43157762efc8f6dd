/*
 * Draws the gain slider's thumb in a box set by the slider's thickness alone, so the picture is
 * stretched to 2:1 whatever its own proportions.
 */
#include "ui/view/CustomVerSliderThumbShape.h"

#include "ui/util/VerSliderParams.h"

#include <QPainter>

namespace dsp_panel {

void CustomVerSliderThumbShape::paint(QPainter& painter, QPointF centre, QSizeF frame) const {
    if (picture_.isNull())
        return;
    const double unit = VerSliderParams::unit(frame.height());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(centre.x() - 2 * unit, centre.y() - unit, 4 * unit, 2 * unit), picture_);
    painter.restore();
}

}  // namespace dsp_panel
