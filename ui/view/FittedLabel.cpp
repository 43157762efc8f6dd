/*
 * Draws one line of text that shrinks to the widget's width and is cut with an ellipsis only when
 * the smallest allowed size is still too wide. fit() makes that choice from the current width,
 * text and font, both for painting and for the tooltip.
 */
#include "ui/view/FittedLabel.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace dsp_panel {

FittedLabel::FittedLabel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(text);
    refit();
}

void FittedLabel::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    setAccessibleName(text);
    refit();
    updateGeometry();
}

void FittedLabel::setPixelSize(int pixels) {
    pixelSize_ = pixels;
    refit();
    updateGeometry();
}

void FittedLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void FittedLabel::setColour(const QColor& colour) {
    colour_ = colour;
    update();
}

// Measures the text at full size, not at the shrunk one; otherwise a squeezed label would never
// ask for its room back.
QSize FittedLabel::sizeHint() const {
    QFont natural = font();
    natural.setPixelSize(pixelSize_);
    const QFontMetricsF metrics(natural);
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))),
            static_cast<int>(std::ceil(metrics.height()))};
}

// A zero width lets a layout squeeze the label, which is what makes fit() shrink the text.
QSize FittedLabel::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

void FittedLabel::resizeEvent(QResizeEvent*) {
    refit();
}

FittedLabel::Fit FittedLabel::fit() const {
    const double room = width();
    QFont font = this->font();
    const int smallest = std::max(1, static_cast<int>(std::ceil(pixelSize_ * kSmallestShare)));
    int size = pixelSize_;
    font.setPixelSize(size);
    // If the smallest share were 0.5, a 20 px label would try 20, 19 and so on down to 10.
    while (size > smallest && QFontMetricsF(font).horizontalAdvance(text_) > room)
        font.setPixelSize(--size);
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(text_) > room ? metrics.elidedText(text_, Qt::ElideRight, room) : text_, font};
}

void FittedLabel::refit() {
    // The full text becomes a tooltip only while it is cut short.
    setToolTip(fit().text == text_ ? QString() : text_);
    update();
}

void FittedLabel::paintEvent(QPaintEvent*) {
    const Fit shown = fit();
    QPainter painter(this);
    painter.setFont(shown.font);
    painter.setPen(colour_);
    painter.drawText(rect(), static_cast<int>(alignment_), shown.text);
}

}  // namespace dsp_panel
