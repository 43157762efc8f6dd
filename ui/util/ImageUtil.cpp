#include "ui/util/ImageUtil.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMetaObject>
#include <QObject>

#include <utility>

namespace dsp_panel::ImageUtil {

namespace {

// A picture read in the format its name says. Left to guess, Qt would first ask every image plugin whether it
// reads the format, loading each plugin's library, before its own PNG reader takes the file. A picture of few
// colours is kept as a palette PNG (a quarter of the bytes to inflate) and drawn from full colour, as the others.
QImage read(const QString& assetPath) {
    QImageReader reader(QStringLiteral(":/") + assetPath, QFileInfo(assetPath).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

// Each picture is decoded once; the copies handed out share its pixels.
const QImage& decoded(const QString& assetPath) {
    static QHash<QString, QImage> pictures;
    auto found = pictures.find(assetPath);
    if (found == pictures.end())
        found = pictures.insert(assetPath, read(assetPath));
    return *found;
}

}  // namespace

void getImage(const QString& assetPath, QObject* context, std::function<void(const QImage&)> done) {
    QMetaObject::invokeMethod(
        context, [assetPath, done = std::move(done)] { done(decoded(assetPath)); }, Qt::QueuedConnection);
}

}  // namespace dsp_panel::ImageUtil
