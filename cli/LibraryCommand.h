#pragma once

#include "cli/Command.h"

namespace z83::cli {

// "library search WORDS [--library DIR] [--limit N]": the library's files whose names match WORDS, one
// path (relative to the library) a line, best first. Needs no device: the plan ends with kExitOk when
// something matched and kExitNoMatch when nothing did; a library folder that does not exist is a FileError.
Plan libraryCommand(const CommandInput& input);

}  // namespace z83::cli
