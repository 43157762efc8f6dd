/*
 * Builds the threshold, attack and release rows of the limiter. Each row joins an editor, whose
 * changes go to a setter of the controller, with one callback for the title and one for the
 * present value. The lambdas hold `c` by reference, so the controller must outlive them.
 */
#include "ui/view/LimiterWidget.h"

#include "ui/controller/LimiterController.h"
#include "ui/generated/intl/S.h"

namespace dsp_panel {

LimiterWidget::LimiterWidget(LimiterController& c, std::function<void()> reset, QWidget* parent)
    : DynamicsPanel(c, std::move(reset), parent) {
    // `r` only supplies the starting values; the callbacks ask for the record afresh on each call.
    const LimiterModel& r = c.record();
    setRows({
        {new TitleBarEditWidget(S::of().limiter_thr(), DynamicsRanges::threshold, r.threshold,
                                [&c](double v) { c.setThreshold(v); }),
         [] { return S::of().limiter_thr(); }, [&c] { return c.record().threshold; }},
        {new TitleBarEditWidget(S::of().limiter_attack(), DynamicsRanges::attack, r.attack,
                                [&c](double v) { c.setAttck(v); }),
         [] { return S::of().limiter_attack(); }, [&c] { return c.record().attack; }},
        {new TitleBarEditWidget(S::of().limiter_release(), DynamicsRanges::release, r.release,
                                [&c](double v) { c.setRelease(v); }),
         [] { return S::of().limiter_release(); }, [&c] { return c.record().release; }},
    });
}

}  // namespace dsp_panel
