/*
 * Describes four kinds of number field as option sets for NumberControlWidget. The three band sets
 * are built on their first call and handed out by reference from then on; ladder() builds a new
 * set on each call, since its rungs and unit come from the caller.
 */
#include "ui/view/NumberFields.h"

#include "ui/model/PeqPostList.h"
#include "ui/util/DebugLog.h"
#include "ui/util/FixedText.h"
#include "ui/util/LadderSearch.h"
#include "ui/util/PanelSnap.h"
#include "ui/view/FreqText.h"

namespace dsp_panel::number_fields {

using Options = NumberControlWidget::Options;

const Options& bandGain() {
    // 0.2 has no exact binary form: three steps from 0 sum to 0.6000000000000001. passesShownValue
    // hands on the shown 0.6 instead.
    static const Options gain{.decimals = 1,
                              .ext = QStringLiteral("dB"),
                              .step = 0.2,
                              .start = kBandGainLimits.min,
                              .end = kBandGainLimits.max,
                              .snap = [](double typed, double) { return snapTypedGain(typed); },
                              .passesShownValue = true};
    return gain;
}

const Options& bandFrequency() {
    // `step` keeps its default because a ladder that is not empty decides the steps.
    static const Options frequency{.ext = QStringLiteral("Hz"),
                                   .start = kBandFreqLimits.min,
                                   .end = kBandFreqLimits.max,
                                   .ladder = PeqPostList::eq_freq_list(),
                                   .format = getFreqText,
                                   .snap = [](double typed, double) { return snapTypedFrequency(typed); },
                                   .kilo = true};
    return frequency;
}

const Options& bandQ() {
    static const Options q{.start = kBandQLimits.min,
                           .end = kBandQLimits.max,
                           .ladder = PeqPostList::eq_q_list(),
                           .format = shortestText,
                           .snap = [](double typed, double) { return snapTypedQ(typed); }};
    return q;
}

Options ladder(std::vector<double> rungs, int decimals, const QString& ext) {
    // At least one rung is needed, as the ends come from front() and back().
    Q_ASSERT(!rungs.empty());
    // Every typed value's way to its rung goes to the debug log.
    auto snap = [rungs](double typed, double current) {
        const int position = PeqPostList::positionOf(rungs, typed);
        debugLog(QStringLiteral("onSumbittedText newValue : %1, index : %2")
                     .arg(shortestText(typed))
                     .arg(position)
                     .toStdString());
        // A typed value that is a rung already is kept as it is.
        if (position >= 0)
            return typed;
        // Otherwise the nearest rung is taken: with rungs 1, 2 and 4, a typed 2.9 becomes 2.
        const double rung = takeClose(rungs, typed);
        debugLog(QStringLiteral("onSumbittedText takeClose newValue : %1, index : %2, oldValue : %3")
                     .arg(shortestText(rung))
                     .arg(PeqPostList::positionOf(rungs, rung))
                     .arg(shortestText(current))
                     .toStdString());
        return rung;
    };
    // Read before `rungs` is moved into the options; the snap lambda holds its own copy, which the
    // move leaves intact.
    const double first = rungs.front();
    const double last = rungs.back();
    return Options{.decimals = decimals,
                   .ext = ext,
                   .start = first,
                   .end = last,
                   .ladder = std::move(rungs),
                   .snap = std::move(snap),
                   .passesOnlyChanges = true};
}

}  // namespace dsp_panel::number_fields
