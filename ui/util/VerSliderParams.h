#pragma once

namespace dsp_panel {

// Proportions of the band strip's vertical gain sliders. Lengths are in the slider's own frame:
// along the track (its length) and across it (its thickness).
struct VerSliderParams {
    // Length-to-thickness ratio of the track picture (136 x 23).
    static constexpr double picScale = 136.0 / 23.0;  // NOLINT(readability-identifier-naming): the design's name
    // Share of the slider's thickness that the track picture fills.
    static constexpr double kPictureShare = 0.945;
    // The track picture is 20 units long; the thumb is 4 x 2 units and its centre travels 18 units.
    static constexpr double kUnitsPerPicture = 20.0;

    // L: length of the track picture for a slider `thickness` across.
    static constexpr double pictureLength(double thickness) { return thickness * kPictureShare * picScale; }
    // u: one twentieth of the track picture.
    static constexpr double unit(double thickness) { return pictureLength(thickness) / kUnitsPerPicture; }
    // Free length between the slider's minimum end and the track picture; 0 when the picture overhangs.
    static constexpr double endGap(double length, double thickness) {
        const double gap = (length - pictureLength(thickness)) / 2;
        return gap > 0 ? gap : 0;
    }
};

}  // namespace dsp_panel
