#include "ui/util/EqFileReader.h"

#include "ui/model/JsonDecode.h"
#include "ui/model/PeqPostList.h"
#include "ui/util/DebugLog.h"
#include "ui/util/EqFileFormat.h"
#include "ui/util/NumberText.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace dsp_panel {

namespace {

// A file that cannot be read on: the import stops at that point.
class EqFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::int64_t integerText(const char* text) {
    return json_decode::parseIntegerText(text);
}
double numberText(const char* text) {
    return json_decode::parseDoubleText(text);
}

double roundToOneDecimal(double value) {
    return json_decode::roundToDecimals(value, 1);
}

double ladderEntry(const std::vector<double>& ladder, std::int64_t position) {
    return ladder[static_cast<std::size_t>(std::clamp<std::int64_t>(position, 0, std::ssize(ladder) - 1))];
}

// The params this file format knows carry exactly one attribute, `name`, written in double quotes;
// any other param is not one of them. The parsed tree keeps no quote style, so it is read from the
// source at the element's position.
std::optional<std::string_view> paramName(pugi::xml_node param, std::string_view source) {
    const auto attribute = param.first_attribute();
    if (!attribute || attribute.next_attribute() || std::string_view(attribute.name()) != "name")
        return std::nullopt;
    const auto elementName = param.offset_debug();
    if (elementName < 0)
        return std::nullopt;
    // Neither the element's name nor the attribute's can hold '=', so the first one is the attribute's.
    const auto equals = source.find('=', static_cast<std::size_t>(elementName));
    if (equals == std::string_view::npos)
        return std::nullopt;
    const auto quote = source.find_first_not_of(" \t\r\n", equals + 1);
    if (quote == std::string_view::npos || source[quote] != '"')
        return std::nullopt;
    return std::string_view(attribute.value());
}

const char* paramText(pugi::xml_node param) {
    return param.text().get();
}

bool readBypass(const pugi::xml_document& document) {
    const auto text = document.select_node("/Tarn_DSP/module[1]/eqGroup/param[2]/text()");
    if (!text)
        throw EqFileError("no bypass param");
    const double number = numberText(text.node().value());
    debugLog("isByPass:" + doubleText(number));
    return number == 1;
}

std::int64_t bandIndex(pugi::xml_node eq) {
    std::optional<std::int64_t> index;
    for (const auto attribute : eq.attributes()) {
        if (std::string_view(attribute.name()) != "index")
            continue;
        if (index)
            throw EqFileError("a band with two indexes");
        index = integerText(attribute.value());
    }
    if (!index)
        throw EqFileError("a band without an index");
    return *index;
}

// The writer's position for a value that is not on its ladder.
constexpr std::int64_t kOffLadder = -1;

Peq readBand(pugi::xml_node eq, std::string_view source, double currentSlope) {
    std::int64_t type = 0;
    std::int64_t freq = 0;
    std::int64_t gain = 0;
    std::int64_t q = 0;
    std::int64_t s = 0;
    const std::array<std::pair<std::string_view, std::int64_t*>, 5> fields{
        {{"type", &type}, {"freq", &freq}, {"gain", &gain}, {"q", &q}, {"s", &s}}};
    // A band's params are its children. Searching every descendant instead would make bands nested in
    // bands cost time quadratic in the file's size.
    for (const auto param : eq.children("param")) {
        const auto name = paramName(param, source);
        if (!name)
            continue;
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == *name; });
        if (field != fields.end())
            *field->second = integerText(paramText(param));
    }
    Peq band;
    band.type = std::clamp<std::int64_t>(type, 0, eq_file::kMaxFilterType);
    band.freq = ladderEntry(PeqPostList::eq_freq_list(), freq);
    const auto gainPosition = std::clamp<std::int64_t>(gain, 0, std::ssize(PeqPostList::eq_gain_list()) - 1);
    band.gain = PeqPostList::gainOfPosition(static_cast<int>(gainPosition));
    band.q = ladderEntry(PeqPostList::eq_q_list(), q);
    band.s = s == kOffLadder ? currentSlope : ladderEntry(PeqPostList::eq_s_list(), s);
    return band;
}

void readBands(const pugi::xml_document& document, std::string_view source, EqFileTarget& target) {
    for (const auto& found : document.select_nodes("//eq")) {
        const auto index = bandIndex(found.node());
        if (index < 0 || index >= eq_file::kBandCount) {
            readBand(found.node(), source, 0.0);  // still checked, so a malformed band fails the file
            continue;
        }
        target.setPeq(readBand(found.node(), source, target.slopeOf(static_cast<int>(index))), static_cast<int>(index));
    }
}

double dynamicsValue(DynamicsStage stage, DynamicsParam param, const char* text) {
    switch (param) {
    case DynamicsParam::Threshold:
        return (stage == DynamicsStage::Drcdre ? eq_file::kDrcdreThreshold : eq_file::kThreshold)
            .value(numberText(text));
    case DynamicsParam::Attack:
        return std::clamp(roundToOneDecimal(numberText(text) * eq_file::kAttackStep + eq_file::kAttackStep),
                          eq_file::kAttackMin, eq_file::kAttackMax);
    case DynamicsParam::Release:
        return eq_file::kRelease.value(numberText(text));
    case DynamicsParam::Ratio:
        return ladderEntry(PeqPostList::ratio_list(), integerText(text));
    case DynamicsParam::Depth:
        return eq_file::kDepth.value(numberText(text));
    }
    throw EqFileError("unknown dynamics param");
}

void readDynamics(const pugi::xml_document& document, std::string_view source, EqFileTarget& target) {
    const auto first = document.select_node("/Tarn_DSP/module[2]/param[1]");
    if (!first)
        throw EqFileError("no second module param");
    if (paramName(first.node(), source) != "volume")
        return;
    for (const DynamicsStage stage : kDynamicsStages) {
        const DynamicsStageInfo& stageInfo = dynamicsStage(stage);
        const std::string query = "/Tarn_DSP/module[2]/" + std::string(stageInfo.fileNode) + "/param";
        for (const auto& found : document.select_nodes(query.c_str())) {
            const auto name = paramName(found.node(), source);
            if (!name)
                continue;
            const auto entry = std::ranges::find(stageInfo.parameters, *name, &DynamicsParameterInfo::key);
            if (entry == stageInfo.parameters.end())
                continue;
            const double value = dynamicsValue(stage, entry->param, paramText(found.node()));
            if (stage == DynamicsStage::Drcdre && entry->param == DynamicsParam::Threshold)
                debugLog("threshold:" + doubleText(value));
            target.setDynamics(stage, entry->param, value);
        }
    }
}

// A byte-order mark is no part of the markup; the source offsets below count from after it.
std::string_view withoutByteOrderMark(std::string_view xml) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return xml.starts_with(mark) ? xml.substr(mark.size()) : xml;
}

}  // namespace

EqFileRead readEqFile(std::string_view xml, EqFileTarget& target) {
    const auto source = withoutByteOrderMark(xml);
    pugi::xml_document document;
    // The default parse keeps a document type declaration out of the tree and expands only the five
    // predefined entities and character references: nothing outside the file is ever loaded.
    if (!document.load_buffer(source.data(), source.size(), pugi::parse_default, pugi::encoding_utf8))
        return EqFileRead::NotXml;
    try {
        target.setBypassed(readBypass(document));
        readBands(document, source, target);
        readDynamics(document, source, target);
    } catch (const EqFileError&) {
        return EqFileRead::NotSettingsFile;
    } catch (const DecodeError&) {
        return EqFileRead::NotSettingsFile;
    }
    return EqFileRead::Ok;
}

}  // namespace dsp_panel
