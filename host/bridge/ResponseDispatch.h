#pragma once

#include <vector>

#include "host/protocol/Bytes.h"
#include "host/protocol/DynamicsStages.h"
#include "host/records/EqPoint.h"
#include "host/records/Presets.h"
#include "host/records/Volume.h"

namespace z83 {

struct CommandInfo;
class UiMessageSink;

// The decoders of the device's three state answers. Each reads only the bytes its layout names:
// a field that the payload does not hold whole reads as 0, and a table index beyond the table's
// end reads as the last entry (logged).
Presets analysisPresets(const Bytes& data);
bool analysisEqBypass(const Bytes& data);
std::vector<EqPoint> analysisEqGroup(const Bytes& data);
// The value a dynamics field's device index stands for.
double dynamicsValue(const DynamicsStageLayout& layout, DynamicsField field, int index);
Volume analysisVolume(const Bytes& data);

// Turns the frames that carry device state (preset, equaliser module, extension module) into
// records and sends them towards the UI module; every other frame is ignored. Runs on the port's
// event thread and keeps no state.
class ResponseDispatch {
public:
    explicit ResponseDispatch(UiMessageSink& sink);

    void onUpdateCommandInfo(const CommandInfo& info);

private:
    UiMessageSink& sink_;
};

}  // namespace z83
