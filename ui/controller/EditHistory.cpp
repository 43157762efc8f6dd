#include "ui/controller/EditHistory.h"

#include "ui/controller/CompressorController.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/controller/VolumeController.h"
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

// One change of the sound: the values before and after it. The first redo, run by QUndoStack::push, finds
// the change already made.
class EditHistory::SoundStep final : public QUndoCommand {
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
    const EditLabel& label() const { return label_; }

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
class EditHistory::SwitchStep final : public QUndoCommand {
public:
    SwitchStep(EditHistory& history, SoundState from, std::optional<SoundState> otherBefore, Slot slotBefore)
        : history_(history), from_(std::move(from)), otherBefore_(std::move(otherBefore)), slotBefore_(slotBefore) {}

    void redo() override {
        // The first use copies the sound into the other slot and edits go on in B; later uses swap.
        if (!otherBefore_)
            history_.swapSlots(from_, from_, Slot::b);
        else
            history_.swapSlots(*otherBefore_, from_, slotBefore_ == Slot::a ? Slot::b : Slot::a);
    }

    void undo() override { history_.swapSlots(from_, otherBefore_, slotBefore_); }

private:
    EditHistory& history_;
    SoundState from_;
    std::optional<SoundState> otherBefore_;
    Slot slotBefore_;
};

EditHistory::EditHistory(std::unique_ptr<EditMenuProvider> provider, ControllerRegistry& registry,
                         std::shared_ptr<TimerSource> clock)
    : provider_(std::move(provider)), registry_(registry), clock_(std::move(clock)) {
    provider_->setReceiver(this);
    stack_.setUndoLimit(kUndoLimit);
    QObject::connect(&stack_, &QUndoStack::indexChanged, lifetimeContext(), [this] { notify(); });
}

EditHistory::~EditHistory() {
    // The controllers outlive nothing here, but their observers must not call into a destroyed history.
    for (BaseController* controller : {static_cast<BaseController*>(registry_.find<PeqController>()),
                                       static_cast<BaseController*>(registry_.find<VolumeController>()),
                                       static_cast<BaseController*>(registry_.find<DrcdreController>()),
                                       static_cast<BaseController*>(registry_.find<CompressorController>()),
                                       static_cast<BaseController*>(registry_.find<LimiterController>()),
                                       static_cast<BaseController*>(registry_.find<PresetsController>())}) {
        if (controller)
            controller->setChangeObserver({});
    }
}

void EditHistory::onInit() {
    const ChangeObserver observer{[this] { onEdited(); }, [this] { onReplaced(); }};
    registry_.get<PeqController>().setChangeObserver(observer);
    registry_.get<VolumeController>().setChangeObserver(observer);
    registry_.get<DrcdreController>().setChangeObserver(observer);
    registry_.get<CompressorController>().setChangeObserver(observer);
    registry_.get<LimiterController>().setChangeObserver(observer);
    registry_.get<PresetsController>().setChangeObserver({{}, [this] { onReplaced(); }});
    current_ = SoundState::capture(registry_);
    notify();
}

EditLabel EditHistory::undoLabel() const {
    const auto* step = dynamic_cast<const SoundStep*>(stack_.command(stack_.index() - 1));
    return step ? step->label() : EditLabel{EditLabel::Kind::abSwitch};
}

EditLabel EditHistory::redoLabel() const {
    const auto* step = dynamic_cast<const SoundStep*>(stack_.command(stack_.index()));
    return step ? step->label() : EditLabel{EditLabel::Kind::abSwitch};
}

void EditHistory::undo() {
    if (groupDepth_ > 0)
        return;
    ++generation_;
    stack_.undo();
}

void EditHistory::redo() {
    if (groupDepth_ > 0)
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
    stack_.clear();
    otherSlot_.reset();
    activeSlot_ = Slot::none;
    current_ = SoundState::capture(registry_);
    notify();
}

void EditHistory::apply(const SoundState& sound) {
    applying_ = true;
    sound.applyTo(registry_);
    applying_ = false;
    current_ = SoundState::capture(registry_);
}

void EditHistory::toggleAB() {
    if (groupDepth_ > 0)
        return;
    ++generation_;
    stack_.push(new SwitchStep(*this, current_, otherSlot_, activeSlot_));
}

void EditHistory::swapSlots(const SoundState& to, std::optional<SoundState> other, Slot slot) {
    apply(to);
    otherSlot_ = std::move(other);
    activeSlot_ = slot;
    notify();
}

}  // namespace dsp_panel
