#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// What the panel's own XML files share. Writing: the declaration and the indented text. Reading strictly:
// the size check, the parse that loads nothing from outside the file, the checks of an element's attributes,
// children and whole numbers, and the refusal a document reader throws at the first thing it will not take.
// Each file has its own kinds of failure: `Failure` is its `{error, detail}` struct, whose error enum has
// TooLarge and NotXml among its kinds; each reader turns a `Fault` into one of them.
namespace dsp_panel::xml_file {

// Starts `document` with the declaration of XML 1.0 in UTF-8.
inline void addDeclaration(pugi::xml_document& document) {
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
}

// The model the panel's own files are for, named on their root.
inline constexpr std::string_view kModel = "Z83";

// Starts `document` as each of the panel's own files starts: the declaration, then the root element `name`
// with the model, the file's format version and the date it was written. The root, for the rest.
inline pugi::xml_node appendRoot(pugi::xml_document& document, std::string_view name, int version,
                                 const std::string& date) {
    addDeclaration(document);
    auto root = document.append_child(std::string(name).c_str());
    root.append_attribute("model") = std::string(kModel).c_str();
    root.append_attribute("version") = version;
    root.append_attribute("date") = date.c_str();
    return root;
}

// The document as UTF-8 text, indented by two blanks a level.
inline std::string text(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return std::move(out).str();
}

// Whether `text` has the shape of `pattern`, in which 'd' stands for any digit and every other character for
// itself: the dates these files carry ("dddd-dd-ddTdd:dd:ddZ").
inline bool hasShape(std::string_view text, std::string_view pattern) {
    if (text.size() != pattern.size())
        return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (pattern[i] == 'd' ? !digit : text[i] != pattern[i])
            return false;
    }
    return true;
}

// What an element's check found wrong, worded to follow the element's place: "unknown attribute 'x'".
struct Fault {
    enum class Kind { Unknown, Twice, Missing };
    Kind kind;
    std::string text;
};

// Whether the names a check is given must all be there.
enum class Presence { Optional, Required };

// The first fault of `node`'s attributes: one not among `names`, one given twice (pugixml keeps a repeated
// attribute), in the order they stand; then, when `presence` is Required, the first of `names` missing.
std::optional<Fault> attributeFault(pugi::xml_node node, const std::vector<std::string_view>& names, Presence presence);

// Whether `node` has its child element `name` at most once and, when `presence` is Required, at all.
std::optional<Fault> childFault(pugi::xml_node node, std::string_view name, Presence presence);

// A whole number written with digits only, at most nine so that it fits an int; nothing for any other text.
std::optional<int> wholeNumber(std::string_view text);

// Thrown by a document reader; `readStrictly` hands its failure back as the reader's result.
template <class Failure>
class Refused {
public:
    Refused(decltype(Failure::error) error, std::string detail) : failure_{error, std::move(detail)} {}
    const Failure& failure() const { return failure_; }

private:
    Failure failure_;
};

struct ReadLimits {
    std::size_t maxBytes;
    // The failure's detail for a larger file.
    std::string tooLarge;
    // Whether a leading UTF-8 byte-order mark is cut before the parse; a parse error's byte is then counted
    // from after it.
    bool cutByteOrderMark = false;
};

// Reads `xml` with `readDocument`, which takes the parsed document and throws Refused<Failure>.
template <class Failure, class ReadDocument>
auto readStrictly(std::string_view xml, const ReadLimits& limits, ReadDocument readDocument)
    -> std::variant<std::invoke_result_t<ReadDocument&, const pugi::xml_document&>, Failure> {
    using Error = decltype(Failure::error);
    if (xml.size() > limits.maxBytes)
        return Failure{Error::TooLarge, limits.tooLarge};
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (limits.cutByteOrderMark && xml.starts_with(mark))
        xml.remove_prefix(mark.size());
    pugi::xml_document document;
    // The default parse keeps a document type declaration out of the tree and expands only the five
    // predefined entities and character references: nothing outside the file is ever loaded.
    const auto parsed = document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        return Failure{Error::NotXml, std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset)};
    try {
        return readDocument(document);
    } catch (const Refused<Failure>& refused) {
        return refused.failure();
    }
}

}  // namespace dsp_panel::xml_file
