#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "host/link/DeviceWriter.h"
#include "host/link/OperationQueue.h"
#include "host/link/SerialDelegates.h"
#include "host/link/SerialPort.h"
#include "host/protocol/SerialAnalysis.h"
#include "host/protocol/ValueTables.h"
#include "host/records/DeviceStatus.h"

namespace z83 {

// A heartbeat goes out this long after the device's last confirmation.
inline constexpr std::chrono::milliseconds kHeartbeatDelay{4000};
// An exchange waits at most this long for the device's answer, then lets the next one run.
inline constexpr std::chrono::milliseconds kAnswerTimeout{1000};
// After this many unanswered exchanges in a row the device is taken as gone and the port closed.
inline constexpr int kTimeoutsBeforeGone = 3;
// A device still booting misses the first greetings: the greeting is repeated (one answer wait
// apart) this many times in all before the port is closed as "device does not answer".
inline constexpr int kGreetingAttempts = 5;
// A write or a download whose answer does not come is sent again while the port stays open, until the
// device answers or the link gives the device up (three unanswered exchanges in a row close the port): a
// device busy for a moment drops what it was sent, and writes and reads of registers are safe to repeat. A
// write the device never took thus always ends in a closed link, after which the panel compares its sound
// with the device's, and a download always reaches the panel or ends the same way.
inline constexpr int kExchangeAttempts = kTimeoutsBeforeGone;

struct LinkTiming {
    std::chrono::milliseconds heartbeatDelay = kHeartbeatDelay;
    std::chrono::milliseconds answerTimeout = kAnswerTimeout;
};

// The host's link with one device: greets it, keeps it alive with a heartbeat, downloads its
// configuration and sends every frame through one operation queue, each frame waiting for the
// device's answer (at most answerTimeout) before the next one goes out.
//
// Threads: port events and the heartbeat delay run on the port's event thread; frames are
// written from the queue's worker; writes may be requested from any thread.
class SerialProvider final : public DeviceWriter, private SerialPortReceiver {
public:
    using Bytes = std::vector<std::uint8_t>;

    explicit SerialProvider(LinkTiming timing = {});
    ~SerialProvider() override;
    SerialProvider(const SerialProvider&) = delete;
    SerialProvider& operator=(const SerialProvider&) = delete;

    // Set before a port is given; the delegates are not owned.
    void setMessageDelegate(SerialMessageDelegate* delegate);
    void setStatusDelegate(SerialStatusDelegate* delegate);

    // Holds `port` and receives its events; a different port held before is closed and dropped.
    void setSerialPort(std::shared_ptr<SerialPort> port);
    std::shared_ptr<SerialPort> serialPort() const;

    // 0 not connected, 1 open and greeting unconfirmed, 2 connected, 3 closed or removed.
    std::uint64_t status() const { return publishedStatus_.load(); }

    static bool isConfirmPacket(const Bytes& bytes);

    // The value-to-index lookups, over the lists built when the link was made.
    const ValueTables& valueTables() const { return valueTables_; }

    void setEqEnable(bool bypass) override;
    void setEqGainIndex(int index, int type, int rate, int gain, int q, int s) override;
    void setEqToDefault() override;
    void setPresetsIndex(int preset) override;
    void savePresetsIndex(int preset) override;
    void setVolumeIndex(int volume) override;
    void setDynamics(DynamicsStageId stage, DynamicsField field, int index) override;

    // Downloads the equaliser, the extension and the preset again, as after the greeting, behind
    // everything queued so far: what the registers hold now, after writes that no answer reports.
    void downloadState();

    // Ready once every operation queued before this call has run, with the number of writes so
    // far that the device did not confirm: dropped because the port was closed, or unanswered.
    // A program that must know its writes arrived waits for it before closing the port. Broken
    // (std::future_error) when the link stops before getting there.
    std::future<std::uint64_t> writesSettled();
    std::uint64_t unconfirmedWrites() const { return unconfirmedWrites_.load(); }

private:
    using FrameSource = std::function<Bytes()>;

    void onPortOpened(SerialPort& port) override;
    void onPortClosed(SerialPort& port) override;
    void onPortRemoved(SerialPort& port) override;
    void onPortError(SerialPort& port, int code) override;
    void onPortData(SerialPort& port, const Bytes& chunk) override;

    void initial(const std::shared_ptr<SerialPort>& port);
    void startConnect(const std::shared_ptr<SerialPort>& port);
    void heartBreak(const std::shared_ptr<SerialPort>& port);
    void queryData(const std::shared_ptr<SerialPort>& port);
    void downloadEq(const std::shared_ptr<SerialPort>& port);
    void downloadExtension(const std::shared_ptr<SerialPort>& port);
    void downloadPresets(const std::shared_ptr<SerialPort>& port);
    // A download's exchange, asked again while its answer brings bytes but no frame of the kind asked for
    // (module and register), kExchangeAttempts times in all; then the status delegate hears
    // kDeviceUnreadableCode, once until an answer decodes again.
    void downloadUntilDecoded(const std::shared_ptr<SerialPort>& port, const FrameSource& frame, std::uint8_t module,
                              std::uint8_t reg);

    // One exchange: writes the frame and waits for the device's answer. A port that is not
    // open gets nothing and is not waited for.
    enum class Outcome { Answered, Unanswered, NotSent };
    // Unanswered exchanges count towards closing the port unless `countTimeout` is false (the
    // greeting has its own bound).
    Outcome exchange(const std::shared_ptr<SerialPort>& port, const FrameSource& frame, bool countTimeout = true);
    // exchange, sent again while unanswered and the port stays open, kExchangeAttempts times at most.
    Outcome exchangeUntilAnswered(const std::shared_ptr<SerialPort>& port, const FrameSource& frame);
    void onAnswerOverdue(const std::shared_ptr<SerialPort>& port);
    void deliverFrame(const CommandInfo& frame);
    void handleReceived(const std::shared_ptr<SerialPort>& port, const std::vector<Received>& items);
    void signalAnswer();
    void onConfirmation(const std::shared_ptr<SerialPort>& port);
    void armHeartbeat(const std::shared_ptr<SerialPort>& port);
    void setStatus(LinkStatus status);
    bool heldPortIsOpen() const;
    // Queues one confirmed write to the held port, if it is open now.
    void queueWrite(FrameSource frame);
    // One write's exchange on the queue; counts it when the device does not confirm it.
    void confirmedWrite(const std::shared_ptr<SerialPort>& port, const FrameSource& frame);
    void countUnconfirmed(std::uint64_t writes = 1) { unconfirmedWrites_ += writes; }
    std::shared_ptr<SerialPort> holdingPort(const SerialPort& port) const;

    const LinkTiming timing_;
    const ValueTables valueTables_;

    mutable std::mutex portMutex_;
    std::shared_ptr<SerialPort> serialPort_;

    std::atomic<SerialMessageDelegate*> messageDelegate_{nullptr};
    std::atomic<SerialStatusDelegate*> statusDelegate_{nullptr};

    // Touched on the port's event thread only.
    SerialAnalysis analysis_;
    DeviceStatus deviceStatus_;
    std::atomic<std::uint64_t> publishedStatus_{0};

    // The hand-over between a waiting exchange and the receive path.
    std::mutex conditionMutex_;
    std::condition_variable condition_;
    bool answered_ = false;
    bool stopping_ = false;
    int timeoutsInARow_ = 0;
    std::atomic<std::uint64_t> unconfirmedWrites_{0};

    // The frame a running download waits for (module << 8 | register, or -1), whether it came, and
    // whether bytes other than a bare end marker came meanwhile.
    std::atomic<int> awaitedAnswer_{-1};
    std::atomic<bool> awaitedArrived_{false};
    std::atomic<bool> awaitedNoise_{false};
    std::atomic<bool> unreadableReported_{false};

    OperationQueue operationQueue_;
};

}  // namespace z83
