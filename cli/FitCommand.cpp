/*
 * Fits equaliser bands to a curve read from a table file, taken either directly as the target or
 * as a measurement whose correction is worked out first. Arguments, files and the fit itself are
 * handled while the plan is built, and the bands and summary are printed then; only --apply yields
 * an action that writes to the device. That action combines the fitted bands with the ones the
 * device has at that moment. The table reader and the range parser also serve the correct command.
 */
#include "cli/FitCommand.h"

#include "cli/AudioCommands.h"
#include "cli/NumberArguments.h"
#include "cli/PanelState.h"
#include "cli/RegularFiles.h"
#include "cli/StateReport.h"
#include "ui/correction/CorrectionLoop.h"
#include "ui/fit/TargetFit.h"
#include "ui/fit/TargetFitReport.h"

#include <optional>
#include <utility>
#include <variant>

namespace z83::cli {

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
    // The search starts at the second character, so a leading minus is not taken for the
    // separator: "20-500" splits into 20 and 500, while "-500" has no dash left and is refused.
    const std::size_t dash = text.find('-', 1);
    if (dash == std::string::npos)
        throw BadArgument{option + " " + text + ": give the lowest and highest frequency, e.g. 20-500"};
    const double low = numberFrom(option, text.substr(0, dash), 10, 24000);
    const double high = numberFrom(option, text.substr(dash + 1), 10, 24000);
    // Equal ends are refused too, as the range would have no width.
    if (low >= high)
        throw BadArgument{option + " " + text + ": the lowest frequency comes first"};
    return {low, high};
}

namespace {

// Reads all arguments before checking them against each other, so the order of the options on the
// command line does not matter. Files are read only after that; the checks that need the table's
// contents follow, and the fit comes last.
FitPlan planFit(const Arguments& args) {
    namespace fit = dsp_panel::target_fit;
    std::string path, targetPath;
    FitPlan plan;
    fit::FitOptions options;
    fit::CorrectionOptions correction;
    // Counted from zero here and from one on the command line; when unset, the table's preselected
    // column is used.
    std::optional<std::size_t> column;
    z83::measure::Smoothing smoothing = dsp_panel::correction::kDefaultSmoothing;
    // correctionControl records that an option shaping a correction was given, even with its
    // default value, so it can be refused where no correction is made.
    bool measurement = false, asTarget = false, correctionControl = false;
    // Moves the caller's index onto the value, so the loop's own step goes past it; an option at
    // the end has no value and is refused.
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
            // The three options share one path: the name picks the limits here and the field that
            // takes the value below.
            const auto [low, high] = arg == "--bass"   ? std::pair{-12.0, 12.0}
                                     : arg == "--tilt" ? std::pair{-3.0, 3.0}
                                                       : std::pair{0.0, 12.0};
            const double value = numberFrom(arg, valueOf(i, "a number"), low, high);
            (arg == "--bass"   ? correction.bassDb
             : arg == "--tilt" ? correction.tiltDbPerOctave
                               : correction.maxBoostDb) = value;
            correctionControl = true;
        } else if (arg == "--bands" || arg == "--column") {
            // 1000 only bounds the number; whether the file has that column is checked once the
            // table is read.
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
    // --target implies --measurement, and must do so before the next check, which refuses
    // --as-target with either.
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
    // A table that looks like a measurement is not silently fitted as a target: the user has to
    // say which it is.
    if (detection.measurement() && !measurement && !asTarget)
        throw BadArgument{"the table is at " + fit::levelText(detection.level) +
                          (detection.namedSpl ? " and its column is named '" + name + "'" : "") +
                          ": a measurement? use --measurement, or --target FILE (--as-target fits it as it is)"};
    // Comes after the detection, so a table that looks like a measurement gets the more telling
    // message first.
    if (!measurement && correctionControl)
        throw BadArgument{
            "--bass, --tilt, --max-boost, --cut-only, --range and --smoothing need a measurement (--measurement or "
            "--target)"};
    if (measurement) {
        if (!targetPath.empty())
            correction.target = dsp_panel::target_curve::curveOf(readTable(targetPath), 0);
        // The third series is only zeros of matching length; the frequencies and levels are all
        // that is used of the result.
        const auto smoothed =
            z83::measure::smooth({curve.frequencies, curve.gains, std::vector<double>(curve.gains.size())}, smoothing);
        const fit::Correction corrected = fit::correctionFor({smoothed.frequencies, smoothed.db}, correction);
        // The fit's boost limit is the one the correction arrived at, not the option's value
        // directly.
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
    // The bands are printed from the plan before the action below takes them by move.
    printFit(plan, input.out);
    if (!plan.apply)
        return {};  // a fit alone needs no device
    return {[fitted = std::move(plan.fitted)](CommandTarget& session, std::ostream&) {
        const auto bands = dsp_panel::target_fit::bandsAfterFit(fitted, panelBands(session.state()));
        // Writes the whole combined list, starting at band 0, not just the fitted bands.
        for (std::size_t i = 0; i < bands.size(); ++i)
            session.setBand(static_cast<int>(i), bands[i]);
    }};
}

}  // namespace z83::cli
