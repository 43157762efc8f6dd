#include <QApplication>
#include <QCommandLineParser>
#include <QDebug>
#include <QSettings>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>

#include "channel/BinaryMessenger.h"
#include "host/link/PortFinder.h"
#include "host/link/QtSerialPort.h"
#include "host/protocol/Log.h"
#include "host/shell/AppBridge.h"
#include "host/shell/AppDelegate.h"
#include "host/shell/MainWindow.h"
#include "host/shell/SerialDeviceModel.h"
#include "sim/Simulator.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tarn"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarn_DSP"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Control panel for the DSP of the Z83. Without options it searches /dev for the device's port."));
    parser.addHelpOption();
    const QCommandLineOption simulatorOption(QStringLiteral("simulator"),
                                             QStringLiteral("Start the built-in device simulator and connect to it."));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Use the serial port at <path>."),
                                        QStringLiteral("path"));
    parser.addOption(simulatorOption);
    parser.addOption(portOption);
    parser.process(app);
    if (parser.isSet(simulatorOption) && parser.isSet(portOption)) {
        std::fputs("--simulator and --port exclude each other\n", stderr);
        return 1;
    }

    z83::setLogSink([](std::string_view line) {
        qDebug().noquote() << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    });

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
    } else {
        options.explicitPortPath = z83::explicitPortPath(parser.value(portOption).toStdString());
    }

    channel::Messenger messenger;
    z83::MainWindow window(messenger.ui());
    QSettings settings;
    z83::AppBridge& bridge = z83::AppBridge::shared();
    z83::AppDelegate delegate(window, messenger.host(), bridge, settings, [options](z83::AppBridge& reporter) {
        return std::make_unique<z83::SerialDeviceModel>(reporter, std::make_shared<z83::QtSerialPortFactory>(), options);
    });
    QApplication::setQuitOnLastWindowClosed(z83::AppDelegate::applicationShouldTerminateAfterLastWindowClosed());
    window.show();
    QTimer::singleShot(0, &delegate, &z83::AppDelegate::applicationDidFinishLaunching);

    app.exec();
    bridge.clearBinaryMessenger();
    return 0;
}
