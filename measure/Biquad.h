#pragma once

#include <complex>
#include <vector>

// One second-order section with the Audio EQ Cookbook's (RBJ) designs, a0 normalised to 1: the analysis's
// own low edge, and the rooms that the tests and the bench run recordings through.
namespace z83::measure {

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;

    static Biquad peaking(double sampleRate, double frequency, double gainDb, double q);
    static Biquad lowShelf(double sampleRate, double frequency, double gainDb, double q);
    static Biquad highShelf(double sampleRate, double frequency, double gainDb, double q);
    static Biquad highPass(double sampleRate, double frequency, double q);

    // The response at `frequency`.
    std::complex<double> response(double sampleRate, double frequency) const;
};

// `samples` through the sections in order (direct form I, double state), in place.
void filterInPlace(const std::vector<Biquad>& sections, std::vector<float>& samples);

}  // namespace z83::measure
