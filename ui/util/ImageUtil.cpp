#include "ui/util/ImageUtil.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>

#include <utility>

namespace dsp_panel::ImageUtil {

namespace {

// Each picture is decoded once; the copies handed out share its pixels.
const QImage& decoded(const QString& assetPath) {
    static QHash<QString, QImage> pictures;
    auto found = pictures.find(assetPath);
    if (found == pictures.end())
        found = pictures.insert(assetPath, QImage(QStringLiteral(":/") + assetPath));
    return *found;
}

}  // namespace

void getImage(const QString& assetPath, QObject* context, std::function<void(const QImage&)> done) {
    QMetaObject::invokeMethod(
        context, [assetPath, done = std::move(done)] { done(decoded(assetPath)); }, Qt::QueuedConnection);
}

}  // namespace dsp_panel::ImageUtil
