#pragma once

#include "cli/Command.h"

// The commands that move the sound between the device and an equaliser file: the panel's settings XML or a
// parametric text file, imported or exported.
namespace z83::cli {

Plan importCommand(const CommandInput& input);
Plan exportCommand(const CommandInput& input);

}  // namespace z83::cli
