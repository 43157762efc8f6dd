/*
 * Builds the exchange that serves a page's file flows, giving it that page's own registry and
 * messenger.
 */
#include "ui/peq_page/EqFileExchange.h"
#include "ui/peq_page/EqFileFlows.h"
#include "ui/peq_page/PEQPage.h"

namespace dsp_panel {

std::unique_ptr<EqFileFlows> createEqFileFlows(PEQPage& page) {
    return std::make_unique<EqFileExchange>(page, page.registry(), page.messenger(),
                                            std::make_unique<QtEqFilePicker>());
}

}  // namespace dsp_panel
