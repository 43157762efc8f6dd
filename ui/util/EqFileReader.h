#pragma once

#include "ui/model/DynamicsStage.h"
#include "ui/model/Peq.h"

#include <string_view>

namespace dsp_panel {

// Where the values read from an equaliser file go, one call per value in file order. The panel puts
// them into its controllers, which also send them to the device.
class EqFileTarget {
public:
    virtual ~EqFileTarget() = default;
    virtual void setBypassed(bool bypassed) = 0;
    virtual void setPeq(const Peq& band, int index) = 0;
    // The slope band `index` has now. A file marks a slope off the ladder (the start-up slope
    // before the device has answered) with position -1; such a band keeps its slope.
    virtual double slopeOf(int index) const = 0;
    virtual void setDynamics(DynamicsStage stage, DynamicsParam param, double value) = 0;
};

enum class EqFileRead {
    Ok,
    NotXml,           // not well-formed XML
    NotSettingsFile,  // XML, but a queried element or a band's index is missing, or a text is not a number
};

// Reads an equaliser file and hands its bypass flag, bands and dynamics to `target` as it goes.
// Whatever was handed over before a failure stays handed over, since files of this format are
// applied in that order. The preset index and the volume are not read.
EqFileRead readEqFile(std::string_view xml, EqFileTarget& target);

}  // namespace dsp_panel
