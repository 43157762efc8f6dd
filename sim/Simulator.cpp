/*
 * Acts as the device's end of the serial protocol on a pseudo-terminal, with delays and faults
 * that the caller can set. A worker thread polls the terminal and a wake pipe, reassembles frames
 * from the bytes it reads, applies each frame to the register model and writes the answer back in
 * chunks. mutex_ guards what callers share with the worker: the received frames, the registers and
 * the fault settings. start() comes first; after closeTerminal() it is reopenTerminal() that
 * brings up a new terminal and worker, and stop() ends everything.
 */
#include "sim/Simulator.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "host/protocol/CommandBuilder.h"
#include "host/protocol/Log.h"
#include "host/protocol/Registers.h"
#include "host/protocol/SerialAnalysis.h"

namespace z83::sim {

namespace {

constexpr std::uint8_t kConfirmation[] = {kConfirmFirst, kConfirmSecond};
constexpr char kModelText[] = "Z83 1.0";

// A frame without data counts as carrying 0, so a preset write with no payload selects preset 0.
std::uint16_t firstU16(const CommandInfo& frame) {
    return frame.data ? readU16(*frame.data, 0) : 0;
}

Bytes u16Payload(std::uint16_t value) {
    Bytes payload;
    appendU16(payload, value);
    return payload;
}

}  // namespace

// The seed is read from options_, as the parameter has been moved from by then; options_ must
// therefore be declared before random_. The fallback seed 0 is never drawn from, because
// nextChunkSize() uses the generator only when a seed was given.
Simulator::Simulator(SimulatorOptions options)
    : options_(std::move(options)), random_(options_.randomChunkSeed.value_or(0)) {
    if (options_.garbageSeed)
        garbage_.emplace(*options_.garbageSeed);
}

Simulator::~Simulator() {
    stop();
}

std::string Simulator::start() {
    // A worker that ended through closeTerminal() is still joinable, so this returns the path
    // without opening a new terminal.
    if (worker_.joinable())
        return slavePath();
    int pipeEnds[2];
    // Non-blocking, so that the loop in reopenTerminal() that empties the pipe ends when nothing
    // is left to read.
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    wakeRead_ = pipeEnds[0];
    wakeWrite_ = pipeEnds[1];
    startWorker();
    return slavePath();
}

void Simulator::startWorker() {
    terminal_ = std::make_unique<PseudoTerminal>();
    slavePath_ = terminal_->slavePath();
    linkTerminal();
    {
        std::lock_guard lock(mutex_);
        // A request left over from the last close would make the next stop() look like another
        // close to the new worker.
        closeRequested_ = false;
    }
    worker_ = std::thread([this] { run(); });
}

void Simulator::linkTerminal() {
    if (options_.linkPath.empty())
        return;
    // Made beside the link and renamed over it, so the path never points nowhere for an opener.
    const std::filesystem::path link(options_.linkPath);
    const auto fresh = link.parent_path() / (link.filename().string() + ".new");
    std::error_code ignored;
    // create_symlink fails on an existing name, so a leftover from an interrupted run goes first.
    // Usually there is none, hence the ignored error.
    std::filesystem::remove(fresh, ignored);
    std::filesystem::create_symlink(slavePath_, fresh);
    std::filesystem::rename(fresh, link);
}

void Simulator::unlinkTerminal() {
    if (options_.linkPath.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove(options_.linkPath, ignored);
}

// The worker is joined before the pipe and the terminal are closed, because it uses both. It looks
// at the pipe only between reads, so frames it has already read are answered first, delays
// included. A second call, such as the destructor's, finds wakeWrite_ at -1 and does nothing.
void Simulator::stop() {
    if (wakeWrite_ < 0)
        return;
    const char wake = 's';
    [[maybe_unused]] const auto written = ::write(wakeWrite_, &wake, 1);
    if (worker_.joinable())
        worker_.join();
    ::close(wakeRead_);
    ::close(wakeWrite_);
    wakeRead_ = wakeWrite_ = -1;
    unlinkTerminal();
    terminal_.reset();
}

std::string Simulator::slavePath() const {
    // A new terminal may get another slave path, while the link keeps its name across
    // reopenTerminal().
    return options_.linkPath.empty() ? slavePath_ : options_.linkPath;
}

std::vector<CommandInfo> Simulator::receivedFrames() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::size_t Simulator::receivedByteCount() const {
    std::lock_guard lock(mutex_);
    return receivedBytes_;
}

bool Simulator::waitForFrames(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // Compares with the total in received_, so to wait for one more frame ask for the present
    // count plus one.
    return frameArrived_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

void Simulator::setRegisterListener(std::function<void(const RegisterModel&)> listener) {
    std::lock_guard lock(mutex_);
    registerListener_ = std::move(listener);
    // The listener hears the current registers at once and later after each answered frame, both
    // times with mutex_ held. It must not call a method here that takes the same lock.
    if (registerListener_)
        registerListener_(registers_);
}

RegisterModel Simulator::registers() const {
    std::lock_guard lock(mutex_);
    return registers_;
}

void Simulator::dropNextAnswers(int count) {
    std::lock_guard lock(mutex_);
    // Calls add up: 2 and then 1 drop the next three answers.
    answersToDrop_ += count;
}

void Simulator::corruptNextAnswer() {
    std::lock_guard lock(mutex_);
    corruptNext_ = true;
}

void Simulator::setAnswerDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    answerDelay_ = delay;
}

void Simulator::closeTerminal() {
    {
        std::lock_guard lock(mutex_);
        // Set before the wake-up is written, so the worker finds it when the pipe becomes
        // readable. The worker never reads the byte itself; this flag alone tells a close from a
        // stop.
        closeRequested_ = true;
    }
    if (wakeWrite_ >= 0) {
        const char wake = 'c';
        [[maybe_unused]] const auto written = ::write(wakeWrite_, &wake, 1);
    }
}

void Simulator::reopenTerminal() {
    if (wakeRead_ < 0)
        return;
    // The join returns only if the worker has been told to end, so closeTerminal() must come
    // first.
    if (worker_.joinable())
        worker_.join();
    // The wake-up that ended the last worker is still in the pipe.
    char drained[16];
    while (::read(wakeRead_, drained, sizeof drained) > 0) {}
    startWorker();
}

void Simulator::ignoreGreetings(int count) {
    std::lock_guard lock(mutex_);
    greetingsToIgnore_ += count;
}

void Simulator::sendBeforeNextAnswer(Bytes noise) {
    std::lock_guard lock(mutex_);
    noiseBeforeNextAnswer_ = std::move(noise);
}

void Simulator::muteFor(std::chrono::milliseconds duration) {
    std::lock_guard lock(mutex_);
    // The latest call sets the end, so a short mute can cut a longer one off.
    muteUntil_ = std::chrono::steady_clock::now() + duration;
}

void Simulator::run() {
    if (!options_.logFrames)
        silenceLogOnThisThread();
    // Local to one worker, so half a frame from before a close cannot join up with bytes from the
    // reopened terminal.
    SerialAnalysis reassembler;
    std::uint8_t buffer[512];
    for (;;) {
        pollfd watched[2] = {{terminal_->masterFd(), POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // Looked at before the terminal, so steady input from the host cannot hold up a stop.
        if (watched[1].revents & POLLIN) {
            std::lock_guard lock(mutex_);
            if (closeRequested_) {
                unlinkTerminal();
                terminal_->close();
            }
            return;
        }
        if (watched[0].revents & POLLIN) {
            const ssize_t n = ::read(terminal_->masterFd(), buffer, sizeof buffer);
            if (n <= 0)
                continue;
            {
                std::lock_guard lock(mutex_);
                receivedBytes_ += static_cast<std::size_t>(n);
            }
            const Bytes chunk(buffer, buffer + n);
            // One read may complete no frame, one or several; items that are not commands are
            // skipped.
            for (const auto& item : reassembler.analysis(chunk)) {
                if (const auto* frame = std::get_if<CommandInfo>(&item))
                    handleFrame(*frame);
            }
        } else if (watched[0].revents & (POLLHUP | POLLERR)) {
            // Cannot happen while the held slave is open; never spin if it does.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

void Simulator::handleFrame(const CommandInfo& frame) {
    Bytes answer;
    bool drop = false;
    bool corrupt = false;
    std::chrono::milliseconds delay{0};
    Bytes noise;
    {
        // Everything that depends on shared state is settled under the lock. Sleeping and writing
        // come after it, so callers can still query and change settings during a slow answer.
        std::lock_guard lock(mutex_);
        received_.push_back(frame);
        const bool hung = std::chrono::steady_clock::now() < muteUntil_;
        const bool greeting = frame.readWrite == kWrite && frame.moduleAddress == kSystemModule &&
                              frame.regAddress == kRegDeviceStatus && firstU16(frame) == kHelloValue;
        // An ignored frame is still recorded and wakes waitForFrames(), but the registers stay as
        // they are. A greeting that arrives during a mute does not use up greetingsToIgnore_.
        if (hung || (greeting && greetingsToIgnore_ > 0)) {
            if (!hung)
                --greetingsToIgnore_;
            frameArrived_.notify_all();
            return;
        }
        answer = answerFor(frame);
        if (registerListener_)
            registerListener_(registers_);
        if (garbage_) {
            std::uniform_int_distribution<int> byte(0, 0xFF);
            // The last two bytes, the confirmation, are spared: in a 9-byte answer indices 0 to 6
            // are overwritten. A bare confirmation is left unchanged.
            for (std::size_t i = 0; i + std::size(kConfirmation) < answer.size(); ++i)
                answer[i] = static_cast<std::uint8_t>(byte(*garbage_));
        }
        noise = std::exchange(noiseBeforeNextAnswer_, {});
        // By now the command has taken effect, so only its answer is lost. A pending corruption is
        // kept for the next answer that is not dropped.
        if (answersToDrop_ > 0) {
            --answersToDrop_;
            drop = true;
        } else {
            corrupt = std::exchange(corruptNext_, false);
        }
        delay = answerDelay_;
    }
    frameArrived_.notify_all();
    if (drop)
        return;
    if (delay.count() > 0)
        std::this_thread::sleep_for(delay);
    // The answer holds at least the confirmation, so the index is valid; for those two bytes alone
    // it is 1.
    if (corrupt)
        answer[answer.size() / 2] ^= 0x5A;
    if (!noise.empty())
        writeAll(noise.data(), noise.size());
    send(std::move(answer));
}

// Called with mutex_ held, as it reads and changes registers_. What the register model returns for
// a write is not used, so a refused value is confirmed like an accepted one.
Simulator::Bytes Simulator::answerFor(const CommandInfo& frame) {
    Bytes answer;
    auto reply = [&](std::uint8_t module, std::uint8_t reg, const Bytes& payload) {
        answer = CommandBuilder::buildCommand(module, reg, kRead, payload);
    };
    if (frame.readWrite == kRead && frame.moduleAddress == kSystemModule) {
        switch (frame.regAddress) {
        case kRegDeviceDownload:
            // A download request is a read whose payload names the module wanted.
            if (firstU16(frame) == kEqModule)
                reply(kEqModule, kRegEqIndex, registers_.eqBlock());
            if (firstU16(frame) == kExtensionModule)
                reply(kExtensionModule, kRegVolume, registers_.extensionBlock());
            break;
        case kRegDevice:
            reply(kSystemModule, kRegDevice, u16Payload(static_cast<std::uint16_t>(registers_.activePreset())));
            break;
        case kRegDeviceModel:
            // The end is moved back by one to leave out the string's terminating zero.
            reply(kSystemModule, kRegDeviceModel, Bytes(std::begin(kModelText), std::end(kModelText) - 1));
            break;
        default:
            break;
        }
    } else if (frame.readWrite == kRead && frame.moduleAddress == kExtensionModule && frame.regAddress == kRegVolume) {
        reply(kExtensionModule, kRegVolume, u16Payload(registers_.extensionRegister(kRegVolume)));
    } else if (frame.readWrite == kWrite) {
        const Bytes payload = frame.data.value_or(Bytes{});
        switch (frame.moduleAddress) {
        case kSystemModule:
            if (frame.regAddress == kRegDevice)
                registers_.selectPreset(firstU16(frame));
            if (frame.regAddress == kRegDeviceSave)
                registers_.savePreset(firstU16(frame));
            break;
        case kEqModule:
            if (frame.regAddress == kRegEqIndex)
                registers_.writeBand(payload);
            if (frame.regAddress == kRegEqPass)
                registers_.writePass(firstU16(frame));
            break;
        case kExtensionModule:
            registers_.writeExtension(frame.regAddress, firstU16(frame));
            break;
        default:
            break;
        }
    }
    // Every command is confirmed; a read's frame goes out first, the confirmation ends it.
    answer.insert(answer.end(), std::begin(kConfirmation), std::end(kConfirmation));
    return answer;
}

// A random seed takes precedence over the fixed sizes, which repeat in a cycle that runs on from
// one answer to the next. From the start of sizes 1 and 5, ten bytes leave as 1, 5, 1 and 3. The
// lower limit of 1 keeps send() moving even if a size is 0; `remaining` must be at least 1.
std::size_t Simulator::nextChunkSize(std::size_t remaining) {
    std::size_t size = remaining;
    if (options_.randomChunkSeed) {
        std::uniform_int_distribution<std::size_t> pick(1, std::max<std::size_t>(1, options_.maxRandomChunk));
        size = pick(random_);
    } else if (!options_.chunkSizes.empty()) {
        size = options_.chunkSizes[chunkCursor_++ % options_.chunkSizes.size()];
    }
    return std::clamp<std::size_t>(size, 1, remaining);
}

void Simulator::send(Bytes answer) {
    std::size_t offset = 0;
    while (offset < answer.size()) {
        const std::size_t size = nextChunkSize(answer.size() - offset);
        // A chunk leaves once its last bit would have crossed a real line.
        if (options_.baudRate > 0) {
            // Eight data bits with a start and a stop bit. At 9600 baud a chunk of 96 bytes waits
            // 960 / 9600 = 0.1 s.
            constexpr double kBitsPerByte = 10.0;
            std::this_thread::sleep_for(std::chrono::duration<double>(size * kBitsPerByte / options_.baudRate));
        }
        writeAll(answer.data() + offset, size);
        offset += size;
    }
}

void Simulator::writeAll(const std::uint8_t* data, std::size_t size) {
    // Nobody reading for this long (the host closed the port): the rest of the answer is lost.
    constexpr int kMaxStalls = 20;
    // Not reset when bytes go through, so one call waits at most about 20 x 100 ms = 2 s in all.
    int stalls = 0;
    while (size > 0 && stalls < kMaxStalls) {
        const ssize_t n = ::write(terminal_->masterFd(), data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EAGAIN) {
            ++stalls;
            pollfd writable{terminal_->masterFd(), POLLOUT, 0};
            poll(&writable, 1, 100);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return;
    }
}

}  // namespace z83::sim
