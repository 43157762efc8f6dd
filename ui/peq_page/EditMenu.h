#pragma once

#include "ui/controller/EditHistory.h"
#include "ui/provider/EditMenuProvider.h"

#include <QString>

namespace dsp_panel {

// The name of an editing step in the current locale: "Band 5 gain", "EQ Reset".
QString editLabelText(const EditLabel& label);
// The host's Edit menu for the history as it is now: "Undo Band 5 gain" or a greyed "Undo", and so on.
EditMenuState editMenuState(const EditHistory& history);
// The A/B button's text: "A/B" before the first use, then the slot in use ("A/B: B").
QString abButtonText(EditHistory::Slot slot);
// What the notice line says when the slot in use becomes `now`: the first use says what B is, later
// switches which slot is heard; empty when A/B ends.
QString abSwitchNotice(EditHistory::Slot before, EditHistory::Slot now);

}  // namespace dsp_panel
