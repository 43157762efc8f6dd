#include <QApplication>
#include <QCommandLineParser>
#include <QDBusConnection>
#include <QIcon>
#include <QSettings>
#include <QSystemTrayIcon>

#include <cstdio>
#include <memory>
#include <string>

#include "channel/BinaryMessenger.h"
#include "channel/MethodChannel.h"
#include "host/link/PortFinder.h"
#include "host/link/QtSerialPort.h"
#include "host/link/SettingsKeys.h"
#include "host/protocol/Log.h"
#include "host/shell/AppBridge.h"
#include "host/shell/AppDelegate.h"
#include "host/shell/BusService.h"
#include "host/shell/DebugOutput.h"
#include "host/shell/FirstFrame.h"
#include "host/shell/MainWindow.h"
#include "host/shell/SerialDeviceModel.h"
#include "host/shell/SimulatorAudioHost.h"
#include "host/shell/TerminationWatcher.h"
#include "host/shell/TrayIcon.h"
#include "sim/Simulator.h"

int main(int argc, char** argv) {
    QCoreApplication::setOrganizationName(z83::settings::organisation());
    QCoreApplication::setApplicationName(z83::settings::application());
    QCoreApplication::setApplicationVersion(QStringLiteral(Z83_VERSION));
    // --help is answered before the application object exists, so it needs no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Control panel for the DSP of the Z83. Without options it searches /dev for the device's port."));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show this help."));
    const QCommandLineOption versionOption(QStringLiteral("version"),
                                           QStringLiteral("Show the version and the licence."));
    const QCommandLineOption simulatorOption(QStringLiteral("simulator"),
                                             QStringLiteral("Start the built-in device simulator and connect to it."));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Use the serial port at <path>."),
                                        QStringLiteral("path"));
    const QCommandLineOption verboseOption(
        QStringLiteral("verbose"),
        QStringLiteral("Print every diagnostic line: frames, heartbeats, the host's and the panel's traces "
                       "(else only warnings; QT_LOGGING_RULES chooses too, e.g. tarn.link.frames.debug=true)."));
    const QCommandLineOption simulatorAudioOption(
        QStringLiteral("simulator-audio"),
        QStringLiteral("With --simulator, offer its sink and source \"Z83 simulator\" on the audio server at once "
                       "(else when File > Measure and correct opens): what is played into the sink comes out of "
                       "the source as the simulated device's bands and volume make it."));
    parser.addOption(helpOption);
    parser.addOption(versionOption);
    parser.addOption(simulatorOption);
    parser.addOption(simulatorAudioOption);
    parser.addOption(portOption);
    const QCommandLineOption minimizedOption(
        QStringLiteral("minimized"),
        QStringLiteral("Start with the window hidden: in the tray where the desktop has one, else minimized."));
    parser.addOption(verboseOption);
    parser.addOption(minimizedOption);
    parser.parse(arguments);  // Qt's own options (-platform ...) are not known here yet
    if (parser.isSet(helpOption)) {
        // Without an application object Qt cannot know the program's name for the usage line.
        const QString help = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("Tarn_DSP"));
        std::fputs(qPrintable(help), stdout);
        return 0;
    }
    if (parser.isSet(versionOption)) {
        std::fputs("Tarn_DSP " Z83_VERSION "\n" Z83_LICENSE_NOTICE "\n", stdout);
        return 0;
    }

    QApplication app(argc, argv);
    // Ties the window to the installed launcher entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.tarn.TarnDSP"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("com.tarn.TarnDSP")));
    parser.process(app);  // without Qt's options now; exits on an unknown option
    if (parser.isSet(simulatorOption) && parser.isSet(portOption)) {
        std::fputs("--simulator and --port exclude each other\n", stderr);
        return 1;
    }

    z83::routeDiagnosticLines(parser.isSet(verboseOption));

    // Declared first, so it outlives the connection that talks to it.
    std::unique_ptr<z83::sim::Simulator> simulator;
    z83::SerialModelOptions options;
    if (parser.isSet(simulatorOption)) {
        // Answers come in USB-sized chunks at the device's line rate, as the Z83 sends them.
        z83::sim::SimulatorOptions simulatorOptions;
        simulatorOptions.chunkSizes = {64};
        simulatorOptions.baudRate = z83::kDeviceBaudRate;
        simulator = std::make_unique<z83::sim::Simulator>(simulatorOptions);
        options.explicitPortPath = simulator->start();
        options.simulator = true;
    } else {
        options.explicitPortPath = z83::explicitPortPath(parser.value(portOption).toStdString());
    }
    QSettings settings;
    if (options.explicitPortPath.empty()) {
        // The port that answered last time is greeted first.
        options.preferredPortPath = settings.value(z83::settings::lastPortKey()).toString().toStdString();
        options.onPortAnswered = [](const std::string& path) {
            QSettings().setValue(z83::settings::lastPortKey(),
                                 QString::fromStdString(path));  // on the connection worker
        };
    }

    // Declared after the simulator, so it stops following its registers before the simulator goes.
    std::unique_ptr<z83::SimulatorAudioHost> simulatorAudio;
    const auto startSimulatorAudio = [&simulatorAudio] {
        if (const std::string failure = simulatorAudio->start(); !failure.empty())
            z83::logFormat(z83::LogTopic::warning, "the simulator's audio node is not offered: %s", failure.c_str());
    };
    if (simulator) {
        simulatorAudio = std::make_unique<z83::SimulatorAudioHost>(*simulator);
        if (parser.isSet(simulatorAudioOption))
            startSimulatorAudio();
    }

    channel::Messenger messenger;
    z83::MainWindow window(messenger.ui());
    if (simulator) {
        window.setSimulatorPort(options.explicitPortPath);
        window.setMeasureOpening(startSimulatorAudio);
    }
    window.keepGeometryIn(settings);
    z83::AppBridge& bridge = z83::AppBridge::shared();
    z83::AppDelegate delegate(window, messenger.host(), bridge, settings, [options](z83::AppBridge& reporter) {
        return std::make_unique<z83::SerialDeviceModel>(reporter, std::make_shared<z83::QtSerialPortFactory>(),
                                                        options);
    });
    // The device on the session bus, for z83ctl and the user's scripts. Its name is taken by a panel that
    // already runs: that one comes to the front and this one ends before it touches the port.
    const QDBusConnection sessionBus = QDBusConnection::sessionBus();
    z83::BusService busService(messenger.host(), {[&window] {
                                                      window.showNormal();
                                                      window.raise();
                                                      window.activateWindow();
                                                  },
                                                  [&delegate] { return delegate.connectedPort(); },
                                                  [&delegate](std::chrono::milliseconds bound) {
                                                      return !delegate.model() || delegate.model()->finishWrites(bound);
                                                  }});
    if (!busService.publish(sessionBus) && sessionBus.isConnected()) {
        if (z83::BusService::raiseRunningPanel(sessionBus)) {
            std::fputs("Tarn_DSP already runs: its window was brought to the front\n", stdout);
            return 0;
        }
        z83::logFormat(z83::LogTopic::warning, "the session bus refused the name %s; z83ctl cannot reach this panel",
                       z83::kBusServiceName);
    }
    delegate.setRemoteListener([&busService](const std::string& json) { busService.onPanelChanged(json); });
    busService.followPanel();
    // The tray's bypass item switches it as the panel's button does, through the panel.
    const channel::MethodChannel panelCalls(messenger.host(), "dsp/channel");
    std::unique_ptr<z83::TrayIcon> tray;
    const auto makeTray = [&] {
        tray = std::make_unique<z83::TrayIcon>(window, settings, [&panelCalls, &busService, &tray](bool on) {
            // A refused switch (no link) puts the tick back as the panel's bypass is.
            panelCalls.invokeMethod(
                "remote/bypass", channel::Value{std::string(on ? "{\"on\":true}" : "{\"on\":false}")},
                [&busService, &tray](const channel::Value&) { tray->showBypass(busService.bypass()); });
        });
        QObject::connect(&busService, &z83::BusService::bypassChanged, tray.get(), &z83::TrayIcon::showBypass);
    };
    delegate.setCloseHides([&tray] { return tray && tray->keepsRunning(); });
    QApplication::setQuitOnLastWindowClosed(z83::AppDelegate::applicationShouldTerminateAfterLastWindowClosed());
    QObject::connect(&delegate, &z83::AppDelegate::readyToQuit, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    const z83::TerminationWatcher termination;
    QObject::connect(&termination, &z83::TerminationWatcher::terminationRequested, &delegate,
                     [&delegate] { delegate.quit(); });
    if (!parser.isSet(minimizedOption))
        window.show();
    else if (!QSystemTrayIcon::isSystemTrayAvailable())
        window.showMinimized();
    // The link and the tray wait for the window's first frame (the bus name above did not: a second panel
    // ends before it shows anything); started in the tray, the window is hidden and they come at once.
    z83::FirstFrame::then(window, [&] {
        delegate.applicationDidFinishLaunching();
        makeTray();
    });

    app.exec();
    bridge.clearBinaryMessenger();
    return 0;
}
