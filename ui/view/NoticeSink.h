#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace dsp_panel {

// Where a control deep in the screen sends a short message for the user ("20.6kHz is the highest"):
// the nearest widget, from the control up through its parents, that holds a sink shows it. The main
// screen holds one that writes into its status bar, so every control inside it, whoever built it, is
// heard without being handed a callback.
class NoticeSink : public QObject {
    Q_OBJECT

public:
    using Show = std::function<void(const QString& text)>;

    // Installs a sink on `owner` (its parent); it lives as long as `owner`.
    NoticeSink(QWidget* owner, Show show);

    // Hands `text` to the nearest sink at or above `from`. Without one the text only goes to the log.
    static void post(const QWidget* from, const QString& text);

private:
    Show show_;
};

}  // namespace dsp_panel
