// The panel's figures with the whole program (host window, panel, link) against the device simulator at
// 57600 baud: start-up time and start-up CPU time (all threads) to the first painted frame and the resident
// memory after connecting, each the median of five runs in child processes, beside a bare Qt window measured
// the same way in five child processes started in turn with them (so load and warm caches fall on both
// alike), with the number of widgets the main window holds; Z83_STARTUP_TRACE=1 has each start-up run print
// its steps' wall and CPU times on standard error, to find what the first frame waits for; and, in this process, the
// edit latency from a band value set in the controller to its frame arriving at the device, beside the 300 ms throttle
// plus one frame's wire time; and the time from an A/B swap to the last of its registers confirmed, beside the throttle
// plus the wire time of the frames it sent. One `name: value` a line.
#include <QApplication>
#include <QMainWindow>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchOutput.h"
#include "bench/LineTap.h"
#include "channel/BinaryMessenger.h"
#include "host/link/QtSerialPort.h"
#include "host/link/SerialModel.h"
#include "host/protocol/Log.h"
#include "host/shell/AppBridge.h"
#include "host/shell/AppDelegate.h"
#include "host/shell/FirstFrame.h"
#include "host/shell/MainWindow.h"
#include "host/shell/SerialDeviceModel.h"
#include "sim/Simulator.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/util/DebugLog.h"

namespace z83::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kEdits = 10;
constexpr double kThrottleMs = 300.0;
constexpr std::size_t kBandFrameBytes = 20;

// Milliseconds since this process was started, by the kernel's own record of its start.
double millisecondsSinceProcessStart() {
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        fields >> field;  // field 22: start time in clock ticks after boot
    const double startMs = std::stod(field) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6 - startMs;
}

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// CPU milliseconds this process has used so far, all threads: on a busy machine this shows the
// start-up's own work, which the wall time mixes with other programs'.
double cpuMillisecondsSoFar() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// With Z83_STARTUP_TRACE set, a line on standard error: the step, and the wall and CPU milliseconds so far.
void traceStartupStep(const char* step) {
    static const bool tracing = std::getenv("Z83_STARTUP_TRACE") != nullptr;
    if (tracing)
        std::fprintf(stderr, "%-12s wall %7.2f ms  cpu %7.2f ms\n", step, millisecondsSinceProcessStart(),
                     cpuMillisecondsSoFar());
}

// Notes the first paint of any widget of the application.
class FirstPaint final : public QObject {
public:
    double startupMs = -1;
    double startupCpuMs = -1;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && startupMs < 0) {
            startupMs = millisecondsSinceProcessStart();
            startupCpuMs = cpuMillisecondsSoFar();
            traceStartupStep("first paint");
        }
        return QObject::eventFilter(watched, event);
    }
};

bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds patience) {
    const auto deadline = Clock::now() + patience;
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The reference: a bare main window of the same size, measured in a child process.
int runBareWindow(int argc, char** argv) {
    traceStartupStep("main");
    QApplication app(argc, argv);
    traceStartupStep("application");
    QMainWindow window;
    FirstPaint paint;
    app.installEventFilter(&paint);
    window.resize(1920, 1080);
    window.show();
    if (!runUntil([&] { return paint.startupMs >= 0; }, std::chrono::seconds(10)))
        fail("the bare window never painted");
    printFigure("startup_ms", paint.startupMs);
    printFigure("startup_cpu_ms", paint.startupCpuMs);
    printFigure("rss_mb", residentMegabytes());
    return 0;
}

// What this program printed when run again with `mode`.
QString childOutput(const QString& mode) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode});
    if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        fail("a start-up run failed");
    return QString::fromUtf8(child.readAllStandardOutput());
}

double childFigure(const QString& output, const QString& name) {
    for (const QString& line : output.split('\n'))
        if (line.startsWith(name + ": "))
            return line.mid(name.size() + 2).toDouble();
    fail("the reference run printed no such figure");
}

// Waits on its own thread for band `band`'s write frame to reach the device and notes when.
class BandFrameWatch {
public:
    BandFrameWatch(const sim::Simulator& device, int band) {
        const std::size_t seen = device.receivedFrames().size();
        thread_ = std::thread([this, &device, band, seen] {
            for (std::size_t next = seen + 1; device.waitForFrames(next, std::chrono::seconds(5)); ++next) {
                const CommandInfo frame = device.receivedFrames().at(next - 1);
                if (frame.readWrite == 0xA7 && frame.moduleAddress == 0x01 && frame.regAddress == 0x00 && frame.data &&
                    (*frame.data)[0] == band) {
                    arrivedAt_ = Clock::now();
                    done_ = true;
                    return;
                }
            }
            done_ = true;
        });
    }
    ~BandFrameWatch() { thread_.join(); }

    bool done() const { return done_; }
    Clock::time_point arrivedAt() const { return arrivedAt_; }

private:
    std::atomic<bool> done_{false};
    Clock::time_point arrivedAt_{};
    std::thread thread_;
};

enum class PanelRun { StartupOnly, Edits };

int runPanel(int argc, char** argv, PanelRun mode) {
    traceStartupStep("main");
    QApplication app(argc, argv);
    traceStartupStep("application");
    // Every log and debug line is still formatted, only not shown, so the figures stay readable.
    setLogSink([](z83::LogTopic, std::string_view) {});
    dsp_panel::setDebugLogSink([](std::string_view) {});
    figureOutput() = fdopen(dup(STDOUT_FILENO), "w");
    if (!figureOutput() || !std::freopen("/dev/null", "w", stdout))
        fail("standard output cannot be redirected");

    sim::SimulatorOptions deviceOptions;
    deviceOptions.chunkSizes = {8};
    deviceOptions.baudRate = kDeviceBaudRate;
    sim::Simulator device(deviceOptions);
    SerialModelOptions options;
    options.explicitPortPath = device.start();
    auto ports = std::make_shared<LineTapFactory>(std::make_shared<QtSerialPortFactory>());

    QTemporaryDir settingsDirectory;
    QSettings settings(settingsDirectory.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    channel::Messenger messenger;
    AppBridge bridge;
    MainWindow window(messenger.ui());
    traceStartupStep("main window");
    FirstPaint paint;
    app.installEventFilter(&paint);
    AppDelegate delegate(window, messenger.host(), bridge, settings, [&](AppBridge& reporter) {
        return std::make_unique<SerialDeviceModel>(reporter, ports, options);
    });
    window.resize(1920, 1080);
    window.show();
    traceStartupStep("shown");
    // As the program does: the link starts once the first frame is drawn.
    FirstFrame::then(window, [&delegate] {
        traceStartupStep("launch");
        delegate.applicationDidFinishLaunching();
    });

    auto& registry = dsp_panel::ControllerRegistry::shared();
    if (!runUntil([&] { return paint.startupMs >= 0; }, std::chrono::seconds(10)))
        fail("the panel never painted");
    if (!runUntil([&] { return registry.get<dsp_panel::PresetsController>().record().presets >= 0; },
                  std::chrono::seconds(10)))
        fail("the panel never connected");
    runUntil([] { return false; }, std::chrono::milliseconds(500));  // the first redraws settle
    if (mode == PanelRun::StartupOnly) {
        printFigure("startup_ms", paint.startupMs);
        printFigure("startup_cpu_ms", paint.startupCpuMs);
        printFigure("rss_mb", residentMegabytes());
        // What the window is built of: every widget costs start-up time and memory.
        printFigure("widgets", static_cast<double>(window.findChildren<QWidget*>().size()));
        bridge.clearBinaryMessenger();
        return 0;
    }

    auto& peq = registry.get<dsp_panel::PeqController>();
    std::vector<double> latencies;
    for (int i = 0; i < kEdits; ++i) {
        const int band = (i * 7) % 31;
        BandFrameWatch watch(device, band);
        const Clock::time_point start = Clock::now();
        peq.setGain(i % 2 == 0 ? 4.4 : -4.4, band);
        if (!runUntil([&] { return watch.done(); }, std::chrono::seconds(6)) ||
            watch.arrivedAt() == Clock::time_point{})
            fail("an edit never reached the device");
        latencies.push_back(std::chrono::duration<double, std::milli>(watch.arrivedAt() - start).count());
        runUntil([] { return false; }, std::chrono::milliseconds(50));  // its confirmation comes back
    }
    std::sort(latencies.begin(), latencies.end());

    // A/B: slot B differs from A in five bands and one dynamics value; the swap back to A sends only those.
    auto& history = registry.get<dsp_panel::EditHistory>();
    auto& drcdre = registry.get<dsp_panel::DrcdreController>();
    runUntil([] { return false; }, std::chrono::milliseconds(1000));
    const sim::Sound soundA = device.registers().sound();
    history.toggleAB();
    for (int band = 0; band < 31; band += 6)
        peq.setGain(-6.0, band);
    drcdre.setThreshold(drcdre.record().threshold == -50.0 ? -45.0 : -50.0);
    runUntil([] { return false; }, std::chrono::milliseconds(2000));  // all of B has reached the device
    if (device.registers().sound() == soundA)
        fail("slot B never reached the device");
    const auto tap = ports->lastPort();
    const LineCounts beforeSwap = tap->counts();
    const Clock::time_point swapStart = Clock::now();
    history.toggleAB();
    constexpr std::size_t kSwapFrames = 7;  // six bands and one dynamics register
    if (!runUntil(
            [&] {
                return device.registers().sound() == soundA &&
                       tap->counts().confirmations >= beforeSwap.confirmations + kSwapFrames;
            },
            std::chrono::seconds(6)))
        fail("the A/B swap never reached the device");
    const double swapMs = std::chrono::duration<double, std::milli>(Clock::now() - swapStart).count();
    const double swapWireMs = wireMilliseconds(tap->counts().bytesWritten - beforeSwap.bytesWritten);

    // Five panels and five bare windows, each in a fresh process, started in turn.
    constexpr int kRuns = 5;
    std::vector<QString> panelRuns, bareRuns;
    for (int run = 0; run < kRuns; ++run) {
        panelRuns.push_back(childOutput(QStringLiteral("--startup")));
        bareRuns.push_back(childOutput(QStringLiteral("--bare")));
    }
    const auto median = [](const std::vector<QString>& runs, const char* figure) {
        std::vector<double> values;
        for (const QString& output : runs)
            values.push_back(childFigure(output, QString::fromLatin1(figure)));
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const double startup = median(panelRuns, "startup_ms"), bareStartup = median(bareRuns, "startup_ms");
    const double startupCpu = median(panelRuns, "startup_cpu_ms");
    const double bareStartupCpu = median(bareRuns, "startup_cpu_ms");
    const double rss = median(panelRuns, "rss_mb"), bareRss = median(bareRuns, "rss_mb");

    printFigure("runs_each", kRuns);
    printFigure("startup_to_first_frame_ms", startup);
    printFigure("startup_bare_window_ms", bareStartup);
    printFigure("startup_ratio", startup / bareStartup);
    printFigure("startup_cpu_ms", startupCpu);
    printFigure("startup_bare_window_cpu_ms", bareStartupCpu);
    printFigure("startup_cpu_ratio", startupCpu / bareStartupCpu);
    printFigure("rss_after_connect_mb", rss);
    printFigure("rss_bare_window_mb", bareRss);
    printFigure("rss_ratio", rss / bareRss);
    printFigure("main_window_widgets", median(panelRuns, "widgets"));
    printGoal("startup_vs_bare_window", Goal::AtMost, 1.5, startup / bareStartup, "x");
    printGoal("startup_cpu_vs_bare_window", Goal::AtMost, 1.5, startupCpu / bareStartupCpu, "x");
    printGoal("rss_after_connect_vs_bare_window", Goal::AtMost, 1.4, rss / bareRss, "x");
    const double medianLatency = latencies[latencies.size() / 2];
    const double reference_ms = kThrottleMs + wireMilliseconds(kBandFrameBytes);
    printFigure("edit_latency_median_ms", medianLatency);
    printFigure("edit_latency_max_ms", latencies.back());
    printFigure("edit_latency_reference_ms", reference_ms);
    printFigure("edit_latency_over_reference_ms", medianLatency - reference_ms);
    printFigure("edit_latency_ratio", medianLatency / reference_ms);
    printFigure("ab_swap_to_last_confirmed_ms", swapMs);
    printFigure("ab_swap_wire_ms", swapWireMs);
    printFigure("ab_swap_reference_ms", kThrottleMs + swapWireMs);
    printFigure("ab_swap_ratio", swapMs / (kThrottleMs + swapWireMs));

    bridge.clearBinaryMessenger();
    return 0;
}

}  // namespace
}  // namespace z83::bench

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--bare")
        return z83::bench::runBareWindow(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--startup")
        return z83::bench::runPanel(argc, argv, z83::bench::PanelRun::StartupOnly);
    return z83::bench::runPanel(argc, argv, z83::bench::PanelRun::Edits);
}
