#include "ui/view/CustomHorSliderTrackShape.h"

#include "ui/view/DesignScale.h"

#include <QPainter>

#include <algorithm>

namespace dsp_panel {

namespace {
// Radius of the circle that shows while the thumb is pressed.
constexpr double kOverlayRadius = 10.0;
}  // namespace

SliderTravel CustomHorSliderTrackShape::travel(QSizeF frame, QSizeF thumbSize) const {
    // The thumb, its halo and its focus ring stay inside the slider at both ends, clear of what stands beside it.
    const double endRoom = std::max(px(kOverlayRadius), haloRadius(thumbSize));
    return {endRoom, std::max(endRoom, frame.width() - endRoom), frame.height() / 2};
}

void CustomHorSliderTrackShape::paint(QPainter& painter, QSizeF frame, QSizeF thumbSize) const {
    if (picture_.isNull())
        return;
    const SliderTravel track = travel(frame, thumbSize);
    // The picture's height is its height in design pixels, like the thumb's size.
    const double height = picture_.height() / picture_.devicePixelRatio() * px(1);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(track.start, (frame.height() - height) / 2, track.end - track.start, height), picture_);
    painter.restore();
}

}  // namespace dsp_panel
