#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The numbers of a command line, read without the process locale; each reader throws BadArgument with
// a message that names the argument.
namespace z83::cli {

// Names (presets, filter types, file endings, answers) are matched without case.
std::string lowercase(std::string_view text);

// A number as a person types it: "." or "," as the decimal point, whatever the locale.
double parseNumber(std::string_view what, std::string text);
// A whole number, nothing around it.
int parseWhole(std::string_view what, std::string_view text);

// The value of `option` ("--bass -3"): a number from `low` to `high`.
double numberFrom(const std::string& option, const std::string& text, double low, double high);
// The value of `option` ("--bands 12"): a whole number from 1 to `most`.
int countUpTo(const std::string& option, const std::string& text, int most);
// A whole number above 0 ("--limit 20").
std::size_t positiveCount(const std::string& option, const std::string& text);

// A preset by its number (0-17) or its name (Jazz, ..., Custom1-Custom10, OFF).
int presetNumber(const std::string& text);
// "7,9-11,Custom10": user presets by number, range or name, in order, each once.
std::vector<int> userPresetList(const std::string& text);

}  // namespace z83::cli
