/*
 * Keeps the device's latest answers and the first reported problem under one mutex while the link
 * delivers them through the send callbacks. connect() starts the model and sleeps on changed_
 * until the preset or a problem arrives, settle() waits for outstanding writes, and state() and
 * answers() hand out copies. Code that holds the mutex must not wait for the link, because the
 * callbacks need it to store what arrives.
 */
#include "cli/DeviceSession.h"

#include "host/protocol/Registers.h"
#include "host/records/DeviceStatus.h"
#include "host/records/EqBypassed.h"
#include "host/records/Presets.h"
#include "host/records/Volume.h"

namespace z83::cli {

DeviceSession::DeviceSession(std::shared_ptr<SerialPortFactory> ports, SerialModelOptions options,
                             std::chrono::milliseconds patience)
    : patience_(patience),
      dispatch_(*this),
      model_(*this, std::move(ports), std::move(options)),
      requests_(model_.writer(), *this) {
    model_.setFrameHandler([this](const CommandInfo& info) {
        // The raw payload is stored before the dispatch, so it is already there when the decoded
        // answer raises its counter.
        keepBlock(info);
        dispatch_.onUpdateCommandInfo(info);
    });
}

DeviceSession::~DeviceSession() {
    disconnect();
}

std::optional<SessionProblem> DeviceSession::connect() {
    // Started before the mutex is taken, so callbacks can store answers at once; one that arrives
    // before the wait is still seen, because the condition is tested first.
    model_.start();
    std::unique_lock lock(mutex_);
    // The preset is the last of the three downloads.
    const bool done = changed_.wait_for(lock, patience_, [this] { return problem_ || state_.preset; });
    // A problem wins even if the preset has arrived, and it is never cleared, so later calls see
    // it too.
    if (problem_)
        return problem_;
    if (!done)
        return SessionProblem{kSessionTimedOut, state_.port};
    return std::nullopt;
}

std::optional<SessionProblem> DeviceSession::settle() {
    // state() releases the mutex before settleWrites() begins to wait.
    auto problem = settleWrites(model_.provider(), patience_, state().port);
    // What the connection manager reported says more than "not answering".
    if (problem && problem->code == kDeviceNotAnsweringCode) {
        std::lock_guard lock(mutex_);
        if (problem_)
            return problem_;
    }
    return problem;
}

void DeviceSession::keepBlock(const CommandInfo& info) {
    // The two download answers, told apart as the response dispatch tells them.
    const bool eq = info.moduleAddress == kEqModule && info.regAddress == kRegEqIndex;
    const bool extension = info.moduleAddress == kExtensionModule && info.regAddress == kRegVolume;
    if (!eq && !extension)
        return;
    // An answer without data empties the block instead of leaving the previous payload.
    std::lock_guard lock(mutex_);
    (eq ? state_.eqBlock : state_.extensionBlock) = info.data.value_or(std::vector<std::uint8_t>{});
}

void DeviceSession::download() {
    model_.provider().downloadState();
}

void DeviceSession::disconnect() {
    model_.disconnect();
    model_.waitForSearch();
}

DeviceState DeviceSession::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

DownloadAnswers DeviceSession::answers() const {
    std::lock_guard lock(mutex_);
    return {state_.port,      state_.eqBlock,          state_.extensionBlock, state_.preset,
            state_.eqAnswers, state_.extensionAnswers, state_.presetAnswers};
}

void DeviceSession::sendEqBypassed(const EqBypassed& record) {
    std::lock_guard lock(mutex_);
    // Only the value 1 means bypassed; any other reads as off.
    state_.bypassed = record.eqBypassed == 1;
}

void DeviceSession::sendEqPoints(const std::vector<EqPoint>& bands) {
    std::lock_guard lock(mutex_);
    state_.bands = bands;
    ++state_.eqAnswers;
}

void DeviceSession::sendPresets(const Presets& record) {
    {
        std::lock_guard lock(mutex_);
        state_.preset = record.presets;
        ++state_.presetAnswers;
    }
    // Notified after unlocking, so the woken connect() can take the mutex. Bands and volume do not
    // notify, since connect() does not wait for them.
    changed_.notify_all();
}

void DeviceSession::sendVolume(const Volume& record) {
    std::lock_guard lock(mutex_);
    state_.volume = record.volume;
    ++state_.extensionAnswers;
}

void DeviceSession::sendDrcdre(const Crcdre& record) {
    std::lock_guard lock(mutex_);
    state_.drcdre = record;
}

void DeviceSession::sendCompressor(const Compressor& record) {
    std::lock_guard lock(mutex_);
    state_.compressor = record;
}

void DeviceSession::sendLimiter(const Limiter& record) {
    std::lock_guard lock(mutex_);
    state_.limiter = record;
}

void DeviceSession::sendDeviceStatus(const DeviceStatus& status) {
    // The model is asked before the mutex is taken, so its work does not run under this lock.
    const auto port = model_.currentPort();
    {
        std::lock_guard lock(mutex_);
        state_.status = status.status;
        // Without a current port the last known path stays, so a later problem can still name it.
        if (port)
            state_.port = port->path();
    }
    changed_.notify_all();
}

void DeviceSession::sendConnectErrorMessage(int code) {
    {
        std::lock_guard lock(mutex_);
        // The first problem is kept; later ones do not replace it.
        if (!problem_)
            problem_ = SessionProblem{code, state_.port};
    }
    changed_.notify_all();
}

void DeviceSession::sendPortProblem(int code, const std::string& portPath) {
    {
        std::lock_guard lock(mutex_);
        if (!problem_)
            problem_ = SessionProblem{code, portPath};
    }
    changed_.notify_all();
}

}  // namespace z83::cli
