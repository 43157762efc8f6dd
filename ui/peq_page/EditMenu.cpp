/*
 * Words the editing history for the user: the names of steps, the Undo, Redo and A/B entries of
 * the host's menu, and the texts of the A/B button and notice. editMenuState reads the history and
 * passes its labels through editLabelText, which picks a text by kind. All functions are stateless
 * and ask S::of() on each call, so callers must ask again after the history or the language
 * changes.
 */
#include "ui/peq_page/EditMenu.h"

#include "ui/generated/intl/S.h"
#include "ui/peq_page/PEQPage.h"

#include <array>

namespace dsp_panel {

namespace {

// Indexed by the numeric value of label.parameter, so the order must match that enum: value 3
// gives the text of drc_ratio. The entries are member pointers, not strings, so the text is
// fetched only when needed, in the locale of that moment.
QString (S::*const kParameterTexts[])() const = {
    &S::drc_thr,     &S::drc_attack,   &S::drc_release, &S::drc_ratio,   &S::drc_depth,      &S::comp_thr,
    &S::comp_attack, &S::comp_release, &S::comp_ratio,  &S::limiter_thr, &S::limiter_attack, &S::limiter_release,
};

// Indexed by label.stage in the same way: value 1 gives the compressor's reset text.
QString (S::*const kStageResetTexts[])() const = {
    &S::edit_drcdre_reset,
    &S::edit_compressor_reset,
    &S::edit_limiter_reset,
};

// Every slot but b reads as A, including none, so callers deal with none before asking.
QString slotName(EditHistory::Slot slot) {
    return slot == EditHistory::Slot::b ? QStringLiteral("B") : QStringLiteral("A");
}

}  // namespace

QString editLabelText(const EditLabel& label) {
    const S& s = S::of();
    // Only the band kinds use this number: band 4 reads as 5.
    const int number = label.band + 1;  // the band list counts from 1
    using Kind = EditLabel::Kind;
    switch (label.kind) {
    case Kind::bandGain:
        return s.edit_band_gain().arg(number);
    case Kind::bandFreq:
        return s.edit_band_freq().arg(number);
    case Kind::bandGainAndFreq:
        return s.edit_band_gain_freq().arg(number);
    case Kind::bandQ:
        return s.edit_band_q().arg(number);
    case Kind::bandType:
        return s.edit_band_type().arg(number);
    case Kind::band:
        return s.edit_band().arg(number);
    case Kind::bypass:
        return s.title_eq_bypass();
    case Kind::volume:
        return s.edit_volume();
    case Kind::parameter:
        // The table entry is a pointer to a member of S, so it is called on the current instance.
        return (s.*kParameterTexts[static_cast<size_t>(label.parameter)])();
    case Kind::eqReset:
        return s.title_eq_reset();
    case Kind::dynamicsReset:
        return (s.*kStageResetTexts[static_cast<size_t>(label.stage)])();
    case Kind::import:
        return s.edit_import();
    case Kind::abSwitch:
        return s.edit_ab_switch();
    case Kind::presetSwitch:
        return s.edit_preset().arg(PEQPage::presetLabel(label.preset));
    case Kind::deviceSound:
        return s.edit_device_sound();
    case Kind::panelSound:
        return s.edit_panel_sound();
    case Kind::snapshot:
        return s.edit_snapshot();
    case Kind::correction:
        return s.edit_correction();
    // The general kind leaves the switch and takes the text below, as would a value that no case
    // names.
    case Kind::sound:
        break;
    }
    return s.edit_sound();
}

EditMenuState editMenuState(const EditHistory& history) {
    const S& s = S::of();
    EditMenuState state;
    state.canUndo = history.canUndo();
    state.canRedo = history.canRedo();
    // The label is asked for only when there is a step to undo; otherwise the plain text is used.
    // Redo works the same way.
    state.undoText =
        (state.canUndo ? s.edit_undo_step().arg(editLabelText(history.undoLabel())) : s.edit_undo()).toStdString();
    state.redoText =
        (state.canRedo ? s.edit_redo_step().arg(editLabelText(history.redoLabel())) : s.edit_redo()).toStdString();
    // For an unmodified sound modifiedPreset keeps its default.
    if (history.isModified())
        state.modifiedPreset = history.loadedPreset();
    state.abText =
        (history.activeSlot() == EditHistory::Slot::none ? s.edit_ab()
                                                         : s.edit_ab_in_use().arg(slotName(history.activeSlot())))
            .toStdString();
    return state;
}

QString abSwitchNotice(EditHistory::Slot before, EditHistory::Slot now) {
    // From none to B gives the first-use notice, from A to B names slot B, and from B to B or to
    // none gives nothing.
    if (now == EditHistory::Slot::none || now == before)
        return {};
    if (before == EditHistory::Slot::none)
        return S::of().notice_ab_started();
    return S::of().notice_ab_slot().arg(slotName(now));
}

QString abButtonText(EditHistory::Slot slot) {
    if (slot == EditHistory::Slot::none)
        return QStringLiteral("A/B");
    return QStringLiteral("A/B: ") + slotName(slot);
}

}  // namespace dsp_panel
