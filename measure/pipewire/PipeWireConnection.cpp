/*
 * Keeps a client connection to the PipeWire server and turns its asynchronous events into waits
 * with a deadline. Callbacks on the loop's thread store what arrived (`serverProperties_`,
 * `doneSeq_`, `lost_`) and the last two wake the waiting thread, which checks its condition again
 * in `waitUntil`. The loop's lock guards this shared state. Setup goes loop, context, core, and
 * `release` takes them down in reverse after stopping the loop.
 */
#include "measure/pipewire/PipeWireConnection.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "measure/AudioBackend.h"

namespace z83::measure {

namespace {

using Clock = std::chrono::steady_clock;

// Polled between events, so a stop request or a deadline is seen this soon.
constexpr auto kPollPeriod = std::chrono::milliseconds(20);

// libpipewire is set up once per process, on the first connection and not before: a program that
// never measures never loads the server's plugins.
void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { pw_init(nullptr, nullptr); });
}

}  // namespace

std::map<std::string, std::string> textsOf(const spa_dict* dict) {
    std::map<std::string, std::string> texts;
    if (!dict)
        return texts;
    const spa_dict_item* item = nullptr;
    spa_dict_for_each(item, dict) {
        // A key without a value is kept with an empty text, as a std::string cannot be made from
        // null.
        texts[item->key] = item->value ? item->value : "";
    }
    return texts;
}

PipeWireConnection::PipeWireConnection(const PipeWireTimeouts& timeouts) : timeouts_(timeouts) {
    initialiseOnce();
    loop_ = pw_thread_loop_new("z83-measure", nullptr);
    if (loop_)
        context_ = pw_context_new(pw_thread_loop_get_loop(loop_), nullptr, 0);
    if (!context_ || pw_thread_loop_start(loop_) < 0) {
        // A constructor that throws gets no destructor call, so whatever was made so far is
        // released here.
        release();
        throw AudioError(AudioError::Kind::noServer, {ReasonCode::noAudioServer, {}});
    }
    // Static because the listener keeps a pointer to the table, not a copy.
    static const pw_core_events events = [] {
        pw_core_events e{};
        e.version = PW_VERSION_CORE_EVENTS;
        e.info = &PipeWireConnection::onInfo;
        e.done = &PipeWireConnection::onDone;
        e.error = &PipeWireConnection::onError;
        return e;
    }();
    bool answered = false;
    {
        // The lock ends with this block, before `release` may stop the loop, whose thread needs
        // the lock to finish.
        const Lock held = lock();
        core_ = pw_context_connect(context_, nullptr, 0);
        if (core_) {
            pw_core_add_listener(core_, &coreListener_, &events, this);
            const int seq = pw_core_sync(core_, PW_ID_CORE, 0);
            // A lost connection counts as done here, so that `waitUntil` returns instead of
            // throwing `stopped`, and the failure is cleaned up and reported as `noServer` below.
            answered = waitUntil([&] { return doneSeq_ == seq || !lost_.empty(); }, Clock::now() + timeouts_.answer) &&
                       lost_.empty();
        }
    }
    if (!answered) {
        release();
        throw AudioError(AudioError::Kind::noServer, {ReasonCode::noAudioServer, {}});
    }
}

PipeWireConnection::~PipeWireConnection() {
    release();
}

void PipeWireConnection::release() {
    // Stopping joins the loop's thread, so the rest can be taken down without the lock.
    if (loop_)
        pw_thread_loop_stop(loop_);
    if (core_) {
        spa_hook_remove(&coreListener_);
        pw_core_disconnect(core_);
        core_ = nullptr;
    }
    if (context_) {
        pw_context_destroy(context_);
        context_ = nullptr;
    }
    if (loop_) {
        pw_thread_loop_destroy(loop_);
        loop_ = nullptr;
    }
}

void PipeWireConnection::roundTrip() {
    // The lock is held from the sync through to the wait, so `onDone` cannot run before `seq` is
    // known.
    const int seq = pw_core_sync(core_, PW_ID_CORE, 0);
    if (!waitUntil([&] { return doneSeq_ == seq; }, Clock::now() + timeouts_.answer))
        throw AudioError(AudioError::Kind::stopped, {ReasonCode::serverStoppedAnswering, {}});
}

bool PipeWireConnection::waitUntil(const std::function<bool()>& done, Clock::time_point deadline,
                                   const std::stop_token& stop) {
    // The condition is tested first, so a result that is already there wins over a lost server, a
    // stop request or a passed deadline.
    while (!done()) {
        if (!lost_.empty())
            throw AudioError(AudioError::Kind::stopped, {ReasonCode::serverWentAway, {lost_}});
        if (stop.stop_requested())
            throw AudioError(AudioError::Kind::cancelled, {ReasonCode::cancelled, {}});
        const auto now = Clock::now();
        if (now >= deadline)
            return false;
        // With 5 ms left the wait lasts at most 5 ms, with 2 s left at most 20 ms.
        const auto slice = std::min<Clock::duration>(deadline - now, kPollPeriod);
        timespec until{};
        pw_thread_loop_get_time(loop_, &until, std::chrono::duration_cast<std::chrono::nanoseconds>(slice).count());
        // Gives the lock up while it sleeps, which lets the callbacks run, and holds it again on
        // return. An early wake-up is harmless, as the loop tests everything anew.
        pw_thread_loop_timed_wait_full(loop_, &until);
    }
    return true;
}

void PipeWireConnection::wake() {
    pw_thread_loop_signal(loop_, false);
}

void PipeWireConnection::onInfo(void* data, const pw_core_info* info) {
    auto* self = static_cast<PipeWireConnection*>(data);
    // An info event without changed properties must not wipe those already stored.
    if (info->change_mask & PW_CORE_CHANGE_MASK_PROPS)
        self->serverProperties_ = textsOf(info->props);
}

void PipeWireConnection::onDone(void* data, uint32_t id, int seq) {
    auto* self = static_cast<PipeWireConnection*>(data);
    if (id == PW_ID_CORE) {
        self->doneSeq_ = seq;
        self->wake();
    }
}

void PipeWireConnection::onError(void* data, uint32_t id, int /*seq*/, int res, const char* message) {
    auto* self = static_cast<PipeWireConnection*>(data);
    // An error on the core itself ends the connection (the server went away, or refused this client);
    // errors of a proxy reach the stream that owns it.
    if (id == PW_ID_CORE && res == -EPIPE) {
        // `lost_` must not stay empty here, because its being non-empty is what marks the
        // connection as lost; without a message the system's text for the error is used.
        self->lost_ = message && *message ? message : std::strerror(-res);
        self->wake();
    }
}

}  // namespace z83::measure
