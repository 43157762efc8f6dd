#pragma once

#include <functional>

class QWidget;

namespace dsp_panel {

class CompressorController;
class DrcdreController;
class LimiterController;
class PeqController;

// The main screen's editors that live in their own files: the band strip in the band box and the three
// dynamics panels of the dynamics column. Defined in PagePanels.cpp.

// The band strip; it reports the bands it shows to the controller's setDisplayIndexRange.
QWidget* buildBandList(PeqController& controller, QWidget* parent);
// The dynamics panels; `reset` is the panel's reset button, wired to its controller's reset.
QWidget* buildDrcdrePanel(DrcdreController& controller, std::function<void()> reset, QWidget* parent);
QWidget* buildCompressorPanel(CompressorController& controller, std::function<void()> reset, QWidget* parent);
QWidget* buildLimiterPanel(LimiterController& controller, std::function<void()> reset, QWidget* parent);

}  // namespace dsp_panel
