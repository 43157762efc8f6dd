/*
 * Does its geometry in the frame of a horizontal slider and converts at the borders: pointer
 * positions through toFrame(), results through fromFrame(), painting through a turned painter. The
 * shapes therefore get the same kind of frame for both orientations. Painting and positionAt() use
 * the same travel from the track shape, so a drawn thumb and a pressed point agree. The base
 * class's slider-down state joins press, move and release into one drag.
 */
#include "ui/view/PictureSlider.h"

#include "ui/view/FocusRing.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace dsp_panel {

PictureSlider::PictureSlider(Qt::Orientation orientation, std::unique_ptr<SliderTrackShape> trackShape,
                             std::unique_ptr<SliderThumbShape> thumbShape, QWidget* parent)
    : QSlider(orientation, parent), trackShape_(std::move(trackShape)), thumbShape_(std::move(thumbShape)) {
    setFocusPolicy(Qt::StrongFocus);
}

PictureSlider::~PictureSlider() = default;

QSizeF PictureSlider::frameSize() const {
    return orientation() == Qt::Horizontal ? QSizeF(width(), height()) : QSizeF(height(), width());
}

QPointF PictureSlider::toFrame(QPointF p) const {
    // For a vertical slider, the distance from the bottom becomes x: in a widget 100 px high, (5,
    // 70) becomes (30, 5), and fromFrame() turns that back into (5, 70).
    return orientation() == Qt::Horizontal ? p : QPointF(height() - p.y(), p.x());
}

QPointF PictureSlider::fromFrame(QPointF p) const {
    return orientation() == Qt::Horizontal ? p : QPointF(p.y(), height() - p.x());
}

QPointF PictureSlider::thumbCentre(int position) const {
    const double span = maximum() - minimum();
    // An empty range uses fraction 0 instead of dividing by zero.
    const double fraction = span > 0 ? (position - minimum()) / span : 0.0;
    return trackShape_->travel(frameSize(), thumbShape_->sizeIn(frameSize())).at(fraction);
}

QPointF PictureSlider::thumbCentreInWidget(int position) const {
    return fromFrame(thumbCentre(position));
}

int PictureSlider::positionAt(QPointF widgetPoint) const {
    const SliderTravel travel = trackShape_->travel(frameSize(), thumbShape_->sizeIn(frameSize()));
    const double length = travel.end - travel.start;
    const double fraction = length > 0 ? std::clamp((toFrame(widgetPoint).x() - travel.start) / length, 0.0, 1.0) : 0.0;
    // Rounds to the nearest position: on a range of 0 to 10, a fraction of 0.46 gives 5.
    return minimum() + static_cast<int>(std::lround(fraction * (maximum() - minimum())));
}

void PictureSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (orientation() == Qt::Vertical) {
        // The origin moves to the bottom left before the turn, so frame x runs upwards and frame y
        // to the right, as in toFrame().
        painter.translate(0, height());
        painter.rotate(-90);
    }
    const QSizeF frame = frameSize();
    const QSizeF thumb = thumbShape_->sizeIn(frame);
    trackShape_->paint(painter, frame, thumb);
    const QPointF centre = thumbCentre(sliderPosition());
    thumbShape_->paint(painter, centre, frame);
    const double radius = haloRadius(thumb);
    if (isSliderDown()) {
        // A halo around the held thumb, so holding it shows.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 70));
        painter.drawEllipse(centre, radius, radius);
    }
    if (hasFocus())
        paintFocusRing(painter, QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), radius);
}

void PictureSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // Must come before the position is set: sliderMoved is emitted only while the slider is down.
    setSliderDown(true);
    setSliderPosition(positionAt(event->position()));
}

void PictureSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!isSliderDown()) {
        event->ignore();
        return;
    }
    event->accept();
    setSliderPosition(positionAt(event->position()));
}

void PictureSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (!isSliderDown()) {
        event->ignore();
        return;
    }
    event->accept();
    setSliderDown(false);
}

}  // namespace dsp_panel
