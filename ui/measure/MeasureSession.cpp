/*
 * Runs audio and fitting work one job at a time on a worker thread and brings the outcome back as
 * a signal. Each public job method passes start() a function for the worker, which returns a
 * second function, the report, that emits the outcome. start() queues that report to this object's
 * thread, where finish() joins the worker, clears the busy state and then runs it. Jobs share one
 * backend and reach it from inside the job, so the one-at-a-time rule also keeps two threads from
 * using it together.
 */
#include "ui/measure/MeasureSession.h"

#include "ui/measure/ReasonText.h"

#include <QMetaObject>

#include <algorithm>

namespace dsp_panel::measure_window {

namespace {

using z83::measure::AudioError;
using Clock = std::chrono::steady_clock;

}  // namespace

MeasureSession::MeasureSession(BackendFactory factory, QObject* parent)
    : QObject(parent), factory_(std::move(factory)) {}

// The job's code uses this object, so the worker must have ended before the members go. A report
// still queued then is dropped with the object, and no signal follows.
MeasureSession::~MeasureSession() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
}

// With 8 s expected, 2 s elapsed give 0.25 and 10 s are held at 1. Jobs started with 0 expected
// seconds (nodes, fits) stay at 0, which also avoids the division.
double MeasureSession::progress() const {
    const double expected = expectedSeconds_.load();
    if (!busy_ || expected <= 0)
        return 0;
    const auto elapsed = Clock::now().time_since_epoch().count() - startedAt_.load();
    const double seconds = std::chrono::duration<double>(Clock::duration(elapsed)).count();
    return std::clamp(seconds / expected, 0.0, 1.0);
}

bool MeasureSession::start(Job job, double expectedSeconds) {
    if (busy_)
        return false;
    if (worker_.joinable())
        worker_.join();
    // The state is set before busyChanged, whose direct slots run inside this call: they see the
    // new job, but the caller has not yet learned that it was accepted.
    busy_ = true;
    expectedSeconds_ = expectedSeconds;
    startedAt_ = Clock::now().time_since_epoch().count();
    emit busyChanged(true);
    worker_ = std::jthread([this, job = std::move(job)](std::stop_token stop) {
        std::function<void()> report;
        try {
            // An exception leaving the thread's function would end the program, so each one caught
            // here becomes a report that emits failed.
            report = job(stop);
        } catch (const AudioError& error) {
            const bool cancelled = error.kind() == AudioError::Kind::cancelled;
            report = [this, reason = error.reason(), cancelled] { emit failed(reasonText(reason), cancelled); };
        } catch (const std::exception& error) {
            report = [this, reason = z83::measure::Reason{z83::measure::ReasonCode::unexpected, {error.what()}}] {
                emit failed(reasonText(reason), false);
            };
        }
        // Queued, so that the report runs on this object's thread and not on the worker, which has
        // nothing left to do after this.
        QMetaObject::invokeMethod(
            this, [this, report = std::move(report)] { finish(report); }, Qt::QueuedConnection);
    });
    return true;
}

// The report runs last: its slots may start the next job at once, which start() would refuse while
// busy_ is still set.
void MeasureSession::finish(const std::function<void()>& report) {
    if (worker_.joinable())
        worker_.join();
    busy_ = false;
    expectedSeconds_ = 0;
    emit busyChanged(false);
    report();
}

// Only asks. The session stays busy until the report arrives, and a job that had already returned
// still delivers its result.
void MeasureSession::cancel() {
    if (worker_.joinable())
        worker_.request_stop();
}

// Called from the worker. If the factory throws, backend_ stays empty and the next job tries
// again.
z83::measure::AudioBackend& MeasureSession::backend() {
    if (!backend_)
        backend_ = factory_();
    return *backend_;
}

z83::measure::Recording MeasureSession::playAndRecord(const MeasureSetup& setup, const std::vector<float>& signal,
                                                      std::size_t tailFrames, int rate, std::stop_token stop) {
    z83::measure::PlayRecordRequest request;
    request.output = setup.output;
    request.input = setup.input;
    request.channel = setup.channel;
    request.rate = rate;
    request.signal = signal;
    request.tailFrames = tailFrames;
    return backend().playAndRecord(request, std::move(stop));
}

bool MeasureSession::listNodes() {
    return start(
        [this](std::stop_token) -> std::function<void()> {
            auto nodes = backend().nodes();
            return [this, nodes = std::move(nodes)] { emit nodesListed(nodes); };
        },
        0);
}

bool MeasureSession::checkLevel(const MeasureSetup& setup) {
    // The backend's rate is known only on the worker, so this signal at 48000 Hz serves the
    // duration alone: 144000 samples with the tail give 3 s. The job makes the one it plays.
    const auto probe = levelCheckSignal(48000, setup.levelDbfs);
    const double seconds = static_cast<double>(probe.signal.size() + probe.tailSamples) / 48000;
    return start(
        [this, setup](std::stop_token stop) -> std::function<void()> {
            const int rate = backend().rate();
            const LevelSignal signal = levelCheckSignal(rate, setup.levelDbfs);
            const auto recording = playAndRecord(setup, signal.signal, signal.tailSamples, rate, stop);
            const LevelReading reading = readLevel(signal, recording.samples);
            return [this, reading] { emit levelChecked(reading); };
        },
        seconds);
}

// Plans twice: here for the duration and an early refusal, then in the job at the backend's own
// rate.
bool MeasureSession::measure(const MeasureSetup& setup) {
    z83::measure::SweepSettings settings;
    settings.length = setup.length;
    settings.levelDbfs = setup.levelDbfs;
    auto planned = z83::measure::planSweep(settings);
    if (const auto* failure = std::get_if<z83::measure::MeasureFailure>(&planned)) {
        emit failed(reasonText(failure->reason), false);
        return false;
    }
    const auto& estimate = std::get<z83::measure::SweepPlan>(planned);
    const double seconds = static_cast<double>(estimate.recordSamples) / settings.sampleRate;
    return start(
        [this, setup, settings](std::stop_token stop) mutable -> std::function<void()> {
            settings.sampleRate = backend().rate();
            auto planned = z83::measure::planSweep(settings);
            if (const auto* failure = std::get_if<z83::measure::MeasureFailure>(&planned))
                return [this, reason = failure->reason] { emit failed(reasonText(reason), false); };
            const auto& plan = std::get<z83::measure::SweepPlan>(planned);
            // The min keeps the unsigned subtraction from wrapping: 500000 to record with a signal
            // of 480000 leaves 20000, and a signal longer than the recording leaves 0.
            const std::size_t tail = plan.recordSamples - std::min(plan.recordSamples, plan.signal.size());
            auto recording = playAndRecord(setup, plan.signal, tail, settings.sampleRate, stop);
            z83::measure::AnalysisOptions options;
            // A plain pointer is enough: the job's copy of setup shares ownership until the
            // analysis is done.
            options.calibration = setup.calibration.get();
            auto analysed = z83::measure::analyse(plan, recording.samples, options);
            if (const auto* failure = std::get_if<z83::measure::MeasureFailure>(&analysed))
                return [this, reason = failure->reason] { emit failed(reasonText(reason), false); };
            Measurement measurement{std::get<z83::measure::Result>(std::move(analysed)), std::move(recording.output),
                                    std::move(recording.input), z83::measure::describeSweep(plan)};
            return [this, measurement = std::move(measurement)] { emit measured(measurement); };
        },
        seconds);
}

namespace {

// The fit's progress, stopped by the job's stop token.
target_fit::Progress stopping(std::stop_token stop) {
    // Returning false stops the fit. The share it passes is ignored.
    return [stop = std::move(stop)](double) { return !stop.stop_requested(); };
}

}  // namespace

bool MeasureSession::correct(const correction::CorrectionRequest& request) {
    return start(
        [this, request](std::stop_token stop) -> std::function<void()> {
            // A stopped fit returns with a flag instead of throwing, so it is turned into failed
            // here, with no message.
            auto result = correction::correct(request, stopping(stop));
            if (result.cancelled)
                return [this] { emit failed({}, true); };
            return [this, result = std::move(result)] { emit corrected(result, true); };
        },
        0);
}

bool MeasureSession::improve(const correction::CorrectionRequest& request, const correction::CorrectionResult& applied,
                             const z83::measure::Curve& verified) {
    return start(
        [this, request, applied, verified](std::stop_token stop) -> std::function<void()> {
            auto improvement = correction::improve(request, applied, verified, stopping(stop));
            if (improvement.result.cancelled)
                return [this] { emit failed({}, true); };
            return [this, improvement = std::move(improvement)] {
                emit corrected(improvement.result, improvement.refitted);
            };
        },
        0);
}

}  // namespace dsp_panel::measure_window
