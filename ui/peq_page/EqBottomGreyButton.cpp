/*
 * Draws a text button over the shared grey box and runs a callback when clicked. Painting goes
 * from back to front: box, pressed tint, text, focus ring. Its size comes from the font and the
 * design scale, so a rebuild event renews the font and then the layout.
 */
#include "ui/peq_page/EqBottomGreyButton.h"

#include "ui/peq_page/PageStyle.h"
#include "ui/view/DesignScale.h"
#include "ui/view/FocusRing.h"
#include "ui/view/RebuildEvent.h"

#include <QFontMetrics>
#include <QPainter>

namespace dsp_panel {

EqBottomGreyButton::EqBottomGreyButton(const QString& text, std::function<void()> onPressed, QWidget* parent)
    : QAbstractButton(parent) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFont(page_style::font(font(), 19));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    // The callback may be empty, in which case a click does nothing.
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
}

void EqBottomGreyButton::setTextColor(const QColor& colour) {
    if (colour == textColor_)
        return;
    textColor_ = colour;
    update();
}

QSize EqBottomGreyButton::sizeHint() const {
    const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
    // The box width is the minimum. If px(24) is 24, a text 100 wide asks for 124 when that is
    // wider.
    const int width = std::max(static_cast<int>(px(page_style::kBoxWidthPx)), textWidth + static_cast<int>(px(24)));
    return {width, static_cast<int>(px(44))};
}

void EqBottomGreyButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    page_style::paintGreyBox(painter, rect());
    if (isDown()) {
        painter.setBrush(QColor(255, 255, 255, 40));
        painter.drawRoundedRect(QRectF(rect()), px(6), px(6));
    }
    painter.setPen(textColor_);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
    if (hasFocus())
        paintFocusRing(painter, rect(), px(6));
}

void EqBottomGreyButton::customEvent(QEvent* event) {
    if (event->type() == RebuildEvent::eventType()) {
        setFont(page_style::font(font(), 19));
        // The text width has changed with the font, so the layout must ask for sizeHint() again.
        updateGeometry();
    }
}

}  // namespace dsp_panel
