#pragma once

#include "cli/Command.h"

namespace z83::cli {

// `correct --output NODE --input NODE [...]`: measures the sound through the device, fits its correction,
// applies the bands and the volume in one set of writes and, with --verify, measures again and prints the
// error before and after; --improve refits once from the verification and keeps the better correction.
Plan correctCommand(const CommandInput& input);

}  // namespace z83::cli
