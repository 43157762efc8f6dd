#pragma once

#include "cli/DeviceSession.h"
#include "ui/util/PresetTransfer.h"

namespace z83::cli {

// The device of a backup or restore, over one session: every value goes out as the device index the
// download gave, and every step waits for the device. A device that does not answer, or answers a
// switch with another preset, throws the session's SessionProblem.
class SessionPresetDevice final : public dsp_panel::device_backup::PresetDevice {
public:
    explicit SessionPresetDevice(DeviceSession& session) : session_(session) {}

    dsp_panel::device_backup::DeviceSnapshot current() override;
    dsp_panel::device_backup::PresetSound select(int preset) override;
    void writeBand(int index, const dsp_panel::device_backup::BandRegisters& band) override;
    void writeBypass(bool bypassed) override;
    void writeVolume(int volume) override;
    void writeDynamics(int reg, int value) override;
    void save(int preset) override;

    // The sound of the last two downloads; a problem when they are not whole.
    static dsp_panel::device_backup::PresetSound soundOf(const DeviceState& state);

private:
    void settle();
    // Settles and checks that each download named arrived again since `before`.
    DeviceState downloaded(const DeviceState& before);

    DeviceSession& session_;
    // The connect's downloads are the device as it is until the first write or switch.
    bool fresh_ = true;
};

}  // namespace z83::cli
