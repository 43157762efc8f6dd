#pragma once

#include "host/protocol/DynamicsStages.h"

namespace z83 {

// The writes that change the device. Every argument is already a device index (or, for the
// volume, the device's own value); each call queues one confirmed frame and returns at once.
// SerialProvider implements it; the UI requests are written against it.
class DeviceWriter {
public:
    virtual ~DeviceWriter() = default;

    virtual void setEqEnable(bool bypass) = 0;
    virtual void setEqGainIndex(int index, int type, int rate, int gain, int q, int s) = 0;
    virtual void setEqToDefault() = 0;
    virtual void setPresetsIndex(int preset) = 0;
    virtual void savePresetsIndex(int preset) = 0;
    virtual void setVolumeIndex(int volume) = 0;

    // One field of a dynamics stage, written to the field's register.
    virtual void setDynamics(DynamicsStageId stage, DynamicsField field, int index) = 0;
};

}  // namespace z83
