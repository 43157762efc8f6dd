#pragma once

#include <cstddef>
#include <span>
#include <vector>

// The level check before a measurement: a short sweep at the measurement's level, after a stretch of
// silence, tells the microphone's peak, the headroom left to clipping and the signal over the room's noise.
// Plain C++ over buffers, so the window's meter and its advice are tested without an audio server.
namespace dsp_panel::measure_window {

// The meter's scale and its bands, in dBFS of the microphone's peak.
inline constexpr double kMeterLowestDbfs = -60;
inline constexpr double kTooQuietBelowDbfs = -40;
// Less headroom than this and a louder spot in the room clips the measurement.
inline constexpr double kTooLoudAboveDbfs = -3;
// The analysis wants 30 dB over 100 Hz-10 kHz; the check asks for some margin over it.
inline constexpr double kLowestGoodSnrDb = 40;
// A recording without any noise (a digital loopback) reads as this much.
inline constexpr double kHighestSnrDb = 120;

enum class LevelBand { tooQuiet, good, tooLoud };
// What the user should do for a better level.
enum class LevelAdvice { none, raiseVolume, moveCloser, lowerVolume };

struct LevelReading {
    double peakDbfs = kMeterLowestDbfs;
    double headroomDb = 0;  // from the peak to 0 dBFS
    double snrDb = 0;       // the sweep's RMS over the silence's
    LevelBand band = LevelBand::tooQuiet;
    LevelAdvice advice = LevelAdvice::raiseVolume;
    bool clipped = false;  // the measurement would be refused
    [[nodiscard]] bool good() const { return band == LevelBand::good; }
};

struct LevelSignal {
    std::vector<float> signal;   // to play, mono
    std::size_t silenceSamples;  // the leading silence: the recording's start is the room's noise
    std::size_t sweepSamples;    // the sweep after it
    std::size_t tailSamples;     // recorded after the signal, for the path's latency
};

// 0.3 s of silence, a 1 s log sweep 100 Hz-10 kHz at `levelDbfs` RMS, faded in and out.
LevelSignal levelCheckSignal(int sampleRate, double levelDbfs);

// The band and the advice for a peak and an SNR.
LevelReading classifyLevel(double peakDbfs, double snrDb);

// Reads the recording of `signal` (which starts with the signal's first sample and runs past its end).
LevelReading readLevel(const LevelSignal& signal, std::span<const float> recording);

}  // namespace dsp_panel::measure_window
