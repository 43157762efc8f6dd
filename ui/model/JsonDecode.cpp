/*
 * Turns host text into JSON values and numbers and reports input it rejects as DecodeError. A
 * keyed reader fetches a member of the parsed object, then takes the JSON number or hands the text
 * to parseIntegerText or parseDoubleText. Rounding goes through the same text parser, so a rounded
 * value equals the one read from its decimal text.
 */
#include "ui/model/JsonDecode.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace dsp_panel::json_decode {

namespace {

nlohmann::json parse(std::string_view text) {
    // The library's exceptions are translated so that callers have DecodeError alone to handle.
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw DecodeError(std::string("not JSON: ") + e.what());
    }
}

// The reference points into `object` and lasts no longer than it does; the readers below convert
// the value before they return.
const nlohmann::json& member(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end())
        throw DecodeError(std::string("missing key ") + key);
    return *it;
}

const std::string& text(const nlohmann::json& value, const char* key) {
    if (!value.is_string())
        throw DecodeError(std::string("value of ") + key + " has the wrong kind");
    return value.get_ref<const std::string&>();
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r";
    const auto first = text.find_first_not_of(blanks);
    // Blanks alone give an empty view, which both number parsers reject.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

nlohmann::json parseObject(std::string_view text) {
    auto value = parse(text);
    if (!value.is_object())
        throw DecodeError("not a JSON object");
    return value;
}

nlohmann::json parseArray(std::string_view text) {
    auto value = parse(text);
    if (!value.is_array())
        throw DecodeError("not a JSON array");
    return value;
}

std::int64_t parseIntegerText(std::string_view text) {
    auto digits = trimmed(text);
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    std::int64_t value = 0;
    // from_chars accepts neither leading blanks nor a plus sign, hence the steps above. It stops
    // at the first character it can't use, so `end` must be the end of the text: "12x" and "1.5"
    // both fail.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw DecodeError("not an integer: " + std::string(text));
    return value;
}

double parseDoubleText(std::string_view text) {
    auto digits = trimmed(text);
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars also reads "inf" and "nan"; the isfinite test turns them away.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        throw DecodeError("not a number: " + std::string(text));
    return value;
}

// 3.14159 with two decimals is written as "3.14" and read back as the double nearest to 3.14.
// Infinity and NaN are returned as they are, since parseDoubleText would throw on them.
double roundToDecimals(double value, int decimals) {
    if (!std::isfinite(value))
        return value;
    // The widest fixed text of a double has 309 integral digits.
    std::array<char, 400> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    // A text too long for the buffer leaves the value unrounded.
    if (error != std::errc())
        return value;
    return parseDoubleText(std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
}

double recordValue(double value) {
    return roundToDecimals(value, 6);
}

std::int64_t integerOrText(const nlohmann::json& object, const char* key) {
    const auto& value = member(object, key);
    if (value.is_number_integer()) {
        // The parser stores non-negative integers as unsigned 64-bit numbers, so
        // 9223372036854775808 gets this far and would turn negative in the conversion.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw DecodeError(std::string("value of ") + key + " is out of range");
        return value.get<std::int64_t>();
    }
    return parseIntegerText(text(value, key));
}

double doubleOrText(const nlohmann::json& object, const char* key) {
    const auto& value = member(object, key);
    // A JSON 3 is not a float, so it falls through to text() and is rejected; 3.0 passes.
    if (value.is_number_float())
        return value.get<double>();
    return parseDoubleText(text(value, key));
}

double doubleOrRoundedText(const nlohmann::json& object, const char* key, int decimals) {
    const auto& value = member(object, key);
    // With one decimal, the number 1.26 stays 1.26 while the text "1.26" becomes 1.3.
    if (value.is_number_float())
        return value.get<double>();
    return roundToDecimals(parseDoubleText(text(value, key)), decimals);
}

std::int64_t requireIntegerText(const nlohmann::json& object, const char* key) {
    return parseIntegerText(text(member(object, key), key));
}

double requireDoubleText(const nlohmann::json& object, const char* key) {
    return parseDoubleText(text(member(object, key), key));
}

}  // namespace dsp_panel::json_decode
