#pragma once

#include "tests/support/EventLoop.h"
#include "tests/support/HostEnd.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/Controllers.h"

#include <QString>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace dsp_panel::testing {

// The seven controllers on a messenger whose host end records the calls and the debug lines and whose
// timers only move when the test says so.
class ControlsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        registerControllers(registry, host.uiEnd(), host.timers);
        host.linkUp();
    }

    template <class T>
    T& controller() {
        return registry.get<T>();
    }

    int logCount(const std::string& line) const {
        return static_cast<int>(std::count(host.logLines.begin(), host.logLines.end(), line));
    }

    testsupport::HostEnd host;
    ControllerRegistry registry;
};

inline void showAndWait(QWidget& widget) {
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
}

// One notch of a mouse wheel over `target`, rolled away from the user (up) or towards the user.
inline void wheelNotch(QWidget* target, bool up) {
    const QPointF centre = QRectF(target->rect()).center();
    QWheelEvent wheel(centre, target->mapToGlobal(centre), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

}  // namespace dsp_panel::testing
