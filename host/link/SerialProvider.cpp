#include "host/link/SerialProvider.h"

#include <utility>

#include "device/DeviceFacts.h"
#include "host/link/ConnectCodes.h"
#include "host/protocol/CommandBuilder.h"
#include "host/protocol/DynamicsStages.h"
#include "host/protocol/Log.h"
#include "host/protocol/ValueTables.h"

namespace z83 {

SerialProvider::SerialProvider(LinkTiming timing) : timing_(timing) {}

// The order matters: stopping_ wakes an exchange that is still waiting, so the queue can stop
// without sitting out the answer timeout. Only then is the port detached, and setReceiver(nullptr)
// waits for a running delivery, so no event reaches a half-destroyed object.
SerialProvider::~SerialProvider() {
    {
        std::lock_guard lock(conditionMutex_);
        stopping_ = true;
    }
    condition_.notify_all();
    operationQueue_.stop();
    if (auto port = serialPort()) {
        port->cancelScheduled();
        port->setReceiver(nullptr);
    }
}

// The pointer is atomic because it may be set on one thread and read on another. Callers load it
// once into a local, so the null check and the call see the same delegate. A call already under
// way may still use the old delegate after this returns.
void SerialProvider::setMessageDelegate(SerialMessageDelegate* delegate) {
    messageDelegate_ = delegate;
}

void SerialProvider::setStatusDelegate(SerialStatusDelegate* delegate) {
    statusDelegate_ = delegate;
}

// Passing the port already held skips the closing and just sets the receiver again; passing null
// drops the held port.
void SerialProvider::setSerialPort(std::shared_ptr<SerialPort> port) {
    const auto previous = serialPort();
    if (previous && previous != port) {
        // Closed while still held, so its closed event reaches the link (status 3, and a
        // waiting exchange is released). Not under the port lock: closing hands over to the
        // old port's thread, which may be delivering an event that asks for the held port.
        logFormat("SetSerialPort, close first !");
        previous->close();
        previous->cancelScheduled();
        previous->setReceiver(nullptr);
    }
    {
        std::lock_guard lock(portMutex_);
        serialPort_ = port;
    }
    // The receiver is set after the port is stored, because holdingPort() ignores events from a
    // port that is not the held one.
    if (port)
        port->setReceiver(this);
}

std::shared_ptr<SerialPort> SerialProvider::serialPort() const {
    std::lock_guard lock(portMutex_);
    return serialPort_;
}

// Filters out events of a port that has been replaced: the result is null unless `port` is the
// held object. The returned shared_ptr also keeps the port alive while the event is handled, even
// if another thread swaps it meanwhile.
std::shared_ptr<SerialPort> SerialProvider::holdingPort(const SerialPort& port) const {
    std::lock_guard lock(portMutex_);
    return serialPort_.get() == &port ? serialPort_ : nullptr;
}

bool SerialProvider::heldPortIsOpen() const {
    const auto port = serialPort();
    return port && port->isOpen();
}

// The chunk must be exactly these two bytes. A longer chunk that merely contains them goes through
// the reassembler.
bool SerialProvider::isConfirmPacket(const Bytes& bytes) {
    return bytes.size() == 2 && bytes[0] == kConfirmFirst && bytes[1] == kConfirmSecond;
}

void SerialProvider::setStatus(LinkStatus status) {
    deviceStatus_.status = static_cast<std::uint64_t>(status);
    // deviceStatus_ belongs to the event thread; this atomic copy is what status() and the
    // greeting loop on the worker read.
    publishedStatus_ = deviceStatus_.status;
    if (auto* delegate = statusDelegate_.load())
        delegate->onUpdateDeviceStatus(deviceStatus_);
}

void SerialProvider::signalAnswer() {
    {
        // The flag changes under the mutex, so the signal cannot fall between the waiter's check
        // of answered_ and its going to sleep. One wake-up is enough because exchanges run one
        // after another on the queue.
        std::lock_guard lock(conditionMutex_);
        answered_ = true;
    }
    condition_.notify_one();
}

// ---- events of the held port, on its event thread ----

void SerialProvider::onPortOpened(SerialPort& port) {
    const auto held = holdingPort(port);
    if (!held)
        return;
    logFormat("[%s:%d]", __func__, __LINE__);
    {
        std::lock_guard lock(conditionMutex_);
        timeoutsInARow_ = 0;
    }
    // Whatever an earlier opening left half-read is not part of this stream.
    analysis_.reset();
    unreadableReported_ = false;
    setStatus(LinkStatus::PortOpen);
    signalAnswer();
    initial(held);
}

void SerialProvider::onPortClosed(SerialPort& port) {
    if (!holdingPort(port))
        return;
    logFormat("[%s:%d]", __func__, __LINE__);
    setStatus(LinkStatus::PortClosed);
    signalAnswer();
}

void SerialProvider::onPortRemoved(SerialPort& port) {
    if (!holdingPort(port))
        return;
    logFormat("[%s:%d]", __func__, __LINE__);
    setStatus(LinkStatus::PortClosed);
}

// An error is passed on as it is; the link status does not change here.
void SerialProvider::onPortError(SerialPort& port, int code) {
    if (!holdingPort(port))
        return;
    logFormat("[%s:%d]  %d", __func__, __LINE__, code);
    if (auto* delegate = statusDelegate_.load())
        delegate->onUpdateConnectError(code);
}

void SerialProvider::onPortData(SerialPort& port, const Bytes& chunk) {
    const auto held = holdingPort(port);
    if (!held)
        return;
    // A confirmation chunk never reaches the reassembler: one that arrives between the pieces of a
    // split answer must neither break that answer nor be taken for a piece of it.
    if (isConfirmPacket(chunk)) {
        logFormat(LogTopic::frames, "Answer >> [%s:%d] isConfirmPacket : %lu", "SerialProvider", __LINE__,
                  static_cast<unsigned long>(chunk.size()));
        logFormat(LogTopic::heartbeat, "heartbreak");
        onConfirmation(held);
        return;
    }
    if (awaitedAnswer_.load() >= 0)
        awaitedNoise_ = true;
    handleReceived(held, analysis_.analysis(chunk));
    logFormat(LogTopic::frames, "Answer >> data : %s", hexString(chunk).c_str());
}

// Items are handled in stream order, so the frames of a download reach the delegate before the
// confirmation behind them releases the waiting exchange.
void SerialProvider::handleReceived(const std::shared_ptr<SerialPort>& port, const std::vector<Received>& items) {
    for (const auto& item : items) {
        if (const auto* frame = std::get_if<CommandInfo>(&item)) {
            deliverFrame(*frame);
        } else {
            logFormat(LogTopic::frames, "Answer >> end");
            onConfirmation(port);
        }
    }
}

void SerialProvider::deliverFrame(const CommandInfo& frame) {
    frame.print();
    if (awaitedAnswer_.load() == (frame.moduleAddress << 8 | frame.regAddress))
        awaitedArrived_ = true;
    if (auto* delegate = messageDelegate_.load())
        delegate->onUpdateCommandInfo(frame);
}

// On the event thread, after an exchange gave up waiting: a frame still held back will not be
// completed. Frames behind its head are still the device's state; an FE BB there answered the
// exchange that gave up, and must not release the one that runs now.
void SerialProvider::onAnswerOverdue(const std::shared_ptr<SerialPort>& port) {
    for (const auto& item : analysis_.resynchronise()) {
        if (const auto* frame = std::get_if<CommandInfo>(&item))
            deliverFrame(*frame);
        else
            logFormat("late confirmation dropped");
    }
    // The heartbeat is a one-shot call that is otherwise armed by a confirmation. Without this,
    // one lost answer would end it for good. On an idle link with the default timing, three missed
    // heartbeats take about 3 x (4000 + 1000) ms = 15 s before the port is closed.
    if (deviceStatus_.linkStatus() == LinkStatus::Connected)
        armHeartbeat(port);
}

// Every FE BB from the device: a confirmation or the end of a download answer.
void SerialProvider::onConfirmation(const std::shared_ptr<SerialPort>& port) {
    armHeartbeat(port);
    // True for the first confirmation after an opening only, so later ones do not start the
    // downloads again.
    if (deviceStatus_.linkStatus() == LinkStatus::PortOpen) {
        setStatus(LinkStatus::Connected);
        queryData(port);
    }
    signalAnswer();
}

void SerialProvider::armHeartbeat(const std::shared_ptr<SerialPort>& port) {
    // The port stores this callback, so capturing a shared_ptr would make the port keep itself
    // alive. Arming again replaces the pending call, so the heartbeat goes out only after a quiet
    // heartbeatDelay.
    const std::weak_ptr<SerialPort> weakPort = port;
    port->scheduleOnce(timing_.heartbeatDelay, [this, weakPort] {
        if (auto held = weakPort.lock())
            heartBreak(held);
    });
}

// ---- link operations ----

void SerialProvider::initial(const std::shared_ptr<SerialPort>& port) {
    operationQueue_.add([this, port] { startConnect(port); });
    logFormat("[%s:%d]", "SerialProvider", __LINE__);
}

// Runs on the worker. With the defaults, a silent device gets five greetings of 1000 ms each, so
// the port closes after about 5 s. The timeouts are not counted, since the third would otherwise
// close the port before the greeting had used its own attempts.
void SerialProvider::startConnect(const std::shared_ptr<SerialPort>& port) {
    logFormat("%s", __func__);
    for (int attempt = 1; attempt <= kGreetingAttempts; ++attempt) {
        if (exchange(
                port, [] { return CommandBuilder::helloCommand(); }, false) != Outcome::Unanswered)
            return;
        // The answer may have come after the wait; only a link still greeting tries again.
        if (publishedStatus_.load() != static_cast<std::uint64_t>(LinkStatus::PortOpen) || serialPort() != port)
            return;
        if (attempt < kGreetingAttempts)
            logFormat(LogTopic::warning, "greeting not answered, greeting again (%d of %d)", attempt + 1,
                      kGreetingAttempts);
    }
    logFormat(LogTopic::warning, "device does not answer the greeting, closing the port");
    // This call comes from the queue's worker, whereas onPortError makes the same call on the
    // event thread, so the delegate must cope with both.
    if (auto* delegate = statusDelegate_.load())
        delegate->onUpdateConnectError(kDeviceNotAnsweringCode);
    port->close();
}

void SerialProvider::heartBreak(const std::shared_ptr<SerialPort>& port) {
    if (!heldPortIsOpen())
        return;
    logFormat(LogTopic::heartbeat, "send heart break");
    // Runs on the event thread, so the exchange is queued: waiting here would block the very
    // thread that has to receive the answer. It is sent once, and a missing answer counts towards
    // closing the port.
    operationQueue_.add([this, port] { exchange(port, [] { return CommandBuilder::heartBreakCommand(); }); });
}

void SerialProvider::queryData(const std::shared_ptr<SerialPort>& port) {
    // Three separate operations, run in this order behind whatever is already queued, the
    // greeting's own exchange included.
    operationQueue_.add({
        [this, port] { downloadEq(port); },
        [this, port] {
            downloadExtension(port);
            logFormat("[%s] finish get data", "downloadExtension");
        },
        [this, port] { downloadPresets(port); },
    });
    logFormat("[%s:%d]", "SerialProvider", __LINE__);
}

void SerialProvider::downloadEq(const std::shared_ptr<SerialPort>& port) {
    if (!heldPortIsOpen())
        return;
    logFormat("%s", __func__);
    downloadUntilDecoded(
        port, [] { return CommandBuilder::downloadEqModule(); }, kEqModule, kRegEqIndex);
}

void SerialProvider::downloadExtension(const std::shared_ptr<SerialPort>& port) {
    if (!heldPortIsOpen())
        return;
    logFormat("%s", __func__);
    downloadUntilDecoded(
        port, [] { return CommandBuilder::downloadExtensionModule(); }, kExtensionModule, kRegVolume);
}

void SerialProvider::downloadPresets(const std::shared_ptr<SerialPort>& port) {
    logFormat("%s", __func__);
    downloadUntilDecoded(
        port, [] { return CommandBuilder::downloadPresetsModule(); }, kSystemModule, kRegDevice);
}

void SerialProvider::downloadUntilDecoded(const std::shared_ptr<SerialPort>& port, const FrameSource& frame,
                                          std::uint8_t module, std::uint8_t reg) {
    for (int attempt = 1; attempt <= kExchangeAttempts; ++attempt) {
        awaitedArrived_ = false;
        awaitedNoise_ = false;
        awaitedAnswer_ = module << 8 | reg;
        const Outcome outcome = exchangeUntilAnswered(port, frame);
        awaitedAnswer_ = -1;
        // A bare end marker is an answer with nothing in it, as a confirmation is: only bytes that came and
        // did not decode into the frame asked for are what cannot be read.
        if (awaitedArrived_ || !awaitedNoise_) {
            // Readable again: the connection manager hears the link's status once more and says so.
            if (awaitedArrived_ && unreadableReported_.exchange(false)) {
                DeviceStatus status;
                status.status = publishedStatus_.load();
                if (auto* delegate = statusDelegate_.load())
                    delegate->onUpdateDeviceStatus(status);
            }
            return;
        }
        // An answer that never came is the exchange's to give up, not a sign of garbage.
        if (outcome != Outcome::Answered || !port->isOpen())
            return;
        if (attempt < kExchangeAttempts)
            logFormat(LogTopic::warning, "the device's answer could not be read, asking again");
    }
    logFormat(LogTopic::warning, "the device answers what cannot be read");
    if (!unreadableReported_.exchange(true))
        if (auto* delegate = statusDelegate_.load())
            delegate->onUpdateConnectError(kDeviceUnreadableCode);
}

SerialProvider::Outcome SerialProvider::exchange(const std::shared_ptr<SerialPort>& port, const FrameSource& frame,
                                                 bool countTimeout) {
    // A null port is accepted and gives NotSent, so callers may pass serialPort() without checking
    // it.
    if (!port || !port->isOpen())
        return Outcome::NotSent;
    {
        std::lock_guard lock(conditionMutex_);
        if (stopping_)
            return Outcome::NotSent;
        // Cleared before the write, so a confirmation that arrived earlier cannot pass for the
        // answer to this frame.
        answered_ = false;
    }
    // The lock is not held while the port's thread takes the frame: that thread also runs the
    // receive path. An answer that comes before the wait below sets the flag and is not lost.
    if (!port->write(frame()))
        return Outcome::NotSent;

    std::unique_lock lock(conditionMutex_);
    // The predicate guards against spurious wake-ups and returns at once if the answer came during
    // write(). Waking for stopping_ alone gives NotSent, which is not retried.
    if (condition_.wait_for(lock, timing_.answerTimeout, [this] { return answered_ || stopping_; })) {
        if (!answered_)
            return Outcome::NotSent;
        timeoutsInARow_ = 0;
        return Outcome::Answered;
    }
    bool gone = false;
    if (countTimeout) {
        ++timeoutsInARow_;
        logFormat(LogTopic::warning, "no answer within %lld ms (%d in a row)",
                  static_cast<long long>(timing_.answerTimeout.count()), timeoutsInARow_);
        // With the limit at 3, two silent exchanges and then an answered one bring the count back
        // to 0; three silent ones in a row close the port. The count spans different operations,
        // so one lost heartbeat leaves a following write two attempts.
        gone = timeoutsInARow_ >= kTimeoutsBeforeGone;
        if (gone)
            timeoutsInARow_ = 0;
    }
    // Released before calling into the port: its thread takes this mutex in signalAnswer(), and
    // holding it across close() could leave both threads waiting for each other.
    lock.unlock();
    const std::weak_ptr<SerialPort> weakPort = port;
    // analysis_ and deviceStatus_ belong to the event thread, so the clean-up is posted there
    // instead of being done on the worker.
    port->post([this, weakPort] {
        if (auto held = weakPort.lock())
            onAnswerOverdue(held);
    });
    if (gone) {
        logFormat(LogTopic::warning, "device does not answer, closing the port");
        port->close();
    }
    return Outcome::Unanswered;
}

// ---- writes ----

void SerialProvider::queueWrite(FrameSource frame) {
    if (!heldPortIsOpen()) {
        countUnconfirmed();
        return;
    }
    // The port is looked up when the operation runs, so a write queued before a port change goes
    // to the port held by then. The frame source is kept instead of the bytes, and each attempt
    // builds its frame afresh.
    if (!operationQueue_.add([this, frame = std::move(frame)] { confirmedWrite(serialPort(), frame); }))
        countUnconfirmed();
}

SerialProvider::Outcome SerialProvider::exchangeUntilAnswered(const std::shared_ptr<SerialPort>& port,
                                                              const FrameSource& frame) {
    Outcome outcome = Outcome::NotSent;
    for (int attempt = 1; attempt <= kExchangeAttempts; ++attempt) {
        outcome = exchange(port, frame);
        // NotSent ends the loop before port->isOpen() is evaluated, which matters when the port is
        // null.
        if (outcome != Outcome::Unanswered || !port->isOpen())
            break;
        if (attempt < kExchangeAttempts)
            logFormat(LogTopic::warning, "no answer, sending it again");
    }
    return outcome;
}

// Counts a write once, however many attempts it took.
void SerialProvider::confirmedWrite(const std::shared_ptr<SerialPort>& port, const FrameSource& frame) {
    if (exchangeUntilAnswered(port, frame) != Outcome::Answered)
        countUnconfirmed();
}

// The marker takes its place in the queue like a write, so the total is read after the earlier
// operations have run. The total covers the link's whole life; to judge one batch, compare it with
// the value before that batch.
std::future<std::uint64_t> SerialProvider::writesSettled() {
    auto settled = std::make_shared<std::promise<std::uint64_t>>();
    auto future = settled->get_future();
    if (!operationQueue_.add([this, settled] { settled->set_value(unconfirmedWrites_.load()); }))
        settled->set_value(unconfirmedWrites_.load());
    return future;
}

// The argument is the bypass flag, not an enable flag: true sends 1.
void SerialProvider::setEqEnable(bool bypass) {
    queueWrite([bypass] { return CommandBuilder::setEqBypassCommand(bypass ? 1 : 0); });
}

void SerialProvider::setEqGainIndex(int index, int type, int rate, int gain, int q, int s) {
    queueWrite(
        [=] { return CommandBuilder::setEqCommand(ValueTables::buildEqBandPayload(index, type, rate, gain, q, s)); });
}

void SerialProvider::setEqToDefault() {
    if (!heldPortIsOpen()) {
        countUnconfirmed(device::kBandCount);
        return;
    }
    std::vector<OperationQueue::Operation> bands;
    for (int band = 0; band < device::kBandCount; ++band) {
        // One operation per band, each checking the port again. If the port closes midway, the
        // remaining bands still run and count themselves, so the total stays exact.
        bands.emplace_back([this, band] {
            const auto port = serialPort();
            if (!port || !port->isOpen()) {
                logFormat("eqToDefault break");
                countUnconfirmed();
                return;
            }
            const int freqIndex = ValueTables::default_freq_list[static_cast<std::size_t>(band)];
            logFormat("index : %d, freqIndex: %d", band, freqIndex);
            confirmedWrite(port, [band, freqIndex] {
                return CommandBuilder::setEqCommand(
                    ValueTables::buildEqBandPayload(band, 0, freqIndex, ValueTables::default_gain_index,
                                                    ValueTables::default_q_index, ValueTables::default_s_index));
            });
        });
    }
    if (!operationQueue_.add(std::move(bands)))
        countUnconfirmed(device::kBandCount);
}

// After the preset is written, the equaliser, the extension and the preset are read back in the
// same batch. Only the first step is a write, so a failed read-back adds nothing to the
// unconfirmed count, and a batch the queue refuses counts as one.
void SerialProvider::setPresetsIndex(int preset) {
    if (!heldPortIsOpen()) {
        countUnconfirmed();
        return;
    }
    const bool queued = operationQueue_.add({
        [this, preset] {
            if (!heldPortIsOpen()) {
                countUnconfirmed();
                return;
            }
            logFormat("%s", "setPresetsIndex");
            confirmedWrite(serialPort(), [preset] { return CommandBuilder::setPresetsCommand(preset); });
        },
        [this] {
            if (!heldPortIsOpen())
                return;
            logFormat("%s", "downloadEq");
            exchangeUntilAnswered(serialPort(), [] { return CommandBuilder::downloadEqModule(); });
            logFormat("[%s] finish get data", "downloadEq");
        },
        [this] {
            if (!heldPortIsOpen())
                return;
            logFormat("%s", "downloadExtension");
            exchangeUntilAnswered(serialPort(), [] { return CommandBuilder::downloadExtensionModule(); });
        },
        // The preset the device now holds goes back to the panel, so every view of the
        // current preset (selector, menu, exported file) follows a switch from anywhere.
        [this] {
            if (!heldPortIsOpen())
                return;
            downloadPresets(serialPort());
        },
    });
    if (!queued)
        countUnconfirmed();
}

void SerialProvider::downloadState() {
    if (heldPortIsOpen())
        queryData(serialPort());
}

void SerialProvider::savePresetsIndex(int preset) {
    queueWrite([preset] { return CommandBuilder::savePresetsCommand(preset); });
}

void SerialProvider::setVolumeIndex(int volume) {
    queueWrite([volume] { return CommandBuilder::setVolumeCommand(volume); });
}

// Every dynamics register is written the same way, as an extension register.
void SerialProvider::setDynamics(DynamicsStageId stage, DynamicsField field, int index) {
    // The register is resolved on the calling thread, so the queued operation holds two plain
    // integers. Mind the order below: setDrcdreCommand takes the value first, then the register.
    const int reg = dynamicsStage(stage).registerOf(field);
    queueWrite([reg, index] { return CommandBuilder::setDrcdreCommand(index, reg); });
}

}  // namespace z83
