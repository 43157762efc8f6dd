#include "cli/BackupCommands.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>

#include <QDateTime>
#include <QDir>

#include <unistd.h>

#include "backup/DeviceBackup.h"
#include "backup/PresetTransfer.h"
#include "backup/RestoreMarker.h"
#include "cli/AudioCommands.h"
#include "cli/Interrupt.h"
#include "cli/NumberArguments.h"
#include "cli/PanelState.h"
#include "cli/StateReport.h"
#include "cli/TransferStop.h"
#include "host/link/SettingsKeys.h"
#include "host/transfer/LinkPresetDevice.h"
#include "ui/correction/CorrectionLoop.h"
#include "ui/eqtext/ParametricEqReader.h"
#include "ui/eqtext/ParametricEqSnap.h"
#include "ui/eqtext/ParametricEqWriter.h"
#include "ui/eqtext/TargetCurveReader.h"
#include "ui/fit/MeasurementCorrection.h"
#include "ui/fit/TargetFit.h"
#include "ui/fit/TargetFitReport.h"
#include "ui/model/PeqPostList.h"
#include "ui/sounds/SnapshotFile.h"
#include "ui/sounds/SoundSnapshot.h"
#include "ui/util/EqFileFormat.h"
#include "ui/util/EqFileReader.h"
#include "ui/util/EqFileWriter.h"
#include "ui/util/NumberText.h"
#include "ui/util/RegularFile.h"

namespace z83::cli {

namespace {

namespace backup = dsp_panel::device_backup;

std::string elementName(const std::optional<int>& band, const std::string& element) {
    return band ? "band " + std::to_string(*band) + " " + element : element;
}

std::string settingsFileRefusal(const dsp_panel::EqFileFailure& failure) {
    if (failure.error == dsp_panel::EqFileRead::NotXml)
        return "not well-formed XML (" + failure.element + ")";
    if (!failure.text && failure.element == dsp_panel::kEqFileRoot)
        return "not an equaliser file of this device";
    const std::string element = elementName(failure.band, failure.element);
    return failure.text ? element + " reads \"" + *failure.text + "\", which is no number this file can hold"
                        : "the file has no " + element;
}

// 32 for 32.0, 0.4 as it is: the panel's notice writes the same digits.
std::string shortest(double value) {
    std::string text = dsp_panel::doubleText(value);
    if (text.ends_with(".0"))
        text.resize(text.size() - 2);
    return text;
}

// What the file's format clamped or skipped, every one of them: a tool's output is read whole.
std::string notesText(const std::vector<dsp_panel::EqFileNote>& notes) {
    std::string text;
    for (const auto& note : notes) {
        text += text.empty() ? "; " : ", ";
        text += note.kind == dsp_panel::EqFileNote::Kind::SkippedBand
                    ? "band index " + note.text + " skipped"
                    : elementName(note.band, note.element) + " " + note.text + " set to " + shortest(note.value);
    }
    return text;
}

// The regular file at `path`, up to `maxBytes`, as the panel reads it: a folder, a pipe, a device or a larger
// file is refused at once.
std::string readRegular(const std::string& path, std::size_t maxBytes) {
    auto read = dsp_panel::regular_file::read(path, maxBytes);
    if (auto* failure = std::get_if<dsp_panel::regular_file::Failure>(&read))
        throw FileError{std::move(failure->message)};
    return std::get<std::string>(std::move(read));
}

// Text files may be tables at full resolution; an XML file is held to the settings file's size.
constexpr auto kMaxTextFileBytes = static_cast<std::size_t>(dsp_panel::target_curve::kMaxTargetFileBytes);
constexpr auto kMaxXmlFileBytes = static_cast<std::size_t>(dsp_panel::eq_file::kMaxFileBytes);

void writeRegular(const std::string& path, std::string_view bytes) {
    if (auto failure = dsp_panel::regular_file::write(path, bytes))
        throw FileError{std::move(failure->message) + "; nothing written"};
}

bool looksLikeXml(std::string_view bytes) {
    const auto start = bytes.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    return start != std::string_view::npos && bytes[start] == '<';
}

std::string parametricFailure(const dsp_panel::parametric_eq::ReadFailure& failure) {
    using dsp_panel::parametric_eq::ReadError;
    switch (failure.error) {
    case ReadError::NotText:
        return "not a text file";
    case ReadError::NoFilters:
        return "no ON filter in the file";
    case ReadError::TooManyFilters:
        return std::to_string(failure.count) + " filters, the device has 31 bands";
    case ReadError::UnsupportedFilter:
        return "line " + std::to_string(failure.line) + ": filter type '" + failure.word + "' is not supported";
    case ReadError::BadNumber:
        return "line " + std::to_string(failure.line) + ": bad number";
    case ReadError::BadValue:
        return "line " + std::to_string(failure.line) + ": value out of range";
    case ReadError::BadLine:
        return "line " + std::to_string(failure.line) + ": not a filter line";
    }
    return "unreadable";
}

}  // namespace

Plan importCommand(const CommandInput& input) {
    const Arguments& args = input.args;
    if (args.size() != 2)
        throw BadArgument{"import needs one FILE"};
    std::string bytes = readRegular(args[1], kMaxTextFileBytes);
    if (looksLikeXml(bytes)) {
        if (bytes.size() > kMaxXmlFileBytes)
            throw FileError{args[1] + " is larger than 1 MiB"};
        // Checked whole before the device is touched.
        const auto planned = dsp_panel::planEqFile(bytes);
        if (const auto* failure = std::get_if<dsp_panel::EqFileFailure>(&planned))
            throw FileError{args[1] + ": " + settingsFileRefusal(*failure)};
        return {[bytes = std::move(bytes), name = args[1],
                 notes = notesText(std::get<dsp_panel::EqFilePlan>(planned).notes)](CommandTarget& session,
                                                                                    std::ostream& out) {
            session.importXml(name, bytes);
            out << "imported " << name << notes << "\n";
        }};
    }
    auto read = dsp_panel::parametric_eq::readParametricEq(bytes);
    if (const auto* failure = std::get_if<dsp_panel::parametric_eq::ReadFailure>(&read))
        throw FileError{args[1] + ": " + parametricFailure(*failure)};
    return {[document = std::get<dsp_panel::parametric_eq::Document>(std::move(read)),
             name = args[1]](CommandTarget& session, std::ostream& out) {
        const auto state = session.state();
        const auto plan = dsp_panel::parametric_eq::planImport(document, panelBands(state), state.volume.value_or(0));
        const std::optional<int> volume =
            plan.newVolume ? std::optional<int>(volumeValue(*plan.newVolume)) : std::nullopt;
        session.importText(name, plan.bands, volume);
        for (std::size_t i = 0; i < plan.bands.size(); ++i)
            out << bandLine(static_cast<int>(i), plan.bands[i]);
        if (volume)
            printVolume(*volume, out);
        out << "largest difference from the file: " << shown(plan.largestDifferenceDb, 2) << " dB\n";
        for (const auto& left : document.unsupported)
            out << "line " << left.line << ": filter type '" << left.type << "' skipped, the bands cannot take it\n";
    }};
}

namespace {

std::string targetFailure(const dsp_panel::target_curve::TargetReadFailure& failure) {
    using dsp_panel::target_curve::TargetReadError;
    const std::string line = "line " + std::to_string(failure.line) + ": ";
    switch (failure.error) {
    case TargetReadError::TooLarge:
        return "larger than 8 MiB";
    case TargetReadError::NotText:
        return "not UTF-8 or UTF-16 text";
    case TargetReadError::Empty:
        return "fewer than two points of frequency and gain";
    case TargetReadError::BadNumber:
        return line + "a number cannot be read";
    case TargetReadError::BadValue:
        return line + "a frequency or gain is out of range";
    case TargetReadError::ColumnCount:
        return line + "not as many fields as the first row";
    case TargetReadError::NotIncreasing:
        return line + "the frequency is not above the one before it";
    case TargetReadError::AmbiguousComma:
        return line + "the commas could separate the columns or be decimal commas (\"20,3,5\"); separate the "
                      "columns with semicolons or tabs, or name them in a header line";
    }
    return "unreadable";
}

// A fit worked out before the device is touched: the bands on the device's ladders and what it did.
struct FitPlan {
    std::vector<dsp_panel::Peq> fitted;
    std::vector<std::string> summary;
    bool apply = false;
};

}  // namespace

dsp_panel::target_curve::TargetTable readTable(const std::string& path) {
    auto read = dsp_panel::target_curve::readTargetFile(readRegular(path, kMaxTextFileBytes));
    if (const auto* failure = std::get_if<dsp_panel::target_curve::TargetReadFailure>(&read))
        throw FileError{path + ": " + targetFailure(*failure)};
    return std::get<dsp_panel::target_curve::TargetTable>(std::move(read));
}

dsp_panel::target_fit::CorrectionRange rangeFrom(const std::string& option, const std::string& text) {
    const std::size_t dash = text.find('-', 1);
    if (dash == std::string::npos)
        throw BadArgument{option + " " + text + ": give the lowest and highest frequency, e.g. 20-500"};
    const double low = numberFrom(option, text.substr(0, dash), 10, 24000);
    const double high = numberFrom(option, text.substr(dash + 1), 10, 24000);
    if (low >= high)
        throw BadArgument{option + " " + text + ": the lowest frequency comes first"};
    return {low, high};
}

namespace {

FitPlan planFit(const Arguments& args) {
    namespace fit = dsp_panel::target_fit;
    std::string path, targetPath;
    FitPlan plan;
    fit::FitOptions options;
    fit::CorrectionOptions correction;
    std::optional<std::size_t> column;
    z83::measure::Smoothing smoothing = dsp_panel::correction::kDefaultSmoothing;
    bool measurement = false, asTarget = false, correctionControl = false;
    const auto valueOf = [&](std::size_t& i, const char* what) -> const std::string& {
        if (i + 1 == args.size())
            throw BadArgument{args[i] + " needs " + what};
        return args[++i];
    };
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--apply") {
            plan.apply = true;
        } else if (arg == "--measurement") {
            measurement = true;
        } else if (arg == "--as-target") {
            asTarget = true;
        } else if (arg == "--cut-only") {
            correction.cutOnly = correctionControl = true;
        } else if (arg == "--target") {
            targetPath = valueOf(i, "a FILE");
        } else if (arg == "--range") {
            correction.range = rangeFrom(arg, valueOf(i, "LO-HI"));
            correctionControl = true;
        } else if (arg == "--smoothing") {
            smoothing = smoothingOf(valueOf(i, "none, 1/N, variable or psychoacoustic"));
            correctionControl = true;
        } else if (arg == "--bass" || arg == "--tilt" || arg == "--max-boost") {
            const auto [low, high] = arg == "--bass"   ? std::pair{-12.0, 12.0}
                                     : arg == "--tilt" ? std::pair{-3.0, 3.0}
                                                       : std::pair{0.0, 12.0};
            const double value = numberFrom(arg, valueOf(i, "a number"), low, high);
            (arg == "--bass"   ? correction.bassDb
             : arg == "--tilt" ? correction.tiltDbPerOctave
                               : correction.maxBoostDb) = value;
            correctionControl = true;
        } else if (arg == "--bands" || arg == "--column") {
            const int value = countUpTo(arg, valueOf(i, "a number"), arg == "--bands" ? fit::kMaxBands : 1000);
            if (arg == "--bands")
                options.bands = value;
            else
                column = static_cast<std::size_t>(value - 1);
        } else if (path.empty()) {
            path = arg;
        } else {
            throw BadArgument{"fit takes one FILE, '" + arg + "' is one too many"};
        }
    }
    if (path.empty())
        throw BadArgument{"fit needs a FILE"};
    measurement = measurement || !targetPath.empty();
    if (asTarget && measurement)
        throw BadArgument{"--as-target excludes --measurement and --target"};
    if (asTarget && correctionControl)
        throw BadArgument{
            "--bass, --tilt, --max-boost, --cut-only, --range and --smoothing shape a measurement's correction, not a "
            "target"};
    const auto table = readTable(path);
    if (column && *column >= table.columns.size())
        throw BadArgument{"--column " + std::to_string(*column + 1) + ": the file has " +
                          std::to_string(table.columns.size()) + " gain column(s)"};
    const std::size_t chosen = column.value_or(table.preselected);
    const auto curve = dsp_panel::target_curve::curveOf(table, chosen);
    const std::string name = chosen < table.names.size() ? table.names[chosen] : "";
    const fit::Detection detection = fit::detect(curve, name);
    if (detection.measurement() && !measurement && !asTarget)
        throw BadArgument{"the table is at " + fit::levelText(detection.level) +
                          (detection.namedSpl ? " and its column is named '" + name + "'" : "") +
                          ": a measurement? use --measurement, or --target FILE (--as-target fits it as it is)"};
    if (!measurement && correctionControl)
        throw BadArgument{
            "--bass, --tilt, --max-boost, --cut-only, --range and --smoothing need a measurement (--measurement or "
            "--target)"};
    if (measurement) {
        if (!targetPath.empty())
            correction.target = dsp_panel::target_curve::curveOf(readTable(targetPath), 0);
        const auto smoothed =
            z83::measure::smooth({curve.frequencies, curve.gains, std::vector<double>(curve.gains.size())}, smoothing);
        const fit::Correction corrected = fit::correctionFor({smoothed.frequencies, smoothed.db}, correction);
        options.maxBoostDb = corrected.limitDb;
        const auto result = fit::fitTarget(corrected.curve, options);
        plan.fitted = result.bands;
        plan.summary = fit::summaryLines(fit::reportOf(result, detection, corrected, !targetPath.empty()));
    } else {
        const auto result = fit::fitTarget(curve, options);
        plan.fitted = result.bands;
        plan.summary = fit::summaryLines(fit::reportOf(result));
    }
    return plan;
}

void printFit(const FitPlan& plan, std::ostream& out) {
    for (std::size_t i = 0; i < plan.fitted.size(); ++i)
        out << bandLine(static_cast<int>(i), plan.fitted[i]);
    for (const auto& line : plan.summary)
        out << line << "\n";
}

}  // namespace

Plan fitCommand(const CommandInput& input) {
    FitPlan plan = planFit(input.args);
    printFit(plan, input.out);
    if (!plan.apply)
        return {};  // a fit alone needs no device
    return {[fitted = std::move(plan.fitted)](CommandTarget& session, std::ostream&) {
        const auto bands = dsp_panel::target_fit::bandsAfterFit(fitted, panelBands(session.state()));
        for (std::size_t i = 0; i < bands.size(); ++i)
            session.setBand(static_cast<int>(i), bands[i]);
    }};
}

namespace {

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && lowercase(text.substr(text.size() - suffix.size())) == suffix;
}

// Keeps the device's sound as the panel's snapshot ("before restore of FILE", "before backup to FILE"), in the
// panel's snapshot folder, so File > History can bring it back; written as the panel writes its own. The panel
// prunes the folder on its next snapshot.
struct KeptSnapshot {
    std::string file;
    std::optional<std::string> problem;  // why it could not be written
};
KeptSnapshot keepSnapshot(const DeviceState& state, dsp_panel::sound_snapshot::Trigger trigger,
                          const std::string& backupPath) {
    namespace snapshots = dsp_panel::sound_snapshot;
    snapshots::Snapshot snapshot;
    snapshot.date = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    snapshot.trigger = trigger;
    snapshot.preset = state.preset.value_or(-1);
    snapshot.subject = std::filesystem::path(backupPath).filename().string();
    snapshot.sound = panelSound(state);
    const QDir folder(dsp_panel::snapshot_file::folderOf(settings::organisation(), settings::application()));
    QString fileName;
    if (const auto failure = dsp_panel::snapshot_file::write(folder.path(), snapshot, fileName))
        return {folder.path().toStdString(), folder.path().toStdString() + ": " + failure->toStdString()};
    return {folder.filePath(fileName).toStdString(), std::nullopt};
}

// The working sound a stopped transfer switched away from: in the snapshot kept before, or in one kept now.
void keepWorkingSound(StoppedTransfer& stopped, std::optional<std::string>& keptBefore, const DeviceState& state,
                      dsp_panel::sound_snapshot::Trigger trigger) {
    if (!keptBefore) {
        KeptSnapshot kept = keepSnapshot(state, trigger, stopped.backupPath);
        if (kept.problem) {
            stopped.snapshotProblem = std::move(kept.problem);
            return;
        }
        keptBefore = std::move(kept.file);
    }
    stopped.snapshot = keptBefore;
}

void exportTo(const std::string& path, CommandTarget& session, std::ostream& out) {
    const auto state = session.state();
    auto sound = panelSound(state);
    std::string text;
    if (endsWith(path, ".txt")) {
        text = dsp_panel::parametric_eq::writeParametricEq(sound.bands);
    } else {
        text = dsp_panel::writeEqFile({state.preset.value_or(-1), sound.bypassed, std::move(sound.bands), sound.volume,
                                       sound.drcdre, sound.compressor, sound.limiter});
    }
    writeRegular(path, text);
    out << "exported " << path << "\n";
}

}  // namespace

Plan exportCommand(const CommandInput& input) {
    const Arguments& args = input.args;
    if (args.size() != 2)
        throw BadArgument{"export needs one FILE"};
    return {[path = args[1]](CommandTarget& session, std::ostream& out) { exportTo(path, session, out); }};
}

namespace {

// Backup and restore switch presets and read them back on a link of their own: through the panel they
// would fight it over the device, so they need the port the panel holds.
DeviceSession& portOf(CommandTarget& target, const std::string& command) {
    if (DeviceSession* session = target.session())
        return *session;
    throw CommandFailure{kExitPortBusy, command + " needs the port, and the panel holds it: quit the panel first"};
}

// What the transfer is doing, on standard error when a person watches it.
backup::TransferHooks transferHooks() {
    backup::TransferHooks hooks;
    hooks.cancelled = [] { return interrupted(); };
    if (isatty(STDERR_FILENO)) {
        hooks.progress = [](const backup::Progress& progress) {
            static constexpr std::array<const char*, 4> verbs{"reading", "writing", "writing back", "back to"};
            if (progress.done < progress.total)
                std::cerr << verbs[static_cast<std::size_t>(progress.step)] << " preset " << presetText(progress.preset)
                          << "\n";
        };
    }
    return hooks;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts)
        text += (text.empty() ? "" : "; ") + part;
    return text;
}

// The end of every transfer: the device where it was, or what differs.
void reportPutBack(const backup::PutBack& putBack, int preset, std::ostream& out) {
    if (!putBack.asItWas)
        throw CommandFailure{kExitDiffers, "the device did not end as it started: " + joined(putBack.differences)};
    out << "back on preset " << presetText(preset) << " with its working sound, as before\n";
}

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

Plan backupCommand(const CommandInput& input) {
    const Arguments& args = input.args;
    if (args.size() != 2)
        throw BadArgument{"backup needs one FILE"};
    // Checked before the device is touched: a folder that cannot take the file fails first.
    const std::string path = args[1];
    if (auto refused = dsp_panel::regular_file::checkDestination(path))
        throw FileError{std::move(refused->message) + "; nothing written"};
    return {[path](CommandTarget& target, std::ostream& out) {
        DeviceSession& session = portOf(target, "backup");
        InterruptGuard guard;
        const DeviceState found = session.state();
        LinkPresetDevice device(session, true);
        backup::BackupResult result = backup::PresetTransfer(device, transferHooks()).backup();
        if (result.ending == backup::Ending::Interrupted) {
            StoppedTransfer stopped{false, path, {}, {}};
            // The device lost its working sound to the first switch: the snapshot is where it is now.
            std::optional<std::string> none;
            if (result.interruption->workingSoundLost)
                keepWorkingSound(stopped, none, found, dsp_panel::sound_snapshot::Trigger::BeforeBackup);
            throw CommandFailure{kExitLeftHalfway, stoppedMessage(*result.interruption, stopped)};
        }
        if (result.ending == backup::Ending::Cancelled) {
            reportPutBack(result.putBack, result.backup.activePreset, out);
            throw CommandFailure{kExitCancelled, "backup cancelled: no file written"};
        }
        if (result.ending == backup::Ending::Refused) {
            reportPutBack(result.putBack, result.backup.activePreset, out);
            throw CommandFailure{kExitDiffers, result.refusal + "; no file written"};
        }
        result.backup.date = utcNow();
        const std::string text = backup::writeBackup(result.backup);
        writeRegular(path, text);
        out << "saved presets 7-16 (Custom1-Custom10) to " << path << "\n";
        reportPutBack(result.putBack, result.backup.activePreset, out);
    }};
}

namespace {

std::string changeText(const backup::PresetChange& change) {
    std::string text = "preset " + presetText(change.preset) + ": " + std::to_string(change.bands) +
                       (change.bands == 1 ? " band differs" : " bands differ");
    if (change.bypass)
        text += ", bypass";
    if (change.dynamics > 0)
        text +=
            ", " + std::to_string(change.dynamics) + (change.dynamics == 1 ? " dynamics value" : " dynamics values");
    return text;
}

std::string outcomeText(const backup::PresetOutcome& outcome, const char* done) {
    using Status = backup::PresetOutcome::Status;
    const std::string preset = "preset " + presetText(outcome.preset) + ": ";
    switch (outcome.status) {
    case Status::Unchanged:
        return preset + "already as in the backup";
    case Status::Verified:
        return preset + done + ", verified";
    case Status::Differs:
        return preset + done + ", differs: " + joined(outcome.differences);
    }
    return preset;
}

bool isYes(std::string answer) {
    answer.erase(0, answer.find_first_not_of(" \t\r"));
    answer.erase(answer.find_last_not_of(" \t\r") + 1);
    answer = lowercase(answer);
    return answer == "y" || answer == "yes";
}

}  // namespace

Plan restoreCommand(const CommandInput& input) {
    const Arguments& args = input.args;
    const Console& console = input.console;
    std::string path;
    std::vector<int> chosen;
    bool yes = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--yes") {
            yes = true;
        } else if (args[i] == "--presets") {
            if (i + 1 == args.size())
                throw BadArgument{"--presets needs a LIST, e.g. 7,9-11"};
            chosen = userPresetList(args[++i]);
        } else if (args[i].starts_with("-")) {
            throw BadArgument{"unknown restore option '" + args[i] + "'"};
        } else if (path.empty()) {
            path = args[i];
        } else {
            throw BadArgument{"restore takes one FILE, '" + args[i] + "' is one too many"};
        }
    }
    if (path.empty())
        throw BadArgument{"restore needs a FILE"};
    if (!yes && !console.interactive)
        throw BadArgument{"restore asks before it writes, and standard input is not a terminal: add --yes"};
    if (chosen.empty()) {
        for (int preset = backup::kFirstUserPreset; preset <= backup::kLastUserPreset; ++preset)
            chosen.push_back(preset);
    }
    auto bytes = dsp_panel::regular_file::read(path, backup::kMaxFileBytes);
    if (auto* failure = std::get_if<dsp_panel::regular_file::Failure>(&bytes)) {
        if (failure->problem == dsp_panel::regular_file::Problem::TooLarge)
            throw FileError{path + ": " + backup::failureText({backup::ReadError::TooLarge, "larger than 1 MiB"})};
        throw FileError{std::move(failure->message)};
    }
    auto read = backup::readBackup(std::get<std::string>(bytes));
    if (const auto* failure = std::get_if<backup::ReadFailure>(&read))
        throw FileError{path + ": " + backup::failureText(*failure)};
    return {[file = std::get<backup::Backup>(std::move(read)), chosen, yes, console, path](CommandTarget& target,
                                                                                           std::ostream& out) {
        DeviceSession& session = portOf(target, "restore");
        InterruptGuard guard;
        // The device as the command found it, kept before anything is written.
        const DeviceState found = session.state();
        // While it writes, a marker says so: a restore killed halfway is told at the next start.
        backup::RestoreMarker marker{
            std::filesystem::path(path).filename().string(), utcNow(), found.preset.value_or(-1), {}, {}};
        const auto saveMarker = [&marker] {
            if (const auto failure = backup::saveRestoreMarker(panelDataFolder(), marker))
                std::cerr << "z83ctl: cannot keep the restore's marker: " << *failure << "\n";
        };
        std::optional<std::string> snapshotFile;
        out << "backup " << path << " of " << file.date << "\n";
        const backup::ConfirmChanges confirm = [&](const std::vector<backup::PresetChange>& changes) {
            out << "will change:\n";
            for (const auto& change : changes)
                out << "  " << changeText(change) << "\n";
            bool go = yes;
            if (!go) {
                out << "write these presets to the device? [y/N] " << std::flush;
                const auto answer = console.readLine();
                go = answer && !interrupted() && isYes(*answer);
            }
            if (go) {
                KeptSnapshot kept = keepSnapshot(found, dsp_panel::sound_snapshot::Trigger::BeforeRestore, path);
                if (kept.problem)
                    throw FileError{"cannot keep a snapshot of the device in " + kept.file + "; nothing written"};
                out << "kept the device's sound as a snapshot: " << kept.file << "\n";
                snapshotFile = std::move(kept.file);
                marker.chosen.clear();
                for (const auto& change : changes)
                    marker.chosen.push_back(change.preset);
                saveMarker();
            }
            return go;
        };
        backup::TransferHooks hooks = transferHooks();
        hooks.saved = [&](const std::vector<int>& written) {
            marker.written = written;
            saveMarker();
        };
        LinkPresetDevice device(session, true);
        const auto result = backup::PresetTransfer(device, hooks).restore(file, chosen, confirm);
        if (result.ending == backup::Ending::Interrupted) {
            StoppedTransfer stopped{true, path, {}, {}};
            if (result.interruption->workingSoundLost)
                keepWorkingSound(stopped, snapshotFile, found, dsp_panel::sound_snapshot::Trigger::BeforeRestore);
            throw CommandFailure{kExitLeftHalfway, stoppedMessage(*result.interruption, stopped)};
        }
        backup::removeRestoreMarker(panelDataFolder());
        if (result.ending == backup::Ending::Done && result.changes.empty())
            out << "every chosen preset is already as in the backup\n";
        for (const auto& outcome : result.presets) {
            if (outcome.status != backup::PresetOutcome::Status::Unchanged || result.ending == backup::Ending::Done)
                out << outcomeText(outcome, "restored") << "\n";
        }
        for (const auto& outcome : result.rolledBack)
            out << outcomeText(outcome, "written back as it was") << "\n";
        const int active = session.state().preset.value_or(-1);
        reportPutBack(result.putBack, active, out);
        if (result.ending == backup::Ending::Declined)
            throw CommandFailure{kExitCancelled, "nothing written"};
        if (result.ending == backup::Ending::Cancelled)
            throw CommandFailure{kExitCancelled, result.rolledBack.empty()
                                                     ? "restore cancelled before any preset was written"
                                                     : "restore cancelled: the presets restored so far were written "
                                                       "back as they were"};
        const auto differs = std::count_if(result.presets.begin(), result.presets.end(), [](const auto& outcome) {
            return outcome.status == backup::PresetOutcome::Status::Differs;
        });
        if (differs > 0)
            throw CommandFailure{kExitDiffers,
                                 std::to_string(differs) + " preset(s) read back differently from the backup"};
    }};
}

}  // namespace z83::cli
