// The parametric EQ text reader against any file content. Whatever the file holds, the reader must not
// crash; what it accepts must be filters a band can take, and the snapping must turn them into band
// values the device has, a volume on its ladder and a finite difference; the panel's export of those
// bands must read back to the same bands.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "fuzz/FuzzSupport.h"
#include "ui/eqtext/ParametricEqReader.h"
#include "ui/eqtext/ParametricEqSnap.h"
#include "ui/eqtext/ParametricEqWriter.h"
#include "ui/model/PeqPostList.h"

namespace {

namespace eq = dsp_panel::parametric_eq;
namespace ladders = dsp_panel::PeqPostList;

using fuzz_support::require;

bool onLadder(const std::vector<double>& ladder, double value) {
    return ladders::positionOf(ladder, value) >= 0;
}

const std::vector<dsp_panel::Peq>& deviceBands() {
    static const std::vector<dsp_panel::Peq> bands = [] {
        std::vector<dsp_panel::Peq> list;
        for (std::size_t i = 0; i < 31; ++i)
            list.push_back(dsp_panel::Peq{static_cast<std::int64_t>(i % 4), ladders::eq_freq_list()[12 * i], -3.0,
                                          ladders::eq_q_list()[i], ladders::eq_s_list()[i % 25]});
        return list;
    }();
    return bands;
}

void checkDocument(const eq::Document& document) {
    require(!document.filters.empty() && document.filters.size() <= eq::kMaxFilters);
    require(document.skippedLines >= static_cast<int>(document.unsupported.size()));
    // A filter left out names its line and its type as written.
    for (const auto& left : document.unsupported)
        require(left.line > 0 && !left.type.empty());
    if (document.preamp)
        require(std::isfinite(*document.preamp));
    for (const auto& filter : document.filters) {
        require(filter.freq > 0 && filter.freq < eq::kMaxFreq);
        require(std::abs(filter.gain) <= eq::kMaxGainDb);
        require(!filter.q || (*filter.q > 0 && *filter.q <= eq::kMaxQ));
        require(filter.q || filter.kind != eq::FilterKind::Peaking);
        require(filter.line > 0);
    }

    const auto plan = eq::planImport(document, deviceBands(), -20.0);
    require(plan.bands.size() == deviceBands().size());
    for (const auto& band : plan.bands) {
        require(band.type >= 0 && band.type <= 2);
        require(onLadder(ladders::eq_freq_list(), band.freq));
        require(band.gain >= -24.0 && band.gain <= 12.0);
        require(onLadder(ladders::eq_q_list(), band.q));
        require(onLadder(ladders::eq_s_list(), band.s));
    }
    require(std::isfinite(plan.largestDifferenceDb) && plan.largestDifferenceDb >= 0);
    require(plan.newVolume.has_value() == document.preamp.has_value());
    if (plan.newVolume)
        require(*plan.newVolume >= -120.0 && *plan.newVolume <= 0.0 && std::fmod(*plan.newVolume * 2, 1.0) == 0);

    const auto again = eq::readParametricEq(eq::writeParametricEq(plan.bands));
    require(std::holds_alternative<eq::Document>(again));
    require(eq::snapToBands(std::get<eq::Document>(again), deviceBands()) == plan.bands);
}

void checkRefusal(const eq::ReadFailure& failure) {
    require(failure.line >= 0);
    require(failure.error != eq::ReadError::TooManyFilters || failure.count > eq::kMaxFilters);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::readAndCheck(fuzz_support::bytesOf(data, size), eq::readParametricEq, checkDocument, checkRefusal);
    return 0;
}
