/*
 * Bridges Qt paths and the byte-level regular_file functions that do the actual reading and
 * writing, and checks text encoding with Qt's decoder.
 */
#include "ui/util/FileUtil.h"

#include <QFile>
#include <QStringDecoder>

#include <variant>

namespace dsp_panel::FileUtil {

std::string systemPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

std::optional<regular_file::Failure> writeFile(const QString& path, std::string_view bytes,
                                               regular_file::Replace replace) {
    return regular_file::write(systemPath(path), bytes, replace);
}

std::optional<std::string> readFileBytes(const QString& path, std::int64_t maxBytes) {
    // `maxBytes` must not be negative: the cast to an unsigned size would turn it into a huge
    // limit.
    auto read = regular_file::read(systemPath(path), static_cast<std::size_t>(maxBytes));
    if (auto* bytes = std::get_if<std::string>(&read))
        return std::move(*bytes);
    return std::nullopt;
}

bool isUtf8(std::string_view bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoded text is discarded; decoding is what sets the error flag read next.
    [[maybe_unused]] const QString decoded = utf8.decode(QByteArrayView(bytes.data(), std::ssize(bytes)));
    return !utf8.hasError();
}

}  // namespace dsp_panel::FileUtil
