#pragma once

#include "ui/view/NumberControlWidget.h"

#include <vector>

namespace dsp_panel {

// The band Q, stepped along the Q ladder (0.4 to 128) and shown in its shortest text, no unit.
class QNumberControlWidget : public NumberControlWidget {
    Q_OBJECT

public:
    QNumberControlWidget(double value, const QColor& background, OnChange onChange, QWidget* parent = nullptr);

protected:
    std::optional<double> stepped(int rungs) const override;
    void onSubmittedText(const QString& text) override;
    QString format(double value) const override;

private:
    const std::vector<double>& ladder_;
};

}  // namespace dsp_panel
