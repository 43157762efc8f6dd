/*
 * Builds the title from its arguments alone, keeping no state.
 */
#include "host/shell/WindowTitle.h"

namespace z83 {

QString windowTitleFor(const std::optional<std::string>& connectedPort, const std::string& simulatorPort,
                       const WindowTitleTexts& texts) {
    const QString name = QStringLiteral("Tarn DSP");
    if (!connectedPort)
        return name;
    // An empty simulator path means none is set, so it must not match a port.
    if (!simulatorPort.empty() && *connectedPort == simulatorPort)
        return name + QStringLiteral(" — ") + texts.simulator;
    return name + QStringLiteral(" — ") + texts.deviceOnPort.arg(QString::fromStdString(*connectedPort));
}

}  // namespace z83
