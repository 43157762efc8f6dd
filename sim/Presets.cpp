#include "sim/Presets.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "host/protocol/ValueTables.h"

namespace z83::sim {

namespace {

// Gain index 120 is 0 dB; one step is 0.2 dB.
constexpr int kZeroGainIndex = 120;
constexpr int kGainStepsPerDb = 5;
constexpr int kMaxGainIndex = 180;

// A sound preset's curve as three broad strokes over the 31 bands (a third of an octave apart,
// band 17 at 1 kHz), and the dynamics register values that go with it.
struct Shape {
    double bassDb;
    double midDb;
    double midBand;
    double trebleDb;
    std::array<std::uint16_t, kExtensionRegisterCount - 1> dynamics;
};

// Registers 1 to 12: DRC/DRE attack, release, threshold, ratio, depth; compressor attack,
// release, threshold, ratio; limiter attack, release, threshold.
constexpr std::array<Shape, kBuiltInPresetCount> kShapes{{
    {3.0, 1.0, 17, 2.0, {9, 8, 30, 10, 15, 49, 18, 39, 5, 0, 8, 49}},     // Pop
    {5.0, -2.5, 15, 4.0, {4, 6, 35, 12, 18, 29, 12, 36, 8, 0, 6, 48}},    // Rock
    {2.5, 1.5, 20, 1.5, {14, 10, 28, 8, 15, 79, 28, 42, 3, 1, 10, 50}},   // Jazz
    {1.0, -1.0, 17, 3.0, {19, 14, 25, 5, 15, 99, 30, 45, 2, 2, 12, 51}},  // Classical
    {8.0, 0.0, 17, -1.0, {9, 8, 32, 14, 20, 39, 16, 33, 10, 0, 8, 46}},   // Bass
    {-2.0, 4.0, 21, 1.0, {6, 7, 33, 11, 17, 29, 14, 38, 6, 0, 7, 48}},    // Vocal
    {-1.0, 0.5, 19, 6.0, {9, 8, 30, 10, 15, 49, 18, 40, 5, 0, 8, 49}},    // Treble
}};

constexpr std::array<std::uint16_t, kExtensionRegisterCount - 1> kNeutralDynamics{9,  8,  30, 10, 15, 49,
                                                                                  18, 51, 0,  0,  8,  51};

constexpr std::uint16_t kPeaking = 0;

std::uint16_t gainIndex(double db) {
    const long index = kZeroGainIndex + std::lround(db * kGainStepsPerDb);
    return static_cast<std::uint16_t>(std::clamp(index, 0L, static_cast<long>(kMaxGainIndex)));
}

double shapeGain(const Shape& shape, int band) {
    const double bass = 1.0 / (1.0 + std::exp((band - 8.0) / 1.5));
    const double treble = 1.0 / (1.0 + std::exp((25.0 - band) / 1.5));
    const double distance = (band - shape.midBand) / 3.0;
    const double mid = std::exp(-distance * distance);
    return shape.bassDb * bass + shape.midDb * mid + shape.trebleDb * treble;
}

}  // namespace

Sound flatSound() {
    Sound sound;
    for (int b = 0; b < kBandCount; ++b) {
        const auto band = static_cast<std::size_t>(b);
        sound.bands[band] = {kPeaking, static_cast<std::uint16_t>(ValueTables::default_freq_list[band]),
                             static_cast<std::uint16_t>(ValueTables::default_gain_index),
                             static_cast<std::uint16_t>(ValueTables::default_q_index),
                             static_cast<std::uint16_t>(ValueTables::default_s_index)};
    }
    sound.dynamics = kNeutralDynamics;
    return sound;
}

Sound builtInSound(int preset) {
    if (preset < 0 || preset >= kBuiltInPresetCount)
        throw std::out_of_range("not a built-in preset");
    const Shape& shape = kShapes[static_cast<std::size_t>(preset)];
    Sound sound = flatSound();
    for (int b = 0; b < kBandCount; ++b)
        sound.bands[static_cast<std::size_t>(b)].gain = gainIndex(shapeGain(shape, b));
    sound.dynamics = shape.dynamics;
    return sound;
}

}  // namespace z83::sim
