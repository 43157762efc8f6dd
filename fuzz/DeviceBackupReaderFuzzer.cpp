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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = backup::readBackup(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto* accepted = std::get_if<backup::Backup>(&read);
    if (!accepted) {
        require(!backup::failureText(std::get<backup::ReadFailure>(read)).empty());
        return 0;
    }
    require(accepted->activePreset >= 0 && accepted->activePreset < backup::kPresetCount);
    require(accepted->volume >= 0 && accepted->volume <= backup::kMaxVolume);
    for (const auto& preset : accepted->presets)
        require(!backup::outOfRange(preset));
    const auto again = backup::readBackup(backup::writeBackup(*accepted));
    require(std::holds_alternative<backup::Backup>(again) && std::get<backup::Backup>(again) == *accepted);
    return 0;
}
