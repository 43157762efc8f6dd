#pragma once

#include "measure/Analysis.h"
#include "measure/AudioBackend.h"
#include "measure/Calibration.h"
#include "measure/Sweep.h"
#include "ui/correction/CorrectionLoop.h"
#include "ui/measure/LevelCheck.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

namespace dsp_panel::measure_window {

// What a measurement plays through and records from.
struct MeasureSetup {
    std::string output;  // node names; empty: the default
    std::string input;
    z83::measure::AudioChannel channel = z83::measure::AudioChannel::both;
    z83::measure::SweepLength length = z83::measure::SweepLength::Standard;
    double levelDbfs = z83::measure::kDefaultLevelDbfs;
    std::shared_ptr<const z83::measure::Calibration> calibration;  // null: none
    std::string calibrationName;                                   // the file's name, for the table
};

// One position's measurement as the analysis gave it, with what it was heard through.
struct Measurement {
    z83::measure::Result result;
    z83::measure::AudioNode output;
    z83::measure::AudioNode input;
    std::string sweep;  // describeSweep
};

// The Measure window's work off the GUI thread: the audio server's nodes, the level check, a sweep and
// its analysis, the correction's fit. One job at a time runs on a worker thread of its own; its outcome
// comes back as a signal on the GUI thread. Cancel stops the sweep (the backend's stop token) or the fit
// (its progress) soon after; a cancelled job reports `failed` with `cancelled` set and nothing else. The
// backend is made by the factory on the first job's thread (the PipeWire module's dlopen), and is used
// only by the one job running.
class MeasureSession final : public QObject {
    Q_OBJECT
public:
    using BackendFactory = std::function<std::unique_ptr<z83::measure::AudioBackend>()>;

    explicit MeasureSession(BackendFactory factory, QObject* parent = nullptr);
    ~MeasureSession() override;  // stops the job running and waits for it

    [[nodiscard]] bool busy() const { return busy_; }
    // The share of the running sweep that has played (0 .. 1), from the time it started and its length;
    // 0 when no sweep runs.
    [[nodiscard]] double progress() const;

    // Each returns false (and does nothing) while another job runs.
    bool listNodes();
    bool checkLevel(const MeasureSetup& setup);
    bool measure(const MeasureSetup& setup);
    bool correct(const correction::CorrectionRequest& request);
    bool improve(const correction::CorrectionRequest& request, const correction::CorrectionResult& applied,
                 const z83::measure::Curve& verified);
    void cancel();

signals:
    void busyChanged(bool busy);
    void nodesListed(const z83::measure::AudioNodes& nodes);
    void levelChecked(const dsp_panel::measure_window::LevelReading& reading);
    void measured(const dsp_panel::measure_window::Measurement& measurement);
    // A correction or an improvement; `refitted` is false when improve kept the applied correction.
    void corrected(const dsp_panel::correction::CorrectionResult& result, bool refitted);
    void failed(const QString& message, bool cancelled);

private:
    using Job = std::function<std::function<void()>(std::stop_token)>;
    bool start(Job job, double expectedSeconds);
    void finish(const std::function<void()>& report);
    z83::measure::AudioBackend& backend();
    z83::measure::Recording playAndRecord(const MeasureSetup& setup, const std::vector<float>& signal,
                                          std::size_t tailFrames, int rate, std::stop_token stop);

    BackendFactory factory_;
    std::unique_ptr<z83::measure::AudioBackend> backend_;  // touched only by the job running
    std::jthread worker_;
    bool busy_ = false;
    std::atomic<double> expectedSeconds_{0};
    std::atomic<std::chrono::steady_clock::rep> startedAt_{0};
};

}  // namespace dsp_panel::measure_window
