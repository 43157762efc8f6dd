/*
 * Keeps a controller's listeners and calls them in turn; a Subscription ties one entry to its
 * holder and removes it by id. Ids count upwards and are not reused, so a stale one matches
 * nothing.
 */
#include "ui/controller/BaseController.h"

#include <algorithm>

namespace dsp_panel {

BaseController::Subscription& BaseController::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Drops the listener held so far, which would otherwise stay registered with no
        // subscription left to remove it.
        reset();
        controller_ = std::exchange(other.controller_, nullptr);
        id_ = other.id_;
    }
    return *this;
}

void BaseController::Subscription::reset() {
    if (controller_)
        std::exchange(controller_, nullptr)->removeListener(id_);
}

BaseController::ListenerId BaseController::addListener(Listener listener) {
    const ListenerId id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void BaseController::removeListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
}

void BaseController::notify() {
    // A listener may subscribe or unsubscribe while being called, so walk a snapshot of the ids.
    std::vector<ListenerId> ids;
    ids.reserve(listeners_.size());
    for (const auto& entry : listeners_)
        ids.push_back(entry.id);
    for (ListenerId id : ids) {
        const auto it =
            std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& entry) { return entry.id == id; });
        if (it != listeners_.end()) {
            // Runs a copy, because the listener may remove its own entry or add one, which would
            // destroy or move the stored function during its call.
            const Listener listener = it->listener;
            listener();
        }
    }
}

}  // namespace dsp_panel
