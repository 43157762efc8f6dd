/*
 * Sets up the numeric field for the band gain and decides which number an accepted entry hands on.
 * Steps pass the gain rounded to the one decimal shown; typed text is read and limited by the
 * base, then snapped with `snapTypedGain`.
 */
#include "ui/view/GainNumberControlWidget.h"

#include "ui/util/FixedText.h"

namespace dsp_panel {

namespace {
constexpr double kMinGain = kBandGainLimits.min;
constexpr double kMaxGain = kBandGainLimits.max;

// The value as the field shows it: rounded to the shown decimals.
double roundedAsShown(double gain) {
    // 0.4 + 0.2 gives 0.6000000000000001 in doubles; going through the text "0.6" gives 0.6. If
    // the text cannot be read back, the gain is passed unrounded.
    return parseDecimal(toFixedText(gain, 1)).value_or(gain);
}
}  // namespace

GainNumberControlWidget::GainNumberControlWidget(double value, const QColor& background, OnChange onChange,
                                                 QWidget* parent)
    : NumberControlWidget(
          value, background, std::move(onChange),
          Options{.decimals = 1, .ext = QStringLiteral("dB"), .step = 0.2, .start = kMinGain, .end = kMaxGain},
          parent) {}

void GainNumberControlWidget::acceptStep(double value) {
    accept(format(value), roundedAsShown(value));
}

void GainNumberControlWidget::onSubmittedText(const QString& text) {
    if (const auto number = readSubmission(text)) {
        const double gain = snapTypedGain(*number);
        accept(format(gain), gain);
    }
}

}  // namespace dsp_panel
