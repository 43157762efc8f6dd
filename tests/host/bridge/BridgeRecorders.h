/*
 * Test doubles for the two ends of the host bridge: one takes device writes, the other takes
 * messages for the UI. Both turn each call into text and append it to a public vector, so a test
 * can compare content and order with plain string lists. Neither one checks, converts or answers
 * anything, and the vectors grow until the test clears them.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/bridge/UiMessageSink.h"
#include "host/link/DeviceWriter.h"
#include "host/records/DynamicsRecord.h"
#include "host/records/EqBypassed.h"
#include "host/records/EqPoint.h"
#include "host/records/Presets.h"
#include "host/records/Volume.h"

namespace z83::test {

// One device write as a readable line: "setEqGainIndex 3 0 204 105 16 16".
class RecordingWriter final : public DeviceWriter {
public:
    std::vector<std::string> writes;

    // The argument is the bypass state, so true is recorded as "setEqEnable 1".
    void setEqEnable(bool bypass) override { record("setEqEnable", {bypass ? 1 : 0}); }
    void setEqGainIndex(int index, int type, int rate, int gain, int q, int s) override {
        record("setEqGainIndex", {index, type, rate, gain, q, s});
    }
    void setEqToDefault() override { record("setEqToDefault", {}); }
    void setPresetsIndex(int preset) override { record("setPresetsIndex", {preset}); }
    void savePresetsIndex(int preset) override { record("savePresetsIndex", {preset}); }
    void setVolumeIndex(int volume) override { record("setVolumeIndex", {volume}); }
    // Named as the stage's own setter would be: "setCompressorRatio 5".
    void setDynamics(DynamicsStageId stage, DynamicsField field, int index) override {
        // Both tables are indexed by the enum's numeric value, so they must keep the order of the
        // enumerators.
        static constexpr const char* kStageNames[] = {"Drcdre", "Compressor", "Limiter"};
        static constexpr const char* kFieldNames[] = {"Attack", "Release", "Threshold", "Ratio", "Depth"};
        record(std::string("set") + kStageNames[static_cast<int>(stage)] + kFieldNames[static_cast<int>(field)],
               {index});
    }

private:
    void record(std::string line, std::vector<int> arguments) {
        // The space goes before each number, so a call without arguments, such as setEqToDefault,
        // leaves the bare name with nothing trailing.
        for (int argument : arguments)
            line += " " + std::to_string(argument);
        writes.push_back(std::move(line));
    }
};

// Every message as (channel, text), the texts rendered as the bridge renders them.
class RecordingSink final : public UiMessageSink {
public:
    std::vector<std::pair<std::string, std::string>> messages;

    void sendEqBypassed(const EqBypassed& r) override { messages.emplace_back("bypassed", r.toJsonString()); }
    void sendEqPoints(const std::vector<EqPoint>& bands) override {
        // The list is kept twice: as text in messages for exact comparison, and as records in
        // lastBands, where a later call replaces it.
        messages.emplace_back("eqpoints", eqPointsJsonString(bands));
        lastBands = bands;
    }
    void sendPresets(const Presets& r) override { messages.emplace_back("presets", r.toJsonString()); }
    void sendVolume(const Volume& r) override { messages.emplace_back("volume", r.toJsonString()); }
    void sendDrcdre(const Crcdre& r) override { messages.emplace_back("drcdre", r.toJsonString()); }
    void sendCompressor(const Compressor& r) override { messages.emplace_back("compressor", r.toJsonString()); }
    void sendLimiter(const Limiter& r) override { messages.emplace_back("limiter", r.toJsonString()); }
    // Export and import carry no data; the empty text still leaves an entry, so channels() shows
    // that they were sent.
    void sendExportTxtMessage() override { messages.emplace_back("export_txt", ""); }
    void sendImportTxtMessage() override { messages.emplace_back("import_txt", ""); }

    // Channel names in order of arrival, repeats included, so one comparison checks which messages
    // went out, how often and in what order.
    std::vector<std::string> channels() const {
        std::vector<std::string> names;
        for (const auto& message : messages)
            names.push_back(message.first);
        return names;
    }

    std::vector<EqPoint> lastBands;
};

}  // namespace z83::test
