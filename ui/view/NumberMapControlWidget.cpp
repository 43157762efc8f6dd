#include "ui/view/NumberMapControlWidget.h"

#include "ui/model/PeqPostList.h"
#include "ui/util/DebugLog.h"
#include "ui/util/FixedText.h"
#include "ui/util/LadderSearch.h"

namespace dsp_panel {

NumberMapControlWidget::NumberMapControlWidget(double value, const QColor& background, OnChange onChange,
                                               std::vector<double> ladder, int asFiexed, const QString& ext,
                                               QWidget* parent)
    : NumberControlWidget(value, background, std::move(onChange),
                          Options{.asFiexed = asFiexed, .ext = ext, .step = 1.0, .start = 0.0, .end = 100.0}, parent),
      ladder_(std::move(ladder)) {}

double NumberMapControlWidget::_takeClose(double value) const {
    return takeClose(ladder_, value);
}

void NumberMapControlWidget::onPressUpOrDown(bool up) {
    const auto number = parseDecimal(textWithoutUnit());
    if (!number || ladder_.empty())
        return;
    const double rung = ladder_[stepLadderPosition(ladder_, PeqPostList::positionOf(ladder_, *number), up)];
    if (rung != value())
        accept(format(rung), rung);
}

void NumberMapControlWidget::onSubmittedText(const QString& text) {
    const auto number = parseDecimal(stripUnitIgnoringCase(text));
    if (!number || ladder_.empty())
        return;
    double rung = *number;
    int position = PeqPostList::positionOf(ladder_, rung);
    debugLog(QStringLiteral("onSumbittedText newValue : %1, index : %2")
                 .arg(shortestText(*number))
                 .arg(position)
                 .toStdString());
    if (position < 0) {
        rung = _takeClose(*number);
        position = PeqPostList::positionOf(ladder_, rung);
        debugLog(QStringLiteral("onSumbittedText takeClose newValue : %1, index : %2, oldValue : %3")
                     .arg(shortestText(rung))
                     .arg(position)
                     .arg(shortestText(value()))
                     .toStdString());
    }
    if (position < 0 || rung == value()) {
        debugLog(("onSubmittedText not found the close value : " + text).toStdString());
        return;
    }
    accept(format(rung), rung);
}

}  // namespace dsp_panel
