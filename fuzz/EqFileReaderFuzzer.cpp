// The equaliser file reader against any file content. Whatever the file holds, the reader must
// not crash, must not load anything from outside the file, and may hand on only values the panel
// can show and the device has: a band 0 to 30 with a type 0 to 2 and ladder values, and dynamics
// within the ranges the panels offer. A file it refuses hands on nothing and names what it refused;
// a file it takes hands on exactly what its plan holds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "fuzz/FuzzSupport.h"
#include "ui/model/PeqPostList.h"
#include "ui/util/EqFileReader.h"

namespace {

using dsp_panel::DynamicsParam;
using dsp_panel::DynamicsStage;

using fuzz_support::require;

bool onLadder(const std::vector<double>& ladder, double value) {
    return dsp_panel::PeqPostList::positionOf(ladder, value) >= 0;
}

bool within(double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
}

class CheckingTarget final : public dsp_panel::EqFileTarget {
public:
    std::size_t handedOver = 0;

    void setBypassed(bool) override { ++handedOver; }
    double slopeOf(int) const override { return dsp_panel::PeqPostList::eq_s_list().front(); }

    void setPeq(const dsp_panel::Peq& band, int index) override {
        namespace ladders = dsp_panel::PeqPostList;
        ++handedOver;
        require(index >= 0 && index <= 30);
        require(band.type >= 0 && band.type <= 2);
        require(onLadder(ladders::eq_freq_list(), band.freq));
        require(within(band.gain, -24.0, 12.0));
        require(onLadder(ladders::eq_q_list(), band.q));
        require(onLadder(ladders::eq_s_list(), band.s));
    }

    void setDynamics(DynamicsStage stage, DynamicsParam param, double value) override {
        ++handedOver;
        switch (param) {
        case DynamicsParam::Threshold:
            require(stage == DynamicsStage::Drcdre ? within(value, -80, -40) : within(value, -51, 0));
            return;
        case DynamicsParam::Attack:
            require(within(value, 0.1, 99));
            return;
        case DynamicsParam::Release:
            require(within(value, 2, 32));
            return;
        case DynamicsParam::Ratio:
            require(stage != DynamicsStage::Limiter && onLadder(dsp_panel::PeqPostList::ratio_list(), value));
            return;
        case DynamicsParam::Depth:
            require(stage == DynamicsStage::Drcdre && within(value, -15, 15));
            return;
        }
        std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml = fuzz_support::bytesOf(data, size);
    CheckingTarget target;
    const auto read = dsp_panel::readEqFile(xml, target);
    const auto planned = dsp_panel::planEqFile(xml);
    if (const auto* failure = std::get_if<dsp_panel::EqFileFailure>(&planned)) {
        require(read == failure->error && read != dsp_panel::EqFileRead::Ok);
        require(target.handedOver == 0);
        require(!failure->element.empty());
        return 0;
    }
    const auto& plan = std::get<dsp_panel::EqFilePlan>(planned);
    require(read == dsp_panel::EqFileRead::Ok);
    require(target.handedOver == 1 + plan.bands.size() + plan.dynamics.size());
    for (const auto& note : plan.notes)
        require(!note.element.empty() && !note.text.empty() && std::isfinite(note.value));
    return 0;
}
