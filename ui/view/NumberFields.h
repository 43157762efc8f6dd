#pragma once

#include "ui/view/NumberControlWidget.h"

#include <vector>

// The kinds of number field that step along a ladder or snap what is typed, each a description that
// NumberControlWidget takes; the dynamics rows' plain ranges are made where the rows are.
namespace dsp_panel::number_fields {

// The band gain in 0.2 dB steps from -24.0 to 12.0 dB, shown with one decimal and "dB". A typed gain
// is truncated to 0.2 dB; a step passes the gain it shows.
const NumberControlWidget::Options& bandGain();
// The band frequency, stepped along the frequency ladder (19.7 Hz to 20.6 kHz) and shown as the
// graph labels it (1.25kHz, 100Hz). Typed text takes "k" for a thousand ("1k", "1.5 kHz") and snaps
// to the nearest rung.
const NumberControlWidget::Options& bandFrequency();
// The band Q, stepped along the Q ladder (0.4 to 128) and shown in its shortest text, no unit; a typed
// Q snaps to the nearest rung.
const NumberControlWidget::Options& bandQ();

// A value that moves only from rung to rung of `rungs` (the dynamics ratios; not empty), shown with
// `decimals` digits after the point and `ext`. A typed value snaps to the nearest rung; a step or
// submission that lands on the control's value passes nothing (a submission shows the value again).
NumberControlWidget::Options ladder(std::vector<double> rungs, int decimals, const QString& ext);

}  // namespace dsp_panel::number_fields
