/*
 * Writes the device's state as text for a shell: status lines, a table, JSON and the single lines
 * that confirm a setting. Presets and filters get their names from shared tables, with the bare
 * number as fallback. A value the device has not sent is handled by the printer: printStatus says
 * "unknown", while stateRecords has to put a plain number in its place.
 */
#include "cli/StateReport.h"

#include <cmath>
#include <iomanip>

#include "host/protocol/ValueTables.h"
#include "host/records/DeviceStatus.h"
#include "host/records/EqBypassed.h"
#include "host/records/Presets.h"
#include "host/records/StateJson.h"
#include "host/records/Volume.h"
#include "ui/util/NumberText.h"

namespace z83::cli {

namespace {

std::string statusName(z83::LinkStatus status) {
    switch (status) {
    case z83::LinkStatus::PortOpen:
        return "port open, greeting";
    case z83::LinkStatus::Connected:
        return "connected";
    case z83::LinkStatus::PortClosed:
        return "closed";
    default:
        return "not connected";
    }
}

void printDynamics(const DeviceState& state, std::ostream& out) {
    // The lines differ by stage: the compressor's has no depth, and the limiter's neither ratio
    // nor depth.
    const auto& d = state.drcdre;
    const auto& c = state.compressor;
    const auto& l = state.limiter;
    out << "drcdre: threshold " << shown(d.threshold, 1) << " dB, attack " << shown(d.attack, 1) << " ms, release "
        << shown(d.releaseTime, 1) << " x, ratio " << shown(d.ratio, 1) << ", depth " << shown(d.depth, 1) << " dB\n"
        << "compressor: threshold " << shown(c.threshold, 1) << " dB, attack " << shown(c.attack, 1) << " ms, release "
        << shown(c.releaseTime, 1) << " x, ratio " << shown(c.ratio, 1) << "\n"
        << "limiter: threshold " << shown(l.threshold, 1) << " dB, attack " << shown(l.attack, 1) << " ms, release "
        << shown(l.releaseTime, 1) << " x\n";
}

}  // namespace

std::string presetText(int preset) {
    // The range is tested before the table is read, so -1 and 18 come out as bare numbers.
    if (preset >= 0 && preset < static_cast<int>(kPresetNames.size()))
        return std::to_string(preset) + " (" + std::string(kPresetNames[static_cast<std::size_t>(preset)]) + ")";
    return std::to_string(preset);
}

std::string filterName(int type) {
    if (type >= 0 && type < static_cast<int>(kFilterNames.size()))
        return std::string(kFilterNames[type]);
    return "type " + std::to_string(type);
}

std::string shown(double value, int decimals) {
    // With one decimal the scale is 10: -3.44 becomes -34.4, rounds to -34 and comes back as -3.4.
    // std::round takes halves away from zero.
    const double scale = std::pow(10.0, decimals);
    return dsp_panel::doubleText(std::round(value * scale) / scale);
}

std::string bandLine(int index, const dsp_panel::Peq& band) {
    // Index 4 prints as band 5. The values are printed without rounding here; a caller that wants
    // steps snaps them first.
    return "band " + std::to_string(index + 1) + ": " + filterName(static_cast<int>(band.type)) + " " +
           dsp_panel::doubleText(band.freq) + " Hz " + dsp_panel::doubleText(band.gain) + " dB Q " +
           dsp_panel::doubleText(band.q) + "\n";
}

void printVolume(int value, std::ostream& out) {
    // The value is a step number and not decibels, unlike the volume in DeviceState: step 190 is
    // -25 dB.
    out << "volume: " << dsp_panel::doubleText(ValueTables::getVolume(value)) << " dB\n";
}

void printStatus(const DeviceState& state, std::ostream& out) {
    // Preset and bypass are optional, and the inner choice for the bypass keeps "off" apart from
    // "not received".
    out << "port: " << state.port << "\n"
        << "state: " << statusName(static_cast<z83::LinkStatus>(state.status)) << "\n"
        << "preset: " << (state.preset ? presetText(*state.preset) : "unknown") << "\n"
        << "bypass: " << (state.bypassed ? (*state.bypassed ? "on" : "off") : "unknown") << "\n";
}

void printTable(const DeviceState& state, std::ostream& out) {
    // setw holds for the next item alone, while left and right stay in force; so each column
    // repeats its width, and a row switches the alignment twice.
    out << std::left << std::setw(6) << "band" << std::setw(11) << "type" << std::right << std::setw(9) << "Hz"
        << std::setw(8) << "dB" << std::setw(8) << "Q" << std::setw(8) << "slope"
        << "\n";
    for (std::size_t i = 0; i < state.bands.size(); ++i) {
        const auto& band = state.bands[i];
        // The widths must stay those of the heading above, or the columns drift apart.
        out << std::left << std::setw(6) << i + 1 << std::setw(11) << filterName(band.type) << std::right
            << std::setw(9) << shown(band.freq, 1) << std::setw(8) << shown(band.gain, 1) << std::setw(8)
            << shown(band.q, 2) << std::setw(8) << shown(band.s, 2) << "\n";
    }
    out << "bypass: " << (state.bypassed.value_or(false) ? "on" : "off") << "\n"
        << "preset: " << (state.preset ? presetText(*state.preset) : "unknown") << "\n"
        << "volume: " << shown(state.volume.value_or(0), 1) << " dB\n";
    printDynamics(state, out);
}

DeviceStateRecords stateRecords(const DeviceState& state) {
    // The records have no empty state: a missing bypass, preset or volume becomes 0.
    DeviceStateRecords records;
    records.port = state.port;
    records.status.status = state.status;
    records.bypassed.eqBypassed = state.bypassed.value_or(false) ? 1 : 0;
    records.bands = state.bands;
    records.presets.presets = state.preset.value_or(0);
    records.volume.volume = state.volume.value_or(0);
    records.drcdre = state.drcdre;
    records.compressor = state.compressor;
    records.limiter = state.limiter;
    return records;
}

void printJson(const DeviceState& state, std::ostream& out) {
    out << deviceStateJsonString(stateRecords(state)) << "\n";
}

}  // namespace z83::cli
