#pragma once

#include "ui/controller/EditGate.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace dsp_panel {

// Common base of the panel's state controllers. Views subscribe a listener and rebuild when it is
// called; notify() calls every listener, in the order they subscribed, synchronously.
class BaseController {
public:
    using Listener = std::function<void()>;
    using ListenerId = std::uint64_t;

    // Unsubscribes its listener when destroyed; hold one per view.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(BaseController* controller, ListenerId id) : controller_(controller), id_(id) {}
        Subscription(Subscription&& other) noexcept
            : controller_(std::exchange(other.controller_, nullptr)), id_(other.id_) {}
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription() { reset(); }
        void reset();

    private:
        BaseController* controller_ = nullptr;
        ListenerId id_ = 0;
    };

    BaseController() = default;
    virtual ~BaseController() = default;
    BaseController(const BaseController&) = delete;
    BaseController& operator=(const BaseController&) = delete;

    ListenerId addListener(Listener listener);
    // Safe from inside a listener; a listener removed during a notification is not called after that.
    void removeListener(ListenerId id);
    [[nodiscard]] Subscription listen(Listener listener) { return {this, addListener(std::move(listener))}; }

    // Init hook: runs once, when the controller is registered.
    virtual void onInit() {}

    // The editing history's view of the sound: `edited` runs after the user changed it through this
    // controller, `replaced` after the host's state took its place (a download, a preset switch or save),
    // so that older steps no longer describe the device. One observer per controller.
    struct ChangeObserver {
        std::function<void()> edited;
        std::function<void()> replaced;
    };
    void setChangeObserver(ChangeObserver observer) { changeObserver_ = std::move(observer); }

    // Not owned: the editing history that owns the gate sets it on every sound controller and takes it
    // back before it goes. Without a gate every edit is admitted.
    void setEditGate(const EditGate* gate) { gate_ = gate; }

protected:
    // Asked first by every setter that changes the sound for the user.
    bool mayEdit() const { return !gate_ || gate_->admit(); }
    void notify();
    void notifyEdited() const {
        if (changeObserver_.edited)
            changeObserver_.edited();
    }
    void notifyReplaced() const {
        if (changeObserver_.replaced)
            changeObserver_.replaced();
    }
    // Context for work delivered later through the event loop (picture loads): it dies with the controller.
    QObject* lifetimeContext() { return &lifetime_; }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
    ChangeObserver changeObserver_;
    const EditGate* gate_ = nullptr;
    QObject lifetime_;
};

}  // namespace dsp_panel
