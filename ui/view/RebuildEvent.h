#pragma once

#include <QEvent>

class QString;
class QWidget;

namespace dsp_panel {

// Sent by the root, after each of its builds (locale switch, window resize), to every widget below it.
// Widgets that show catalogue texts or design-pixel sizes re-read S::of() and px() when they get it.
class RebuildEvent : public QEvent {
public:
    RebuildEvent() : QEvent(eventType()) {}
    static QEvent::Type eventType();
};

// Sends a RebuildEvent to `root` and to every widget below it, parents before children.
void broadcastRebuild(QWidget* root);

// Gives `widget` the style sheet `sheet` unless it has it already. Qt parses a sheet and polishes the widget
// again on every call, and a rebuild or a refresh mostly sets the sheet it had (px() rounds to the same pixels).
void restyle(QWidget& widget, const QString& sheet);

}  // namespace dsp_panel
