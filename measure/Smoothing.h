#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "measure/Response.h"

// Smoothing of a response on its log grid. Every kind is a power average: the smoothed level at a grid
// frequency f is 10·log10 of the mean of 10^(dB/10) over the grid points whose frequency lies within
// ±w/2 octaves of f (a rectangular window of w octaves centred on f, each grid point weighing the same,
// so equal weight per octave on the log grid), w depending on the kind:
//   - fractional octave 1/N: w = 1/N for every f (N = 1, 2, 3, 6, 12, 24, 48);
//   - variable: w = 1/48 below 100 Hz, 1/3 above 10 kHz, and between them w grows geometrically with
//     frequency (log w linear in log f);
//   - psychoacoustic: w = 1/3 below 100 Hz, 1/6 above 1 kHz, geometric in between (the ear's resolution
//     at low frequencies is wider than an octave's sixth).
// Near the grid's ends the window holds only the points that exist. The phase is left as measured.
namespace z83::measure {

struct Smoothing {
    enum class Kind { None, FractionalOctave, Variable, Psychoacoustic };
    Kind kind = Kind::None;
    int fraction = 0;  // N of 1/N octave for FractionalOctave

    friend bool operator==(const Smoothing&, const Smoothing&) = default;
};

// "none", "1/N" (N = 1, 2, 3, 6, 12, 24, 48), "variable", "psychoacoustic"; nothing for another text.
std::optional<Smoothing> parseSmoothing(std::string_view text);
// The same words back ("1/6 octave" for a fraction, for the file's comment lines).
std::string smoothingName(const Smoothing& smoothing);

// The window width in octaves at `frequency` (0 for None).
double smoothingWidthOctaves(const Smoothing& smoothing, double frequency);

// `curve` smoothed; its frequencies and phase unchanged.
Curve smooth(const Curve& curve, const Smoothing& smoothing);

}  // namespace z83::measure
