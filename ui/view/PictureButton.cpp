/*
 * Shows a loaded picture as a button: the constructor requests the image, and its callback stores
 * it and asks for a repaint.
 */
#include "ui/view/PictureButton.h"

#include "ui/util/ImageUtil.h"

#include <QPainter>

namespace dsp_panel {

PictureButton::PictureButton(const QString& assetPath, QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ImageUtil::getImage(assetPath, this, [this](const QImage& picture) {
        picture_ = picture;
        update();
    });
}

void PictureButton::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 20 x 10 picture in a 40 x 40 button grows to 40 x 20 and starts 10 px from the top.
    const QSizeF size = QSizeF(picture_.size()).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.drawImage(target, picture_);
}

}  // namespace dsp_panel
