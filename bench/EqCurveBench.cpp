// The graph's response of 31 bands on the 395-point grid, against the same computation done the
// straightforward way (std::complex, sine and cosine per section and point), in one run.
#include "bench/BenchOutput.h"
#include "ui/model/BiquadDesign.h"
#include "ui/model/PeqPostList.h"
#include "ui/util/EqCurveUtil.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace dsp_panel;

namespace {

// Frequency indices run from 1 to 361 in steps of 12 and Q indices from 8 to 38, so both tables
// must reach that far. Types cycle through 0, 1 and 2. Gains scatter between -9.6 and 9.6 in
// tenths: band 0 gets -12 * 0.8 = -9.6, band 1 gets (7 - 12) * 0.8 = -4.0.
std::vector<Coeff> typicalSections() {
    PeqList bands;
    for (int i = 0; i < 31; ++i) {
        const double freq = PeqPostList::eq_freq_list()[static_cast<size_t>(1 + 12 * i)];
        const double gain = std::round(((i * 7) % 25 - 12) * 0.8 * 10.0) / 10.0;
        bands.push_back(
            std::make_shared<Peq>(Peq{i % 3, freq, gain, PeqPostList::eq_q_list()[static_cast<size_t>(8 + i)], 1.0}));
    }
    return EqCurveUtil::sectionsOf(bands);
}

// Multiplies the sections' complex responses at each frequency, then turns the magnitude into
// decibels; a magnitude of 2 gives about 6.02 dB. With no sections the result is 0 dB everywhere.
std::vector<double> referenceResponse(const std::vector<Coeff>& sections, const std::vector<double>& frequencies) {
    std::vector<double> result;
    result.reserve(frequencies.size());
    for (double f : frequencies) {
        // Angle per sample at a 96000 Hz sampling rate: 1000 Hz gives about 0.0654 radians.
        const double w = 6.283185307179586 * f / 96000.0;
        std::complex<double> h(1.0, 0.0);
        for (const Coeff& s : sections) {
            // This is e^(-jw), the delay of one sample, so b1 and a1 go with one delay and b2 and
            // a2 with two. It stays inside the section loop because the reference is meant to pay
            // for it each time; moving it out would change the measured ratio.
            const std::complex<double> z(std::cos(w), -std::sin(w));
            const std::complex<double> z2 = z * z;
            const std::complex<double> numerator = s.b2 * z2 + s.b1 * z + s.b0;
            const std::complex<double> denominator = s.a2 * z2 + s.a1 * z + s.a0;
            h *= numerator / denominator;
        }
        result.push_back(20.0 * std::log(std::abs(h)) / std::log(10.0));
    }
    return result;
}

// Walks the length of the first list, so the second must be at least as long.
double maxDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double worst = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

// Sections and grid are fetched before the timed loop, so only the response is measured.
// DoNotOptimize keeps the compiler from dropping the unused result.
void BM_ResponseReference(benchmark::State& state) {
    const auto sections = typicalSections();
    const auto& frequencies = EqCurveUtil::evaluationGrid().frequencies();
    for (auto _ : state)
        benchmark::DoNotOptimize(referenceResponse(sections, frequencies));
}
BENCHMARK(BM_ResponseReference);

void BM_ResponseGrid(benchmark::State& state) {
    const auto sections = typicalSections();
    const auto& grid = EqCurveUtil::evaluationGrid();
    for (auto _ : state)
        benchmark::DoNotOptimize(EqCurveUtil::getMultiFreq(sections, grid));
    // Computed after the loop, so the comparison costs the timing nothing.
    state.counters["max_diff_dB"] =
        maxDifference(EqCurveUtil::getMultiFreq(sections, grid), referenceResponse(sections, grid.frequencies()));
}
BENCHMARK(BM_ResponseGrid);

// The same with the sections designed from the bands each time, as every repaint of the curve does.
void BM_RepaintCurve(benchmark::State& state) {
    // The bands are built once outside the timing; only the section design and the response are
    // repeated.
    PeqList bands;
    for (int i = 0; i < 31; ++i)
        bands.push_back(
            std::make_shared<Peq>(Peq{0, PeqPostList::eq_freq_list()[static_cast<size_t>(1 + 12 * i)], 3.0, 1.0, 1.0}));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            EqCurveUtil::getMultiFreq(EqCurveUtil::sectionsOf(bands), EqCurveUtil::evaluationGrid()));
}
BENCHMARK(BM_RepaintCurve);

// Still prints the usual table, but also keeps each benchmark's CPU time by name, so main can
// compare two of them once all have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> cpuTimes;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto reference = reporter.cpuTimes.find("BM_ResponseReference");
    const auto ours = reporter.cpuTimes.find("BM_ResponseGrid");
    // A filter on the command line can leave either benchmark out; then there is no ratio and no
    // goal line. The last test avoids dividing by zero.
    if (reference != reporter.cpuTimes.end() && ours != reporter.cpuTimes.end() && ours->second > 0) {
        const auto sections = typicalSections();
        const auto& grid = EqCurveUtil::evaluationGrid();
        std::printf(
            "31 bands x %zu points, CPU time: reference %.1f us, precomputed grid %.1f us, %.2fx faster, "
            "max difference %.3g dB\n",
            grid.size(), reference->second / 1000.0, ours->second / 1000.0, reference->second / ours->second,
            maxDifference(EqCurveUtil::getMultiFreq(sections, grid), referenceResponse(sections, grid.frequencies())));
        // Times are in nanoseconds by default, hence the division by 1000 above; the ratio needs
        // no unit. For example, 5000 us against 500 us gives 10x, which reaches the goal.
        z83::bench::printGoal("response_31_bands_faster_than_reference", z83::bench::Goal::AtLeast, 5.0,
                              reference->second / ours->second, "x");
    }
    benchmark::Shutdown();
    return 0;
}
