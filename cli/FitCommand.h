#pragma once

#include "cli/Command.h"
#include "ui/eqtext/TargetCurveReader.h"
#include "ui/fit/MeasurementCorrection.h"

// The fit of the bands to a target curve, or to a measurement's correction, and what the correction command
// shares with it.
namespace z83::cli {

// Prints the fitted bands before the device is touched; with --apply it also sets them.
Plan fitCommand(const CommandInput& input);

// A table of frequency and gain read whole; throws FileError naming the file and what is wrong.
dsp_panel::target_curve::TargetTable readTable(const std::string& path);
// "20-500": the frequencies a correction may change, each from 10 Hz to 24 kHz, the first below the
// second; throws BadArgument naming `option`.
dsp_panel::target_fit::CorrectionRange rangeFrom(const std::string& option, const std::string& text);

}  // namespace z83::cli
