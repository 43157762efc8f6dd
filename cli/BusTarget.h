#pragma once

#include <QDBusConnection>

#include <chrono>

#include "cli/CommandTarget.h"

namespace z83::cli {

// The running panel's device, through its service on the session bus: every change is the panel's own
// (it shows it, can undo it, and sends it), and nothing here opens the port.
class BusTarget final : public CommandTarget {
public:
    BusTarget(QDBusConnection connection, std::chrono::milliseconds patience);

    // Whether a panel serves the device on `connection`, and on which port (empty when it has no link).
    static std::optional<std::string> runningPanelPort(QDBusConnection connection);

    std::optional<SessionProblem> connect() override;
    std::optional<SessionProblem> settle() override;
    DeviceState state() const override;

    void setBand(int index, const dsp_panel::Peq& band) override;
    void setVolume(int value) override;
    void setBypass(bool on) override;
    void setDynamics(dsp_panel::DynamicsStage stage, std::string_view key, double value) override;
    void selectPreset(int preset) override;
    void savePreset(int preset) override;
    void resetBands() override;
    void importXml(const std::string& path, const std::string& bytes) override;
    void importText(const std::string& path, const std::vector<dsp_panel::Peq>& bands,
                    std::optional<int> volume) override;

private:
    // Calls a method of the panel's device; a refusal becomes the SessionProblem or failure it stands for.
    QList<QVariant> call(const QString& method, const QList<QVariant>& arguments = {}) const;
    // Asks for the state until the panel is connected and no download is arriving.
    std::optional<SessionProblem> waitUntilReady();

    QDBusConnection connection_;
    std::chrono::milliseconds patience_;
    std::string port_;
};

}  // namespace z83::cli
