/*
 * Maps slider stops to indices into ladder_, so stop 0 is the first rung and the last stop is size
 * - 1. The base class keeps the value and handles changes, asking these overrides for positions
 * and values. setValue() still clamps to 1 … 100, so the rungs have to lie within that range.
 */
#include "ui/view/TitleBarEditMapWidget.h"

#include "ui/model/PeqPostList.h"
#include "ui/util/LadderSearch.h"
#include "ui/view/NumberFields.h"

#include <algorithm>

namespace dsp_panel {

namespace {
// Only the clamp and the decimals matter for a ladder row; its controls work on rungs.
const TitleBarEditWidget::Range kLadderRowRange{.min = 1.0, .max = 100.0, .step = 0.1, .decimals = 1, .ext = {}};
}  // namespace

TitleBarEditMapWidget::TitleBarEditMapWidget(std::vector<double> ladder, const QString& label, double value,
                                             OnChange onChange, QWidget* parent)
    : TitleBarEditWidget(label, kLadderRowRange, std::max(0, static_cast<int>(ladder.size()) - 1), std::move(onChange),
                         parent),
      ladder_(std::move(ladder)) {
    // Called here, once ladder_ is filled, because virtual calls made from the base constructor
    // would not reach these overrides.
    build(value);
}

NumberControlWidget* TitleBarEditMapWidget::buildNumControlWidget() {
    return new NumberControlWidget(
        value(), fieldColour(), [this](double v) { pass(v); },
        number_fields::ladder(ladder_, kLadderRowRange.decimals, kLadderRowRange.ext));
}

int TitleBarEditMapWidget::sliderPosition() const {
    return std::max(0, PeqPostList::positionOf(ladder_, value()));
}

double TitleBarEditMapWidget::valueAtPosition(int position) const {
    return ladder_.at(static_cast<std::size_t>(position));
}

double TitleBarEditMapWidget::panStep(bool up) const {
    return ladder_.at(
        static_cast<std::size_t>(stepLadderPosition(ladder_, PeqPostList::positionOf(ladder_, value()), up ? 1 : -1)));
}

}  // namespace dsp_panel
