#include "cli/PanelState.h"

#include <algorithm>
#include <cmath>

#include "host/records/EqPoint.h"

namespace z83::cli {

std::vector<dsp_panel::Peq> panelBands(const DeviceState& state) {
    return dsp_panel::Peq::listFromJson(eqPointsJsonString(state.bands));
}

int volumeValue(double db) {
    return static_cast<int>(std::clamp<long>(std::lround((db + 120.0) * 2.0), 0, 240));
}

}  // namespace z83::cli
