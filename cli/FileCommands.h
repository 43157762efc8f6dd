#pragma once

#include "cli/Command.h"

// The commands that read or write a file: an equaliser file to or from the device, a fit to a target
// curve, a backup of the user presets and its restore.
namespace z83::cli {

Plan importCommand(const CommandInput& input);
Plan exportCommand(const CommandInput& input);
// Prints the fitted bands before the device is touched; with --apply it also sets them.
Plan fitCommand(const CommandInput& input);
Plan backupCommand(const CommandInput& input);
Plan restoreCommand(const CommandInput& input);

}  // namespace z83::cli
