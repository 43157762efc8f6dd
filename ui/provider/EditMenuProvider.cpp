/*
 * Turns messages on the three Edit menu channels into actions for one receiver, and sends the
 * menu's state to the host as JSON. A table pairs channel and action, so one handler body serves
 * the three. The last state sent is kept, starting from the host's initial texts, to hold back
 * repeats.
 */
#include "ui/provider/EditMenuProvider.h"

#include "ui/util/DebugLog.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace dsp_panel {

namespace {
struct MenuChannel {
    const char* name;
    EditMenuProvider::Action action;
};
constexpr MenuChannel kMenuChannels[] = {
    {EditMenuProvider::kUndoChannel, EditMenuProvider::Action::undo},
    {EditMenuProvider::kRedoChannel, EditMenuProvider::Action::redo},
    {EditMenuProvider::kABChannel, EditMenuProvider::Action::ab},
};
}  // namespace

std::string EditMenuState::toJson() const {
    nlohmann::ordered_json object;
    object["undo"] = undoText;
    object["redo"] = redoText;
    object["ab"] = abText;
    object["canUndo"] = canUndo;
    object["canRedo"] = canRedo;
    // Preset 0 is a valid number and is written; a negative value leaves the key out.
    if (modifiedPreset >= 0)
        object["modifiedPreset"] = modifiedPreset;
    return object.dump();
}

EditMenuProvider::EditMenuProvider(channel::BinaryMessenger& messenger, std::shared_ptr<TimerSource> timers)
    : BaseProvider(messenger, std::move(timers)) {
    for (const MenuChannel& menu : kMenuChannels) {
        // The message's content is ignored: its arrival on the channel is the whole choice.
        bind(menu.name, [this, menu](const channel::Value&) {
            debugLog(std::string("edit menu : ") + menu.name);
            if (receiver_)
                receiver_->receive(menu.action);
        });
    }
}

void EditMenuProvider::sendEditState(const EditMenuState& state) {
    // The comparison covers all fields, so a change of modifiedPreset alone is sent too.
    if (lastSent_ == state)
        return;
    lastSent_ = state;
    invoke(kStateMethod, state.toJson());
}

}  // namespace dsp_panel
