#pragma once

#include <complex>
#include <cstdint>
#include <vector>

// One second-order section to run samples through, a0 normalised to 1: the analysis's own low edge, and the
// rooms that the tests and the benches run recordings through. Its designs are the panel's bands'
// (ui/model/BiquadDesign) at the given sample rate.
namespace z83::measure {

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;

    static Biquad peaking(double sampleRate, double frequency, double gainDb, double q);
    static Biquad lowShelf(double sampleRate, double frequency, double gainDb, double q);
    static Biquad highShelf(double sampleRate, double frequency, double gainDb, double q);
    static Biquad highPass(double sampleRate, double frequency, double q);
    // A band of the device's (its `type` a dsp_panel::FilterType), as the device filters it.
    static Biquad band(double sampleRate, std::int64_t type, double frequency, double gainDb, double q);

    // The response at `frequency`.
    std::complex<double> response(double sampleRate, double frequency) const;
};

// `samples` through the sections in order (direct form I, double state), in place.
void filterInPlace(const std::vector<Biquad>& sections, std::vector<float>& samples);

}  // namespace z83::measure
