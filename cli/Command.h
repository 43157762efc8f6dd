#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CommandErrors.h"
#include "cli/CommandTarget.h"
#include "cli/Z83Ctl.h"

namespace z83::cli {

// A command line after the global options: the command's name, then its arguments.
using Arguments = std::vector<std::string>;

// A command's work on the device, once it is connected.
using Action = std::function<void(CommandTarget&, std::ostream&)>;

// What a command line asks for, checked against everything but the device before it is touched.
struct Plan {
    // The work on the device; a plan without it was done without the device and ends with `exitCode`.
    Action run{};
    // Once the device confirmed every write.
    Action report{};
    int exitCode = kExitOk;
};

// What a command reads its arguments from; `out` takes what it prints before the device is touched.
struct CommandInput {
    const Arguments& args;
    std::ostream& out;
    const Console& console;
};

// Reads a command's arguments; throws BadArgument or FileError for what it cannot take.
using CommandParser = Plan (*)(const CommandInput& input);

}  // namespace z83::cli
