// The library's index and search against any bytes: the first line is the query, every other line a
// file's path in the library. Whatever the bytes, nothing may crash; the folded text must be folded
// already (no upper-case ASCII, single spaces inside, none at the ends), the matches must be in order
// (cost, then the shorter name, then the path), and searching a file's own name must find it at cost 0.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "ui/sounds/LibraryIndex.h"
#include "ui/sounds/LibrarySearch.h"

namespace {

namespace library = dsp_panel::library;

constexpr std::size_t kNamesSearched = 8;

using fuzz_support::require;

void checkFolded(std::string_view text) {
    const std::string folded = library::foldText(text);
    require(library::foldText(folded) == folded);
    require(folded.empty() || (folded.front() != ' ' && folded.back() != ' '));
    require(folded.find("  ") == std::string::npos);
    require(std::none_of(folded.begin(), folded.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz_support::bytesOf(data, size);
    const auto firstEnd = std::min(bytes.find('\n'), bytes.size());
    const std::string_view query = bytes.substr(0, firstEnd);
    std::vector<std::string> paths;
    for (std::size_t start = firstEnd + 1; start < bytes.size();) {
        const auto end = std::min(bytes.find('\n', start), bytes.size());
        paths.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    checkFolded(query);

    const library::Index index = library::Index::fromPaths(paths);
    const auto& entries = index.entries();
    const auto matches = library::search(index, query, entries.size());
    for (std::size_t i = 0; i < matches.size(); ++i) {
        require(matches[i].entry < entries.size());
        require(matches[i].cost >= 0);
        if (i == 0)
            continue;
        const auto& a = matches[i - 1];
        const auto& b = matches[i];
        const auto& x = entries[a.entry];
        const auto& y = entries[b.entry];
        require(a.cost < b.cost || (a.cost == b.cost && (x.name.size() < y.name.size() ||
                                                         (x.name.size() == y.name.size() && x.path <= y.path))));
    }
    for (std::size_t e = 0; e < entries.size() && e < kNamesSearched; ++e) {
        const auto& entry = entries[e];
        checkFolded(entry.name);
        require(library::prefixEditDistance(query, entry.joined) <= static_cast<int>(query.size()));
        if (library::wordsOf(entry.name).empty())
            continue;
        const auto own = library::search(index, entry.name, entries.size());
        require(std::any_of(own.begin(), own.end(), [&](const auto& m) { return m.entry == e && m.cost == 0; }));
    }
    return 0;
}
