#pragma once

#include "ui/controller/LimiterController.h"
#include "ui/generated/intl/S.h"
#include "ui/view/DynamicsPanel.h"

namespace dsp_panel {

// The limiter panel: threshold, attack and release of the limiter.
class LimiterWidget : public DynamicsPanel {
    Q_OBJECT

public:
    LimiterWidget(LimiterController& controller, std::function<void()> reset, QWidget* parent = nullptr)
        : DynamicsPanel(controller, {&S::limiter_thr, &S::limiter_attack, &S::limiter_release}, std::move(reset),
                        parent) {}
};

}  // namespace dsp_panel
