#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

// What the panel's own XML files share. Writing: the declaration and the indented text. Reading strictly:
// the size check, the parse that loads nothing from outside the file, and the refusal a document reader
// throws at the first thing it will not take. Each file has its own kinds of failure: `Failure` is its
// `{error, detail}` struct, whose error enum has TooLarge and NotXml among its kinds.
namespace dsp_panel::xml_file {

// Starts `document` with the declaration of XML 1.0 in UTF-8.
inline void addDeclaration(pugi::xml_document& document) {
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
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
