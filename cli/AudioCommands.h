#pragma once

#include "cli/Command.h"

// z83ctl's commands on the desktop's audio server (PipeWire); neither needs the device.
namespace z83::cli {

// `audio-devices`: the outputs and inputs, each with its node name and description, the defaults marked.
Plan audioDevicesCommand(const CommandInput& input);

}  // namespace z83::cli
