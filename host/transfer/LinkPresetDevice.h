#pragma once

#include "backup/PresetTransfer.h"
#include "host/transfer/TransferLink.h"

namespace z83 {

// The device of a backup or restore over a link: every value goes out as the device index the download
// gave, and every step waits for the device. A device that does not answer, or answers a switch with
// another preset, throws the link's LinkProblem.
class LinkPresetDevice final : public dsp_panel::device_backup::PresetDevice {
public:
    // `answersAreCurrent`: the link's last downloads are the device as it is now (just connected, nothing
    // written since), so the first current() need not ask again.
    LinkPresetDevice(TransferLink& link, bool answersAreCurrent) : link_(link), fresh_(answersAreCurrent) {}

    dsp_panel::device_backup::DeviceSnapshot current() override;
    dsp_panel::device_backup::PresetSound select(int preset) override;
    void writeBand(int index, const dsp_panel::device_backup::BandRegisters& band) override;
    void writeBypass(bool bypassed) override;
    void writeVolume(int volume) override;
    void writeDynamics(int reg, int value) override;
    void save(int preset) override;

    // The sound of the last two downloads; a problem when they are not whole.
    static dsp_panel::device_backup::PresetSound soundOf(const DownloadAnswers& answers);

private:
    void settle();
    // Settles and checks that each download named arrived again since `before`.
    DownloadAnswers downloaded(const DownloadAnswers& before);

    TransferLink& link_;
    bool fresh_;
};

}  // namespace z83
