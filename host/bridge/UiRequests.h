#pragma once

#include <optional>
#include <string_view>

#include "host/link/DeviceWriter.h"
#include "host/protocol/DynamicsStages.h"
#include "host/protocol/ValueTables.h"
#include "host/records/EqPoint.h"

namespace z83 {

class UiMessageSink;

// The device index a request writes for a dynamics value: its table's entry or its offset encoding,
// snapped into the device's range; nothing for a value that has none (not finite, off the ratio table).
std::optional<int> dynamicsIndex(const ValueTables& tables, DynamicsStageId stage, DynamicsField field, float value);

// The UI module's requests turned into device writes: the display values are converted to device
// indices and the write is queued on the link; nothing is answered. Each request is a typed call; the
// panel's channels hand over JSON texts, which the *JsonToDevice entry points decode into those calls.
//
// A request that is not a JSON object is ignored. A band or dynamics value that has no device
// index is snapped to the nearest one the device has (ties to the lower); NaN and infinity are
// dropped. Band numbers, filter types and preset numbers the device does not have are dropped:
// snapping those would change another band or preset. Every such case writes one log line, and
// the not-found index never reaches the device.
class UiRequests {
public:
    UiRequests(DeviceWriter& writer, UiMessageSink& sink);

    // Band `index` (0-30) takes all of `band`'s values, read in single precision as the device's tables are.
    void sendEqPoint(int index, const EqPoint& band);
    void sendEqBypassed(bool bypassed);
    // A preset by its number (0-17).
    void sendPreset(int preset);
    // The current sound to a user preset (7-16).
    void savePreset(int preset);
    // The device's volume value (0-240); a value beyond it is snapped to its end.
    void sendVolume(int volume);
    // One field of a dynamics stage in display units; a field the stage does not have is dropped.
    void sendDynamics(DynamicsStageId stage, DynamicsField field, float value);

    void sendEqPointJsonToDevice(std::string_view json);
    void sendEqBypassedJsonToDevice(std::string_view json);
    void sendResetToDevice();
    void sendPresetsJsonToDevice(std::string_view json);
    void savePresetsJsonToDevice(std::string_view json);
    void sendVolumeJsonToDevice(std::string_view json);
    void sendDrcdreJsonToDevice(std::string_view json);
    void sendCompressorJsonToDevice(std::string_view json);
    void sendLimiterJsonToDevice(std::string_view json);

    // The host's File menu: the UI module runs its export or import flow.
    void exportTxt();
    void importTxt();

private:
    void sendDynamicsJson(std::string_view json, DynamicsStageId stage);

    DeviceWriter& writer_;
    UiMessageSink& sink_;
    ValueTables tables_;
};

}  // namespace z83
