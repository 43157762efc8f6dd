/*
 * Parses a microphone's calibration text into parallel columns and turns those into corrections
 * for measured levels and phases. loadCalibration reads the bytes and hands them to
 * readCalibration, which tries each line as a sensitivity header, then a comment, then a row, and
 * stops at the first fault. The row checks establish what the interpolation relies on: at least
 * one frequency, all above 0 and strictly increasing. Failures travel as an error with a line
 * number until calibrationReason words them for the user.
 */
#include "measure/Calibration.h"

#include "ui/util/RegularFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace z83::measure {

namespace {

constexpr double kMaxFrequencyHz = 1e6;
// Bounds both a row's deviation and the Sens Factor.
constexpr double kMaxDeviationDb = 100;
constexpr double kUsbMicrophoneReferenceDbfs = -18;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isSeparator(char c) {
    return isBlank(c) || c == ',' || c == ';';
}

// Quotes go along with the blanks, so a line exported as one quoted cell reads like a bare one.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (isBlank(text.front()) || text.front() == '"'))
        text.remove_prefix(1);
    while (!text.empty() && (isBlank(text.back()) || text.back() == '"' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// A number at the start of `text` ("-.8643", "1e3", "+2"), with what follows it.
std::optional<double> leadingNumber(std::string_view& text) {
    // Works on a copy: `text` moves on only when a number was read, so a caller can try something
    // else after a failure.
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // from_chars takes neither a "+" nor ".5"; a leading point gets its zero.
    std::string buffer;
    if (!digits.empty() && digits.front() == '.')
        buffer = "0";
    // A field with more than 64 characters of digits leaves the surplus behind, and wholeNumber
    // then refuses it.
    const std::size_t length = std::min<std::size_t>(digits.size(), 64);
    buffer.append(digits.substr(0, length));
    double value = 0;
    const auto [end, error] = std::from_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // from_chars also accepts "inf" and "nan", which no column may hold. An empty text fails here
    // too, before front() is called below.
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    // The zero put in front is not part of the text. For "-.8643dB" the buffer is "0.8643dB" and 6
    // characters are parsed, so 5 are taken from ".8643dB" and "dB" is left.
    const auto used = static_cast<std::size_t>(end - buffer.data()) - (digits.front() == '.' ? 1 : 0);
    text = digits.substr(used);
    return negative ? -value : value;
}

// A run of separators counts as one, so "20, -1.5" and "20;;-1.5" both give two fields; an empty
// field is not kept. The views point into `line`.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSeparator(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !isSeparator(line[i]))
            ++i;
        if (i > start)
            out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Refuses a number with anything after it, such as "12dB", which leadingNumber alone would accept
// as 12.
std::optional<double> wholeNumber(std::string_view field) {
    auto rest = field;
    auto value = leadingNumber(rest);
    if (!value || !rest.empty())
        return std::nullopt;
    return value;
}

// "... Sens Factor =-.8643dB, SERNO: 7001234 ..."
bool readSensFactor(std::string_view line, Calibration& calibration) {
    const auto at = line.find("Sens Factor");
    if (at == std::string_view::npos)
        return false;
    auto rest = line.substr(at + 11);
    while (!rest.empty() && (isBlank(rest.front()) || rest.front() == '='))
        rest.remove_prefix(1);
    const auto factor = leadingNumber(rest);
    // An unusable factor leaves the calibration untouched, and the line is then tried as a
    // comment, a row or header words.
    if (!factor || std::abs(*factor) > kMaxDeviationDb)
        return false;
    // A factor of -.8643 gives -18.8643 dBFS. A later sensitivity line of either form replaces
    // this value.
    calibration.sensitivityDbfs = kUsbMicrophoneReferenceDbfs + *factor;
    if (const auto serial = line.find("SERNO:"); serial != std::string_view::npos) {
        auto value = trimmed(line.substr(serial + 6));
        // The serial ends at a comma, blank or quote, or at the end of the line when none follows.
        value = value.substr(0, std::min(value.find_first_of(", \t\""), value.size()));
        calibration.serial = std::string(value);
    }
    return true;
}

// "*1000Hz -38.6"
bool readReferenceLevel(std::string_view line, Calibration& calibration) {
    if (line.empty() || line.front() != '*')
        return false;
    auto rest = line.substr(1);
    const auto frequency = leadingNumber(rest);
    // For "*1000Hz -38.6" the number read is 1000 and `rest` begins with "Hz". The frequency only
    // identifies the form and is not kept.
    if (!frequency || rest.size() < 2 || (rest[0] != 'H' && rest[0] != 'h') || (rest[1] != 'z' && rest[1] != 'Z'))
        return false;
    rest.remove_prefix(2);
    while (!rest.empty() && isSeparator(rest.front()))
        rest.remove_prefix(1);
    const auto level = leadingNumber(rest);
    // Words after the level, or a level beyond 200 dB, make this an ordinary comment and not an
    // error.
    if (!level || !trimmed(rest).empty() || std::abs(*level) > 200)
        return false;
    calibration.sensitivityDbfs = *level;
    return true;
}

bool isComment(std::string_view line) {
    return line.starts_with('*') || line.starts_with('#') || line.starts_with("//") || line.starts_with(';');
}

// Parses a copy, since leadingNumber would advance the line that fields still has to split.
bool startsWithNumber(std::string_view line) {
    auto rest = line;
    return leadingNumber(rest).has_value();
}

// Needs a non-empty table with strictly increasing frequencies above 0, and as many values as
// frequencies.
double interpolated(const std::vector<double>& frequencies, const std::vector<double>& values, double frequency) {
    if (frequency <= frequencies.front())
        return values.front();
    if (frequency >= frequencies.back())
        return values.back();
    // With both ends handled above, `upper` lies between 1 and the last index, so `upper - 1` is
    // valid.
    const auto upper = static_cast<std::size_t>(std::upper_bound(frequencies.begin(), frequencies.end(), frequency) -
                                                frequencies.begin());
    // The position between the neighbours on a log scale: between 100 Hz and 10000 Hz, 1000 Hz
    // gives 0.5, so values of 0 and 2 dB yield 1 dB.
    const double t =
        std::log(frequency / frequencies[upper - 1]) / std::log(frequencies[upper] / frequencies[upper - 1]);
    return values[upper - 1] + t * (values[upper] - values[upper - 1]);
}

}  // namespace

std::variant<Calibration, CalibrationReadFailure> readCalibration(std::string_view bytes) {
    using Error = CalibrationReadError;
    if (static_cast<std::int64_t>(bytes.size()) > kMaxCalibrationFileBytes)
        return CalibrationReadFailure{Error::TooLarge, 0};
    // With the byte order mark left in place, a first row would not start with a number and would
    // be skipped as header words, without an error.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    // Unsigned, so that bytes from 0x80 up, as in accented letters, do not compare as negative and
    // get refused as control bytes.
    for (unsigned char c : bytes)
        if (c < 0x20 && c != '\n' && c != '\r' && c != '\t')
            return CalibrationReadFailure{Error::NotText, 0};

    Calibration calibration;
    std::size_t columns = 0;
    int lineNumber = 0;
    while (!bytes.empty()) {
        const auto end = std::min(bytes.find_first_of("\r\n"), bytes.size());
        const auto line = trimmed(bytes.substr(0, end));
        bytes.remove_prefix(end);
        // A CR LF pair is one line end; taking its halves separately would count an extra line and
        // put the reported numbers off. A lone CR or LF ends a line too.
        if (bytes.starts_with("\r\n"))
            bytes.remove_prefix(2);
        else if (!bytes.empty())
            bytes.remove_prefix(1);
        ++lineNumber;
        // The sensitivity readers must come before isComment, because "*1000Hz -38.6" also starts
        // with a comment mark. They run after the first row as well.
        if (line.empty() || readSensFactor(line, calibration) || readReferenceLevel(line, calibration) ||
            isComment(line))
            continue;
        if (!startsWithNumber(line)) {
            if (columns == 0)
                continue;  // a header of words before the rows
            return CalibrationReadFailure{Error::BadRow, lineNumber};
        }
        const auto parts = fields(line);
        // Before any accepted row there is no column count to differ from, so a wrong number of
        // fields is a bad row.
        if (parts.size() < 2 || parts.size() > 3)
            return CalibrationReadFailure{columns == 0 ? Error::BadRow : Error::ColumnCount, lineNumber};
        if (columns != 0 && parts.size() != columns)
            return CalibrationReadFailure{Error::ColumnCount, lineNumber};
        // Zero-filled, so the phase check below passes for a row of two columns.
        std::array<double, 3> values{};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const auto value = wholeNumber(parts[i]);
            if (!value)
                return CalibrationReadFailure{Error::BadRow, lineNumber};
            values[i] = *value;
        }
        if (!(values[0] > 0) || values[0] > kMaxFrequencyHz || std::abs(values[1]) > kMaxDeviationDb ||
            std::abs(values[2]) > 360)
            return CalibrationReadFailure{Error::BadValue, lineNumber};
        // Equal frequencies would make interpolated divide by log(1), which is 0.
        if (!calibration.frequencies.empty() && !(values[0] > calibration.frequencies.back()))
            return CalibrationReadFailure{Error::NotIncreasing, lineNumber};
        // Set from the first accepted row and the same for every later one, so the phases are
        // either absent or as many as the frequencies.
        columns = parts.size();
        calibration.frequencies.push_back(values[0]);
        calibration.deviationDb.push_back(values[1]);
        if (columns == 3)
            calibration.phaseDegrees.push_back(values[2]);
    }
    if (calibration.frequencies.empty())
        return CalibrationReadFailure{Error::Empty, 0};
    return calibration;
}

Reason calibrationReason(const CalibrationReadFailure& failure, std::string_view fileName) {
    constexpr std::array<std::pair<CalibrationReadError, ReasonCode>, 7> kCodes{{
        {CalibrationReadError::TooLarge, ReasonCode::calibrationTooLarge},
        {CalibrationReadError::NotText, ReasonCode::calibrationNotText},
        {CalibrationReadError::Empty, ReasonCode::calibrationEmpty},
        {CalibrationReadError::BadRow, ReasonCode::calibrationBadRow},
        {CalibrationReadError::BadValue, ReasonCode::calibrationBadValue},
        {CalibrationReadError::NotIncreasing, ReasonCode::calibrationNotIncreasing},
        {CalibrationReadError::ColumnCount, ReasonCode::calibrationColumnCount},
    }};
    // Stands for an error that the table does not list.
    ReasonCode code = ReasonCode::calibrationBadRow;
    for (const auto& [error, reason] : kCodes)
        if (error == failure.error)
            code = reason;
    // The line argument is an empty string when the fault concerns the whole file.
    return {code, {std::string(fileName), failure.line > 0 ? std::to_string(failure.line) : std::string()}};
}

std::string calibrationFailureMessage(const CalibrationReadFailure& failure, std::string_view fileName) {
    return englishText(calibrationReason(failure, fileName));
}

std::variant<Calibration, Reason> loadCalibration(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    // The reader gets the same limit as readCalibration, so an oversized file is refused for the
    // same reason by either.
    auto bytes = dsp_panel::regular_file::read(path.string(), static_cast<std::size_t>(kMaxCalibrationFileBytes));
    if (const auto* failure = std::get_if<dsp_panel::regular_file::Failure>(&bytes)) {
        using dsp_panel::regular_file::Problem;
        switch (failure->problem) {
        case Problem::TooLarge:
            return calibrationReason({CalibrationReadError::TooLarge, 0}, name);
        case Problem::Missing:
        case Problem::Denied:
            return Reason{ReasonCode::calibrationCannotOpen, {name, {}}};
        // Other problems have no wording of their own here, so the reader's message goes along as
        // a third argument.
        default:
            return Reason{ReasonCode::calibrationUnreadable, {name, {}, failure->message}};
        }
    }
    auto result = readCalibration(std::get<std::string>(bytes));
    if (auto* failure = std::get_if<CalibrationReadFailure>(&result))
        return calibrationReason(*failure, name);
    return std::get<Calibration>(std::move(result));
}

double calibrationCorrectionDb(const Calibration& calibration, double frequency) {
    // The limit holds for boosts only: a deviation of -30 dB gives +20 instead of +30, while +30
    // dB gives the full -30.
    return std::min(-interpolated(calibration.frequencies, calibration.deviationDb, frequency), kMaxCalibrationBoostDb);
}

double calibrationCorrectionDegrees(const Calibration& calibration, double frequency) {
    if (calibration.phaseDegrees.empty())
        return 0;
    return -interpolated(calibration.frequencies, calibration.phaseDegrees, frequency);
}

}  // namespace z83::measure
