#include "ui/sounds/LibrarySearch.h"

#include <algorithm>
#include <limits>

namespace dsp_panel::library {

namespace {

constexpr int kNoMatch = std::numeric_limits<int>::max() / 4;

// Words longer than this are compared only as a whole or a part: a name word that long is a code or a
// joined run, not something typed with typos, and the table below stays on the stack.
constexpr std::size_t kLongestFuzzyWord = 48;

// The cost of `q` against one word of the vocabulary, without the extras for pairs and folders.
int wordCost(std::string_view q, std::string_view word, int typos) {
    if (word == q)
        return cost::kWhole;
    if (word.starts_with(q))
        return cost::kPrefix;
    if (q.size() >= 2 && word.find(q) != std::string_view::npos)
        return cost::kInside;
    if (typos == 0 || word.size() + typos < q.size())
        return kNoMatch;
    const int distance = prefixEditDistance(q, word);
    return distance <= typos ? cost::kTypoBase + cost::kPerTypo * distance : kNoMatch;
}

int best(const std::vector<WordId>& ids, const std::vector<int>& costs, int extra) {
    int lowest = kNoMatch;
    for (const WordId id : ids)
        lowest = std::min(lowest, costs[id] + extra);
    return lowest;
}

}  // namespace

int typosAllowed(std::size_t letters) {
    if (letters <= 3)
        return 0;
    return letters <= 5 ? 1 : 2;
}

int prefixEditDistance(std::string_view query, std::string_view word) {
    const std::size_t m = std::min(query.size(), kLongestFuzzyWord);
    const std::size_t n = std::min(word.size(), kLongestFuzzyWord);
    // Three rows of the optimal-string-alignment table: a swap looks two rows back.
    int rows[3][kLongestFuzzyWord + 1];
    for (std::size_t j = 0; j <= n; ++j)
        rows[0][j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= m; ++i) {
        int* row = rows[i % 3];
        const int* above = rows[(i - 1) % 3];
        const int* twoAbove = rows[(i + 1) % 3];
        row[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= n; ++j) {
            const int change = query[i - 1] == word[j - 1] ? 0 : 1;
            int value = std::min({above[j] + 1, row[j - 1] + 1, above[j - 1] + change});
            if (i > 1 && j > 1 && query[i - 1] == word[j - 2] && query[i - 2] == word[j - 1])
                value = std::min(value, twoAbove[j - 2] + 1);
            row[j] = value;
        }
    }
    // Any beginning of the word: the last row's least value. A word cut at the limit still counts what
    // the query had beyond it.
    const int* last = rows[m % 3];
    return *std::min_element(last, last + n + 1) + static_cast<int>(query.size() - m);
}

std::vector<Match> search(const Index& index, std::string_view query, std::size_t limit) {
    const std::vector<std::string> words = wordsOf(query);
    if (words.empty() || limit == 0)
        return {};
    const auto& vocabulary = index.vocabulary();
    const auto& entries = index.entries();
    // Many files share their words (a brand, "ParametricEQ"): each word of the vocabulary is compared
    // once per query word, and the entries add up the costs.
    std::vector<int> totals(entries.size(), 0);
    std::vector<int> costs(vocabulary.size());
    for (const std::string& q : words) {
        const int typos = typosAllowed(q.size());
        for (std::size_t id = 0; id < vocabulary.size(); ++id)
            costs[id] = wordCost(q, vocabulary[id], typos);
        for (std::size_t e = 0; e < entries.size(); ++e) {
            if (totals[e] >= kNoMatch)
                continue;
            const Entry& entry = entries[e];
            int lowest = std::min({best(entry.nameWords, costs, 0), best(entry.pairWords, costs, cost::kTwoWords),
                                   best(entry.folderWords, costs, cost::kFolder)});
            if (lowest > cost::kInside && q.size() >= 2 && entry.joined.find(q) != std::string::npos)
                lowest = cost::kInside;
            totals[e] = lowest >= kNoMatch ? kNoMatch : totals[e] + lowest;
        }
    }
    std::vector<Match> matches;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        if (totals[e] < kNoMatch)
            matches.push_back({e, totals[e]});
    }
    const auto better = [&](const Match& a, const Match& b) {
        const Entry& x = entries[a.entry];
        const Entry& y = entries[b.entry];
        if (a.cost != b.cost)
            return a.cost < b.cost;
        if (x.name.size() != y.name.size())
            return x.name.size() < y.name.size();
        return x.path < y.path;
    };
    if (matches.size() > limit) {
        std::partial_sort(matches.begin(), matches.begin() + static_cast<std::ptrdiff_t>(limit), matches.end(), better);
        matches.resize(limit);
    } else {
        std::sort(matches.begin(), matches.end(), better);
    }
    return matches;
}

}  // namespace dsp_panel::library
