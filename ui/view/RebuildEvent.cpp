/*
 * Carries a rebuild notice synchronously down a widget tree and applies style sheets only when
 * they differ.
 */
#include "ui/view/RebuildEvent.h"

#include <QCoreApplication>
#include <QWidget>

namespace dsp_panel {

QEvent::Type RebuildEvent::eventType() {
    // Registered once, on first use, so later events compare equal by type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void broadcastRebuild(QWidget* root) {
    RebuildEvent event;
    QCoreApplication::sendEvent(root, &event);
    // Listed after root has handled the event, so children it creates meanwhile are reached too.
    for (QWidget* child : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        broadcastRebuild(child);
}

void restyle(QWidget& widget, const QString& sheet) {
    if (widget.styleSheet() != sheet)
        widget.setStyleSheet(sheet);
}

}  // namespace dsp_panel
