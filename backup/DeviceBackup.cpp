/*
 * Turns a Backup into XML text and back, and puts register values into words for a person.
 * bandFields() and dynamicsRegisters() are the two tables behind this: each row joins a file key
 * to its largest value, and the reader, the writer, the range check and the comparison walk the
 * same rows. Reading goes from the root down through presets to bands and dynamics stages, and the
 * first fault is thrown as Refused with its place in the text. Writing goes down the same tree
 * without checking ranges, so the values must be in range beforehand.
 */
#include "backup/DeviceBackup.h"

#include "ui/model/DynamicsStage.h"
#include "ui/model/JsonDecode.h"
#include "ui/model/PeqPostList.h"
#include "ui/util/EqFileFormat.h"
#include "ui/util/NumberText.h"
#include "ui/util/XmlFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace dsp_panel::device_backup {

namespace {

using xml_file::kModel;

std::string shown(double value, int decimals) {
    return doubleText(json_decode::roundToDecimals(value, decimals));
}

// The static table in dynamicsRegisters() keeps these views, so the text behind fileNode must live
// as long as the program.
std::string_view stageName(DynamicsStage stage) {
    return dynamicsStage(stage).fileNode;
}

// The largest register value of each dynamics parameter: the file format's stored ranges, which are
// the device's.
int attackMax() {
    // Index 0 already stands for one step, so the largest index is the number of steps less one. A
    // maximum of 10 with a step of 0.5, for example, makes 20 steps and a largest index of 19,
    // which attackValue() turns back into 10. Rounding comes first because a quotient such as
    // 19.9999 would otherwise be cut to 19.
    return static_cast<int>(std::lround(eq_file::kAttackMax / eq_file::kAttackStep)) - 1;
}
int ratioMax() {
    return static_cast<int>(PeqPostList::ratio_list().size()) - 1;
}
int stored(const eq_file::OffsetRule& rule) {
    return static_cast<int>(rule.maxStored);
}

double attackValue(int index) {
    return (index + 1) * eq_file::kAttackStep;
}
double releaseValue(int index) {
    return eq_file::kRelease.value(index);
}
double drcdreThresholdValue(int index) {
    return eq_file::kDrcdreThreshold.value(index);
}
double thresholdValue(int index) {
    return eq_file::kThreshold.value(index);
}
double ratioValue(int index) {
    // at() throws std::out_of_range for an index outside the list, and for a negative one too,
    // because the cast turns it into a huge number. The range has to be checked before a value is
    // turned into text.
    return PeqPostList::ratio_list().at(static_cast<std::size_t>(index));
}
double depthValue(int index) {
    return eq_file::kDepth.value(index);
}

struct BandField {
    std::string_view key;
    int BandRegisters::*member;
    int max;
};

const std::array<BandField, 5>& bandFields() {
    // Built on the first call, and the sizes of the ladders are read at that moment. Each maximum
    // is the last position on its ladder: 362 frequencies give 361. The row order is the order of
    // the attributes written and of the texts that outOfRange() and differences() give; a new key
    // also needs a place in the attribute list of readBands().
    static const std::array<BandField, 5> fields{{
        {"type", &BandRegisters::type, kMaxFilterType},
        {"freq", &BandRegisters::freq, static_cast<int>(PeqPostList::eq_freq_list().size()) - 1},
        {"gain", &BandRegisters::gain, static_cast<int>(PeqPostList::eq_gain_list().size()) - 1},
        {"q", &BandRegisters::q, static_cast<int>(PeqPostList::eq_q_list().size()) - 1},
        {"s", &BandRegisters::s, static_cast<int>(PeqPostList::eq_s_list().size()) - 1},
    }};
    return fields;
}

std::string typeText(int type) {
    static constexpr std::array<std::string_view, 3> names{"peak", "lowshelf", "highshelf"};
    // The names stand in the order of the register values 0 to 2. Any other value is shown by its
    // number, so 3 reads "type 3".
    return type >= 0 && type < static_cast<int>(names.size()) ? std::string(names[static_cast<std::size_t>(type)])
                                                              : "type " + std::to_string(type);
}

// A band field's register value as a person reads it.
std::string bandValueText(std::string_view key, int index) {
    const auto at = [index](const std::vector<double>& ladder) { return ladder.at(static_cast<std::size_t>(index)); };
    if (key == "type")
        return typeText(index);
    if (key == "freq")
        return shown(at(PeqPostList::eq_freq_list()), 1) + " Hz";
    if (key == "gain")
        return shown(PeqPostList::gainOfPosition(index), 1) + " dB";
    if (key == "q")
        return "Q " + shown(at(PeqPostList::eq_q_list()), 2);
    // Whatever key is left is taken as the slope; a new field in bandFields() would be shown as
    // one until it gets a branch of its own above.
    return "slope " + shown(at(PeqPostList::eq_s_list()), 2);
}

std::string dynamicsText(const DynamicsRegister& reg, int value) {
    return shown(reg.valueOf(value), 1) + (reg.unit.empty() ? "" : " ") + std::string(reg.unit);
}

std::string where(int preset) {
    return "preset " + std::to_string(preset) + " (" + presetName(preset) + ")";
}

// ---- reading ----

using Refused = xml_file::Refused<ReadFailure>;

std::string elementText(pugi::xml_node node) {
    return "<" + std::string(node.name()) + ">";
}

// Maps a fault found by the shared XML checks to this format's ReadError and throws it, so code
// after a call can count on the check having passed.
[[noreturn]] void refuse(const xml_file::Fault& fault, const std::string& place) {
    const auto error = [&] {
        switch (fault.kind) {
        case xml_file::Fault::Kind::Unknown:
            return ReadError::Malformed;
        case xml_file::Fault::Kind::Twice:
            return ReadError::Duplicate;
        case xml_file::Fault::Kind::Missing:
            break;
        }
        return ReadError::Missing;
    }();
    throw Refused(error, place + ": " + fault.text);
}

// The attributes of `node` are among `names`, each once; the reader asks for each that must be there.
void onlyAttributes(pugi::xml_node node, const std::vector<std::string_view>& names, const std::string& place) {
    if (const auto fault = xml_file::attributeFault(node, names, xml_file::Presence::Optional))
        refuse(*fault, place);
}

pugi::xml_attribute required(pugi::xml_node node, std::string_view name, const std::string& place) {
    // pugixml looks names up by a null-terminated string, which a string_view need not be; the
    // temporary string lives until the call is over.
    const auto attribute = node.attribute(std::string(name).c_str());
    if (!attribute)
        throw Refused(ReadError::Missing, place + ": attribute '" + std::string(name) + "' is missing");
    return attribute;
}

// A whole number written with digits only, from 0 to `max`.
int number(pugi::xml_node node, std::string_view name, int max, const std::string& place) {
    const std::string_view text = required(node, name, place).value();
    const std::string what = place + ": " + std::string(name);
    const auto value = xml_file::wholeNumber(text);
    if (!value)
        throw Refused(ReadError::Malformed, what + " '" + std::string(text) + "' is not a whole number");
    // The lower bound needs no test, since text made of digits only cannot be negative.
    if (*value > max)
        throw Refused(ReadError::OutOfRange,
                      what + " " + std::string(text) + " is out of range (0-" + std::to_string(max) + ")");
    return *value;
}

// The children of `node` are elements only, no text: a backup has none.
void elementsOnly(pugi::xml_node node, const std::string& place) {
    for (const auto child : node.children()) {
        if (child.type() != pugi::node_element)
            throw Refused(ReadError::Malformed, place + ": text where only elements belong");
    }
}

// The one child element `name` of `node`.
pugi::xml_node onlyChild(pugi::xml_node node, std::string_view name, const std::string& place) {
    if (const auto fault = xml_file::childFault(node, name, xml_file::Presence::Required))
        refuse(*fault, place);
    return node.child(std::string(name).c_str());
}

// Checks which elements may stand in `node`, not how often or whether they are there. Callers
// follow up with onlyChild() or with an array of the numbers seen.
void onlyChildren(pugi::xml_node node, const std::vector<std::string_view>& names, const std::string& place) {
    elementsOnly(node, place);
    for (const auto child : node.children()) {
        if (std::find(names.begin(), names.end(), std::string_view(child.name())) == names.end())
            throw Refused(ReadError::Malformed, place + ": unknown element " + elementText(child));
    }
}

// Bands may come in any order, since the index decides which slot a band fills. Indexes below
// kBandCount, no duplicate and no gap together mean that each band is there exactly once.
void readBands(pugi::xml_node eq, PresetSound& sound, const std::string& place) {
    onlyChildren(eq, {"band"}, place);
    std::array<bool, kBandCount> seen{};
    for (const auto band : eq.children("band")) {
        onlyAttributes(band, {"index", "type", "freq", "gain", "q", "s"}, place + ", <band>");
        const int index = number(band, "index", kBandCount - 1, place + ", <band>");
        const std::string bandPlace = place + ", band " + std::to_string(index + 1);
        // Tested before the registers are filled, so a second band cannot overwrite the first.
        if (seen[static_cast<std::size_t>(index)])
            throw Refused(ReadError::Duplicate, bandPlace + " appears twice");
        seen[static_cast<std::size_t>(index)] = true;
        auto& registers = sound.bands[static_cast<std::size_t>(index)];
        for (const auto& field : bandFields())
            registers.*field.member = number(band, field.key, field.max, bandPlace);
    }
    const auto missing = std::find(seen.begin(), seen.end(), false);
    if (missing != seen.end())
        throw Refused(ReadError::Missing,
                      place + ", band " + std::to_string(missing - seen.begin() + 1) + " is missing");
}

void readDynamics(pugi::xml_node dynamics, PresetSound& sound, const std::string& place) {
    onlyAttributes(dynamics, {}, place + ", <dynamics>");
    // These names have to match what stageName() gives, because the loop below looks the elements
    // up by that.
    onlyChildren(dynamics, {"drcdre", "compressor", "limiter"}, place + ", <dynamics>");
    const auto& registers = dynamicsRegisters();
    for (const DynamicsStage stage : kDynamicsStages) {
        const std::string_view name = stageName(stage);
        const std::string stagePlace = place + ", <" + std::string(name) + ">";
        const auto node = onlyChild(dynamics, name, place + ", <dynamics>");
        // A stage holds attributes only. Text is refused first, so any child left after this is an
        // element whose name the message can give.
        elementsOnly(node, stagePlace);
        if (node.first_child())
            throw Refused(ReadError::Malformed, stagePlace + ": unknown element " + elementText(node.first_child()));
        // The keys allowed here are those the table has for this stage: the limiter has no ratio
        // or depth row, so either attribute on it is refused as unknown.
        std::vector<std::string_view> keys;
        for (const auto& reg : registers) {
            if (reg.stage == name)
                keys.push_back(reg.key);
        }
        onlyAttributes(node, keys, stagePlace);
        // The row number is also the place in sound.dynamics, so the limiter's threshold, the last
        // row, goes to dynamics[11] wherever it stands in the file.
        for (std::size_t r = 0; r < registers.size(); ++r) {
            if (registers[r].stage == name)
                sound.dynamics[r] = number(node, registers[r].key, registers[r].max, stagePlace);
        }
    }
}

PresetSound readPreset(pugi::xml_node preset, const std::string& place) {
    onlyChildren(preset, {"eq", "dynamics"}, place);
    PresetSound sound;
    const auto eq = onlyChild(preset, "eq", place);
    onlyAttributes(eq, {"bypass"}, place + ", <eq>");
    sound.bypassed = number(eq, "bypass", 1, place + ", <eq>") == 1;
    readBands(eq, sound, place);
    readDynamics(onlyChild(preset, "dynamics", place), sound, place);
    return sound;
}

// 2026-12-16T02:51:46Z
bool isDate(std::string_view text) {
    return xml_file::hasShape(text, "dddd-dd-ddTdd:dd:ddZ");
}

Backup readDocument(const pugi::xml_document& document) {
    const auto root = document.document_element();
    // Root, model and version are tested before anything else, so a foreign file is named as such
    // and not as a damaged backup. A null root has an empty name and fails here too.
    if (std::string_view(root.name()) != kRootName)
        throw Refused(
            ReadError::WrongRoot,
            "its root element is " + elementText(root) +
                (std::string_view(root.name()) == "Tarn_DSP" ? " (an equaliser settings file: use import)" : ""));
    const std::string rootPlace = "<" + std::string(kRootName) + ">";
    const std::string_view model = required(root, "model", rootPlace).value();
    if (model != kModel)
        throw Refused(ReadError::WrongRoot,
                      "it is for the model '" + std::string(model) + "', not " + std::string(kModel));
    const std::string_view versionText = required(root, "version", rootPlace).value();
    // Not read with number(), which would call a later version merely out of range. from_chars
    // accepts a minus sign, so -1 gets as far as the test for versions below 1; "1a" stops short
    // of the end and 99999999999 overflows int, and both are refused as malformed.
    int version = 0;
    const auto [end, error] = std::from_chars(versionText.data(), versionText.data() + versionText.size(), version);
    if (error != std::errc() || end != versionText.data() + versionText.size())
        throw Refused(ReadError::Malformed, rootPlace + ": version '" + std::string(versionText) + "' is not a number");
    // Must come before the attribute and element checks: a later format may have names this reader
    // does not know, and the file would then be called damaged instead of newer.
    if (version > kFormatVersion)
        throw Refused(ReadError::NewerVersion, "it was written in format version " + std::to_string(version) +
                                                   "; this program reads up to version " +
                                                   std::to_string(kFormatVersion));
    if (version < 1)
        throw Refused(ReadError::OutOfRange, rootPlace + ": version " + std::string(versionText) + " does not exist");
    onlyAttributes(root, {"model", "version", "date", "activePreset", "volume"}, rootPlace);
    Backup backup;
    backup.date = required(root, "date", rootPlace).value();
    if (!isDate(backup.date))
        throw Refused(ReadError::Malformed, rootPlace + ": date '" + backup.date + "' is not YYYY-MM-DDTHH:MM:SSZ");
    backup.activePreset = number(root, "activePreset", kPresetCount - 1, rootPlace);
    backup.volume = number(root, "volume", kMaxVolume, rootPlace);

    onlyChildren(root, {"preset"}, rootPlace);
    std::array<bool, kUserPresetCount> seen{};
    for (const auto preset : root.children("preset")) {
        onlyAttributes(preset, {"number", "name"}, "<preset>");
        const std::string_view numberText = required(preset, "number", "<preset>").value();
        const int presetNumber = number(preset, "number", kLastUserPreset, "<preset>");
        if (!isUserPreset(presetNumber))
            throw Refused(ReadError::OutOfRange,
                          "<preset>: number " + std::string(numberText) + " is not a user preset (7-16)");
        const std::string place = where(presetNumber);
        const std::string_view name = required(preset, "name", place).value();
        if (name != presetName(presetNumber))
            throw Refused(ReadError::Malformed,
                          place + " is named '" + std::string(name) + "', not " + presetName(presetNumber));
        auto& taken = seen[static_cast<std::size_t>(presetNumber - kFirstUserPreset)];
        if (taken)
            throw Refused(ReadError::Duplicate, place + " appears twice");
        taken = true;
        backup.preset(presetNumber) = readPreset(preset, place);
    }
    // Presets may come in any order, so gaps show only after the loop. Slot 2 still false reads
    // "preset 9 (Custom3) is missing".
    const auto missing = std::find(seen.begin(), seen.end(), false);
    if (missing != seen.end())
        throw Refused(ReadError::Missing,
                      where(static_cast<int>(missing - seen.begin()) + kFirstUserPreset) + " is missing");
    return backup;
}

// ---- writing ----

void appendSound(pugi::xml_node preset, const PresetSound& sound) {
    // Has to write just the names and nesting that readPreset() accepts. A value outside its range
    // is written as it is and makes a file that readBackup() refuses.
    auto eq = preset.append_child("eq");
    eq.append_attribute("bypass") = sound.bypassed ? 1 : 0;
    for (int b = 0; b < kBandCount; ++b) {
        auto band = eq.append_child("band");
        band.append_attribute("index") = b;
        for (const auto& field : bandFields())
            band.append_attribute(std::string(field.key).c_str()) =
                sound.bands[static_cast<std::size_t>(b)].*field.member;
    }
    auto dynamics = preset.append_child("dynamics");
    const auto& registers = dynamicsRegisters();
    for (const DynamicsStage stage : kDynamicsStages) {
        auto node = dynamics.append_child(std::string(stageName(stage)).c_str());
        for (std::size_t r = 0; r < registers.size(); ++r) {
            if (registers[r].stage == stageName(stage))
                node.append_attribute(std::string(registers[r].key).c_str()) = sound.dynamics[r];
        }
    }
}

}  // namespace

std::string volumeText(int volume) {
    return shown(volume * eq_file::kVolumeStep + eq_file::kVolumeAtZero, 1) + " dB";
}

// Meant for 7 to 16 and does not check: 16 gives Custom10, but 0 would give Custom-6. Test with
// isUserPreset() first when the number comes from outside.
std::string presetName(int number) {
    return "Custom" + std::to_string(number - kFirstUserPreset + 1);
}

bool isUserPreset(int number) {
    return number >= kFirstUserPreset && number <= kLastUserPreset;
}

const std::array<DynamicsRegister, kDynamicsRegisterCount>& dynamicsRegisters() {
    const auto drcdre = stageName(DynamicsStage::Drcdre);
    const auto compressor = stageName(DynamicsStage::Compressor);
    const auto limiter = stageName(DynamicsStage::Limiter);
    // Row r describes extension register r + 1 and dynamics[r] of a PresetSound. PresetTransfer
    // derives the register number it writes from that place, so moving a row would send values to
    // the wrong register. The stage names are looked up on each call but used only when the table
    // is first built.
    static const std::array<DynamicsRegister, kDynamicsRegisterCount> registers{{
        {drcdre, "attack", attackMax(), "ms", attackValue},
        {drcdre, "release", stored(eq_file::kRelease), "x", releaseValue},
        {drcdre, "threshold", stored(eq_file::kDrcdreThreshold), "dB", drcdreThresholdValue},
        {drcdre, "ratio", ratioMax(), "", ratioValue},
        {drcdre, "depth", stored(eq_file::kDepth), "dB", depthValue},
        {compressor, "attack", attackMax(), "ms", attackValue},
        {compressor, "release", stored(eq_file::kRelease), "x", releaseValue},
        {compressor, "threshold", stored(eq_file::kThreshold), "dB", thresholdValue},
        {compressor, "ratio", ratioMax(), "", ratioValue},
        {limiter, "attack", attackMax(), "ms", attackValue},
        {limiter, "release", stored(eq_file::kRelease), "x", releaseValue},
        {limiter, "threshold", stored(eq_file::kThreshold), "dB", thresholdValue},
    }};
    return registers;
}

std::optional<std::string> outOfRange(const PresetSound& sound) {
    // Negative values are tested too, because a sound from the device has not gone through
    // number().
    const auto beyond = [](int value, int max) { return value < 0 || value > max; };
    for (std::size_t b = 0; b < sound.bands.size(); ++b) {
        for (const auto& field : bandFields()) {
            const int value = sound.bands[b].*field.member;
            if (beyond(value, field.max))
                return "band " + std::to_string(b + 1) + " " + std::string(field.key) + " " + std::to_string(value) +
                       " (0-" + std::to_string(field.max) + ")";
        }
    }
    const auto& registers = dynamicsRegisters();
    for (std::size_t r = 0; r < registers.size(); ++r) {
        if (beyond(sound.dynamics[r], registers[r].max))
            return std::string(registers[r].stage) + " " + std::string(registers[r].key) + " " +
                   std::to_string(sound.dynamics[r]) + " (0-" + std::to_string(registers[r].max) + ")";
    }
    return std::nullopt;
}

std::vector<std::string> differences(const PresetSound& now, const PresetSound& wanted, std::string_view wantedName) {
    std::vector<std::string> found;
    const std::string besides = ", " + std::string(wantedName) + " ";
    for (std::size_t b = 0; b < now.bands.size(); ++b) {
        for (const auto& field : bandFields()) {
            const int a = now.bands[b].*field.member;
            const int w = wanted.bands[b].*field.member;
            // Register values are compared, and texts are made just for those that differ. Bands,
            // bypass and dynamics together cover the whole of PresetSound, so an empty list means
            // the two sounds are equal; PresetTransfer takes that as proof that a save worked.
            if (a != w)
                found.push_back("band " + std::to_string(b + 1) + " " + std::string(field.key) + " " +
                                bandValueText(field.key, a) + besides + bandValueText(field.key, w));
        }
    }
    if (now.bypassed != wanted.bypassed)
        found.push_back(std::string("bypass ") + (now.bypassed ? "on" : "off") + besides +
                        (wanted.bypassed ? "on" : "off"));
    const auto& registers = dynamicsRegisters();
    for (std::size_t r = 0; r < registers.size(); ++r) {
        if (now.dynamics[r] != wanted.dynamics[r])
            found.push_back(std::string(registers[r].stage) + " " + std::string(registers[r].key) + " " +
                            dynamicsText(registers[r], now.dynamics[r]) + besides +
                            dynamicsText(registers[r], wanted.dynamics[r]));
    }
    return found;
}

// A band counts once however many of its five values differ.
int differingBands(const PresetSound& a, const PresetSound& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.bands.size(); ++i)
        count += a.bands[i] != b.bands[i] ? 1 : 0;
    return count;
}

std::string writeBackup(const Backup& backup) {
    pugi::xml_document document;
    // The date is not checked here; one that lacks the shape isDate() wants would make a file that
    // cannot be read back.
    auto root = xml_file::appendRoot(document, kRootName, kFormatVersion, backup.date);
    root.append_attribute("activePreset") = backup.activePreset;
    root.append_attribute("volume") = backup.volume;
    for (int number = kFirstUserPreset; number <= kLastUserPreset; ++number) {
        auto preset = root.append_child("preset");
        preset.append_attribute("number") = number;
        preset.append_attribute("name") = presetName(number).c_str();
        appendSound(preset, backup.preset(number));
    }
    return xml_file::text(document);
}

std::variant<Backup, ReadFailure> readBackup(std::string_view xml) {
    // The text "larger than 1 MiB" repeats the value of kMaxFileBytes and has to change with it.
    return xml_file::readStrictly<ReadFailure>(
        xml, {.maxBytes = kMaxFileBytes, .tooLarge = "larger than 1 MiB", .cutByteOrderMark = true}, readDocument);
}

// Alike in shape to the snapshot's, not shared: each file has its own kinds of failure and its own words for them.
std::string failureText(const ReadFailure& failure) {
    // There is no default, so a compiler can warn when a new ReadError has no case. The return
    // after the switch serves values outside the enum.
    switch (failure.error) {
    case ReadError::TooLarge:
        return "not a backup: " + failure.detail;
    case ReadError::NotXml:
        return "not XML (" + failure.detail + ")";
    case ReadError::WrongRoot:
        return "not a backup of this device: " + failure.detail;
    case ReadError::NewerVersion:
        return "a backup from a newer program: " + failure.detail;
    case ReadError::Missing:
    case ReadError::Duplicate:
    case ReadError::OutOfRange:
    case ReadError::Malformed:
        return "damaged backup: " + failure.detail;
    }
    return failure.detail;
}

}  // namespace dsp_panel::device_backup
