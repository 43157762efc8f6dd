#pragma once

#include "ui/eqtext/ParametricEqFormat.h"
#include "ui/model/Coeff.h"
#include "ui/model/Peq.h"

#include <optional>
#include <vector>

// Putting a parametric equaliser file onto the device, whose band values move on fixed ladders, and
// measuring how closely the device then follows the file.
namespace dsp_panel::parametric_eq {

// The ladder entry nearest to `value` on a log scale (by ratio), kept to the first and last entries.
// A tie goes to the lower entry.
double nearestOnLogScale(const std::vector<double>& ladder, double value);
// `gain` on the device's 0.2 dB ladder, kept to -24 .. +12 dB. A gain halfway between two rungs
// (6.7 dB, as files written to one decimal often have) goes to the one nearer 0 dB.
double snapGain(double gain);
// For a gain halfway between two rungs, the rung farther from 0 dB when the device has it.
std::optional<double> otherHalfwayRung(double gain);
// The device band for `filter`: frequency and Q to their nearest ladder entries on a log scale, gain as
// snapGain, a shelf without Q at Q 0.71; `slope` is kept as the band has it.
Peq snapFilter(const Filter& filter, double slope);
// The device's bands after importing `document` over `current`: band i takes filter i as snapFilter does;
// every band after the last filter becomes flat at its own frequency (0 dB; a type that is not peaking or
// a shelf becomes peaking, which is flat at 0 dB). Where a filter's gain is halfway between two rungs,
// either rung is as near, so the one is kept that brings the bands' whole response closer to the file's
// (largestDifferenceDb), the rung nearer 0 dB where that makes no difference.
std::vector<Peq> snapToBands(const Document& document, const std::vector<Peq>& current);

// One section per filter, from the file's own values, as the tools that wrote it compute them.
std::vector<Coeff> exactSections(const Document& document);
// The largest difference in dB between the responses of two cascades from 20 Hz to 20 kHz, evaluated
// every 1/96 octave.
double largestDifferenceDb(const std::vector<Coeff>& a, const std::vector<Coeff>& b);

// Everything an import of a file does, worked out before anything is sent.
struct ParametricImport {
    Document document;
    std::vector<Peq> bands;  // the device's bands afterwards
    double volume = 0;       // the volume now (dB)
    // When the file has a preamp: the volume that keeps the user's level with the compensation the new
    // bands need in place of the one the current bands had (headroom::volumeForBands), so a second import
    // of the same file does not lower it again.
    std::optional<double> newVolume;
    double largestDifferenceDb = 0;  // between the file's exact response and the bands'
};

ParametricImport planImport(Document document, const std::vector<Peq>& currentBands, double currentVolume);

}  // namespace dsp_panel::parametric_eq
