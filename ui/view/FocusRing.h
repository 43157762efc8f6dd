#pragma once

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QRectF>

namespace dsp_panel {

// The ring every focused control of the panel draws around itself, so keyboard users see where
// they are on the dark screens.
inline const QColor kFocusRingColour{0x4D, 0xA3, 0xFF};

inline void paintFocusRing(QPainter& painter, const QRectF& rect, double radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kFocusRingColour, 2));
    painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), radius, radius);
    painter.restore();
}

}  // namespace dsp_panel
