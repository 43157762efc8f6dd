#pragma once

#include "ui/view/NumberControlWidget.h"

#include <vector>

namespace dsp_panel {

// The band frequency, stepped along the frequency ladder (19.7 Hz to 20.6 kHz) and shown as the
// graph labels it (1.25kHz, 100Hz). Typed text takes "k" for a thousand ("1k", "1.5 kHz").
class FreqNumberControlWidget : public NumberControlWidget {
    Q_OBJECT

public:
    FreqNumberControlWidget(double value, const QColor& background, OnChange onChange, QWidget* parent = nullptr);

protected:
    std::optional<double> stepped(int rungs) const override;
    void onSubmittedText(const QString& text) override;
    QString format(double value) const override;
    bool takesKilo() const override { return true; }

private:
    const std::vector<double>& ladder_;
};

}  // namespace dsp_panel
