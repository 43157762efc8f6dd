/*
 * Measures the sound through the device with a sweep, works out equaliser bands and a volume that
 * correct it and writes them, optionally checking the outcome with further sweeps. Options are
 * parsed while the plan is built, so a bad one is refused before the device is touched; sweeps and
 * writes run later, in the plan's action. One request carries the measurement, the current bands
 * and the volume into the fit and the refit. A sweep measures whatever the device is playing, so
 * writes are confirmed before the next one starts.
 */
#include "cli/CorrectCommand.h"

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "cli/AudioCommands.h"
#include "cli/FitCommand.h"
#include "cli/NumberArguments.h"
#include "cli/OptionReader.h"
#include "cli/PanelState.h"
#include "cli/StateReport.h"
#include "ui/correction/CorrectionLoop.h"
#include "ui/correction/CorrectionReport.h"
#include "ui/eqtext/ParametricEqWriter.h"
#include "ui/fit/TargetFitReport.h"

namespace z83::cli {

namespace {

namespace correction = dsp_panel::correction;

struct CorrectOptions {
    SweepOptions sweep;
    correction::CorrectionRequest request;
    bool verify = false;
    bool improve = false;
};

// A preset's name is tried first, in any letter case; other text must be a LO-HI pair.
dsp_panel::target_fit::CorrectionRange correctionRange(const std::string& text) {
    if (const auto* preset = correction::rangePreset(lowercase(text)))
        return preset->range;
    return rangeFrom("--range", text);
}

CorrectOptions correctOptions(const Arguments& args) {
    CorrectOptions options;
    auto& correctionOptions = options.request.options;
    // Tries the sweep's own options first, then the correction's; false says that neither knows
    // the option.
    const auto value = [&](const std::string& option, const std::string& text) {
        if (readSweepOption(option, text, options.sweep))
            return true;
        if (option == "--range")
            correctionOptions.range = correctionRange(text);
        else if (option == "--target")
            correctionOptions.target = dsp_panel::target_curve::curveOf(readTable(text), 0);
        else if (option == "--max-boost")
            correctionOptions.maxBoostDb = numberFrom(option, text, 0, 12);
        else if (option == "--bass")
            correctionOptions.bassDb = numberFrom(option, text, -12, 12);
        else if (option == "--tilt")
            correctionOptions.tiltDbPerOctave = numberFrom(option, text, -3, 3);
        else if (option == "--smoothing")
            options.request.smoothing = smoothingOf(text);
        else
            return false;
        return true;
    };
    readOptions(
        args, value,
        {{"--verify", &options.verify}, {"--improve", &options.improve}, {"--cut-only", &correctionOptions.cutOnly}});
    if (options.sweep.output.empty() || options.sweep.input.empty())
        throw BadArgument{"correct needs --output NODE and --input NODE, the path through the device "
                          "(z83ctl audio-devices lists them)"};
    // A refit starts from the verification's measurement, so --improve alone turns --verify on.
    options.verify = options.verify || options.improve;
    return options;
}

void printLines(const std::vector<std::string>& lines, std::ostream& out) {
    for (const auto& line : lines)
        out << line << "\n";
}

// The correction's bands and volume as one set of writes, waited for: the next sweep must hear them.
// They go as an import of their own parametric file, so through the panel they are one step of its
// history (Undo takes the whole correction back); the file holds the bands as they are, on the ladders.
void apply(const correction::CorrectionResult& result, bool bypassOff, CommandTarget& session, std::ostream& out) {
    // The folder and its file are deleted when this object goes out of scope. The panel reads the
    // file itself, so the folder must outlive the settle() below.
    const QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("correction.txt")).toStdString();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // The flush comes before the last check, so a failed write shows up here and another process
    // finds the text complete.
    if (!folder.isValid() || !file || !(file << dsp_panel::parametric_eq::writeParametricEq(result.bands)) ||
        !file.flush())
        throw FileError{"cannot write the correction's bands to " + path};
    if (bypassOff)
        session.setBypass(false);
    // The volume goes as the device's value, in half dB steps from -120 dB: -6 dB is 228.
    session.importText(path, result.bands, volumeValue(result.volumeDb));
    if (const auto problem = session.settle())
        throw *problem;
    for (std::size_t i = 0; i < result.bands.size(); ++i)
        out << bandLine(static_cast<int>(i), result.bands[i]);
    printVolume(volumeValue(result.volumeDb), out);
}

// Compares with the request's own smoothing, and leaves the new response in `measured`, which the
// refit takes as its input.
correction::Verification verifyOnce(const CorrectOptions& options, const correction::CorrectionResult& applied,
                                    z83::measure::Curve& measured, std::ostream& out) {
    out << "measuring again to verify\n";
    measured = measureSweep(options.sweep, out).result.response;
    const auto verification = correction::verify(applied, measured, options.request.smoothing);
    printLines(correction::verificationLines(verification), out);
    return verification;
}

// Takes the options by value because it completes their request with the device's state and the
// measurement; the plan's copy stays as parsed.
void correctOnDevice(CorrectOptions options, CommandTarget& session, std::ostream& out) {
    const auto state = session.state();
    // A bypassed EQ was not heard; the correction turns it on, starting from bands heard as flat, so the
    // volume is never raised for bands that were not playing.
    const bool bypassed = state.bypassed.value_or(false);
    auto& request = options.request;
    request.currentBands = panelBands(state);
    if (bypassed) {
        for (auto& band : request.currentBands)
            band.gain = 0;
    }
    // Copied after the gains were zeroed, so the fit is told the bands as the sweep hears them,
    // not as the device stores them.
    request.heardThrough = request.currentBands;
    request.volumeDb = state.volume.value_or(0);

    request.measured = measureSweep(options.sweep, out).result.response;
    const correction::CorrectionResult result = correction::correct(request);
    printLines(correction::correctionLines(result, request.volumeDb), out);
    if (!result.improves()) {
        out << "nothing was written\n";
        return;
    }
    if (bypassed)
        out << "bypass: off, so the correction is heard\n";
    apply(result, bypassed, session, out);
    if (!options.verify)
        return;

    z83::measure::Curve verified;
    const auto first = verifyOnce(options, result, verified, out);
    if (!options.improve)
        return;
    const correction::Improvement improvement = correction::improve(request, result, verified);
    if (!improvement.refitted) {
        out << correction::CorrectionWords{}.notRefitted << "\n";
        return;
    }
    out << correction::CorrectionWords{}.refitted << "\n";
    // The volume to compare with is now the first correction's, no longer the one in the request.
    printLines(correction::correctionLines(improvement.result, result.volumeDb), out);
    // Bypass needs no second write: the first apply() already turned it off if it was on.
    apply(improvement.result, false, session, out);
    const auto second = verifyOnce(options, improvement.result, verified, out);
    // An equal or lower RMS keeps the refit. With 1.25 dB after the first correction, a second
    // result of 1.31 dB writes the first one back, while 1.25 dB or 1.20 dB stays.
    if (second.residual.rmsDb > first.residual.rmsDb) {
        out << "the refit measured worse (RMS " << dsp_panel::target_fit::fixed(second.residual.rmsDb, 2)
            << " dB against " << dsp_panel::target_fit::fixed(first.residual.rmsDb, 2)
            << " dB): the first correction is back\n";
        apply(result, false, session, out);
    }
}

}  // namespace

Plan correctCommand(const CommandInput& input) {
    return {[options = correctOptions(input.args)](CommandTarget& session, std::ostream& out) {
        correctOnDevice(options, session, out);
    }};
}

}  // namespace z83::cli
