#pragma once

#include "ui/view/SliderShape.h"

#include <QImage>

namespace dsp_panel {

// A dynamics slider's thumb: the thumb picture, centred on the thumb's centre, as long as a fixed share
// of the slider's length, so that it keeps the same proportion to its track at every size of the
// window and in every language; never larger than the picture's design size, and never thicker than
// the slider.
class CustomHorSliderThumbShape : public SliderThumbShape {
public:
    // The thumb's length as a share of the slider's.
    static constexpr double kShareOfLength = 0.13;

    explicit CustomHorSliderThumbShape(QImage picture = {}) : picture_(std::move(picture)) {}

    void setPicture(const QImage& picture) { picture_ = picture; }

    QSizeF sizeIn(QSizeF frame) const override;
    void paint(QPainter& painter, QPointF centre, QSizeF frame) const override;

private:
    QImage picture_;
};

}  // namespace dsp_panel
