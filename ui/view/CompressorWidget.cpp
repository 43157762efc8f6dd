/*
 * Builds the compressor's four rows and hands them to the base panel through setRows. Each entry
 * joins an edit widget, which starts at the record's value and sends edits to one controller
 * setter, with two functions that fetch the row's label and value afresh.
 */
#include "ui/view/CompressorWidget.h"

#include "ui/controller/CompressorController.h"
#include "ui/generated/intl/S.h"
#include "ui/model/PeqPostList.h"
#include "ui/view/TitleBarEditMapWidget.h"

namespace dsp_panel {

CompressorWidget::CompressorWidget(CompressorController& c, std::function<void()> reset, QWidget* parent)
    : DynamicsPanel(c, std::move(reset), parent) {
    const CompressorModel& r = c.record();
    // The lambdas hold the controller by reference, so it must outlive these rows. They ask for
    // the record again at each call, while `r` serves only for the starting values.
    setRows({
        {new TitleBarEditWidget(S::of().comp_thr(), DynamicsRanges::threshold, r.threshold,
                                [&c](double v) { c.setThreshold(v); }),
         [] { return S::of().comp_thr(); }, [&c] { return c.record().threshold; }},
        {new TitleBarEditWidget(S::of().comp_attack(), DynamicsRanges::attack, r.attack,
                                [&c](double v) { c.setAttck(v); }),
         [] { return S::of().comp_attack(); }, [&c] { return c.record().attack; }},
        {new TitleBarEditWidget(S::of().comp_release(), DynamicsRanges::release, r.release,
                                [&c](double v) { c.setRelease(v); }),
         [] { return S::of().comp_release(); }, [&c] { return c.record().release; }},
        {new TitleBarEditMapWidget(PeqPostList::ratio_list(), S::of().comp_ratio(), r.ratio,
                                   [&c](double v) { c.setRatio(v); }),
         [] { return S::of().comp_ratio(); }, [&c] { return c.record().ratio; }},
    });
}

}  // namespace dsp_panel
