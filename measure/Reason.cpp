/*
 * Turns a reason's code and arguments into an English sentence. A constant table holds a wording
 * and a shape for each code and is indexed by the code's numeric value, an order that the compiler
 * checks. englishText takes the row, lets the shape decide how the arguments are arranged and has
 * fillIn put them into the wording. For a missing node it hands over to missingNode instead, which
 * composes the sentence from its parts. Nothing is kept between calls.
 */
#include "measure/Reason.h"

#include <algorithm>
#include <array>

namespace z83::measure {

namespace {

// With the shapes outputs and inputs, `english` is no pattern but the bare noun that missingNode
// builds its sentence around.
struct Wording {
    ReasonCode code;
    ReasonShape shape;
    const char* english;
};

using enum ReasonCode;
using Shape = ReasonShape;
// A row's position is its key, so a new code needs its row at the same place as in the enum. In
// the fileAndLine rows %1 stands for file and line together, which makes the reason's third
// argument %2. The rows holding just "%2" print the failure's words and leave out the path, their
// first argument.
constexpr std::array<Wording, kReasonCodeCount> kWordings{{
    {sampleRateOutOfRange, Shape::plain, "The sample rate must be between 8000 and 384000 Hz; %1 Hz was asked."},
    {levelTooHigh, Shape::plain, "The sweep's level is at most %1 dBFS RMS; %2 dBFS was asked. Choose a lower level."},
    {levelTooLow, Shape::plain, "The sweep's level is at least -80 dBFS RMS; %1 dBFS was asked."},
    {repeatsOutOfRange, Shape::plain, "Between 1 and %1 sweeps can be averaged; %2 were asked."},
    {frequenciesOutOfRange, Shape::plain,
     "The frequencies of interest must run upward from above 0 Hz to below %1 Hz at this sample rate."},
    {recordingTooShort, Shape::plain,
     "The recording (%1 s) is shorter than the signal played (%2 s). Record for the whole signal and its latency."},
    {clipped, Shape::plain,
     "The input clipped (peak %1 dBFS). Lower the input's gain or the sweep's level and measure again."},
    {silent, Shape::plain,
     "Nothing arrives at the input: the recording is silent. Check that the microphone is connected, chosen as the "
     "input and not muted."},
    {noSweepHeard, Shape::plain,
     "No sweep was heard in the recording. Check that the output plays to the speaker that the microphone hears, "
     "that neither is muted, and raise the volume."},
    {samplesLost, Shape::plain,
     "The recording lost samples at %1 s (silence while the sweep played). Close programs that load the computer "
     "or the USB bus, or choose a larger audio buffer, and measure again."},
    {driftTooLarge, Shape::plain,
     "The input's clock runs %1 ppm off the output's (at most %2 ppm can be corrected). Check that the input and "
     "output run at the same sample rate."},
    {driftLostSweep, Shape::plain, "The sweep was lost when correcting the clock drift of %1 ppm. Measure again."},
    {tailMissing, Shape::plain, "The recording does not hold every sweep and its tail (latency %1 s). Record longer."},
    {tooQuiet, Shape::plain,
     "The measurement is too quiet: its signal-to-noise ratio over 100 Hz-10 kHz is %1 dB, %2 dB are needed. Raise "
     "the volume or the sweep's level, bring the microphone closer or quiet the room."},
    {skipped, Shape::plain,
     "The recording skipped at %1 s (samples lost or repeated while the sweep played). Close programs that load "
     "the computer or the USB bus, or choose a larger audio buffer, and measure again."},
    {calibrationTooLarge, Shape::fileAndLine, "%1: the file is larger than a calibration file can be (1 MiB)."},
    {calibrationNotText, Shape::fileAndLine, "%1: the file is not text. Choose the microphone's calibration file."},
    {calibrationEmpty, Shape::fileAndLine,
     "%1: the file holds no frequency and level. Choose the microphone's calibration file."},
    {calibrationBadRow, Shape::fileAndLine,
     "%1: expected a frequency and a level in dB (and perhaps a phase). The file is damaged."},
    {calibrationBadValue, Shape::fileAndLine, "%1: a frequency or level out of range. The file is damaged."},
    {calibrationNotIncreasing, Shape::fileAndLine,
     "%1: the frequency is not above the one before. The file is damaged."},
    {calibrationColumnCount, Shape::fileAndLine,
     "%1: another number of columns than the rows before. The file is damaged."},
    {calibrationCannotOpen, Shape::fileAndLine,
     "%1: the calibration file cannot be opened. Check its name and that it can be read."},
    {calibrationUnreadable, Shape::fileAndLine, "%1: the calibration file cannot be read: %2"},
    {fileNotRegular, Shape::plain, "%2"},
    {fileDenied, Shape::plain, "%2"},
    {fileWriteFailed, Shape::plain, "%2"},
    {noAudioServer, Shape::plain, "Measuring needs the PipeWire audio server; none answers on this desktop"},
    {serverStoppedAnswering, Shape::plain, "The PipeWire audio server stopped answering"},
    {serverWentAway, Shape::plain, "The PipeWire audio server went away: %1"},
    {cancelled, Shape::plain, "The measurement was cancelled"},
    {noSuchOutput, Shape::outputs, "output"},
    {noSuchInput, Shape::inputs, "input"},
    {streamRefused, Shape::plain, "The audio server refused a stream for \"%1\""},
    {linkRefused, Shape::plain, "The audio server refused to link a stream to \"%1\""},
    {outputFailed, Shape::plain, "The output \"%1\" failed: %2"},
    {inputFailed, Shape::plain, "The input \"%1\" failed: %2"},
    {outputSilent, Shape::plain, "The output \"%1\" did not play within %2 s (is it linked to a running device?)"},
    {inputSilent, Shape::plain, "The input \"%1\" did not record within %2 s (is it linked to a running device?)"},
    {soundStopped, Shape::plain, "The sound stopped: no audio came from the input \"%1\" for %2 s"},
    {simulatorSinkRefused, Shape::plain, "The audio server refused the simulator's sink"},
    {simulatorSourceRefused, Shape::plain, "The audio server refused the simulator's source"},
    {moduleNotFound, Shape::plain, "The audio module %1 could not be loaded (not found)."},
    {moduleNotLoaded, Shape::plain, "The audio module %1 could not be loaded: %2"},
    {moduleNoEntryPoint, Shape::plain, "The audio module %1 has no entry point %2."},
    {unexpected, Shape::plain, "%1"},
}};

// The array's size comes from the enum, so a forgotten row does not shorten it: the last element
// is then value-initialized, its code is 0, and the comparison with its index fails. The size is
// counted from `unexpected`, so new codes belong before that one.
constexpr bool inOrder() {
    for (std::size_t i = 0; i < kWordings.size(); ++i)
        if (static_cast<std::size_t>(kWordings[i].code) != i)
            return false;
    return true;
}
static_assert(inOrder(), "one wording for each code, in the order of the codes");

// "The audio server has no output "x"; its outputs are: ..." and its other forms.
std::string missingNode(const Reason& reason, const std::string& kind) {
    // arg() yields an empty string for an argument that was not given, so a reason without
    // arguments reads as the default node with no others: "The audio server has no default output
    // and no other output".
    const std::string wanted = reason.arg(0);
    const std::string others = reason.arg(1);
    std::string text = wanted.empty() ? "The audio server has no default " + kind
                                      : "The audio server has no " + kind + " \"" + wanted + "\"";
    // `others` is one string, inserted as it stands, and the plural is the noun plus "s". With "x"
    // asked and "a, b" there, the text is: The audio server has no output "x"; its outputs are: a,
    // b.
    return text + (others.empty() ? " and no other " + kind : "; its " + kind + "s are: " + others);
}

}  // namespace

// Walks the pattern, not the growing text, which is why inserted arguments are not expanded again.
// A placeholder is "%" and exactly one digit, so "%10" means argument one followed by a "0". There
// is no escape for a literal "%1".
std::string fillIn(std::string_view pattern, const std::vector<std::string>& args) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // At the pattern's last character there is no next one; '\0' fails the digit test, so a
        // trailing "%" is copied like other text.
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next >= '1' && next <= '9') {
            const auto index = static_cast<std::size_t>(next - '1');
            if (index < args.size())
                text += args[index];
            // Steps over the digit even when the argument is missing; otherwise the digit would be
            // left standing in the sentence.
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

// There is no bounds check: `code` must be one of the enumerators, whose values are valid row
// numbers.
ReasonShape shapeOf(ReasonCode code) {
    return kWordings[static_cast<std::size_t>(code)].shape;
}

std::string englishText(const Reason& reason) {
    const Wording& wording = kWordings[static_cast<std::size_t>(reason.code)];
    switch (wording.shape) {
    case Shape::plain:
        return fillIn(wording.english, reason.args);
    case Shape::fileAndLine: {
        std::vector<std::string> args{reason.arg(0)};
        if (const std::string line = reason.arg(1); !line.empty())
            args.front() += ", line " + line;
        // Copies what follows the first two arguments. The std::min stops at the end when there
        // are fewer than two, where begin() + 2 would be outside the vector.
        args.insert(args.end(), reason.args.begin() + std::min<std::ptrdiff_t>(2, std::ssize(reason.args)),
                    reason.args.end());
        return fillIn(wording.english, args);
    }
    case Shape::outputs:
    case Shape::inputs:
        return missingNode(reason, wording.english);
    }
    // Reached only by a shape outside the enum, since each case above returns.
    return fillIn(wording.english, reason.args);
}

}  // namespace z83::measure
