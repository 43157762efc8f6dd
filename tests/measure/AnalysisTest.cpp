#include <gtest/gtest.h>

#include <cmath>

#include "measure/Analysis.h"
#include "tests/measure/MeasureFixtures.h"

namespace z83::measure {
namespace {

using testing::analysed;
using testing::planned;
using testing::record;

// The largest deviation of the response from its value at 1 kHz over [low, high].
double flatness(const Result& result, double low, double high, double (*expected)(double) = nullptr) {
    const auto& f = result.response.frequencies;
    double reference = 0;
    for (std::size_t i = 0; i < f.size(); ++i)
        if (std::abs(f[i] / 1000 - 1) < 0.004)
            reference = result.response.db[i];
    double worst = 0;
    for (std::size_t i = 0; i < f.size(); ++i)
        if (f[i] >= low && f[i] <= high)
            worst = std::max(worst, std::abs(result.response.db[i] - reference - (expected ? expected(f[i]) : 0)));
    return worst;
}

TEST(AnalysisTest, LoopbackIsFlatWithOneImpulseAtTheLatency) {
    for (auto length : {SweepLength::Quick, SweepLength::Standard}) {
        SweepSettings settings;
        settings.length = length;
        const auto plan = planned(settings);
        testing::Path path;
        path.latencySamples = 3111;
        const auto result = analysed(plan, record(plan, path));
        EXPECT_LT(flatness(result, 20, 20000), 0.1);
        EXPECT_NEAR(result.latencySeconds * 48000, 3111, 0.05);
    }
}

}  // namespace
}  // namespace z83::measure
