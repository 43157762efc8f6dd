#pragma once

#include "ui/controller/BaseController.h"
#include "ui/controller/EditGate.h"
#include "ui/controller/SoundState.h"
#include "ui/provider/EditMenuProvider.h"

#include <QUndoStack>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace dsp_panel {

class ControllerRegistry;
class PresetsController;
class TimerSource;

// The undo history of the sound, the A/B comparison and the panel's side of keeping the device in step.
// It watches the sound controllers: every change the user makes becomes one step (or grows the step before
// it, see below), and undo and redo put the values back through the controllers, so the device follows
// through the throttles like after any edit.
//
// A preset switch is a step too: undo switches back and puts the edits that were on the previous preset
// back. Downloads (after connecting, after a switch) close the edit gate until the preset, the last record
// of every download, has arrived. After the link comes back the downloaded sound is compared with the
// panel's: the same keeps everything; a different one becomes a step of its own ("the device's settings"),
// and the screen offers to restore the panel's sound. Only a download nobody asked for clears the history.
//
// A change merges into the step before it when both change the same single value (band 5's gain, the
// limiter's threshold) less than kMergeWindow apart: a run of arrow clicks or wheel notches is one step.
// Between beginGroup and endGroup (a drag on the graph, a reset, an import) every change is one step.
// Notifies on every change of what undo, redo and A/B would do, of the gate and of the modified state.
class EditHistory : public BaseController, public EditMenuProvider::Receiver {
public:
    static constexpr std::chrono::milliseconds kMergeWindow{1000};
    static constexpr int kUndoLimit = 500;
    // A download whose last record never comes opens the gate after this long without a record. The link
    // sends an unanswered download again and gives a silent device up after three tries, so this only
    // ends a download the link has stopped. A download of which no record came, or that never told the
    // device's preset, is not taken (a device whose answers cannot be read): the gate stays closed.
    static constexpr std::chrono::milliseconds kDownloadTimeout{10000};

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
    // When on, an A/B switch also moves the volume (on its steps) so that both sides have the same
    // loudness estimate, and the louder side does not win by loudness alone.
    void setLevelMatchedAB(bool on);
    bool levelMatchedAB() const { return levelMatchedAB_; }

    // The host's Edit menu: undo, redo or the A/B switch.
    void receive(EditMenuProvider::Action action) override;

    // Whether the user may edit now; the page listens to its refusals.
    EditGate& gate() { return gate_; }
    const EditGate& gate() const { return gate_; }

    // Switches the device to `preset` as one step. Undo switches back and re-applies the edits that were
    // on the preset left. A choice made while a download is arriving waits for it.
    void switchPreset(int preset);
    // Saves the sound to user preset `preset` and makes that preset the active one, so the sound is no
    // longer "modified"; one step (undo goes back to the preset before, with its edits).
    void saveToPreset(int preset);
    // Told the preset whose unsaved edits a switch left behind (they come back with Undo).
    void setEditsLeftListener(std::function<void(int preset)> listener) { editsLeft_ = std::move(listener); }

    // How a download came about.
    enum class LoadKind { connect, presetSwitch, unasked };
    // Told, at the end of every download and before anything is put back on top of it, the preset and the
    // sound the device sent.
    using LoadListener = std::function<void(LoadKind kind, int preset, const SoundState& sound)>;
    void setLoadListener(LoadListener listener) { loadListener_ = std::move(listener); }
    // Told, just before the sound is saved to user preset `preset`, that preset and the sound.
    using SaveListener = std::function<void(int preset, const SoundState& sound)>;
    void setSaveListener(SaveListener listener) { saveListener_ = std::move(listener); }

    // The preset the device loaded last, and whether the sound now differs from what that preset stores.
    // The volume takes no part: it is the device's, not a preset's.
    int loadedPreset() const { return loaded_ ? loaded_->preset : -1; }
    // Whether the sound shown is one the device sent: the link is up and a download has ended.
    bool showsDeviceSound() const { return loaded_.has_value() && gate_.isLinkUp(); }
    bool isModified() const;
    // The host wrote user preset `preset` behind the panel's back (a restore of a backup): it now stores
    // `stored`, or values the panel does not know (then the working sound counts as modified).
    void presetStored(int preset, std::optional<SoundState> stored);

    // The host backs up or restores the presets: the gate stays closed until endTransfer and the
    // transfer's downloads never reach the panel. False, and nothing changes, while the gate is closed
    // for another reason or a group is open.
    bool beginTransfer();
    // The host is done and downloads the device as it is: the same sound keeps the history, another one
    // becomes a step and is offered as after a reconnect.
    void endTransfer();
    bool isTransferring() const { return gate_.isTransferring(); }

    // A sound with the preset it belongs to.
    struct PresetSound {
        int preset = -1;
        SoundState sound;
        friend bool operator==(const PresetSound&, const PresetSound&) = default;
    };

    // After the link came back with a sound that differs from the panel's: until the user decides.
    bool deviceDiffers() const { return difference_.has_value(); }
    // The panel's sound that the device's replaced, and the preset it was on, while deviceDiffers().
    std::optional<PresetSound> panelSoundBeforeLoss() const {
        return difference_ ? std::optional<PresetSound>(difference_->mine) : std::nullopt;
    }
    // Keeps the device's sound (the step that brought it stays in the history).
    void keepDeviceSound();
    // Sends the panel's sound from before the loss back to the device, onto the preset it was on, as
    // one step. When the link went again before the user decided and the screen still showed the device's
    // sound as it came, that is the sound from before the first loss: the user's own, not the device's they
    // never took.
    void restorePanelSound();

    // Puts `sound` on the device as one step named `label`. When `preset` is another preset than the
    // active one, the step switches to it first and puts the sound on top once it has loaded; undo
    // switches back with the sound that was there. False, and nothing changes, while edits are refused.
    bool restoreSound(int preset, const SoundState& sound, EditLabel label);

private:
    class Step;
    class SoundStep;
    class SwitchStep;
    class PresetStep;
    friend class SoundStep;
    friend class SwitchStep;
    friend class PresetStep;

    // After a transfer the download is compared as after a reconnect, and the preset's loaded sound stays.
    enum class Download { none, connect, transfer, presetSwitch };
    // The preset the device loaded last and what it stores; nothing when the panel does not know.
    struct LoadedPreset {
        int preset = -1;
        std::optional<SoundState> stored;
    };
    // A switch on its way: the sound to put back once the preset has loaded, and where to keep the sound
    // that the preset brought (a step's target, shared with the step so a dropped step is harmless).
    struct PendingSwitch {
        std::optional<SoundState> reapply;
        std::shared_ptr<std::optional<SoundState>> target;
    };

    void onEdited();
    void onReplaced();
    void onLinkStatus();
    void onDownloadFinished();
    // The download's timeout: finished when something of it came, else waited for again.
    void onDownloadTimeout();
    void startDownload(Download kind);
    // (Re)starts the wait for the download's next record.
    void armDownloadTimeout();
    void startSwitch(int preset, std::optional<SoundState> reapply, std::shared_ptr<std::optional<SoundState>> target);
    // Tells the page that a switch away from the active preset leaves its unsaved edits behind.
    void noteEditsLeft();
    void clearHistory();
    int activePreset() const;
    bool mayChangeHistory() const;
    // Puts the controllers to `sound` without recording it.
    void apply(const SoundState& sound);
    void swapSlots(const SoundState& to, std::optional<SoundState> other, Slot slot);
    // `to` with its volume moved so that it sounds as loud as `from` (when level matching is on).
    SoundState matchedTo(const SoundState& from, SoundState to) const;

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
    bool levelMatchedAB_ = false;

    // The controllers watched since onInit, to let go of when the history goes.
    std::vector<BaseController*> watched_;
    PresetsController* watchedPresets_ = nullptr;
    EditGate gate_;
    BaseController::Subscription linkSubscription_;
    Download download_ = Download::none;
    std::uint64_t downloadGeneration_ = 0;
    // Whether a record of the running download came.
    bool downloadHeard_ = false;
    std::optional<PendingSwitch> pendingSwitch_;
    std::optional<int> chosenWhileLoading_;
    // What the device loaded last (after connecting or a switch), for the modified mark.
    std::optional<LoadedPreset> loaded_;
    // The panel's sound when the link went down, compared with the device's once it is back.
    std::optional<PresetSound> soundAtLoss_;
    // After a reconnect that found the device's sound differing from the panel's, until the user decides:
    // the panel's sound that the device's replaced (and the preset it was on), and the device's sound as
    // the screen took it.
    struct DeviceDifference {
        PresetSound mine;
        SoundState device;
    };
    std::optional<DeviceDifference> difference_;
    std::function<void(int preset)> editsLeft_;
    LoadListener loadListener_;
    SaveListener saveListener_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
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
