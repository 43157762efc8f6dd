/*
 * Draws dB labels level with the slider's thumb positions. Painting asks `labelCentre` for each
 * label's height, which maps the slider's own geometry through the common window, so both widgets
 * must sit in the same window. The slider is held weakly: once it is destroyed nothing is drawn.
 */
#include "ui/view/GainScaleWidget.h"

#include "ui/view/PictureSlider.h"
#include "ui/view/ZOVuveDor.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include <array>

namespace dsp_panel {

namespace {
// The order is tied to the 12 - 6k rule in `labelCentre`.
const std::array<const char*, 7> kLabels{"+12", "+6", "0", "-6", "-12", "-18", "-24"};
}  // namespace

GainScaleWidget::GainScaleWidget(PictureSlider* slider, QWidget* parent) : QWidget(parent), slider_(slider) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

double GainScaleWidget::labelCentre(int k) const {
    if (!slider_)
        return 0;
    // Label k stands for 12 - 6k dB; the slider has 100 positions to the dB, -24 dB at position 0.
    const int position = (36 - 6 * k) * 100;
    // k = 0 gives position 3600, k = 2 gives 2400 (0 dB) and k = 6 gives 0.
    const QPointF onSlider = slider_->thumbCentreInWidget(position);
    QWidget* common = window();
    return mapFrom(common, slider_->mapTo(common, onSlider)).y();
}

QFont GainScaleWidget::labelFont() const {
    QFont labels = font();
    labels.setPixelSize(textPx(12));
    return labels;
}

QSize GainScaleWidget::minimumSizeHint() const {
    const QFontMetrics metrics(labelFont());
    int widest = 0;
    for (const char* label : kLabels)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromLatin1(label)));
    // Two pixels of slack; the zero height leaves the height to the layout.
    return {widest + 2, 0};
}

void GainScaleWidget::paintEvent(QPaintEvent*) {
    if (!slider_)
        return;
    QPainter painter(this);
    const QFont font = labelFont();
    painter.setFont(font);
    painter.setPen(Qt::white);
    const double lineHeight = font.pixelSize();
    for (int k = 0; k < static_cast<int>(kLabels.size()); ++k) {
        const QRectF cell(0, labelCentre(k) - lineHeight / 2, width(), lineHeight);
        painter.drawText(cell, Qt::AlignCenter, QString::fromLatin1(kLabels[k]));
    }
}

}  // namespace dsp_panel
