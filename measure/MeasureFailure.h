#pragma once

#include "measure/Reason.h"

#include <string>
#include <utility>

// Why a measurement was stopped. Each failure carries a reason for the user that says what went wrong
// and what to do about it, with its English text; the error lets a program (z83ctl) pick its exit code.
namespace z83::measure {

enum class MeasureError {
    BadSettings,    // a sweep setting out of range (a level above -3 dBFS, a rate below 8 kHz, ...)
    TooShort,       // the recording ends before the played signal (and its path's latency) does
    Clipped,        // the input reached -0.5 dBFS or more
    TooQuiet,       // nothing arrives, or the SNR over 100 Hz-10 kHz is below 30 dB
    Dropout,        // a run of exact zeros while the sweep plays: the input lost samples
    NoImpulse,      // the markers or the sweep's impulse cannot be found in the recording
    DriftTooLarge,  // the input's clock runs more than 2000 ppm off the output's
};

struct MeasureFailure {
    MeasureFailure(MeasureError error, Reason reason)
        : error(error), reason(std::move(reason)), message(englishText(this->reason)) {}

    MeasureError error;
    Reason reason;
    std::string message;  // the reason in English
};

}  // namespace z83::measure
