#include "ui/provider/EditMenuProvider.h"

#include "channel/BasicMessageChannel.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/EditHistory.h"
#include "ui/util/DebugLog.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace dsp_panel {

namespace {
struct MenuChannel {
    const char* name;
    void (EditHistory::*action)();
};
constexpr MenuChannel kMenuChannels[] = {
    {EditMenuProvider::kUndoChannel, &EditHistory::undo},
    {EditMenuProvider::kRedoChannel, &EditHistory::redo},
    {EditMenuProvider::kABChannel, &EditHistory::toggleAB},
};
}  // namespace

std::string EditMenuState::toJson() const {
    nlohmann::ordered_json object;
    object["undo"] = undoText;
    object["redo"] = redoText;
    object["ab"] = abText;
    object["canUndo"] = canUndo;
    object["canRedo"] = canRedo;
    return object.dump();
}

EditMenuProvider::EditMenuProvider(channel::BinaryMessenger& messenger, ControllerRegistry& registry,
                                   std::shared_ptr<TimerSource> timers)
    : BaseProvider(messenger, registry, std::move(timers)), messenger_(messenger) {
    for (const MenuChannel& menu : kMenuChannels) {
        // The handlers outlive this provider in the messenger (the registry may go after the
        // messenger at exit, so the destructor must not reach it): they check that it is still here.
        channel::BasicMessageChannel(messenger_, menu.name)
            .setMessageHandler([this, menu, alive = std::weak_ptr<EditMenuProvider*>(alive_)](const channel::Value&) {
                if (!alive.lock())
                    return;
                debugLog(std::string("edit menu : ") + menu.name);
                if (auto* history = this->registry().find<EditHistory>())
                    (history->*menu.action)();
            });
    }
}

void EditMenuProvider::sendEditState(const EditMenuState& state) {
    if (lastSent_ == state)
        return;
    lastSent_ = state;
    invoke(kStateMethod, state.toJson());
}

}  // namespace dsp_panel
