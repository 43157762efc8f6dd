#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "cli/Command.h"

namespace z83::cli {

// An option that takes no value ("--verify"): naming it sets `set`.
struct OptionFlag {
    std::string_view name;
    bool* set;
};

// Takes one "--option VALUE" pair; false when the option is none of the command's.
using OptionValue = std::function<bool(const std::string& option, const std::string& value)>;

// Reads a command's options after its name: each of `flags` alone, every other option with the argument after
// it as its value. Throws BadArgument for an argument that is no option, an option without its value or one
// that `value` does not know (and whatever `value` throws).
void readOptions(const Arguments& args, const OptionValue& value, std::initializer_list<OptionFlag> flags = {});

}  // namespace z83::cli
