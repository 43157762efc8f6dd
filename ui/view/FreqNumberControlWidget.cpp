/*
 * Binds the numeric field to the band frequency. A step reads the text in the field back to hertz,
 * finds its place on the ladder and moves along it; typed text is read and limited by the base,
 * then snapped with `snapTypedFrequency`. Both ways hand on hertz, while the field shows the text
 * of `getFreqText`.
 */
#include "ui/view/FreqNumberControlWidget.h"

#include "ui/model/PeqPostList.h"
#include "ui/util/FixedText.h"
#include "ui/util/LadderSearch.h"
#include "ui/util/PanelSnap.h"
#include "ui/view/FreqText.h"

namespace dsp_panel {

namespace {
constexpr double kMinFreq = kBandFreqLimits.min;
constexpr double kMaxFreq = kBandFreqLimits.max;
const QString kKiloHertz = QStringLiteral("kHz");
const QString kHertz = QStringLiteral("Hz");

// What a step starts from: the number before a final "kHz" (times 1000) or "Hz"; a text with neither
// reads as 0 Hz, which is no rung, so that it steps to the first rung.
std::optional<double> readStepFrequency(const QString& text) {
    // kHz is tried first because it also ends in Hz: "1.25kHz" gives 1.25 * 1000 = 1250, while
    // cutting only "Hz" would leave "1.25k".
    if (text.endsWith(kKiloHertz)) {
        const auto number = parseDecimal(text.chopped(kKiloHertz.size()));
        return number ? std::optional<double>(*number * 1000) : std::nullopt;
    }
    if (text.endsWith(kHertz))
        return parseDecimal(text.chopped(kHertz.size()));
    return 0.0;
}
}  // namespace

FreqNumberControlWidget::FreqNumberControlWidget(double value, const QColor& background, OnChange onChange,
                                                 QWidget* parent)
    : NumberControlWidget(value, background, std::move(onChange),
                          Options{.decimals = 0, .ext = kHertz, .step = 1.0, .start = kMinFreq, .end = kMaxFreq},
                          parent),
      ladder_(PeqPostList::eq_freq_list()) {
    // The base constructor cannot reach this class's `format`, so the value is set again to get
    // its text.
    setValue(value);
}

QString FreqNumberControlWidget::format(double value) const {
    return getFreqText(value);
}

std::optional<double> FreqNumberControlWidget::stepped(int rungs) const {
    const auto frequency = readStepFrequency(text());
    if (!frequency)
        return std::nullopt;
    return ladder_[stepLadderPosition(ladder_, PeqPostList::positionOf(ladder_, *frequency), rungs)];
}

void FreqNumberControlWidget::onSubmittedText(const QString& text) {
    if (const auto frequency = readSubmission(text)) {
        const double rung = snapTypedFrequency(*frequency);
        accept(format(rung), rung);
    }
}

}  // namespace dsp_panel
