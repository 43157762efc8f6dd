#pragma once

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

    virtual void setDrcdreAttack(int index) = 0;
    virtual void setDrcdreRelease(int index) = 0;
    virtual void setDrcdreThreshold(int index) = 0;
    virtual void setDrcdreRatio(int index) = 0;
    virtual void setDrcdreDepth(int index) = 0;
    virtual void setCompressorAttack(int index) = 0;
    virtual void setCompressorRelease(int index) = 0;
    virtual void setCompressorThreshold(int index) = 0;
    virtual void setCompressorRatio(int index) = 0;
    virtual void setLimiterAttack(int index) = 0;
    virtual void setLimiterRelease(int index) = 0;
    virtual void setLimiterThreshold(int index) = 0;
};

}  // namespace z83
