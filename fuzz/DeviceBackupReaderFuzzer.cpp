// The device backup reader against any file content. Whatever the file holds, the reader must not
// crash and must not load anything from outside the file; a backup it accepts holds only values the
// device has, and written again it reads back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "backup/DeviceBackup.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace backup = dsp_panel::device_backup;

using fuzz_support::require;

void checkBackup(const backup::Backup& accepted) {
    require(accepted.activePreset >= 0 && accepted.activePreset < backup::kPresetCount);
    require(accepted.volume >= 0 && accepted.volume <= backup::kMaxVolume);
    for (const auto& preset : accepted.presets)
        require(!backup::outOfRange(preset));
    fuzz_support::requireReadsBack(accepted, backup::readBackup, backup::writeBackup);
}

void checkRefusal(const backup::ReadFailure& failure) {
    require(!backup::failureText(failure).empty());
}

}  // namespace

// Alike in shape in every reader's target, not shared: libFuzzer's entry names the reader and the checks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::readAndCheck(fuzz_support::bytesOf(data, size), backup::readBackup, checkBackup, checkRefusal);
    return 0;
}
