#include "ui/util/ImageUtil.h"

#include <QMetaObject>
#include <QObject>

#include <utility>

namespace dsp_panel::ImageUtil {

void getImage(const QString& assetPath, QObject* context, std::function<void(const QImage&)> done) {
    QMetaObject::invokeMethod(
        context,
        [assetPath, done = std::move(done)] { done(QImage(QStringLiteral(":/") + assetPath)); },
        Qt::QueuedConnection);
}

}  // namespace dsp_panel::ImageUtil
