#pragma once

#include "ui/view/SliderShape.h"

#include <QImage>

namespace dsp_panel {

// The gain slider's thumb: the thumb picture, 4 units along the track and 2 across, centred on the
// thumb's centre. It asks for no room, so the track keeps none free for it.
class CustomVerSliderThumbShape : public SliderThumbShape {
public:
    explicit CustomVerSliderThumbShape(QImage picture = {}) : picture_(std::move(picture)) {}

    void setPicture(const QImage& picture) { picture_ = picture; }

    QSizeF sizeIn(QSizeF) const override { return {0, 0}; }
    void paint(QPainter& painter, QPointF centre, QSizeF frame) const override;

private:
    QImage picture_;
};

}  // namespace dsp_panel
