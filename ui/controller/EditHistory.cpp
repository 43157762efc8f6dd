#include "ui/controller/EditHistory.h"

#include "device/DeviceFacts.h"

#include "ui/controller/CompressorController.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/DeviceStatusController.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/controller/VolumeController.h"
#include "ui/util/Headroom.h"
#include "ui/util/TimerSource.h"

#include <utility>

namespace dsp_panel {

namespace {
// Every step answers mergeWith itself; one id lets QUndoStack ask.
constexpr int kStepId = 1;

// A step that changes one value merges with the next change of that same value.
std::int64_t singleValueKey(const EditLabel& label) {
    switch (label.kind) {
    case EditLabel::Kind::bandGain:
    case EditLabel::Kind::bandFreq:
    case EditLabel::Kind::bandGainAndFreq:
    case EditLabel::Kind::bandQ:
    case EditLabel::Kind::bandType:
        return 1000 + static_cast<std::int64_t>(label.kind) * 100 + label.band;
    case EditLabel::Kind::volume:
        return 1;
    case EditLabel::Kind::parameter:
        return 100 + static_cast<std::int64_t>(label.parameter);
    default:
        return 0;  // no key: never merges
    }
}
}  // namespace

// A step of the history with the name the Edit menu shows for it.
class EditHistory::Step : public QUndoCommand {
public:
    virtual EditLabel label() const = 0;
};

// One change of the sound: the values before and after it. The first redo, run by QUndoStack::push, finds
// the change already made.
class EditHistory::SoundStep final : public Step {
public:
    SoundStep(EditHistory& history, SoundState before, SoundState after, EditLabel label, bool namedByGroup,
              std::int64_t mergeKey, std::chrono::milliseconds time)
        : history_(history),
          generation_(history.generation_),
          before_(std::move(before)),
          after_(std::move(after)),
          label_(label),
          namedByGroup_(namedByGroup),
          mergeKey_(mergeKey),
          lastChange_(time) {}

    int id() const override { return kStepId; }
    EditLabel label() const override { return label_; }

    void undo() override { history_.apply(before_); }

    void redo() override {
        if (std::exchange(firstRedo_, false))
            return;
        history_.apply(after_);
    }

    bool mergeWith(const QUndoCommand* command) override {
        const auto* next = dynamic_cast<const SoundStep*>(command);
        // Steps made before an undo or redo never grow again.
        if (!next || next->generation_ != generation_ || mergeKey_ == 0 || next->mergeKey_ != mergeKey_)
            return false;
        // Groups merge whatever the time; a run of single-value changes only while it goes on.
        if (mergeKey_ > 0 && next->lastChange_ - lastChange_ > kMergeWindow)
            return false;
        after_ = next->after_;
        lastChange_ = next->lastChange_;
        if (!namedByGroup_)
            label_ = EditLabel::describe(before_, after_);
        // A drag back to where it started changed nothing.
        setObsolete(before_ == after_);
        return true;
    }

private:
    EditHistory& history_;
    std::uint64_t generation_;
    SoundState before_;
    SoundState after_;
    EditLabel label_;
    bool namedByGroup_;
    std::int64_t mergeKey_;
    std::chrono::milliseconds lastChange_;
    bool firstRedo_ = true;
};

// An A/B switch: the device goes from one slot's sound to the other's.
class EditHistory::SwitchStep final : public Step {
public:
    EditLabel label() const override { return EditLabel{EditLabel::Kind::abSwitch}; }

    SwitchStep(EditHistory& history, SoundState from, std::optional<SoundState> otherBefore, Slot slotBefore)
        : history_(history), from_(std::move(from)), otherBefore_(std::move(otherBefore)), slotBefore_(slotBefore) {}

    void redo() override {
        // The first use copies the sound into the other slot and edits go on in B; later uses swap.
        if (!otherBefore_)
            history_.swapSlots(from_, from_, Slot::b);
        else
            history_.swapSlots(history_.matchedTo(from_, *otherBefore_), from_,
                               slotBefore_ == Slot::a ? Slot::b : Slot::a);
    }

    void undo() override { history_.swapSlots(from_, otherBefore_, slotBefore_); }

private:
    EditHistory& history_;
    SoundState from_;
    std::optional<SoundState> otherBefore_;
    Slot slotBefore_;
};

// A preset switch: redo switches to the preset and, once it has loaded, puts back the sound it had when the
// step was last undone; undo switches back and re-applies the sound the previous preset had when it was left.
// A step that puts a sound onto another preset is this switch with the sound as its first target.
class EditHistory::PresetStep final : public Step {
public:
    PresetStep(EditHistory& history, PresetSound from, int toPreset, std::optional<SoundState> sound = std::nullopt,
               std::optional<EditLabel> label = std::nullopt)
        : history_(history),
          from_(std::move(from)),
          toPreset_(toPreset),
          label_(label),
          target_(std::make_shared<std::optional<SoundState>>(std::move(sound))) {}

    EditLabel label() const override {
        if (label_)
            return *label_;
        EditLabel label{EditLabel::Kind::presetSwitch};
        label.preset = toPreset_;
        return label;
    }

    void redo() override { history_.startSwitch(toPreset_, *target_, target_); }
    void undo() override {
        // The sound the switched-to preset had when it was left, for the next redo.
        *target_ = history_.current_;
        history_.startSwitch(from_.preset, from_.sound, nullptr);
    }

private:
    EditHistory& history_;
    PresetSound from_;
    int toPreset_;
    std::optional<EditLabel> label_;
    std::shared_ptr<std::optional<SoundState>> target_;
};

EditHistory::EditHistory(std::unique_ptr<EditMenuProvider> provider, ControllerRegistry& registry,
                         std::shared_ptr<TimerSource> clock)
    : provider_(std::move(provider)), registry_(registry), clock_(std::move(clock)) {
    provider_->setReceiver(this);
    stack_.setUndoLimit(kUndoLimit);
    QObject::connect(&stack_, &QUndoStack::indexChanged, lifetimeContext(), [this] { notify(); });
}

EditHistory::~EditHistory() {
    *alive_ = false;
    // The controllers it watches were registered before it and go after it (ControllerRegistry), but
    // they must not call into a destroyed history.
    if (watchedPresets_)
        watchedPresets_->setChoiceHandler({});
    for (BaseController* controller : watched_) {
        controller->setChangeObserver({});
        controller->setEditGate(nullptr);
    }
}

void EditHistory::onInit() {
    const ChangeObserver observer{[this] { onEdited(); }, [this] { onReplaced(); }};
    registry_.get<PeqController>().setChangeObserver(observer);
    registry_.get<VolumeController>().setChangeObserver(observer);
    registry_.get<DrcdreController>().setChangeObserver(observer);
    registry_.get<CompressorController>().setChangeObserver(observer);
    registry_.get<LimiterController>().setChangeObserver(observer);
    auto& presets = registry_.get<PresetsController>();
    presets.setChangeObserver({{}, [this] { onDownloadFinished(); }});
    presets.setChoiceHandler([this](int preset) { switchPreset(preset); });
    for (BaseController* controller :
         {static_cast<BaseController*>(&registry_.get<PeqController>()),
          static_cast<BaseController*>(&registry_.get<VolumeController>()),
          static_cast<BaseController*>(&registry_.get<DrcdreController>()),
          static_cast<BaseController*>(&registry_.get<CompressorController>()),
          static_cast<BaseController*>(&registry_.get<LimiterController>()), static_cast<BaseController*>(&presets)})
        controller->setEditGate(&gate_);
    auto& link = registry_.get<DeviceStatusController>();
    linkSubscription_ = link.listen([this] { onLinkStatus(); });
    current_ = SoundState::capture(registry_);
    onLinkStatus();
    notify();
}

EditLabel EditHistory::undoLabel() const {
    const auto* step = dynamic_cast<const Step*>(stack_.command(stack_.index() - 1));
    return step ? step->label() : EditLabel{};
}

EditLabel EditHistory::redoLabel() const {
    const auto* step = dynamic_cast<const Step*>(stack_.command(stack_.index()));
    return step ? step->label() : EditLabel{};
}

// Undo, redo and the A/B switch change the device: not inside a group, and only through an open gate.
bool EditHistory::mayChangeHistory() const {
    return groupDepth_ == 0 && gate_.admit();
}

void EditHistory::undo() {
    if (!canUndo() || !mayChangeHistory())
        return;
    ++generation_;
    stack_.undo();
}

void EditHistory::redo() {
    if (!canRedo() || !mayChangeHistory())
        return;
    ++generation_;
    stack_.redo();
}

void EditHistory::receive(EditMenuProvider::Action action) {
    switch (action) {
    case EditMenuProvider::Action::undo:
        undo();
        break;
    case EditMenuProvider::Action::redo:
        redo();
        break;
    case EditMenuProvider::Action::ab:
        toggleAB();
        break;
    }
}

void EditHistory::beginGroup(std::optional<EditLabel> label) {
    if (groupDepth_++ > 0)
        return;
    groupKey_ = nextGroupKey_--;
    groupLabel_ = label;
}

void EditHistory::endGroup() {
    if (groupDepth_ == 0 || --groupDepth_ > 0)
        return;
    groupKey_.reset();
    groupLabel_.reset();
}

void EditHistory::onEdited() {
    if (applying_)
        return;
    SoundState now = SoundState::capture(registry_);
    if (now == current_)
        return;
    const EditLabel described = EditLabel::describe(current_, now);
    const EditLabel label = groupLabel_.value_or(described);
    const std::int64_t key = groupKey_.value_or(singleValueKey(described));
    SoundState before = std::exchange(current_, now);
    stack_.push(
        new SoundStep(*this, std::move(before), std::move(now), label, groupLabel_.has_value(), key, clock_->now()));
    // A merge leaves the index where it was; the step's name may still have changed.
    notify();
}

void EditHistory::onReplaced() {
    if (applying_)
        return;
    // Within a download the records come one by one; what they mean is decided once the last is in.
    if (download_ != Download::none) {
        current_ = SoundState::capture(registry_);
        downloadHeard_ = true;
        armDownloadTimeout();
        return;
    }
    clearHistory();
    notify();
}

void EditHistory::clearHistory() {
    stack_.clear();
    otherSlot_.reset();
    activeSlot_ = Slot::none;
    current_ = SoundState::capture(registry_);
}

bool EditHistory::isModified() const {
    return loaded_ && (!loaded_->stored || !loaded_->stored->samePresetSound(current_));
}

void EditHistory::presetStored(int preset, std::optional<SoundState> stored) {
    if (!loaded_ || loaded_->preset != preset)
        return;
    loaded_->stored = std::move(stored);
    notify();
}

int EditHistory::activePreset() const {
    return registry_.get<PresetsController>().record().presets;
}

void EditHistory::onLinkStatus() {
    const auto status = static_cast<ConnectionStatus>(registry_.get<DeviceStatusController>().record().deviceStatus);
    const bool up = status == ConnectionStatus::Connected;
    if (up == gate_.isLinkUp())
        return;
    gate_.setLinkUp(up);
    chosenWhileLoading_.reset();
    if (up) {
        startDownload(Download::connect);
    } else {
        download_ = Download::none;
        pendingSwitch_.reset();
        gate_.setLoading(false);
        // The first loss counts: a reconnect that failed before its download finished changed nothing.
        if (loaded_ && !soundAtLoss_)
            soundAtLoss_ = PresetSound{activePreset(), current_};
        // A send still waiting would land behind the next download; the comparison after it decides.
        registry_.get<PresetsController>().provider().dropPendingEdits();
    }
    notify();
}

bool EditHistory::beginTransfer() {
    if (groupDepth_ > 0 || !gate_.isOpen())
        return false;
    gate_.setTransfer(true);
    // The download that ends the transfer is compared with this, as the one after a reconnect.
    soundAtLoss_ = PresetSound{activePreset(), current_};
    notify();
    return true;
}

void EditHistory::endTransfer() {
    if (!gate_.isTransferring())
        return;
    gate_.setTransfer(false);
    if (gate_.isLinkUp())
        startDownload(Download::transfer);
    notify();
}

void EditHistory::startDownload(Download kind) {
    download_ = kind;
    downloadHeard_ = false;
    gate_.setLoading(true);
    armDownloadTimeout();
}

void EditHistory::armDownloadTimeout() {
    const std::uint64_t generation = ++downloadGeneration_;
    clock_->singleShot(kDownloadTimeout, [this, alive = std::weak_ptr<bool>(alive_), generation] {
        if (alive.lock() && generation == downloadGeneration_ && download_ != Download::none)
            onDownloadTimeout();
    });
}

void EditHistory::onDownloadTimeout() {
    if (downloadHeard_ && activePreset() >= 0)
        onDownloadFinished();
    else
        armDownloadTimeout();
}

void EditHistory::onDownloadFinished() {
    const Download kind = std::exchange(download_, Download::none);
    ++downloadGeneration_;
    gate_.setLoading(false);
    current_ = SoundState::capture(registry_);
    const PresetSound device{activePreset(), current_};
    const std::optional<LoadedPreset> loadedBefore = std::exchange(loaded_, LoadedPreset{device.preset, device.sound});
    // A transfer switched presets only to read them: what the preset loaded is still what it was.
    if (kind == Download::transfer && loadedBefore && loadedBefore->preset == device.preset)
        loaded_ = loadedBefore;
    if (loadListener_)
        loadListener_(kind == Download::connect        ? LoadKind::connect
                      : kind == Download::presetSwitch ? LoadKind::presetSwitch
                                                       : LoadKind::unasked,
                      device.preset, device.sound);
    switch (kind) {
    case Download::connect:
    case Download::transfer:
        if (soundAtLoss_) {
            const PresetSound panel = *std::exchange(soundAtLoss_, std::nullopt);
            if (panel != device) {
                // The device was changed while away (power-cycled, or changed elsewhere): its sound is now a
                // step, so nothing of the panel's is lost, and the screen asks which to keep.
                stack_.push(new SoundStep(*this, panel.sound, device.sound, EditLabel{EditLabel::Kind::deviceSound},
                                          true, 0, clock_->now()));
                // Gone again before the user decided, with the device's sound on the screen as it came: the
                // user's sound is still the one from before, and a device holding it leaves nothing to decide.
                const bool undecided = difference_ && difference_->device == panel.sound;
                const PresetSound mine = undecided ? difference_->mine : panel;
                if (undecided && mine.sound == device.sound)
                    difference_.reset();
                else
                    difference_ = DeviceDifference{mine, device.sound};
            }
        } else {
            clearHistory();
        }
        break;
    case Download::presetSwitch:
        if (pendingSwitch_) {
            const PendingSwitch pending = *std::exchange(pendingSwitch_, std::nullopt);
            if (pending.target && !*pending.target)
                *pending.target = device.sound;
            if (pending.reapply && *pending.reapply != current_)
                apply(*pending.reapply);
        }
        break;
    case Download::none:
        // A download nobody here asked for: the device's state came from outside.
        clearHistory();
        break;
    }
    notify();
    if (const auto chosen = std::exchange(chosenWhileLoading_, std::nullopt))
        switchPreset(*chosen);
}

void EditHistory::switchPreset(int preset) {
    // A choice made while a download is arriving is taken once it is in: the latest choice wins.
    if (groupDepth_ == 0 && gate_.closedBecause() == EditGate::Reason::loading) {
        chosenWhileLoading_ = preset;
        return;
    }
    if (!mayChangeHistory())
        return;
    noteEditsLeft();
    ++generation_;
    stack_.push(new PresetStep(*this, PresetSound{activePreset(), current_}, preset));
}

void EditHistory::noteEditsLeft() {
    if (isModified() && editsLeft_)
        editsLeft_(activePreset());
}

void EditHistory::saveToPreset(int preset) {
    if (!mayChangeHistory())
        return;
    if (saveListener_)
        saveListener_(preset, current_);
    registry_.get<PresetsController>().savePresets(preset);
    ++generation_;
    stack_.push(new PresetStep(*this, PresetSound{activePreset(), current_}, preset));
}

void EditHistory::startSwitch(int preset, std::optional<SoundState> reapply,
                              std::shared_ptr<std::optional<SoundState>> target) {
    pendingSwitch_ = PendingSwitch{std::move(reapply), std::move(target)};
    startDownload(Download::presetSwitch);
    registry_.get<PresetsController>().setPresets(preset);
}

void EditHistory::keepDeviceSound() {
    difference_.reset();
    notify();
}

void EditHistory::restorePanelSound() {
    if (!difference_)
        return;
    const PresetSound mine = difference_->mine;
    EditLabel label{EditLabel::Kind::panelSound};
    label.preset = mine.preset;
    if (restoreSound(mine.preset, mine.sound, label)) {
        difference_.reset();
        notify();
    }
}

bool EditHistory::restoreSound(int preset, const SoundState& sound, EditLabel label) {
    if (!mayChangeHistory())
        return false;
    const int active = activePreset();
    // Without a known preset on either side there is nothing to switch between.
    if (active < 0 || preset < 0 || preset > z83::device::kOffPreset || preset == active) {
        const EditGroup group(this, label);
        sound.applyTo(registry_);
        return true;
    }
    noteEditsLeft();
    ++generation_;
    stack_.push(new PresetStep(*this, PresetSound{active, current_}, preset, sound, label));
    return true;
}

void EditHistory::apply(const SoundState& sound) {
    applying_ = true;
    sound.applyTo(registry_);
    applying_ = false;
    current_ = SoundState::capture(registry_);
}

void EditHistory::toggleAB() {
    if (!mayChangeHistory())
        return;
    ++generation_;
    stack_.push(new SwitchStep(*this, current_, otherSlot_, activeSlot_));
}

void EditHistory::setLevelMatchedAB(bool on) {
    if (std::exchange(levelMatchedAB_, on) != on)
        notify();
}

SoundState EditHistory::matchedTo(const SoundState& from, SoundState to) const {
    if (!levelMatchedAB_)
        return to;
    const double loudnessFrom = from.volume + headroom::loudnessEstimate(from.bands, from.bypassed);
    const double gainTo = headroom::loudnessEstimate(to.bands, to.bypassed);
    // Rounded down to the volume's steps: the matched side is never the louder one.
    to.volume = headroom::floorToVolumeStep(loudnessFrom - gainTo);
    return to;
}

void EditHistory::swapSlots(const SoundState& to, std::optional<SoundState> other, Slot slot) {
    apply(to);
    otherSlot_ = std::move(other);
    activeSlot_ = slot;
    notify();
}

}  // namespace dsp_panel
