#pragma once

#include "cli/Command.h"

// The commands that back up the ten user presets to one file and restore them from it, on a link of their own.
namespace z83::cli {

Plan backupCommand(const CommandInput& input);
Plan restoreCommand(const CommandInput& input);

}  // namespace z83::cli
