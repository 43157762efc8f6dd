/*
 * Feeds the simulator's register blocks through a DownloadKeeper as if the link had just read
 * them, and checks both what reaches the screen and what is kept. Each frame goes to the keeper
 * twice: raw through keepFrame, and then as the decoded records that ResponseDispatch makes of it.
 * Holding stops only the second path, so a transfer can download presets unseen while the raw
 * answers are still counted and stored. LinkPresetDevice::soundOf then turns the kept answers into
 * a sound, or throws when they are incomplete.
 */
#include "host/transfer/DownloadKeeper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/bridge/ResponseDispatch.h"
#include "host/protocol/CommandInfo.h"
#include "host/protocol/Registers.h"
#include "host/transfer/LinkPresetDevice.h"
#include "sim/RegisterModel.h"
#include "tests/host/bridge/BridgeRecorders.h"

namespace z83 {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The three answers of one download from `device`, as the link hands them over.
std::vector<CommandInfo> downloadOf(const sim::RegisterModel& device) {
    const auto preset = static_cast<std::uint8_t>(device.activePreset());
    // The order decides the order of the records on the screen: the equaliser block gives bypassed
    // and eqpoints, the extension block the four from volume to limiter, and the system answer
    // gives presets.
    return {{kRead, kEqModule, kRegEqIndex, device.eqBlock()},
            {kRead, kExtensionModule, kRegVolume, device.extensionBlock()},
            {kRead, kSystemModule, kRegDevice, Bytes{preset, 0}}};
}

// Declaration order matters: the dispatch writes into the keeper, and the keeper passes on to the
// screen.
struct KeeperTest : ::testing::Test {
    test::RecordingSink screen;
    DownloadKeeper keeper{screen};
    ResponseDispatch dispatch{keeper};

    void deliver(const std::vector<CommandInfo>& frames) {
        for (const CommandInfo& frame : frames) {
            keeper.keepFrame(frame);
            dispatch.onUpdateCommandInfo(frame);
        }
    }
};

TEST_F(KeeperTest, EveryRecordReachesTheScreenUnlessHeldAndTheAnswersAreKeptEitherWay) {
    sim::RegisterModel device;
    device.selectPreset(9);
    deliver(downloadOf(device));
    EXPECT_THAT(screen.channels(),
                ElementsAre("bypassed", "eqpoints", "volume", "drcdre", "compressor", "limiter", "presets"));

    screen.messages.clear();
    keeper.hold(true);
    device.selectPreset(12);
    deliver(downloadOf(device));
    deliver(downloadOf(device));
    EXPECT_THAT(screen.messages, IsEmpty()) << "a transfer's downloads stay away from the screen";
    const DownloadAnswers answers = keeper.answers();
    // One download before the hold and two during it. Holding does not restart the counts.
    EXPECT_EQ(answers.eqAnswers, 3u);
    EXPECT_EQ(answers.extensionAnswers, 3u);
    EXPECT_EQ(answers.presetAnswers, 3u);
    // Only the latest answer is kept, so preset 12 and its blocks have replaced those of preset 9.
    EXPECT_EQ(answers.preset, 12);
    EXPECT_EQ(answers.eqBlock, device.eqBlock());
    EXPECT_EQ(answers.extensionBlock, device.extensionBlock());

    keeper.hold(false);
    deliver(downloadOf(device));
    // Seven is exactly one download: the records held back earlier are dropped, not replayed on
    // release.
    EXPECT_EQ(screen.channels().size(), 7u);
}

// The sound read from the kept answers is the device's, register for register.
TEST_F(KeeperTest, TheKeptAnswersGiveTheDevicesSound) {
    sim::RegisterModel device;
    device.selectPreset(2);
    deliver(downloadOf(device));
    const auto sound = LinkPresetDevice::soundOf(keeper.answers());
    for (std::size_t b = 0; b < sound.bands.size(); ++b) {
        const sim::Band& band = device.sound().bands[b];
        EXPECT_EQ(sound.bands[b],
                  (dsp_panel::device_backup::BandRegisters{band.type, band.freq, band.gain, band.q, band.s}))
            << "band " << b;
    }
    EXPECT_EQ(sound.bypassed, device.sound().pass == 1);
    // Extension register 0 is the volume, so dynamics[0] is register 1, and the message adds one
    // to match.
    for (std::size_t r = 0; r < sound.dynamics.size(); ++r)
        EXPECT_EQ(sound.dynamics[r], device.sound().dynamics[r]) << "register " << r + 1;
}

TEST_F(KeeperTest, AnswersCutShortAreNoSound) {
    sim::RegisterModel device;
    auto frames = downloadOf(device);
    // Only the equaliser answer is shortened. Delivering it must not throw; the refusal comes when
    // a sound is made from it.
    frames[0].data->resize(100);
    deliver(frames);
    EXPECT_THROW(LinkPresetDevice::soundOf(keeper.answers()), LinkProblem);
}

}  // namespace
}  // namespace z83
