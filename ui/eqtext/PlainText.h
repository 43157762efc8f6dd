#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

// The pieces of plain text the EQ text readers cut a file into: lines, words, fields without their blanks,
// and keywords compared without regard to ASCII case.
namespace dsp_panel::plain_text {

// The blanks between and around a line's words: space, tab, form feed and vertical tab.
inline constexpr std::string_view kBlanks = " \t\f\v";

// `text` without blanks at either end.
std::string_view trimmed(std::string_view text);

// The runs of non-blanks in `text`, in order.
std::vector<std::string_view> words(std::string_view text);

// Calls `onLine(number, line)` for every line of `text`, numbered from 1, each without its end (LF, CRLF or
// CR); a last line without an end counts, an end at the very end starts no line. Nothing is kept: a reader
// that needs one line at a time does not hold a view of each.
template <class OnLine>
void forEachLine(std::string_view text, OnLine onLine) {
    int number = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = std::min(text.find_first_of("\r\n", at), text.size());
        onLine(++number, text.substr(at, end - at));
        at = end;
        if (at < text.size())
            at += text.substr(at).starts_with("\r\n") ? 2 : 1;
    }
}

// The lines of `text`, as `forEachLine` cuts them.
std::vector<std::string_view> lines(std::string_view text);

// Whether `text` is `lowerWord` in any ASCII case; `lowerWord` is written in lower case.
bool sameWord(std::string_view text, std::string_view lowerWord);

// Whether `text` begins with `lowerPrefix` in any ASCII case; `lowerPrefix` is written in lower case.
bool startsWithWord(std::string_view text, std::string_view lowerPrefix);

}  // namespace dsp_panel::plain_text
