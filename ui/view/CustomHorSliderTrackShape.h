#pragma once

#include "ui/view/SliderShape.h"

#include <QImage>

namespace dsp_panel {

// A dynamics slider's track: the standard track (ends kept free for the thumb's halo or the
// pressed-state overlay, whichever is larger) with the track picture stretched to its length, at the
// picture's own height in design pixels, centred across the slider.
class CustomHorSliderTrackShape : public SliderTrackShape {
public:
    explicit CustomHorSliderTrackShape(QImage picture = {}) : picture_(std::move(picture)) {}

    void setPicture(const QImage& picture) { picture_ = picture; }

    SliderTravel travel(QSizeF frame, QSizeF thumbSize) const override;
    void paint(QPainter& painter, QSizeF frame, QSizeF thumbSize) const override;

private:
    QImage picture_;
};

}  // namespace dsp_panel
