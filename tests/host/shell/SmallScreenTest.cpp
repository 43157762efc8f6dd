// The window on a small screen. The test runs on an offscreen screen of 960 x 540, and again at a scale
// factor of 2 on one of 1920 x 1080 (960 x 540 logical pixels): nothing of the window, of the panel's
// controls, of the fit preview's buttons or of the Measure window lies off the screen's available area.
#include "host/shell/MainWindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <string>

#include "channel/BasicMessageChannel.h"
#include "channel/MethodChannel.h"
#include "tests/support/DeviceLink.h"
#include "tests/support/EventLoop.h"
#include "ui/measure/MeasureGraph.h"
#include "ui/measure/MeasureWindow.h"
#include "ui/peq_page/EqFileFlows.h"
#include "ui/peq_page/ImportPreviewDialog.h"
#include "ui/peq_page/PEQPage.h"
#include "ui/peq_page/PeqGraph.h"

namespace z83 {
namespace {

QRect onScreen(const QWidget& widget) {
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

std::string text(const QRect& rect) {
    return std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + " at " + std::to_string(rect.x()) +
           "," + std::to_string(rect.y());
}

class SmallScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        available = QApplication::primaryScreen()->availableGeometry();
        ASSERT_EQ(available.size(), QSize(960, 540)) << "run on a 960 x 540 screen (see CMakeLists.txt)";
    }

    // Every visible button and the graph lie on the screen.
    void expectWholeOnScreen(const QWidget& window) const {
        EXPECT_TRUE(available.contains(window.frameGeometry())) << text(window.frameGeometry());
        for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (button->isVisible()) {
                EXPECT_TRUE(available.contains(onScreen(*button))) << button->text().toStdString();
            }
        }
    }

    QRect available;
    QTemporaryDir dir;
    channel::Messenger messenger;
};

TEST_F(SmallScreenTest, TheWindowOpensWithinTheScreen) {
    MainWindow window(messenger.ui());
    window.show();
    testsupport::drainEvents();
    expectWholeOnScreen(window);
    const auto* graph = window.findChild<dsp_panel::PeqGraph*>();
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(available.contains(onScreen(*graph)));
}

TEST_F(SmallScreenTest, ASizeKeptOnALargerScreenComesBackWithinThisOne) {
    QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    {
        MainWindow larger(messenger.ui());
        larger.setMinimumSize(0, 0);
        larger.keepGeometryIn(settings);
        larger.show();
        larger.setGeometry(500, 300, 1280, 720);
        testsupport::drainEvents();
        larger.close();
    }
    MainWindow window(messenger.ui());
    window.keepGeometryIn(settings);
    window.show();
    testsupport::drainEvents();
    expectWholeOnScreen(window);
}

// The import's dialogs keep their buttons on the screen, in both languages: the fit preview of a target
// curve, and the Measure window that a room measurement opens in with its correction's controls.
TEST_F(SmallScreenTest, TheImportsPreviewsShowTheirButtons) {
    MainWindow window(messenger.ui());
    window.show();
    testsupport::drainEvents();
    // The import asks for a link with the device's settings in.
    testsupport::connectAndLoad(
        [this](const char* name, const channel::Value& value) {
            channel::BasicMessageChannel(messenger.host(), name).send(value);
            testsupport::drainEvents();
        },
        0);
    auto* page = window.findChild<dsp_panel::PEQPage*>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->fileFlows(), nullptr);

    page->fileFlows()->importFile(QStringLiteral(Z83_BENCH_DATA_DIR "/target_curve/headphone_graphic_eq.txt"));
    dsp_panel::ImportPreviewDialog* preview = nullptr;
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] {
            preview = window.findChild<dsp_panel::ImportPreviewDialog*>();
            return preview && preview->isVisible() && preview->cancelButton();
        },
        std::chrono::seconds(30)));
    testsupport::drainEvents();
    EXPECT_TRUE(available.contains(preview->frameGeometry())) << text(preview->frameGeometry());
    for (const QPushButton* button : {preview->cancelButton(), preview->applyButton()})
        EXPECT_TRUE(available.contains(onScreen(*button))) << button->text().toStdString();
    preview->reject();

    page->fileFlows()->importFile(QStringLiteral(Z83_BENCH_DATA_DIR "/target_curve/room_measurement.txt"));
    dsp_panel::measure_window::MeasureWindow* measure = nullptr;
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        measure = window.findChild<dsp_panel::measure_window::MeasureWindow*>();
        return measure && measure->isVisible() && measure->positionCount() == 1;
    }));
    testsupport::drainEvents();
    // The setup's column scrolls; the correction's controls and the window's buttons stand on the screen.
    EXPECT_TRUE(available.contains(measure->frameGeometry())) << text(measure->frameGeometry());
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             measure->graph(), measure->rangePresetBox(), measure->maxBoostBox(), measure->cutOnlyBox(),
             measure->summary(), measure->applyButton(), measure->undoButton(), measure->cancelButton()})
        EXPECT_TRUE(available.contains(onScreen(*control))) << control->metaObject()->className();
    measure->close();
}

}  // namespace
}  // namespace z83
