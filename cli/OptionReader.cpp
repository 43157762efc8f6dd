/*
 * Walks the arguments after a command's name once, setting flags in place and handing every other
 * option, with the argument after it, to the command's callback.
 */
#include "cli/OptionReader.h"

#include <algorithm>

namespace z83::cli {

void readOptions(const Arguments& args, const OptionValue& value, std::initializer_list<OptionFlag> flags) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& option = args[i];
        const auto* flag =
            std::find_if(flags.begin(), flags.end(), [&](const OptionFlag& f) { return f.name == option; });
        if (flag != flags.end()) {
            *flag->set = true;
            continue;
        }
        if (!option.starts_with("--"))
            throw BadArgument{"unexpected argument '" + option + "'"};
        // Comes before the option's name is judged, so an unknown option at the very end is
        // reported as lacking its value.
        if (i + 1 == args.size())
            throw BadArgument{option + " needs a value"};
        if (!value(option, args[++i]))
            throw BadArgument{"unknown option '" + option + "'"};
    }
}

}  // namespace z83::cli
