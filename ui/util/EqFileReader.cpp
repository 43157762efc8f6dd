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
#include <string>
#include <utility>
#include <vector>

namespace dsp_panel {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

// Thrown at the first thing the file cannot be applied with; nothing has been applied by then.
struct Refusal {
    EqFileFailure failure;
};

[[noreturn]] void refuseText(std::optional<int> band, std::string element, std::string_view text) {
    throw Refusal{{EqFileRead::NotSettingsFile, band, std::move(element), std::string(trimmed(text))}};
}
[[noreturn]] void refuseMissing(std::string element) {
    throw Refusal{{EqFileRead::NotSettingsFile, std::nullopt, std::move(element), std::nullopt}};
}

// Where a value stands in the file, for a refusal or a note.
struct Place {
    std::optional<int> band;
    std::string element;
};

std::int64_t integerText(const Place& place, const char* text) {
    try {
        return json_decode::parseIntegerText(text);
    } catch (const DecodeError&) {
        refuseText(place.band, place.element, text);
    }
}
// Only finite numbers: "inf", "nan" and a number beyond a double's range are refused.
double numberText(const Place& place, const char* text) {
    try {
        return json_decode::parseDoubleText(text);
    } catch (const DecodeError&) {
        refuseText(place.band, place.element, text);
    }
}

double roundToOneDecimal(double value) {
    return json_decode::roundToDecimals(value, 1);
}

// Builds the plan, noting each value the format keeps in its range.
class Planner {
public:
    explicit Planner(std::string_view source) : source_(source) {}

    EqFilePlan plan(const pugi::xml_document& document) {
        readBypass(document);
        readBands(document);
        readDynamics(document);
        return std::move(plan_);
    }

private:
    // Clamps `value` into low…high, noting the file's text when it was outside.
    template <class Number>
    Number clamped(const Place& place, const char* text, Number value, Number low, Number high) {
        const Number kept = std::clamp(value, low, high);
        if (kept != value)
            note(place, text, static_cast<double>(kept));
        return kept;
    }

    void note(const Place& place, const char* text, double value) {
        plan_.notes.push_back(
            {EqFileNote::Kind::Clamped, place.band, place.element, std::string(trimmed(text)), value});
    }

    double ladderEntry(const Place& place, const char* text, const std::vector<double>& ladder, std::int64_t position) {
        const auto kept = std::clamp<std::int64_t>(position, 0, std::ssize(ladder) - 1);
        const double entry = ladder[static_cast<std::size_t>(kept)];
        if (kept != position)
            note(place, text, entry);
        return entry;
    }

    // The params this file format knows carry exactly one attribute, `name`, written in double quotes;
    // any other param is not one of them. The parsed tree keeps no quote style, so it is read from the
    // source at the element's position.
    std::optional<std::string_view> paramName(pugi::xml_node param) const {
        const auto attribute = param.first_attribute();
        if (!attribute || attribute.next_attribute() || std::string_view(attribute.name()) != "name")
            return std::nullopt;
        const auto elementName = param.offset_debug();
        if (elementName < 0)
            return std::nullopt;
        // Neither the element's name nor the attribute's can hold '=', so the first one is the attribute's.
        const auto equals = source_.find('=', static_cast<std::size_t>(elementName));
        if (equals == std::string_view::npos)
            return std::nullopt;
        const auto quote = source_.find_first_not_of(" \t\r\n", equals + 1);
        if (quote == std::string_view::npos || source_[quote] != '"')
            return std::nullopt;
        return std::string_view(attribute.value());
    }

    void readBypass(const pugi::xml_document& document) {
        if (!document.child(kEqFileRoot.data()))
            refuseMissing(std::string(kEqFileRoot));
        const auto text = document.select_node("/Tarn_DSP/module[1]/eqGroup/param[2]/text()");
        if (!text)
            refuseMissing("eqIsPass");
        const char* written = text.node().value();
        const Place place{std::nullopt, "eqIsPass"};
        const double number = numberText(place, written);
        debugLog("isByPass:" + doubleText(number));
        plan_.bypassed = number == 1;
        if (number != 0 && number != 1)
            note(place, written, 0);
    }

    static std::int64_t bandIndex(pugi::xml_node eq) {
        std::optional<std::int64_t> index;
        for (const auto attribute : eq.attributes()) {
            if (std::string_view(attribute.name()) != "index")
                continue;
            if (index)
                refuseText(std::nullopt, "eq/@index", attribute.value());
            index = integerText({std::nullopt, "eq/@index"}, attribute.value());
        }
        if (!index)
            refuseMissing("eq/@index");
        return *index;
    }

    // The writer's position for a value that is not on its ladder.
    static constexpr std::int64_t kOffLadder = -1;

    // The band in the file; its notes go to the plan only when `band` is one of the device's.
    EqFilePlan::Band readBand(pugi::xml_node eq, std::int64_t index) {
        const std::optional<int> band =
            index >= 0 && index < eq_file::kBandCount ? std::optional<int>(static_cast<int>(index) + 1) : std::nullopt;
        struct Field {
            std::string_view name;
            std::int64_t position = 0;
            const char* text = "0";
        };
        std::array<Field, 5> fields{{{"type"}, {"freq"}, {"gain"}, {"q"}, {"s"}}};
        // A band's params are its children. Searching every descendant instead would make bands nested in
        // bands cost time quadratic in the file's size.
        for (const auto param : eq.children("param")) {
            const auto name = paramName(param);
            if (!name)
                continue;
            const auto field = std::ranges::find(fields, *name, &Field::name);
            if (field == fields.end())
                continue;
            field->text = param.text().get();
            field->position = integerText({band, std::string(*name)}, field->text);
        }
        const auto notesBefore = plan_.notes.size();
        const auto place = [&](const Field& field) { return Place{band, std::string(field.name)}; };
        const auto& [type, freq, gain, q, s] = fields;
        EqFilePlan::Band planned{static_cast<int>(index), {}, s.position == kOffLadder};
        planned.band.type = clamped<std::int64_t>(place(type), type.text, type.position, 0, eq_file::kMaxFilterType);
        planned.band.freq = ladderEntry(place(freq), freq.text, PeqPostList::eq_freq_list(), freq.position);
        const auto gainPosition =
            std::clamp<std::int64_t>(gain.position, 0, std::ssize(PeqPostList::eq_gain_list()) - 1);
        planned.band.gain = PeqPostList::gainOfPosition(static_cast<int>(gainPosition));
        if (gainPosition != gain.position)
            note(place(gain), gain.text, planned.band.gain);
        planned.band.q = ladderEntry(place(q), q.text, PeqPostList::eq_q_list(), q.position);
        if (!planned.keepsSlope)
            planned.band.s = ladderEntry(place(s), s.text, PeqPostList::eq_s_list(), s.position);
        if (!band)
            plan_.notes.resize(notesBefore);
        return planned;
    }

    void readBands(const pugi::xml_document& document) {
        for (const auto& found : document.select_nodes("//eq")) {
            const auto index = bandIndex(found.node());
            // A band outside the device's is still read, so a malformed one refuses the file.
            auto band = readBand(found.node(), index);
            if (index < 0 || index >= eq_file::kBandCount) {
                plan_.notes.push_back(
                    {EqFileNote::Kind::SkippedBand, std::nullopt, "eq/@index", std::to_string(index), 0});
                continue;
            }
            plan_.bands.push_back(std::move(band));
        }
    }

    double dynamicsValue(const Place& place, DynamicsStage stage, DynamicsParam param, const char* text) {
        switch (param) {
        case DynamicsParam::Threshold:
            return offsetValue(place, text,
                               stage == DynamicsStage::Drcdre ? eq_file::kDrcdreThreshold : eq_file::kThreshold);
        case DynamicsParam::Attack:
            return clamped(place, text,
                           roundToOneDecimal(numberText(place, text) * eq_file::kAttackStep + eq_file::kAttackStep),
                           eq_file::kAttackMin, eq_file::kAttackMax);
        case DynamicsParam::Release:
            return offsetValue(place, text, eq_file::kRelease);
        case DynamicsParam::Ratio:
            return ladderEntry(place, text, PeqPostList::ratio_list(), integerText(place, text));
        case DynamicsParam::Depth:
            return offsetValue(place, text, eq_file::kDepth);
        }
        refuseText(std::nullopt, place.element, text);
    }

    double offsetValue(const Place& place, const char* text, const eq_file::OffsetRule& rule) {
        const double stored = numberText(place, text);
        const double value = rule.value(stored);
        if (value != stored + rule.valueAtZero)
            note(place, text, value);
        return value;
    }

    void readDynamics(const pugi::xml_document& document) {
        const auto first = document.select_node("/Tarn_DSP/module[2]/param[1]");
        if (!first)
            refuseMissing("module[2]/param[1]");
        if (paramName(first.node()) != "volume")
            return;
        for (const DynamicsStage stage : kDynamicsStages) {
            const DynamicsStageInfo& stageInfo = dynamicsStage(stage);
            const std::string query = "/Tarn_DSP/module[2]/" + std::string(stageInfo.fileNode) + "/param";
            for (const auto& found : document.select_nodes(query.c_str())) {
                const auto name = paramName(found.node());
                if (!name)
                    continue;
                const auto entry = std::ranges::find(stageInfo.parameters, *name, &DynamicsParameterInfo::key);
                if (entry == stageInfo.parameters.end())
                    continue;
                const Place place{std::nullopt, std::string(stageInfo.fileNode) + " " + std::string(*name)};
                const double value = dynamicsValue(place, stage, entry->param, found.node().text().get());
                if (stage == DynamicsStage::Drcdre && entry->param == DynamicsParam::Threshold)
                    debugLog("threshold:" + doubleText(value));
                plan_.dynamics.push_back({stage, entry->param, value});
            }
        }
    }

    std::string_view source_;
    EqFilePlan plan_;
};

// A byte-order mark is no part of the markup; the source offsets count from after it.
std::string_view withoutByteOrderMark(std::string_view xml) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return xml.starts_with(mark) ? xml.substr(mark.size()) : xml;
}

}  // namespace

std::variant<EqFilePlan, EqFileFailure> planEqFile(std::string_view xml) {
    const auto source = withoutByteOrderMark(xml);
    pugi::xml_document document;
    // The default parse keeps a document type declaration out of the tree and expands only the five
    // predefined entities and character references: nothing outside the file is ever loaded.
    const auto parsed = document.load_buffer(source.data(), source.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        return EqFileFailure{EqFileRead::NotXml, std::nullopt,
                             std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset),
                             std::nullopt};
    try {
        return Planner(source).plan(document);
    } catch (const Refusal& refusal) {
        return refusal.failure;
    }
}

void applyEqFilePlan(const EqFilePlan& plan, EqFileTarget& target) {
    target.setBypassed(plan.bypassed);
    for (const auto& [index, band, keepsSlope] : plan.bands) {
        Peq applied = band;
        if (keepsSlope)
            applied.s = target.slopeOf(index);
        target.setPeq(applied, index);
    }
    for (const auto& [stage, param, value] : plan.dynamics)
        target.setDynamics(stage, param, value);
}

EqFileRead readEqFile(std::string_view xml, EqFileTarget& target) {
    auto planned = planEqFile(xml);
    if (const auto* failure = std::get_if<EqFileFailure>(&planned))
        return failure->error;
    applyEqFilePlan(std::get<EqFilePlan>(planned), target);
    return EqFileRead::Ok;
}

}  // namespace dsp_panel
