#pragma once

#include "ui/controller/CompressorController.h"
#include "ui/generated/intl/S.h"
#include "ui/view/DynamicsPanel.h"

namespace dsp_panel {

// The compressor panel: threshold, attack, release and ratio of the compressor.
class CompressorWidget : public DynamicsPanel {
    Q_OBJECT

public:
    CompressorWidget(CompressorController& controller, std::function<void()> reset, QWidget* parent = nullptr)
        : DynamicsPanel(controller, {&S::comp_thr, &S::comp_attack, &S::comp_release, &S::comp_ratio}, std::move(reset),
                        parent) {}
};

}  // namespace dsp_panel
