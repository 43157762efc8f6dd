#pragma once

#include "ui/sounds/LibraryIndex.h"

#include <cstddef>
#include <string_view>
#include <vector>

// Finding library files by name as the user types: the query's words in any order, case and accents
// ignored, a typo or two forgiven in a longer word.
namespace dsp_panel::library {

// A query word of this many letters may differ from a word of the name in at most this many letters
// (a letter wrong, missing, extra, or two swapped): none up to 3, one up to 5, two from 6.
int typosAllowed(std::size_t letters);

// The least number of edits (a letter changed, inserted or removed, two neighbours swapped) that turn
// `query` into some beginning of `word`, so a word being typed matches with its typos.
int prefixEditDistance(std::string_view query, std::string_view word);

// How well a query word matches, lowest best: the whole word, its beginning, inside it (or across two
// words of the name: "hd600" in "HD 600"), or within the typos allowed; in a folder's name it counts less.
namespace cost {
inline constexpr int kWhole = 0;
inline constexpr int kPrefix = 1;
inline constexpr int kInside = 3;
inline constexpr int kTypoBase = 4;  // plus kPerTypo for each typo
inline constexpr int kPerTypo = 2;
inline constexpr int kTwoWords = 1;  // added for a match of two neighbouring words taken as one
inline constexpr int kFolder = 2;    // added for a match in a folder's name instead of the file's
}  // namespace cost

struct Match {
    std::size_t entry;  // into Index::entries()
    int cost;           // the sum of the query words' costs
};

// The entries whose name (or folders) matches every word of `query`, best first: lowest cost, then the
// shorter name, then the path; at most `limit`. A query without words matches nothing.
std::vector<Match> search(const Index& index, std::string_view query, std::size_t limit);

}  // namespace dsp_panel::library
