// z83ctl `set volume` from start to exit, as a script sees it: through the running panel on the
// session bus beside the same through the port (its own link, greeting and downloads first). Both
// against the simulated device paced at 57600 baud. Without a session bus the bench starts itself
// again under dbus-run-session, on a private bus.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchOutput.h"
#include "host/link/SerialModel.h"
#include "sim/Simulator.h"

namespace {

// An odd count gives the median a true middle: index 7 / 2 = 3, the fourth of the sorted times.
constexpr int kRuns = 7;
// The volumes the runs set in turn, so that every run writes.
constexpr const char* kVolumes[] = {"-20", "-25"};

// Returned as a temporary, so the simulator is built directly in the caller's variable and is
// neither copied nor moved.
z83::sim::Simulator pacedDevice() {
    z83::sim::SimulatorOptions options;
    options.chunkSizes = {64};
    options.baudRate = z83::kDeviceBaudRate;
    return z83::sim::Simulator(options);
}

// The clock starts before the process does, so loading the program and its exit are part of the
// figure. Its output is discarded, while its errors still reach the bench's own error stream. A
// run that cannot start, exceeds 30 seconds or exits with a nonzero code ends the bench.
double z83ctlMilliseconds(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    const auto start = std::chrono::steady_clock::now();
    process.start(QStringLiteral(Z83CTL_PATH), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        z83::bench::fail("z83ctl set volume did not finish cleanly");
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes its own copy to sort, so the caller's order stays; the list must not be empty.
double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    using namespace z83::bench;
    // On success execvp replaces this process and main starts over with the bus address set, so
    // the branch is not entered twice. It returns only on failure, which is how fail() is reached.
    // The null entry ends the argument list.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        std::vector<char*> again{const_cast<char*>("dbus-run-session"), const_cast<char*>("--"), argv[0], nullptr};
        execvp(again[0], again.data());
        fail("no session bus, and dbus-run-session cannot be started");
    }
    QCoreApplication app(argc, argv);
    // An empty configuration directory keeps the user's own settings out of the runs. It is
    // declared before the panel process, so it is removed only after that process object is gone.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    environment.remove(QStringLiteral("TARN_DSP_PORT"));

    // Two devices, because the panel keeps its port open throughout while the direct runs open the
    // other one.
    z83::sim::Simulator panelDevice = pacedDevice();
    z83::sim::Simulator directDevice = pacedDevice();
    const QString panelPort = QString::fromStdString(panelDevice.start());
    const QString directPort = QString::fromStdString(directDevice.start());

    QProcess panel;
    panel.setProcessEnvironment(environment);
    panel.setStandardOutputFile(QProcess::nullDevice());
    panel.setStandardErrorFile(QProcess::nullDevice());
    panel.start(QStringLiteral(TARN_DSP_PATH), {QStringLiteral("--port"), panelPort});
    if (!panel.waitForStarted())
        fail("the panel did not start");
    // waitForStarted() only tells that the process runs, so the status command is repeated until
    // it reports a connection. The deadline is looked at between attempts, and one attempt may
    // itself wait up to 30 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        QProcess status;
        status.setProcessEnvironment(environment);
        status.start(QStringLiteral(Z83CTL_PATH), {QStringLiteral("status")});
        status.waitForFinished(30000);
        if (status.exitCode() == 0 && status.readAllStandardOutput().contains("state: connected"))
            break;
        if (std::chrono::steady_clock::now() > deadline)
            fail("the panel never served a connected device");
        QThread::msleep(100);
    }

    std::vector<double> throughPanel;
    std::vector<double> direct;
    // Both ways run in turn with the same volume, so a slow spell of the machine touches both.
    // Each device sees -20, -25, -20 and so on.
    for (int i = 0; i < kRuns; ++i) {
        const QString volume = QString::fromLatin1(kVolumes[i % 2]);
        throughPanel.push_back(
            z83ctlMilliseconds({QStringLiteral("set"), QStringLiteral("volume"), volume}, environment));
        direct.push_back(z83ctlMilliseconds({QStringLiteral("--direct"), QStringLiteral("--port"), directPort,
                                             QStringLiteral("set"), QStringLiteral("volume"), volume},
                                            environment));
    }
    panel.terminate();
    panel.waitForFinished(10000);

    const double bus = median(throughPanel);
    const double port = median(direct);
    printFigure("z83ctl_set_through_panel_ms", bus);
    printFigure("z83ctl_set_direct_ms", port);
    printFigure("z83ctl_set_panel_vs_direct", bus / port);
    // Below 1 the panel's way is the faster: 50 ms against 200 ms would give 0.25 and reach the
    // goal.
    printGoal("z83ctl_set_panel_vs_direct", Goal::AtMost, 1.0, bus / port, "x");
    return 0;
}
