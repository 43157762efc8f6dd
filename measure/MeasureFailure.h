#pragma once

#include <string>

// Why a measurement was stopped. Each failure carries a message for the user that says what went wrong
// and what to do about it; the code lets a program (z83ctl) pick its exit code.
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
    MeasureError error = MeasureError::BadSettings;
    std::string message;
};

}  // namespace z83::measure
