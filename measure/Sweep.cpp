/*
 * Checks a measurement's settings and builds the signal to play. planSweep refuses bad settings
 * with a reason, widens the frequency range, makes one sweep and one short marker with logSweep,
 * and joins them: silence, marker, gap, the sweeps each with a silent tail, the marker again, and
 * a short silence. The plan notes where each marker and sweep starts, as sample offsets into that
 * signal. Lengths are set in seconds and turned into samples at the chosen rate, and describeSweep
 * words a finished plan.
 */
#include "measure/Sweep.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "measure/Texts.h"

namespace z83::measure {

namespace {

constexpr double kNoiseSeconds = 0.3;
constexpr double kMarkerSeconds = 0.05;
constexpr double kMarkerGapSeconds = 0.12;
constexpr double kTailSeconds = 0.4;
constexpr double kEndSeconds = 0.05;
// Goes into the length to record, not into the signal, so a recording can still hold the end when
// the sound arrives late.
constexpr double kLatencyRoomSeconds = 0.5;
constexpr double kMarkerLowHz = 200;
constexpr double kMarkerHighHz = 16000;
constexpr double kHighestFraction = 0.95;  // of the Nyquist frequency

// Rounds to the nearest sample: the quick sweep's 65536/48000 s at 44100 Hz is 60211.2, so 60211
// samples.
std::size_t samplesOf(double seconds, int sampleRate) {
    return static_cast<std::size_t>(std::lround(seconds * sampleRate));
}

}  // namespace

// Needs at least one sample and 0 < f1 < f2. The level is the RMS over the whole sweep, fades
// included, so the part between the fades is slightly louder than `levelDbfs`.
std::vector<float> logSweep(double sampleRate, std::size_t samples, double f1, double f2, std::size_t fadeIn,
                            std::size_t fadeOut, double levelDbfs) {
    const double seconds = static_cast<double>(samples) / sampleRate;
    // The time in which the frequency grows by a factor of e.
    const double rate = seconds / std::log(f2 / f1);
    std::vector<double> wave(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double gain = 1;
        // Raised-cosine fades that begin and end at a gain of exactly 0, so the sweep joins the
        // silence around it without a step. Where the two would overlap only the fade-in applies,
        // so callers keep them short.
        if (i < fadeIn)
            gain = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(fadeIn));
        else if (samples - i <= fadeOut)
            gain = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(samples - 1 - i) /
                                        static_cast<double>(fadeOut));
        // The phase is 2π times the integral of the frequency f1·e^(t/rate), which is
        // f1·rate·(e^(t/rate) - 1). expm1 keeps its precision near t = 0, where the subtraction
        // would lose digits.
        wave[i] = gain * std::sin(2 * std::numbers::pi * f1 * rate * std::expm1(t / rate));
    }
    double energy = 0;
    for (double v : wave)
        energy += v * v;
    // Measured after the fades, so they do not lower the level: -20 dBFS gives an RMS of 0.1. A
    // sine's peak lies about 3 dB above its RMS, which the level must leave room for.
    const double scale = std::pow(10.0, levelDbfs / 20) / std::sqrt(energy / static_cast<double>(samples));
    std::vector<float> sweep(samples);
    std::transform(wave.begin(), wave.end(), sweep.begin(),
                   [scale](double v) { return static_cast<float>(v * scale); });
    return sweep;
}

double sweepSeconds(SweepLength length) {
    // 2^16, 2^18 and 2^20 samples at 48 kHz.
    switch (length) {
    case SweepLength::Quick:
        return 65536.0 / 48000;
    case SweepLength::Standard:
        return 262144.0 / 48000;
    case SweepLength::Long:
        return 1048576.0 / 48000;
    }
    return 262144.0 / 48000;
}

namespace {

constexpr std::pair<SweepLength, const char*> kLengthNames[] = {
    {SweepLength::Quick, "quick"}, {SweepLength::Standard, "standard"}, {SweepLength::Long, "long"}};

}  // namespace

std::optional<SweepLength> parseSweepLength(std::string_view text) {
    for (const auto& [length, name] : kLengthNames)
        if (text == name)
            return length;
    return std::nullopt;
}

// Expects a plan from planSweep. The duration comes from the sweep's actual samples, and the
// frequencies are the widened range that is played, not the one asked for.
std::string describeSweep(const SweepPlan& plan) {
    std::string text;
    for (const auto& [length, name] : kLengthNames)
        if (length == plan.settings.length)
            text = name;
    const int sweeps = plan.settings.repeats;
    return text + ", " + texts::number(static_cast<double>(plan.sweep.size()) / plan.settings.sampleRate, 2) + " s, " +
           texts::number(plan.startHz, 0) + "-" + texts::number(plan.endHz, 0) + " Hz, " +
           texts::number(plan.settings.levelDbfs, 1) + " dBFS RMS, " + std::to_string(sweeps) +
           (sweeps == 1 ? " sweep" : " sweeps");
}

std::variant<SweepPlan, MeasureFailure> planSweep(const SweepSettings& settings) {
    const auto refuse = [](ReasonCode code, std::vector<std::string> args) {
        return MeasureFailure{MeasureError::BadSettings, {code, std::move(args)}};
    };
    if (settings.sampleRate < 8000 || settings.sampleRate > 384000)
        return refuse(ReasonCode::sampleRateOutOfRange, {texts::number(settings.sampleRate, 0)});
    // The finiteness test comes first because a NaN would pass both comparisons; NaN and either
    // infinity are reported as too high.
    if (!std::isfinite(settings.levelDbfs) || settings.levelDbfs > kHighestLevelDbfs)
        return refuse(ReasonCode::levelTooHigh,
                      {texts::number(kHighestLevelDbfs, 0), texts::number(settings.levelDbfs, 1)});
    if (settings.levelDbfs < -80)
        return refuse(ReasonCode::levelTooLow, {texts::number(settings.levelDbfs, 1)});
    if (settings.repeats < 1 || settings.repeats > kMaxRepeats)
        return refuse(ReasonCode::repeatsOutOfRange,
                      {texts::number(kMaxRepeats, 0), texts::number(settings.repeats, 0)});
    const double nyquist = settings.sampleRate / 2.0;
    // Plays an octave more on each side, so that the fades fall outside the frequencies of
    // interest, but stays below Nyquist. For 20 to 20000 Hz at 48 kHz the sweep runs from 10 Hz to
    // min(40000, 22800) = 22800 Hz.
    const double startHz = settings.lowestHz / 2;
    const double endHz = std::min(2 * settings.highestHz, kHighestFraction * nyquist);
    // Written as negations so that a NaN frequency is refused too. The last test asks for more
    // than one octave of sweep, which also keeps the logarithm below positive.
    if (!(settings.lowestHz > 0) || !(settings.highestHz > settings.lowestHz) || !(endHz > 2 * startHz))
        return refuse(ReasonCode::frequenciesOutOfRange, {texts::number(kHighestFraction * nyquist / 2, 0)});

    SweepPlan plan;
    plan.settings = settings;
    plan.startHz = startHz;
    plan.endHz = endHz;
    const double rate = settings.sampleRate;
    const std::size_t sweepSamples = samplesOf(sweepSeconds(settings.length), settings.sampleRate);
    const double seconds = static_cast<double>(sweepSamples) / rate;
    // Seconds for a factor of e in frequency; times octaves · ln 2 it gives the time those octaves
    // take. The standard sweep from 10 to 22800 Hz has 5.46 / 7.73 = 0.71 s, so its half-octave
    // fade-in lasts about 0.24 s.
    const double perNeper = seconds / std::log(endHz / startHz);
    // Fade in over the first half octave, out over the last eighth of one (at least 2 ms each).
    const auto fade = [&](double octaves) {
        return std::max(samplesOf(0.002, settings.sampleRate),
                        samplesOf(perNeper * octaves * std::numbers::ln2, settings.sampleRate));
    };
    // The cap of a quarter keeps the fades apart when the range is narrow: over little more than
    // one octave, half an octave is nearly half the sweep.
    plan.sweep = logSweep(rate, sweepSamples, startHz, endHz, std::min(fade(0.5), sweepSamples / 4),
                          std::min(fade(0.125), sweepSamples / 4), settings.levelDbfs);
    const std::size_t markerSamples = samplesOf(kMarkerSeconds, settings.sampleRate);
    const std::size_t markerFade = samplesOf(0.005, settings.sampleRate);
    // At low sample rates the marker's top gives way to stay below Nyquist: at 8000 Hz it is 3600
    // Hz.
    plan.marker = logSweep(rate, markerSamples, kMarkerLowHz, std::min(kMarkerHighHz, 0.9 * nyquist), markerFade,
                           markerFade, settings.levelDbfs);

    plan.noiseSamples = samplesOf(kNoiseSeconds, settings.sampleRate);
    plan.tailSamples = samplesOf(kTailSeconds, settings.sampleRate);
    auto& signal = plan.signal;
    const auto append = [&signal](const std::vector<float>& part) {
        signal.insert(signal.end(), part.begin(), part.end());
    };
    const auto silence = [&signal](std::size_t samples) { signal.resize(signal.size() + samples, 0.0f); };
    silence(plan.noiseSamples);
    // Each start is noted before its part is appended, so it is the index of that part's first
    // sample.
    plan.markerStarts[0] = signal.size();
    append(plan.marker);
    silence(samplesOf(kMarkerGapSeconds, settings.sampleRate));
    // Every sweep gets its own tail, so starts lie sweep.size() + tailSamples apart: 262144 +
    // 19200 = 281344 samples for the standard sweep at 48 kHz.
    for (int i = 0; i < settings.repeats; ++i) {
        plan.sweepStarts.push_back(signal.size());
        append(plan.sweep);
        silence(plan.tailSamples);
    }
    plan.markerStarts[1] = signal.size();
    append(plan.marker);
    silence(samplesOf(kEndSeconds, settings.sampleRate));
    // Taken last, once the signal has its full length.
    plan.recordSamples = signal.size() + samplesOf(kLatencyRoomSeconds, settings.sampleRate);
    return plan;
}

}  // namespace z83::measure
