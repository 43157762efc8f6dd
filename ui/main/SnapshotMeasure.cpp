#include "ui/main/SnapshotMeasure.h"

#include "measure/AudioBackend.h"
#include "measure/Biquad.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/PeqController.h"
#include "ui/main/MyApp.h"
#include "ui/measure/MeasureWindow.h"
#include "ui/util/DebugLog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <random>

namespace dsp_panel {
namespace {

using z83::measure::Biquad;
constexpr double kRate = 48000;
constexpr int kLayoutSettleMs = 300;

// A living room as a microphone hears it through the device: three modes, a dip and a treble step, with
// a little noise, each position a little further away; the device's bands filter it once applied.
class PictureRoom final : public z83::measure::AudioBackend {
public:
    struct Shared {
        std::mutex mutex;
        double gain = 0.25;
        std::vector<Biquad> device;
        int calls = 0;
        bool serverGone = false;  // no audio server answers
    };
    explicit PictureRoom(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

    z83::measure::AudioNodes nodes() override {
        if (shared_->serverGone)
            throw z83::measure::AudioError(z83::measure::AudioError::Kind::noServer,
                                           {z83::measure::ReasonCode::noAudioServer, {}});
        return {{{"alsa_output.usb-Tarn_Z83-00.analog-stereo", "Z83 Analog Stereo", 2, true}},
                {{"alsa_input.usb-MiniDSP_UMIK-1-00.mono-fallback", "UMIK-1 Mono", 1, true}}};
    }
    int rate() override { return static_cast<int>(kRate); }
    z83::measure::Recording playAndRecord(const z83::measure::PlayRecordRequest& request, std::stop_token) override {
        std::vector<Biquad> sections;
        double gain = 0;
        int position = 0;
        {
            const std::lock_guard lock(shared_->mutex);
            gain = shared_->gain;
            sections = shared_->device;
            position = shared_->calls++ % 3;
        }
        sections.push_back(Biquad::peaking(kRate, 48 + 4 * position, 9 - position, 5));
        sections.push_back(Biquad::peaking(kRate, 115, -7 + position, 4));
        sections.push_back(Biquad::peaking(kRate, 240 - 10 * position, 5, 3));
        sections.push_back(Biquad::highShelf(kRate, 3000, -4, 0.7));
        std::vector<float> heard(request.signal.size() + request.tailFrames, 0.0F);
        constexpr std::size_t kLatency = 1100;
        for (std::size_t i = 0; i < request.signal.size() && i + kLatency < heard.size(); ++i)
            heard[i + kLatency] = request.signal[i];
        z83::measure::filterInPlace(sections, heard);
        std::mt19937 random(static_cast<unsigned>(position + 5));
        std::normal_distribution<double> noise(0, 3e-4);
        const double level = gain * (1 - 0.1 * position);
        for (float& sample : heard)
            sample = static_cast<float>(sample * level + noise(random));
        return {request.rate, std::move(heard), nodes().outputs.front(), nodes().inputs.front()};
    }

private:
    std::shared_ptr<Shared> shared_;
};

// The room is heard through the device's bands as they are now.
void hearTheDevice(PictureRoom::Shared& shared) {
    std::vector<Biquad> device;
    const auto& peq = ControllerRegistry::shared().get<PeqController>();
    if (!peq.isBypassed())
        for (const Peq& band : peq.bands())
            device.push_back(Biquad::band(kRate, band.type, band.freq, band.gain, band.q));
    const std::lock_guard lock(shared.mutex);
    shared.device = std::move(device);
    shared.calls = 0;
}

// Runs `steps` one after the other, each once the window's session has nothing running.
void runSteps(measure_window::MeasureWindow* window, std::vector<std::function<void()>> steps) {
    auto* poll = new QTimer(window);
    poll->setInterval(50);
    auto next = std::make_shared<std::size_t>(0);
    QObject::connect(poll, &QTimer::timeout, window, [window, poll, next, steps = std::move(steps)] {
        if (window->busy())
            return;
        if (*next == steps.size()) {
            poll->stop();
            return;
        }
        steps[(*next)++]();
    });
    poll->start();
}

// A room measurement as another program exports it, 1/24 octave: `modes` true puts a +8 dB mode at 60 Hz and a
// dip at 180 Hz into it, else it is flat.
target_curve::TargetCurve exportedRoom(bool modes) {
    target_curve::TargetCurve room;
    for (double f = 20; f <= 20000; f *= std::exp2(1.0 / 24)) {
        room.frequencies.push_back(f);
        room.gains.push_back(78 + (modes ? 8 * std::exp(-std::pow(std::log2(f / 60), 2) / 0.05) -
                                               5 * std::exp(-std::pow(std::log2(f / 180), 2) / 0.05)
                                         : 0.0));
    }
    return room;
}

void saveWindow(QWidget* window, const QString& path) {
    QTimer::singleShot(kLayoutSettleMs, window, [window, path] {
        const bool saved = window->grab().save(path);
        debugLog((saved ? "snapshot saved to " : "snapshot failed: ") + path.toStdString());
        QCoreApplication::exit(saved ? 0 : 1);
    });
}

}  // namespace

void snapshotMeasure(MyApp& app, const QString& state, const QString& path) {
    auto shared = std::make_shared<PictureRoom::Shared>();
    shared->gain = state == "level-clipped" ? 4.0 : 0.25;
    shared->serverGone = state == "no-server";
    hearTheDevice(*shared);
    using measure_window::MeasureWindow;
    auto* window = new MeasureWindow(
        ControllerRegistry::shared(), [shared] { return std::make_unique<PictureRoom>(shared); },
        measure_window::qtMeasurePrompts(), QDir::temp().filePath("z83-snapshot-library"), &app);
    window->resize(app.window()->size());
    window->show();
    window->lengthBox()->setCurrentIndex(0);
    std::vector<std::function<void()>> steps;
    // Without a server: a measurement opened from a file is fitted below the failure, which stays.
    if (state == "no-server") {
        steps.emplace_back([window] { window->openMeasurement("Living room.txt", exportedRoom(true)); });
        steps.emplace_back([window] { window->showView(MeasureWindow::View::correction); });
        steps.emplace_back([window, path] { saveWindow(window, path); });
        runSteps(window, std::move(steps));
        return;
    }
    // The device boosts two dips by 9 dB, beyond a largest boost of 3 dB: a flat measurement heard through them
    // cannot be matched, and the correction that would make it worse is not offered.
    if (state == "not-improving") {
        auto& peq = ControllerRegistry::shared().get<PeqController>();
        auto bands = peq.bands();
        for (const std::size_t index : {std::size_t{5}, std::size_t{9}})
            if (index < bands.size()) {
                bands[index].gain = 9;
                bands[index].q = 2;
            }
        peq.setPeqs(bands);
        window->maxBoostBox()->setValue(3);
        steps.emplace_back([window] { window->openMeasurement("Heard through boosts.txt", exportedRoom(false)); });
        steps.emplace_back([window] { window->showView(MeasureWindow::View::correction); });
        steps.emplace_back([window, path] { saveWindow(window, path); });
        runSteps(window, std::move(steps));
        return;
    }
    steps.emplace_back([window] { window->checkLevelButton()->click(); });
    const bool measures = state != "level-good" && state != "level-clipped";
    if (measures)
        for (int i = 0; i < 3; ++i)
            steps.emplace_back([window] { window->measureButton()->click(); });
    if (state == "correction")
        steps.emplace_back([window] { window->showView(MeasureWindow::View::correction); });
    if (state == "verification") {
        steps.emplace_back([window, shared] {
            window->applyButton()->click();
            hearTheDevice(*shared);
        });
        for (int i = 0; i < 3; ++i)
            steps.emplace_back([window] { window->verifyButton()->click(); });
    }
    steps.emplace_back([window, path] { saveWindow(window, path); });
    runSteps(window, std::move(steps));
}

}  // namespace dsp_panel
