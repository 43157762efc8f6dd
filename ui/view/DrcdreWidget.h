#pragma once

#include "ui/controller/DrcdreController.h"
#include "ui/generated/intl/S.h"
#include "ui/view/DynamicsPanel.h"

namespace dsp_panel {

// The DRC/DRE panel: threshold, attack, release, ratio and depth of the DRC/DRE stage.
class DrcdreWidget : public DynamicsPanel {
    Q_OBJECT

public:
    DrcdreWidget(DrcdreController& controller, std::function<void()> reset, QWidget* parent = nullptr)
        : DynamicsPanel(controller, {&S::drc_thr, &S::drc_attack, &S::drc_release, &S::drc_ratio, &S::drc_depth},
                        std::move(reset), parent) {}
};

}  // namespace dsp_panel
