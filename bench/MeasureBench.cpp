// The measurement's processing after the recording ends (alignment, drift check, deconvolution, window,
// grid, noise floor, distortion) for a standard and a long sweep through a small room, each beside one
// real FFT of the length the deconvolution uses, measured in the same run. The first analysis of a length
// also pays for FFTW's plans, which are kept for the next. The same FFT with KissFFT (single precision,
// the only one Debian packages) is printed beside FFTW's, the comparison the choice of FFTW rests on.
#include "bench/BenchOutput.h"
#include "measure/Analysis.h"
#include "measure/Biquad.h"
#include "measure/Fft.h"
#include "measure/Sweep.h"

#ifdef Z83_BENCH_KISSFFT
#include <kissfft/kiss_fftr.h>
#endif

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace measure = z83::measure;
using z83::bench::Goal;
using z83::bench::printFigure;
using z83::bench::printGoal;

namespace {

constexpr int kRuns = 5;
constexpr double kStandardGoalMs = 100;

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(millisecondsOf(work));
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<std::size_t>(runs / 2)];
}

// The plan's signal through a low mode and a peak, 40 ms late, with noise at -80 dBFS.
std::vector<float> recordingOf(const measure::SweepPlan& plan) {
    const double rate = plan.settings.sampleRate;
    std::vector<float> played = plan.signal;
    measure::filterInPlace({measure::Biquad::peaking(rate, 45, 6, 5), measure::Biquad::peaking(rate, 2000, -4, 3)},
                           played);
    std::vector<float> recording(plan.recordSamples, 0.0f);
    std::copy(played.begin(), played.end(), recording.begin() + static_cast<std::ptrdiff_t>(0.04 * rate));
    std::mt19937 random(1);
    std::normal_distribution<float> noise(0, 1e-4f);
    for (auto& sample : recording)
        sample += noise(random);
    return recording;
}

void benchLength(const char* name, measure::SweepLength length, bool withGoal) {
    measure::SweepSettings settings;
    settings.length = length;
    const auto planned = measure::planSweep(settings);
    if (!std::holds_alternative<measure::SweepPlan>(planned))
        z83::bench::fail("the sweep could not be planned");
    const auto& plan = std::get<measure::SweepPlan>(planned);
    const auto recording = recordingOf(plan);

    bool analysed = true;
    const auto analyse = [&] {
        analysed = analysed && std::holds_alternative<measure::Result>(measure::analyse(plan, recording));
    };
    const double firstMs = millisecondsOf(analyse);
    const double analysisMs = medianMs(kRuns, analyse);
    if (!analysed)
        z83::bench::fail("the analysis refused the recording");

    // The deconvolution's length: the sweep, its tail and the guard before it.
    const auto size = measure::fastFftSize(plan.sweep.size() + plan.tailSamples + plan.settings.sampleRate / 10);
    const auto fft = measure::RealFft::forSize(size);
    std::vector<double> input(size);
    std::transform(recording.begin(), recording.begin() + static_cast<std::ptrdiff_t>(size), input.begin(),
                   [](float s) { return static_cast<double>(s); });
    double sink = 0;
    const double fftMs = medianMs(kRuns, [&] { sink += std::abs(fft->forward(input)[1]); });
    if (!(sink >= 0))
        z83::bench::fail("the FFT gave no number");

    const std::string prefix = std::string("measure_") + name;
    printFigure((prefix + "_analysis_first_ms").c_str(), firstMs);
    printFigure((prefix + "_analysis_ms").c_str(), analysisMs);
    printFigure((prefix + "_reference_one_fft_ms").c_str(), fftMs);
    printFigure((prefix + "_fft_points").c_str(), static_cast<double>(size));
    printFigure((prefix + "_ratio").c_str(), analysisMs / fftMs);
#ifdef Z83_BENCH_KISSFFT
    kiss_fftr_cfg kiss = kiss_fftr_alloc(static_cast<int>(size), 0, nullptr, nullptr);
    std::vector<float> kissInput(input.begin(), input.end());
    std::vector<kiss_fft_cpx> kissOutput(size / 2 + 1);
    const double kissMs = medianMs(kRuns, [&] { kiss_fftr(kiss, kissInput.data(), kissOutput.data()); });
    kiss_fftr_free(kiss);
    printFigure((prefix + "_kissfft_one_fft_ms").c_str(), kissMs);
    printFigure((prefix + "_kissfft_vs_fftw_ratio").c_str(), kissMs / fftMs);
#endif
    if (withGoal)
        printGoal((prefix + "_analysis").c_str(), Goal::AtMost, kStandardGoalMs, analysisMs, " ms");
}

}  // namespace

int main() {
    benchLength("standard", measure::SweepLength::Standard, true);
    benchLength("long", measure::SweepLength::Long, false);
    return 0;
}
