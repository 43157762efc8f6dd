#pragma once

#include "ui/view/NumberControlWidget.h"

#include <vector>

namespace dsp_panel {

// A value that moves only from rung to rung of `ladder` (the dynamics ratios), shown with
// `decimals` digits after the point and `ext`. A typed value snaps to the nearest rung; a step or submission that
// lands on the control's value passes nothing (a submission shows the value again).
class NumberMapControlWidget : public NumberControlWidget {
    Q_OBJECT

public:
    NumberMapControlWidget(double value, const QColor& background, OnChange onChange, std::vector<double> ladder,
                           int decimals, const QString& ext, QWidget* parent = nullptr);

    // The nearest rung to `value`, kept to the ladder's ends; a tie goes to the lower rung.
    double _takeClose(double value) const;

protected:
    std::optional<double> stepped(int rungs) const override;
    void acceptStep(double value) override;
    void onSubmittedText(const QString& text) override;
    double lowest() const override;
    double highest() const override;

private:
    std::vector<double> ladder_;
};

}  // namespace dsp_panel
