/*
 * Takes one z83ctl command from its argument list to its exit code. run splits off the program's
 * own options, finds the command in kCommands and calls its parser, which checks the arguments and
 * returns a Plan. A plan without a run step is already finished; for the others runOnDevice picks
 * the simulator, a port or the running panel, connects, runs the plan, waits for its writes and
 * only then lets it report. The parsers here put checked values into lambdas, because no session
 * exists yet when arguments are read. Problems, thrown or returned, end as one message and one
 * exit code.
 */
#include "cli/Z83Ctl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include <QDBusConnection>
#include <QSerialPort>
#include <QSettings>

#include <unistd.h>

#include "cli/AudioCommands.h"
#include "cli/BackupCommands.h"
#include "cli/BusTarget.h"
#include "cli/Command.h"
#include "cli/CorrectCommand.h"
#include "cli/DeviceSession.h"
#include "cli/DirectTarget.h"
#include "cli/EqFileCommands.h"
#include "cli/FitCommand.h"
#include "cli/LibraryCommand.h"
#include "cli/NumberArguments.h"
#include "cli/PanelState.h"
#include "cli/StateReport.h"
#include "cli/TransferStop.h"
#include "device/DeviceFacts.h"
#include "host/link/ConnectCodes.h"
#include "host/link/PortFinder.h"
#include "host/link/QtSerialPort.h"
#include "host/link/SettingsKeys.h"
#include "host/link/TerminationSignals.h"
#include "host/protocol/Log.h"
#include "host/protocol/ValueTables.h"
#include "sim/Simulator.h"
#include "ui/model/DynamicsStage.h"
#include "ui/model/Peq.h"
#include "ui/util/DebugLog.h"
#include "ui/util/PanelSnap.h"

namespace z83::cli {

namespace {

using namespace std::chrono_literals;

// How long a command waits for the device at each stage. The greeting alone may take five
// answer waits while the device boots.
constexpr auto kPatience = 10s;

using device::kBandCount;
using device::kFirstUserPreset;
using device::kLastUserPreset;
using dsp_panel::DynamicsParam;
using dsp_panel::DynamicsStage;

// ---- the device's settings ----

void noArguments(const Arguments& args) {
    // The first item is the command's own name, so a size of 1 means no arguments. run has already
    // dealt with an empty list.
    if (args.size() != 1)
        throw BadArgument{"unexpected argument '" + args[1] + "'"};
}

std::pair<std::string, std::string> keyValue(const std::string& argument) {
    // The split is at the first `=`, so later ones stay in the value. An empty key is refused
    // here, but `gain=` passes with an empty value and fails when that value is read as a number.
    const auto equals = argument.find('=');
    if (equals == std::string::npos || equals == 0)
        throw BadArgument{"expected KEY=VALUE, got '" + argument + "'"};
    return {argument.substr(0, equals), argument.substr(equals + 1)};
}

// The values `set band` gives; the others stay as the band has them.
struct BandEdit {
    // The place in kFilterNames: 0 for peak, 1 for lowshelf, 2 for highshelf.
    std::optional<std::int64_t> type;
    std::optional<double> freq, gain, q;
};

// Works in two halves. The arguments are checked and snapped now, so a typing error costs no
// connection; the returned action later reads the band from the device and lays the edit over it.
// The edit's fields are optional because the band's present values are not known until then.
Action setBand(const Arguments& args) {
    if (args.size() < 3)
        throw BadArgument{"set band needs a band number (1-31)"};
    const int number = parseWhole("band", args[2]);
    if (number < 1 || number > kBandCount)
        throw BadArgument{"band " + args[2] + " is not 1-31"};
    BandEdit edit;
    // Items 0 to 2 are `set`, `band` and the number. A key given twice keeps its last value, and a
    // band number with no keys after it is accepted, which writes the band back with the values it
    // has.
    for (std::size_t i = 3; i < args.size(); ++i) {
        const auto [key, value] = keyValue(args[i]);
        if (key == "type") {
            const auto name = std::find(kFilterNames.begin(), kFilterNames.end(), lowercase(value));
            if (name == kFilterNames.end())
                throw BadArgument{"unknown type '" + value + "' (peak, lowshelf, highshelf)"};
            edit.type = name - kFilterNames.begin();
        } else if (key == "freq") {
            // Snapping happens before the value is stored, so the band that is written and the
            // line printed afterwards show the same number, which may differ from the one typed.
            edit.freq = dsp_panel::snapTypedFrequency(parseNumber(key, value));
        } else if (key == "gain") {
            edit.gain = dsp_panel::snapTypedGain(parseNumber(key, value));
        } else if (key == "q") {
            edit.q = dsp_panel::snapTypedQ(parseNumber(key, value));
        } else {
            throw BadArgument{"unknown band key '" + key + "' (type, freq, gain, q)"};
        }
    }
    // Captured by value, since the action runs after this function has returned and a reference to
    // its locals would dangle. Bands count from 1 on the command line and from 0 in the session:
    // `set band 5` works on index 4.
    return [index = number - 1, edit](CommandTarget& session, std::ostream& out) {
        const auto state = session.state();
        const auto bands = panelBands(state);
        // The state can hold fewer bands than the device has, and the index was checked only
        // against kBandCount. Without this test the access below could run past the vector; the
        // shortfall is reported as a device that does not answer.
        if (bands.size() <= static_cast<std::size_t>(index))
            throw SessionProblem{kDeviceNotAnsweringCode, state.port};
        // setBand takes a whole band, so the edit starts from a copy of the present one: with
        // `gain=-3` alone, type, frequency and Q go out as they came in.
        dsp_panel::Peq band = bands[static_cast<std::size_t>(index)];
        band.type = edit.type.value_or(band.type);
        band.freq = edit.freq.value_or(band.freq);
        band.gain = edit.gain.value_or(band.gain);
        band.q = edit.q.value_or(band.q);
        session.setBand(index, band);
        out << bandLine(index, band);
    };
}

Action setVolume(const Arguments& args) {
    if (args.size() != 3)
        throw BadArgument{"set volume needs one value in dB"};
    // The value is on the device's own scale from here on: -25 dB becomes 190. Printing from that
    // number, not from the typed text, shows the half-decibel step that was set.
    const int value = volumeValue(parseNumber("volume", args[2]));
    return [value](CommandTarget& session, std::ostream& out) {
        session.setVolume(value);
        printVolume(value, out);
    };
}

Action setBypass(const Arguments& args) {
    // The word is matched exactly, so `ON` is refused. The inner test of the size keeps args[2]
    // from being read when no word was given.
    if (args.size() != 3 || (args[2] != "on" && args[2] != "off"))
        throw BadArgument{"set bypass needs 'on' or 'off'" + (args.size() > 2 ? ", got '" + args[2] + "'" : "")};
    return [on = args[2] == "on"](CommandTarget& session, std::ostream& out) {
        session.setBypass(on);
        out << "bypass: " << (on ? "on" : "off") << "\n";
    };
}

// The value the device keeps for a snapped value: the rung of the field's ladder the host's request picks.
double deviceValue(DynamicsStage stage, DynamicsParam param, double value) {
    // Each case goes from value to index and back to value: the index function picks the rung and
    // the getter reads what stands on it. The tables work in float, hence the conversion first.
    const float v = static_cast<float>(value);
    switch (param) {
    // DRC/DRE has a threshold table of its own; the other stages share the compressor's.
    case DynamicsParam::Threshold:
        return stage == DynamicsStage::Drcdre
                   ? ValueTables::getDrcdreThreshold(static_cast<int>(ValueTables::indexOfDrcdreThreshold(v)))
                   : ValueTables::getCompressorThreshold(static_cast<int>(ValueTables::indexOfThreshold(v)));
    case DynamicsParam::Attack:
        return ValueTables::getAttack(static_cast<int>(ValueTables::indexOfAttack(v)));
    case DynamicsParam::Release:
        return ValueTables::getRelease(static_cast<int>(ValueTables::indexOfRelease(v)));
    case DynamicsParam::Depth:
        return ValueTables::getDepth(static_cast<int>(ValueTables::indexOfDepth(v)));
    // No table is asked for a ratio; it comes back as setDynamics snapped it.
    case DynamicsParam::Ratio:
        break;
    }
    return value;
}

Action setDynamics(DynamicsStage stage, const Arguments& args) {
    if (args.size() < 3)
        throw BadArgument{"set " + args[1] + " needs KEY=VALUE"};
    // Keys, limits and units come from the panel's description of the stage, so this function
    // knows no field by name, and a key the stage lacks is refused with a list of those it has.
    const auto fields = dsp_panel::dynamicsStage(stage).parameters;
    // Filled completely before anything is sent. In `threshold=-20 atack=5` the misspelt second
    // key throws during parsing, so the threshold is not written either.
    std::vector<std::pair<dsp_panel::DynamicsParameterInfo, double>> writes;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const auto [key, text] = keyValue(args[i]);
        const auto field =
            std::find_if(fields.begin(), fields.end(), [&wanted = key](const auto& f) { return f.key == wanted; });
        if (field == fields.end()) {
            std::string known;
            for (const auto& f : fields)
                known += (known.empty() ? "" : ", ") + std::string(f.key);
            throw BadArgument{"unknown " + args[1] + " key '" + key + "' (" + known + ")"};
        }
        const double typed = parseNumber(key, text);
        // A field marked as being on the ratio ladder takes that ladder's snapping; the others are
        // snapped with the limits of their own field.
        writes.emplace_back(*field, field->onRatioLadder
                                        ? dsp_panel::snapTypedRatio(typed)
                                        : dsp_panel::snapTypedDynamics({field->min, field->max}, typed));
    }
    return [stage, writes, what = args[1]](CommandTarget& session, std::ostream& out) {
        // Sent in the order typed, so when a key is given twice both values go out and the later
        // one stands.
        for (const auto& [field, value] : writes) {
            session.setDynamics(stage, field.key, value);
            // The value sent need not be a table entry itself, so the line shows the rung
            // deviceValue finds for it, to one decimal. A field without a unit gets no trailing
            // blank.
            out << what << " " << field.key << ": " << shown(deviceValue(stage, field.param, value), 1)
                << (field.unit.empty() ? "" : " ") << field.unit << "\n";
        }
    };
}

// Picks the setter by the second word. Each setter's action becomes the plan's run step, with no
// report step, so its line is printed before runOnDevice has waited for the writes: a printed line
// alone does not prove a confirmed write, the exit code does.
Plan setCommand(const CommandInput& input) {
    const Arguments& args = input.args;
    if (args.size() < 2)
        throw BadArgument{"set needs what to set: band, volume, bypass, drcdre, compressor, limiter"};
    const std::string& what = args[1];
    if (what == "band")
        return {setBand(args)};
    if (what == "volume")
        return {setVolume(args)};
    if (what == "bypass")
        return {setBypass(args)};
    // A stage is named as in the equaliser file: drcdre, compressor, limiter.
    for (const DynamicsStage stage : dsp_panel::kDynamicsStages) {
        if (what == dsp_panel::dynamicsStage(stage).fileNode)
            return {setDynamics(stage, args)};
    }
    throw BadArgument{"unknown setting '" + what + "' (band, volume, bypass, drcdre, compressor, limiter)"};
}

Plan statusCommand(const CommandInput& input) {
    noArguments(input.args);
    return {[](CommandTarget& session, std::ostream& out) { printStatus(session.state(), out); }};
}

Plan dumpCommand(const CommandInput& input) {
    // `--json` counts only as the sole argument. Anything else goes on to noArguments, which
    // throws and names the first argument it finds.
    if (input.args.size() == 2 && input.args[1] == "--json")
        return {[](CommandTarget& session, std::ostream& out) { printJson(session.state(), out); }};
    noArguments(input.args);
    return {[](CommandTarget& session, std::ostream& out) { printTable(session.state(), out); }};
}

Plan presetCommand(const CommandInput& input) {
    if (input.args.size() != 2)
        throw BadArgument{"preset needs one N or NAME"};
    const int preset = presetNumber(input.args[1]);
    // The switch is the run step and the table the report step, because runOnDevice settles the
    // session between the two. Printed in the run step, the table could still show the bands of
    // the preset before.
    return {[preset](CommandTarget& session, std::ostream&) { session.selectPreset(preset); },
            // After the preset's write and downloads were confirmed: the device sends the preset's bands
            // and dynamics again, not its number.
            [preset](CommandTarget& session, std::ostream& out) {
                // A copy, so the number set on it reaches the table and leaves the session's own
                // state alone.
                auto state = session.state();
                state.preset = preset;
                printTable(state, out);
            }};
}

Plan savePresetCommand(const CommandInput& input) {
    const Arguments& args = input.args;
    if (args.size() != 2)
        throw BadArgument{"save-preset needs one N or NAME"};
    const int preset = presetNumber(args[1]);
    // presetNumber also accepts the factory presets and OFF, which cannot be saved to. `Rock` gets
    // through it as 1 and is refused here, still before the device is touched.
    if (preset < kFirstUserPreset || preset > kLastUserPreset)
        throw BadArgument{"preset '" + args[1] + "' is not a user preset (Custom1-Custom10, 7-16)"};
    return {[preset](CommandTarget& session, std::ostream& out) {
        session.savePreset(preset);
        out << "saved to preset " << presetText(preset) << "\n";
    }};
}

Plan resetCommand(const CommandInput& input) {
    noArguments(input.args);
    return {[](CommandTarget& session, std::ostream& out) {
        session.resetBands();
        out << "every band flat\n";
    }};
}

// ---- the commands ----

// A line of the program's help: a form of the command and what it does (more lines after a line feed).
struct Synopsis {
    // The views in this struct and in Command point at string literals in kCommands, which live as
    // long as the program. An entry built from a temporary string would leave them dangling.
    std::string_view form;
    // May be empty, which puts the form on a line alone, as for the first forms of `set`.
    std::string_view text;
};

// One command: its name, its lines in `z83ctl --help`, its own help (`z83ctl NAME --help`) and how its
// arguments are read.
struct Command {
    std::string_view name;
    std::vector<Synopsis> synopsis;
    std::string_view usage;
    // Called once by run, before any connection. It may throw BadArgument, FileError or
    // CommandFailure, and run turns each into a message and an exit code.
    CommandParser parse;
};

// In the order of `z83ctl --help`.
const std::array<Command, 15> kCommands{{
    {"status",
     {{"status", "port, connection state, preset, bypass"}},
     "Usage: z83ctl status\nPrints the port, the connection state, the active preset and the bypass.\n",
     statusCommand},
    {"dump",
     {{"dump [--json]", "the whole state: 31 bands, bypass, preset, volume, dynamics"}},
     "Usage: z83ctl dump [--json]\nPrints the device's whole state after a download: the 31 bands (type, Hz, dB, "
     "Q, slope), bypass, preset, volume and the DRC/DRE, compressor and limiter stages. --json prints the "
     "host's records as JSON.\n",
     dumpCommand},
    {"set",
     {{"set band N [type=peak|lowshelf|highshelf] [freq=HZ] [gain=DB] [q=Q]", ""},
      {"set volume DB", ""},
      {"set bypass on|off", ""},
      {"set drcdre|compressor|limiter KEY=VALUE...", ""}},
     "Usage: z83ctl set band N [type=peak|lowshelf|highshelf] [freq=HZ] [gain=DB] [q=Q]\n"
     "       z83ctl set volume DB\n"
     "       z83ctl set bypass on|off\n"
     "       z83ctl set drcdre threshold=DB attack=MS release=X ratio=R depth=DB\n"
     "       z83ctl set compressor threshold=DB attack=MS release=X ratio=R\n"
     "       z83ctl set limiter threshold=DB attack=MS release=X\n"
     "Bands are numbered 1 to 31; a band keeps the values not given. Values are snapped to the device's "
     "steps (frequency and Q to their ladders, gain to 0.2 dB, volume to 0.5 dB) and printed as snapped.\n",
     setCommand},
    {"preset",
     {{"preset N|NAME", "select a preset (0-17 or its name)"}},
     "Usage: z83ctl preset N|NAME\nSelects preset N (0-17) or the preset of that name (Jazz, Rock, R&B, "
     "Hip-Hop, Pop, Dance, Classical, Custom1-Custom10, OFF) and prints its state.\n",
     presetCommand},
    {"save-preset",
     {{"save-preset N|NAME", "save the current sound to a user preset (Custom1-Custom10, 7-16)"}},
     "Usage: z83ctl save-preset N|NAME\nSaves the current sound to user preset N (7-16) or "
     "Custom1-Custom10.\n",
     savePresetCommand},
    {"reset",
     {{"reset", "every band back to flat"}},
     "Usage: z83ctl reset\nPuts every band back to flat at its default frequency.\n",
     resetCommand},
    {"import",
     {{"import FILE", "an equaliser file (.xml) or a parametric EQ text file"}},
     "Usage: z83ctl import FILE\nApplies an equaliser file: the panel's XML file, or a parametric EQ text "
     "file (\"Filter 1: ON PK Fc 100 Hz Gain -3.0 dB Q 1.41\"). FILE must be a regular file, XML up to 1 MiB "
     "and text up to 8 MiB.\n",
     importCommand},
    {"export",
     {{"export FILE", "the XML equaliser file, or parametric EQ text for a .txt name"}},
     "Usage: z83ctl export FILE\nWrites the device's state as the panel's XML equaliser file, or as "
     "parametric EQ text when FILE ends in .txt. FILE is written whole or not at all: when the write fails "
     "(a full disk) the file that was there is kept; a link at FILE is replaced, a folder, pipe or device "
     "refused (exit 7).\n",
     exportCommand},
    {"fit",
     {{"fit FILE [--apply]", "fits the bands to a target curve (GraphicEQ line or table), or to the\n"
                             "correction of a measurement (--measurement), and prints them"}},
     "Usage: z83ctl fit FILE [--bands N] [--column K] [--measurement | --as-target] [--target FILE]\n"
     "                  [--bass DB] [--tilt DB] [--max-boost DB] [--cut-only] [--range LO-HI]\n"
     "                  [--smoothing none|1/N|variable|psychoacoustic] [--apply]\n"
     "Fits the bands to a target curve (a \"GraphicEQ:\" line, or a table of frequency and gain) on the "
     "device's own steps and prints the bands, in order of frequency, and the error.\n"
     "A table at absolute level (its level from 200 Hz to 2 kHz, or at 1 kHz, further than 20 dB from 0 dB, "
     "or a column named SPL) is a measurement: fitted as it is it would ask for every band at full boost, so "
     "it is refused unless --measurement or --target FILE says what it is, or --as-target fits it as it is.\n"
     "  --bands N         use at most N bands (1-31, default 31)\n"
     "  --column K        the table's gain column K (1 = the first after the frequency; default: the one "
     "named \"equalization\" or \"target\")\n"
     "  --measurement     FILE is a measurement: fit its correction toward a target (flat unless --target), "
     "both at 0 dB from 200 Hz to 2 kHz\n"
     "  --target FILE     the target to correct toward (a GraphicEQ line or a table); implies --measurement\n"
     "  --bass DB         add a bass shelf of DB below about 105 Hz to the target\n"
     "  --tilt DB         tilt the target by DB per octave around 1 kHz\n"
     "  --max-boost DB    no band and no point of the curve above DB (default +6; 0-12)\n"
     "  --cut-only        no boost at all (the same as --max-boost 0)\n"
     "  --range LO-HI     correct only from LO to HI Hz (e.g. 20-500 for a room's modes); outside it the sound is "
     "left alone\n"
     "  --smoothing S     smooth the measurement before fitting: none, 1/N octave (N = 1, 2, 3, 6, 12, 24, 48), "
     "variable (the default: 1/48 octave below 100 Hz widening to 1/3 above 10 kHz) or psychoacoustic\n"
     "  --as-target       fit FILE as a target whatever its level\n"
     "  --apply           also set the device's bands (the others become flat); without it no device is "
     "needed\n",
     fitCommand},
    {"backup",
     {{"backup FILE", "saves the ten user presets (Custom1-Custom10) to FILE"}},
     "Usage: z83ctl backup FILE\nReads the ten user presets (7-16, Custom1-Custom10) from the device: "
     "switches to each and downloads its bands, bypass, volume and dynamics, then goes back to the preset "
     "that was active and puts back its working sound exactly, unsaved edits included. FILE (XML, format "
     "version 1) holds the ten presets, the active preset and the date. Ctrl-C stops it, puts the device "
     "back and writes no file (exit 8).\n",
     backupCommand},
    {"restore",
     {{"restore FILE [--presets LIST] [--yes]", "writes user presets from a backup back to the device"}},
     "Usage: z83ctl restore FILE [--presets LIST] [--yes]\nWrites user presets from a backup made by `z83ctl "
     "backup` to the device. First reads the chosen presets from the device and shows the ones that differ from "
     "the backup, with the number of bands that differ; then asks (on a terminal; without one it needs --yes). "
     "Before writing it keeps the device's sound as a snapshot where the panel's File > History finds it. "
     "Each preset that differs is switched to, written, saved, read back and compared: \"restored, verified\" "
     "or \"differs\" with the values. The device then goes back to the preset that was active and its working "
     "sound, unsaved edits included. Ctrl-C stops it and writes the presets already restored back as they were "
     "(exit 8).\n"
     "  --presets LIST    the user presets to restore, e.g. 7,9-11 or Custom3 (default: all ten)\n"
     "  --yes             write without asking\n",
     restoreCommand},
    {"library",
     {{"library search WORDS [--library DIR]",
       "files of the library of EQ files whose names match WORDS\n(no device needed)"}},
     "Usage: z83ctl library search WORDS... [--library DIR] [--limit N]\n"
     "Finds files in the library of EQ files by name, as the panel's library window does: every word must match "
     "a word of the file's name or folders, in any order, case and accents ignored, a word's beginning or a "
     "typo or two in a longer word allowed. Prints one path a line, relative to the library, best match first; "
     "exits 0 when something matched and 10 when nothing did.\n"
     "  --library DIR     the library folder (default: the panel's, else ~/Documents/Tarn DSP Library)\n"
     "  --limit N         print at most N paths (default 20)\n",
     libraryCommand},
    {"audio-devices",
     {{"audio-devices", "the audio outputs and inputs a measurement can use\n(no device needed)"}},
     "Usage: z83ctl audio-devices\nLists the outputs and inputs of the desktop's audio server (PipeWire): each "
     "with its node name and description, the default output and input marked with \"*\". A measurement names "
     "them by either.\n",
     audioDevicesCommand},
    {"measure",
     {{"measure --out FILE [--output NODE] [--input NODE] [...]",
       "measures the sound: a sweep played to an output, recorded from\na microphone; writes the response "
       "as a table (no device needed)"}},
     "Usage: z83ctl measure --out FILE [--output NODE] [--input NODE] [--channel left|right|both]\n"
     "                      [--length quick|standard|long] [--level DBFS] [--repeat N] [--calibration FILE]\n"
     "                      [--smoothing none|1/N|variable|psychoacoustic] [--ir FILE.wav]\n"
     "Plays an exponential sweep (10 Hz to 22.8 kHz at 48 kHz) to an output of the "
     "desktop's audio server (PipeWire) while recording an input, finds the impulse in the recording (no latency "
     "is assumed), and writes the response as a table of frequency, level and phase (FILE, the form `fit "
     "--measurement` reads; \"*\" lines name the output, input, sweep, calibration, date and smoothing). Prints "
     "the input's peak level, the signal-to-noise ratio from 100 Hz to 10 kHz, the drift between the output's and "
     "the input's clocks (corrected above 10 ppm), the latency and the response's range. A recording that clipped, "
     "is too quiet, lost samples or holds no impulse is refused with what to do, and no file is written. Ctrl-C "
     "stops the sweep (exit 8). The Z83 is not needed: measure through it by choosing its output.\n"
     "  --out FILE            the table to write\n"
     "  --output NODE         the output to play to, by node name or description (default: the desktop's)\n"
     "  --input NODE          the input to record, likewise (z83ctl audio-devices lists both)\n"
     "  --channel C           left, right or both (default): the channel of a stereo output that plays and\n"
     "                        of a stereo input that is recorded (both: the mean of the two)\n"
     "  --length L            quick (about 1.4 s), standard (about 5.5 s, the default) or long (about 22 s)\n"
     "  --level DBFS          the sweep's RMS level, -60 to -3 (default -12)\n"
     "  --repeat N            N sweeps averaged, 1-16 (default 1): each doubling lowers the noise by 3 dB\n"
     "  --calibration FILE    the microphone's calibration file (\"Sens Factor =...dB\" header, \"*1000Hz -38.6\",\n"
     "                        or two or three columns); with a sensitivity the levels are dB SPL\n"
     "  --smoothing S         none (the default), 1/N octave (N = 1, 2, 3, 6, 12, 24, 48), variable or\n"
     "                        psychoacoustic\n"
     "  --ir FILE.wav         also write the impulse response (32-bit float WAV)\n",
     measureCommand},
    {"correct",
     {{"correct --output NODE --input NODE [...]",
       "measures through the device, fits the correction, applies it and\n(--verify) measures again"}},
     "Usage: z83ctl correct --output NODE --input NODE [--range LO-HI|speakers|headphones] [--target FILE]\n"
     "                      [--max-boost DB] [--cut-only] [--bass DB] [--tilt DB] [--smoothing S]\n"
     "                      [--verify] [--improve] [--length quick|standard|long] [--repeat N] [--level DBFS]\n"
     "                      [--channel C] [--calibration FILE]\n"
     "Measures the sound through the device as `measure` does (the output must play through the Z83), fits the "
     "bands to the correction of the measurement on the device's own steps, and applies the bands and the volume "
     "in one set of writes (through the running panel one step of its history, which Edit > Undo takes back): "
     "the volume is lowered as far as the new bands boost, never raised. The bands the "
     "device had while the sweep played are taken into account, so outside the range the sound stays as it was; "
     "a bypassed EQ is turned on. Prints the error in the range before and after (predicted), then the bands and "
     "the volume. Audio faults exit as measure's do; the device is written only after a good measurement.\n"
     "  --output NODE         the output that plays through the device (z83ctl audio-devices lists them)\n"
     "  --input NODE          the microphone's input\n"
     "  --range R             the frequencies to correct: LO-HI in Hz, speakers (\"Speakers in a room\", 20 Hz-500 "
     "Hz) or headphones (\"Headphones / near field\", 20 Hz-16 kHz); default the whole band\n"
     "  --target FILE         the target to correct toward (a GraphicEQ line or a table; default flat)\n"
     "  --max-boost DB        no band and no point of the curve above DB (default +6; 0-12)\n"
     "  --cut-only            no boost at all\n"
     "  --bass DB, --tilt DB  a bass shelf below about 105 Hz and a tilt per octave around 1 kHz on the target\n"
     "  --smoothing S         before fitting: none, 1/N octave, variable (the default) or psychoacoustic\n"
     "  --verify              measure again after applying and print the residual error in the range, how much "
     "closer it is than before and whether it lies within 0.5 dB of the predicted \"After correction\"\n"
     "  --improve             (implies --verify) refit once from the verification, apply and verify again; the "
     "first correction comes back when the refit measures worse\n"
     "  --length, --repeat, --level, --channel, --calibration  the sweep, as for measure\n",
     correctCommand},
}};

// Has to end with a line feed after "Commands:", because printProgramHelp writes the first
// command's line directly behind it.
const char* const kProgramIntro =
    R"(Usage: z83ctl [--port PATH | --simulator] [--direct] [--verbose] COMMAND [ARGUMENTS]

Reads and sets the Z83's DSP from a shell. Without --port or --simulator the port is
$TARN_DSP_PORT, or else the device is searched for among the serial ports in /dev.
While the panel (Tarn_DSP) runs, commands go through it on the session bus: the window
shows the change and Edit > Undo takes it back. backup and restore need the port itself.
audio-devices and measure use the desktop's audio server (PipeWire) and no device; correct
measures through the device and writes it.

Commands:
)";

// The line feed right after the opening bracket makes the blank line between the last command and
// "Options:". The exit codes listed here are plain text, so a change to a kExit constant has to be
// made here by hand as well.
const char* const kProgramOptions = R"(
Options:
  --port PATH                 use the serial port at PATH
  --simulator                 start the built-in device simulator and use it
  --direct                    use the port even while the panel runs (else the command goes
                              through the running panel, on the session bus)
  --verbose                   the link's log lines on standard error
  -h, --help                  this help; COMMAND --help for one command
  --version                   the version and the licence

Values are snapped to the device's steps as the panel snaps them, and the snapped value is
printed. A command exits 0 only when the device confirmed every write.

Exit codes:
  0  done, every write confirmed
  1  another port error
  2  bad argument (the message names it); checked before the device is touched
  3  no device found
  4  permission denied on the port (join the serial-port group, e.g. dialout)
  5  the device does not answer (the greeting, a download or a write went unconfirmed), or its
     answers cannot be read
  6  the port is busy (another program holds it, or the panel for backup and restore)
  7  the file could not be read or written (only regular files are), or is not what the command needs
  8  interrupted (Ctrl-C or SIGTERM) or declined: the writes already sent were confirmed first and
     nothing more was sent; a backup or restore put the device back as it was; or a measurement was
     interrupted
  9  the device holds or kept other values than it should: a restored preset read back
     differently, a preset holds a value outside the device's tables, or the device did not end
     as it started
  10 a library search found no file
  11 no PipeWire audio server answers (audio-devices, measure, correct)
  12 the audio output or input named is not there
  13 the measurement's input clipped: turn the input's gain or the level down
  14 the measurement is too quiet (signal-to-noise below 30 dB from 100 Hz to 10 kHz)
  15 the recording lost samples (dropouts)
  16 the measurement stopped for another reason: no impulse found, the clocks drift apart
     by more than 2000 ppm, or the audio stopped
  17 the device stopped answering halfway through a backup or restore and was not put back:
     the message names the preset it was left on, the presets restored and those not yet
     written, and where its working sound is kept
)";

// The help's column of descriptions, after the command's form and at least one blank.
constexpr std::size_t kTextColumn = 30;

void printProgramHelp(std::ostream& out) {
    const std::string indent(kTextColumn, ' ');
    out << kProgramIntro;
    for (const Command& command : kCommands) {
        for (const auto& [form, text] : command.synopsis) {
            out << "  " << form;
            if (text.empty()) {
                out << "\n";
                continue;
            }
            // Two blanks stand before the form, so `preset N|NAME`, 13 characters long, uses 15
            // columns and gets 15 blanks to reach column 30. A form of 28 characters or more
            // leaves no room for even one blank, and its text starts on the next line, indented.
            const std::size_t used = 2 + form.size();
            out << (used < kTextColumn ? std::string(kTextColumn - used, ' ') : "\n" + indent);
            // Written character by character so that a line feed inside the text is followed by
            // the indent, which keeps continuation lines in the same column.
            for (const char c : text)
                out << c << (c == '\n' ? indent : "");
            out << "\n";
        }
    }
    out << kProgramOptions;
}

const Command* findCommand(std::string_view name) {
    const auto found =
        std::find_if(kCommands.begin(), kCommands.end(), [&](const Command& command) { return command.name == name; });
    // The pointer leads into kCommands and stays valid for the program's life; null means there is
    // no such command. Names are compared exactly, case included.
    return found == kCommands.end() ? nullptr : &*found;
}

// ---- running ----

int exitCodeOf(const SessionProblem& problem, std::string& message) {
    // Left empty when no port is known, so the messages below read on without empty brackets.
    const std::string on = problem.port.empty() ? "" : " (" + problem.port + ")";
    // Several problems share an exit code: a silent device, a session that timed out, unreadable
    // answers and a preset that did not switch all give kExitNotAnswering, and a missing port
    // counts as no device. The message is what tells them apart, so it has to be set in each case.
    switch (problem.code) {
    case kNoPortFoundCode:
        message = "no device found";
        return kExitNoDevice;
    case kPortPermissionDeniedCode:
        message = "permission denied on the port" + on + ": join the serial-port group (dialout)";
        return kExitPermission;
    case kDeviceNotAnsweringCode:
        message = "the device does not answer" + on;
        return kExitNotAnswering;
    case kPortBusyCode:
        message = "the port is busy" + on + ": another program holds it";
        return kExitPortBusy;
    case kSessionTimedOut:
        message = "the device does not answer" + on;
        return kExitNotAnswering;
    case kDeviceUnreadableCode:
        message = "the device answers what z83ctl cannot read" + on + ": check the port";
        return kExitNotAnswering;
    case kPresetNotSwitched:
        message = "the device did not switch to the preset asked for" + on;
        return kExitNotAnswering;
    // Qt's serial errors travel as kPortErrorCodeBase plus Qt's own number. A port that does not
    // exist is singled out; one without a case of its own ends in the default, which prints the
    // number.
    case kPortErrorCodeBase + QSerialPort::DeviceNotFoundError:
        message = "no such port" + on;
        return kExitNoDevice;
    default:
        message = "port error " + std::to_string(problem.code) + on;
        return kExitFailed;
    }
}

struct CommandLine {
    // Empty when --port was not given; runOnDevice then looks elsewhere for a path.
    std::string port;
    bool simulator = false;
    bool verbose = false;
    bool direct = false;
    bool version = false;
    // The command's name and everything after it, as typed. Empty when only program options were
    // given.
    Arguments command;
};

CommandLine parseCommandLine(const Arguments& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Once the name has been seen the rest belongs to the command, whatever it looks like.
        // `z83ctl --verbose status` turns the log on, while `z83ctl status --verbose` hands the
        // word to status, which refuses it. This test must stay first in the chain for that
        // reason.
        if (!line.command.empty()) {
            line.command.push_back(argument);
        } else if (argument == "--port") {
            if (i + 1 == arguments.size())
                throw BadArgument{"--port needs a PATH"};
            line.port = arguments[++i];
        } else if (argument == "--simulator") {
            line.simulator = true;
        } else if (argument == "--verbose") {
            line.verbose = true;
        } else if (argument == "--direct") {
            line.direct = true;
        } else if (argument == "--version") {
            // `-h` and `--help` are let through as though they were a command name, and run
            // answers them with the program's help. Anything else with a leading dash is an error
            // here, a lone `-` included.
            line.version = true;
        } else if (argument.starts_with("-") && argument != "-h" && argument != "--help") {
            throw BadArgument{"unknown option '" + argument + "'"};
        } else {
            line.command.push_back(argument);
        }
    }
    // Tested after the loop, so the order in which the two were given does not matter.
    if (line.simulator && !line.port.empty())
        throw BadArgument{"--simulator and --port exclude each other"};
    return line;
}

// The link's log and the file code's debug lines, for --verbose only: standard output carries the
// command's result.
class DiagnosticLines {
public:
    DiagnosticLines(bool verbose, std::ostream& err) {
        // The sinks are set without --verbose too, and then drop each line, instead of leaving in
        // place whatever sink was there before.
        const auto logged = [verbose, &err](std::string_view text) {
            if (verbose)
                err << text << "\n";
        };
        setLogSink([logged](LogTopic, std::string_view text) { logged(text); });
        dsp_panel::setDebugLogSink(logged);
    }
    // The sinks belong to the process and hold a reference to `err`, which belongs to the caller
    // of run. Clearing them keeps a later log line from writing to a stream that may be gone.
    ~DiagnosticLines() {
        setLogSink({});
        dsp_panel::setDebugLogSink({});
    }
    // A copy's destructor would clear the sinks while the first object still relied on them.
    DiagnosticLines(const DiagnosticLines&) = delete;
    DiagnosticLines& operator=(const DiagnosticLines&) = delete;
};

// Connects to the device (itself or through the running panel), runs the plan and waits for every write.
int runOnDevice(const CommandLine& line, const Plan& plan, std::ostream& out, std::ostream& err) {
    // Declared outside the block below, so it is destroyed after the session that talks to it and
    // is still there to answer during the disconnect.
    std::unique_ptr<sim::Simulator> simulator;
    SerialModelOptions options;
    if (line.simulator) {
        // As in Tarn_DSP: answers in USB-sized chunks at the device's line rate.
        sim::SimulatorOptions simulatorOptions;
        simulatorOptions.chunkSizes = {64};
        simulatorOptions.baudRate = kDeviceBaudRate;
        simulator = std::make_unique<sim::Simulator>(simulatorOptions);
        // From here on the simulator is simply a port named explicitly, so the remembered port is
        // not looked up.
        options.explicitPortPath = simulator->start();
    } else {
        options.explicitPortPath = explicitPortPath(line.port);
        // The port that answered the panel last time is greeted first; the panel keeps it.
        if (options.explicitPortPath.empty())
            options.preferredPortPath = QSettings(settings::organisation(), settings::application())
                                            .value(settings::lastPortKey())
                                            .toString()
                                            .toStdString();
    }
    // A running panel holds the device: the command goes through it, unless it names another port.
    std::optional<std::string> panelPort;
    // Neither --direct nor --simulator asks the bus at all. The value stays empty then, and the
    // command opens the port itself.
    if (!line.direct && !line.simulator)
        panelPort = BusTarget::runningPanelPort(QDBusConnection::sessionBus());
    // With the panel on /dev/ttyUSB0, a command that names no port or names /dev/ttyUSB0 goes
    // through the panel; one that names /dev/ttyUSB1 opens that port itself. The two paths are
    // compared as text.
    const bool throughPanel = panelPort && (options.explicitPortPath.empty() || options.explicitPortPath == *panelPort);
    int code = kExitOk;
    {
        // Ctrl-C or SIGTERM: what was sent is confirmed and the port closed (its lock file removed), then
        // the program ends; a second signal ends it at once.
        TerminationSignals termination;
        // Stays null when the command goes through the panel; the later tests of `session` tell
        // the two ways apart. It is declared before `target` because DirectTarget is built on it:
        // locals are destroyed in reverse order, so the target goes first.
        std::unique_ptr<DeviceSession> session;
        std::unique_ptr<CommandTarget> target;
        if (throughPanel) {
            target = std::make_unique<BusTarget>(QDBusConnection::sessionBus(), kPatience);
        } else {
            session = std::make_unique<DeviceSession>(std::make_shared<QtSerialPortFactory>(), options, kPatience);
            target = std::make_unique<DirectTarget>(*session);
        }
        // Collects the one line for the error stream. It is printed at the end, after the
        // disconnect, and an empty one means there is nothing to tell.
        std::string message;
        // A restore that a program left unfinished is told once, before this command touches the device; through the
        // panel, the panel has told it.
        if (session)
            tellUnfinishedRestore(err);
        // A failed connect comes back as a value, while a failing step may throw; both end up in
        // `problem`, and exitCodeOf translates them in one place.
        std::optional<SessionProblem> problem = target->connect();
        // Read once before the plan runs: a signal that came during the connect keeps the run step
        // from starting. interruptedFirst remembers this, because `interruption` may be set again
        // below and the closing message differs.
        std::optional<int> interruption = termination.take();
        const bool interruptedFirst = interruption.has_value();
        try {
            if (!problem && !interruption) {
                plan.run(*target, out);
                // The order matters here. settle waits for the writes the run step sent, and the
                // signal is read only afterwards, so an interruption is acted on when those writes
                // have been confirmed or have failed. Reading it earlier would make the message
                // about confirmed writes untrue.
                problem = target->settle();
                interruption = termination.take();
            }
            // Reports nothing after a problem or a signal, so a state that was not confirmed is
            // not printed as the result.
            if (!problem && !interruption && plan.report)
                plan.report(*target, out);
        } catch (const SessionProblem& thrown) {
            // Only stored, so a thrown problem takes the same way to its message as one returned
            // by connect or settle.
            problem = thrown;
        } catch (const FileError& failure) {
            message = failure.message;
            code = kExitFileError;
        } catch (const CommandFailure& failure) {
            message = failure.message;
            code = failure.code;
        }
        if (problem)
            code = exitCodeOf(*problem, message);
        // A failure keeps its own code and message even when a signal came as well. Only a command
        // that otherwise succeeded turns from kExitOk into kExitCancelled.
        if (interruption && code == kExitOk) {
            code = kExitCancelled;
            message = std::string("interrupted by ") + (*interruption == SIGINT ? "SIGINT" : "SIGTERM") +
                      (interruptedFirst ? ": nothing was sent" : ": the writes sent were confirmed, nothing more sent");
        }
        // Done while `termination` is still alive, so a first signal arriving now does not cut the
        // closing of the port short.
        if (session)
            session->disconnect();
        if (!message.empty())
            err << "z83ctl: " << message << "\n";
    }
    return code;
}

}  // namespace

int run(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    // A command can ask a question only when standard input is a terminal, which isatty tells. The
    // reader returns nothing at the end of input, which keeps a closed input apart from an empty
    // line typed as an answer.
    const Console console{static_cast<bool>(isatty(STDIN_FILENO)), []() -> std::optional<std::string> {
                              std::string line;
                              if (!std::getline(std::cin, line))
                                  return std::nullopt;
                              return line;
                          }};
    return run(arguments, out, err, console);
}

int run(const Arguments& arguments, std::ostream& out, std::ostream& err, const Console& console) {
    CommandLine line;
    try {
        line = parseCommandLine(arguments);
    } catch (const BadArgument& bad) {
        err << "z83ctl: " << bad.message << "\n";
        return kExitBadArgument;
    }
    // --version wins over a command given with it, which is then neither looked up nor run.
    if (line.version) {
        out << "z83ctl " Z83_VERSION "\n" Z83_LICENSE_NOTICE "\n";
        return kExitOk;
    }
    const Arguments& args = line.command;
    // The same help serves two cases with different exit codes: asked for, it is a success; shown
    // because no command was given, it returns kExitBadArgument, so a script that lost its
    // arguments does not pass for one that worked.
    if (args.empty() || args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
        printProgramHelp(out);
        return args.empty() ? kExitBadArgument : kExitOk;
    }
    const Command* command = findCommand(args[0]);
    if (!command) {
        err << "z83ctl: unknown command '" << args[0] << "' (see z83ctl --help)\n";
        return kExitBadArgument;
    }
    // Looked for anywhere after the name and before parsing, so `z83ctl fit --bands --help` prints
    // the usage instead of complaining about the arguments. The list is not empty at this point,
    // which makes begin() + 1 valid.
    if (std::find_if(args.begin() + 1, args.end(), [](const auto& a) { return a == "--help" || a == "-h"; }) !=
        args.end()) {
        out << command->usage;
        return kExitOk;
    }
    // Made before the parser runs, because parsing may already read files and give debug lines,
    // and kept until run returns, so it covers the work on the device as well.
    const DiagnosticLines diagnostics(line.verbose, err);
    // Everything that can be checked without the device is checked before it is touched.
    Plan plan;
    try {
        // The parser gets the output stream too: a command that needs no device, such as `library
        // search`, prints its result during this call.
        plan = command->parse({args, out, console});
    } catch (const BadArgument& bad) {
        err << "z83ctl: " << bad.message << "\n";
        return kExitBadArgument;
    } catch (const FileError& failure) {
        err << "z83ctl: " << failure.message << "\n";
        return kExitFileError;
    } catch (const CommandFailure& failure) {
        err << "z83ctl: " << failure.message << "\n";
        return failure.code;
    }
    // The plan's own exit code counts only when there is no run step, as with a library search
    // that found nothing. Otherwise the code comes from what happened on the device.
    return plan.run ? runOnDevice(line, plan, out, err) : plan.exitCode;
}

}  // namespace z83::cli
