#pragma once

#include <optional>
#include <string>

#include "cli/CommandErrors.h"
#include "cli/DeviceSession.h"
#include "ui/model/DynamicsStage.h"
#include "ui/model/Peq.h"

namespace z83::cli {

// What a command does to the device, whether z83ctl holds the port itself or the running panel does
// (the session bus). Values arrive snapped; a failure is thrown as a SessionProblem or a CommandFailure.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;

    // Connects (or finds the panel connected) and waits for the device's whole state.
    virtual std::optional<SessionProblem> connect() = 0;
    // Waits until every write so far was confirmed; a problem when one was not.
    virtual std::optional<SessionProblem> settle() = 0;
    virtual DeviceState state() const = 0;

    // Band `index` (0-30) takes all of `band`'s values.
    virtual void setBand(int index, const dsp_panel::Peq& band) = 0;
    // The device's volume value (0-240, 0.5 dB steps from -120 dB).
    virtual void setVolume(int value) = 0;
    virtual void setBypass(bool on) = 0;
    virtual void setDynamics(dsp_panel::DynamicsStage stage, std::string_view key, double value) = 0;
    virtual void selectPreset(int preset) = 0;
    virtual void savePreset(int preset) = 0;
    virtual void resetBands() = 0;
    // An equaliser file, already checked: the XML file's values, or the bands and volume a text file's plan
    // gives. The panel reads the file itself, as one step of its history.
    virtual void importXml(const std::string& path, const std::string& bytes) = 0;
    virtual void importText(const std::string& path, const std::vector<dsp_panel::Peq>& bands,
                            std::optional<int> volume) = 0;

    // The link of its own, for the commands that need the port (backup, restore); none through the panel.
    virtual DeviceSession* session() { return nullptr; }
};

}  // namespace z83::cli
