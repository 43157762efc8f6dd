#pragma once

#include "ui/view/DynamicsPanel.h"

namespace dsp_panel {

class CompressorController;

// The compressor panel: threshold, attack, release and ratio of the compressor.
class CompressorWidget : public DynamicsPanel {
    Q_OBJECT

public:
    CompressorWidget(CompressorController& controller, std::function<void()> reset, QWidget* parent = nullptr);
};

}  // namespace dsp_panel
