#pragma once

#include "ui/controller/BaseController.h"

#include <QImage>

namespace dsp_panel {

// A dynamics stage's controller: it holds the two pictures its panel draws the sliders with.
class SliderImageController : public BaseController {
public:
    static constexpr const char* kThumbImagePath = "images/hor_thumb.png";
    static constexpr const char* kTrackImagePath = "images/hor_slider_bg.png";

    // Null until loaded, and null for good when the pictures are missing.
    const QImage& thumbImage() const { return thumbImage_; }
    const QImage& trackImage() const { return trackImage_; }

    // Loads the thumb, then the track, keeps both and notifies.
    void onInit() override;

private:
    QImage thumbImage_;
    QImage trackImage_;
};

}  // namespace dsp_panel
