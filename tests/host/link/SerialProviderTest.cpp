// The link against a scripted port, where the exact chunks and the order of events matter.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <memory>

#include "host/link/ConnectCodes.h"
#include "host/link/SerialProvider.h"
#include "host/protocol/CommandBuilder.h"
#include "tests/host/link/FakeSerialPort.h"
#include "tests/host/link/Recorders.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// The same two bytes serve as a bare confirmation and as the end marker behind a read answer, so
// the link has to tell from what it has received so far which of the two it got.
const Bytes kConfirm{0xFE, 0xBB};
// The frames are spelled out as literal bytes, so these expectations do not depend on
// CommandBuilder. Bytes 2 and 3 hold the length, low byte first, counted from byte 4 to the end:
// 06 00 gives a frame of 10 bytes, and the 04 00 of the preset read gives 8.
const Bytes kGreeting{0xFC, 0xFA, 0x06, 0x00, 0xA7, 0x00, 0x30, 0x11, 0x00, 0x1E};
const Bytes kHeartbeat{0xFC, 0xFA, 0x06, 0x00, 0xA7, 0x00, 0x30, 0x66, 0x00, 0xC3};
const Bytes kEqDownload{0xFC, 0xFA, 0x06, 0x00, 0xA0, 0x00, 0x10, 0x01, 0x00, 0x57};
const Bytes kExtensionDownload{0xFC, 0xFA, 0x06, 0x00, 0xA0, 0x00, 0x10, 0x02, 0x00, 0x54};
const Bytes kPresetRead{0xFC, 0xFA, 0x04, 0x00, 0xA0, 0x00, 0x02, 0x64};

// Long enough never to expire in a passing test; tests of the bounded wait shorten it.
constexpr z83::LinkTiming kPatient{z83::kHeartbeatDelay, 10s};

// The frame comes in by value, so the caller's copy stays without the marker.
Bytes withConfirm(Bytes frame) {
    frame.insert(frame.end(), kConfirm.begin(), kConfirm.end());
    return frame;
}

// Runs a provider against a fake port whose opening, data, timer and removal are fired by the test
// itself. Frames are awaited rather than read at once, because they go out apart from the call
// that asked for them.
class SerialProviderOnFakePort : public testing::Test {
protected:
    // A test that needs a shorter wait calls this again before opening the port. The assignment
    // destroys the provider from SetUp before the new one is given the same port, and the
    // delegates are in place before the port can report anything.
    void makeProvider(z83::LinkTiming timing) {
        provider_ = std::make_unique<z83::SerialProvider>(timing);
        provider_->setMessageDelegate(&recorder_);
        provider_->setStatusDelegate(&recorder_);
        provider_->setSerialPort(port_);
    }
    void SetUp() override { makeProvider(kPatient); }

    // Writes exactly `count` frames so far, and no more follow while the last is unanswered.
    void expectWrittenSoFar(std::size_t count) {
        // An ASSERT leaves just this helper, so the calling test runs on after a failure here.
        // With the patient timing the 10 s answer wait cannot release another frame within these
        // 50 ms, so one that appears was sent without waiting.
        ASSERT_TRUE(port_->waitForWrites(count));
        EXPECT_FALSE(port_->waitForWrites(count + 1, 50ms)) << "a frame went out before the answer";
    }

    // Opens the port and answers the greeting and the three downloads with bare confirmations.
    void connect() {
        port_->completeOpen();
        // Waiting for frame n before confirming it pairs each confirmation with its own frame.
        // Afterwards written() holds four frames, which is why later tests look for their first
        // frame at count 5 or index 4.
        for (std::size_t frame = 1; frame <= 4; ++frame) {
            ASSERT_TRUE(port_->waitForWrites(frame));
            port_->deliverData(kConfirm);
        }
        ASSERT_EQ(provider_->status(), 2u);
    }

    // Counts from the start of the test, so the four frames of connect() are included.
    std::size_t writtenCount() const { return port_->written().size(); }

    // Shared with the provider, so a test can still inspect and drive the port after the provider
    // has moved on to another one.
    std::shared_ptr<testsupport::FakeSerialPort> port_ = std::make_shared<testsupport::FakeSerialPort>();
    testsupport::LinkRecorder recorder_;
    // Declared last so that it is destroyed first: it was given plain pointers to recorder_, which
    // must outlive it.
    std::unique_ptr<z83::SerialProvider> provider_;
};

TEST_F(SerialProviderOnFakePort, GreetsThenDownloadsEqExtensionAndPresetEachAfterTheLastAnswer) {
    port_->completeOpen();
    // Opening alone gives status 1; the first confirmation, the answer to the greeting, raises it
    // to 2.
    EXPECT_EQ(recorder_.statuses(), std::vector<std::uint64_t>{1});
    expectWrittenSoFar(1);

    port_->deliverData(kConfirm);
    EXPECT_EQ(recorder_.statuses(), (std::vector<std::uint64_t>{1, 2}));
    expectWrittenSoFar(2);

    // The equaliser answer split over three chunks, the last one carrying the end marker.
    const Bytes eqAnswer = withConfirm(z83::CommandBuilder::buildCommand(0x01, 0x00, 0xA0, Bytes(314, 0x01)));
    // The 314 payload bytes make a frame of 322 bytes, 324 with the marker. The chunks are 5, 318
    // and 1 bytes: the first stops just after the length and the access byte, the second ends with
    // FE, and BB comes alone.
    port_->deliverData(Bytes(eqAnswer.begin(), eqAnswer.begin() + 5));
    port_->deliverData(Bytes(eqAnswer.begin() + 5, eqAnswer.end() - 1));
    // The frame itself is whole by now, but its marker is half there, so the extension download
    // must still wait.
    expectWrittenSoFar(2);
    port_->deliverData(Bytes(eqAnswer.end() - 1, eqAnswer.end()));
    expectWrittenSoFar(3);
    ASSERT_EQ(recorder_.frames().size(), 1u);
    EXPECT_EQ(recorder_.frames()[0].moduleAddress, 0x01);
    EXPECT_EQ(recorder_.frames()[0].data, Bytes(314, 0x01));

    port_->deliverData(kConfirm);
    expectWrittenSoFar(4);
    port_->deliverData(kConfirm);

    EXPECT_EQ(port_->written(), (std::vector<Bytes>{kGreeting, kEqDownload, kExtensionDownload, kPresetRead}));
    // The confirmations of the downloads must not report status 2 again.
    EXPECT_EQ(recorder_.statuses(), (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(SerialProviderOnFakePort, AnAnswerThatComesBeforeTheWaitIsNotLost) {
    // The fake answers inside write(), before the exchange starts waiting; a lost answer would
    // hold each frame for the patient timeout.
    port_->answerEveryWriteWith(kConfirm);
    // The greeting goes out on opening, so the automatic answer has to be set up before this.
    port_->completeOpen();
    // The limit of 5 s is below the patient wait of 10 s: if even one answer were lost, the fourth
    // frame would come too late.
    ASSERT_TRUE(port_->waitForWrites(4, 5s));
    EXPECT_EQ(port_->written(), (std::vector<Bytes>{kGreeting, kEqDownload, kExtensionDownload, kPresetRead}));
}

TEST_F(SerialProviderOnFakePort, EveryConfirmationReArmsTheHeartbeatWithoutANewDownload) {
    connect();
    ASSERT_TRUE(port_->hasScheduled());
    EXPECT_EQ(port_->scheduledDelay(), z83::kHeartbeatDelay);
    // Tests compare against this count because connect() has already armed the timer with its own
    // confirmations.
    const int armed = port_->scheduleCount();

    // No frame is waiting at this point, so this confirmation answers nothing, yet it must still
    // re-arm the timer.
    port_->deliverData(kConfirm);
    EXPECT_EQ(port_->scheduleCount(), armed + 1);
    EXPECT_FALSE(port_->waitForWrites(5, 50ms)) << "a second confirmation queued a new download";
    EXPECT_EQ(recorder_.statuses(), (std::vector<std::uint64_t>{1, 2}));

    // Runs the delayed call by hand, so the test does not sit through the real heartbeat delay.
    port_->fireScheduled();
    ASSERT_TRUE(port_->waitForWrites(5));
    EXPECT_EQ(port_->written().back(), kHeartbeat);
    port_->deliverData(kConfirm);
    EXPECT_TRUE(port_->hasScheduled()) << "the heartbeat's confirmation arms the next one";
}

TEST_F(SerialProviderOnFakePort, AHeartbeatDueAfterTheCloseSendsNothingAndEndsTheChain) {
    connect();
    const int armed = port_->scheduleCount();
    // The fake keeps the delayed call across the close, as a timer that was already expiring.
    port_->close();
    EXPECT_EQ(recorder_.statuses().back(), 3u);
    // The late call must notice that the port is closed. If it armed the timer again, the chain
    // would live on without a port, hence the unchanged schedule count below.
    port_->fireScheduled();
    EXPECT_FALSE(port_->waitForWrites(5, 50ms));
    EXPECT_FALSE(port_->hasScheduled());
    EXPECT_EQ(port_->scheduleCount(), armed);
}

// One write request and the exact frame it must produce. The name becomes part of the test's name,
// so it has to be unique and made of letters, digits and underscores.
struct WriteCase {
    const char* name;
    std::function<void(z83::DeviceWriter&)> request;
    Bytes frame;
};

// Each case runs through both tests below: sent once when connected, dropped when closed.
class SingleWrite : public SerialProviderOnFakePort, public testing::WithParamInterface<WriteCase> {};

TEST_P(SingleWrite, SendsItsFrameOnceConnected) {
    connect();
    // Switched on after connect(), which delivers its own confirmations; a second answer per frame
    // would upset that pairing.
    port_->answerEveryWriteWith(kConfirm);
    GetParam().request(*provider_);
    ASSERT_TRUE(port_->waitForWrites(5));
    EXPECT_EQ(port_->written().back(), GetParam().frame);
}

TEST_P(SingleWrite, IsDroppedWhileThePortIsClosed) {
    // The port is set but not yet open here. The four frames of the opening follow, and a fifth
    // would be this request kept back and sent late.
    GetParam().request(*provider_);
    port_->answerEveryWriteWith(kConfirm);
    port_->completeOpen();
    ASSERT_TRUE(port_->waitForWrites(4));
    EXPECT_FALSE(port_->waitForWrites(5, 50ms)) << "a write requested while closed went out later";
}

// Values travel as two bytes, low byte first. Band30 shows it for all six arguments: 30, 0, 360,
// 120, 16 and 10 become 1E 00, 00 00, 68 01, 78 00, 10 00 and 0A 00, and these 12 bytes plus 4
// give the length 0x10.
INSTANTIATE_TEST_SUITE_P(
    Writes, SingleWrite,
    testing::Values(WriteCase{"BypassOn",
                              [](z83::DeviceWriter& w) { w.setEqEnable(true); },
                              {0xFC, 0xFA, 0x06, 0x00, 0xA7, 0x01, 0x01, 0x01, 0x00, 0x5C}},
                    WriteCase{"Volume200",
                              [](z83::DeviceWriter& w) { w.setVolumeIndex(200); },
                              {0xFC, 0xFA, 0x06, 0x00, 0xA7, 0x02, 0x00, 0xC8, 0x00, 0x97}},
                    WriteCase{"LimiterThreshold41",
                              [](z83::DeviceWriter& w) {
                                  // The stage and field together pick register 0x0C of module
                                  // 0x02, and 41 goes out as 29 00.
                                  w.setDynamics(z83::DynamicsStageId::Limiter, z83::DynamicsField::Threshold, 41);
                              },
                              {0xFC, 0xFA, 0x06, 0x00, 0xA7, 0x02, 0x0C, 0x29, 0x00, 0x20}},
                    WriteCase{"SavePreset9", [](z83::DeviceWriter& w) { w.savePresetsIndex(9); },
                              z83::CommandBuilder::buildCommand(0x00, 0x01, 0xA7, Bytes{0x09, 0x00})},
                    WriteCase{"Band30",
                              [](z83::DeviceWriter& w) { w.setEqGainIndex(30, 0, 360, 120, 16, 10); },
                              {0xFC, 0xFA, 0x10, 0x00, 0xA7, 0x01, 0x00, 0x1E, 0x00, 0x00,
                               0x00, 0x68, 0x01, 0x78, 0x00, 0x10, 0x00, 0x0A, 0x00, 0x47}},
                    WriteCase{"DrcdreAttack",
                              [](z83::DeviceWriter& w) {
                                  // Register 0x01, the first one after the volume.
                                  w.setDynamics(z83::DynamicsStageId::Drcdre, z83::DynamicsField::Attack, 5);
                              },
                              z83::CommandBuilder::buildCommand(0x02, 0x01, 0xA7, Bytes{0x05, 0x00})},
                    WriteCase{"CompressorRatio",
                              [](z83::DeviceWriter& w) {
                                  // The same kind of field lands in a register of its own for each
                                  // stage: the compressor's ratio is 0x09.
                                  w.setDynamics(z83::DynamicsStageId::Compressor, z83::DynamicsField::Ratio, 7);
                              },
                              z83::CommandBuilder::buildCommand(0x02, 0x09, 0xA7, Bytes{0x07, 0x00})},
                    WriteCase{"LimiterRelease",
                              [](z83::DeviceWriter& w) {
                                  // Release is 0x0B here, one below the limiter's threshold in the
                                  // case above.
                                  w.setDynamics(z83::DynamicsStageId::Limiter, z83::DynamicsField::Release, 3);
                              },
                              z83::CommandBuilder::buildCommand(0x02, 0x0B, 0xA7, Bytes{0x03, 0x00})}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST_F(SerialProviderOnFakePort, PresetSelectionWritesThePresetThenDownloadsEqExtensionAndThePreset) {
    connect();
    provider_->setPresetsIndex(3);
    const Bytes selectPreset3{0xFC, 0xFA, 0x06, 0x00, 0xA7, 0x00, 0x02, 0x03, 0x00, 0x52};
    // connect() wrote four frames, and the count goes up before each check, so the loop expects
    // frames 5 to 8 with one confirmation releasing the next.
    std::size_t count = 4;
    for (const Bytes& expected : {selectPreset3, kEqDownload, kExtensionDownload, kPresetRead}) {
        expectWrittenSoFar(++count);
        EXPECT_EQ(port_->written().back(), expected);
        port_->deliverData(kConfirm);
    }
    // The last answer must end the sequence, with no second round of downloads.
    EXPECT_FALSE(port_->waitForWrites(9, 50ms));
}

TEST_F(SerialProviderOnFakePort, ResetWritesThe31DefaultBandsInOrder) {
    connect();
    port_->answerEveryWriteWith(kConfirm);
    provider_->setEqToDefault();
    // One frame per band, behind the four of the opening.
    ASSERT_TRUE(port_->waitForWrites(4 + 31));
    const auto written = port_->written();
    // Band 0 has the frequency 1 (01 00); band 30, at index 4 + 30 = 34, has 360 (68 01). Gain, q
    // and s are the same in both.
    EXPECT_EQ(written[4], (Bytes{0xFC, 0xFA, 0x10, 0x00, 0xA7, 0x01, 0x00, 0x00, 0x00, 0x00,
                                 0x00, 0x01, 0x00, 0x78, 0x00, 0x10, 0x00, 0x0A, 0x00, 0xCD}));
    EXPECT_EQ(written[34], (Bytes{0xFC, 0xFA, 0x10, 0x00, 0xA7, 0x01, 0x00, 0x1E, 0x00, 0x00,
                                  0x00, 0x68, 0x01, 0x78, 0x00, 0x10, 0x00, 0x0A, 0x00, 0x47}));
    // Byte 7 is the first payload byte, the low half of the band index; the bands stay below 256,
    // so it identifies the band.
    for (std::size_t band = 0; band < 31; ++band)
        EXPECT_EQ(written[4 + band][7], band);
}

TEST_F(SerialProviderOnFakePort, WritesFromSeveralThreadsGoOutInRequestOrder) {
    connect();
    port_->answerEveryWriteWith(kConfirm);
    std::mutex requestOrder;
    int next = 0;
    std::vector<std::thread> requesters;
    for (int t = 0; t < 4; ++t) {
        requesters.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                // The lock covers both taking the number and making the request. Without it one
                // thread could take 5, another take 6 and ask first, and the order of the numbers
                // would no longer be the order of the requests.
                std::lock_guard lock(requestOrder);
                provider_->setVolumeIndex(next++);
            }
        });
    }
    // Joined before the ASSERT below, which may leave the test: destroying a thread that is still
    // joinable would end the whole program.
    for (auto& requester : requesters)
        requester.join();
    ASSERT_TRUE(port_->waitForWrites(4 + 100));
    const auto written = port_->written();
    // The values 0 to 99 fit in the low byte, so byte 7 shows the whole volume.
    for (int v = 0; v < 100; ++v)
        EXPECT_EQ(written[4 + static_cast<std::size_t>(v)][7], v);
}

TEST_F(SerialProviderOnFakePort, AnUnansweredFrameReleasesTheLinkAfterTheBoundedWait) {
    makeProvider({z83::kHeartbeatDelay, 50ms});
    connect();
    provider_->setVolumeIndex(1);
    provider_->setVolumeIndex(2);
    // Frame 5 gets no answer and holds the link for 50 ms, then frame 6 may go. One timeout must
    // not cost the connection.
    ASSERT_TRUE(port_->waitForWrites(6)) << "the second write stayed behind the unanswered first";
    port_->deliverData(kConfirm);
    EXPECT_TRUE(port_->isOpen());
    EXPECT_EQ(recorder_.statuses().back(), 2u);
}

TEST_F(SerialProviderOnFakePort, ThreeUnansweredFramesInARowCloseThePort) {
    makeProvider({z83::kHeartbeatDelay, 30ms});
    connect();
    for (int v = 1; v <= 4; ++v)
        provider_->setVolumeIndex(v);
    // The confirmations in connect() leave no timeouts counted, so volumes 1 to 3 are the three in
    // a row, about 90 ms in all.
    ASSERT_TRUE(recorder_.waitForStatus(3));
    EXPECT_EQ(port_->closeRequests(), 1);
    EXPECT_FALSE(port_->isOpen());
    // The fourth request was already queued when the port closed; it must be discarded, not
    // written.
    EXPECT_EQ(writtenCount(), 4u + 3u) << "the fourth write ran after the port closed";
}

TEST_F(SerialProviderOnFakePort, AnAnswerInBetweenResetsTheCountOfTimeouts) {
    makeProvider({z83::kHeartbeatDelay, 300ms});  // room for the test to answer the third in time
    connect();
    provider_->setVolumeIndex(1);
    provider_->setVolumeIndex(2);
    provider_->setVolumeIndex(3);
    // Frame 7 is the third volume, so by now the first two have timed out and the count stands at
    // two.
    ASSERT_TRUE(port_->waitForWrites(7));
    port_->deliverData(kConfirm);
    provider_->setVolumeIndex(4);
    provider_->setVolumeIndex(5);
    // Frame 9 can go out just because the count was reset. Without the reset, the timeout of frame
    // 8 would be the third and would close the port first.
    ASSERT_TRUE(port_->waitForWrites(9));
    // Even if frame 9 timed out as well, that would make two in a row, still below the limit.
    EXPECT_FALSE(recorder_.waitForStatus(3, 100ms));
    EXPECT_EQ(port_->closeRequests(), 0);
}

TEST_F(SerialProviderOnFakePort, RemovalSetsStatus3AndDropsLaterRequests) {
    connect();
    port_->deliverRemoved();
    EXPECT_EQ(recorder_.statuses(), (std::vector<std::uint64_t>{1, 2, 3}));
    // The three kinds of request differ in length: a single write, a preset change with its
    // downloads, and a reset of 31 bands. None may write anything or be kept for later.
    provider_->setVolumeIndex(1);
    provider_->setPresetsIndex(1);
    provider_->setEqToDefault();
    EXPECT_FALSE(port_->waitForWrites(5, 50ms));
}

TEST_F(SerialProviderOnFakePort, APortErrorGoesToTheStatusDelegateWithoutAStatusChange) {
    connect();
    // The code is passed on unchanged, and the connection stays up: an error by itself does not
    // mean the port is gone.
    port_->deliverError(109);
    EXPECT_EQ(recorder_.errors(), std::vector<int>{109});
    EXPECT_EQ(recorder_.statuses(), (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(SerialProviderOnFakePort, ANewPortClosesTheOldOneAndItsEventsAreNoLongerHeard) {
    connect();
    auto other = std::make_shared<testsupport::FakeSerialPort>("/dev/other");
    // The old port must be closed while the provider still listens to it, or the delegate would
    // never hear status 3.
    provider_->setSerialPort(other);
    EXPECT_EQ(port_->closeRequests(), 1);
    EXPECT_EQ(recorder_.statuses(), (std::vector<std::uint64_t>{1, 2, 3})) << "the old port's close is heard";
    const auto before = recorder_.statuses();
    // If the old port were still heard, these two events would add the statuses 1 and 2.
    port_->completeOpen();
    port_->deliverData(kConfirm);
    EXPECT_EQ(recorder_.statuses(), before);
    other->completeOpen();
    ASSERT_TRUE(other->waitForWrites(1));
    // The new port starts from the beginning with a greeting of its own.
    EXPECT_EQ(other->written()[0], kGreeting);
}

TEST_F(SerialProviderOnFakePort, AnUnansweredGreetingIsRepeatedUntilTheDeviceAnswers) {
    makeProvider({z83::kHeartbeatDelay, 20ms});
    port_->completeOpen();
    // Two answer waits of 20 ms have run out by the third greeting, and no download may go out in
    // between.
    ASSERT_TRUE(port_->waitForWrites(3)) << "the greeting was not repeated";
    port_->deliverData(kConfirm);
    ASSERT_TRUE(recorder_.waitForStatus(2));
    ASSERT_TRUE(port_->waitForWrites(4));
    const auto written = port_->written();
    for (std::size_t i = 0; i + 1 < written.size() && written[i] == kGreeting; ++i)
        EXPECT_EQ(written[i], kGreeting);
    EXPECT_NE(std::find(written.begin(), written.end(), kEqDownload), written.end());
    // Repeating the greeting is normal while a device starts up, so it must not be reported as an
    // error once an answer comes.
    EXPECT_TRUE(recorder_.errors().empty());
}

TEST_F(SerialProviderOnFakePort, AGreetingNeverAnsweredClosesThePortAndSaysTheDeviceDoesNotAnswer) {
    makeProvider({z83::kHeartbeatDelay, 5ms});
    port_->completeOpen();
    ASSERT_TRUE(recorder_.waitForStatus(3));
    // The whole list is compared, so it also proves that no download followed an unanswered
    // greeting and that the attempts stop at the limit.
    EXPECT_EQ(port_->written(), std::vector<Bytes>(static_cast<std::size_t>(z83::kGreetingAttempts), kGreeting));
    // Read as soon as status 3 is seen, so the error has to reach the recorder before that status
    // does.
    EXPECT_EQ(recorder_.errors(), std::vector<int>{z83::kDeviceNotAnsweringCode});
    EXPECT_FALSE(port_->isOpen());
}

TEST_F(SerialProviderOnFakePort, AnUnansweredHeartbeatStillArmsTheNextOne) {
    makeProvider({z83::kHeartbeatDelay, 20ms});
    connect();
    const int armed = port_->scheduleCount();
    port_->fireScheduled();
    ASSERT_TRUE(port_->waitForWrites(5));
    EXPECT_EQ(port_->written().back(), kHeartbeat);
    // The timer is armed again once the 20 ms wait has run out, not inside fireScheduled(), so the
    // test has to wait for it.
    ASSERT_TRUE(port_->waitForScheduleCount(armed + 1)) << "no heartbeat follows an unanswered one";
    EXPECT_TRUE(port_->hasScheduled());
    EXPECT_EQ(port_->scheduledDelay(), z83::kHeartbeatDelay);
}

TEST_F(SerialProviderOnFakePort, AConfirmationBehindAFalseHeadDoesNotJamTheLink) {
    makeProvider({z83::kHeartbeatDelay, 30ms});
    connect();
    provider_->setVolumeIndex(1);
    ASSERT_TRUE(port_->waitForWrites(5));
    // A head whose length fits an answer, then the confirmation: the head swallows it until the
    // wait gives up.
    port_->deliverData({0xFC, 0xFA, 0x40, 0x00});
    port_->deliverData(kConfirm);
    for (int volume = 2; volume <= 4; ++volume) {
        provider_->setVolumeIndex(volume);
        // Frame 6 appears once frame 5 has timed out. If the half frame were kept past that point,
        // it would swallow these confirmations too, and three timeouts in a row would close the
        // port.
        ASSERT_TRUE(port_->waitForWrites(4 + static_cast<std::size_t>(volume)));
        port_->deliverData(kConfirm);
    }
    EXPECT_TRUE(port_->isOpen());
    EXPECT_EQ(recorder_.statuses(), (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(SerialProviderOnFakePort, AReopenedPortStartsWithAnEmptyReassembler) {
    connect();
    port_->deliverData({0xFC, 0xFA, 0x40, 0x00, 0xA0});  // half an answer, then the line drops
    port_->close();
    port_->completeOpen();
    // Frame 5 is the greeting of the second opening.
    ASSERT_TRUE(port_->waitForWrites(5));
    port_->deliverData(kConfirm);
    // The second 2 is the proof: with the five old bytes kept, the confirmation would count as
    // their continuation and the status would stay at 1.
    EXPECT_EQ(recorder_.statuses(), (std::vector<std::uint64_t>{1, 2, 3, 1, 2}));
}

// A frame of 34 bytes (26 bytes of payload) split into pieces, with the confirmation of the write
// waiting at the time arriving as a chunk of its own between two of them.
struct SplitCase {
    const char* name;
    std::vector<std::size_t> pieceSizes;  // the frame's pieces, in order; they add up to its 34 bytes
    // Must be below the number of pieces: the confirmation goes out just before the piece with
    // this index, so a larger value would leave it out.
    std::size_t confirmationAfter;        // how many pieces arrive before the confirmation
    bool endMarker;                       // the last piece carries the end marker of a read answer
};

// GoogleTest calls this to show a parameter in its messages, instead of dumping the bytes of the
// struct.
void PrintTo(const SplitCase& split, std::ostream* os) {
    *os << split.name;
}

class ConfirmationInsideASplitFrame : public SerialProviderOnFakePort, public testing::WithParamInterface<SplitCase> {};

TEST_P(ConfirmationInsideASplitFrame, WakesTheWaitingWriteAndTheFrameStillCompletes) {
    const SplitCase& split = GetParam();
    connect();
    provider_->setVolumeIndex(1);
    ASSERT_TRUE(port_->waitForWrites(5));

    // The bytes run from 0x10 to 0x29, all different and none of them FE or BB, so a lost, swapped
    // or wrongly inserted byte shows up in the comparison.
    Bytes payload(26);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<std::uint8_t>(0x10 + i);
    const Bytes frame = z83::CommandBuilder::buildCommand(0x00, 0x02, 0xA0, payload);
    std::size_t offset = 0;
    // For the sizes 20, 10 and 4 with the confirmation after two pieces, the port delivers bytes 0
    // to 19, bytes 20 to 29, the confirmation, then bytes 30 to 33.
    for (std::size_t piece = 0; piece < split.pieceSizes.size(); ++piece) {
        if (piece == split.confirmationAfter)
            port_->deliverData(kConfirm);
        const auto begin = frame.begin() + static_cast<std::ptrdiff_t>(offset);
        offset += split.pieceSizes[piece];
        Bytes chunk(begin, frame.begin() + static_cast<std::ptrdiff_t>(offset));
        if (piece + 1 == split.pieceSizes.size() && split.endMarker)
            chunk = withConfirm(chunk);
        port_->deliverData(chunk);
    }
    // Guards the table: sizes that do not add up to the frame's 34 bytes would test something
    // else.
    ASSERT_EQ(offset, frame.size());

    // The answer wait is far longer than this: only the confirmation can settle the write in time.
    auto settled = provider_->writesSettled();
    ASSERT_EQ(settled.wait_for(5s), std::future_status::ready) << "the confirmation did not wake the write";
    EXPECT_EQ(settled.get(), 0u);
    // Exactly one frame: neither lost nor reported twice, and with the confirmation's bytes kept
    // out of its payload.
    ASSERT_EQ(recorder_.frames().size(), 1u) << "the split frame was lost";
    EXPECT_EQ(recorder_.frames()[0].regAddress, 0x02);
    EXPECT_EQ(recorder_.frames()[0].data, payload);
    EXPECT_TRUE(port_->isOpen());
}

// The cases place the confirmation after the first piece, between later pieces, and before a last
// piece that brings a marker of its own, so that FE BB arrives twice with two different meanings.
INSTANTIATE_TEST_SUITE_P(Positions, ConfirmationInsideASplitFrame,
                         testing::Values(SplitCase{"AfterTheHead", {20, 14}, 1, false},
                                         SplitCase{"BetweenTwoContinuations", {20, 10, 4}, 2, false},
                                         SplitCase{"BeforeTheLastPieceOfAReadAnswer", {8, 20, 6}, 2, true}),
                         [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// The length counts as well as the bytes: a longer chunk that starts with FE BB is no bare
// confirmation, and an empty one is simply refused.
TEST(SerialProvider, AConfirmationIsExactlyFeBb) {
    EXPECT_TRUE(z83::SerialProvider::isConfirmPacket({0xFE, 0xBB}));
    EXPECT_FALSE(z83::SerialProvider::isConfirmPacket({0xFE, 0xBB, 0x00}));
    EXPECT_FALSE(z83::SerialProvider::isConfirmPacket({0xFE}));
    EXPECT_FALSE(z83::SerialProvider::isConfirmPacket({}));
}

}  // namespace
