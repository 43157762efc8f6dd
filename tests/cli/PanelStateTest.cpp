// z83ctl takes the host's records over into the panel's models without their JSON texts: every value
// must land where the panel's decoders put it when they read the record's text.
#include "cli/PanelState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "host/protocol/ValueTables.h"
#include "host/records/DynamicsRecord.h"
#include "host/records/EqPoint.h"
#include "ui/model/DynamicsModels.h"
#include "ui/model/Peq.h"

namespace z83::cli {
namespace {

// The values a record can hold: every rung of the device's ladders, numbers that sit on a rounding edge
// of the six-decimal text or of the panel's one or two decimals, and random ones.
std::vector<double> recordValues() {
    const ValueTables tables;
    std::vector<double> values;
    for (const auto* ladder : {&tables.availableFreq(), &tables.availableGain(), &tables.availableQ(),
                               &tables.availableS(), &tables.availableRatio()})
        values.insert(values.end(), ladder->begin(), ladder->end());
    for (int index = 0; index < 1000; ++index) {
        for (const double value :
             {ValueTables::getAttack(index), ValueTables::getRelease(index), ValueTables::getDrcdreThreshold(index),
              ValueTables::getCompressorThreshold(index), ValueTables::getDepth(index)})
            values.push_back(static_cast<float>(value));
    }
    for (const double edge : {0.05, 0.005, 1.25, 2.345, 1000.05, -3.45, -0.05, 0.0000005, 0.0499999996, -0.0})
        for (const double nudge : {-1e-9, -1e-12, 0.0, 1e-12, 1e-9})
            values.push_back(edge + nudge);
    std::mt19937_64 random(83);
    std::uniform_real_distribution<double> spread(-25000.0, 25000.0);
    for (int i = 0; i < 20000; ++i)
        values.push_back(spread(random) / std::pow(10.0, i % 8));
    return values;
}

TEST(PanelStateTest, BandsAsThePanelReadsTheBandListText) {
    const std::vector<double> values = recordValues();
    DeviceState state;
    for (std::size_t i = 0; i < values.size(); ++i)
        state.bands.push_back(EqPoint{static_cast<std::int32_t>(i % 8), values[i], values[(i + 1) % values.size()],
                                      values[(i + 2) % values.size()], values[(i + 3) % values.size()]});
    const auto expected = dsp_panel::Peq::listFromJson(eqPointsJsonString(state.bands));
    const auto bands = panelBands(state);
    ASSERT_EQ(bands.size(), expected.size());
    for (std::size_t i = 0; i < bands.size(); ++i)
        ASSERT_EQ(bands[i], expected[i]) << "band " << i << ": " << state.bands[i].toJsonString();
}

TEST(PanelStateTest, SoundAsThePanelReadsTheRecordTexts) {
    const std::vector<double> values = recordValues();
    for (std::size_t i = 0; i + 4 < values.size(); ++i) {
        const auto at = [&](std::size_t k) { return static_cast<float>(values[i + k]); };
        DeviceState state;
        state.drcdre = Crcdre{at(0), at(1), at(2), at(3), at(4)};
        state.compressor = Compressor{at(1), at(2), at(3), at(4), 0};
        state.limiter = Limiter{at(2), at(3), at(4), 0, 0};
        state.bypassed = i % 2 == 0;
        state.volume = at(0);
        const auto sound = panelSound(state);
        ASSERT_EQ(sound.drcdre, dsp_panel::DRCDRCModel::fromJson(state.drcdre.toJsonString())) << i;
        ASSERT_EQ(sound.compressor, dsp_panel::CompressorModel::fromJson(state.compressor.toJsonString())) << i;
        ASSERT_EQ(sound.limiter, dsp_panel::LimiterModel::fromJson(state.limiter.toJsonString())) << i;
        ASSERT_EQ(sound.bypassed, i % 2 == 0);
        ASSERT_EQ(sound.volume, static_cast<double>(at(0)));
    }
}

// Nothing downloaded yet: no bands, bypass off, 0 dB.
TEST(PanelStateTest, NothingSentReadsAsEmptyOffAndZero) {
    const auto sound = panelSound(DeviceState{});
    EXPECT_TRUE(sound.bands.empty());
    EXPECT_FALSE(sound.bypassed);
    EXPECT_EQ(sound.volume, 0.0);
}

}  // namespace
}  // namespace z83::cli
