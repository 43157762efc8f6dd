#pragma once

#include "ui/controller/BaseController.h"
#include "ui/controller/SoundState.h"
#include "ui/provider/EditMenuProvider.h"

#include <QUndoStack>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace dsp_panel {

class ControllerRegistry;
class TimerSource;

// The undo history of the sound and the A/B comparison. It watches the sound controllers: every change the
// user makes becomes one step (or grows the step before it, see below), and undo and redo put the values
// back through the controllers, so the device follows through the throttles like after any edit. When the
// host's state replaces the panel's (a download after connecting or a preset switch, a preset save) the
// history and the A/B slots are cleared: the older steps no longer describe the device.
//
// A change merges into the step before it when both change the same single value (band 5's gain, the
// limiter's threshold) less than kMergeWindow apart: a run of arrow clicks or wheel notches is one step.
// Between beginGroup and endGroup (a drag on the graph, a reset, an import) every change is one step.
// Notifies on every change of what undo, redo and A/B would do.
class EditHistory : public BaseController, public EditMenuProvider::Receiver {
public:
    static constexpr std::chrono::milliseconds kMergeWindow{1000};
    static constexpr int kUndoLimit = 500;

    enum class Slot { none, a, b };

    EditHistory(std::unique_ptr<EditMenuProvider> provider, ControllerRegistry& registry,
                std::shared_ptr<TimerSource> clock);
    ~EditHistory() override;

    EditMenuProvider& provider() { return *provider_; }

    // Starts watching the sound controllers; they must be registered before this one.
    void onInit() override;

    bool canUndo() const { return stack_.canUndo(); }
    bool canRedo() const { return stack_.canRedo(); }
    // The steps that undo and redo would take back or do again (meaningless when there is none).
    EditLabel undoLabel() const;
    EditLabel redoLabel() const;
    int count() const { return stack_.count(); }
    int index() const { return stack_.index(); }
    void undo();
    void redo();

    // Groups every change until endGroup into one step, named `label`, or after what the whole group
    // changed when there is none. Groups do not nest; an inner begin joins the open group.
    void beginGroup(std::optional<EditLabel> label = std::nullopt);
    void endGroup();

    // The A/B comparison: the first use keeps a copy of the sound as the other slot and edits go on in B;
    // later uses put the device to the other slot's sound, sending only what differs. A step of the history.
    void toggleAB();
    Slot activeSlot() const { return activeSlot_; }

    // The host's Edit menu: undo, redo or the A/B switch.
    void receive(EditMenuProvider::Action action) override;

private:
    class SoundStep;
    class SwitchStep;
    friend class SoundStep;
    friend class SwitchStep;

    void onEdited();
    void onReplaced();
    // Puts the controllers to `sound` without recording it.
    void apply(const SoundState& sound);
    void swapSlots(const SoundState& to, std::optional<SoundState> other, Slot slot);

    std::unique_ptr<EditMenuProvider> provider_;
    ControllerRegistry& registry_;
    std::shared_ptr<TimerSource> clock_;
    QUndoStack stack_;
    SoundState current_;
    bool applying_ = false;
    // The open group's merge key (negative, never reused) and its name.
    std::optional<std::int64_t> groupKey_;
    std::optional<EditLabel> groupLabel_;
    std::int64_t nextGroupKey_ = -1;
    int groupDepth_ = 0;
    // Counts undos, redos and A/B switches: only steps of the same generation merge.
    std::uint64_t generation_ = 0;
    std::optional<SoundState> otherSlot_;
    Slot activeSlot_ = Slot::none;
};

// Keeps a group of the history open for its lifetime; with no history it does nothing.
class EditGroup {
public:
    explicit EditGroup(EditHistory* history, std::optional<EditLabel> label = std::nullopt) : history_(history) {
        if (history_)
            history_->beginGroup(label);
    }
    ~EditGroup() {
        if (history_)
            history_->endGroup();
    }
    EditGroup(const EditGroup&) = delete;
    EditGroup& operator=(const EditGroup&) = delete;

private:
    EditHistory* history_;
};

}  // namespace dsp_panel
