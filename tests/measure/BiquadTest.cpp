/*
 * Checks the filter sections in two ways: by the response they report and by what they do to
 * samples. The first test reads designed sections at single frequencies through db(), so it runs
 * no audio. The second filters a sine through two sections and compares its settled peak with the
 * product of their responses, which ties the reported response to the filtering itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "measure/Biquad.h"

namespace z83::measure {
namespace {

constexpr double kRate = 48000;

// The response is complex, so its magnitude is taken before the logarithm; a magnitude of 2 gives
// about 6.02 dB.
double db(const Biquad& section, double frequency) {
    return 20 * std::log10(std::abs(section.response(kRate, frequency)));
}

// The cookbook's own landmarks: a peak's gain at its centre and none far from it, a shelf's gain on its
// side and none on the other, a Butterworth high-pass 3 dB down at its corner.
TEST(BiquadTest, DesignsMeetTheCookbooksLandmarks) {
    struct Case {
        const char* name;
        Biquad section;
        double frequency;
        double expectedDb;
    };
    // The expected figures follow from the shapes: an 8 dB shelf has reached half its gain, 4 dB,
    // at its corner, and a second-order Butterworth high-pass an octave below its corner gives
    // -10·log10(1 + 2^4) = -12.30 dB. 23999 Hz stays just under half the sample rate.
    const Case cases[] = {
        {"peak at its centre", Biquad::peaking(kRate, 1000, 6, 2), 1000, 6},
        {"cut at its centre", Biquad::peaking(kRate, 40, -9, 5), 40, -9},
        {"peak far below", Biquad::peaking(kRate, 1000, 6, 2), 1, 0},
        {"low shelf at the bottom", Biquad::lowShelf(kRate, 200, 8, 0.7071), 1, 8},
        {"low shelf halfway at its corner", Biquad::lowShelf(kRate, 200, 8, 0.7071), 200, 4},
        {"low shelf at the top", Biquad::lowShelf(kRate, 200, 8, 0.7071), 23999, 0},
        {"high shelf at the top", Biquad::highShelf(kRate, 8000, -4, 0.7071), 23999, -4},
        {"high shelf at the bottom", Biquad::highShelf(kRate, 8000, -4, 0.7071), 1, 0},
        {"high-pass at its corner", Biquad::highPass(kRate, 100, std::numbers::sqrt2 / 2), 100, -3.0103},
        {"high-pass an octave below", Biquad::highPass(kRate, 100, std::numbers::sqrt2 / 2), 50, -12.30},
        {"high-pass far above", Biquad::highPass(kRate, 100, std::numbers::sqrt2 / 2), 10000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(db(c.section, c.frequency), c.expectedDb, 0.02);
    }
}

TEST(BiquadTest, FilteringASineScalesItByTheResponse) {
    const std::vector<Biquad> sections{Biquad::peaking(kRate, 1000, 6, 2), Biquad::highShelf(kRate, 3000, -3, 0.7)};
    std::vector<float> sine(48000);
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 1000 * static_cast<double>(i) / kRate));
    filterInPlace(sections, sine);
    float peak = 0;
    for (std::size_t i = sine.size() / 2; i < sine.size(); ++i)  // once the sections have settled
        peak = std::max(peak, std::abs(sine[i]));
    // Sections in series multiply their responses, so the 0.5 amplitude is scaled by both
    // magnitudes.
    const double expected = 0.5 * std::abs(sections[0].response(kRate, 1000) * sections[1].response(kRate, 1000));
    EXPECT_NEAR(peak, expected, 1e-3);
}

}  // namespace
}  // namespace z83::measure
