/*
 * Decodes the device's state answers into records and hands them to the UiMessageSink.
 * onUpdateCommandInfo picks a branch by module and register address, the analysis functions turn
 * 16-bit words of the payload into display values through ValueTables, and the sink carries the
 * result on. An extension module answer holds the volume and three dynamics blocks, so it leads to
 * four sends.
 */
#include "host/bridge/ResponseDispatch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "host/bridge/UiMessageSink.h"
#include "host/protocol/CommandInfo.h"
#include "host/protocol/Log.h"
#include "host/protocol/Registers.h"
#include "host/protocol/ValueTables.h"
#include "host/records/EqBypassed.h"

namespace z83 {

namespace {

// The bytes from `offset`, at most `count` of them, never beyond the end.
std::span<const std::uint8_t> slice(const Bytes& data, std::size_t offset, std::size_t count) {
    // Tested first because data.size() - offset is unsigned and would wrap to a huge count for an
    // offset past the end.
    if (offset >= data.size())
        return {};
    // With 10 bytes, offset 6 and count 8 this gives min(8, 4) = 4 bytes.
    return std::span<const std::uint8_t>(data).subspan(offset, std::min(count, data.size() - offset));
}

// A table value; an index past the table's end reads as its last entry.
template <std::size_t N>
double tableValue(std::optional<double> (*get)(int), const std::array<float, N>& table, int index, const char* what) {
    if (const auto value = get(index))
        return *value;
    logFormat(LogTopic::warning, "%s index %d is beyond its table, read as the last entry", what, index);
    return table.back();
}

struct DynamicsLogTexts {
    const char* answer;
    const char* analysis;
};

// Indexed by the numeric value of DynamicsStageId, so the rows must stay in that order.
constexpr std::array<DynamicsLogTexts, 3> kDynamicsLogTexts{{
    {"Answer >> eexxeedrcdredata : %s", "## analysis crcdre : %s"},
    {"Answer >> eexxeecomdata : %s", "## analysis compressor : %s"},
    {"Answer >> eexxeelimiterdata : %s", "## analysis limiter : %s"},
}};

// Decodes one stage's block of the extension module's answer, logs it and sends it on the stage's channel.
template <DynamicsStageId Stage>
void dispatchDynamics(const Bytes& data, UiMessageSink& sink,
                      void (UiMessageSink::*send)(const DynamicsRecord<Stage>&)) {
    const DynamicsStageLayout& layout = dynamicsStage(Stage);
    const DynamicsLogTexts& texts = kDynamicsLogTexts[static_cast<std::size_t>(Stage)];
    const auto block = slice(data, layout.blockOffset, layout.blockSize());
    logFormat(LogTopic::frames, texts.answer, hexString(block).c_str());
    // Zeroed first, so a stage with fewer than kDynamicsFieldCount fields leaves the rest of its
    // record at 0.
    std::array<float, kDynamicsFieldCount> values{};
    // Field i is the 16-bit word at byte 2 * i of the block, so field 3 starts at byte 6.
    for (std::size_t i = 0; i < layout.fieldCount; ++i)
        values[i] = static_cast<float>(dynamicsValue(layout, kDynamicsFields[i], readU16(block, 2 * i)));
    const DynamicsRecord<Stage> record{values[0], values[1], values[2], values[3], values[4]};
    logFormat(texts.analysis, record.toJsonString().c_str());
    (sink.*send)(record);
}

}  // namespace

// The threshold goes through the layout because its ladder depends on the stage. The ratio goes
// through tableValue, which falls back to the last entry.
double dynamicsValue(const DynamicsStageLayout& layout, DynamicsField field, int index) {
    switch (field) {
    case DynamicsField::Attack:
        return ValueTables::getAttack(index);
    case DynamicsField::Release:
        return ValueTables::getRelease(index);
    case DynamicsField::Threshold:
        return layout.threshold(index);
    case DynamicsField::Ratio:
        return tableValue(&ValueTables::getRatio, ValueTables::ratio_list, index, "ratio");
    case DynamicsField::Depth:
        return ValueTables::getDepth(index);
    }
    return 0;
}

Presets analysisPresets(const Bytes& data) {
    Presets record;
    record.presets = readU16(data, 0);
    return record;
}

// The flag is the second 16-bit word. Only the value 1 means bypassed, so a payload too short to
// hold it reads as not bypassed.
bool analysisEqBypass(const Bytes& data) {
    return readU16(data, 2) == 1;
}

std::vector<EqPoint> analysisEqGroup(const Bytes& data) {
    std::vector<EqPoint> bands;
    // A payload shorter than the header gives 0 bands, where the unsigned subtraction would wrap.
    // The division rounds down, so an incomplete last record is ignored: two and a half records
    // give 2 bands.
    const std::size_t count = data.size() < kEqHeaderSize ? 0 : (data.size() - kEqHeaderSize) / kBandRecordSize;
    for (std::size_t i = 0; i < count; ++i) {
        const auto record =
            std::span<const std::uint8_t>(data).subspan(kEqHeaderSize + i * kBandRecordSize, kBandRecordSize);
        const int band = static_cast<int>(i);
        logFormat(LogTopic::frames, "index : %d,  temp : %s", band, hexString(record).c_str());
        const int type = readU16(record, 0);
        const int freq = readU16(record, 2);
        const int gain = readU16(record, 4);
        const int q = readU16(record, 6);
        const int s = readU16(record, 8);
        logFormat("index : %d, type : 0x%x, freq 0x%x, gain 0x%x, q : 0x%x, s : 0x%x", band, type, freq, gain, q, s);
        EqPoint point;
        // The type is passed on as the device sent it; the other four words are table indices.
        point.type = type;
        point.freq = tableValue(&ValueTables::getFreq, ValueTables::eq_freq_list, freq, "freq");
        point.gain = tableValue(&ValueTables::getGain, ValueTables::eq_gain_value_list, gain, "gain");
        point.q = tableValue(&ValueTables::getQ, ValueTables::eq_q_list, q, "q");
        point.s = tableValue(&ValueTables::getS, ValueTables::eq_s_list, s, "s");
        bands.push_back(point);
    }
    return bands;
}

Volume analysisVolume(const Bytes& data) {
    Volume record;
    record.volume = ValueTables::getVolume(readU16(data, 0));
    return record;
}

ResponseDispatch::ResponseDispatch(UiMessageSink& sink) : sink_(sink) {}

void ResponseDispatch::onUpdateCommandInfo(const CommandInfo& info) {
    // Used when info.data is null, so the decoders see an empty payload and read zeros. It is
    // static because data is only a reference to it.
    static const Bytes kNoPayload;
    const Bytes& data = info.data ? *info.data : kNoPayload;

    if (info.moduleAddress == kSystemModule && info.regAddress == kRegDevice && info.readWrite == kRead) {
        const Presets presets = analysisPresets(data);
        logFormat("## analysis Preset : %s", presets.toJsonString().c_str());
        sink_.sendPresets(presets);
    } else if (info.moduleAddress == kEqModule && info.regAddress == kRegEqIndex) {
        // One payload carries both the bypass flag and the bands; the flag is sent first.
        const bool bypassed = analysisEqBypass(data);
        logFormat("Eq Bypassed : %d", bypassed ? 1 : 0);
        EqBypassed record;
        record.eqBypassed = bypassed ? 1 : 0;
        sink_.sendEqBypassed(record);
        sink_.sendEqPoints(analysisEqGroup(data));
    } else if (info.moduleAddress == kExtensionModule && info.regAddress == kRegVolume) {
        const Volume volume = analysisVolume(data);
        logFormat("## analysis Volume : %s", volume.toJsonString().c_str());
        sink_.sendVolume(volume);
        // The stage is deduced from the sink method's record type, so naming the method also
        // selects the layout and the log texts.
        dispatchDynamics(data, sink_, &UiMessageSink::sendDrcdre);
        dispatchDynamics(data, sink_, &UiMessageSink::sendCompressor);
        dispatchDynamics(data, sink_, &UiMessageSink::sendLimiter);
    }
}

}  // namespace z83
