#include "measure/Analysis.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <string>

#include "measure/Biquad.h"
#include "measure/Fft.h"
#include "measure/Texts.h"

namespace z83::measure {

namespace {

using Spectrum = std::vector<std::complex<double>>;

constexpr double kGuardSeconds = 0.1;       // of each sweep's stretch before its start
constexpr double kPreWindowSeconds = 0.01;  // of the window before the impulse's peak
constexpr double kTailMarginSeconds = 0.05;
constexpr double kMarkerPeakRatio = 8;  // a marker's correlation peak over the correlation's RMS
constexpr double kMarkerSearch = 0.01;  // the second marker is looked for within 1 % of its distance
constexpr double kBandLowHz = 100;
constexpr double kBandHighHz = 10000;
constexpr double kReferenceSplDb = 94;  // 1 Pa
constexpr double kFloorPower = 1e-30;

double decibels(double power) {
    return 10 * std::log10(std::max(power, kFloorPower));
}

double wrapDegrees(double degrees) {
    double wrapped = std::remainder(degrees, 360.0);
    return wrapped <= -180 ? wrapped + 360 : wrapped;
}

std::vector<double> toDouble(const std::vector<float>& samples, std::size_t from, std::size_t count) {
    std::vector<double> out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = samples[from + i];
    return out;
}

MeasureFailure failure(MeasureError error, ReasonCode code, std::vector<std::string> args = {}) {
    return {error, {code, std::move(args)}};
}

std::string seconds(double samples, int sampleRate) {
    return texts::number(samples / sampleRate, 3);
}

// The position of the largest |value| in [from, to), refined by a parabola through it and its neighbours.
struct Peak {
    double position = 0;
    double magnitude = 0;
};

Peak largest(const std::vector<double>& values, std::size_t from, std::size_t to) {
    std::size_t best = from;
    for (std::size_t i = from; i < to; ++i)
        if (std::abs(values[i]) > std::abs(values[best]))
            best = i;
    Peak peak{static_cast<double>(best), std::abs(values[best])};
    if (best > 0 && best + 1 < values.size()) {
        const double left = values[best - 1], mid = values[best], right = values[best + 1];
        const double curvature = left - 2 * mid + right;
        if (curvature != 0)
            peak.position += std::clamp(0.5 * (left - right) / curvature, -0.5, 0.5);
    }
    return peak;
}

struct Markers {
    double first = 0;
    double second = 0;
};

// The markers in the recording: the correlation with the marker peaks where each begins.
std::variant<Markers, MeasureFailure> findMarkers(const SweepPlan& plan, const std::vector<float>& recording) {
    const auto noMarker = failure(MeasureError::NoImpulse, ReasonCode::noSweepHeard);
    const std::size_t size = fastFftSize(recording.size() + plan.marker.size());
    const auto fft = RealFft::forSize(size);
    auto spectrum = fft->forward(toDouble(recording, 0, recording.size()));
    const auto marker = fft->forward(toDouble(plan.marker, 0, plan.marker.size()));
    for (std::size_t k = 0; k < spectrum.size(); ++k)
        spectrum[k] *= std::conj(marker[k]);
    auto correlation = fft->inverse(spectrum);
    correlation.resize(recording.size());

    double energy = 0;
    for (double c : correlation)
        energy += c * c;
    const double rms = std::sqrt(energy / static_cast<double>(correlation.size()));
    const Peak strongest = largest(correlation, 0, correlation.size());
    if (!(strongest.magnitude > kMarkerPeakRatio * rms))
        return noMarker;

    const double distance = static_cast<double>(plan.markerStarts[1] - plan.markerStarts[0]);
    const double radius = distance * kMarkerSearch + 64;
    const auto around = [&](double centre) -> Peak {
        const double from = std::max(0.0, centre - radius);
        const double to = std::min(static_cast<double>(correlation.size()), centre + radius);
        if (to - from < 3)
            return {};
        return largest(correlation, static_cast<std::size_t>(from), static_cast<std::size_t>(to));
    };
    const Peak later = around(strongest.position + distance);
    const Peak earlier = around(strongest.position - distance);
    const bool strongestIsFirst = later.magnitude >= earlier.magnitude;
    const Peak other = strongestIsFirst ? later : earlier;
    if (!(other.magnitude > kMarkerPeakRatio * rms))
        return noMarker;
    return strongestIsFirst ? Markers{strongest.position, other.position} : Markers{other.position, strongest.position};
}

std::vector<float> resampled(const std::vector<float>& recording, double ratio) {
    std::vector<float> out(static_cast<std::size_t>(std::ceil(static_cast<double>(recording.size()) * ratio)) + 16);
    SRC_DATA data{};
    data.data_in = recording.data();
    data.input_frames = static_cast<long>(recording.size());
    data.data_out = out.data();
    data.output_frames = static_cast<long>(out.size());
    data.src_ratio = ratio;
    if (src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1) != 0)
        return {};
    out.resize(static_cast<std::size_t>(data.output_frames_gen));
    return out;
}

// Where a sweep plays, in the recording, a run of exact zeros is a lost buffer.
std::optional<std::size_t> findDropout(const SweepPlan& plan, const std::vector<float>& recording, double firstMarker,
                                       double clockRatio) {
    const auto margin = static_cast<std::size_t>(0.01 * plan.settings.sampleRate);
    for (std::size_t start : plan.sweepStarts) {
        const double offset = static_cast<double>(start - plan.markerStarts[0]) * clockRatio;
        const auto from = static_cast<std::size_t>(std::max(0.0, firstMarker + offset)) + margin;
        const auto to =
            std::min(recording.size(), static_cast<std::size_t>(firstMarker + offset +
                                                                static_cast<double>(plan.sweep.size()) * clockRatio)) -
            std::min(margin, recording.size());
        std::size_t run = 0;
        for (std::size_t i = from; i < to; ++i) {
            run = recording[i] == 0.0f ? run + 1 : 0;
            if (run == kDropoutRunSamples)
                return i + 1 - run;
        }
    }
    return std::nullopt;
}

// The analysis's own band limit at the bottom: a causal 4th-order Butterworth high-pass at the sweep's
// start, so that the edge rings after the impulse, where the window keeps it, and is divided out later.
std::vector<Biquad> lowEdge(const SweepPlan& plan) {
    const double rate = plan.settings.sampleRate;
    return {Biquad::highPass(rate, plan.startHz, 0.5411961), Biquad::highPass(rate, plan.startHz, 1.3065630)};
}

std::complex<double> responseOf(const std::vector<Biquad>& sections, double rate, double frequency) {
    std::complex<double> product = 1;
    for (const auto& section : sections)
        product *= section.response(rate, frequency);
    return product;
}

// Linear interpolation of bins at a frequency.
template <typename T>
T atFrequency(const std::vector<T>& bins, std::size_t size, double rate, double frequency) {
    const double position = frequency * static_cast<double>(size) / rate;
    const auto below = std::min(static_cast<std::size_t>(position), bins.size() - 2);
    const double fraction = position - static_cast<double>(below);
    return bins[below] * (1 - fraction) + bins[below + 1] * fraction;
}

// The half-Hann-edged window: rising over the first half of `pre`, flat, falling over the last fifth of
// `post`. Index 0 is `pre` samples before the peak.
std::vector<double> impulseWindow(std::size_t pre, std::size_t post) {
    std::vector<double> window(pre + post, 1.0);
    const std::size_t rise = std::max<std::size_t>(pre / 2, 1);
    for (std::size_t i = 0; i < rise; ++i)
        window[i] = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(rise));
    const std::size_t fall = std::max<std::size_t>(post / 5, 1);
    for (std::size_t i = 0; i < fall; ++i)
        window[pre + post - 1 - i] =
            0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(fall));
    return window;
}

// The spectrum of the windowed stretch of the circular `impulse` starting at `start`, with sample
// `origin` of the stretch at time 0, zero-padded to at least `minimumSize`.
struct WindowedSpectrum {
    Spectrum bins;
    std::size_t size = 0;
};

WindowedSpectrum windowedSpectrum(const std::vector<double>& impulse, std::size_t start, std::size_t origin,
                                  const std::vector<double>& window, std::size_t minimumSize) {
    const std::size_t size = fastFftSize(std::max(minimumSize, 4 * window.size()));
    std::vector<double> buffer(size, 0.0);
    for (std::size_t j = 0; j < window.size(); ++j) {
        const std::size_t at = (j + size - origin % size) % size;
        buffer[at] = window[j] * impulse[(start + j) % impulse.size()];
    }
    return {RealFft::forSize(size)->forward(buffer), size};
}

// The leading silence's power spectrum per sample: Welch (Hann, 4096 points at 48 kHz, half overlap),
// then averaged over ±1/6 octave of bins (at least one each side), as a few segments of noise leave
// each bin uncertain by several dB. Empty when the silence is too short.
struct NoiseSpectrum {
    std::vector<double> power;
    std::size_t size = 0;
};

NoiseSpectrum noiseSpectrum(const std::vector<float>& recording, std::size_t from, std::size_t to, double rate) {
    const auto length = fastFftSize(static_cast<std::size_t>(4096 * rate / 48000));
    if (to <= from || to - from < length)
        return {};
    std::vector<double> hann(length);
    double hannEnergy = 0;
    for (std::size_t i = 0; i < length; ++i) {
        hann[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(length));
        hannEnergy += hann[i] * hann[i];
    }
    const auto fft = RealFft::forSize(length);
    std::vector<double> power(fft->bins(), 0.0);
    int segments = 0;
    for (std::size_t start = from; start + length <= to; start += length / 2, ++segments) {
        std::vector<double> piece(length);
        for (std::size_t i = 0; i < length; ++i)
            piece[i] = hann[i] * recording[start + i];
        const auto bins = fft->forward(piece);
        for (std::size_t k = 0; k < bins.size(); ++k)
            power[k] += std::norm(bins[k]);
    }
    std::vector<double> sums(power.size() + 1, 0.0);
    for (std::size_t k = 0; k < power.size(); ++k)
        sums[k + 1] = sums[k] + power[k] / (segments * hannEnergy);
    NoiseSpectrum noise{std::vector<double>(power.size()), length};
    const double spread = std::exp2(1.0 / 6);
    for (std::size_t k = 0; k < power.size(); ++k) {
        const auto low =
            std::min(static_cast<std::size_t>(static_cast<double>(k) / spread), k - std::min<std::size_t>(k, 1));
        const auto high = std::min(
            std::max(static_cast<std::size_t>(std::ceil(static_cast<double>(k) * spread)), k + 1), power.size() - 1);
        noise.power[k] = (sums[high + 1] - sums[low]) / static_cast<double>(high + 1 - low);
    }
    return noise;
}

// |S|² around a frequency: the mean over the bins within ±1/192 octave (at least the nearest one), as
// the sweep's spectrum ripples from bin to bin.
double sweepPowerNear(const Spectrum& sweep, std::size_t size, double rate, double frequency) {
    const double scale = static_cast<double>(size) / rate;
    const auto nearest = static_cast<std::size_t>(std::lround(frequency * scale));
    const double spread = std::exp2(1.0 / (2 * kGridPointsPerOctave));
    const auto from = std::min(static_cast<std::size_t>(frequency / spread * scale), nearest);
    const auto to = std::min(std::max(static_cast<std::size_t>(frequency * spread * scale), nearest), sweep.size() - 1);
    double sum = 0;
    for (std::size_t k = from; k <= to; ++k)
        sum += std::norm(sweep[k]);
    return sum / static_cast<double>(to - from + 1);
}

// Where the stretch of the sweep starting at `start` in the signal begins in the recording: kGuardSeconds
// before the sweep arrives.
std::ptrdiff_t stretchStart(const SweepPlan& plan, double firstMarker, std::size_t start) {
    return static_cast<std::ptrdiff_t>(std::lround(firstMarker)) +
           static_cast<std::ptrdiff_t>(start - plan.markerStarts[0]) -
           static_cast<std::ptrdiff_t>(kGuardSeconds * plan.settings.sampleRate);
}

std::size_t stretchLength(const SweepPlan& plan) {
    return static_cast<std::size_t>(kGuardSeconds * plan.settings.sampleRate) + plan.sweep.size() + plan.tailSamples;
}

// The recording's sweeps' stretches averaged sample by sample, `size` long; none when the recording does
// not hold them all.
std::optional<std::vector<double>> averagedSweeps(const SweepPlan& plan, const std::vector<float>& recording,
                                                  double firstMarker, std::size_t size) {
    const std::size_t stretch = stretchLength(plan);
    std::vector<double> averaged(size, 0.0);
    for (std::size_t start : plan.sweepStarts) {
        const std::ptrdiff_t from = stretchStart(plan, firstMarker, start);
        if (from < 0 || static_cast<std::size_t>(from) + stretch > recording.size())
            return std::nullopt;
        for (std::size_t i = 0; i < stretch; ++i)
            averaged[i] += recording[static_cast<std::size_t>(from) + i];
    }
    for (auto& v : averaged)
        v /= static_cast<double>(plan.sweepStarts.size());
    return averaged;
}

struct Deconvolution {
    std::vector<double> impulse;  // circular, `size` samples; the peak near kGuardSeconds
    Spectrum sweep;               // the sweep's bins at `size`
    std::size_t size = 0;
    Peak peak;
};

// Regularised division by the exact sweep (negligible regularisation inside the band, large outside it),
// with the causal low edge.
Deconvolution deconvolve(const SweepPlan& plan, const std::vector<double>& averaged) {
    const double rate = plan.settings.sampleRate;
    Deconvolution result;
    result.size = averaged.size();
    const auto fft = RealFft::forSize(result.size);
    auto spectrum = fft->forward(averaged);
    result.sweep = fft->forward(toDouble(plan.sweep, 0, plan.sweep.size()));
    double strongest = 0;
    for (const auto& s : result.sweep)
        strongest = std::max(strongest, std::norm(s));
    const auto edge = lowEdge(plan);
    for (std::size_t k = 0; k < spectrum.size(); ++k) {
        const double frequency = static_cast<double>(k) * rate / static_cast<double>(result.size);
        const bool inBand = frequency >= plan.startHz / 2 && frequency <= plan.endHz;
        const double regularisation = strongest * (inBand ? 1e-10 : 1e-2);
        const auto& s = result.sweep[k];
        spectrum[k] = spectrum[k] * std::conj(s) / (std::norm(s) + regularisation) * responseOf(edge, rate, frequency);
    }
    result.impulse = fft->inverse(spectrum);
    result.peak = largest(result.impulse, 0, result.impulse.size());
    return result;
}

// Where the recording skipped: samples lost or repeated without zeros, or a click. The sweep through the
// measured impulse (its whole window) predicts each sweep's stretch while the sweep passes 500 Hz-10 kHz.
// The part after a skip is shifted, but a log sweep's shift looks like a delay of the frequencies above
// the skip's, which the impulse takes in; the splice itself stays a transient in the difference.
std::optional<std::size_t> findSkip(const SweepPlan& plan, const std::vector<float>& recording, double firstMarker,
                                    const Deconvolution& deconvolution, std::size_t windowStart,
                                    const std::vector<double>& window) {
    const double rate = plan.settings.sampleRate;
    const std::size_t size = deconvolution.size;
    std::vector<double> windowed(size, 0.0);
    for (std::size_t j = 0; j < window.size(); ++j) {
        const std::size_t at = (windowStart + j) % size;
        windowed[at] = window[j] * deconvolution.impulse[at];
    }
    const auto fft = RealFft::forSize(size);
    auto spectrum = fft->forward(windowed);
    for (std::size_t k = 0; k < spectrum.size(); ++k)
        spectrum[k] *= deconvolution.sweep[k];
    const auto prediction = fft->inverse(spectrum);

    const double perNeper = static_cast<double>(plan.sweep.size()) / std::log(plan.endHz / plan.startHz);
    const auto timeOf = [&](double frequency) {
        return deconvolution.peak.position + perNeper * std::log(frequency / plan.startHz);
    };
    const auto first = static_cast<std::size_t>(std::max(0.0, timeOf(500)));
    const auto last =
        std::min(static_cast<std::size_t>(timeOf(std::min(10000.0, 0.9 * plan.endHz))), stretchLength(plan));
    // The difference's energy a millisecond at a time: a splice is a transient, a millisecond that holds
    // more than 3 % of the prediction's energy there and eight times the difference around it (the
    // noise, the room's decay beyond the window and distortion change slowly).
    const auto step = static_cast<std::size_t>(0.001 * rate);
    constexpr std::size_t kAround = 10;  // milliseconds each side
    for (std::size_t start : plan.sweepStarts) {
        const auto from = static_cast<std::size_t>(stretchStart(plan, firstMarker, start));
        std::vector<double> residual, predicted;
        for (std::size_t b = first; b + step <= last; b += step) {
            double r = 0, p = 0;
            for (std::size_t i = b; i < b + step; ++i) {
                const double difference = recording[from + i] - prediction[i];
                r += difference * difference;
                p += prediction[i] * prediction[i];
            }
            residual.push_back(r);
            predicted.push_back(p);
        }
        for (std::size_t b = kAround; b + kAround < residual.size(); ++b) {
            double aroundResidual = 0, aroundPredicted = 0;
            for (std::size_t other = b - kAround; other <= b + kAround; ++other) {
                aroundPredicted += predicted[other];
                if (other + 1 < b || other > b + 1)
                    aroundResidual += residual[other];
            }
            aroundResidual /= 2 * kAround - 2;
            aroundPredicted /= 2 * kAround + 1;
            if (residual[b] > 0.03 * aroundPredicted && residual[b] > 8 * aroundResidual)
                return from + first + b * step;
        }
    }
    return std::nullopt;
}

// Where the levels stand: what a sine at the sweep's RMS level records at, the calibration taken out,
// and with a sensitivity in dB SPL.
struct Levels {
    const Calibration* calibration = nullptr;
    double offsetDb = 0;

    double correctionDb(double frequency) const {
        return offsetDb + (calibration ? calibrationCorrectionDb(*calibration, frequency) : 0.0);
    }
    double correctionDegrees(double frequency) const {
        return calibration ? calibrationCorrectionDegrees(*calibration, frequency) : 0.0;
    }
};

// The noise floor on the grid from the leading silence as recorded (from the latency to the first
// marker): NF² = Σw²·P(f)/|S(f)|² / sweeps, the edge divided out as in the response.
std::vector<double> noiseFloor(const SweepPlan& plan, const std::vector<float>& recording, double firstMarker,
                               const Deconvolution& deconvolution, const std::vector<double>& window,
                               const std::vector<double>& grid, const Levels& levels) {
    const double rate = plan.settings.sampleRate;
    const auto from = static_cast<std::size_t>(std::max(0.0, firstMarker - static_cast<double>(plan.markerStarts[0])));
    const auto to = static_cast<std::size_t>(std::max(0.0, firstMarker - 0.005 * rate));
    const auto noise = noiseSpectrum(recording, from, to, rate);
    double windowEnergy = 0;
    for (double w : window)
        windowEnergy += w * w;
    const auto edge = lowEdge(plan);
    std::vector<double> floor;
    for (double f : grid) {
        double power = 0;
        if (!noise.power.empty())
            power = windowEnergy * atFrequency(noise.power, noise.size, rate, f) /
                    sweepPowerNear(deconvolution.sweep, deconvolution.size, rate, f) /
                    static_cast<double>(plan.sweepStarts.size()) / std::norm(responseOf(edge, rate, f));
        floor.push_back(decibels(power) + levels.correctionDb(f));
    }
    return floor;
}

// The power SNR over kBandLowHz-kBandHighHz.
double bandSnrDb(const std::vector<double>& grid, const std::vector<double>& levelDb,
                 const std::vector<double>& floorDb) {
    double signal = 0, noise = 0;
    for (std::size_t i = 0; i < grid.size(); ++i)
        if (grid[i] >= kBandLowHz && grid[i] <= kBandHighHz) {
            signal += std::pow(10.0, levelDb[i] / 10);
            noise += std::pow(10.0, floorDb[i] / 10);
        }
    return decibels(signal) - decibels(noise);
}

// The k-th harmonic against the fundamental (|H1| at each grid frequency, edge divided out): the log
// sweep puts the k-th harmonic's impulse ln(k)·T/ln(f2/f1) before the main one, where a window that
// reaches neither the main impulse nor the next harmonic's reads it; its spectrum at k·f is the harmonic
// that f makes. NaN where the window holds fewer than three periods of f or k·f is outside the sweep.
std::vector<double> harmonicDistortion(const SweepPlan& plan, const Deconvolution& deconvolution, int k,
                                       std::size_t mainPost, const std::vector<double>& grid,
                                       const std::vector<double>& fundamental, std::size_t minimumSize) {
    const double rate = plan.settings.sampleRate;
    std::vector<double> distortion(grid.size(), std::numeric_limits<double>::quiet_NaN());
    const double perNeper = static_cast<double>(plan.sweep.size()) / std::log(plan.endHz / plan.startHz);
    const auto lead = [&](int harmonic) { return perNeper * std::log(static_cast<double>(harmonic)); };
    const auto pre = static_cast<std::size_t>(std::min(kPreWindowSeconds * rate, 0.25 * (lead(k + 1) - lead(k))));
    const auto post = static_cast<std::size_t>(std::min(static_cast<double>(mainPost), 0.5 * (lead(k) - lead(k - 1))));
    if (pre < 2 || post < 2)
        return distortion;
    const std::size_t size = deconvolution.size;
    const auto at =
        static_cast<std::size_t>(std::lround(deconvolution.peak.position - lead(k) + static_cast<double>(size)));
    const auto harmonic =
        windowedSpectrum(deconvolution.impulse, (at + size - pre) % size, pre, impulseWindow(pre, post), minimumSize);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const double f = grid[i];
        const bool resolved = static_cast<double>(post) >= 3 * rate / f;
        if (!resolved || k * f > 0.95 * plan.endHz || f < 2 * plan.startHz || fundamental[i] <= 0)
            continue;
        distortion[i] = decibels(std::norm(atFrequency(harmonic.bins, harmonic.size, rate, k * f)) /
                                 (fundamental[i] * fundamental[i]));
    }
    return distortion;
}

}  // namespace

std::variant<Result, MeasureFailure> analyse(const SweepPlan& plan, const std::vector<float>& input,
                                             const AnalysisOptions& options) {
    const int sampleRate = plan.settings.sampleRate;
    const double rate = sampleRate;
    if (input.size() < plan.signal.size())
        return failure(MeasureError::TooShort, ReasonCode::recordingTooShort,
                       {seconds(static_cast<double>(input.size()), sampleRate),
                        seconds(static_cast<double>(plan.signal.size()), sampleRate)});

    // 1. The raw recording.
    float peak = 0;
    for (float sample : input)
        peak = std::max(peak, std::abs(sample));
    const double peakDbfs = 20 * std::log10(std::max(static_cast<double>(peak), 1e-15));
    if (peakDbfs >= kClipDbfs)
        return failure(MeasureError::Clipped, ReasonCode::clipped, {texts::number(peakDbfs, 1)});
    if (peak == 0)
        return failure(MeasureError::TooQuiet, ReasonCode::silent);

    // 2. The markers: latency and drift.
    auto markers = findMarkers(plan, input);
    if (auto* refused = std::get_if<MeasureFailure>(&markers))
        return *refused;
    const double distance = static_cast<double>(plan.markerStarts[1] - plan.markerStarts[0]);
    const double clockRatio = (std::get<Markers>(markers).second - std::get<Markers>(markers).first) / distance;
    const double driftPpm = (clockRatio - 1) * 1e6;

    // 3. Dropouts, before any resampling blurs the zeros.
    if (auto dropout = findDropout(plan, input, std::get<Markers>(markers).first, clockRatio))
        return failure(MeasureError::Dropout, ReasonCode::samplesLost,
                       {seconds(static_cast<double>(*dropout), sampleRate)});
    if (std::abs(driftPpm) > kMaxDriftPpm)
        return failure(MeasureError::DriftTooLarge, ReasonCode::driftTooLarge,
                       {texts::number(driftPpm, 0), texts::number(kMaxDriftPpm, 0)});

    Result result;
    result.sampleRate = sampleRate;
    result.peakDbfs = peakDbfs;
    result.driftPpm = driftPpm;
    result.averagedSweeps = static_cast<int>(plan.sweepStarts.size());
    const std::vector<float>* recording = &input;
    std::vector<float> corrected;
    if (std::abs(driftPpm) > kCorrectedDriftPpm) {
        corrected = resampled(input, 1 / clockRatio);
        markers = findMarkers(plan, corrected);
        if (corrected.empty() || std::holds_alternative<MeasureFailure>(markers))
            return failure(MeasureError::NoImpulse, ReasonCode::driftLostSweep, {texts::number(driftPpm, 0)});
        recording = &corrected;
        result.driftCorrected = true;
    }
    const double firstMarker = std::get<Markers>(markers).first;
    result.latencySeconds = (firstMarker - static_cast<double>(plan.markerStarts[0])) / rate;

    // 4. The sweeps averaged and deconvolved.
    const auto guard = static_cast<std::size_t>(kGuardSeconds * rate);
    const auto averaged =
        averagedSweeps(plan, *recording, firstMarker, fastFftSize(guard + plan.sweep.size() + plan.tailSamples));
    if (!averaged)
        return failure(MeasureError::TooShort, ReasonCode::tailMissing, {texts::number(result.latencySeconds, 3)});
    const auto deconvolution = deconvolve(plan, *averaged);
    const std::size_t size = deconvolution.size;
    const auto peakAt = static_cast<std::size_t>(std::lround(deconvolution.peak.position)) % size;

    // 5. The window and the response on the grid.
    const auto pre = static_cast<std::size_t>(kPreWindowSeconds * rate);
    const auto longest = plan.tailSamples - static_cast<std::size_t>(kTailMarginSeconds * rate);
    std::size_t post = longest;
    if (options.gateSeconds)
        post = std::clamp(static_cast<std::size_t>(std::max(0.0, *options.gateSeconds) * rate),
                          static_cast<std::size_t>(rate / 1000), longest);
    const std::size_t windowStart = (peakAt + size - pre) % size;
    result.impulse.resize(pre + plan.tailSamples);
    for (std::size_t j = 0; j < result.impulse.size(); ++j)
        result.impulse[j] = static_cast<float>(deconvolution.impulse[(windowStart + j) % size]);
    result.impulsePeak = pre;

    const auto window = impulseWindow(pre, post);
    const auto minimumSize = static_cast<std::size_t>(65536 * rate / 48000);
    const auto main = windowedSpectrum(deconvolution.impulse, windowStart, pre, window, minimumSize);

    Levels levels{options.calibration, plan.settings.levelDbfs};
    result.absolute = options.calibration && options.calibration->sensitivityDbfs;
    if (result.absolute)
        levels.offsetDb += kReferenceSplDb - *options.calibration->sensitivityDbfs;

    const auto grid = logGrid(kGridLowestHz, std::min(kGridHighestHz, plan.endHz));
    const auto edge = lowEdge(plan);
    auto& response = result.response;
    response.frequencies = grid;
    std::vector<double> fundamental;
    for (double f : grid) {
        const auto value = atFrequency(main.bins, main.size, rate, f) / responseOf(edge, rate, f);
        fundamental.push_back(std::abs(value));
        response.db.push_back(decibels(std::norm(value)) + levels.correctionDb(f));
        response.phaseDegrees.push_back(
            wrapDegrees(std::arg(value) * 180 / std::numbers::pi + levels.correctionDegrees(f)));
    }

    // 6. The noise floor and the SNR.
    result.noiseFloorDb = noiseFloor(plan, *recording, firstMarker, deconvolution, window, grid, levels);
    for (std::size_t i = 0; i < grid.size(); ++i)
        result.snrDb.push_back(response.db[i] - result.noiseFloorDb[i]);
    result.bandSnrDb = bandSnrDb(grid, response.db, result.noiseFloorDb);
    if (result.bandSnrDb < kMinSnrDb)
        return failure(MeasureError::TooQuiet, ReasonCode::tooQuiet,
                       {texts::number(result.bandSnrDb, 1), texts::number(kMinSnrDb, 0)});

    // 7. Skips that left no zeros, against the whole window whatever the gate.
    if (auto skip = findSkip(plan, *recording, firstMarker, deconvolution, windowStart, impulseWindow(pre, longest)))
        return failure(MeasureError::Dropout, ReasonCode::skipped, {seconds(static_cast<double>(*skip), sampleRate)});

    // 8. Harmonic distortion.
    result.hd2Db = harmonicDistortion(plan, deconvolution, 2, post, grid, fundamental, minimumSize);
    result.hd3Db = harmonicDistortion(plan, deconvolution, 3, post, grid, fundamental, minimumSize);
    return result;
}

Result averagePositions(const std::vector<Result>& results) {
    if (results.empty())
        return {};
    Result average = results.front();
    const auto count = static_cast<double>(results.size());
    for (std::size_t i = 0; i < average.response.db.size(); ++i) {
        double level = 0, noise = 0;
        for (const auto& result : results) {
            level += std::pow(10.0, result.response.db[i] / 10);
            noise += std::pow(10.0, result.noiseFloorDb[i] / 10);
        }
        average.response.db[i] = decibels(level / count);
        average.noiseFloorDb[i] = decibels(noise / count);
        average.snrDb[i] = average.response.db[i] - average.noiseFloorDb[i];
    }
    return average;
}

}  // namespace z83::measure
