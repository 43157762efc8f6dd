#pragma once

#include <QString>

namespace dsp_panel {

// A frequency as the panel labels it: four characters of the value in Hz below 1000 Hz and in kHz from
// there up, then the unit ("20.1Hz", "125Hz", "1.00kHz", "20.6kHz").
QString getFreqText(double freq);
// The same four characters without the unit ("20.1", "1.00"): the number of a frequency in Hz below
// 1000 Hz and in kHz from there up.
QString freqDigits(double freq);
bool isKilohertz(double freq);

}  // namespace dsp_panel
