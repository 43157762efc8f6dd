/*
 * Climbs from the posting widget through its parents and hands the text to the first sink found; a
 * sink with an empty `show_` also ends the search, without a log entry.
 */
#include "ui/view/NoticeSink.h"

#include "ui/util/DebugLog.h"

#include <QWidget>

namespace dsp_panel {

NoticeSink::NoticeSink(QWidget* owner, Show show) : QObject(owner), show_(std::move(show)) {}

void NoticeSink::post(const QWidget* from, const QString& text) {
    for (const QWidget* widget = from; widget; widget = widget->parentWidget()) {
        // Direct children only, so that a sink deeper in another branch is not taken.
        if (auto* sink = widget->findChild<NoticeSink*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (sink->show_)
                sink->show_(text);
            return;
        }
    }
    debugLog(("notice without a place to show it: " + text).toStdString());
}

}  // namespace dsp_panel
