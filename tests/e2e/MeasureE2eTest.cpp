// File > Measure and correct in the whole program against the simulator's audio node on a private audio
// server: a room of known sections after the device (speakers in a room, headphones) is measured through the real
// window, corrected, applied and verified within its range's tolerance and as predicted, improved no worse, and
// Undo, once per Apply, puts the device's sound back.
#include "host/shell/SimulatorAudioHost.h"
#include "tests/e2e/PanelFixture.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/PeqController.h"
#include "ui/correction/CorrectionLoop.h"
#include "ui/main/MyApp.h"
#include "ui/measure/LevelMeter.h"
#include "ui/measure/MeasureWindow.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <string>

namespace z83::e2e {
namespace {

using dsp_panel::measure_window::MeasureWindow;
constexpr std::chrono::milliseconds kMeasurePatience{90000};

class MeasureE2eTest : public PanelFixture {
protected:
    // The device's volume register (extension register 0).
    static std::uint16_t volumeOf(const sim::RegisterModel& registers) { return registers.extensionRegister(0); }
    MeasureWindow& openWindow() {
        window().measureAction()->trigger();
        auto* measure = root().findChild<MeasureWindow*>(MeasureWindow::kObjectName, Qt::FindDirectChildrenOnly);
        EXPECT_NE(measure, nullptr);
        return *measure;
    }
    static bool idle(MeasureWindow& measure) {
        return eventually([&] { return !measure.busy(); }, kMeasurePatience);
    }
    static void click(QPushButton* button) {
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void choose(QComboBox* box, const char* nodeName) {
        const int index = box->findData(QString::fromLatin1(nodeName));
        ASSERT_GE(index, 0) << nodeName;
        box->setCurrentIndex(index);
    }
};

struct Room {
    const char* name;
    const char* sections;  // as z83-sim's --room takes them
    const char* preset;    // the range preset
    double residualRmsDb;  // the verified residual in its range is at most this
};

class MeasureRoomTest : public MeasureE2eTest, public ::testing::WithParamInterface<Room> {};

TEST_P(MeasureRoomTest, ApplyAndVerifyCorrectTheRoomImproveIsNoWorseAndUndoPutsTheSoundBack) {
    const Room& room = GetParam();
    launchAndConnect();
    SimulatorAudioHost audio(simulator());
    ASSERT_EQ(audio.start(), "");
    ASSERT_EQ(audio.setRoom(room.sections), "");
    // The room alone first: the device's bands flat, as after the EQ's reset.
    peq().resetEq();
    ASSERT_TRUE(eventually([&] { return bool(deviceMatchesPanel()); })) << deviceMatchesPanel().message();
    const sim::RegisterModel before = device();

    MeasureWindow& measure = openWindow();
    ASSERT_TRUE(eventually([&] { return measure.outputBox()->findData("z83-simulator-sink") >= 0; }, kMeasurePatience));
    choose(measure.outputBox(), "z83-simulator-sink");
    choose(measure.inputBox(), "z83-simulator-source");
    measure.lengthBox()->setCurrentIndex(0);
    const int preset = measure.rangePresetBox()->findText(QString::fromUtf8(room.preset));
    ASSERT_GE(preset, 0) << room.preset;
    measure.rangePresetBox()->setFocus();
    while (measure.rangePresetBox()->currentIndex() < preset)
        QTest::keyClick(measure.rangePresetBox(), Qt::Key_Down);
    ASSERT_EQ(measure.rangePresetBox()->currentText(), room.preset);

    click(measure.checkLevelButton());
    ASSERT_TRUE(idle(measure));
    ASSERT_TRUE(measure.meter()->reading()) << measure.status()->text().toStdString();
    ASSERT_TRUE(measure.meter()->reading()->good()) << measure.levelText()->text().toStdString();

    click(measure.measureButton());
    ASSERT_TRUE(idle(measure));
    ASSERT_TRUE(measure.preview()) << measure.status()->text().toStdString();
    const auto predicted = *measure.preview();
    EXPECT_GT(predicted.before.rmsDb, 2.0) << "the room is worth correcting";

    click(measure.applyButton());
    ASSERT_TRUE(eventually([&] { return bool(deviceMatchesPanel()); })) << deviceMatchesPanel().message();
    if (predicted.volumeChangeDb != 0) {
        ASSERT_TRUE(eventually([&] { return volumeOf(device()) != volumeOf(before); })) << "the volume for headroom";
    }

    click(measure.verifyButton());
    ASSERT_TRUE(idle(measure));
    ASSERT_TRUE(measure.verification()) << measure.status()->text().toStdString();
    EXPECT_LE(measure.verification()->residual.rmsDb, room.residualRmsDb)
        << "predicted " << predicted.after.rmsDb << " dB, " << measure.verification()->fromPrediction.maxDb
        << " dB from the prediction";
    EXPECT_GT(measure.verification()->closerDb, 0);

    EXPECT_TRUE(measure.verification()->asPredicted())
        << measure.verification()->fromPrediction.maxDb << " dB from the predicted After correction";
    const double verifiedRms = measure.verification()->residual.rmsDb;

    // Improve refits once from the verification; applied and verified again it is no worse.
    int applied = 1;
    click(measure.improveButton());
    ASSERT_TRUE(idle(measure));
    ASSERT_TRUE(measure.preview());
    if (measure.preview()->bands != predicted.bands) {
        click(measure.applyButton());
        ++applied;
        ASSERT_TRUE(eventually([&] { return bool(deviceMatchesPanel()); })) << deviceMatchesPanel().message();
        click(measure.verifyButton());
        ASSERT_TRUE(idle(measure));
        ASSERT_TRUE(measure.verification());
        EXPECT_LE(measure.verification()->residual.rmsDb, verifiedRms + 0.05);
    }

    // Undo goes back one Apply at a time, to the sound before the correction.
    for (int step = 0; step < applied; ++step)
        click(measure.undoButton());
    ASSERT_TRUE(eventually([&] {
        return device().sound() == before.sound() && volumeOf(device()) == volumeOf(before);
    })) << "the device's sound before the correction";
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, MeasureRoomTest,
    ::testing::Values(Room{"SpeakersInARoom",
                           "peaking 48 9 5; peaking 115 -7 4; peaking 240 5 3; highshelf 3000 -4 0.7; delay 3",
                           "Speakers in a room", 1.0},
                      Room{"Headphones", "lowshelf 120 -5 0.7; peaking 3000 6 2; peaking 6500 8 4; peaking 9500 -4 3",
                           "Headphones / near field", 1.5}),
    [](const ::testing::TestParamInfo<Room>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace z83::e2e
