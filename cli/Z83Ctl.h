#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace z83::cli {

// The program's exit codes, documented in --help and the README.
enum ExitCode : int {
    kExitOk = 0,
    kExitFailed = 1,          // another port error
    kExitBadArgument = 2,     // the command line names something the program does not know
    kExitNoDevice = 3,        // no serial port that fits the device
    kExitPermission = 4,      // the user may not open the port
    kExitNotAnswering = 5,    // the device did not answer the greeting, a download or a write
    kExitPortBusy = 6,        // another program holds the port
    kExitFileError = 7,       // a file could not be read or written, or is not what the command needs
    kExitCancelled = 8,       // interrupted (Ctrl-C, SIGTERM) or declined; a backup or restore put the device back
    kExitDiffers = 9,         // the device holds or kept other values than it should (named in the message)
    kExitNoMatch = 10,        // a library search found no file
    kExitNoAudioServer = 11,  // no PipeWire server answers
    kExitNoSuchNode = 12,     // the audio output or input named is not there
    kExitClipped = 13,        // the measurement's input clipped
    kExitTooQuiet = 14,       // the measurement's signal-to-noise ratio is too low
    kExitDropout = 15,        // the recording lost samples
    kExitMeasureFailed = 16,  // another reason a measurement stopped (no impulse, clock drift, the audio stopped)
    kExitLeftHalfway = 17,    // the device stopped answering halfway through a backup or restore and was not put
                              // back: the message says where it was left and what to do
};

// Where a command asks its question: standard input, when it is a terminal.
struct Console {
    bool interactive = false;
    std::function<std::optional<std::string>()> readLine;
};

// Runs one z83ctl command line (without the program name): results on `out`, the one-line reason
// of a failure on `err`. Returns the exit code.
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, const Console& console);

}  // namespace z83::cli
