#pragma once

#include "ui/util/PanelSnap.h"
#include "ui/view/NumberControlWidget.h"

namespace dsp_panel {

// The band gain in 0.2 dB steps from -24.0 to 12.0 dB, shown with one decimal and "dB".
class GainNumberControlWidget : public NumberControlWidget {
    Q_OBJECT

public:
    GainNumberControlWidget(double value, const QColor& background, OnChange onChange, QWidget* parent = nullptr);

protected:
    void acceptStep(double value) override;
    void onSubmittedText(const QString& text) override;
};

}  // namespace dsp_panel
