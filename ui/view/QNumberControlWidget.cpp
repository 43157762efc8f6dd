/*
 * Edits a Q value that moves along the entries of a ladder instead of by a constant step, and
 * snaps typed values to a rung before accepting them.
 */
#include "ui/view/QNumberControlWidget.h"

#include "ui/model/PeqPostList.h"
#include "ui/util/FixedText.h"
#include "ui/util/LadderSearch.h"
#include "ui/util/PanelSnap.h"

namespace dsp_panel {

namespace {
constexpr double kMinQ = kBandQLimits.min;
constexpr double kMaxQ = kBandQLimits.max;
}  // namespace

QNumberControlWidget::QNumberControlWidget(double value, const QColor& background, OnChange onChange, QWidget* parent)
    : NumberControlWidget(value, background, std::move(onChange),
                          Options{.decimals = 0, .ext = QString(), .step = 1.0, .start = kMinQ, .end = kMaxQ}, parent),
      ladder_(PeqPostList::eq_q_list()) {
    // Set again here because a virtual call made during the base constructor does not reach this
    // class's format().
    setValue(value);
}

QString QNumberControlWidget::format(double value) const {
    return shortestText(value);
}

std::optional<double> QNumberControlWidget::stepped(int rungs) const {
    const auto q = parseDecimal(text());
    // Steps from the text on show; text that is no number gives no step.
    if (!q)
        return std::nullopt;
    return ladder_[stepLadderPosition(ladder_, PeqPostList::positionOf(ladder_, *q), rungs)];
}

void QNumberControlWidget::onSubmittedText(const QString& text) {
    if (const auto q = readSubmission(text)) {
        const double rung = snapTypedQ(*q);
        accept(format(rung), rung);
    }
}

}  // namespace dsp_panel
