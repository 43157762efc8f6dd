// How closely the device follows parametric EQ files from other equalisers: for each file in
// bench/data/parametric_eq, the largest difference (dB, 20 Hz to 20 kHz) between the file's exact
// response and the bands that the import snaps it to, beside the same figure for naive rounding
// (frequency to the nearest entry by hertz, Q to the nearest entry by value, gain to the nearest 0.2 dB).
#include "bench/BenchOutput.h"
#include "ui/eqtext/ParametricEqReader.h"
#include "ui/eqtext/ParametricEqSnap.h"
#include "ui/model/PeqPostList.h"
#include "ui/util/EqCurveUtil.h"
#include "ui/util/LadderSearch.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace dsp_panel;
namespace eq = dsp_panel::parametric_eq;

namespace {

constexpr double kNaiveShelfQ = 0.71;

std::vector<Peq> naiveBands(const eq::Document& document) {
    std::vector<Peq> bands;
    for (const eq::Filter& filter : document.filters) {
        const double position = std::clamp(std::round((filter.gain + 24.0) / 0.2), 0.0, 180.0);
        bands.push_back(Peq{static_cast<std::int64_t>(filter.kind), takeClose(PeqPostList::eq_freq_list(), filter.freq),
                            PeqPostList::gainOfPosition(static_cast<int>(position)),
                            filter.q ? takeClose(PeqPostList::eq_q_list(), *filter.q) : kNaiveShelfQ, 1.0});
    }
    return bands;
}

// The import's own snapping, onto as many bands as the file has filters.
std::vector<Peq> snappedBands(const eq::Document& document) {
    return eq::snapToBands(document, std::vector<Peq>(document.filters.size(), Peq{0, 1000, 0, 1, 1.0}));
}

eq::Document readDocument(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto result = eq::readParametricEq(bytes);
    if (!std::holds_alternative<eq::Document>(result))
        z83::bench::fail(("cannot read " + path.string()).c_str());
    return std::get<eq::Document>(std::move(result));
}

}  // namespace

int main() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(Z83_BENCH_PARAMETRIC_EQ_DIR))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    if (files.empty())
        z83::bench::fail("no parametric EQ files");

    double worstSnapped = 0;
    double worstNaive = 0;
    double sumSnapped = 0;
    double sumNaive = 0;
    int snappedWins = 0;
    for (const auto& path : files) {
        const eq::Document document = readDocument(path);
        const auto exact = eq::exactSections(document);
        const double snapped = eq::largestDifferenceDb(exact, EqCurveUtil::sectionsOf(snappedBands(document)));
        const double naive = eq::largestDifferenceDb(exact, EqCurveUtil::sectionsOf(naiveBands(document)));
        std::printf("%-28s %2zu filters: snapped %.3f dB, naive %.3f dB\n", path.filename().string().c_str(),
                    document.filters.size(), snapped, naive);
        worstSnapped = std::max(worstSnapped, snapped);
        worstNaive = std::max(worstNaive, naive);
        sumSnapped += snapped;
        sumNaive += naive;
        snappedWins += snapped <= naive ? 1 : 0;
    }
    const double count = static_cast<double>(files.size());
    z83::bench::printFigure("parametric_snap_largest_error_db", worstSnapped);
    z83::bench::printFigure("parametric_naive_largest_error_db", worstNaive);
    z83::bench::printFigure("parametric_snap_mean_error_db", sumSnapped / count);
    z83::bench::printFigure("parametric_naive_mean_error_db", sumNaive / count);
    std::printf("files where snapping is at least as close as naive rounding: %d of %zu\n", snappedWins, files.size());
    std::printf("naive / snapped largest error: %.2fx\n", worstSnapped > 0 ? worstNaive / worstSnapped : 0.0);
    return 0;
}
