#include "ui/peq_page/DimOverlay.h"

#include <QEvent>
#include <QPainter>

namespace dsp_panel {

DimOverlay::DimOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    hide();
}

void DimOverlay::setDimmed(bool dimmed) {
    // The geometry follows the parent through the event filter; raising keeps the veil over
    // widgets the parent gained since.
    if (dimmed)
        raise();
    setVisible(dimmed);
}

bool DimOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void DimOverlay::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 140));
}

}  // namespace dsp_panel
