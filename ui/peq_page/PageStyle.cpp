/*
 * Derives text sizes from design pixels and paints the main screen's two rounded box styles
 * through one shared helper.
 */
#include "ui/peq_page/PageStyle.h"

#include "ui/view/DesignScale.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace dsp_panel::page_style {

QFont font(const QFont& base, double designPx) {
    QFont result = base;
    result.setPixelSize(textPx(designPx));
    return result;
}

int menuTextPixels(double scale, int floorPx) {
    // With kMenuTextPx at 18 and a floor of 13, scale 1.5 gives 27, while scale 0.5 gives 9 and is
    // raised to 13.
    return std::max(floorPx, static_cast<int>(std::lround(kMenuTextPx * scale)));
}

namespace {
void paintBox(QPainter& painter, const QRect& rect, const QColor& colour, double radiusPx) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const double radius = px(radiusPx);
    // The half-pixel inset keeps the antialiased edge inside `rect`.
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
}  // namespace

void paintGreyBox(QPainter& painter, const QRect& rect) {
    paintBox(painter, rect, kGreyBox, 6);
}

void paintDarkBox(QPainter& painter, const QRect& rect) {
    paintBox(painter, rect, kDarkBox, 12);
}

}  // namespace dsp_panel::page_style
