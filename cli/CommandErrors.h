#pragma once

#include <string>

namespace z83::cli {

// A bad command line: the message names the argument (exit 2, before the device is touched).
struct BadArgument {
    std::string message;
};

// A file that could not be read or written, or is not what the command needs (exit 7).
struct FileError {
    std::string message;
};

// A command that failed for a reason of its own, with its exit code.
struct CommandFailure {
    int code;
    std::string message;
};

}  // namespace z83::cli
