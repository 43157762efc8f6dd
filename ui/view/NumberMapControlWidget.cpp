/*
 * Keeps a number control on the rungs of a ladder. Steps start from the field's text and
 * submissions from the typed number; both end at a rung, and accept() is reached only when that
 * rung differs from the current value.
 */
#include "ui/view/NumberMapControlWidget.h"

#include "ui/model/PeqPostList.h"
#include "ui/util/DebugLog.h"
#include "ui/util/FixedText.h"
#include "ui/util/LadderSearch.h"

namespace dsp_panel {

NumberMapControlWidget::NumberMapControlWidget(double value, const QColor& background, OnChange onChange,
                                               std::vector<double> ladder, int decimals, const QString& ext,
                                               QWidget* parent)
    : NumberControlWidget(value, background, std::move(onChange),
                          Options{.decimals = decimals, .ext = ext, .step = 1.0, .start = 0.0, .end = 100.0}, parent),
      ladder_(std::move(ladder)) {}

double NumberMapControlWidget::_takeClose(double value) const {
    return takeClose(ladder_, value);
}

// Without rungs the ends fall back to those of the options, 0 and 100.
double NumberMapControlWidget::lowest() const {
    return ladder_.empty() ? options().start : ladder_.front();
}

double NumberMapControlWidget::highest() const {
    return ladder_.empty() ? options().end : ladder_.back();
}

std::optional<double> NumberMapControlWidget::stepped(int rungs) const {
    const auto number = parseDecimal(textWithoutUnit());
    // An empty ladder must be caught here, as the next line indexes into it.
    if (!number || ladder_.empty())
        return std::nullopt;
    // A number on no rung gives a negative position, which stepLadderPosition has to turn into a
    // valid index.
    return ladder_[stepLadderPosition(ladder_, PeqPostList::positionOf(ladder_, *number), rungs)];
}

void NumberMapControlWidget::acceptStep(double value) {
    // `this->` is needed because the parameter hides value().
    if (value != this->value())
        accept(format(value), value);
}

void NumberMapControlWidget::onSubmittedText(const QString& text) {
    if (ladder_.empty())
        return;
    const auto number = readSubmission(text);
    // readSubmission has already put the old text back, so nothing is left to do.
    if (!number)
        return;
    double rung = *number;
    int position = PeqPostList::positionOf(ladder_, rung);
    debugLog(QStringLiteral("onSumbittedText newValue : %1, index : %2")
                 .arg(shortestText(*number))
                 .arg(position)
                 .toStdString());
    // Only a number between rungs is moved; one on a rung goes through unchanged.
    if (position < 0) {
        rung = _takeClose(*number);
        position = PeqPostList::positionOf(ladder_, rung);
        debugLog(QStringLiteral("onSumbittedText takeClose newValue : %1, index : %2, oldValue : %3")
                     .arg(shortestText(rung))
                     .arg(position)
                     .arg(shortestText(value()))
                     .toStdString());
    }
    // Typing 2.1 while the value is 2 can snap back to 2: the text is rewritten to drop the typed
    // digits, and nothing is passed on.
    if (position < 0 || rung == value()) {
        debugLog(("onSubmittedText not found the close value : " + text).toStdString());
        setText(format(value()));
        return;
    }
    accept(format(rung), rung);
}

}  // namespace dsp_panel
