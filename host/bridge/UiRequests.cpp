/*
 * Turns requests in display units into writes of device indices on the DeviceWriter. A JSON entry
 * point parses its text, reads the members leniently and calls the typed method, which checks
 * ranges, looks up or computes the index and makes the write. Equaliser values and ratios are
 * searched in tables, while the other dynamics values are encoded as offsets and clamped. A value
 * without an index stops the request before the writer is called, so a band is written whole or
 * not at all. Export and import bypass the writer and go to the sink.
 */
#include "host/bridge/UiRequests.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "device/DeviceFacts.h"
#include "host/bridge/UiMessageSink.h"
#include "host/protocol/DynamicsStages.h"
#include "host/protocol/Log.h"

namespace z83 {

namespace {

using Json = nlohmann::json;

using device::kBandCount;
using device::kFilterTypeCount;
using device::kFirstUserPreset;
using device::kLastUserPreset;
using device::kMaxVolumeValue;
using device::kPresetCount;

// The request's JSON object, or nothing (logged) when the text is not one.
std::optional<Json> parseObject(std::string_view text, const char* operation) {
    // The third argument turns exceptions off, so malformed text comes back as a discarded value
    // and does not throw.
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        logFormat(LogTopic::warning, "%s : %s is not a JSON object, request ignored", operation,
                  std::string(text).c_str());
        return std::nullopt;
    }
    return parsed;
}

// Casting a double that int cannot hold is undefined, so the limits are tested before the cast.
// NaN needs its own test because it compares false with both limits. -3.7 becomes -3 and 1e12
// becomes INT_MAX.
int clampToInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(std::trunc(value));
}

// A text's leading decimal integer, after blanks and an optional sign; 0 when it has none.
int leadingInteger(const std::string& text) {
    // Reading stops at the first character that is not a digit: "12abc" gives 12 and " -7.9" gives
    // -7. The casts to unsigned char are needed because isspace and isdigit are undefined for
    // negative char values.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    double magnitude = 0;
    // The cap keeps a long run of digits from growing to infinity. 1e12 is still far beyond int,
    // so clampToInt turns such a text into INT_MAX or INT_MIN.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), 1e12);
    return clampToInt(negative ? -magnitude : magnitude);
}

// A text's leading decimal number, after blanks and an optional sign; 0 when it has none, not-a-number
// when no double holds it. The point is always '.', whatever the process's locale says.
double leadingReal(const std::string& text) {
    // from_chars does not skip blanks, so they are passed over here. In "+-5" the plus is kept on
    // purpose: from_chars then fails and the result is 0, not -5.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    // from_chars takes a '-' but not a '+'.
    if (i + 1 < text.size() && text[i] == '+' && text[i + 1] != '-')
        ++i;
    double value = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    // A text such as "1e999" becomes NaN and not 0, so that tableIndex or encodedIndex drops the
    // request; a 0 would be written as a real value.
    if (result.ec == std::errc::result_out_of_range)
        return std::nan("");
    // Text after the number is ignored, so "2.5dB" gives 2.5.
    return result.ec == std::errc() ? value : 0;
}

// Narrowing that never leaves the float range: beyond it is an infinity, dropped later.
float toFloat(double value) {
    // The limits are tested first because casting a double beyond the float range is undefined.
    // NaN fails both tests and stays NaN through the cast.
    if (value > FLT_MAX)
        return INFINITY;
    if (value < -FLT_MAX)
        return -INFINITY;
    return static_cast<float>(value);
}

// Integers come from numbers (toward zero) or from a text's leading digits; anything else is 0.
int readInt(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end())
        return 0;
    // Going through double lets clampToInt handle fractions and integers too large for int alike.
    // A JSON true is not a number and ends at the final 0.
    if (it->is_number())
        return clampToInt(it->get<double>());
    if (it->is_string())
        return leadingInteger(it->get<std::string>());
    return 0;
}

// Reals are read in single precision from numbers or from texts that hold one; else 0.
float readReal(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end())
        return 0;
    if (it->is_number())
        return toFloat(it->get<double>());
    if (it->is_string())
        return toFloat(leadingReal(it->get<std::string>()));
    return 0;
}

// The range is half open: with a count of 31, the values 0 to 30 pass.
bool inRange(int value, int count, const char* what) {
    if (value >= 0 && value < count)
        return true;
    logFormat(LogTopic::warning, "%s %d is not one the device has, request dropped", what, value);
    return false;
}

// The device index of a table value: the exact entry, else the nearest (ties to the lower entry).
// NaN and infinity have none.
std::optional<int> tableIndex(const std::vector<float>& table, std::int64_t exact, float value, const char* what) {
    // Must come before the search: NaN makes each distance comparison false, so the loop would
    // settle on entry 0.
    if (!std::isfinite(value)) {
        logFormat(LogTopic::warning, "%s %f has no device index, request dropped", what, static_cast<double>(value));
        return std::nullopt;
    }
    // The caller has already looked the value up, so the search below runs only when that found
    // nothing.
    if (exact != ValueTables::kNotFound)
        return static_cast<int>(exact);
    // A linear search that does not depend on the table's order. The strict comparison keeps the
    // earlier entry on a tie: with entries 1 and 2, the value 1.5 stays at index 0. The table must
    // not be empty, since table[nearest] is read afterwards.
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (std::fabs(static_cast<double>(table[i]) - value) < std::fabs(static_cast<double>(table[nearest]) - value))
            nearest = i;
    }
    logFormat(LogTopic::warning, "%s %f is not in the table, snapped to %f", what, static_cast<double>(value),
              static_cast<double>(table[nearest]));
    return static_cast<int>(nearest);
}

// How a dynamics value becomes a device index: an offset ladder, or the ratio table.
enum class Encoding { Attack, Release, DrcdreThreshold, Threshold, Depth, Ratio };

// The DRC/DRE threshold has a ladder of its own (−80 to −40 dB); the other stages share one.
Encoding encodingOf(DynamicsStageId stage, DynamicsField field) {
    // Only the threshold depends on the stage. Depth leaves the switch by break and gets the
    // return at the end.
    switch (field) {
    case DynamicsField::Attack:
        return Encoding::Attack;
    case DynamicsField::Release:
        return Encoding::Release;
    case DynamicsField::Threshold:
        return stage == DynamicsStageId::Drcdre ? Encoding::DrcdreThreshold : Encoding::Threshold;
    case DynamicsField::Ratio:
        return Encoding::Ratio;
    case DynamicsField::Depth:
        break;
    }
    return Encoding::Depth;
}

// The highest index of an offset encoding: 99 ms, 32x, −40 dB, 0 dB and +15 dB.
std::int64_t maxOffsetIndex(Encoding encoding) {
    // These are inclusive, so the DRC/DRE threshold has 41 steps: index 0 is −80 dB and index 40
    // is −40 dB. Ratio has no offset encoding, and encodedIndex returns before asking for its
    // maximum.
    switch (encoding) {
    case Encoding::Attack:
        return 989;
    case Encoding::Release:
        return 30;
    case Encoding::DrcdreThreshold:
        return 40;
    case Encoding::Threshold:
        return 51;
    case Encoding::Depth:
        return 30;
    case Encoding::Ratio:
        break;
    }
    return 0;
}

// The result is not limited to the device's range; encodedIndex clamps it between 0 and
// maxOffsetIndex.
std::int64_t offsetIndex(Encoding encoding, float value) {
    switch (encoding) {
    case Encoding::Attack:
        return ValueTables::indexOfAttack(value);
    case Encoding::Release:
        return ValueTables::indexOfRelease(value);
    case Encoding::DrcdreThreshold:
        return ValueTables::indexOfDrcdreThreshold(value);
    case Encoding::Threshold:
        return ValueTables::indexOfThreshold(value);
    case Encoding::Depth:
        return ValueTables::indexOfDepth(value);
    case Encoding::Ratio:
        break;
    }
    return 0;
}

std::optional<int> encodedIndex(const ValueTables& tables, Encoding encoding, float value, std::string_view type) {
    // A string_view need not end in a null character, so it is copied before its pointer is used
    // for %s.
    const std::string what(type);
    // tableIndex makes its own check for NaN and infinity, so the ratio can leave before the one
    // below.
    if (encoding == Encoding::Ratio)
        return tableIndex(tables.availableRatio(), tables.indexOfRatio(value), value, what.c_str());
    if (!std::isfinite(value)) {
        logFormat(LogTopic::warning, "%s %f has no device index, request dropped", what.c_str(),
                  static_cast<double>(value));
        return std::nullopt;
    }
    // Far outside every range, but small enough for the encodings' integer arithmetic.
    const float bounded = std::clamp(value, -1.0e6f, 1.0e6f);
    const std::int64_t index = offsetIndex(encoding, bounded);
    // A compressor threshold that encodes to 60 becomes 51, and one that encodes to -4 becomes 0.
    // The warning shows the value as requested, not the bounded one.
    const std::int64_t snapped = std::clamp<std::int64_t>(index, 0, maxOffsetIndex(encoding));
    if (snapped != index)
        logFormat(LogTopic::warning, "%s %f is outside the device's range, snapped to index %lld", what.c_str(),
                  static_cast<double>(value), static_cast<long long>(snapped));
    return static_cast<int>(snapped);
}

// The log's words for a stage's requests: the request's name and its first line.
struct DynamicsRequest {
    const char* operation;
    const char* firstLine;
};

// In DynamicsStageId order.
constexpr std::array<DynamicsRequest, 3> kDynamicsRequests{{
    {"sendDrcdreJsonToDevice", "sendDrcdreJsonToDevice type : %s, value : %f toDevice"},
    {"sendCompressor", "sendCompressor type : %s, value : %f toDevice"},
    {"sendLimiter", "sendLimiter type : %s, value : %f toDevice"},
}};

// The cast is used directly as the row number, so a new stage needs its row in kDynamicsRequests
// at the same position.
const DynamicsRequest& requestOf(DynamicsStageId stage) {
    return kDynamicsRequests[static_cast<std::size_t>(stage)];
}

// The stage's field named `key` ("threshold", "attack", ...), if the stage has one.
std::optional<DynamicsField> fieldNamed(DynamicsStageId stage, std::string_view key) {
    // The name is looked up among all dynamics fields first, then checked against the stage's
    // layout, so a field known only to other stages gives nothing.
    const auto field = dynamicsFieldNamed(key);
    return field && dynamicsStage(stage).has(*field) ? field : std::nullopt;
}

}  // namespace

// Uses the same conversion as sendDynamics but queues nothing, and does not check that the stage
// has the field.
std::optional<int> dynamicsIndex(const ValueTables& tables, DynamicsStageId stage, DynamicsField field, float value) {
    return encodedIndex(tables, encodingOf(stage, field), value, kDynamicsFieldKeys[static_cast<std::size_t>(field)]);
}

UiRequests::UiRequests(DeviceWriter& writer, UiMessageSink& sink) : writer_(writer), sink_(sink) {}

void UiRequests::sendEqPoint(int index, const EqPoint& band) {
    // Narrowed before the lookups because the tables hold floats: the double 0.1 differs from the
    // float 0.1 and would miss an exact entry.
    const float freq = toFloat(band.freq);
    const float gain = toFloat(band.gain);
    const float q = toFloat(band.q);
    const float s = toFloat(band.s);
    logFormat("anlysis json index : %d, type : %d, freq : %f, gain : %f, q : %f, s : %f", index, band.type,
              static_cast<double>(freq), static_cast<double>(gain), static_cast<double>(q), static_cast<double>(s));
    // The || stops at the first failure, so a request with both a bad band and a bad type logs
    // only the band.
    if (!inRange(index, kBandCount, "band") || !inRange(band.type, kFilterTypeCount, "filter type"))
        return;
    // All four lookups run before any is tested, so each value without an index gets its own log
    // line.
    const auto freqIndex = tableIndex(tables_.availableFreq(), tables_.indexOfFreq(freq), freq, "freq");
    const auto gainIndex = tableIndex(tables_.availableGain(), tables_.indexOfGain(gain), gain, "gain");
    const auto qIndex = tableIndex(tables_.availableQ(), tables_.indexOfQ(q), q, "q");
    const auto sIndex = tableIndex(tables_.availableS(), tables_.indexOfS(s), s, "s");
    if (!freqIndex || !gainIndex || !qIndex || !sIndex)
        return;
    logFormat("anlysis freqIndex: %d, gainIndex : %d, qIndex : %d, sIndex : %d", *freqIndex, *gainIndex, *qIndex,
              *sIndex);
    // One call carries the whole band; the frequency index goes into the parameter that
    // DeviceWriter names rate.
    writer_.setEqGainIndex(index, band.type, *freqIndex, *gainIndex, *qIndex, *sIndex);
}

void UiRequests::sendEqBypassed(bool bypassed) {
    // Despite the method's name, setEqEnable takes the bypass state, so the flag is passed on
    // without being inverted.
    writer_.setEqEnable(bypassed);
}

void UiRequests::sendResetToDevice() {
    logLine("sendResetToDevice");
    writer_.setEqToDefault();
}

void UiRequests::sendPreset(int preset) {
    logFormat("sendPresetsIndex : %d toDevice", preset);
    if (inRange(preset, kPresetCount, "preset"))
        writer_.setPresetsIndex(preset);
}

void UiRequests::savePreset(int preset) {
    logFormat("savePresetsIndex : %d toDevice", preset);
    // Both ends are inclusive, unlike inRange: with user presets 7 to 16, a save to 6 or 17 is
    // dropped.
    if (preset < kFirstUserPreset || preset > kLastUserPreset) {
        logFormat(LogTopic::warning, "preset %d is not a user preset (%d to %d), save dropped", preset,
                  kFirstUserPreset, kLastUserPreset);
        return;
    }
    writer_.savePresetsIndex(preset);
}

void UiRequests::sendVolume(int volume) {
    logFormat("sendVolumeIndex : %d toDevice", volume);
    // Volume is snapped and not dropped: with a maximum of 240, 300 becomes 240 and -5 becomes 0.
    const int snapped = std::clamp(volume, 0, kMaxVolumeValue);
    if (snapped != volume)
        logFormat(LogTopic::warning, "volume %d is outside the device's range, snapped to %d", volume, snapped);
    writer_.setVolumeIndex(snapped);
}

void UiRequests::sendDynamics(DynamicsStageId stage, DynamicsField field, float value) {
    const DynamicsRequest& request = requestOf(stage);
    const char* key = kDynamicsFieldKeys[static_cast<std::size_t>(field)];
    // firstLine is itself the format string, so each one must keep a %s for the key followed by a
    // %f for the value.
    logFormat(request.firstLine, key, static_cast<double>(value));
    // Needed for direct callers, who can pair any stage with any field; the JSON path has already
    // filtered through fieldNamed.
    if (!dynamicsStage(stage).has(field)) {
        logFormat(LogTopic::warning, "%s : the stage has no %s, request dropped", request.operation, key);
        return;
    }
    const auto index = encodedIndex(tables_, encodingOf(stage, field), value, key);
    if (!index)
        return;
    logFormat(">>index : %d toDevice", *index);
    writer_.setDynamics(stage, field, *index);
}

void UiRequests::sendEqPointJsonToDevice(std::string_view json) {
    logFormat("sendEqPoint : %s to device", std::string(json).c_str());
    const auto object = parseObject(json, "sendEqPoint");
    if (!object)
        return;
    // The reals are read as floats, widened into the band and narrowed again by sendEqPoint, which
    // loses nothing.
    EqPoint band;
    band.type = readInt(*object, "type");
    band.freq = readReal(*object, "freq");
    band.gain = readReal(*object, "gain");
    band.q = readReal(*object, "q");
    band.s = readReal(*object, "s");
    sendEqPoint(readInt(*object, "index"), band);
}

void UiRequests::sendEqBypassedJsonToDevice(std::string_view json) {
    logFormat("sendEqBypassedJsonToDevice : %s to device", std::string(json).c_str());
    const auto object = parseObject(json, "sendEqBypassedJsonToDevice");
    if (!object)
        return;
    // Only 1 turns bypass on; 0, 2 or a missing member turn it off.
    sendEqBypassed(readInt(*object, "eqBypassed") == 1);
}

void UiRequests::sendPresetsJsonToDevice(std::string_view json) {
    if (const auto object = parseObject(json, "sendPresetsIndex"))
        sendPreset(readInt(*object, "presets"));
}

void UiRequests::savePresetsJsonToDevice(std::string_view json) {
    if (const auto object = parseObject(json, "savePresetsIndex"))
        savePreset(readInt(*object, "presets"));
}

void UiRequests::sendVolumeJsonToDevice(std::string_view json) {
    if (const auto object = parseObject(json, "sendVolumeIndex"))
        sendVolume(readInt(*object, "volume"));
}

// Shared by the three stages' JSON entry points. A type that names a field of the stage goes on to
// sendDynamics; any other request is logged and ends here.
void UiRequests::sendDynamicsJson(std::string_view json, DynamicsStageId stage) {
    const DynamicsRequest& request = requestOf(stage);
    const auto object = parseObject(json, request.operation);
    if (!object)
        return;
    const auto typeIt = object->find("type");
    const bool hasTextType = typeIt != object->end() && typeIt->is_string();
    // The placeholder is only for the log line: a missing or non-text type never reaches
    // fieldNamed.
    const std::string type = hasTextType ? typeIt->get<std::string>() : std::string("(null)");
    const float value = readReal(*object, "value");
    if (const auto field = hasTextType ? fieldNamed(stage, type) : std::nullopt) {
        // sendDynamics logs the first line itself, hence the return before the same line is logged
        // below.
        sendDynamics(stage, *field, value);
        return;
    }
    // Not a field of the stage: logged as the request came, then dropped.
    logFormat(request.firstLine, type.c_str(), static_cast<double>(value));
    // A missing type leaves only the line above; a type of another kind, such as 5, also gets this
    // warning with its JSON text.
    if (typeIt != object->end() && !hasTextType)
        logFormat(LogTopic::warning, "%s : type %s is not a text, request ignored", request.operation,
                  typeIt->dump().c_str());
}

void UiRequests::sendDrcdreJsonToDevice(std::string_view json) {
    sendDynamicsJson(json, DynamicsStageId::Drcdre);
}

void UiRequests::sendCompressorJsonToDevice(std::string_view json) {
    sendDynamicsJson(json, DynamicsStageId::Compressor);
}

void UiRequests::sendLimiterJsonToDevice(std::string_view json) {
    sendDynamicsJson(json, DynamicsStageId::Limiter);
}

// Nothing is written to the device here; the sink takes the command to the UI module.
void UiRequests::exportTxt() {
    sink_.sendExportTxtMessage();
}

void UiRequests::importTxt() {
    sink_.sendImportTxtMessage();
}

}  // namespace z83
