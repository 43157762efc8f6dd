/*
 * Builds the five DRC/DRE rows and hands them to the base panel through setRows. Four rows edit a
 * number within a range from DynamicsRanges, while the ratio row takes its values from
 * PeqPostList::ratio_list(). In each row an edit goes to the controller's setter, and the value is
 * read back from the controller's record.
 */
#include "ui/view/DrcdreWidget.h"

#include "ui/controller/DrcdreController.h"
#include "ui/generated/intl/S.h"
#include "ui/model/PeqPostList.h"
#include "ui/view/TitleBarEditMapWidget.h"

namespace dsp_panel {

DrcdreWidget::DrcdreWidget(DrcdreController& c, std::function<void()> reset, QWidget* parent)
    : DynamicsPanel(c, std::move(reset), parent) {
    // Used only while the widgets are built, for their starting values. The lambdas capture the
    // controller instead, which must therefore outlive the rows.
    const DRCDRCModel& r = c.record();
    setRows({
        {new TitleBarEditWidget(S::of().drc_thr(), DynamicsRanges::drcdreThreshold, r.threshold,
                                [&c](double v) { c.setThreshold(v); }),
         [] { return S::of().drc_thr(); }, [&c] { return c.record().threshold; }},
        {new TitleBarEditWidget(S::of().drc_attack(), DynamicsRanges::attack, r.attack,
                                [&c](double v) { c.setAttackTime(v); }),
         [] { return S::of().drc_attack(); }, [&c] { return c.record().attack; }},
        {new TitleBarEditWidget(S::of().drc_release(), DynamicsRanges::release, r.release,
                                [&c](double v) { c.setRelease(v); }),
         [] { return S::of().drc_release(); }, [&c] { return c.record().release; }},
        {new TitleBarEditMapWidget(PeqPostList::ratio_list(), S::of().drc_ratio(), r.ratio,
                                   [&c](double v) { c.setRatio(v); }),
         [] { return S::of().drc_ratio(); }, [&c] { return c.record().ratio; }},
        {new TitleBarEditWidget(S::of().drc_depth(), DynamicsRanges::depth, r.depth, [&c](double v) { c.setDepth(v); }),
         [] { return S::of().drc_depth(); }, [&c] { return c.record().depth; }},
    });
}

}  // namespace dsp_panel
