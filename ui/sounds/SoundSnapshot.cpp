/*
 * Converts a snapshot to XML text and back, and refuses text that does not match the expected form
 * exactly. Writing and reading walk the same tables for triggers, band values and dynamics
 * parameters, so the names on both sides agree. The reader first settles whether the file belongs
 * to this program and is of a version it knows, then takes the trigger, which decides what other
 * attributes and elements must be present, and last the sounds. A fault is thrown as a refusal
 * that carries its kind and place, so a partly read snapshot is never returned. Numbers are
 * written so that they read back as the same double.
 */
#include "ui/sounds/SoundSnapshot.h"

#include "ui/model/PeqPostList.h"
#include "ui/util/XmlFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace dsp_panel::sound_snapshot {

namespace {

using xml_file::kModel;

// The volume register's 0 (kMaxVolumeValue is 0 dB, in 0.5 dB steps).
constexpr double kLowestVolumeDb = -0.5 * z83::device::kMaxVolumeValue;

struct TriggerName {
    Trigger trigger;
    std::string_view key;
};
// The keys stand both in the file's trigger attribute and in its name. A key changed here makes
// files already written with the old one fail to read as an unknown trigger.
constexpr std::array kTriggerNames{
    TriggerName{Trigger::Connected, "connected"}, TriggerName{Trigger::BeforeSave, "save"},
    TriggerName{Trigger::BeforeImport, "import"}, TriggerName{Trigger::BeforeRestore, "restore"},
    TriggerName{Trigger::BeforeBackup, "backup"},
};

// Asked by the writer and the reader alike: the subject attribute is written for just these
// triggers, and it is required for them and refused for the others.
bool hasSubject(Trigger trigger) {
    return trigger == Trigger::BeforeImport || trigger == Trigger::BeforeRestore || trigger == Trigger::BeforeBackup;
}

// The band's values with their names in the file; the type is a whole number, the others decimals.
struct BandField {
    std::string_view key;
    double Peq::*member;
};
// appendSound and readSound both loop over this table. A value added here must also be named in
// readSound's attribute list for <band>, or the files written would be refused, and it needs its
// range test in checkBand.
constexpr std::array kBandFields{BandField{"freq", &Peq::freq}, BandField{"gain", &Peq::gain}, BandField{"q", &Peq::q},
                                 BandField{"s", &Peq::s}};

// The shortest text that reads back as the same double.
std::string numberText(double value) {
    // The longest shortest-form double takes 24 characters ("-2.2250738585072014e-308"), so the
    // buffer cannot run out and the result's error is not looked at. std::to_chars also ignores
    // the locale, so the decimal point is never a comma.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

void setNumber(pugi::xml_node node, std::string_view name, double value) {
    // pugixml wants a terminated string, which a string_view does not promise, hence the copy.
    node.append_attribute(std::string(name).c_str()) = numberText(value).c_str();
}

template <class Model>
void appendStage(pugi::xml_node sound, const Model& model) {
    // The model type names its stage, and the stage's table gives the element's name and its
    // parameters; dynamicsField turns each parameter into a pointer to the model's member.
    // readStage goes through the same table, so a parameter added there is written and required
    // without a change here.
    const DynamicsStageInfo& stage = dynamicsStage(Model::kStage);
    auto node = sound.append_child(std::string(stage.fileNode).c_str());
    for (const DynamicsParameterInfo& parameter : stage.parameters)
        setNumber(node, parameter.key, model.*dynamicsField<Model>(parameter.param));
}

void appendSound(pugi::xml_node node, const Sound& sound) {
    node.append_attribute("bypass") = sound.bypassed ? "1" : "0";
    setNumber(node, "volume", sound.volume);
    // Bands are written with an index from 0, as many as the sound holds. The reader takes a sound
    // back only with exactly kBandCount of them, so a sound with fewer or more gives a file that
    // is refused.
    for (std::size_t i = 0; i < sound.bands.size(); ++i) {
        const Peq& peq = sound.bands[i];
        auto band = node.append_child("band");
        band.append_attribute("index") = static_cast<int>(i);
        band.append_attribute("type") = static_cast<long long>(peq.type);
        for (const BandField& field : kBandFields)
            setNumber(band, field.key, peq.*field.member);
    }
    appendStage(node, sound.drcdre);
    appendStage(node, sound.compressor);
    appendStage(node, sound.limiter);
}

// ---- reading ----

using Refused = xml_file::Refused<ReadFailure>;

// Never returns, so the checks below can use a value right after the test that would have refused
// it.
[[noreturn]] void damaged(const std::string& detail) {
    throw Refused(ReadError::Damaged, detail);
}

// The attributes of `node` are exactly `names`, each once.
void exactAttributes(pugi::xml_node node, const std::vector<std::string_view>& names, const std::string& place) {
    // Runs before the values are read, so that a missing or unknown attribute is reported as such
    // and not as a bad number.
    if (const auto fault = xml_file::attributeFault(node, names, xml_file::Presence::Required))
        damaged(place + ": " + fault->text);
}

// A decimal number as this program writes it: digits, a sign, a point, an exponent; finite.
double decimal(pugi::xml_node node, std::string_view name, const std::string& place) {
    const std::string_view text = node.attribute(std::string(name).c_str()).value();
    double value = 0;
    // The end must be the end of the text: "-3.5" passes, while "3.5dB" stops early and " 3.5" or
    // "+3.5" does not start as a number for from_chars. It does accept "inf" and "nan", which is
    // why finiteness is tested as well. A missing attribute reads as empty text and is refused
    // too.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        damaged(place + ": " + std::string(name) + " '" + std::string(text) + "' is not a number");
    return value;
}

// `value` lies within the range of the device's table for it, low to high.
double withinTable(double value, std::string_view name, double low, double high, const std::string& place) {
    // Both ends are allowed. A NaN would pass these two comparisons, so the value has to come
    // through decimal(), which refuses it.
    if (value < low || value > high)
        damaged(place + ": " + std::string(name) + " " + numberText(value) + " is outside " + numberText(low) + " to " +
                numberText(high));
    return value;
}

double withinLadder(double value, std::string_view name, const std::vector<double>& ladder, const std::string& place) {
    // Relies on a ladder that is not empty and runs from low to high. Only the ends are compared:
    // a value between two steps is accepted as it is and not moved to a step.
    return withinTable(value, name, ladder.front(), ladder.back(), place);
}

// A band's value as the device can hold it: within its table's range. A slope may also be the panel's start-up
// slope, which a band keeps until the device's arrive.
void checkBand(const Peq& peq, const std::string& place) {
    withinLadder(peq.freq, "freq", PeqPostList::eq_freq_list(), place);
    // The gain's bounds are computed from the first and last positions of its list, where the
    // other values take the ends of their ladders directly.
    withinTable(peq.gain, "gain", PeqPostList::gainOfPosition(0),
                PeqPostList::gainOfPosition(static_cast<int>(PeqPostList::eq_gain_list().size()) - 1), place);
    withinLadder(peq.q, "q", PeqPostList::eq_q_list(), place);
    // An exact comparison of doubles works here because the number was written in a form that
    // reads back as the same value.
    if (peq.s != Peq::kStartSlope)
        withinLadder(peq.s, "s", PeqPostList::eq_s_list(), place);
}

// A whole number written with digits only, from 0 to `max`.
int whole(pugi::xml_node node, std::string_view name, int max, const std::string& place) {
    const std::string_view text = node.attribute(std::string(name).c_str()).value();
    const auto value = xml_file::wholeNumber(text);
    // `max` itself is allowed. readSound relies on this bound when it uses a band's index as a
    // subscript.
    if (!value || *value > max)
        damaged(place + ": " + std::string(name) + " '" + std::string(text) + "' is not a whole number from 0 to " +
                std::to_string(max));
    return *value;
}

// The children of `node` are elements only, named as in `names`.
void onlyChildren(pugi::xml_node node, const std::vector<std::string_view>& names, const std::string& place) {
    for (const auto child : node.children()) {
        // Tested before the name, so stray text gets its own message instead of being called an
        // unknown element. With an empty `names` this demands a node without children.
        if (child.type() != pugi::node_element)
            damaged(place + ": text where only elements belong");
        if (std::find(names.begin(), names.end(), std::string_view(child.name())) == names.end())
            damaged(place + ": unknown element <" + std::string(child.name()) + ">");
    }
}

// The one child element `name` of `node`.
pugi::xml_node onlyChild(pugi::xml_node node, std::string_view name, const std::string& place) {
    // The child is looked up only after the fault check, so the node returned exists and callers
    // need not test it.
    if (const auto fault = xml_file::childFault(node, name, xml_file::Presence::Required))
        damaged(place + ": " + fault->text);
    return node.child(std::string(name).c_str());
}

template <class Model>
Model readStage(pugi::xml_node sound, const std::string& place) {
    const DynamicsStageInfo& stage = dynamicsStage(Model::kStage);
    const std::string name(stage.fileNode);
    const auto node = onlyChild(sound, name, place);
    const std::string stagePlace = place + ", <" + name + ">";
    // The values of a stage are attributes, so its element must be empty.
    onlyChildren(node, {}, stagePlace);
    std::vector<std::string_view> keys;
    for (const DynamicsParameterInfo& parameter : stage.parameters)
        keys.push_back(parameter.key);
    exactAttributes(node, keys, stagePlace);
    Model model;
    for (const DynamicsParameterInfo& parameter : stage.parameters) {
        const double value = decimal(node, parameter.key, stagePlace);
        // A parameter on the ratio ladder is bounded by the ends of that ladder; the others by the
        // min and max of their own table entry.
        model.*dynamicsField<Model>(parameter.param) =
            parameter.onRatioLadder ? withinLadder(value, parameter.key, PeqPostList::ratio_list(), stagePlace)
                                    : withinTable(value, parameter.key, parameter.min, parameter.max, stagePlace);
    }
    return model;
}

// The sound held by `node`, whose other attributes (besides the sound's) are `extra`.
Sound readSound(pugi::xml_node node, const std::string& place, std::vector<std::string_view> extra = {}) {
    // `extra` is taken by value so that it can grow here. <overwritten> passes "known", which the
    // exact check would otherwise refuse.
    extra.insert(extra.end(), {"bypass", "volume"});
    exactAttributes(node, extra, place);
    const DynamicsStageInfo& drcdre = dynamicsStage(DynamicsStage::Drcdre);
    const DynamicsStageInfo& compressor = dynamicsStage(DynamicsStage::Compressor);
    const DynamicsStageInfo& limiter = dynamicsStage(DynamicsStage::Limiter);
    // This check lets any number of bands and stages through; the loop below counts the bands, and
    // readStage insists on one element per stage.
    onlyChildren(node, {"band", drcdre.fileNode, compressor.fileNode, limiter.fileNode}, place);
    Sound sound;
    sound.bypassed = whole(node, "bypass", 1, place) == 1;
    sound.volume = withinTable(decimal(node, "volume", place), "volume", kLowestVolumeDb, 0, place);
    sound.bands.resize(kBandCount);
    // One flag per band, set as bands are read. Bands may come in any order, since the index and
    // not the position says where each belongs.
    std::array<bool, kBandCount> seen{};
    for (const auto band : node.children("band")) {
        exactAttributes(band, {"index", "type", "freq", "gain", "q", "s"}, place + ", <band>");
        const int index = whole(band, "index", kBandCount - 1, place + ", <band>");
        const std::string bandPlace = place + ", band " + std::to_string(index + 1);
        // The exchange sets the flag and returns its old value, so the second band with index 3 is
        // refused as "band 4 appears twice". Messages count from 1, the file from 0.
        if (std::exchange(seen[static_cast<std::size_t>(index)], true))
            damaged(bandPlace + " appears twice");
        Peq& peq = sound.bands[static_cast<std::size_t>(index)];
        peq.type = whole(band, "type", kMaxFilterType, bandPlace);
        for (const BandField& field : kBandFields)
            peq.*field.member = decimal(band, field.key, bandPlace);
        checkBand(peq, bandPlace);
        onlyChildren(band, {}, bandPlace);
    }
    // The first flag still false is the lowest missing band: with only the flag at offset 4 unset,
    // the message names band 5. Duplicates were refused above, so passing this test means each
    // band was read exactly once.
    if (const auto missing = std::find(seen.begin(), seen.end(), false); missing != seen.end())
        damaged(place + ", band " + std::to_string(missing - seen.begin() + 1) + " is missing");
    sound.drcdre = readStage<DRCDRCModel>(node, place);
    sound.compressor = readStage<CompressorModel>(node, place);
    sound.limiter = readStage<LimiterModel>(node, place);
    return sound;
}

bool isDate(std::string_view text) {
    // fileNameFor and the store's sorting count on this fixed form, in which text order is also
    // time order.
    return xml_file::hasShape(text, "dddd-dd-ddTdd:dd:dd.dddZ");
}

Snapshot readDocument(const pugi::xml_document& document) {
    const auto root = document.document_element();
    const std::string rootPlace = "<" + std::string(kRootName) + ">";
    // The root's name and model come first, so another program's XML is called foreign rather than
    // damaged. A missing model attribute reads as empty text and ends here too.
    if (std::string_view(root.name()) != kRootName)
        throw Refused(ReadError::Foreign, "its root element is <" + std::string(root.name()) + ">");
    if (std::string_view(root.attribute("model").value()) != kModel)
        throw Refused(ReadError::Foreign, "it is not for the model " + std::string(kModel));
    const std::string_view versionText = root.attribute("version").value();
    int version = 0;
    const auto [end, error] = std::from_chars(versionText.data(), versionText.data() + versionText.size(), version);
    if (versionText.empty() || error != std::errc() || end != versionText.data() + versionText.size() || version < 1)
        damaged(rootPlace + ": version '" + std::string(versionText) + "' is not a version");
    // Must come before the strict checks below: a later format may bring attributes or elements
    // unknown here, and its files would then be called damaged instead of newer.
    if (version > kFormatVersion)
        throw Refused(ReadError::NewerVersion, "format version " + std::to_string(version) +
                                                   "; this program reads up to " + std::to_string(kFormatVersion));

    Snapshot snapshot;
    const std::string_view trigger = root.attribute("trigger").value();
    // The trigger is looked up before the attributes are checked as a whole, because it decides
    // whether "subject" belongs among them. A missing trigger is empty text, matches no key and is
    // refused.
    const auto named = std::find_if(kTriggerNames.begin(), kTriggerNames.end(),
                                    [&](const TriggerName& name) { return name.key == trigger; });
    if (named == kTriggerNames.end())
        damaged(rootPlace + ": trigger '" + std::string(trigger) + "' is unknown");
    snapshot.trigger = named->trigger;
    std::vector<std::string_view> attributes{"model", "version", "date", "trigger", "preset"};
    if (hasSubject(snapshot.trigger))
        attributes.push_back("subject");
    exactAttributes(root, attributes, rootPlace);
    snapshot.date = root.attribute("date").value();
    if (!isDate(snapshot.date))
        damaged(rootPlace + ": date '" + snapshot.date + "' is not YYYY-MM-DDTHH:MM:SS.mmmZ");
    // -1: no preset known; written as such.
    const std::string_view presetText = root.attribute("preset").value();
    // whole() takes digits only, so the one negative value is recognised by its exact text
    // beforehand.
    snapshot.preset = presetText == "-1" ? -1 : whole(root, "preset", 17, rootPlace);
    // For a trigger without a subject the attribute is known to be absent by now, and the subject
    // becomes empty.
    snapshot.subject = root.attribute("subject").value();

    // <overwritten> belongs to a save alone; under another trigger it is refused as an unknown
    // element.
    const bool save = snapshot.trigger == Trigger::BeforeSave;
    onlyChildren(root,
                 save ? std::vector<std::string_view>{"sound", "overwritten"} : std::vector<std::string_view>{"sound"},
                 rootPlace);
    snapshot.sound = readSound(onlyChild(root, "sound", rootPlace), "<sound>");
    if (save) {
        const auto overwritten = onlyChild(root, "overwritten", rootPlace);
        const std::string_view known = overwritten.attribute("known").value();
        // "1" means the element holds a full sound; "0" means it must be empty, and the optional
        // stays unset.
        if (known == "1") {
            snapshot.overwritten = readSound(overwritten, "<overwritten>", {"known"});
        } else if (known == "0") {
            exactAttributes(overwritten, {"known"}, "<overwritten>");
            onlyChildren(overwritten, {}, "<overwritten>");
        } else {
            damaged("<overwritten>: known '" + std::string(known) + "' is neither 0 nor 1");
        }
    }
    return snapshot;
}

}  // namespace

// A value not in the table gives an empty key.
std::string_view triggerKey(Trigger trigger) {
    for (const TriggerName& name : kTriggerNames) {
        if (name.trigger == trigger)
            return name.key;
    }
    return {};
}

std::string fileNameFor(const Snapshot& snapshot) {
    std::string stamp;
    // Leaves out the separators, so a time of 05:48:17.123Z becomes 054817123Z; a colon could not
    // stand in a file name on Windows. The digits keep their width, so names still sort by date.
    // Snapshots with the same date and trigger get the same name, which the writer of the file has
    // to resolve.
    for (char c : snapshot.date) {
        if (c != '-' && c != ':' && c != '.')
            stamp += c;
    }
    return std::string(kFilePrefix) + stamp + "-" + std::string(triggerKey(snapshot.trigger)) +
           std::string(kFileSuffix);
}

// The counterpart of readDocument: an attribute or element added on one side has to be added on
// the other, since the reader refuses both what is missing and what it does not know.
std::string writeSnapshot(const Snapshot& snapshot) {
    pugi::xml_document document;
    auto root = xml_file::appendRoot(document, kRootName, kFormatVersion, snapshot.date);
    root.append_attribute("trigger") = std::string(triggerKey(snapshot.trigger)).c_str();
    root.append_attribute("preset") = snapshot.preset;
    if (hasSubject(snapshot.trigger))
        root.append_attribute("subject") = snapshot.subject.c_str();
    appendSound(root.append_child("sound"), snapshot.sound);
    if (snapshot.trigger == Trigger::BeforeSave) {
        auto overwritten = root.append_child("overwritten");
        // For a save the element is written even when the overwritten sound is not known, because
        // the reader requires it; known="0" then tells that apart from a file that lost it.
        overwritten.append_attribute("known") = snapshot.overwritten ? "1" : "0";
        if (snapshot.overwritten)
            appendSound(overwritten, *snapshot.overwritten);
    }
    return xml_file::text(document);
}

std::variant<Snapshot, ReadFailure> readSnapshot(std::string_view xml) {
    // The store reads files with the same kMaxFileBytes, so a file and a text given directly are
    // held to one limit.
    return xml_file::readStrictly<ReadFailure>(
        xml, {.maxBytes = kMaxFileBytes, .tooLarge = "larger than " + std::to_string(kMaxFileBytes / 1024) + " KiB"},
        readDocument);
}

// Alike in shape to the backup's, not shared: each file has its own kinds of failure and its own words for them.
std::string failureText(const ReadFailure& failure) {
    // There is no default case, so a compiler can warn when a new ReadError is left out. Damaged
    // leaves the switch for the return below it, which also gives the function a result on every
    // path.
    switch (failure.error) {
    case ReadError::TooLarge:
        return "not a snapshot: " + failure.detail;
    case ReadError::NotXml:
        return "not XML, or cut short (" + failure.detail + ")";
    case ReadError::Foreign:
        return "not a snapshot of this program: " + failure.detail;
    case ReadError::NewerVersion:
        return "a snapshot from a newer program: " + failure.detail;
    case ReadError::Damaged:
        break;
    }
    return "damaged snapshot: " + failure.detail;
}

}  // namespace dsp_panel::sound_snapshot
