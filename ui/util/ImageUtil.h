#pragma once

#include <QImage>
#include <QString>

#include <functional>

class QObject;

namespace dsp_panel {

// Loads the pictures packaged with the panel. The assets are compiled in as Qt resources under ":/",
// so "images/hor_thumb.png" is read from ":/images/hor_thumb.png".
namespace ImageUtil {  // NOLINT(readability-identifier-naming): the design's class

// Decodes the asset at `assetPath` and hands the picture to `done` from the event loop, never inside this
// call. A missing or undecodable asset gives a null QImage, so callers draw nothing in its place. Nothing
// is delivered once `context` has been destroyed.
void getImage(const QString& assetPath, QObject* context, std::function<void(const QImage&)> done);

}  // namespace ImageUtil

}  // namespace dsp_panel
