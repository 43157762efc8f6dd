/*
 * Covers the parent with a dimming layer and a turning arc. `showLoading` fits it to the parent
 * and starts the timer that advances the angle; an event filter on the parent keeps the size in
 * step. Shows are not counted, so one `dismiss` ends several.
 */
#include "ui/view/LoadingOverlay.h"

#include "ui/view/DesignScale.h"

#include <QEvent>
#include <QPainter>

namespace dsp_panel {

LoadingOverlay::LoadingOverlay(QWidget* parent) : QWidget(parent) {
    hide();
    // The parent is used at once and must not be null.
    parent->installEventFilter(this);
    spin_.setInterval(16);
    connect(&spin_, &QTimer::timeout, this, [this] {
        // 8 degrees every 16 ms makes 45 ticks, about 0.7 s, for a full turn.
        angle_ = (angle_ + 8) % 360;
        update();
    });
}

void LoadingOverlay::showLoading() {
    setGeometry(parentWidget()->rect());
    raise();
    show();
    spin_.start();
}

void LoadingOverlay::dismiss() {
    spin_.stop();
    hide();
}

bool LoadingOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void LoadingOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
    const double radius = px(36);
    const QRectF ring(rect().center().x() - radius, rect().center().y() - radius, 2 * radius, 2 * radius);
    painter.setPen(QPen(QColor(255, 255, 255, 60), px(6)));
    painter.drawEllipse(ring);
    painter.setPen(QPen(Qt::white, px(6), Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, anticlockwise; the minus sign turns the arc
    // clockwise.
    painter.drawArc(ring, -angle_ * 16, 100 * 16);
}

}  // namespace dsp_panel
