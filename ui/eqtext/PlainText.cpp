/*
 * Cuts text into trimmed fields, words and lines, and compares keywords without regard to ASCII
 * case. The results are views into the caller's text, so that text must outlive them.
 */
#include "ui/eqtext/PlainText.h"

#include <algorithm>

namespace dsp_panel::plain_text {

namespace {

char lower(char c) {
    // Only A to Z change, whatever the locale; the bytes of multi-byte UTF-8 characters pass
    // through untouched.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(kBlanks, at)) != std::string_view::npos) {
        // The last word may have no blank after it; min turns npos into the text's end.
        const auto end = std::min(text.find_first_of(kBlanks, at), text.size());
        result.push_back(text.substr(at, end - at));
        at = end;
    }
    return result;
}

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> result;
    forEachLine(text, [&result](int, std::string_view line) { result.push_back(line); });
    return result;
}

bool sameWord(std::string_view text, std::string_view lowerWord) {
    return text.size() == lowerWord.size() &&
           std::equal(text.begin(), text.end(), lowerWord.begin(), [](char a, char b) { return lower(a) == b; });
}

bool startsWithWord(std::string_view text, std::string_view lowerPrefix) {
    // The length check comes first, so a shorter text is refused before it is cut.
    return text.size() >= lowerPrefix.size() && sameWord(text.substr(0, lowerPrefix.size()), lowerPrefix);
}

}  // namespace dsp_panel::plain_text
