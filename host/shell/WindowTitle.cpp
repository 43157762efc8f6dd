#include "host/shell/WindowTitle.h"

#include <QCoreApplication>

namespace z83 {

QString windowTitleFor(const std::optional<std::string>& connectedPort, const std::string& simulatorPort) {
    const QString name = QStringLiteral("Tarn DSP");
    if (!connectedPort)
        return name;
    if (!simulatorPort.empty() && *connectedPort == simulatorPort)
        return name + QStringLiteral(" — ") + QCoreApplication::translate("MainWindow", "simulator");
    return name + QStringLiteral(" — ") +
           QCoreApplication::translate("MainWindow", "Z83 on %1").arg(QString::fromStdString(*connectedPort));
}

}  // namespace z83
