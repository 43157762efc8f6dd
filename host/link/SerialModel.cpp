/*
 * Runs the search for the device as rounds: each round lists candidate paths, opens them one at a
 * time, and ends with an answering port or a timer set for the next round. Nothing here waits for
 * an open. Link events are queued to the worker, which matches them against the port in use and
 * then accepts it, moves to the next candidate or fails the round. The round's state carries no
 * lock because its steps run as worker tasks, while currentPort_ and frameHandler_ are shared
 * between threads under mutex_. Clearing wanted_ makes steps still queued end early.
 */
#include "host/link/SerialModel.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>

#include "host/protocol/CommandInfo.h"
#include "host/protocol/Log.h"
#include "host/records/DeviceStatus.h"

namespace z83 {

namespace {

// Which of a round's problems the user hears about: the one they can act on first.
int problemRank(int code) {
    // A higher rank wins the round. With one port mute (2), one denied (4) and one busy (3), the
    // denied port is reported. Codes not listed rank 1, above "no port found" at 0, so an
    // unexplained open failure still replaces the round's starting value.
    switch (code) {
    case kPortPermissionDeniedCode:
        return 4;
    case kPortBusyCode:
        return 3;
    case kDeviceNotAnsweringCode:
        return 2;
    case kNoPortFoundCode:
        return 0;
    default:
        return 1;
    }
}

std::shared_ptr<ReconnectTimer> timerOrDefault(std::shared_ptr<ReconnectTimer> timer) {
    // timer_ is const, so the fallback has to be chosen in the initialiser list.
    return timer ? std::move(timer) : std::make_shared<ThreadReconnectTimer>();
}

}  // namespace

SerialModel::SerialModel(ConnectionReporter& reporter, std::shared_ptr<SerialPortFactory> ports,
                         SerialModelOptions options)
    : reporter_(reporter),
      ports_(std::move(ports)),
      options_(std::move(options)),
      lastGoodPort_(options_.preferredPortPath),
      timer_(timerOrDefault(options_.reconnectTimer)),
      provider_(options_.timing) {
    provider_.setMessageDelegate(this);
    provider_.setStatusDelegate(this);
}

SerialModel::~SerialModel() {
    // Cleared first so that a worker task still running does not go on to arm the timer. A timer
    // call that slips through finds the queue stopped, and its add() queues nothing.
    wanted_ = false;
    timer_->cancel();
    worker_.stop();
    // The link stops delivering to this model before the ports go.
    provider_.setMessageDelegate(nullptr);
    provider_.setStatusDelegate(nullptr);
}

// A frame being delivered works on its own copy of the handler, so the old handler may still be
// running when this returns.
void SerialModel::setFrameHandler(FrameHandler handler) {
    std::lock_guard lock(mutex_);
    frameHandler_ = std::move(handler);
}

void SerialModel::start() {
    // The exchange tests and sets in one step, so of two threads calling at once only one queues a
    // round. The flag drops when beginRound() returns, which is after the first open is requested,
    // not after a device answers.
    if (isConnecting_.exchange(true))
        return;
    logFormat("SerialModel start !!");
    wanted_ = true;
    // A retry still waiting would otherwise begin a second round on top of this one.
    timer_->cancel();
    worker_.add([this] {
        beginRound(true);
        isConnecting_ = false;
    });
}

void SerialModel::connect() {
    const auto status = static_cast<LinkStatus>(provider_.status());
    if (status == LinkStatus::PortOpen || status == LinkStatus::Connected) {
        logFormat("connect asked while the link is up, nothing to do");
        return;
    }
    start();
}

void SerialModel::disconnect() {
    // linkPort_ keeps its value, so the closed event still matches it; this flag is what stops
    // onLinkStatus() from trying another candidate.
    wanted_ = false;
    timer_->cancel();
    std::shared_ptr<SerialPort> port;
    {
        std::lock_guard lock(mutex_);
        port = std::move(currentPort_);
        currentPort_ = nullptr;
    }
    // Published from the worker because lastLinkStatus_ belongs to it. Queued ahead of close(), so
    // it runs before the closed event which that call causes.
    worker_.add(
        [this, path = port ? port->path() : std::string{}] { publishLinkState(LinkState::Disconnected, path); });
    // Outside the lock: the closed event comes back through this model on the port's thread.
    if (port)
        port->close();
}

void SerialModel::waitForSearch() {
    std::mutex doneMutex;
    std::condition_variable doneChanged;
    bool done = false;
    // The queue runs in order, so this marker runs after everything added earlier. It notifies
    // with the mutex held, which keeps the waiter from returning and destroying these locals while
    // they are in use. Calling this from the worker itself would block forever.
    const bool queued = worker_.add([&] {
        std::lock_guard lock(doneMutex);
        done = true;
        doneChanged.notify_all();
    });
    if (!queued)
        return;  // a stopped worker runs nothing more
    std::unique_lock lock(doneMutex);
    doneChanged.wait(lock, [&] { return done; });
}

std::vector<std::string> SerialModel::candidatePaths() const {
    if (!options_.explicitPortPath.empty()) {
        logFormat("found ports : %s", options_.explicitPortPath.c_str());
        return {options_.explicitPortPath};
    }
    const auto entries = listDirectory(options_.deviceDirectory);
    logFormat("files : %lu", static_cast<unsigned long>(entries.size()));
    std::vector<std::string> paths;
    for (const auto& name : entries) {
        if (!isDevicePortName(name))
            continue;
        logFormat("found ports : %s", name.c_str());
        paths.push_back(options_.deviceDirectory + "/" + name);
    }
    // Full paths are compared. With ttyACM0, ttyUSB0, ttyUSB1 listed and ttyUSB1 the last to
    // answer, the rotation gives ttyUSB1, ttyACM0, ttyUSB0; the others keep their order. Without a
    // match the sorted order stands.
    const auto preferred = std::find(paths.begin(), paths.end(), lastGoodPort_);
    if (preferred != paths.end())
        std::rotate(paths.begin(), preferred, preferred + 1);
    return paths;
}

std::shared_ptr<SerialPort> SerialModel::currentPort() const {
    std::lock_guard lock(mutex_);
    return currentPort_;
}

void SerialModel::setCurrentPort(std::shared_ptr<SerialPort> port) {
    std::lock_guard lock(mutex_);
    currentPort_ = std::move(port);
}

// ---- the worker's side ----

void SerialModel::beginRound(bool userAsked) {
    // A round queued by the timer can reach the worker after disconnect().
    if (!wanted_)
        return;
    // A user's request forgets what was already reported, so the same problem is told again, and
    // the back-off restarts at its first delay.
    if (userAsked) {
        lastReported_.reset();
        failedRounds_ = 0;
        lost_ = false;
        if (options_.explicitPortPath.empty())
            publishLinkState(LinkState::Searching, {});
    }
    const auto paths = candidatePaths();
    candidates_.assign(paths.begin(), paths.end());
    // The lowest-ranked problem is the starting value, so an empty candidate list ends as "no port
    // found".
    roundProblem_ = kNoPortFoundCode;
    problemPort_.clear();
    tryNextCandidate();
}

// Starts one attempt and returns; the outcome comes back as a queued event, which calls this again
// if the port fails.
void SerialModel::tryNextCandidate() {
    connected_ = false;
    if (!wanted_)
        return;
    if (candidates_.empty()) {
        roundFailed();
        return;
    }
    const std::string path = candidates_.front();
    candidates_.pop_front();
    auto port = ports_->makePort(path);
    // The port must be in place here and in the provider before open(), since the outcome is
    // matched against linkPort_ and takes its port from the provider.
    linkPort_ = port;
    setCurrentPort(port);
    provider_.setSerialPort(port);
    port->setBaudRate(kDeviceBaudRate);
    logFormat("SerialPort open !!");
    port->open();
}

void SerialModel::onLinkStatus(LinkStatus status, const std::shared_ptr<SerialPort>& port) {
    if (!port || port != linkPort_)
        return;  // late news of a port given up
    if (!wanted_) {
        // The user disconnected while this port was being opened.
        if (status == LinkStatus::PortOpen || status == LinkStatus::Connected)
            port->close();
        return;
    }
    if (status == LinkStatus::PortOpen) {
        publishLinkState(LinkState::Greeting, port->path());
    } else if (status == LinkStatus::Connected) {
        // Decides what a later close means: a lost device if set, otherwise a candidate that
        // failed.
        connected_ = true;
        lost_ = false;
        publishLinkState(LinkState::Connected, port->path());
        // The untried ports are dropped; after a loss, a new round lists the directory afresh.
        candidates_.clear();
        failedRounds_ = 0;
        lastReported_.reset();
        lastGoodPort_ = port->path();
        if (options_.onPortAnswered)
            options_.onPortAnswered(lastGoodPort_);
    } else if (status == LinkStatus::PortClosed) {
        if (connected_) {
            connected_ = false;
            lost_ = true;
            publishLinkState(LinkState::Lost, port->path());
            logFormat(LogTopic::warning, "device lost, looking for it again");
            scheduleRound();
        } else {
            tryNextCandidate();
        }
    }
}

void SerialModel::onPortProblem(int code, const std::shared_ptr<SerialPort>& port, bool stillOpen) {
    // The link stays up (the device confirms), but what it sends cannot be read: the window says so
    // instead of "connected", and whoever waits for the device's state hears it.
    if (code == kDeviceUnreadableCode && port && port == linkPort_ && connected_) {
        publishLinkState(LinkState::Unreadable, port->path());
        report(code, port->path());
        return;
    }
    if (port && port == linkPort_ && !connected_) {
        // Only noted, so a round over several failing ports gives one report at its end.
        noteProblem(code, port->path());
        // An open that was refused ends this port's turn; a mute port is closed by the link and
        // its closed status moves on.
        if (!stillOpen && code != kDeviceNotAnsweringCode)
            tryNextCandidate();
        return;
    }
    // Reached for a port no longer in use, or for other errors on a connected one; neither changes
    // the round.
    report(code, port ? port->path() : std::string{});
}

void SerialModel::noteProblem(int code, const std::string& path) {
    // On equal rank the earlier port stays: of two busy ports, the first one tried is named.
    if (problemRank(code) <= problemRank(roundProblem_))
        return;
    roundProblem_ = code;
    problemPort_ = path;
}

void SerialModel::roundFailed() {
    // With no link port, late events from the last candidate are ignored by onLinkStatus().
    linkPort_ = nullptr;
    setCurrentPort(nullptr);
    // Only the code is compared, and an empty lastReported_ differs from any code. Three rounds
    // without a port give one report; a busy port in the fourth gives another.
    if (lastReported_ != roundProblem_)
        report(roundProblem_, problemPort_);
    lastReported_ = roundProblem_;
    publishRoundFailure();
    scheduleRound();
}

void SerialModel::publishRoundFailure() {
    // A lost device outranks the round's own problem, so the state stays Lost through failed
    // retries.
    if (lost_) {
        publishLinkState(LinkState::Lost, lastGoodPort_);
        return;
    }
    const std::string& explicitPath = options_.explicitPortPath;
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be checked counts as
    // missing.
    if (!explicitPath.empty() && !std::filesystem::exists(explicitPath, error)) {
        publishLinkState(LinkState::NoSuchPort, explicitPath);
        return;
    }
    switch (roundProblem_) {
    case kPortPermissionDeniedCode:
        publishLinkState(LinkState::Permission, problemPort_);
        break;
    case kPortBusyCode:
        publishLinkState(LinkState::Busy, problemPort_);
        break;
    case kDeviceNotAnsweringCode:
        publishLinkState(LinkState::NotAnswering, problemPort_);
        break;
    default:
        // No port, or one that failed in a way the user cannot act on: the search goes on.
        publishLinkState(LinkState::Searching, {});
        break;
    }
}

void SerialModel::publishLinkState(LinkState state, const std::string& port) {
    LinkStatusRecord record;
    record.state = state;
    record.port = port;
    record.simulator = options_.simulator;
    // Rounded up to whole seconds: 2000 ms gives 2, and 1500 ms would also give 2 rather than 1.
    record.retrySeconds =
        static_cast<std::int32_t>(std::chrono::ceil<std::chrono::seconds>(kLaterReconnectDelay).count());
    record.patterns.assign(kDevicePortPatterns.begin(), kDevicePortPatterns.end());
    if (record == lastLinkStatus_)
        return;
    lastLinkStatus_ = record;
    logFormat("link status : %s", record.toJsonString().c_str());
    reporter_.sendLinkStatus(record);
}

void SerialModel::scheduleRound() {
    if (!wanted_)
        return;
    // Failed rounds are followed by waits of 1000 ms, then 2000 ms each time, until a connection
    // or a user's start resets the count.
    const auto delay = failedRounds_ == 0 ? kFirstReconnectDelay : kLaterReconnectDelay;
    ++failedRounds_;
    logFormat("looking for the device again in %lld ms", static_cast<long long>(delay.count()));
    timer_->callAfter(delay, [this] { worker_.add([this] { beginRound(false); }); });
}

void SerialModel::report(int code, const std::string& path) {
    if (connectCodeNamesPort(code))
        reporter_.sendPortProblem(code, path);
    else
        reporter_.sendConnectErrorMessage(code);
}

// ---- the link's delegates, on the port's event thread ----

void SerialModel::onUpdateCommandInfo(const CommandInfo& info) {
    // Copied so the handler runs without the lock; mutex_ is not recursive, and a handler calling
    // setFrameHandler() or currentPort() would otherwise deadlock.
    FrameHandler handler;
    {
        std::lock_guard lock(mutex_);
        handler = frameHandler_;
    }
    if (handler)
        handler(info);
}

void SerialModel::onUpdateDeviceStatus(const DeviceStatus& status) {
    logFormat("onUpdateDeviceStatus : %s", status.toJsonString().c_str());
    // Handed to the worker before it is reported, so whoever hears of it can wait for the worker.
    worker_.add([this, value = status.linkStatus(), port = provider_.serialPort()] { onLinkStatus(value, port); });
    reporter_.sendDeviceStatus(status);
}

void SerialModel::onUpdateConnectError(int code) {
    logFormat(LogTopic::warning, "SerialPort onUpdateConnectError !!");
    auto port = provider_.serialPort();
    // Sampled now, because the port may have closed by the time the worker runs. It separates a
    // refused open from an error on an open port.
    const bool stillOpen = port && port->isOpen();
    worker_.add([this, code, port = std::move(port), stillOpen] { onPortProblem(code, port, stillOpen); });
}

}  // namespace z83
