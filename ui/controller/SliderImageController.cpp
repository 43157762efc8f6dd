/*
 * Loads the track from inside the thumb's callback, so both images are stored together and one
 * notification covers the pair.
 */
#include "ui/controller/SliderImageController.h"

#include "ui/util/ImageUtil.h"

namespace dsp_panel {

void SliderImageController::onInit() {
    ImageUtil::getImage(kThumbImagePath, lifetimeContext(), [this](const QImage& thumb) {
        ImageUtil::getImage(kTrackImagePath, lifetimeContext(), [this, thumb](const QImage& track) {
            thumbImage_ = thumb;
            trackImage_ = track;
            notify();
        });
    });
}

}  // namespace dsp_panel
