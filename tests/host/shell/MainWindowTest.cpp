#include "host/shell/MainWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>
#include <string>

#include "host/shell/WindowTitle.h"
#include "tests/support/EventLoop.h"

namespace z83 {
namespace {

TEST(WindowTitleTest, SaysWhichPortOrTheSimulatorIsConnected) {
    struct Case {
        std::optional<std::string> connected;
        std::string simulator;
        const char* title;
    };
    const Case cases[] = {
        {std::nullopt, "", "Tarn DSP"},
        {std::nullopt, "/dev/pts/4", "Tarn DSP"},
        {"/dev/ttyUSB0", "", "Tarn DSP — Z83 on /dev/ttyUSB0"},
        {"/dev/ttyUSB0", "/dev/pts/4", "Tarn DSP — Z83 on /dev/ttyUSB0"},
        {"/dev/pts/4", "/dev/pts/4", "Tarn DSP — simulator"},
        // A device on another terminal while the simulator runs is still the device.
        {"/dev/pts/5", "/dev/pts/4", "Tarn DSP — Z83 on /dev/pts/5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowTitleFor(c.connected, c.simulator), QString::fromUtf8(c.title))
            << c.connected.value_or("none") << " / " << c.simulator;
}

class MainWindowTest : public ::testing::Test {
protected:
    QString settingsPath() const { return dir.filePath(QStringLiteral("settings.ini")); }

    QTemporaryDir dir;
    channel::Messenger messenger;
};

TEST_F(MainWindowTest, TitleFollowsTheConnection) {
    MainWindow window(messenger.ui());
    window.setSimulatorPort("/dev/pts/9");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tarn DSP"));
    window.showConnection(std::string("/dev/ttyACM0"));
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Tarn DSP — Z83 on /dev/ttyACM0"));
    window.showConnection(std::nullopt);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tarn DSP"));
    window.showConnection(std::string("/dev/pts/9"));
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Tarn DSP — simulator"));
}

TEST_F(MainWindowTest, SizePositionAndMaximisedStateSurviveARestart) {
    QRect closedAt;
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        MainWindow window(messenger.ui());
        window.keepGeometryIn(settings);
        window.show();
        window.setGeometry(40, 50, 1000, 580);
        testsupport::drainEvents();
        closedAt = window.geometry();
        window.close();
    }
    {
        // A new settings object on the same file, as the next run reads it.
        QSettings settings(settingsPath(), QSettings::IniFormat);
        MainWindow window(messenger.ui());
        EXPECT_NE(window.geometry().size(), closedAt.size()) << "the description's size must differ";
        window.keepGeometryIn(settings);
        window.show();
        testsupport::drainEvents();
        EXPECT_EQ(window.geometry(), closedAt);
        window.showMaximized();
        testsupport::drainEvents();
        window.close();
    }
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        MainWindow window(messenger.ui());
        window.keepGeometryIn(settings);
        window.show();
        testsupport::drainEvents();
        EXPECT_TRUE(window.isMaximized());
    }
}

TEST_F(MainWindowTest, WithNothingStoredTheWindowKeepsTheDescriptionsSize) {
    QSettings settings(settingsPath(), QSettings::IniFormat);
    MainWindow window(messenger.ui());
    window.keepGeometryIn(settings);
    EXPECT_EQ(window.size(), QSize(1280, 720));
    EXPECT_GE(window.minimumSize().width(), 960);
    EXPECT_GE(window.minimumSize().height(), 540);
}

TEST_F(MainWindowTest, HelpAboutShowsTheVersionAndTheLicence) {
    MainWindow window(messenger.ui());
    window.show();
    QString shown;
    // The box is modal: read it and close it from the event loop that it runs.
    QTimer::singleShot(0, &window, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    window.aboutAction()->trigger();
    EXPECT_TRUE(shown.contains(QRegularExpression(QStringLiteral("Tarn DSP \\d+\\.\\d+")))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QRegularExpression(QStringLiteral("Licence: \\S+")))) << shown.toStdString();
}

}  // namespace
}  // namespace z83
