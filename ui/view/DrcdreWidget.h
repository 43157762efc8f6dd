#pragma once

#include "ui/view/DynamicsPanel.h"

namespace dsp_panel {

class DrcdreController;

// The DRC/DRE panel: threshold, attack, release, ratio and depth of the DRC/DRE stage.
class DrcdreWidget : public DynamicsPanel {
    Q_OBJECT

public:
    DrcdreWidget(DrcdreController& controller, std::function<void()> reset, QWidget* parent = nullptr);
};

}  // namespace dsp_panel
