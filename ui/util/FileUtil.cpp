#include "ui/util/FileUtil.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace dsp_panel::FileUtil {

std::optional<QString> saveFile(const QString& content, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return std::nullopt;
    const QByteArray bytes = content.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return std::nullopt;
    }
    if (!file.commit())
        return std::nullopt;
    return path;
}

std::optional<std::string> readFileBytes(const QString& path, std::int64_t maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte over the limit tells a file that is too large, also where the size is not known ahead
    // (a pipe or a device).
    if (file.size() > maxBytes)
        return std::nullopt;
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes.toStdString();
}

bool isUtf8(std::string_view bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    [[maybe_unused]] const QString decoded = utf8.decode(QByteArrayView(bytes.data(), std::ssize(bytes)));
    return !utf8.hasError();
}

}  // namespace dsp_panel::FileUtil
