#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

class QWidget;

namespace z83 {

// Runs work that the window's first frame does not need once that frame is drawn: a zero timer after show
// still runs before the first paint, since the window system's expose comes after the events already posted.
// The work runs once, from the event loop: after the window's first expose (whose handling paints the frame),
// at once when the window is not shown (started in the tray), and after `patience` when no expose comes (a
// window shown minimized may never get one).
class FirstFrame final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kPatience{1000};

    // Owned by `window`; it deletes itself once the work has run.
    static void then(QWidget& window, std::function<void()> work, std::chrono::milliseconds patience = kPatience);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstFrame(QWidget& window, std::function<void()> work, std::chrono::milliseconds patience);
    void runSoon();

    std::function<void()> work_;
    QTimer patience_;
    bool scheduled_ = false;
};

}  // namespace z83
