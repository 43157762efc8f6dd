#include "ui/view/GainNumberControlWidget.h"

#include "ui/util/FixedText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dsp_panel {

namespace {
constexpr double kMinGain = -24.0;
constexpr double kMaxGain = 12.0;
constexpr int kMaxFractionDigits = 18;

// The value as the field shows it: rounded to the shown decimals.
double roundedAsShown(double gain) {
    return parseDecimal(toFixedText(gain, 1)).value_or(gain);
}
}  // namespace

double truncateToFifth(double value) {
    const QString text = shortestText(std::fabs(value));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const std::int64_t whole = text.left(point).toLongLong();
    const QString fraction = text.mid(point + 1).left(kMaxFractionDigits);
    std::int64_t scale = 1;
    for (qsizetype i = 0; i < fraction.size(); ++i)
        scale *= 10;
    const std::int64_t fifths = whole * 5 + fraction.toLongLong() * 5 / scale;
    const double magnitude = static_cast<double>(fifths) / 5.0;
    return value < 0 && fifths != 0 ? -magnitude : magnitude;
}

GainNumberControlWidget::GainNumberControlWidget(double value, const QColor& background,
                                                 OnChange onChange, QWidget* parent)
    : NumberControlWidget(value, background, std::move(onChange),
                          Options{.asFiexed = 1, .ext = QStringLiteral("dB"), .step = 0.2,
                                  .start = kMinGain, .end = kMaxGain},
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
    double gain = truncateToFifth(*number);
    if (*number < kMinGain)
        gain = kMinGain;
    else if (*number > kMaxGain)
        gain = kMaxGain;
    accept(format(gain), roundedAsShown(gain));
}

}  // namespace dsp_panel
