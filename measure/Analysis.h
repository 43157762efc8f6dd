#pragma once

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

#include "measure/Calibration.h"
#include "measure/MeasureFailure.h"
#include "measure/Response.h"
#include "measure/Sweep.h"

// The analysis of a recording made while a plan's signal played.
//
// 1. Checks on the raw recording: clipped (a peak at -0.5 dBFS or above), nothing at all (silence).
// 2. The two markers are found by correlating the whole recording with the marker (no latency is
//    assumed); too weak a peak is NoImpulse. Their distance gives the drift; above 2000 ppm it is
//    refused, above 10 ppm the recording is resampled (libsamplerate) to the output's clock.
// 3. Dropouts: a run of kDropoutRunSamples exact zeros while a sweep plays is refused (an audio server
//    fills a lost buffer with zeros). Samples lost or repeated without zeros move the second marker (they
//    show in the drift) and leave a splice: after the deconvolution, the sweep through the impulse
//    predicts the recording, and a millisecond whose difference from the prediction stands far above
//    the difference around it (and above 3 % of the signal) while the sweep passes 500 Hz-10 kHz is
//    refused as a dropout too.
// 4. The sweeps' stretches of the recording are averaged sample by sample (coherent: repeats lower the
//    noise by 3 dB per doubling) and deconvolved by regularised spectral division by the exact sweep,
//    with a causal 4th-order high-pass at the sweep's start frequency (divided out again on the grid) so
//    that the band's lower edge rings only after the impulse. The impulse is the deconvolution's peak.
// 5. The impulse is windowed (`gateSeconds` to the right, or the whole tail) and turned into magnitude
//    and phase on the log grid, phase relative to the impulse's peak.
// 6. The noise floor: the leading silence's power spectrum (Welch) through the same division and window
//    (NF² = Σw²·P(f)/|S(f)|² / repeats); the SNR per frequency is the response over it. An SNR below
//    30 dB over 100 Hz-10 kHz (power ratio of the sums) is TooQuiet.
// 7. HD2 and HD3 from the harmonic impulses that the log sweep puts before the main one, where they are
//    far enough apart for three periods of the fundamental and the harmonic lies in the sweep's band.
//
// Levels: without a sensitivity in dBFS (the level a sine at the sweep's RMS level records at), with one
// in dB SPL; the calibration's deviation is taken out either way.
namespace z83::measure {

inline constexpr double kClipDbfs = -0.5;
inline constexpr double kMinSnrDb = 30;
inline constexpr double kMaxDriftPpm = 2000;
inline constexpr double kCorrectedDriftPpm = 10;
inline constexpr std::size_t kDropoutRunSamples = 32;

struct AnalysisOptions {
    // Right side of the window after the impulse, for a speaker measured without its room (kept between
    // 1 ms and the sweep's tail less 50 ms); none keeps the whole tail less 50 ms.
    std::optional<double> gateSeconds;
    const Calibration* calibration = nullptr;  // not owned; may be null
};

struct Result {
    int sampleRate = 48000;
    Curve response;                    // raw (unsmoothed), calibrated
    std::vector<double> noiseFloorDb;  // one a grid frequency, same scale as response.db
    std::vector<double> snrDb;         // response.db - noiseFloorDb
    // Harmonic distortion relative to the fundamental at each grid frequency (dB, e.g. -40 = 1 %); NaN
    // where it cannot be measured.
    std::vector<double> hd2Db;
    std::vector<double> hd3Db;
    std::vector<float> impulse;   // the averaged deconvolved impulse, from 10 ms before its peak, unwindowed
    std::size_t impulsePeak = 0;  // the peak's index in `impulse`
    double latencySeconds = 0;    // from the start of playing to the first marker's arrival
    double driftPpm = 0;          // the input's clock against the output's (positive: the input runs fast)
    bool driftCorrected = false;
    double peakDbfs = 0;    // the recording's peak
    double bandSnrDb = 0;   // the power SNR over 100 Hz-10 kHz
    bool absolute = false;  // dB SPL (a calibration with a sensitivity), else dBFS
    int averagedSweeps = 1;
};

// Analyses `recording` (mono, at the plan's rate) made while `plan.signal` played.
std::variant<Result, MeasureFailure> analyse(const SweepPlan& plan, const std::vector<float>& recording,
                                             const AnalysisOptions& options = {});

// Several measurements (microphone positions) of one grid: levels and noise floors power-averaged, the
// SNR from them; the phase, the impulse and the rest are the first's, since phases of different
// positions do not average. `results` share one grid; none gives an empty Result.
Result averagePositions(const std::vector<Result>& results);

}  // namespace z83::measure
