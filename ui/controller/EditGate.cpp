/*
 * Works out whether an edit may go ahead and reports a refusal.
 */
#include "ui/controller/EditGate.h"

namespace dsp_panel {

EditGate::Reason EditGate::closedBecause() const {
    // Checked first: with the link down during a download, the reason is noLink, not loading.
    if (!linkUp_)
        return Reason::noLink;
    if (transfer_)
        return Reason::transfer;
    return loading_ ? Reason::loading : Reason::none;
}

bool EditGate::admit() const {
    const Reason reason = closedBecause();
    if (reason == Reason::none)
        return true;
    if (refused_)
        refused_(reason);
    return false;
}

}  // namespace dsp_panel
