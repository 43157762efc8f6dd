/*
 * Feeds wheel, trackpad and drag input to a detector wrapped around a child widget and counts how
 * often it calls its up and down callbacks. Some tests call panUpdate directly to settle how a
 * movement maps to a step; the others send real Qt events to the child and check that these arrive
 * as the right number of updates. Wheel events are delivered synchronously, so the counts can be
 * read at once. The wrapped widget must not react to the same input itself, which the slider and
 * button tests check.
 */
#include "ui/view/MouseWheelDetector.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace dsp_panel {
namespace {

// The callbacks hold a reference to this object, so each test declares it before the detector and
// it is destroyed after it.
struct Steps {
    int up = 0;
    int down = 0;
};

struct PanCase {
    MouseWheelDirection direction;
    QPointF movement;
    int up;
    int down;
};

class PanDirection : public ::testing::TestWithParam<PanCase> {};

// The size of a movement does not matter, only its sign along the axes being read: (0, -3) is one
// step, not three.
TEST_P(PanDirection, OneUpdateIsAtMostOneStep) {
    const PanCase& c = GetParam();
    Steps steps;
    MouseWheelDetector detector(
        new QWidget, c.direction, [&] { ++steps.up; }, [&] { ++steps.down; });
    detector.panUpdate(c.movement);
    EXPECT_EQ(steps.up, c.up);
    EXPECT_EQ(steps.down, c.down);
}

// Screen y grows downwards, so a negative y is an upward movement. With both axes read, right or
// up is enough for an up step, which is why (-3, -3) counts as up, and what remains, even (0, 0),
// counts as down. With a single axis read, the other one is ignored and zero gives no step.
INSTANTIATE_TEST_SUITE_P(Movements, PanDirection,
                         ::testing::Values(PanCase{MouseWheelDirection::both, {3, 0}, 1, 0},
                                           PanCase{MouseWheelDirection::both, {0, -3}, 1, 0},
                                           PanCase{MouseWheelDirection::both, {-3, -3}, 1, 0},
                                           PanCase{MouseWheelDirection::both, {-3, 0}, 0, 1},
                                           PanCase{MouseWheelDirection::both, {0, 3}, 0, 1},
                                           PanCase{MouseWheelDirection::both, {0, 0}, 0, 1},
                                           PanCase{MouseWheelDirection::horization, {2, 9}, 1, 0},
                                           PanCase{MouseWheelDirection::horization, {-2, -9}, 0, 1},
                                           PanCase{MouseWheelDirection::horization, {0, 9}, 0, 0},
                                           PanCase{MouseWheelDirection::verticle, {9, -2}, 1, 0},
                                           PanCase{MouseWheelDirection::verticle, {-9, 2}, 0, 1},
                                           PanCase{MouseWheelDirection::verticle, {9, 0}, 0, 0}));

// Qt gives angle deltas in eighths of a degree, and a usual wheel notch of 15 degrees is 120. A
// plain wheel sends an empty pixel delta, while a trackpad fills it in. The event needs both the
// local and the global position of the same point.
void sendWheel(QWidget* target, QPoint pixelDelta, QPoint angleDelta, bool inverted = false) {
    const QPointF centre = QRectF(target->rect()).center();
    QWheelEvent wheel(centre, target->mapToGlobal(centre), pixelDelta, angleDelta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, inverted);
    QApplication::sendEvent(target, &wheel);
}

TEST(MouseWheel, EachNotchIsOneUpdateInItsDirection) {
    Steps steps;
    auto* field = new QLineEdit;
    MouseWheelDetector detector(
        field, MouseWheelDirection::verticle, [&] { ++steps.up; }, [&] { ++steps.down; });
    detector.show();
    sendWheel(field, {}, {0, 120});
    // An angle of 240 is two notches in one event and must give two updates, so the three up steps
    // are 1 + 2.
    sendWheel(field, {}, {0, 240});
    sendWheel(field, {}, {0, -120});
    EXPECT_EQ(steps.up, 3);
    EXPECT_EQ(steps.down, 1);
}

TEST(MouseWheel, FineWheelStepsAddUpToANotch) {
    Steps steps;
    auto* field = new QLineEdit;
    MouseWheelDetector detector(
        field, MouseWheelDirection::both, [&] { ++steps.up; }, [&] { ++steps.down; });
    detector.show();
    // Seven events of 30 make 210: one full notch of 120 with 90 left over. Counting events would
    // give seven steps, and dropping each part below 120 would give none.
    for (int i = 0; i < 7; ++i)
        sendWheel(field, {}, {0, 30});
    EXPECT_EQ(steps.up, 1);
    EXPECT_EQ(steps.down, 0);
}

TEST(MouseWheel, TrackpadScrollIsOneUpdatePerEvent) {
    Steps steps;
    auto* field = new QLineEdit;
    MouseWheelDetector detector(
        field, MouseWheelDirection::verticle, [&] { ++steps.up; }, [&] { ++steps.down; });
    detector.show();
    // With a pixel delta present, the event counts as one update although its angle of 32 is far
    // below a notch. The last event moves sideways only, which a vertical detector ignores.
    sendWheel(field, {0, 4}, {0, 32});
    sendWheel(field, {0, -1}, {0, -8});
    sendWheel(field, {3, 0}, {24, 0});
    EXPECT_EQ(steps.up, 1);
    EXPECT_EQ(steps.down, 1);
}

TEST(MouseWheel, NaturalScrollingMovesTheSameWayAsTheFingers) {
    // The same finger movement sent with the platform's deltas inverted steps the same way.
    for (const bool inverted : {false, true}) {
        Steps steps;
        auto* field = new QLineEdit;
        MouseWheelDetector detector(
            field, MouseWheelDirection::verticle, [&] { ++steps.up; }, [&] { ++steps.down; });
        detector.show();
        // Under inversion the platform reports the opposite sign for the same finger movement.
        // Reading the delta without the inverted flag would count two down steps in the second
        // round.
        const int fingersUp = inverted ? -4 : 4;
        sendWheel(field, {0, fingersUp}, {0, fingersUp * 8}, inverted);
        sendWheel(field, {0, fingersUp}, {0, fingersUp * 8}, inverted);
        EXPECT_EQ(steps.up, 2) << inverted;
        EXPECT_EQ(steps.down, 0) << inverted;
    }
}

TEST(MouseWheel, TheCoveredSliderDoesNotScrollByItself) {
    Steps steps;
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, 10);
    // The middle of the range leaves room both ways, so a slider that handled the wheel itself
    // would show it whichever direction it took.
    slider->setValue(5);
    MouseWheelDetector detector(
        slider, MouseWheelDirection::both, [&] { ++steps.up; }, [&] { ++steps.down; });
    detector.show();
    sendWheel(slider, {}, {0, 120});
    EXPECT_EQ(slider->value(), 5);
    EXPECT_EQ(steps.up, 1);
}

TEST(MouseWheel, TurnedFrameReadsAlongTheTurnedTrack) {
    Steps steps;
    auto* slider = new QSlider(Qt::Vertical);
    MouseWheelDetector detector(
        slider, MouseWheelDirection::horization, [&] { ++steps.up; }, [&] { ++steps.down; });
    // Once turned, a detector set to the horizontal direction reads vertical input, because the
    // track it follows now stands upright on screen.
    detector.setQuarterTurned(true);
    detector.show();
    sendWheel(slider, {}, {0, 120});  // rolled away from the user: upwards on screen
    EXPECT_EQ(steps.up, 1);
    sendWheel(slider, {}, {0, -120});
    EXPECT_EQ(steps.down, 1);
    // The movement is given in screen terms, so sideways is across the track. The sum stays at the
    // two steps already made by the wheel.
    detector.panUpdate({5, 0});  // across the turned track: no step
    EXPECT_EQ(steps.up + steps.down, 2);
}

TEST(MouseDrag, EachMoveAfterTheDragDistanceIsAnUpdate) {
    Steps steps;
    auto* field = new QLineEdit;
    field->setFixedSize(200, 40);
    MouseWheelDetector detector(
        field, MouseWheelDirection::verticle, [&] { ++steps.up; }, [&] { ++steps.down; });
    detector.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&detector));
    // Derived from the platform's own setting, so the first long move is certain to pass the
    // threshold. With Qt's default of 10, far is 12 and the moves go to y 18, 17 and 21.
    const int far = QApplication::startDragDistance() + 2;
    QTest::mousePress(field, Qt::LeftButton, Qt::NoModifier, {100, 30});
    QTest::mouseMove(field, {100, 29});  // within the drag distance: not yet a pan
    QTest::mouseMove(field, {100, 30 - far});
    QTest::mouseMove(field, {100, 30 - far - 1});
    // This position is still above the press point, yet it counts as down, because an update
    // compares with the previous move and not with the press. The one-pixel move before it shows
    // that the drag distance matters only until the pan has begun.
    QTest::mouseMove(field, {100, 30 - far + 3});
    QTest::mouseRelease(field, Qt::LeftButton, Qt::NoModifier, {100, 30 - far + 3});
    EXPECT_EQ(steps.up, 2);
    EXPECT_EQ(steps.down, 1);
}

TEST(MouseDrag, PanOverAnArrowDoesNotClickIt) {
    Steps steps;
    int clicks = 0;
    auto* button = new QPushButton("up");
    button->setFixedSize(100, 100);
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    MouseWheelDetector detector(
        button, MouseWheelDirection::verticle, [&] { ++steps.up; }, [&] { ++steps.down; });
    detector.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&detector));
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, {50, 60});
    // Twenty pixels is more than the default drag distance, so the press turns into a pan while
    // the pointer stays inside the button.
    QTest::mouseMove(button, {50, 40});
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, {50, 40});
    EXPECT_EQ(steps.up, 1);
    // Releasing inside a pressed button would normally click it, which would add a second change
    // on top of the pan. The button must also be let go of, or it would stay drawn as pressed.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isDown());
}

}  // namespace
}  // namespace dsp_panel
