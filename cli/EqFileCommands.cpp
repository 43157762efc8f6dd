/*
 * Moves equaliser settings between a file and the device in two formats, the settings XML and a
 * parametric text of filter lines. An import reads and checks the file while the plan is built, so
 * a bad file is refused before the device is touched, and the plan's action then sends the values.
 * XML goes to the target as it was read, whereas text filters are first planned against the
 * device's current bands and volume. An export takes the device's state, renders it in memory and
 * writes the file last.
 */
#include "cli/EqFileCommands.h"

#include "cli/NumberArguments.h"
#include "cli/PanelState.h"
#include "cli/RegularFiles.h"
#include "cli/StateReport.h"
#include "ui/eqtext/ParametricEqReader.h"
#include "ui/eqtext/ParametricEqSnap.h"
#include "ui/eqtext/ParametricEqWriter.h"
#include "ui/util/EqFileFormat.h"
#include "ui/util/EqFileReader.h"
#include "ui/util/EqFileWriter.h"
#include "ui/util/NumberText.h"

#include <optional>
#include <string_view>
#include <variant>

namespace z83::cli {

namespace {

std::string elementName(const std::optional<int>& band, const std::string& element) {
    return band ? "band " + std::to_string(*band) + " " + element : element;
}

// The order of the tests matters: a missing root means a foreign file and is caught before the
// general case, which would only say that the element is absent. An element with text holds an
// unusable value; one without text is missing.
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
        // The first note opens with a semicolon because the text follows the file's name, as in ";
        // band index 40 skipped, band 2 gain 20 set to 12". Without notes the text stays empty.
        text += text.empty() ? "; " : ", ";
        text += note.kind == dsp_panel::EqFileNote::Kind::SkippedBand
                    ? "band index " + note.text + " skipped"
                    : elementName(note.band, note.element) + " " + note.text + " set to " + shortest(note.value);
    }
    return text;
}

// An XML file is held to the settings file's size.
constexpr auto kMaxXmlFileBytes = static_cast<std::size_t>(dsp_panel::eq_file::kMaxFileBytes);

// Skips white space and the bytes of a UTF-8 byte order mark. A blank or empty file is not XML and
// goes on to the text reader.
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

// The suffix must be given in lower case, since only the text's end is lowered: "EQ.TXT" matches
// ".txt". The length test comes first because the subtraction would wrap for a shorter text.
bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && lowercase(text.substr(text.size() - suffix.size())) == suffix;
}

// The name alone picks the format. Text keeps only the bands; XML also holds the preset, bypass,
// volume and dynamics, with -1 for a preset the device has not reported.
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

Plan importCommand(const CommandInput& input) {
    const Arguments& args = input.args;
    // The first entry is the command's name, so two entries mean one file.
    if (args.size() != 2)
        throw BadArgument{"import needs one FILE"};
    std::string bytes = readRegular(args[1], kMaxTextFileBytes);
    if (looksLikeXml(bytes)) {
        // The file was read under the text limit because its format was not known yet; XML has its
        // own limit.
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
        // Planned here rather than at parse time, because it needs the device's current bands and
        // volume. A volume not reported counts as 0 dB.
        const auto plan = dsp_panel::parametric_eq::planImport(document, panelBands(state), state.volume.value_or(0));
        const std::optional<int> volume =
            plan.newVolume ? std::optional<int>(volumeValue(*plan.newVolume)) : std::nullopt;
        session.importText(name, plan.bands, volume);
        for (std::size_t i = 0; i < plan.bands.size(); ++i)
            out << bandLine(static_cast<int>(i), plan.bands[i]);
        if (volume)
            printVolume(*volume, out);
        out << "largest difference from the file: " << shown(plan.largestDifferenceDb, 2) << " dB\n";
        // Skipped filters do not fail the import, so they are named here.
        for (const auto& left : document.unsupported)
            out << "line " << left.line << ": filter type '" << left.type << "' skipped, the bands cannot take it\n";
    }};
}

Plan exportCommand(const CommandInput& input) {
    const Arguments& args = input.args;
    if (args.size() != 2)
        throw BadArgument{"export needs one FILE"};
    return {[path = args[1]](CommandTarget& session, std::ostream& out) { exportTo(path, session, out); }};
}

}  // namespace z83::cli
