#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dsp_panel {

// A message from the host that does not decode: the handler drops it and the state stays as it was.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reading rules shared by the panel's records. Each throws DecodeError when the value is missing or
// of a kind the rule does not accept.
namespace json_decode {

nlohmann::json parseObject(std::string_view text);
nlohmann::json parseArray(std::string_view text);

// A decimal integer text, optionally signed ("2", "-1").
std::int64_t parseIntegerText(std::string_view text);
// A decimal number text ("-3.400000", "1000").
double parseDoubleText(std::string_view text);

// `value` written with `decimals` digits after the point, as printf's "%.*f" rounds, and read back. No
// locale takes part: the point is always '.'.
double roundToDecimals(double value, int decimals);

// A value of the host's records as their texts carry it: with six decimals ("%f"), read back. A record
// taken over without its text reads as the panel reads the text.
double recordValue(double value);

// A JSON integer as it is, or a decimal integer text.
std::int64_t integerOrText(const nlohmann::json& object, const char* key);
// A JSON double (a number written with a fraction or exponent) as it is, or a decimal number text.
double doubleOrText(const nlohmann::json& object, const char* key);
// As doubleOrText, but a text is rounded to `decimals` places (formatted and read back), so the host's
// six-decimal texts land on the panel's one- and two-decimal values.
double doubleOrRoundedText(const nlohmann::json& object, const char* key, int decimals);
// Only a text, read as a decimal integer / number.
std::int64_t requireIntegerText(const nlohmann::json& object, const char* key);
double requireDoubleText(const nlohmann::json& object, const char* key);

}  // namespace json_decode

}  // namespace dsp_panel
