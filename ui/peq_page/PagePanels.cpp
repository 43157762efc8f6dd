/*
 * Builds the main screen's band strip and dynamics panels behind plain QWidget pointers, so
 * callers need only the declarations and not the concrete widgets' headers.
 */
#include "ui/peq_page/PagePanels.h"

#include "ui/controller/PeqController.h"
#include "ui/view/BandStrip.h"
#include "ui/view/CompressorWidget.h"
#include "ui/view/DrcdreWidget.h"
#include "ui/view/LimiterWidget.h"

namespace dsp_panel {

QWidget* buildBandList(PeqController& controller, QWidget* parent) {
    // The callback holds the controller by reference, so the controller must outlive the strip;
    // each range the strip passes goes straight to setDisplayIndexRange.
    return new BandStrip(
        controller, [&controller](int first, int last) { controller.setDisplayIndexRange(first, last); }, parent);
}

QWidget* buildDrcdrePanel(DrcdreController& controller, std::function<void()> reset, QWidget* parent) {
    return new DrcdreWidget(controller, std::move(reset), parent);
}

QWidget* buildCompressorPanel(CompressorController& controller, std::function<void()> reset, QWidget* parent) {
    return new CompressorWidget(controller, std::move(reset), parent);
}

QWidget* buildLimiterPanel(LimiterController& controller, std::function<void()> reset, QWidget* parent) {
    return new LimiterWidget(controller, std::move(reset), parent);
}

}  // namespace dsp_panel
