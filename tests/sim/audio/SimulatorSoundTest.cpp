/*
 * Runs the simulator's sound processing directly, without an audio server, and checks it in
 * numbers. Most tests set a device state with follow(), send a single impulse through process()
 * and turn what comes out into decibels at chosen frequencies. The expected values come from the
 * volume steps or from the panel's own drawing code, so the device and the graph are held to each
 * other. The last test covers the text form of a room, whose parsed result is also what setRoom()
 * takes.
 */
#include "sim/audio/SimulatorSound.h"

#include "host/protocol/ValueTables.h"
#include "sim/Presets.h"
#include "sim/audio/RoomText.h"
#include "ui/model/BiquadDesign.h"
#include "ui/model/Peq.h"
#include "ui/util/EqCurveUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

namespace z83::sim {
namespace {

constexpr double kRate = 48000;
// 32768 samples, about 0.68 s at 48 kHz, give the filters time to ring out before the sum is cut
// off. The length is a multiple of 256, so the block loop in impulseThrough() ends exactly at the
// buffer's end.
constexpr std::size_t kLength = 1 << 15;

// The response in dB at `freq` of an impulse response, by its discrete-time Fourier transform.
double responseDb(const std::vector<float>& impulse, double freq) {
    std::complex<double> sum;
    // The frequency in radians per sample: 1000 Hz at 48 kHz is about 0.131.
    const double w = 2 * std::numbers::pi * freq / kRate;
    for (std::size_t n = 0; n < impulse.size(); ++n)
        sum += static_cast<double>(impulse[n]) * std::polar(1.0, -w * static_cast<double>(n));
    // Only the magnitude counts, so a pure delay does not change the result.
    return 20 * std::log10(std::abs(sum));
}

// The filters keep their state between calls, so pass a sound that has not processed anything yet;
// otherwise the tail of earlier input mixes into the response.
std::vector<float> impulseThrough(SimulatorSound& sound) {
    std::vector<float> signal(kLength, 0.0F);
    signal[0] = 1.0F;
    // In blocks, as the audio server hands them over.
    for (std::size_t at = 0; at < signal.size(); at += 256)
        sound.process(signal.data() + at, signal.data() + at, 256);
    return signal;
}

// Builds a band from real units by finding their table indexes. A value the tables lack fails the
// test, so use only values that are in them. As the cases below use it, type 0 is a peak, 1 a low
// shelf and 2 a high shelf.
Band bandOf(double freq, double gain, double q, int type = 0) {
    const ValueTables tables;
    const std::int64_t freqIndex = tables.indexOfFreq(static_cast<float>(freq));
    const std::int64_t gainIndex = tables.indexOfGain(static_cast<float>(gain));
    const std::int64_t qIndex = tables.indexOfQ(static_cast<float>(q));
    // Checked while the indexes are still 64 bits wide, because the casts below would turn
    // kNotFound into an ordinary-looking number. EXPECT is used since ASSERT cannot return from a
    // function that gives back a value.
    EXPECT_NE(freqIndex, ValueTables::kNotFound) << freq;
    EXPECT_NE(gainIndex, ValueTables::kNotFound) << gain;
    EXPECT_NE(qIndex, ValueTables::kNotFound) << q;
    Band band;
    band.type = static_cast<std::uint16_t>(type);
    band.freq = static_cast<std::uint16_t>(freqIndex);
    band.gain = static_cast<std::uint16_t>(gainIndex);
    band.q = static_cast<std::uint16_t>(qIndex);
    band.s = ValueTables::default_s_index;
    return band;
}

constexpr std::uint16_t kZeroDbVolume = 240;

const std::vector<double> kProbes{20, 50, 100, 200, 500, 1000, 2000, 4000, 8000, 10000};

TEST(SimulatorSound, AFlatDeviceAtFullVolumePassesTheSoundUnchanged) {
    SimulatorSound sound(kRate);
    sound.follow(flatSound(), kZeroDbVolume);
    const auto impulse = impulseThrough(sound);
    // A first sample of 1 followed by zeros means no gain, no delay and no ringing.
    EXPECT_NEAR(impulse[0], 1.0F, 1e-6F);
    for (std::size_t n = 1; n < 64; ++n)
        ASSERT_NEAR(impulse[n], 0.0F, 1e-6F) << n;
}

// The device's bands sound as the panel draws them: the same cookbook formulas, here at the audio rate.
TEST(SimulatorSound, BandsSoundAsTheGraphDrawsThem) {
    struct Case {
        const char* name;
        std::vector<Band> bands;
    };
    const std::vector<Case> cases{
        {"one_peak", {bandOf(1000, 6, 2)}},
        {"a_cut_and_a_low_shelf", {bandOf(250, -8, 4), bandOf(101, 5, 1, 1)}},
        {"high_shelf", {bandOf(4000, -4, 1, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sound device = flatSound();
        std::vector<dsp_panel::Peq> drawn;
        for (std::size_t i = 0; i < c.bands.size(); ++i) {
            device.bands[i] = c.bands[i];
            // The drawn values are read back from the tables by the band's indexes, so the graph
            // and the device start from exactly the same numbers.
            drawn.push_back({.type = c.bands[i].type,
                             .freq = *ValueTables::getFreq(c.bands[i].freq),
                             .gain = *ValueTables::getGain(c.bands[i].gain),
                             .q = *ValueTables::getQ(c.bands[i].q),
                             .s = *ValueTables::getS(c.bands[i].s)});
        }
        SimulatorSound sound(kRate);
        sound.follow(device, kZeroDbVolume);
        const auto impulse = impulseThrough(sound);
        const auto graph = dsp_panel::EqCurveUtil::getMultiFreq(dsp_panel::EqCurveUtil::sectionsOf(drawn), kProbes);
        for (std::size_t i = 0; i < kProbes.size(); ++i)
            EXPECT_NEAR(responseDb(impulse, kProbes[i]), graph[i], 0.5) << kProbes[i] << " Hz";
    }
}

TEST(SimulatorSound, ThePassFlagTakesTheBandsOutAndTheVolumeStays) {
    Sound device = flatSound();
    device.bands[0] = bandOf(1000, 6, 2);
    // With the band still active, the probe at 1000 Hz would read -14 dB instead of -20.
    device.pass = 1;
    SimulatorSound sound(kRate);
    sound.follow(device, kZeroDbVolume - 40);  // 0.5 dB a step: -20 dB
    const auto impulse = impulseThrough(sound);
    for (double freq : kProbes)
        EXPECT_NEAR(responseDb(impulse, freq), -20.0, 0.01) << freq;
}

TEST(SimulatorSound, AChangeTakesEffectFromTheNextBlock) {
    SimulatorSound sound(kRate);
    sound.follow(flatSound(), kZeroDbVolume);
    std::vector<float> block(64, 1.0F);
    sound.process(block.data(), block.data(), block.size());
    EXPECT_FLOAT_EQ(block.back(), 1.0F);
    sound.follow(flatSound(), kZeroDbVolume - 12);  // -6 dB
    // process() wrote its output over the input, so the block has to be filled with ones again.
    std::fill(block.begin(), block.end(), 1.0F);
    sound.process(block.data(), block.data(), block.size());
    // The very first sample already has the new level, about 0.501, so the change is neither faded
    // in nor held back for a block.
    EXPECT_NEAR(block.front(), std::pow(10.0, -6.0 / 20), 1e-6);
}

TEST(SimulatorSound, ARoomFollowsTheDeviceWithItsSectionsAndItsDelay) {
    auto read = readRoom("peaking 1000 6 4; delay 1", kRate);
    // The message after << is evaluated only when the assertion fails, and then the variant does
    // hold the error text.
    ASSERT_TRUE(std::holds_alternative<Room>(read)) << std::get<std::string>(read);
    SimulatorSound sound(kRate);
    sound.follow(flatSound(), kZeroDbVolume);
    sound.setRoom(std::get<Room>(read));
    EXPECT_EQ(sound.deviceSections().size(), std::size_t{kBandCount}) << "the room is not the device's";
    const auto impulse = impulseThrough(sound);
    // 1 ms at 48 kHz is 48 samples. They must be exactly zero, as nothing may leak past the delay.
    for (std::size_t n = 0; n < 48; ++n)
        ASSERT_EQ(impulse[n], 0.0F) << "the first millisecond is the delay's";
    // The same peak as in the room text, designed directly: 6 dB at 1000 Hz with Q 4, type 0.
    const auto room = dsp_panel::BiquadDesign::getSectionsMatrix(6, 1000, 4, 0, kRate);
    for (double freq : {100.0, 1000.0, 5000.0}) {
        const dsp_panel::Complex at = dsp_panel::EqCurveUtil::getFreqwItem(room, 2 * std::numbers::pi * freq / kRate);
        // The squared magnitude takes a factor of 10 where responseDb() uses 20 on the magnitude
        // itself. The room's delay needs no correction, since it changes only the phase.
        const double exact = 10 * std::log10(at.re * at.re + at.im * at.im);
        EXPECT_NEAR(responseDb(impulse, freq), exact, 0.01) << freq;
    }
}

TEST(RoomText, ReadsSectionsAndDelaysAndSaysWhatIsWrong) {
    struct Case {
        const char* text;
        std::size_t sections;
        std::size_t delayFrames;
        const char* error;  // a part of the message, or nullptr for a room
    };
    // An empty text is a valid room with nothing in it, and spaces around the parts do not matter.
    // 2.5 ms at 48 kHz gives 120 frames. Among the refused texts, 6,5 has a decimal comma, inf is
    // not taken as a number, and 30000 Hz lies above the limit of 24000.
    const std::vector<Case> cases{
        {"", 0, 0, nullptr},
        {"peaking 1000 6 4", 1, 0, nullptr},
        {" lowshelf 80 -6 0.7 ;highpass 30 0.7; delay 2.5 ", 2, 120, nullptr},
        {"notch 50 10", 1, 0, nullptr},
        {"peaking 1000 6", 0, 0, "needs a frequency, a gain and a Q"},
        {"lowpass 1000 abc", 0, 0, "which is no number"},
        {"peaking 1000 6,5 4", 0, 0, "which is no number"},
        {"wobble 100", 0, 0, "is no section"},
        {"peaking 30000 6 4", 0, 0, "below half the sample rate"},
        {"peaking 1000 6 inf", 0, 0, "which is no number"},
        {"delay -1", 0, 0, "from 0 to 1000 ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = readRoom(c.text, kRate);
        // Cases with an expected message end here; the checks further down read the Room, which a
        // refused text does not give.
        if (c.error) {
            ASSERT_TRUE(std::holds_alternative<std::string>(read));
            EXPECT_THAT(std::get<std::string>(read), ::testing::HasSubstr(c.error));
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<Room>(read)) << std::get<std::string>(read);
        EXPECT_EQ(std::get<Room>(read).sections.size(), c.sections);
        EXPECT_EQ(std::get<Room>(read).delayFrames, c.delayFrames);
    }
}

}  // namespace
}  // namespace z83::sim
