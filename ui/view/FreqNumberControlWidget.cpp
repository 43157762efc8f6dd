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

// The number before a final "kHz" (times 1000) or "Hz"; `otherwise` reads a text with neither.
std::optional<double> readFrequency(const QString& text,
                                    const std::function<std::optional<double>(const QString&)>& otherwise) {
    if (text.endsWith(kKiloHertz)) {
        const auto number = parseDecimal(text.chopped(kKiloHertz.size()));
        return number ? std::optional<double>(*number * 1000) : std::nullopt;
    }
    if (text.endsWith(kHertz))
        return parseDecimal(text.chopped(kHertz.size()));
    return otherwise(text);
}
}  // namespace

FreqNumberControlWidget::FreqNumberControlWidget(double value, const QColor& background, OnChange onChange,
                                                 QWidget* parent)
    : NumberControlWidget(value, background, std::move(onChange),
                          Options{.asFiexed = 0, .ext = kHertz, .step = 1.0, .start = kMinFreq, .end = kMaxFreq},
                          parent),
      ladder_(PeqPostList::eq_freq_list()) {
    setValue(value);
}

QString FreqNumberControlWidget::format(double value) const {
    return getFreqText(value);
}

void FreqNumberControlWidget::onPressUpOrDown(bool up) {
    // A text with no unit steps as 0 Hz, which is no rung, so it lands on the first rung.
    const auto frequency = readFrequency(text(), [](const QString&) { return std::optional<double>(0.0); });
    if (!frequency)
        return;
    const int position = stepLadderPosition(ladder_, PeqPostList::positionOf(ladder_, *frequency), up);
    const double rung = ladder_[position];
    accept(getFreqText(rung), rung);
}

void FreqNumberControlWidget::onSubmittedText(const QString& text) {
    const auto frequency = readFrequency(text, parseDecimal);
    if (!frequency) {
        setText(format(value()));
        return;
    }
    if (*frequency < kMinFreq) {
        accept(shortestText(kMinFreq) + kHertz, kMinFreq);
        return;
    }
    if (*frequency > kMaxFreq) {
        accept(QStringLiteral("20.6kHz"), kMaxFreq);
        return;
    }
    const double rung = snapTypedFrequency(*frequency);
    accept(getFreqText(rung), rung);
}

}  // namespace dsp_panel
