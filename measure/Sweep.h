#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "measure/MeasureFailure.h"

// The signal a measurement plays: an exponential (log) sweep between two short marker sweeps, after a
// stretch of silence that the analysis uses for the noise floor.
//
// Layout of `SweepPlan::signal` (every position in samples at the plan's rate):
//   silence (noise floor) | marker | gap | sweep | tail | sweep | tail ... | marker | end
//   0.3 s                   50 ms    0.12 s        0.4 s                           50 ms   50 ms
// (a standard sweep of one repeat plays 6.43 s in all; `recordSamples` adds 0.5 s for the latency).
// The two markers are the same short log sweep; their distance in the recording against their distance
// here is the drift between the output's and the input's clocks, and the first one's position is the
// path's latency. Several sweeps (repeats) follow each other, each with a tail for the room's decay.
namespace z83::measure {

enum class SweepLength { Quick, Standard, Long };  // about 1.4 s, 5.5 s and 22 s of sweep

inline constexpr double kDefaultLevelDbfs = -12;
inline constexpr double kHighestLevelDbfs = -3;
inline constexpr int kMaxRepeats = 16;

struct SweepSettings {
    int sampleRate = 48000;
    SweepLength length = SweepLength::Standard;
    double levelDbfs = kDefaultLevelDbfs;  // RMS of the sweep (its faded ends included); at most -3
    // The frequencies of interest: the sweep runs from half the lowest to twice the highest, kept below
    // 0.95 of the Nyquist frequency.
    double lowestHz = 20;
    double highestHz = 20000;
    int repeats = 1;  // sweeps in a row, averaged coherently (1 to kMaxRepeats)
};

struct SweepPlan {
    SweepSettings settings;
    double startHz = 0;  // the sweep's first and last frequency
    double endHz = 0;
    std::vector<float> sweep;              // one sweep alone, exactly as played
    std::vector<float> marker;             // the marker alone
    std::vector<float> signal;             // the whole signal to play, mono
    std::size_t noiseSamples = 0;          // leading silence
    std::size_t markerStarts[2] = {0, 0};  // where each marker begins in `signal`
    std::vector<std::size_t> sweepStarts;  // where each sweep begins in `signal`
    std::size_t tailSamples = 0;           // silence after each sweep
    // How long to record: the signal plus room for the path's latency (0.5 s). A recording shorter than
    // the signal plus the latency it shows is refused as TooShort.
    std::size_t recordSamples = 0;
};

// sin(2π f1 L (e^(t/L) - 1)), L = T / ln(f2/f1): `samples` of an exponential sweep from `f1` to `f2` Hz,
// with half-Hann fades over `fadeIn` and `fadeOut` samples, scaled to `levelDbfs` RMS.
std::vector<float> logSweep(double sampleRate, std::size_t samples, double f1, double f2, std::size_t fadeIn,
                            std::size_t fadeOut, double levelDbfs);

// The duration of one sweep of a length, in seconds.
double sweepSeconds(SweepLength length);

// "quick", "standard", "long"; nothing for another text.
std::optional<SweepLength> parseSweepLength(std::string_view text);
// What was played, for a measurement's file: "standard, 5.46 s, 10-22800 Hz, -12.0 dBFS RMS, 2 sweeps".
std::string describeSweep(const SweepPlan& plan);

// The plan for these settings, or BadSettings with the reason (a level above -3 dBFS, an empty or
// inverted frequency range, a rate below 8 kHz, repeats outside 1..kMaxRepeats).
std::variant<SweepPlan, MeasureFailure> planSweep(const SweepSettings& settings);

}  // namespace z83::measure
