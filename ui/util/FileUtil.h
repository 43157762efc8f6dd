#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dsp_panel {

namespace FileUtil {  // NOLINT(readability-identifier-naming): the design's name

// Writes `content` as UTF-8 text to `path`, creating the file or replacing its whole content. The text
// goes to a temporary file beside it that is renamed over it once complete, so a failed write (no
// permission, a full disk, a directory at that path) leaves no half-written file behind. Returns the
// path, or nothing when the file could not be written.
std::optional<QString> saveFile(const QString& content, const QString& path);

// The whole file at `path` as it is on disk, or nothing when it cannot be read or holds more than
// `maxBytes` bytes. A larger file is refused before it is read whole.
std::optional<std::string> readFileBytes(const QString& path, std::int64_t maxBytes);

// Whether `bytes` are valid UTF-8 text.
bool isUtf8(std::string_view bytes);

}  // namespace FileUtil

}  // namespace dsp_panel
