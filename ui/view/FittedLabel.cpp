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
    // A rebuild that keeps the size (a new scale rounding to the same pixels) leaves the layout as it is.
    if (pixels == pixelSize_)
        return;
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

QSize FittedLabel::sizeHint() const {
    QFont natural = font();
    natural.setPixelSize(pixelSize_);
    return {static_cast<int>(std::ceil(advanceAt(pixelSize_))),
            static_cast<int>(std::ceil(QFontMetricsF(natural).height()))};
}

double FittedLabel::advanceAt(int pixels) const {
    if (measuredFont_ != font() || measuredText_ != text_) {
        measuredFont_ = font();
        measuredText_ = text_;
        advances_.clear();
    }
    const auto known = advances_.find(pixels);
    if (known != advances_.end())
        return known->second;
    QFont sized = font();
    sized.setPixelSize(pixels);
    return advances_.emplace(pixels, QFontMetricsF(sized).horizontalAdvance(text_)).first->second;
}

// A zero width lets a layout squeeze the label, which is what makes fit() shrink the text.
QSize FittedLabel::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

void FittedLabel::resizeEvent(QResizeEvent*) {
    showFit();
}

FittedLabel::Fit FittedLabel::fit() const {
    const double room = width();
    const int smallest = std::max(1, static_cast<int>(std::ceil(pixelSize_ * kSmallestShare)));
    int size = pixelSize_;
    const double natural = advanceAt(size);
    if (natural > room && size > smallest) {
        // Each size is a font of its own to load, so instead of trying every size downwards the text's
        // width, which grows with the size, is scaled to the room and the guess corrected by a step or two:
        // the same largest size that fits.
        size = std::clamp(static_cast<int>(pixelSize_ * room / natural), smallest, pixelSize_ - 1);
        if (advanceAt(size) > room) {
            while (size > smallest && advanceAt(size - 1) > room)
                --size;
            size = std::max(smallest, size - 1);
        } else {
            while (size + 1 < pixelSize_ && advanceAt(size + 1) <= room)
                ++size;
        }
    }
    QFont font = this->font();
    font.setPixelSize(size);
    return {advanceAt(size) > room ? QFontMetricsF(font).elidedText(text_, Qt::ElideRight, room) : text_, font};
}

void FittedLabel::refit() {
    // Until a layout or a resize gives the label its width, its width is Qt's placeholder and fitting the text
    // to it would load fonts for sizes never drawn: the resize event that brings the width (at the latest the
    // one of the first show) fits it.
    if (testAttribute(Qt::WA_Resized) || isVisible())
        showFit();
}

void FittedLabel::showFit() {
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
