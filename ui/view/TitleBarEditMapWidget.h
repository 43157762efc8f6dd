#pragma once

#include "ui/view/TitleBarEditWidget.h"

#include <vector>

namespace dsp_panel {

// A dynamics row whose value moves only from rung to rung of a ladder (the ratios): the slider has
// one stop per rung, a pan moves one rung, and the number control snaps typed values to rungs.
// A value on no rung shows the slider at the first rung, and a pan from it gives the first rung in
// either direction.
class TitleBarEditMapWidget : public TitleBarEditWidget {
    Q_OBJECT

public:
    TitleBarEditMapWidget(std::vector<double> ladder, const QString& label, double value, OnChange onChange,
                          QWidget* parent = nullptr);

protected:
    NumberControlWidget* buildNumControlWidget() override;
    int sliderPosition() const override;
    double valueAtPosition(int position) const override;
    double panStep(bool up) const override;

private:
    std::vector<double> ladder_;
};

}  // namespace dsp_panel
