#pragma once

#include "ui/view/SliderShape.h"

#include <QImage>

namespace dsp_panel {

// A dynamics slider's thumb: the thumb picture at its own size, centred on the thumb's centre.
class CustomHorSliderThumbShape : public SliderThumbShape {
public:
    explicit CustomHorSliderThumbShape(QImage picture = {}) : picture_(std::move(picture)) {}

    void setPicture(const QImage& picture) { picture_ = picture; }

    QSizeF preferredSize() const override;
    void paint(QPainter& painter, QPointF centre, QSizeF frame) const override;

private:
    QImage picture_;
};

}  // namespace dsp_panel
