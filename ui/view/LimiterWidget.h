#pragma once

#include "ui/view/DynamicsPanel.h"

namespace dsp_panel {

class LimiterController;

// The limiter panel: threshold, attack and release of the limiter.
class LimiterWidget : public DynamicsPanel {
    Q_OBJECT

public:
    LimiterWidget(LimiterController& controller, std::function<void()> reset, QWidget* parent = nullptr);
};

}  // namespace dsp_panel
