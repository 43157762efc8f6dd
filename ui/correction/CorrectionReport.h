#pragma once

#include "ui/correction/CorrectionLoop.h"

#include <string>
#include <vector>

// What a correction and its verification did, in the same words in the Measure window and in z83ctl:
// the window hands in its catalogue's texts, z83ctl takes the English ones written here.
namespace dsp_panel::correction {

// Templates with %1, %2, ... for the numbers, as the catalogue writes them.
struct CorrectionWords {
    std::string range = "Correction range %1-%2";
    std::string errors = "Error in the range: before RMS %1 dB, largest %2 dB; after correction RMS %3 dB, "
                         "largest %4 dB";
    std::string limited = "Needs up to %1 dB; limited to %2 dB";
    std::string volumeLowered = "Volume %1 dB: lowered %2 dB for the boost";
    std::string volumeKept = "Volume stays at %1 dB";
    std::string verified = "Verified: RMS %1 dB, largest %2 dB in the range; %3 dB closer than before";
    std::string asPredicted = "The verified curve lies within %1 dB of the predicted \"After correction\"";
    std::string notAsPredicted = "The verified curve differs from the predicted \"After correction\" by up to %1 dB";
    std::string notImproving = "This correction would not improve the range (RMS %1 dB after against %2 dB before): "
                               "try a larger largest boost, another range, or measure through a flat EQ";
    std::string refitted = "Improve: refitted from the verification";
    std::string notRefitted = "Improve: a refit would do no better; the correction stays";
    std::string hertz = "%1 Hz";
    std::string kilohertz = "%1 kHz";
};

// "500 Hz", "16 kHz", "2.5 kHz".
std::string frequencyText(double hz, const CorrectionWords& words = {});

// The range, the errors before and after, the boost's limit when it cut, the volume, and that the correction
// would not improve the range when it would not.
std::vector<std::string> correctionLines(const CorrectionResult& result, double volumeBeforeDb,
                                         const CorrectionWords& words = {});
// The residual, how much closer, and whether it lies as predicted.
std::vector<std::string> verificationLines(const Verification& verification, const CorrectionWords& words = {});

}  // namespace dsp_panel::correction
