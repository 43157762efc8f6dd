// The simulator on its pseudo-terminal, driven through the slave end with plain reads and writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <poll.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "host/protocol/CommandBuilder.h"
#include "host/protocol/Log.h"
#include "host/protocol/ValueTables.h"
#include "sim/Presets.h"
#include "sim/Simulator.h"
#include "tests/support/SimulatorOptions.h"

namespace {

using testsupport::chunked;
using testsupport::randomlyChunked;

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// The tests expect these two bytes as the whole answer to a greeting or a write, and as the end of
// a download's answer.
const Bytes kConfirm{0xFE, 0xBB};

// The frame is taken by value, so the marker is appended to a copy and the caller's bytes stay as
// they were.
Bytes withConfirm(Bytes frame) {
    frame.insert(frame.end(), kConfirm.begin(), kConfirm.end());
    return frame;
}

// Gives options that differ from the defaults in the baud rate alone, so a paced run can stand in
// one list with the chunked ones.
z83::sim::SimulatorOptions paced(int baudRate) {
    z83::sim::SimulatorOptions options;
    options.baudRate = baudRate;
    return options;
}

// The host's end of the terminal, without the link.
class TerminalClient {
public:
    // O_NOCTTY keeps the opened terminal from becoming the test process's controlling terminal. A
    // failed open leaves -1 in fd_, which isOpen() reports and the destructor skips.
    explicit TerminalClient(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {}
    ~TerminalClient() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool isOpen() const { return fd_ >= 0; }

    void send(const Bytes& bytes) {
        // The whole frame must go out in one write. A fatal assertion returns from this helper
        // only; the calling test runs on and fails again at its next receive.
        ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Reads until `count` bytes arrived or `timeout` passed without any.
    Bytes receive(std::size_t count, std::chrono::milliseconds timeout = 2s) {
        Bytes received;
        while (received.size() < count) {
            pollfd readable{fd_, POLLIN, 0};
            // The timeout starts anew on each pass, so it bounds the silence between two pieces
            // and not the whole wait. A timeout and a poll error both end the loop.
            if (poll(&readable, 1, static_cast<int>(timeout.count())) <= 0)
                break;
            std::uint8_t buffer[512];
            // A read may bring more than `count` bytes, and they are all kept. Comparing the
            // result with the expected bytes therefore also catches surplus bytes that arrived in
            // the same read.
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            // End of file and a read error, as after a hang-up, give back what arrived until then,
            // so the caller sees a short answer and not an exception.
            if (n <= 0)
                break;
            received.insert(received.end(), buffer, buffer + n);
        }
        return received;
    }

    // Whether the other end hung up.
    bool hungUp(std::chrono::milliseconds timeout = 2s) {
        // POLLHUP is reported without being asked for. POLLIN is there so that waiting data wakes
        // the call too.
        pollfd watched{fd_, POLLIN, 0};
        if (poll(&watched, 1, static_cast<int>(timeout.count())) <= 0)
            return false;
        std::uint8_t byte;
        // Without POLLHUP the read decides: zero or an error means the other end is gone. If an
        // answer is still waiting, this takes one byte of it and reports no hang-up, so read
        // pending answers first.
        return (watched.revents & POLLHUP) != 0 || ::read(fd_, &byte, 1) <= 0;
    }

private:
    int fd_;
};

class SimulatorOnTerminal : public testing::Test {
protected:
    void SetUp() override {
        // start() gives back the path to open, so the simulator has to run before the client can
        // be made. If the assertion below fails, the test body is not run.
        client_ = std::make_unique<TerminalClient>(simulator_.start());
        ASSERT_TRUE(client_->isOpen());
    }

    // Sends a command and gives back the whole answer.
    Bytes ask(const Bytes& command, std::size_t answerSize) {
        // If the answer is short or missing, receive() gives back what came after its timeout, and
        // the caller's comparison fails instead of hanging.
        client_->send(command);
        return client_->receive(answerSize);
    }

    z83::sim::Simulator simulator_;
    // Declared after simulator_ and so destroyed before it: the host's end closes while the
    // simulator still exists.
    std::unique_ptr<TerminalClient> client_;
};

TEST_F(SimulatorOnTerminal, ConfirmsTheGreetingTheHeartbeatAndWrites) {
    for (const Bytes& command : {z83::CommandBuilder::helloCommand(), z83::CommandBuilder::heartBreakCommand(),
                                 z83::CommandBuilder::setVolumeCommand(180), z83::CommandBuilder::setEqBypassCommand(1),
                                 z83::CommandBuilder::setDrcdreCommand(7, 0x0C)}) {
        EXPECT_EQ(ask(command, 2), kConfirm);
    }
    // This is a copy taken after the last confirmation, so all five commands have been answered by
    // then.
    const auto registers = simulator_.registers();
    EXPECT_EQ(registers.extensionRegister(0), 180);
    EXPECT_EQ(registers.sound().pass, 1);
    // The last command wrote 7 to register 0x0C, which is 12 in decimal.
    EXPECT_EQ(registers.extensionRegister(12), 7);
    // Frames are kept in the order they were sent, so index 2 is the volume write and index 4 the
    // write to 0x0C. The size is asserted first because the lines below index into the list.
    ASSERT_EQ(simulator_.receivedFrames().size(), 5u);
    EXPECT_EQ(simulator_.receivedFrames()[2].regAddress, 0x00);
    EXPECT_EQ(simulator_.receivedFrames()[4].regAddress, 0x0C);
}

TEST_F(SimulatorOnTerminal, AnswersDownloadsWithTheRegisterBlockAndTheEndMarker) {
    const auto registers = simulator_.registers();
    // The expected answer is built from the simulator's own registers, so this checks the framing
    // and the transport, not particular register values. Its size also tells receive() when to
    // stop.
    const Bytes eqAnswer = withConfirm(z83::CommandBuilder::buildCommand(0x01, 0x00, 0xA0, registers.eqBlock()));
    EXPECT_EQ(ask(z83::CommandBuilder::downloadEqModule(), eqAnswer.size()), eqAnswer);
    const Bytes extAnswer =
        withConfirm(z83::CommandBuilder::buildCommand(0x02, 0x00, 0xA0, registers.extensionBlock()));
    EXPECT_EQ(ask(z83::CommandBuilder::downloadExtensionModule(), extAnswer.size()), extAnswer);
}

TEST_F(SimulatorOnTerminal, SelectingAPresetLoadsItAndThePresetReadAnswersIt) {
    EXPECT_EQ(ask(z83::CommandBuilder::setPresetsCommand(5), 2), kConfirm);
    EXPECT_EQ(simulator_.registers().sound(), z83::sim::builtInSound(5));
    // The preset number travels as two bytes, low byte first: preset 5 is 05 00.
    const Bytes answer = withConfirm(z83::CommandBuilder::buildCommand(0x00, 0x02, 0xA0, Bytes{0x05, 0x00}));
    EXPECT_EQ(ask(z83::CommandBuilder::downloadPresetsModule(), answer.size()), answer);
}

TEST_F(SimulatorOnTerminal, ASaveStoresTheWorkingSoundInItsSlotAndASwitchLoadsTheSlotBack) {
    EXPECT_EQ(ask(z83::CommandBuilder::setPresetsCommand(12), 2), kConfirm);
    EXPECT_EQ(ask(z83::CommandBuilder::setEqCommand(z83::ValueTables::buildEqBandPayload(4, 1, 200, 150, 20, 12)), 2),
              kConfirm);
    EXPECT_EQ(ask(z83::CommandBuilder::setEqBypassCommand(1), 2), kConfirm);
    EXPECT_EQ(ask(z83::CommandBuilder::setDrcdreCommand(33, 0x08), 2), kConfirm);
    // A copy of the working sound after the three edits. The rest of the test compares the slots
    // with it.
    const auto edited = simulator_.registers().sound();
    EXPECT_NE(simulator_.registers().preset(12), edited) << "an edit alone is not saved";

    EXPECT_EQ(ask(z83::CommandBuilder::savePresetsCommand(12), 2), kConfirm);
    EXPECT_EQ(simulator_.registers().preset(12), edited);
    EXPECT_EQ(simulator_.registers().preset(11), z83::sim::flatSound()) << "the slot beside it keeps its sound";

    // Going to preset 2 replaces the working sound. The edits seen after the switch back to 12 can
    // then come only from the slot.
    EXPECT_EQ(ask(z83::CommandBuilder::setPresetsCommand(2), 2), kConfirm);
    EXPECT_EQ(simulator_.registers().sound(), z83::sim::builtInSound(2));
    EXPECT_EQ(ask(z83::CommandBuilder::setPresetsCommand(12), 2), kConfirm);
    EXPECT_EQ(simulator_.registers().sound(), edited);
    EXPECT_EQ(simulator_.registers().activePreset(), 12);

    // A built-in preset is not saved over: the slot keeps its sound.
    EXPECT_EQ(ask(z83::CommandBuilder::savePresetsCommand(2), 2), kConfirm);
    EXPECT_EQ(simulator_.registers().preset(2), z83::sim::builtInSound(2));
}

TEST_F(SimulatorOnTerminal, CommandsSplitAcrossWritesAreStillUnderstood) {
    const Bytes hello = z83::CommandBuilder::helloCommand();
    client_->send(Bytes(hello.begin(), hello.begin() + 3));
    // The pause lets the simulator take in the first three bytes by themselves. They must bring no
    // answer, and they must be kept, because the second write holds only the rest of the frame.
    EXPECT_TRUE(client_->receive(1, 50ms).empty());
    client_->send(Bytes(hello.begin() + 3, hello.end()));
    EXPECT_EQ(client_->receive(2), kConfirm);
}

TEST_F(SimulatorOnTerminal, ADroppedAnswerIsNotSentButTheCommandTakesEffect) {
    simulator_.dropNextAnswers(1);
    client_->send(z83::CommandBuilder::setVolumeCommand(99));
    // Asking for one byte is enough to prove silence, since any part of an answer would make the
    // result non-empty.
    EXPECT_TRUE(client_->receive(1, 100ms).empty());
    EXPECT_EQ(simulator_.registers().extensionRegister(0), 99);
    // The count was 1 and is used up, so this command is answered again.
    EXPECT_EQ(ask(z83::CommandBuilder::helloCommand(), 2), kConfirm);
}

TEST_F(SimulatorOnTerminal, ACorruptedAnswerDiffersInExactlyOneByte) {
    const auto registers = simulator_.registers();
    const Bytes expected = withConfirm(z83::CommandBuilder::buildCommand(0x02, 0x00, 0xA0, registers.extensionBlock()));
    simulator_.corruptNextAnswer();
    const Bytes received = ask(z83::CommandBuilder::downloadExtensionModule(), expected.size());
    // The loop below indexes both buffers by the same position, so a short answer has to end the
    // test here.
    ASSERT_EQ(received.size(), expected.size());
    std::size_t differences = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
        differences += received[i] != expected[i];
    EXPECT_EQ(differences, 1u);
    EXPECT_EQ(ask(z83::CommandBuilder::downloadExtensionModule(), expected.size()), expected) << "only the next answer";
}

TEST_F(SimulatorOnTerminal, ClosingTheTerminalHangsUpOnTheHost) {
    // This shows that the terminal worked before it was closed, and it reads the answer away so
    // that hungUp() finds no bytes waiting.
    EXPECT_EQ(ask(z83::CommandBuilder::helloCommand(), 2), kConfirm);
    simulator_.closeTerminal();
    EXPECT_TRUE(client_->hungUp());
}

TEST_F(SimulatorOnTerminal, AMutedDeviceNeitherAppliesNorAnswersUntilTheSpellEnds) {
    simulator_.muteFor(300ms);
    client_->send(z83::CommandBuilder::setVolumeCommand(55));
    EXPECT_TRUE(client_->receive(1, 100ms).empty());
    // A muted simulator still counts the frames it receives. Waiting for this one proves that the
    // command arrived; without it the next check could pass merely because nothing had been read
    // yet.
    ASSERT_TRUE(simulator_.waitForFrames(1, 1s));
    EXPECT_NE(simulator_.registers().extensionRegister(0), 55) << "a hung device takes nothing in";
    // The spell began before the waits above, so sleeping for its full 300 ms from here is sure to
    // outlast it.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(ask(z83::CommandBuilder::setVolumeCommand(55), 2), kConfirm);
    EXPECT_EQ(simulator_.registers().extensionRegister(0), 55);
}

TEST_F(SimulatorOnTerminal, NoiseGoesOutOnceJustBeforeTheNextAnswer) {
    const Bytes falseHead{0xFC, 0xFA, 0x40, 0x00};
    simulator_.sendBeforeNextAnswer(falseHead);
    EXPECT_TRUE(client_->receive(1, 100ms).empty()) << "the noise waits for an answer";
    Bytes expected = falseHead;
    expected.insert(expected.end(), kConfirm.begin(), kConfirm.end());
    // One read must give six bytes, the four of noise followed by the two of the confirmation,
    // with nothing between them.
    EXPECT_EQ(ask(z83::CommandBuilder::helloCommand(), expected.size()), expected);
    EXPECT_EQ(ask(z83::CommandBuilder::helloCommand(), 2), kConfirm) << "only before the next answer";
    // The second answer has been read in full, so silence here shows that no noise trails behind
    // it.
    EXPECT_TRUE(client_->receive(1, 50ms).empty());
}

TEST_F(SimulatorOnTerminal, IgnoredGreetingsGoUnansweredWhileOtherCommandsAreAnswered) {
    simulator_.ignoreGreetings(1);
    client_->send(z83::CommandBuilder::helloCommand());
    EXPECT_TRUE(client_->receive(1, 100ms).empty());
    // A command of another kind is answered while the greeting before it stays unanswered, and the
    // greeting after it shows that the count of 1 is spent.
    EXPECT_EQ(ask(z83::CommandBuilder::setVolumeCommand(44), 2), kConfirm);
    EXPECT_EQ(ask(z83::CommandBuilder::helloCommand(), 2), kConfirm);
}

TEST_F(SimulatorOnTerminal, APluggedInAgainDeviceKeepsItsRegistersOnANewTerminal) {
    EXPECT_EQ(ask(z83::CommandBuilder::setPresetsCommand(3), 2), kConfirm);
    EXPECT_EQ(ask(z83::CommandBuilder::setVolumeCommand(99), 2), kConfirm);
    const auto before = simulator_.registers();
    const std::size_t framesBefore = simulator_.receivedFrames().size();
    simulator_.closeTerminal();
    // Waits until the old terminal is really gone before a new one is opened.
    EXPECT_TRUE(client_->hungUp());
    simulator_.reopenTerminal();
    // The path is asked for again because the new terminal need not have the old one's. The new
    // client is opened before the assignment destroys the old one.
    client_ = std::make_unique<TerminalClient>(simulator_.slavePath());
    ASSERT_TRUE(client_->isOpen());
    EXPECT_EQ(ask(z83::CommandBuilder::helloCommand(), 2), kConfirm);
    const auto after = simulator_.registers();
    EXPECT_EQ(after.sound(), before.sound());
    EXPECT_EQ(after.activePreset(), 3);
    EXPECT_EQ(after.extensionRegister(0), 99);
    // The list of received frames also outlives the reopening: only the one greeting is added to
    // it.
    EXPECT_EQ(simulator_.receivedFrames().size(), framesBefore + 1);
}

// The host finds the device through its link. The system gives a closed terminal's number to the next
// program that asks for one, so a link still pointing there after the cable is pulled would lead the host
// to that program's line: the link goes first, and comes back with the new terminal.
TEST(Simulator, ItsLinkGoesBeforeTheTerminalClosesAndComesBackWithTheNextOne) {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char directory[] = "/tmp/z83-simulator-link-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    z83::sim::SimulatorOptions options;
    options.linkPath = std::filesystem::path(directory) / "ttyUSB0";
    // is_symlink looks at the link itself and does not follow it, so a link left pointing at a
    // closed terminal would still count as present.
    const auto linked = [&] { return std::filesystem::is_symlink(options.linkPath); };
    {
        // The braces end the simulator's life before the test does, so the check after them sees
        // what its destructor leaves behind.
        z83::sim::Simulator simulator(options);
        // With a link path set, start() gives back the link and not the terminal's own path.
        EXPECT_EQ(simulator.start(), options.linkPath);
        auto client = std::make_unique<TerminalClient>(options.linkPath);
        ASSERT_TRUE(client->isOpen());
        client->send(z83::CommandBuilder::helloCommand());
        EXPECT_EQ(client->receive(2), kConfirm);

        simulator.closeTerminal();
        // The order of these two checks is the point: once the hang-up is seen, the link must
        // already be gone. Looking for the link first would say nothing about which of them went
        // first.
        ASSERT_TRUE(client->hungUp());
        EXPECT_FALSE(linked()) << "the terminal closed while the link still led to it";

        simulator.reopenTerminal();
        ASSERT_TRUE(linked());
        client = std::make_unique<TerminalClient>(options.linkPath);
        ASSERT_TRUE(client->isOpen());
        client->send(z83::CommandBuilder::helloCommand());
        EXPECT_EQ(client->receive(2), kConfirm) << "the link leads to the device again";
    }
    EXPECT_FALSE(linked()) << "a stopped simulator leaves no link";
    std::filesystem::remove_all(directory);
}

TEST(Simulator, CutsAnswersIntoTheConfiguredChunksWithoutChangingThem) {
    // The same download is sent in single bytes, in pieces of 3 and 11, in random pieces and at a
    // paced rate.
    for (const auto& options : {chunked({1}), chunked({3, 11}), randomlyChunked(42, 9), paced(1000000)}) {
        z83::sim::Simulator simulator(options);
        TerminalClient client(simulator.start());
        const auto registers = simulator.registers();
        const Bytes expected = withConfirm(z83::CommandBuilder::buildCommand(0x01, 0x00, 0xA0, registers.eqBlock()));
        client.send(z83::CommandBuilder::downloadEqModule());
        // receive() joins the pieces again, so a byte lost, repeated or moved at a cut shows up as
        // a difference.
        EXPECT_EQ(client.receive(expected.size()), expected);
    }
}

// A simulator inside the host program must not put its own frames into the host's log.
TEST(Simulator, LogsItsFramesOnlyWhenAskedTo) {
    // The test's own frames, this one and the one measured for answerSize, are built before the
    // sink goes in. Lines caught later then come from the simulator and not from the test.
    const Bytes download = z83::CommandBuilder::downloadEqModule();
    for (const bool logFrames : {false, true}) {
        SCOPED_TRACE(logFrames ? "logging" : "quiet");
        z83::sim::SimulatorOptions options;
        options.logFrames = logFrames;
        z83::sim::Simulator simulator(options);
        TerminalClient client(simulator.start());
        const std::size_t answerSize =
            withConfirm(z83::CommandBuilder::buildCommand(0x01, 0x00, 0xA0, simulator.registers().eqBlock())).size();

        std::vector<std::string> lines;
        // The simulator answers while this thread blocks in receive(), so the sink is called from
        // another thread than the one that reads `lines`.
        std::mutex linesMutex;
        const auto previous = z83::setLogSink([&](z83::LogTopic, std::string_view line) {
            const std::lock_guard lock(linesMutex);
            lines.emplace_back(line);
        });
        client.send(download);
        const Bytes answer = client.receive(answerSize);
        // The sink refers to `lines` and `linesMutex`, which end with this pass of the loop, so
        // the previous sink must be back before then. Putting it back only after the full answer
        // has arrived lets the simulator's lines be caught.
        z83::setLogSink(previous);

        EXPECT_EQ(answer.size(), answerSize);
        const std::lock_guard lock(linesMutex);
        // rfind with position 0 tests for a prefix: the text counts only at the very start of a
        // line.
        const bool answerLogged = std::any_of(
            lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("build command", 0) == 0; });
        EXPECT_EQ(answerLogged, logFrames);
        // The quiet run is held to more: no line of any kind may appear, not just no build line.
        if (!logFrames) {
            EXPECT_EQ(lines, std::vector<std::string>{});
        }
    }
}

}  // namespace
