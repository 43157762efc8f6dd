/*
 * Builds the JSON text shared by the records and formats their numbers as strings.
 */
#include "host/records/RecordJson.h"

#include <cinttypes>

#include <nlohmann/json.hpp>

#include "host/protocol/Log.h"

namespace z83 {

std::string recordJsonString(std::span<const std::pair<const char*, std::string>> members) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : members) {
        // nlohmann::json sorts members by key, so the order passed in does not show in the text; a
        // repeated key keeps its last value.
        object[key] = value;
    }
    return object.dump();
}

std::string recordJsonString(std::initializer_list<std::pair<const char*, std::string>> members) {
    // The explicit span selects the other overload; passing members itself would call this
    // function again without end.
    return recordJsonString(std::span(members.begin(), members.size()));
}

std::string intText(std::int32_t value) {
    return formatText("%" PRId32, value);
}

std::string unsignedText(std::uint64_t value) {
    return formatText("%" PRIu64, value);
}

std::string realText(double value) {
    return formatText("%f", value);
}

}  // namespace z83
