// Soak: thousands of random edits (bands, bypass, dynamics, preset choices and saves) made through
// the panel's controllers, against a device that cuts its answers into random chunks and answers
// after random delays. After every batch the device's registers must equal the panel's state:
// nothing lost, nothing applied out of order, no exchange left hanging.
// Z83_SOAK_EDITS (default 10000) and Z83_SOAK_SEED (default 83) change the run.
#include <gtest/gtest.h>

#include <QtGlobal>

#include <chrono>
#include <cstdint>
#include <random>

#include "tests/e2e/PanelFixture.h"
#include "ui/controller/CompressorController.h"
#include "ui/controller/DeviceStatusController.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/model/PeqPostList.h"

namespace z83::e2e {
namespace {

namespace ladders = dsp_panel::PeqPostList;

constexpr int kBatch = 250;

int environmentNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

sim::SimulatorOptions choppyDevice(std::uint32_t seed) {
    sim::SimulatorOptions options;
    options.randomChunkSeed = seed;
    options.maxRandomChunk = 24;
    return options;
}

class SoakTest : public PanelFixture {
protected:
    SoakTest() : PanelFixture(choppyDevice(static_cast<std::uint32_t>(environmentNumber("Z83_SOAK_SEED", 83)))) {
        random_.seed(static_cast<std::uint32_t>(environmentNumber("Z83_SOAK_SEED", 83)));
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    template <class List>
    double pickFrom(const List& list) {
        return list[static_cast<std::size_t>(pick(0, static_cast<int>(list.size()) - 1))];
    }

    void editBand() {
        const int band = pick(0, 30);
        switch (pick(0, 4)) {
        case 0:
            peq().setGain(ladders::gainOfPosition(pick(0, 180)), band);
            break;
        case 1:
            peq().setFreq(pickFrom(ladders::eq_freq_list()), band);
            break;
        case 2:
            peq().setQ(pickFrom(ladders::eq_q_list()), band);
            break;
        case 3:
            peq().setType(pick(0, 2), band);
            break;
        default:
            peq().setGainAndFreq(ladders::gainOfPosition(pick(0, 180)), pickFrom(ladders::eq_freq_list()), band);
        }
    }

    void editDynamics() {
        const double attack = pick(1, 990) / 10.0;
        switch (pick(0, 11)) {
        case 0:
            drcdre().setThreshold(pick(-80, -40));
            break;
        case 1:
            drcdre().setAttackTime(attack);
            break;
        case 2:
            drcdre().setRelease(pick(2, 32));
            break;
        case 3:
            drcdre().setRatio(pickFrom(ladders::ratio_list()));
            break;
        case 4:
            drcdre().setDepth(pick(-15, 15));
            break;
        case 5:
            compressor().setThreshold(pick(-51, 0));
            break;
        case 6:
            compressor().setAttck(attack);
            break;
        case 7:
            compressor().setRelease(pick(2, 32));
            break;
        case 8:
            compressor().setRatio(pickFrom(ladders::ratio_list()));
            break;
        case 9:
            limiter().setThreshold(pick(-51, 0));
            break;
        case 10:
            limiter().setAttck(attack);
            break;
        default:
            limiter().setRelease(pick(2, 32));
        }
    }

    // One random edit; a little of the event loop runs after it, as between a user's gestures.
    void randomEdit() {
        const int kind = pick(0, 99);
        if (kind < 48)
            editBand();
        else if (kind < 52)
            peq().setBypassed(!peq().isBypassed());
        else
            editDynamics();
        eventually([] { return false; }, std::chrono::milliseconds(pick(0, 2)));
    }

    // A preset choice or a save. A choice is complete when the downloads that follow it have replaced
    // the panel's state (the limiter comes last).
    void presetStep() {
        const int preset = pick(7, 16);
        if (pick(0, 2) == 0) {
            presets().savePresets(preset);
            ASSERT_TRUE(eventually([&] { return device().preset(preset) == device().sound(); })) << "save " << preset;
            return;
        }
        const int chosen = pick(0, 17);
        int downloads = 0;
        const auto subscription = limiter().listen([&] { ++downloads; });
        presets().setPresets(chosen);
        ASSERT_TRUE(eventually([&] { return downloads > 0; })) << "no download after choosing preset " << chosen;
        EXPECT_EQ(device().activePreset(), chosen);
        EXPECT_EQ(presets().record().presets, chosen);
    }

    std::mt19937 random_;
};

TEST_F(SoakTest, RandomEditsEndWithTheDeviceHoldingThePanelsState) {
    launchAndConnect();
    const int edits = environmentNumber("Z83_SOAK_EDITS", 10000);
    int made = 0;
    for (int batch = 0; made < edits; ++batch) {
        simulator().setAnswerDelay(std::chrono::milliseconds(pick(0, 20)));
        for (int i = 0; i < kBatch && made < edits; ++i, ++made)
            randomEdit();
        // Every other preset step comes straight after the edits, while some still wait for their
        // delayed send: those must reach the device before the preset call, never after it.
        if (batch % 2 == 0) {
            ASSERT_TRUE(eventually([&] { return bool(deviceMatchesPanel()); }))
                << "after " << made << " edits: " << deviceMatchesPanel().message();
        }
        presetStep();
        ++made;
        ASSERT_TRUE(eventually([&] { return bool(deviceMatchesPanel()); }))
            << "after the preset step at " << made << " edits: " << deviceMatchesPanel().message();
    }

    // Nothing hangs: the link is still up and a last write goes straight through.
    EXPECT_EQ(deviceStatus().record().deviceStatus, 2);
    simulator().setAnswerDelay(std::chrono::milliseconds(0));
    peq().setBypassed(!peq().isBypassed());
    EXPECT_TRUE(eventually([&] { return bool(deviceMatchesPanel()); }, std::chrono::milliseconds(2000)));
}

}  // namespace
}  // namespace z83::e2e
