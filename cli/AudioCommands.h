#pragma once

#include "cli/Command.h"

// z83ctl's commands on the desktop's audio server (PipeWire); neither needs the device.
namespace z83::cli {

// `audio-devices`: the outputs and inputs, each with its node name and description, the defaults marked.
Plan audioDevicesCommand(const CommandInput& input);

// `measure --out FILE [...]`: plays a log sweep to an output while recording an input, analyses the
// recording and writes the response as a table; prints the level, SNR, drift and a summary.
Plan measureCommand(const CommandInput& input);

}  // namespace z83::cli
