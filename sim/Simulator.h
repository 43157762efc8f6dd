#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "host/protocol/CommandInfo.h"
#include "sim/PseudoTerminal.h"
#include "sim/RegisterModel.h"

namespace z83::sim {

struct SimulatorOptions {
    // Answers are cut into chunks of these sizes, used in turn; empty sends each answer whole.
    std::vector<std::size_t> chunkSizes;
    // When set, chunk sizes are drawn from 1 to maxRandomChunk with this seed instead.
    std::optional<std::uint32_t> randomChunkSeed;
    std::size_t maxRandomChunk = 16;
    // Paces the output at this many bits a second (10 bits a byte); 0 sends at once.
    int baudRate = 0;
    // The protocol's log lines of the simulator's own thread (frames it builds and decodes). Off, a
    // simulator inside the host program stays out of the host's log.
    bool logFrames = false;
    // When set, a symbolic link at this path points at the terminal, and it is the path the host
    // opens: it stays the same when the terminal is closed and made again (unplug and replug). It is
    // removed before the terminal closes, as a device node goes with its cable: the system gives a closed
    // terminal's number to the next program that asks for one, and a link still pointing there would
    // lead the host to that program's line.
    std::string linkPath;
    // When set, every answer is random bytes drawn with this seed, as long as the true one, its closing
    // FE BB kept: writes and the greeting are confirmed, but no download can be read.
    std::optional<std::uint32_t> garbageSeed;
};

// The Z83 on a pseudo-terminal: confirms the greeting, the heartbeat and every write with FE BB,
// answers the downloads with the register block as one frame followed by FE BB, and the preset
// read with the active preset. Runs on its own thread from start() until stop() or destruction.
class Simulator {
public:
    using Bytes = std::vector<std::uint8_t>;

    explicit Simulator(SimulatorOptions options = {});
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Makes the terminal and starts answering; returns the path the host opens.
    std::string start();
    void stop();
    std::string slavePath() const;

    // What the device received, in order: every frame, and the count of raw bytes.
    std::vector<CommandInfo> receivedFrames() const;
    std::size_t receivedByteCount() const;
    // Waits until at least `count` frames arrived; false after `timeout`.
    bool waitForFrames(std::size_t count, std::chrono::milliseconds timeout) const;
    // A copy of the registers, consistent at one moment.
    RegisterModel registers() const;
    // Called with the registers whenever a frame has been applied, and once when set; on the simulator's
    // thread (or the caller's, the first time), with the simulator's lock held: it must be quick and must
    // not call back into the simulator.
    void setRegisterListener(std::function<void(const RegisterModel&)> listener);

    // Faults. The next `count` answers are not sent (the command itself still takes effect).
    void dropNextAnswers(int count = 1);
    // The next answer has one byte flipped.
    void corruptNextAnswer();
    // Every answer goes out this much later.
    void setAnswerDelay(std::chrono::milliseconds delay);
    // Closes the terminal, as pulling the device's cable does; the simulator stops answering.
    // The link path, if any, goes with it.
    void closeTerminal();
    // Plugs the device in again after closeTerminal(): a new terminal, behind the same link path.
    void reopenTerminal();
    // The next `count` greetings go unanswered, as while the device is still booting.
    void ignoreGreetings(int count);
    // These bytes go out just before the next answer: a false frame head, noise on the line.
    void sendBeforeNextAnswer(Bytes noise);
    // The device hangs for this long from now: frames arrive but are neither applied nor answered.
    void muteFor(std::chrono::milliseconds duration);

private:
    void startWorker();
    void linkTerminal();
    void unlinkTerminal();
    void run();
    void handleFrame(const CommandInfo& frame);
    Bytes answerFor(const CommandInfo& frame);
    void send(Bytes answer);
    std::size_t nextChunkSize(std::size_t remaining);
    void writeAll(const std::uint8_t* data, std::size_t size);

    const SimulatorOptions options_;
    std::unique_ptr<PseudoTerminal> terminal_;
    std::string slavePath_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::thread worker_;

    mutable std::mutex mutex_;
    mutable std::condition_variable frameArrived_;
    RegisterModel registers_;
    std::function<void(const RegisterModel&)> registerListener_;
    std::vector<CommandInfo> received_;
    std::size_t receivedBytes_ = 0;
    int answersToDrop_ = 0;
    bool corruptNext_ = false;
    std::chrono::milliseconds answerDelay_{0};
    bool closeRequested_ = false;
    int greetingsToIgnore_ = 0;
    Bytes noiseBeforeNextAnswer_;
    std::chrono::steady_clock::time_point muteUntil_{};
    std::optional<std::mt19937> garbage_;

    // Worker thread only.
    std::size_t chunkCursor_ = 0;
    std::mt19937 random_;
};

}  // namespace z83::sim
