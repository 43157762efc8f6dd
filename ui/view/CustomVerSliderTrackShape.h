#pragma once

#include "ui/view/SliderShape.h"

#include <QImage>

namespace dsp_panel {

// The gain slider's track: the track picture, 0.945 of the slider's thickness across and
// `VerSliderParams::pictureLength` long, centred along the track. The thumb's centre runs from one
// unit after the picture's start (the minimum) to one unit before its end (the maximum).
class CustomVerSliderTrackShape : public SliderTrackShape {
public:
    explicit CustomVerSliderTrackShape(QImage picture = {}) : picture_(std::move(picture)) {}

    void setPicture(const QImage& picture) { picture_ = picture; }

    SliderTravel travel(QSizeF frame, QSizeF thumbSize) const override;
    void paint(QPainter& painter, QSizeF frame, QSizeF thumbSize) const override;

private:
    QImage picture_;
};

}  // namespace dsp_panel
