// The library of EQ files: building the index of a generated 5,000-file library (a headphone-correction
// results tree, settings files and target tables) and one search as the user types, each beside a
// reference measured in the same run: a bare walk of the same folders that only counts the files, and a
// plain substring scan of the same 5,000 paths.
#include "bench/BenchOutput.h"
#include "tests/support/LibraryTree.h"
#include "ui/sounds/LibraryIndex.h"
#include "ui/sounds/LibrarySearch.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace library = dsp_panel::library;
using z83::bench::Goal;
using z83::bench::printFigure;
using z83::bench::printGoal;

namespace {

constexpr std::size_t kFiles = 5000;
constexpr int kIndexRuns = 7;
constexpr int kSearchRuns = 101;
constexpr double kIndexGoalMs = 1000;
constexpr double kSearchGoalMs = 20;
// A typo and two words run together, the search's hardest common case: every word of the vocabulary is
// compared within the typos allowed.
constexpr const char* kQuery = "senheiser hd600";

double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<std::size_t>(runs / 2)];
}

// The walk alone: the floor under any index of these files.
std::size_t countFiles(const fs::path& root) {
    std::size_t count = 0;
    for (const auto& item : fs::recursive_directory_iterator(root))
        count += item.is_regular_file() ? 1 : 0;
    return count;
}

}  // namespace

int main() {
    const fs::path root = fs::temp_directory_path() / ("z83-library-bench-" + std::to_string(std::random_device{}()));
    const auto paths = testsupport::libraryTreePaths(kFiles);
    testsupport::writeLibraryTree(root, paths);

    std::size_t indexed = 0;
    std::size_t counted = 0;
    const double indexMs = medianMs(kIndexRuns, [&] { indexed = library::Index::scan(root).entries().size(); });
    const double walkMs = medianMs(kIndexRuns, [&] { counted = countFiles(root); });
    fs::remove_all(root);
    if (indexed != kFiles || counted != kFiles)
        z83::bench::fail("the library does not hold the files written");

    const library::Index index = library::Index::fromPaths(paths);
    std::size_t found = 0;
    const double searchMs = medianMs(kSearchRuns, [&] { found = library::search(index, kQuery, 20).size(); });
    std::size_t scanned = 0;
    const double scanMs = medianMs(kSearchRuns, [&] {
        scanned = 0;
        for (const library::Entry& entry : index.entries())
            scanned += entry.path.find("Sennheiser HD 600") != std::string::npos ? 1 : 0;
    });
    if (found == 0 || scanned == 0)
        z83::bench::fail("the search found nothing");

    printFigure("library_index_5000_files_ms", indexMs);
    printFigure("library_index_reference_walk_ms", walkMs);
    printFigure("library_index_ratio", indexMs / walkMs);
    printFigure("library_search_5000_files_ms", searchMs);
    printFigure("library_search_reference_substring_scan_ms", scanMs);
    printFigure("library_search_ratio", searchMs / scanMs);
    printGoal("library_index_5000_files", Goal::AtMost, kIndexGoalMs, indexMs, " ms");
    printGoal("library_search_5000_files", Goal::AtMost, kSearchGoalMs, searchMs, " ms");
    return 0;
}
