#pragma once

#include <QString>

#include <optional>
#include <string>

namespace z83 {

// The main window's title for a connection: "Tarn DSP — Z83 on /dev/ttyUSB0" while the device on that
// port is connected, "Tarn DSP — simulator" while the built-in simulator (listening on
// `simulatorPort`) is, and "Tarn DSP" without a connected device.
// The two words of the title that change with the panel's language; English by default.
struct WindowTitleTexts {
    QString simulator = QStringLiteral("simulator");
    QString deviceOnPort = QStringLiteral("Z83 on %1");  // %1: the port
};
QString windowTitleFor(const std::optional<std::string>& connectedPort, const std::string& simulatorPort,
                       const WindowTitleTexts& texts = {});

}  // namespace z83
