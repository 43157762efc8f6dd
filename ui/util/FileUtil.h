#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/util/RegularFile.h"

namespace dsp_panel {

namespace FileUtil {  // NOLINT(readability-identifier-naming): the design's name

// `path` as the system names files (the file name encoding), for regular_file.
std::string systemPath(const QString& path);

// Writes `bytes` to the regular file at `path`, creating it or replacing its whole content, whole or not at
// all (regular_file::write): on a failure (no permission, a full disk, a folder or a pipe at that path) the
// file that was there is kept and the result says why.
std::optional<regular_file::Failure> writeFile(const QString& path, std::string_view bytes,
                                               regular_file::Replace replace = regular_file::Replace::existing);

// The whole regular file at `path` as it is on disk, or nothing when it cannot be read, is not a regular
// file or holds more than `maxBytes` bytes. A larger file is refused before it is read whole.
std::optional<std::string> readFileBytes(const QString& path, std::int64_t maxBytes);

// Whether `bytes` are valid UTF-8 text.
bool isUtf8(std::string_view bytes);

}  // namespace FileUtil

}  // namespace dsp_panel
