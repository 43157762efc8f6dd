#pragma once

#include <memory>

#include "ui/provider/BaseProvider.h"

#include <string>

namespace dsp_panel {

// What the host's Edit menu shows: the texts of its Undo, Redo and A/B items, in the panel's language,
// and whether Undo and Redo can be chosen.
struct EditMenuState {
    std::string undoText;
    std::string redoText;
    std::string abText;
    bool canUndo = false;
    bool canRedo = false;
    // The preset whose sound the user has changed since it loaded, -1 when none is.
    int modifiedPreset = -1;

    // The argument of "edit/state": {"undo":"Undo Band 5 gain","redo":"Redo","ab":"A/B","canUndo":true,
    // "canRedo":false}, with "modifiedPreset":7 added while a preset is modified.
    std::string toJson() const;
    friend bool operator==(const EditMenuState&, const EditMenuState&) = default;
};

// The editing history's channel client. The host's Edit menu sends empty messages on
// "com.tarn.dsp.edit_undo", "com.tarn.dsp.edit_redo" and "com.tarn.dsp.edit_ab"; the panel tells the host
// what the items say with the method "edit/state" whenever that changes.
class EditMenuProvider : public BaseProvider {
public:
    static constexpr const char* kUndoChannel = "com.tarn.dsp.edit_undo";
    static constexpr const char* kRedoChannel = "com.tarn.dsp.edit_redo";
    static constexpr const char* kABChannel = "com.tarn.dsp.edit_ab";
    static constexpr const char* kStateMethod = "edit/state";

    // What the user chose in the host's Edit menu.
    enum class Action { undo, redo, ab };

    // Hears the Edit menu's choices.
    class Receiver {
    public:
        virtual void receive(Action action) = 0;

    protected:
        ~Receiver() = default;
    };

    EditMenuProvider(channel::BinaryMessenger& messenger, std::shared_ptr<TimerSource> timers);

    // Not owned: the editing history that owns this client sets itself here and outlives it. Until a
    // receiver is set, the menu's choices are dropped.
    void setReceiver(Receiver* receiver) { receiver_ = receiver; }

    // The host's Edit menu before the first "edit/state": what its interface description says.
    static EditMenuState hostStartState() { return {"Undo", "Redo", "A/B", false, false}; }

    // Sends the state unless the host's menu already shows it.
    void sendEditState(const EditMenuState& state);

private:
    Receiver* receiver_ = nullptr;
    EditMenuState lastSent_ = hostStartState();
};

}  // namespace dsp_panel
