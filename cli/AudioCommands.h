#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "cli/Command.h"
#include "measure/Analysis.h"
#include "measure/AudioBackend.h"
#include "measure/Calibration.h"
#include "measure/Smoothing.h"
#include "measure/Sweep.h"

// z83ctl's commands on the desktop's audio server (PipeWire); neither needs the device.
namespace z83::cli {

// `audio-devices`: the outputs and inputs, each with its node name and description, the defaults marked.
Plan audioDevicesCommand(const CommandInput& input);

// `measure --out FILE [...]`: plays a log sweep to an output while recording an input, analyses the
// recording and writes the response as a table; prints the level, SNR, drift and a summary.
Plan measureCommand(const CommandInput& input);

// The sweep a command measures with, as `measure`'s options give it.
struct SweepOptions {
    std::string output, input;  // empty: the desktop's default
    measure::AudioChannel channel = measure::AudioChannel::both;
    measure::SweepLength length = measure::SweepLength::Standard;
    double levelDbfs = measure::kDefaultLevelDbfs;
    int repeats = 1;
    std::optional<measure::Calibration> calibration;
    std::string calibrationName = "none";
};

// Takes one of the sweep's options (--output, --input, --channel, --length, --level, --repeat,
// --calibration) into `options`; false when `option` is none of them. Throws BadArgument or FileError.
bool readSweepOption(const std::string& option, const std::string& value, SweepOptions& options);
// --smoothing's value; throws BadArgument for another word.
measure::Smoothing smoothingOf(const std::string& text);

struct Measured {
    measure::Result result;
    measure::AudioNode output, input;
    std::string sweep;  // the sweep's description
};

// Plays the sweep and analyses the recording, printing the nodes, the sweep, the level, SNR, drift and
// latency as `measure` does; a Ctrl-C stops the sweep. Throws CommandFailure with the exit code of an
// audio fault or a refused measurement.
Measured measureSweep(const SweepOptions& options, std::ostream& out);

}  // namespace z83::cli
