#pragma once

#include "ui/model/DynamicsModels.h"
#include "ui/model/Peq.h"

#include <string>
#include <vector>

namespace dsp_panel {

// Everything the equaliser file stores, copied out of the controllers.
struct EqFileSnapshot {
    int preset = -1;
    bool bypassed = false;
    std::vector<Peq> bands;
    double volume = 0;
    DRCDRCModel drcdre;
    CompressorModel compressor;
    LimiterModel limiter;
};

// The whole equaliser file for `snapshot`: the XML declaration, then the Tarn_DSP element indented by
// two blanks a level, lines ended by a line feed and none after the closing root tag.
std::string writeEqFile(const EqFileSnapshot& snapshot);

}  // namespace dsp_panel
