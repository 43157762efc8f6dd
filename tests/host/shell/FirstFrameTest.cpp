// Work deferred past the window's first frame: after its first paint when it is shown, from the event loop
// at once when it is hidden, and once either way.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <chrono>

#include "host/shell/FirstFrame.h"
#include "tests/support/EventLoop.h"

namespace z83 {
namespace {

class PaintCounter final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

using testsupport::processEventsUntil;

TEST(FirstFrameTest, WorkOnAShownWindowRunsOnceAfterItsFirstPaint) {
    PaintCounter window;
    window.resize(320, 200);
    window.show();
    int runs = 0;
    int paintsWhenRun = -1;
    // The work copies the paint count at the moment it runs. Had it run before the first paint,
    // the copy would be 0 and the check for at least 1 would fail; -1 means it has not run.
    FirstFrame::then(window, [&] {
        ++runs;
        paintsWhenRun = window.paints;
    });
    EXPECT_EQ(runs, 0) << "not from inside the call";
    ASSERT_TRUE(processEventsUntil([&] { return runs > 0; }));
    EXPECT_GE(paintsWhenRun, 1) << "the first frame came first";
    // An update and a hide and show ask for further frames. The result of the wait is not checked,
    // because the wait only gives a second run its chance to happen.
    window.update();
    window.hide();
    window.show();
    processEventsUntil([&] { return window.paints > paintsWhenRun; });
    EXPECT_EQ(runs, 1) << "later exposes run nothing";
}

TEST(FirstFrameTest, WorkOnAHiddenWindowRunsFromTheEventLoop) {
    PaintCounter window;
    int runs = 0;
    FirstFrame::then(
        window, [&] { ++runs; }, std::chrono::milliseconds(0));
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(processEventsUntil([&] { return runs > 0; }));
    EXPECT_EQ(window.paints, 0) << "it waits for no frame that will not come";
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

TEST(FirstFrameTest, WorkDiesWithItsWindowBeforeItRuns) {
    int runs = 0;
    {
        // The inner scope destroys the window before any event is processed. The counter lives
        // outside it, so a late run would still be counted.
        PaintCounter window;
        FirstFrame::then(window, [&] { ++runs; });
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace z83
