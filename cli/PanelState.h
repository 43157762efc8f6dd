#pragma once

#include <vector>

#include "cli/DeviceSession.h"
#include "ui/model/Peq.h"

namespace z83::cli {

// The bands as the panel holds them: decoded from the host's band list as the panel decodes it.
std::vector<dsp_panel::Peq> panelBands(const DeviceState& state);

// The volume on the device's 0.5 dB steps from -120 to 0 dB, as the device's own value.
int volumeValue(double db);

}  // namespace z83::cli
