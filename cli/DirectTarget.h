/*
 * Passes the commands of the tool straight to a DeviceSession. Connecting, settling and reading
 * the state are forwarded as they stand, while the setters, declared here, send their values
 * through the session's requests. The only thing kept is the reference to that session.
 */
#pragma once

#include "cli/CommandTarget.h"

namespace z83::cli {

// The device through z83ctl's own link on the port, with the requests the panel's channel clients send.
class DirectTarget final : public CommandTarget {
public:
    explicit DirectTarget(DeviceSession& session) : session_(session) {}

    std::optional<SessionProblem> connect() override { return session_.connect(); }
    std::optional<SessionProblem> settle() override { return session_.settle(); }
    DeviceState state() const override { return session_.state(); }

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
    // Never null here, which is how backup and restore learn that this target holds the port.
    DeviceSession* session() override { return &session_; }

private:
    // Held by reference: the session must outlive this target.
    DeviceSession& session_;
};

}  // namespace z83::cli
