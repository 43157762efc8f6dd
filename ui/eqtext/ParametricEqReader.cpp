/*
 * Reads the bytes of an equaliser text into a Document, or into a ReadFailure that says what
 * stopped it. decodeText() first brings the bytes to UTF-8; readParametricEq() then walks the
 * lines and gives what follows the colon of a Preamp or Filter line to a LineParser made for that
 * line. The parser reports a bad line by throwing a Fault, which readParametricEq() catches and
 * returns as its failure, so the first bad line ends the reading. Checks on the whole file, such
 * as its number of filters, come after the last line.
 */
#include "ui/eqtext/ParametricEqReader.h"

#include "ui/eqtext/PlainText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <variant>
#include <vector>

namespace dsp_panel::parametric_eq {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Writes one code point as one to four bytes: the lead byte marks the length and holds the top
// bits, each later byte holds six more. U+20AC becomes E2 82 AC. The code is not checked here;
// fromUtf16() refuses lone surrogates before calling.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// `bytes` comes without its byte-order mark. An odd length, an unpaired surrogate or a NUL refuses
// the whole text; nothing is repaired or replaced.
std::optional<std::string> fromUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    const auto unit = [&](std::size_t i) {
        // The unsigned casts keep a byte of 0x80 or more from turning negative and filling the
        // upper bits of the unit.
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    const std::size_t units = bytes.size() / 2;
    std::string out;
    out.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        char32_t code = unit(i);
        if (code >= 0xDC00 && code <= 0xDFFF)
            return std::nullopt;  // a low surrogate without its high one
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (i + 1 == units)
                return std::nullopt;
            const char32_t low = unit(++i);
            if (low < 0xDC00 || low > 0xDFFF)
                return std::nullopt;
            // Each surrogate carries ten bits above 0x10000. D83D DE00 gives 0x10000 + 0xF400 +
            // 0x200 = U+1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        // isUtf8Text() refuses NUL too, so the rule is the same for both encodings.
        if (code == 0)
            return std::nullopt;
        appendUtf8(out, code);
    }
    return out;
}

// Well-formed UTF-8 without NUL: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8Text(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead == 0)
            return false;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t code = 0;
        // The least code that needs a sequence of this length; anything below it was written too
        // long. C0 AF decodes to 0x2F, under 0x80, and is refused.
        char32_t smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, smallest = 0x10000;
        } else {
            return false;
        }
        // Must come before the loop, which reads the following bytes without checking for the end
        // of the text.
        if (text.size() - i < static_cast<std::size_t>(length))
            return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

using plain_text::sameWord;
using plain_text::trimmed;
using plain_text::words;

bool endsWithWord(std::string_view text, std::string_view lowerWord) {
    return text.size() >= lowerWord.size() && sameWord(text.substr(text.size() - lowerWord.size()), lowerWord);
}

// "Filter", "Filter 1", "Filter12": the filter command with or without its number.
bool isFilterCommand(std::string_view command) {
    if (command.size() < 6 || !sameWord(command.substr(0, 6), "filter"))
        return false;
    const auto number = trimmed(command.substr(6));
    // all_of is true for an empty range, which lets a bare "Filter" through, while "Filters" fails
    // at its "s".
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A type of its own, so that the catch in readParametricEq() takes bad lines and lets other
// exceptions pass.
struct Fault {
    ReadFailure failure;
};

// Reads the part of one line after its colon. It holds only the line's number, which fail() puts
// into each failure. Methods return a value or throw, so code after a check can rely on what was
// checked.
class LineParser {
public:
    explicit LineParser(int line) : line_(line) {}

    [[noreturn]] void fail(ReadError error, std::string word = {}) const {
        throw Fault{ReadFailure{error, line_, 0, std::move(word)}};
    }

    // A number with "." as the decimal point, an optional sign, and `unit` written either as the next
    // word or right after the digits ("6.7 dB", "6.7dB"). Advances `at` past what it took.
    double number(const std::vector<std::string_view>& tokens, std::size_t& at, std::string_view unit) const {
        if (at >= tokens.size())
            fail(ReadError::BadLine);
        std::string_view text = tokens[at++];
        if (!unit.empty()) {
            // The unit may also be missing: "6.7" alone is read like "6.7 dB". The separate word
            // is tried first, so that it is not left over as an unknown field.
            if (at < tokens.size() && sameWord(tokens[at], unit))
                ++at;
            else if (endsWithWord(text, unit))
                text.remove_suffix(unit.size());
        }
        // from_chars takes no leading plus, so it is dropped here. "+-3" keeps its plus and fails
        // instead of being read as -3.
        if (text.size() > 1 && text.front() == '+' && text[1] != '-')
            text.remove_prefix(1);
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number must use up the whole text, so "6,7" fails at the comma. from_chars also
        // reads "inf" and "nan", which isfinite() refuses.
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            fail(ReadError::BadNumber);
        return value;
    }

    // Any word left after the value and its unit makes the line bad. The gain limit holds for each
    // Preamp line by itself, not for their sum.
    double preamp(std::string_view rest) const {
        const auto tokens = words(rest);
        std::size_t at = 0;
        const double value = number(tokens, at, "db");
        if (at != tokens.size())
            fail(ReadError::BadLine);
        if (std::abs(value) > kMaxGainDb)
            fail(ReadError::BadValue);
        return value;
    }

    // The filter, nothing for an OFF filter, or the type of an ON filter the bands cannot take.
    std::variant<std::optional<Filter>, UnsupportedFilter> filter(std::string_view rest) const {
        const auto tokens = words(rest);
        if (tokens.size() < 2)
            fail(ReadError::BadLine);
        // Returns before the type and fields are looked at, so an OFF filter cannot fail for what
        // they say.
        if (sameWord(tokens[0], "off"))
            return std::nullopt;
        if (!sameWord(tokens[0], "on"))
            fail(ReadError::BadLine);
        Filter filter;
        filter.line = line_;
        // The type is settled before the fields are read, so a filter of another type is reported
        // as unsupported even when it has fields unknown here.
        const auto kind = kindOf(tokens[1]);
        if (!kind)
            return UnsupportedFilter{line_, std::string(tokens[1])};
        filter.kind = *kind;
        std::optional<double> freq;
        std::optional<double> gain;
        // Fields may come in any order, and number() moves `at` past each value. For "ON PK Fc 21
        // Hz Gain 6.7 dB Q 1.10" it goes from 2 to 5, 8 and 10, the number of words.
        for (std::size_t at = 2; at < tokens.size();) {
            const std::string_view field = tokens[at++];
            if (sameWord(field, "fc"))
                setOnce(freq, number(tokens, at, "hz"));
            else if (sameWord(field, "gain"))
                setOnce(gain, number(tokens, at, "db"));
            else if (sameWord(field, "q"))
                setOnce(filter.q, number(tokens, at, {}));
            else
                fail(ReadError::BadLine);
        }
        // A shelf without Q passes with `q` left empty, so users of the filter have to supply one.
        if (!freq || !gain || (filter.kind == FilterKind::Peaking && !filter.q))
            fail(ReadError::BadLine);
        filter.freq = *freq;
        filter.gain = *gain;
        // A frequency of 0 or exactly kMaxFreq is refused, as is a Q of 0; a gain of exactly
        // kMaxGainDb and a Q of exactly kMaxQ are accepted.
        if (filter.freq <= 0 || filter.freq >= kMaxFreq || std::abs(filter.gain) > kMaxGainDb ||
            (filter.q && (*filter.q <= 0 || *filter.q > kMaxQ)))
            fail(ReadError::BadValue);
        return filter;
    }

private:
    static std::optional<FilterKind> kindOf(std::string_view type) {
        struct Name {
            std::string_view name;
            FilterKind kind;
        };
        static constexpr std::array<Name, 6> kNames{{{"pk", FilterKind::Peaking},
                                                     {"peq", FilterKind::Peaking},
                                                     {"ls", FilterKind::LowShelf},
                                                     {"lsc", FilterKind::LowShelf},
                                                     {"hs", FilterKind::HighShelf},
                                                     {"hsc", FilterKind::HighShelf}}};
        for (const auto& entry : kNames) {
            if (sameWord(type, entry.name))
                return entry.kind;
        }
        return std::nullopt;
    }

    // A field given twice makes the line bad; neither value wins.
    void setOnce(std::optional<double>& field, double value) const {
        if (field)
            fail(ReadError::BadLine);
        field = value;
    }

    int line_;
};

}  // namespace

// Only a byte-order mark selects UTF-16. Without one the bytes must be UTF-8, so unmarked UTF-16
// of plain English letters is refused for its zero bytes. The text comes back without its mark.
std::optional<std::string> decodeText(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE"))
        return fromUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF"))
        return fromUtf16(bytes.substr(2), true);
    if (bytes.starts_with(kUtf8Mark))
        bytes.remove_prefix(kUtf8Mark.size());
    if (!isUtf8Text(bytes))
        return std::nullopt;
    return std::string(bytes);
}

std::variant<Document, ReadFailure> readParametricEq(std::string_view bytes) {
    const auto text = decodeText(bytes);
    if (!text)
        return ReadFailure{ReadError::NotText, 0, 0, {}};
    Document document;
    // Counts on past the limit, so that the failure can say how many filters the file has.
    int onFilters = 0;
    try {
        plain_text::forEachLine(*text, [&](int number, std::string_view raw) {
            const auto line = trimmed(raw);
            if (line.empty())
                return;
            const auto colon = line.find(':');
            // A line without a colon gets an empty command and ends up among the skipped ones, so
            // `colon + 1` is used only where a colon was found.
            const auto command = colon == std::string_view::npos ? std::string_view() : trimmed(line.substr(0, colon));
            const LineParser parser(number);
            if (sameWord(command, "preamp")) {
                // Lines of -6 and -1.5 dB add up to -7.5 dB. Without a Preamp line the optional
                // stays empty, which is not the same as 0 dB.
                document.preamp = document.preamp.value_or(0) + parser.preamp(line.substr(colon + 1));
            } else if (isFilterCommand(command)) {
                auto filter = parser.filter(line.substr(colon + 1));
                if (auto* unsupported = std::get_if<UnsupportedFilter>(&filter)) {
                    ++document.skippedLines;
                    document.unsupported.push_back(std::move(*unsupported));
                } else if (!std::get<std::optional<Filter>>(filter)) {
                    ++document.skippedLines;
                } else if (++onFilters <= kMaxFilters) {
                    document.filters.push_back(*std::get<std::optional<Filter>>(filter));
                }
            } else {
                ++document.skippedLines;
            }
        });
    } catch (const Fault& fault) {
        // What was read before the bad line is dropped with the document.
        return fault.failure;
    }
    if (onFilters > kMaxFilters)
        return ReadFailure{ReadError::TooManyFilters, 0, onFilters, {}};
    // A file whose every filter is left out would import nothing: say why.
    if (document.filters.empty() && !document.unsupported.empty())
        return ReadFailure{ReadError::UnsupportedFilter, document.unsupported.front().line, 0,
                           document.unsupported.front().type};
    // A file with nothing but Preamp lines, comments or OFF filters ends here too.
    if (document.filters.empty())
        return ReadFailure{ReadError::NoFilters, 0, 0, {}};
    return document;
}

}  // namespace dsp_panel::parametric_eq
