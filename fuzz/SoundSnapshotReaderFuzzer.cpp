// The snapshot reader against any file content. Whatever the file holds, the reader must not crash and
// must not load anything from outside the file; a snapshot it accepts has every band and finite values,
// and written again it reads back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "fuzz/FuzzSupport.h"
#include "ui/sounds/SoundSnapshot.h"

namespace {

namespace snapshot = dsp_panel::sound_snapshot;

using fuzz_support::require;

void requireWhole(const snapshot::Sound& sound) {
    require(sound.bands.size() == static_cast<std::size_t>(snapshot::kBandCount));
    for (const auto& band : sound.bands) {
        require(band.type >= 0 && band.type <= snapshot::kMaxFilterType);
        require(std::isfinite(band.freq) && std::isfinite(band.gain) && std::isfinite(band.q) && std::isfinite(band.s));
    }
    require(std::isfinite(sound.volume));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = snapshot::readSnapshot(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto* accepted = std::get_if<snapshot::Snapshot>(&read);
    if (!accepted) {
        require(!snapshot::failureText(std::get<snapshot::ReadFailure>(read)).empty());
        return 0;
    }
    requireWhole(accepted->sound);
    if (accepted->overwritten)
        requireWhole(*accepted->overwritten);
    require(accepted->preset >= -1 && accepted->preset <= 17);
    const auto again = snapshot::readSnapshot(snapshot::writeSnapshot(*accepted));
    require(std::holds_alternative<snapshot::Snapshot>(again) && std::get<snapshot::Snapshot>(again) == *accepted);
    return 0;
}
