/*
 * Builds the test signal for a level check and turns its recording into a reading. The signal's
 * sample counts travel with it, and the reader uses them to cut the recording into a noise part
 * and a sweep part. Their levels and the overall peak then go to the classifier, which picks the
 * band and the advice.
 */
#include "ui/measure/LevelCheck.h"

#include "measure/Analysis.h"
#include "measure/Sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dsp_panel::measure_window {

namespace {

constexpr double kSilenceSeconds = 0.3;
constexpr double kSweepSeconds = 1.0;
constexpr double kTailSeconds = 0.4;
constexpr double kFadeSeconds = 0.01;
constexpr double kSweepLowHz = 100;
constexpr double kSweepHighHz = 10000;
// The path's latency is tens of milliseconds: the first part of the silence surely holds no signal.
constexpr double kNoiseSeconds = 0.25;

double rms(std::span<const float> samples) {
    if (samples.empty())
        return 0;
    double sum = 0;
    for (const float sample : samples)
        sum += static_cast<double>(sample) * sample;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// Amplitude to decibels: 1 gives 0 dB, 0.5 about -6 dB, and digital silence minus infinity, which
// the classifier's clamps bring back onto the scales.
double dbOf(double amplitude) {
    return amplitude > 0 ? 20 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}

}  // namespace

LevelSignal levelCheckSignal(int sampleRate, double levelDbfs) {
    const auto samplesOf = [sampleRate](double seconds) {
        return static_cast<std::size_t>(std::lround(seconds * sampleRate));
    };
    LevelSignal level{{}, samplesOf(kSilenceSeconds), samplesOf(kSweepSeconds), samplesOf(kTailSeconds)};
    level.signal.assign(level.silenceSamples, 0.0F);
    const std::vector<float> sweep =
        z83::measure::logSweep(sampleRate, level.sweepSamples, kSweepLowHz, kSweepHighHz, samplesOf(kFadeSeconds),
                               samplesOf(kFadeSeconds), levelDbfs);
    level.signal.insert(level.signal.end(), sweep.begin(), sweep.end());
    return level;
}

// The peak is tested before the noise, so a too loud signal asks for less volume whatever its SNR.
// Both peak limits belong to the good band: exactly -3 or -40 dBFS passes. A peak of -20 with an
// SNR of 35 ends in the move-closer branch.
LevelReading classifyLevel(double peakDbfs, double snrDb) {
    LevelReading reading;
    reading.peakDbfs = std::max(peakDbfs, kMeterLowestDbfs);
    reading.headroomDb = std::max(0.0, -peakDbfs);
    reading.snrDb = std::clamp(snrDb, 0.0, kHighestSnrDb);
    reading.clipped = peakDbfs >= z83::measure::kClipDbfs;
    if (peakDbfs > kTooLoudAboveDbfs) {
        reading.band = LevelBand::tooLoud;
        reading.advice = LevelAdvice::lowerVolume;
    } else if (peakDbfs < kTooQuietBelowDbfs) {
        reading.band = LevelBand::tooQuiet;
        reading.advice = LevelAdvice::raiseVolume;
    } else if (reading.snrDb < kLowestGoodSnrDb) {
        // Loud enough at the microphone yet under the room's noise: closer brings the speaker above it.
        reading.band = LevelBand::tooQuiet;
        reading.advice = LevelAdvice::moveCloser;
    } else {
        reading.band = LevelBand::good;
        reading.advice = LevelAdvice::none;
    }
    return reading;
}

LevelReading readLevel(const LevelSignal& signal, std::span<const float> recording) {
    float peak = 0;
    for (const float sample : recording)
        peak = std::max(peak, std::abs(sample));
    // The noise part is a share of the silence, so no sample rate is needed: 14400 silent samples
    // at 48 kHz give 12000.
    const std::size_t noiseEnd = std::min(
        recording.size(), std::min(signal.silenceSamples,
                                   static_cast<std::size_t>(kNoiseSeconds * signal.silenceSamples / kSilenceSeconds)));
    // Both ends are capped at the recording's length, so a short recording yields a shorter or
    // empty span, not one out of range.
    const std::size_t sweepBegin = std::min(recording.size(), signal.silenceSamples);
    const std::size_t sweepEnd = std::min(recording.size(), signal.silenceSamples + signal.sweepSamples);
    const double noise = rms(recording.subspan(0, noiseEnd));
    const double sweep = rms(recording.subspan(sweepBegin, sweepEnd - sweepBegin));
    // Without noise the ratio has no finite value: any sweep then reads as the highest SNR, and a
    // wholly silent recording as 0.
    const double snr = noise > 0 ? dbOf(sweep) - dbOf(noise) : (sweep > 0 ? kHighestSnrDb : 0);
    return classifyLevel(dbOf(peak), snr);
}

}  // namespace dsp_panel::measure_window
