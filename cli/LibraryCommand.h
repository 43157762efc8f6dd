#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace z83::cli {

// "library search WORDS [--library DIR] [--limit N]": the library's files whose names match WORDS, one
// path (relative to the library) a line, best first. Needs no device. Returns the exit code: kExitOk when
// something matched, kExitNoMatch when nothing did, kExitBadArgument for a bad command line,
// kExitFileError when the library folder does not exist.
int runLibraryCommand(const std::vector<std::string>& command, std::ostream& out, std::ostream& err);

extern const char* const kLibraryHelp;

}  // namespace z83::cli
