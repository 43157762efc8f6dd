#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Why a measurement, a file of one or the audio server did not do what was asked: a code and the names and
// figures it speaks of, so that each program words it in its own language. z83ctl prints the English text;
// the panel's Measure window maps each code to its catalogue.
namespace z83::measure {

enum class ReasonCode {
    // The sweep's settings.
    sampleRateOutOfRange,   // rate asked
    levelTooHigh,           // highest level, level asked
    levelTooLow,            // level asked
    repeatsOutOfRange,      // most sweeps, sweeps asked
    frequenciesOutOfRange,  // highest frequency
    // The analysis of a recording.
    recordingTooShort,  // recorded seconds, played seconds
    clipped,            // peak dBFS
    silent,
    noSweepHeard,
    samplesLost,     // seconds into the recording
    driftTooLarge,   // ppm, most ppm corrected
    driftLostSweep,  // ppm
    tailMissing,     // latency seconds
    tooQuiet,        // SNR dB, SNR needed dB
    skipped,         // seconds into the recording
    // A microphone's calibration file: the file's name and a line number ("" when none), then the rest.
    calibrationTooLarge,
    calibrationNotText,
    calibrationEmpty,
    calibrationBadRow,
    calibrationBadValue,
    calibrationNotIncreasing,
    calibrationColumnCount,
    calibrationCannotOpen,
    calibrationUnreadable,  // + the system's words
    // A measurement's file: its path, then the English words of the failure.
    fileNotRegular,
    fileDenied,
    fileWriteFailed,
    // The audio server.
    noAudioServer,
    serverStoppedAnswering,
    serverWentAway,  // the server's words
    cancelled,
    noSuchOutput,   // the name asked ("" for the default), the outputs there are ("" when none)
    noSuchInput,    // likewise for inputs
    streamRefused,  // node
    linkRefused,    // node
    outputFailed,   // node, the server's words
    inputFailed,    // node, the server's words
    outputSilent,   // node, seconds waited
    inputSilent,    // node, seconds waited
    soundStopped,   // node, seconds waited
    simulatorSinkRefused,
    simulatorSourceRefused,
    // The audio module the panel loads.
    moduleNotFound,      // file
    moduleNotLoaded,     // file, the loader's words
    moduleNoEntryPoint,  // path, symbol
    // Anything else a job threw.
    unexpected,  // its words
};
inline constexpr std::size_t kReasonCodeCount = static_cast<std::size_t>(ReasonCode::unexpected) + 1;

// How a code's arguments make its text: as they stand; with the first two (a file's name and a line, "" for
// none) folded into the place of the first; or, for a node missing, from the name asked ("" for the default)
// and the nodes there are ("" for none).
enum class ReasonShape { plain, fileAndLine, outputs, inputs };
[[nodiscard]] ReasonShape shapeOf(ReasonCode code);

struct Reason {
    ReasonCode code = ReasonCode::unexpected;
    std::vector<std::string> args;  // in the order the code's comment gives

    // Argument `index`, or nothing when the reason was given fewer.
    [[nodiscard]] std::string arg(std::size_t index) const { return index < args.size() ? args[index] : std::string(); }
};

// The reason in English, as z83ctl prints it.
[[nodiscard]] std::string englishText(const Reason& reason);

// `pattern` with "%1" to "%9" replaced by `args` (missing ones by nothing), each in one pass, so an
// argument holding "%1" stays as it is.
[[nodiscard]] std::string fillIn(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace z83::measure
