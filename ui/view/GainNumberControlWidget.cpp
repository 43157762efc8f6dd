#include "ui/view/GainNumberControlWidget.h"

#include "ui/util/FixedText.h"

#include <algorithm>
#include <cmath>

namespace dsp_panel {

namespace {
constexpr double kMinGain = kBandGainLimits.min;
constexpr double kMaxGain = kBandGainLimits.max;

// The value as the field shows it: rounded to the shown decimals.
double roundedAsShown(double gain) {
    return parseDecimal(toFixedText(gain, 1)).value_or(gain);
}
}  // namespace

GainNumberControlWidget::GainNumberControlWidget(double value, const QColor& background, OnChange onChange,
                                                 QWidget* parent)
    : NumberControlWidget(
          value, background, std::move(onChange),
          Options{.asFiexed = 1, .ext = QStringLiteral("dB"), .step = 0.2, .start = kMinGain, .end = kMaxGain},
          parent) {}

void GainNumberControlWidget::onPressUpOrDown(bool up) {
    const auto number = parseDecimal(textWithoutUnit());
    if (!number)
        return;
    const double stepped = std::clamp(*number + (up ? options().step : -options().step), kMinGain, kMaxGain);
    accept(format(stepped), roundedAsShown(stepped));
}

void GainNumberControlWidget::onSubmittedText(const QString& text) {
    const auto number = parseDecimal(stripUnitIgnoringCase(text));
    if (!number) {
        setText(format(value()));
        return;
    }
    const double gain = snapTypedGain(*number);
    accept(format(gain), gain);
}

}  // namespace dsp_panel
