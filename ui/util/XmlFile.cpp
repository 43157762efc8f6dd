/*
 * Checks the structure of a parsed XML element and reads strict integers for the document readers.
 * The two fault checks stop at the first problem and return it as a worded `Fault`, with nullopt
 * for a good element, and leave it to the reader to turn a fault into its own failure.
 */
#include "ui/util/XmlFile.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace dsp_panel::xml_file {

std::optional<Fault> attributeFault(pugi::xml_node node, const std::vector<std::string_view>& names,
                                    Presence presence) {
    // Holds views into names the document owns, so the document must stay alive while this runs.
    std::set<std::string_view> seen;
    for (const auto attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        if (std::find(names.begin(), names.end(), name) == names.end())
            return Fault{Fault::Kind::Unknown, "unknown attribute '" + std::string(name) + "'"};
        if (!seen.insert(name).second)
            return Fault{Fault::Kind::Twice, "attribute '" + std::string(name) + "' appears twice"};
    }
    if (presence == Presence::Required) {
        for (const std::string_view name : names) {
            if (!seen.contains(name))
                return Fault{Fault::Kind::Missing, "attribute '" + std::string(name) + "' is missing"};
        }
    }
    return std::nullopt;
}

std::optional<Fault> childFault(pugi::xml_node node, std::string_view name, Presence presence) {
    // The range keeps the name's pointer: the name must outlive the loop.
    const std::string wanted(name);
    // Counting stops at the second match, which is enough to report a repeat.
    int count = 0;
    for ([[maybe_unused]] const auto child : node.children(wanted.c_str())) {
        if (++count == 2)
            return Fault{Fault::Kind::Twice, "<" + wanted + "> appears twice"};
    }
    if (count == 0 && presence == Presence::Required)
        return Fault{Fault::Kind::Missing, "<" + wanted + "> is missing"};
    return std::nullopt;
}

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    // The length limit rules out overflow before the conversion: 999999999 passes and 1000000000
    // is refused. Signs and blanks fail the digit test, while "007" reads as 7.
    const bool digits = !text.empty() && text.size() <= 9 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

}  // namespace dsp_panel::xml_file
