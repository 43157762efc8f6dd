#pragma once

#include "ui/eqtext/TargetCurveReader.h"

#include <cstddef>
#include <string>
#include <string_view>

// How the commands read and write files: as the panel does, only regular files, bounded, and written whole or not
// at all. A failure throws FileError with the reason.
namespace z83::cli {

// Text files may be tables at full resolution.
inline constexpr auto kMaxTextFileBytes = static_cast<std::size_t>(dsp_panel::target_curve::kMaxTargetFileBytes);

// The regular file at `path`, up to `maxBytes`, as the panel reads it: a folder, a pipe, a device or a larger
// file is refused at once.
std::string readRegular(const std::string& path, std::size_t maxBytes);

// `bytes` as the file at `path`, whole, or the file that was there as it was.
void writeRegular(const std::string& path, std::string_view bytes);

}  // namespace z83::cli
