/*
 * Produces a reproducible stream of random edits and preset steps for long runs of the panel
 * against the simulated device. One seed feeds both the device's chunking and the generator behind
 * the edits. The edits go straight to the controllers, not through clicks, and running the event
 * loop between them lets the link work. Because every choice draws from the same generator,
 * adding, removing or reordering a draw changes all that follows for a given seed.
 */
#include "tests/e2e/SoakFixture.h"

#include <QtGlobal>

#include "ui/controller/CompressorController.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/model/PeqPostList.h"

namespace z83::e2e {

namespace {

namespace ladders = dsp_panel::PeqPostList;

sim::SimulatorOptions choppyDevice(std::uint32_t seed) {
    sim::SimulatorOptions options;
    options.randomChunkSeed = seed;
    options.maxRandomChunk = 24;
    return options;
}

// `ok` decides, not the value, so a seed of 0 is accepted. A negative number wraps in the
// conversion: -1 becomes 4294967295.
std::uint32_t soakSeed() {
    bool ok = false;
    const int seed = qEnvironmentVariableIntValue("Z83_SOAK_SEED", &ok);
    return static_cast<std::uint32_t>(ok ? seed : 83);
}

}  // namespace

// The seed is read twice because the base class needs it before random_ has been constructed.
SoakFixture::SoakFixture() : PanelFixture(choppyDevice(soakSeed())) {
    random_.seed(soakSeed());
}

int SoakFixture::environmentNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// pick includes both ends, so bands 0 to 30 are eligible and each of the five kinds of edit is
// equally likely. The last kind changes gain and frequency in a single call.
void SoakFixture::editBand() {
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

void SoakFixture::editDynamics() {
    // Gives 0.1 to 99.0 in steps of a tenth; dividing by 10.0 keeps the fraction, so 5 becomes
    // 0.5. It is drawn on every call, even when the chosen field isn't an attack, and moving it
    // into the cases would alter the sequence a seed replays.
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
        compressor().setAttack(attack);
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
        limiter().setAttack(attack);
        break;
    default:
        limiter().setRelease(pick(2, 32));
    }
}

void SoakFixture::makeRandomEdit() {
    // Of the 100 values, 0 to 47 edit a band, 48 to 51 toggle the bypass and 52 to 99 edit the
    // dynamics: 48, 4 and 48 percent.
    const int kind = pick(0, 99);
    if (kind < 48)
        editBand();
    else if (kind < 52)
        peq().setBypassed(!peq().isBypassed());
    else
        editDynamics();
}

void SoakFixture::randomEdit(std::chrono::milliseconds pause) {
    makeRandomEdit();
    // The condition never holds, so the loop runs for the whole time drawn: 0, 1 or 2 ms with the
    // default pause.
    eventually([] { return false; }, std::chrono::milliseconds(pick(0, static_cast<int>(pause.count()))));
}

// A choice is complete when the downloads that follow it have replaced the panel's state (the
// limiter comes last).
void SoakFixture::presetStep() {
    const int preset = pick(7, 16);
    // One step in three saves, into a preset from 7 to 16; the others choose from 0 to 17. The
    // save is complete once the device's stored preset equals its current sound.
    if (pick(0, 2) == 0) {
        presets().savePresets(preset);
        ASSERT_TRUE(eventually([&] { return device().preset(preset) == device().sound(); })) << "save " << preset;
        return;
    }
    const int chosen = pick(0, 17);
    int downloads = 0;
    // Listening starts before the choice is made, so its download can't slip by uncounted.
    // Declared after `downloads`, the subscription is also destroyed before the counter its
    // listener refers to.
    const auto subscription = limiter().listen([&] { ++downloads; });
    presets().setPresets(chosen);
    ASSERT_TRUE(eventually([&] { return downloads > 0; })) << "no download after choosing preset " << chosen;
    EXPECT_EQ(device().activePreset(), chosen);
    EXPECT_EQ(presets().record().presets, chosen);
}

}  // namespace z83::e2e
