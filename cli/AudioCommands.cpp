/*
 * Lists the audio server's outputs and inputs, and measures a response by playing a sweep on one
 * while recording the other. A measurement takes three steps: the arguments are read and checked
 * into MeasureOptions, measureSweep plans, plays, records and analyses, and measureOnce smooths
 * the response and writes the files. Both commands do their work before they return, so their Plan
 * carries just an exit code. Problems leave as exceptions: BadArgument and FileError for arguments
 * and files, CommandFailure for what the audio server or the analysis reported, with the exit code
 * picked by the two exitCodeOf overloads.
 */
#include "cli/AudioCommands.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <thread>
#include <variant>

#include "cli/Interrupt.h"
#include "cli/NumberArguments.h"
#include "cli/OptionReader.h"
#include "measure/Analysis.h"
#include "measure/Calibration.h"
#include "measure/MeasurementFile.h"
#include "measure/Smoothing.h"
#include "measure/Sweep.h"
#include "measure/Texts.h"
#include "measure/pipewire/PipeWireBackend.h"

namespace z83::cli {

namespace {

using measure::AudioChannel;
using measure::AudioError;
using measure::AudioNode;
using measure::texts::number;

// The frequencies of interest; the sweep runs from half the lowest to twice the highest.
constexpr double kLowestHz = 20;
// Both bounds also filter the summary, whose heading spells out 20 Hz-20 kHz as text and has to be
// changed along with them.
constexpr double kHighestHz = 20000;
// The lowest level a measurement may be asked for: anything quieter drowns in any room's noise.
constexpr double kLowestLevelDbfs = -60;
// How often a Ctrl-C is looked for while the sweep plays.
constexpr auto kInterruptPoll = std::chrono::milliseconds(20);

// There is no default label, so a compiler that checks enum switches can point out a Kind added
// later; until it has a case it ends in the general code at the bottom, as stopped does.
int exitCodeOf(AudioError::Kind kind) {
    switch (kind) {
    case AudioError::Kind::noServer:
        return kExitNoAudioServer;
    case AudioError::Kind::noSuchNode:
        return kExitNoSuchNode;
    case AudioError::Kind::cancelled:
        return kExitCancelled;
    case AudioError::Kind::stopped:
        break;
    }
    return kExitMeasureFailed;
}

std::string channelsText(int channels) {
    switch (channels) {
    case 0:
        return "";
    case 1:
        return "mono";
    case 2:
        return "stereo";
    default:
        return std::to_string(channels) + " ch";
    }
}

// One node a line: "*" before the default, then the name, the channels and the description in columns.
void printNodes(const char* heading, const std::vector<AudioNode>& nodes, std::ostream& out) {
    out << heading << ":\n";
    if (nodes.empty()) {
        out << "  (none)\n";
        return;
    }
    // The widths are found in a pass of their own, since the first line can be padded only once
    // the longest entry is known.
    std::size_t nameWidth = 0;
    std::size_t channelsWidth = 0;
    for (const AudioNode& node : nodes) {
        nameWidth = std::max(nameWidth, node.name.size());
        channelsWidth = std::max(channelsWidth, channelsText(node.channels).size());
    }
    // Needs width to be at least the text's size, or the unsigned subtraction wraps to a huge
    // count; the maxima above ensure it. The 2 is the gap between columns: "mono" in a width of 6
    // gets 6 - 4 + 2 = 4 spaces.
    const auto padded = [](const std::string& text, std::size_t width) {
        return text + std::string(width - text.size() + 2, ' ');
    };
    for (const AudioNode& node : nodes)
        out << (node.isDefault ? "* " : "  ") << padded(node.name, nameWidth)
            << padded(channelsText(node.channels), channelsWidth) << node.description << "\n";
}

// What `measure` was asked for, read before anything plays.
struct MeasureOptions {
    std::filesystem::path out;
    std::filesystem::path impulseWav;
    SweepOptions sweep;
    measure::Smoothing smoothing;
};

std::filesystem::path pathOf(const std::string& text) {
    return {std::u8string(text.begin(), text.end())};
}

// A file is written where its folder already is: a typo in the folder is found before the sweep plays.
void checkFolder(const std::filesystem::path& file, const std::string& option) {
    // A bare file name such as table.txt has an empty parent, which is no directory to the check
    // below; "." stands for the current folder.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw FileError{option + ": no folder " + folder.string()};
}

AudioChannel channelOf(const std::string& text) {
    static constexpr std::array<std::pair<std::string_view, AudioChannel>, 3> kChannels{
        {{"left", AudioChannel::left}, {"right", AudioChannel::right}, {"both", AudioChannel::both}}};
    for (const auto& [name, channel] : kChannels) {
        if (lowercase(text) == name)
            return channel;
    }
    throw BadArgument{"--channel is one of left, right, both, not '" + text + "'"};
}

MeasureOptions measureOptions(const Arguments& args) {
    MeasureOptions options;
    readOptions(args, [&](const std::string& option, const std::string& value) {
        if (readSweepOption(option, value, options.sweep))
            return true;
        if (option == "--out")
            options.out = pathOf(value);
        else if (option == "--ir")
            options.impulseWav = pathOf(value);
        else if (option == "--smoothing")
            options.smoothing = smoothingOf(value);
        else
            return false;
        return true;
    });
    // Checked after the whole line is read, as the options may come in any order. An empty value
    // for --out counts as missing too.
    if (options.out.empty())
        throw BadArgument{"measure needs --out FILE, the table to write"};
    checkFolder(options.out, "--out");
    if (!options.impulseWav.empty())
        checkFolder(options.impulseWav, "--ir");
    return options;
}

int exitCodeOf(measure::MeasureError error) {
    switch (error) {
    case measure::MeasureError::Clipped:
        return kExitClipped;
    case measure::MeasureError::TooQuiet:
        return kExitTooQuiet;
    case measure::MeasureError::Dropout:
        return kExitDropout;
    case measure::MeasureError::BadSettings:
        return kExitBadArgument;
    case measure::MeasureError::TooShort:
    case measure::MeasureError::NoImpulse:
    case measure::MeasureError::DriftTooLarge:
        break;
    }
    return kExitMeasureFailed;
}

std::string nodeText(const AudioNode& node) {
    return node.name + " (" + node.description + ")";
}

std::string isoDate() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text.data();
}

std::string frequencyText(double hz) {
    return hz >= 1000 ? number(hz / 1000, 1) + " kHz" : number(hz, 0) + " Hz";
}

// The response's lowest and highest level over the frequencies of interest.
void printSummary(const measure::Curve& curve, bool absolute, std::ostream& out) {
    // Indexes and not levels, so that the frequency of each extreme can be looked up as well. The
    // strict comparisons keep the first of several equal levels.
    std::optional<std::size_t> lowest, highest;
    for (std::size_t i = 0; i < curve.frequencies.size(); ++i) {
        if (curve.frequencies[i] < kLowestHz || curve.frequencies[i] > kHighestHz)
            continue;
        if (!lowest || curve.db[i] < curve.db[*lowest])
            lowest = i;
        if (!highest || curve.db[i] > curve.db[*highest])
            highest = i;
    }
    // The first point in range sets both indexes, so testing one covers both. A curve with no
    // point in range prints no summary.
    if (!lowest)
        return;
    const char* unit = absolute ? " dB SPL" : " dBFS";
    out << "response (20 Hz-20 kHz): " << number(curve.db[*lowest], 1) << " to " << number(curve.db[*highest], 1)
        << unit << ", lowest at " << frequencyText(curve.frequencies[*lowest]) << ", highest at "
        << frequencyText(curve.frequencies[*highest]) << "\n";
}

// Plays and records; a Ctrl-C stops the sweep at once.
measure::Recording playAndRecord(measure::AudioBackend& backend, const measure::PlayRecordRequest& request) {
    // The order of these three matters: they are destroyed in reverse, so the watcher is joined
    // before the stop source it refers to and the interrupt guard go away.
    const InterruptGuard guard;
    std::stop_source stop;
    // Two stop signals meet here: `done` is the thread's own and ends the watching, while `stop`
    // is the one whose token the backend gets and ends the sweep.
    std::jthread watcher([&stop](const std::stop_token& done) {
        while (!done.stop_requested()) {
            if (interrupted()) {
                stop.request_stop();
                return;
            }
            std::this_thread::sleep_for(kInterruptPoll);
        }
    });
    // When this returns or throws, the jthread's destructor asks the watcher to stop and joins it,
    // which can add about one poll of 20 ms.
    return backend.playAndRecord(request, stop.get_token());
}

int measureOnce(const MeasureOptions& options, std::ostream& out) {
    const Measured measured = measureSweep(options.sweep, out);
    const measure::Result& result = measured.result;
    // The smoothing applies to the curve alone: the summary and the table show it, while the
    // impulse response is written as the analysis gave it.
    const measure::Curve curve = measure::smooth(result.response, options.smoothing);
    printSummary(curve, result.absolute, out);
    measure::MeasurementInfo info;
    info.output = nodeText(measured.output);
    info.input = nodeText(measured.input);
    info.sweep = measured.sweep;
    info.calibration = options.sweep.calibrationName;
    info.date = isoDate();
    info.smoothing = measure::smoothingName(options.smoothing);
    info.absolute = result.absolute;
    // The table goes first, so a failed impulse file leaves a finished table behind although the
    // command ends in FileError.
    if (const auto error = measure::writeMeasurementTable(options.out, curve, info))
        throw FileError{measure::englishText(*error)};
    out << "written: " << options.out.string() << "\n";
    if (!options.impulseWav.empty()) {
        if (const auto error = measure::writeImpulseWav(options.impulseWav, result.impulse, result.sampleRate))
            throw FileError{measure::englishText(*error)};
        out << "impulse response: " << options.impulseWav.string() << "\n";
    }
    return kExitOk;
}

}  // namespace

measure::Smoothing smoothingOf(const std::string& text) {
    const auto smoothing = measure::parseSmoothing(lowercase(text));
    if (!smoothing)
        throw BadArgument{"--smoothing is none, 1/N (N = 1, 2, 3, 6, 12, 24, 48), variable or psychoacoustic, not '" +
                          text + "'"};
    return *smoothing;
}

// False means an option that is not the sweep's, which lets a caller try its own; a known option
// with a bad value throws instead. A later call with the same option overwrites the earlier value.
bool readSweepOption(const std::string& option, const std::string& value, SweepOptions& options) {
    if (option == "--output") {
        options.output = value;
    } else if (option == "--input") {
        options.input = value;
    } else if (option == "--channel") {
        options.channel = channelOf(value);
    } else if (option == "--length") {
        const auto length = measure::parseSweepLength(lowercase(value));
        if (!length)
            throw BadArgument{"--length is one of quick, standard, long, not '" + value + "'"};
        options.length = *length;
    } else if (option == "--level") {
        options.levelDbfs = numberFrom(option, value, kLowestLevelDbfs, measure::kHighestLevelDbfs);
    } else if (option == "--repeat") {
        options.repeats = countUpTo(option, value, measure::kMaxRepeats);
    } else if (option == "--calibration") {
        // Loaded while the options are read, so a file that is refused ends `measure` before any
        // sound is played.
        auto loaded = measure::loadCalibration(pathOf(value));
        if (const auto* refused = std::get_if<measure::Reason>(&loaded))
            throw FileError{measure::englishText(*refused)};
        options.calibration = std::get<measure::Calibration>(std::move(loaded));
        // Keeps the last part of the path: mics/desk.txt becomes desk.txt. It goes into the
        // table's information in place of "none".
        options.calibrationName = pathOf(value).filename().string();
    } else {
        return false;
    }
    return true;
}

Measured measureSweep(const SweepOptions& options, std::ostream& out) {
    try {
        measure::PipeWireBackend backend;
        measure::SweepSettings settings;
        settings.sampleRate = backend.rate();
        settings.length = options.length;
        settings.levelDbfs = options.levelDbfs;
        settings.lowestHz = kLowestHz;
        settings.highestHz = kHighestHz;
        settings.repeats = options.repeats;
        auto planned = measure::planSweep(settings);
        if (const auto* failure = std::get_if<measure::MeasureFailure>(&planned))
            throw CommandFailure{exitCodeOf(failure->error), failure->message};
        const auto& plan = std::get<measure::SweepPlan>(planned);

        measure::PlayRecordRequest request;
        request.output = options.output;
        request.input = options.input;
        request.channel = options.channel;
        request.rate = settings.sampleRate;
        request.signal = plan.signal;
        // Recording goes on after the signal by this many frames. The min keeps the unsigned
        // difference from wrapping: 100 samples to record with a signal of 80 leave 20, and 80
        // with a signal of 100 leave 80 - 80 = 0.
        request.tailFrames = plan.recordSamples - std::min(plan.recordSamples, plan.signal.size());
        const measure::Recording recording = playAndRecord(backend, request);
        // Printed from the recording, since the options may have left the names empty and the
        // recording holds the nodes that were used.
        out << "output: " << nodeText(recording.output) << "\n"
            << "input: " << nodeText(recording.input) << "\n"
            << "sweep: " << measure::describeSweep(plan) << " at " << settings.sampleRate << " Hz\n";

        measure::AnalysisOptions analysis;
        // Points into the caller's options without owning anything; null means no calibration was
        // given.
        analysis.calibration = options.calibration ? &*options.calibration : nullptr;
        auto analysed = measure::analyse(plan, recording.samples, analysis);
        if (const auto* failure = std::get_if<measure::MeasureFailure>(&analysed))
            throw CommandFailure{exitCodeOf(failure->error), failure->message};
        // The result is moved out of `analysed`, so it is read through `measured` from here on.
        Measured measured{std::get<measure::Result>(std::move(analysed)), recording.output, recording.input,
                          measure::describeSweep(plan)};
        const measure::Result& result = measured.result;
        out << "level: peak " << number(result.peakDbfs, 1) << " dBFS at the input\n"
            << "SNR: " << number(result.bandSnrDb, 1) << " dB (100 Hz-10 kHz)\n"
            << "drift: " << number(result.driftPpm, 1) << " ppm" << (result.driftCorrected ? " (corrected)" : "")
            << "\n"
            << "latency: " << number(result.latencySeconds * 1000, 1) << " ms\n";
        return measured;
    } catch (const AudioError& error) {
        throw CommandFailure{exitCodeOf(error.kind()), error.what()};
    }
}

Plan measureCommand(const CommandInput& input) {
    const MeasureOptions options = measureOptions(input.args);
    return {.exitCode = measureOnce(options, input.out)};
}

Plan audioDevicesCommand(const CommandInput& input) {
    // The first argument is the command's own name, so one entry means nothing extra was typed.
    if (input.args.size() != 1)
        throw BadArgument{"unexpected argument '" + input.args[1] + "'"};
    measure::AudioNodes nodes;
    try {
        nodes = measure::PipeWireBackend().nodes();
    } catch (const AudioError& error) {
        throw CommandFailure{exitCodeOf(error.kind()), error.what()};
    }
    printNodes("Outputs", nodes.outputs, input.out);
    printNodes("Inputs", nodes.inputs, input.out);
    input.out << "(* the default)\n";
    return {.exitCode = kExitOk};
}

}  // namespace z83::cli
