#pragma once

#include <QWidget>

#include <vector>

#include "ui/peq_page/CommonDialog.h"

namespace testsupport {

// The panel's message dialogs open over `root`, oldest first.
inline std::vector<dsp_panel::CommonDialog*> openDialogs(const QWidget& root) {
    std::vector<dsp_panel::CommonDialog*> open;
    for (dsp_panel::CommonDialog* dialog : root.findChildren<dsp_panel::CommonDialog*>()) {
        if (dialog->isVisible())
            open.push_back(dialog);
    }
    return open;
}

}  // namespace testsupport
