#include "cli/Z83Ctl.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>

#include <QDBusConnection>
#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QSerialPort>
#include <QSettings>
#include <QStandardPaths>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "cli/BusTarget.h"
#include "cli/DeviceSession.h"
#include "cli/LibraryCommand.h"
#include "cli/StateReport.h"
#include "device/DeviceFacts.h"
#include "host/link/ConnectCodes.h"
#include "host/link/PortFinder.h"
#include "host/link/QtSerialPort.h"
#include "host/link/SettingsKeys.h"
#include "host/protocol/Log.h"
#include "host/protocol/ValueTables.h"
#include "host/records/Volume.h"
#include "host/transfer/LinkPresetDevice.h"
#include "sim/Simulator.h"
#include "ui/model/DynamicsModels.h"
#include "ui/model/DynamicsStage.h"
#include "ui/model/Peq.h"
#include "ui/model/PeqPostList.h"
#include "ui/util/DebugLog.h"
#include "ui/util/DeviceBackup.h"
#include "ui/util/EqFileReader.h"
#include "ui/util/EqFileWriter.h"
#include "ui/util/MeasurementCorrection.h"
#include "ui/util/NumberText.h"
#include "ui/util/PanelSnap.h"
#include "ui/util/ParametricEqReader.h"
#include "ui/util/ParametricEqSnap.h"
#include "ui/util/ParametricEqWriter.h"
#include "ui/util/PresetTransfer.h"
#include "ui/util/SoundSnapshot.h"
#include "ui/util/TargetCurveReader.h"
#include "ui/util/TargetFit.h"
#include "ui/util/TargetFitReport.h"

namespace z83::cli {

namespace {

using namespace std::chrono_literals;
using Arguments = std::vector<std::string>;

// How long a command waits for the device at each stage. The greeting alone may take five
// answer waits while the device boots.
constexpr auto kPatience = 10s;

using device::kBandCount;
using device::kFirstUserPreset;
using device::kLastUserPreset;

const char* const kProgramHelp = R"(Usage: z83ctl [--port PATH | --simulator] [--direct] [--verbose] COMMAND [ARGUMENTS]

Reads and sets the Z83's DSP from a shell. Without --port or --simulator the port is
$TARN_DSP_PORT, or else the device is searched for among the serial ports in /dev.
While the panel (Tarn_DSP) runs, commands go through it on the session bus: the window
shows the change and Edit > Undo takes it back. backup and restore need the port itself.

Commands:
  status                      port, connection state, preset, bypass
  dump [--json]               the whole state: 31 bands, bypass, preset, volume, dynamics
  set band N [type=peak|lowshelf|highshelf] [freq=HZ] [gain=DB] [q=Q]
  set volume DB
  set bypass on|off
  set drcdre|compressor|limiter KEY=VALUE...
  preset N|NAME               select a preset (0-17 or its name)
  save-preset N|NAME          save the current sound to a user preset (Custom1-Custom10, 7-16)
  reset                       every band back to flat
  import FILE                 an equaliser file (.xml) or a parametric EQ text file
  export FILE                 the XML equaliser file, or parametric EQ text for a .txt name
  fit FILE [--apply]          fits the bands to a target curve (GraphicEQ line or table), or to the
                              correction of a measurement (--measurement), and prints them
  backup FILE                 saves the ten user presets (Custom1-Custom10) to FILE
  restore FILE [--presets LIST] [--yes]
                              writes user presets from a backup back to the device
  library search WORDS [--library DIR]
                              files of the library of EQ files whose names match WORDS
                              (no device needed)

Options:
  --port PATH                 use the serial port at PATH
  --simulator                 start the built-in device simulator and use it
  --direct                    use the port even while the panel runs (else the command goes
                              through the running panel, on the session bus)
  --verbose                   the link's log lines on standard error
  -h, --help                  this help; COMMAND --help for one command

Values are snapped to the device's steps as the panel snaps them, and the snapped value is
printed. A command exits 0 only when the device confirmed every write.

Exit codes:
  0  done, every write confirmed
  1  another port error
  2  bad argument (the message names it); checked before the device is touched
  3  no device found
  4  permission denied on the port (join the serial-port group, e.g. dialout)
  5  the device does not answer (the greeting, a download or a write went unconfirmed)
  6  the port is busy (another program holds it, or the panel for backup and restore)
  7  the file could not be read or written, or is not what the command needs
  8  a backup or restore was interrupted (Ctrl-C) or declined; the device was put back as it was
  9  the device holds or kept other values than it should: a restored preset read back
     differently, a preset holds a value outside the device's tables, or the device did not end
     as it started
  10 a library search found no file
)";

const std::map<std::string, std::string, std::less<>> kCommandHelp{
    {"status", "Usage: z83ctl status\nPrints the port, the connection state, the active preset and the bypass.\n"},
    {"dump",
     "Usage: z83ctl dump [--json]\nPrints the device's whole state after a download: the 31 bands (type, Hz, dB, "
     "Q, slope), bypass, preset, volume and the DRC/DRE, compressor and limiter stages. --json prints the "
     "host's records as JSON.\n"},
    {"set", "Usage: z83ctl set band N [type=peak|lowshelf|highshelf] [freq=HZ] [gain=DB] [q=Q]\n"
            "       z83ctl set volume DB\n"
            "       z83ctl set bypass on|off\n"
            "       z83ctl set drcdre threshold=DB attack=MS release=X ratio=R depth=DB\n"
            "       z83ctl set compressor threshold=DB attack=MS release=X ratio=R\n"
            "       z83ctl set limiter threshold=DB attack=MS release=X\n"
            "Bands are numbered 1 to 31; a band keeps the values not given. Values are snapped to the device's "
            "steps (frequency and Q to their ladders, gain to 0.2 dB, volume to 0.5 dB) and printed as snapped.\n"},
    {"preset", "Usage: z83ctl preset N|NAME\nSelects preset N (0-17) or the preset of that name (Jazz, Rock, R&B, "
               "Hip-Hop, Pop, Dance, Classical, Custom1-Custom10, OFF) and prints its state.\n"},
    {"save-preset", "Usage: z83ctl save-preset N|NAME\nSaves the current sound to user preset N (7-16) or "
                    "Custom1-Custom10.\n"},
    {"reset", "Usage: z83ctl reset\nPuts every band back to flat at its default frequency.\n"},
    {"import", "Usage: z83ctl import FILE\nApplies an equaliser file: the panel's XML file, or a parametric EQ text "
               "file (\"Filter 1: ON PK Fc 100 Hz Gain -3.0 dB Q 1.41\").\n"},
    {"fit", "Usage: z83ctl fit FILE [--bands N] [--column K] [--measurement | --as-target] [--target FILE]\n"
            "                  [--bass DB] [--tilt DB] [--max-boost DB] [--cut-only] [--apply]\n"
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
            "  --as-target       fit FILE as a target whatever its level\n"
            "  --apply           also set the device's bands (the others become flat); without it no device is "
            "needed\n"},
    {"backup", "Usage: z83ctl backup FILE\nReads the ten user presets (7-16, Custom1-Custom10) from the device: "
               "switches to each and downloads its bands, bypass, volume and dynamics, then goes back to the preset "
               "that was active and puts back its working sound exactly, unsaved edits included. FILE (XML, format "
               "version 1) holds the ten presets, the active preset and the date. Ctrl-C stops it, puts the device "
               "back and writes no file (exit 8).\n"},
    {"restore",
     "Usage: z83ctl restore FILE [--presets LIST] [--yes]\nWrites user presets from a backup made by `z83ctl "
     "backup` to the device. First reads the chosen presets from the device and shows the ones that differ from "
     "the backup, with the number of bands that differ; then asks (on a terminal; without one it needs --yes). "
     "Before writing it keeps the device's sound as a snapshot where the panel's File > History finds it. "
     "Each preset that differs is switched to, written, saved, read back and compared: \"restored, verified\" "
     "or \"differs\" with the values. The device then goes back to the preset that was active and its working "
     "sound, unsaved edits included. Ctrl-C stops it and writes the presets already restored back as they were "
     "(exit 8).\n"
     "  --presets LIST    the user presets to restore, e.g. 7,9-11 or Custom3 (default: all ten)\n"
     "  --yes             write without asking\n"},
    {"export", "Usage: z83ctl export FILE\nWrites the device's state as the panel's XML equaliser file, or as "
               "parametric EQ text when FILE ends in .txt.\n"},
};

// A bad command line: the message names the argument.
struct BadArgument {
    std::string message;
};

std::string lowercase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

// A number as a person types it: "." or "," as the decimal point, whatever the locale.
double parseNumber(std::string_view what, std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw BadArgument{"bad number for " + std::string(what) + ": '" + text + "'"};
    return value;
}

int parseWhole(std::string_view what, std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw BadArgument{"bad number for " + std::string(what) + ": '" + std::string(text) + "'"};
    return value;
}

std::pair<std::string, std::string> keyValue(const std::string& argument) {
    const auto equals = argument.find('=');
    if (equals == std::string::npos || equals == 0)
        throw BadArgument{"expected KEY=VALUE, got '" + argument + "'"};
    return {argument.substr(0, equals), argument.substr(equals + 1)};
}

int presetNumber(const std::string& text) {
    for (std::size_t i = 0; i < kPresetNames.size(); ++i)
        if (lowercase(text) == lowercase(kPresetNames[i]))
            return static_cast<int>(i);
    int number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 0 ||
        number >= static_cast<int>(kPresetNames.size()))
        throw BadArgument{"unknown preset '" + text + "' (0-17 or a name: Jazz, Rock, ..., Custom1-Custom10, OFF)"};
    return number;
}

// ---- commands that write ----

// The bands as the panel holds them: decoded from the host's band list as the panel decodes it.
std::vector<dsp_panel::Peq> panelBands(const DeviceState& state) {
    return dsp_panel::Peq::listFromJson(eqPointsJsonString(state.bands));
}

void sendBand(UiRequests& requests, int index, const dsp_panel::Peq& band) {
    nlohmann::ordered_json request{{"index", index},    {"type", band.type}, {"freq", band.freq},
                                   {"gain", band.gain}, {"q", band.q},       {"s", band.s}};
    requests.sendEqPointJsonToDevice(request.dump());
}

std::string bandLine(int index, const dsp_panel::Peq& band) {
    return "band " + std::to_string(index + 1) + ": " + filterName(static_cast<int>(band.type)) + " " +
           dsp_panel::doubleText(band.freq) + " Hz " + dsp_panel::doubleText(band.gain) + " dB Q " +
           dsp_panel::doubleText(band.q) + "\n";
}

// A command checked against everything but the device, ready to run once it is connected.
using Action = std::function<void(CommandTarget&, std::ostream&)>;

// The values `set band` gives; the others stay as the band has them.
struct BandEdit {
    std::optional<std::int64_t> type;
    std::optional<double> freq, gain, q;
};

Action setBand(const Arguments& args) {
    if (args.size() < 3)
        throw BadArgument{"set band needs a band number (1-31)"};
    const int number = parseWhole("band", args[2]);
    if (number < 1 || number > kBandCount)
        throw BadArgument{"band " + args[2] + " is not 1-31"};
    BandEdit edit;
    for (std::size_t i = 3; i < args.size(); ++i) {
        const auto [key, value] = keyValue(args[i]);
        if (key == "type") {
            const auto name = std::find(kFilterNames.begin(), kFilterNames.end(), lowercase(value));
            if (name == kFilterNames.end())
                throw BadArgument{"unknown type '" + value + "' (peak, lowshelf, highshelf)"};
            edit.type = name - kFilterNames.begin();
        } else if (key == "freq") {
            edit.freq = dsp_panel::snapTypedFrequency(parseNumber(key, value));
        } else if (key == "gain") {
            edit.gain = dsp_panel::snapTypedGain(parseNumber(key, value));
        } else if (key == "q") {
            edit.q = dsp_panel::snapTypedQ(parseNumber(key, value));
        } else {
            throw BadArgument{"unknown band key '" + key + "' (type, freq, gain, q)"};
        }
    }
    return [index = number - 1, edit](CommandTarget& session, std::ostream& out) {
        const auto state = session.state();
        const auto bands = panelBands(state);
        if (bands.size() <= static_cast<std::size_t>(index))
            throw SessionProblem{kDeviceNotAnsweringCode, state.port};
        dsp_panel::Peq band = bands[static_cast<std::size_t>(index)];
        band.type = edit.type.value_or(band.type);
        band.freq = edit.freq.value_or(band.freq);
        band.gain = edit.gain.value_or(band.gain);
        band.q = edit.q.value_or(band.q);
        session.setBand(index, band);
        out << bandLine(index, band);
    };
}

// The volume on the device's 0.5 dB steps from -120 to 0 dB, as the device's own value.
int volumeValue(double db) {
    return static_cast<int>(std::clamp<long>(std::lround((db + 120.0) * 2.0), 0, 240));
}

void printVolume(int value, std::ostream& out) {
    out << "volume: " << dsp_panel::doubleText(ValueTables::getVolume(value)) << " dB\n";
}

Action setVolume(const Arguments& args) {
    if (args.size() != 3)
        throw BadArgument{"set volume needs one value in dB"};
    const int value = volumeValue(parseNumber("volume", args[2]));
    return [value](CommandTarget& session, std::ostream& out) {
        session.setVolume(value);
        printVolume(value, out);
    };
}

Action setBypass(const Arguments& args) {
    if (args.size() != 3 || (args[2] != "on" && args[2] != "off"))
        throw BadArgument{"set bypass needs 'on' or 'off'" + (args.size() > 2 ? ", got '" + args[2] + "'" : "")};
    return [on = args[2] == "on"](CommandTarget& session, std::ostream& out) {
        session.setBypass(on);
        out << "bypass: " << (on ? "on" : "off") << "\n";
    };
}

using dsp_panel::DynamicsParam;
using dsp_panel::DynamicsStage;

// Sends one dynamics value as the panel's provider does: {"type": key, "value": v} to the stage's request.
void sendDynamicsValue(UiRequests& requests, DynamicsStage stage, std::string_view key, double value) {
    static constexpr std::array kSends{&UiRequests::sendDrcdreJsonToDevice, &UiRequests::sendCompressorJsonToDevice,
                                       &UiRequests::sendLimiterJsonToDevice};
    const std::string request = nlohmann::ordered_json{{"type", std::string(key)}, {"value", value}}.dump();
    (requests.*kSends[static_cast<std::size_t>(stage)])(request);
}

// The value the device keeps for a snapped value: the rung of the field's ladder the host's request picks.
double deviceValue(DynamicsStage stage, DynamicsParam param, double value) {
    const float v = static_cast<float>(value);
    switch (param) {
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
    case DynamicsParam::Ratio:
        break;
    }
    return value;
}

Action setDynamics(DynamicsStage stage, const Arguments& args) {
    if (args.size() < 3)
        throw BadArgument{"set " + args[1] + " needs KEY=VALUE"};
    const auto fields = dsp_panel::dynamicsStage(stage).parameters;
    std::vector<std::pair<dsp_panel::DynamicsParameterInfo, double>> writes;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const auto [key, text] = keyValue(args[i]);
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.key == key; });
        if (field == fields.end()) {
            std::string known;
            for (const auto& f : fields)
                known += (known.empty() ? "" : ", ") + std::string(f.key);
            throw BadArgument{"unknown " + args[1] + " key '" + key + "' (" + known + ")"};
        }
        const double typed = parseNumber(key, text);
        writes.emplace_back(*field, field->onRatioLadder
                                        ? dsp_panel::snapTypedRatio(typed)
                                        : dsp_panel::snapTypedDynamics({field->min, field->max}, typed));
    }
    return [stage, writes, what = args[1]](CommandTarget& session, std::ostream& out) {
        for (const auto& [field, value] : writes) {
            session.setDynamics(stage, field.key, value);
            out << what << " " << field.key << ": " << shown(deviceValue(stage, field.param, value), 1)
                << (field.unit.empty() ? "" : " ") << field.unit << "\n";
        }
    };
}

Action setCommand(const Arguments& args) {
    if (args.size() < 2)
        throw BadArgument{"set needs what to set: band, volume, bypass, drcdre, compressor, limiter"};
    const std::string& what = args[1];
    if (what == "band")
        return setBand(args);
    if (what == "volume")
        return setVolume(args);
    if (what == "bypass")
        return setBypass(args);
    // A stage is named as in the equaliser file: drcdre, compressor, limiter.
    for (const DynamicsStage stage : dsp_panel::kDynamicsStages) {
        if (what == dsp_panel::dynamicsStage(stage).fileNode)
            return setDynamics(stage, args);
    }
    throw BadArgument{"unknown setting '" + what + "' (band, volume, bypass, drcdre, compressor, limiter)"};
}

// ---- files ----

// The XML file's values, sent as the panel's controllers send them.
class RequestFileTarget final : public dsp_panel::EqFileTarget {
public:
    explicit RequestFileTarget(UiRequests& requests) : requests_(requests) {}

    void setBypassed(bool bypassed) override {
        requests_.sendEqBypassedJsonToDevice(nlohmann::json{{"eqBypassed", bypassed ? 1 : 0}}.dump());
    }
    void setPeq(const dsp_panel::Peq& band, int index) override { sendBand(requests_, index, band); }
    // The tool does not know the device's slopes; a slope off the ladder in the file reads as the ladder's first.
    double slopeOf(int) const override { return dsp_panel::PeqPostList::eq_s_list().front(); }
    void setDynamics(DynamicsStage stage, DynamicsParam param, double value) override {
        if (const auto* field = dsp_panel::findParameter(dsp_panel::dynamicsStage(stage), param))
            sendDynamicsValue(requests_, stage, field->key, value);
    }

private:
    UiRequests& requests_;
};

// Takes nothing: a file read through it is only checked.
class NoFileTarget final : public dsp_panel::EqFileTarget {
public:
    void setBypassed(bool) override {}
    void setPeq(const dsp_panel::Peq&, int) override {}
    double slopeOf(int) const override { return dsp_panel::PeqPostList::eq_s_list().front(); }
    void setDynamics(dsp_panel::DynamicsStage, dsp_panel::DynamicsParam, double) override {}
};

// The device through z83ctl's own link on the port, with the requests the panel's channel clients send.
class DirectTarget final : public CommandTarget {
public:
    explicit DirectTarget(DeviceSession& session) : session_(session) {}

    std::optional<SessionProblem> connect() override { return session_.connect(); }
    std::optional<SessionProblem> settle() override { return session_.settle(); }
    DeviceState state() const override { return session_.state(); }

    void setBand(int index, const dsp_panel::Peq& band) override { sendBand(session_.requests(), index, band); }
    void setVolume(int value) override {
        session_.requests().sendVolumeJsonToDevice(nlohmann::json{{"volume", value}}.dump());
    }
    void setBypass(bool on) override {
        session_.requests().sendEqBypassedJsonToDevice(nlohmann::json{{"eqBypassed", on ? 1 : 0}}.dump());
    }
    void setDynamics(DynamicsStage stage, std::string_view key, double value) override {
        sendDynamicsValue(session_.requests(), stage, key, value);
    }
    void selectPreset(int preset) override {
        session_.requests().sendPresetsJsonToDevice(nlohmann::json{{"presets", preset}}.dump());
    }
    void savePreset(int preset) override {
        session_.requests().savePresetsJsonToDevice(nlohmann::json{{"presets", preset}}.dump());
    }
    void resetBands() override { session_.requests().sendResetToDevice(); }
    void importXml(const std::string&, const std::string& bytes) override {
        RequestFileTarget target(session_.requests());
        dsp_panel::readEqFile(bytes, target);
    }
    void importText(const std::string&, const std::vector<dsp_panel::Peq>& bands, std::optional<int> volume) override {
        for (std::size_t i = 0; i < bands.size(); ++i)
            sendBand(session_.requests(), static_cast<int>(i), bands[i]);
        if (volume)
            setVolume(*volume);
    }
    DeviceSession* session() override { return &session_; }

private:
    DeviceSession& session_;
};

bool looksLikeXml(std::string_view bytes) {
    const auto start = bytes.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    return start != std::string_view::npos && bytes[start] == '<';
}

std::string parametricFailure(const dsp_panel::parametric_eq::ReadFailure& failure) {
    using dsp_panel::parametric_eq::ReadError;
    switch (failure.error) {
    case ReadError::NotText:
        return "not a text file";
    case ReadError::NoFilters:
        return "no ON filter in the file";
    case ReadError::TooManyFilters:
        return std::to_string(failure.count) + " filters, the device has 31 bands";
    case ReadError::UnsupportedFilter:
        return "line " + std::to_string(failure.line) + ": filter type '" + failure.word + "' is not supported";
    case ReadError::BadNumber:
        return "line " + std::to_string(failure.line) + ": bad number";
    case ReadError::BadValue:
        return "line " + std::to_string(failure.line) + ": value out of range";
    case ReadError::BadLine:
        return "line " + std::to_string(failure.line) + ": not a filter line";
    }
    return "unreadable";
}

struct FileError {
    std::string message;
};

Action importCommand(const Arguments& args) {
    if (args.size() != 2)
        throw BadArgument{"import needs one FILE"};
    std::ifstream file(args[1], std::ios::binary);
    if (!file)
        throw FileError{"cannot read " + args[1]};
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (looksLikeXml(bytes)) {
        // Checked whole before the device is touched: the reader hands values over as it goes.
        NoFileTarget dryRun;
        if (dsp_panel::readEqFile(bytes, dryRun) != dsp_panel::EqFileRead::Ok)
            throw FileError{args[1] + " is not an equaliser file of this device"};
        return [bytes = std::move(bytes), name = args[1]](CommandTarget& session, std::ostream& out) {
            session.importXml(name, bytes);
            out << "imported " << name << "\n";
        };
    }
    auto read = dsp_panel::parametric_eq::readParametricEq(bytes);
    if (const auto* failure = std::get_if<dsp_panel::parametric_eq::ReadFailure>(&read))
        throw FileError{args[1] + ": " + parametricFailure(*failure)};
    return [document = std::get<dsp_panel::parametric_eq::Document>(std::move(read)),
            name = args[1]](CommandTarget& session, std::ostream& out) {
        const auto state = session.state();
        const auto plan = dsp_panel::parametric_eq::planImport(document, panelBands(state), state.volume.value_or(0));
        const std::optional<int> volume =
            plan.newVolume ? std::optional<int>(volumeValue(*plan.newVolume)) : std::nullopt;
        session.importText(name, plan.bands, volume);
        for (std::size_t i = 0; i < plan.bands.size(); ++i)
            out << bandLine(static_cast<int>(i), plan.bands[i]);
        if (volume)
            printVolume(*volume, out);
        out << "largest difference from the file: " << shown(plan.largestDifferenceDb, 2) << " dB\n";
    };
}

std::string targetFailure(const dsp_panel::target_curve::TargetReadFailure& failure) {
    using dsp_panel::target_curve::TargetReadError;
    const std::string line = "line " + std::to_string(failure.line) + ": ";
    switch (failure.error) {
    case TargetReadError::TooLarge:
        return "larger than 8 MiB";
    case TargetReadError::NotText:
        return "not UTF-8 or UTF-16 text";
    case TargetReadError::Empty:
        return "fewer than two points of frequency and gain";
    case TargetReadError::BadNumber:
        return line + "a number cannot be read";
    case TargetReadError::BadValue:
        return line + "a frequency or gain is out of range";
    case TargetReadError::ColumnCount:
        return line + "not as many fields as the first row";
    case TargetReadError::NotIncreasing:
        return line + "the frequency is not above the one before it";
    }
    return "unreadable";
}

// A fit worked out before the device is touched: the bands on the device's ladders and what it did.
struct FitPlan {
    std::vector<dsp_panel::Peq> fitted;
    std::vector<std::string> summary;
    bool apply = false;
};

std::string readWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw FileError{"cannot read " + path};
    return {(std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()};
}

dsp_panel::target_curve::TargetTable readTable(const std::string& path) {
    auto read = dsp_panel::target_curve::readTargetFile(readWhole(path));
    if (const auto* failure = std::get_if<dsp_panel::target_curve::TargetReadFailure>(&read))
        throw FileError{path + ": " + targetFailure(*failure)};
    return std::get<dsp_panel::target_curve::TargetTable>(std::move(read));
}

FitPlan planFit(const Arguments& args) {
    namespace fit = dsp_panel::target_fit;
    std::string path, targetPath;
    FitPlan plan;
    fit::FitOptions options;
    fit::CorrectionOptions correction;
    std::optional<std::size_t> column;
    bool measurement = false, asTarget = false, correctionControl = false;
    const auto valueOf = [&](std::size_t& i, const char* what) -> const std::string& {
        if (i + 1 == args.size())
            throw BadArgument{args[i] + " needs " + what};
        return args[++i];
    };
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--apply") {
            plan.apply = true;
        } else if (arg == "--measurement") {
            measurement = true;
        } else if (arg == "--as-target") {
            asTarget = true;
        } else if (arg == "--cut-only") {
            correction.cutOnly = correctionControl = true;
        } else if (arg == "--target") {
            targetPath = valueOf(i, "a FILE");
        } else if (arg == "--bass" || arg == "--tilt" || arg == "--max-boost") {
            const double value = parseNumber(arg, valueOf(i, "a number"));
            const auto [low, high] = arg == "--bass"   ? std::pair{-12.0, 12.0}
                                     : arg == "--tilt" ? std::pair{-3.0, 3.0}
                                                       : std::pair{0.0, 12.0};
            if (value < low || value > high)
                throw BadArgument{arg + " " + args[i] + " is not from " + shown(low, 1) + " to " + shown(high, 1)};
            (arg == "--bass"   ? correction.bassDb
             : arg == "--tilt" ? correction.tiltDbPerOctave
                               : correction.maxBoostDb) = value;
            correctionControl = true;
        } else if (arg == "--bands" || arg == "--column") {
            const std::string& text = valueOf(i, "a number");
            int value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            const int most = arg == "--bands" ? fit::kMaxBands : 1000;
            if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > most)
                throw BadArgument{arg + " '" + text + "' is not a number from 1 to " + std::to_string(most)};
            if (arg == "--bands")
                options.bands = value;
            else
                column = static_cast<std::size_t>(value - 1);
        } else if (path.empty()) {
            path = arg;
        } else {
            throw BadArgument{"fit takes one FILE, '" + arg + "' is one too many"};
        }
    }
    if (path.empty())
        throw BadArgument{"fit needs a FILE"};
    measurement = measurement || !targetPath.empty();
    if (asTarget && measurement)
        throw BadArgument{"--as-target excludes --measurement and --target"};
    if (asTarget && correctionControl)
        throw BadArgument{"--bass, --tilt, --max-boost and --cut-only shape a measurement's correction, not a target"};
    const auto table = readTable(path);
    if (column && *column >= table.columns.size())
        throw BadArgument{"--column " + std::to_string(*column + 1) + ": the file has " +
                          std::to_string(table.columns.size()) + " gain column(s)"};
    const std::size_t chosen = column.value_or(table.preselected);
    const auto curve = dsp_panel::target_curve::curveOf(table, chosen);
    const std::string name = chosen < table.names.size() ? table.names[chosen] : "";
    const fit::Detection detection = fit::detect(curve, name);
    if (detection.measurement() && !measurement && !asTarget)
        throw BadArgument{"the table is at " + fit::levelText(detection.level) +
                          (detection.namedSpl ? " and its column is named '" + name + "'" : "") +
                          ": a measurement? use --measurement, or --target FILE (--as-target fits it as it is)"};
    if (!measurement && correctionControl)
        throw BadArgument{"--bass, --tilt, --max-boost and --cut-only need a measurement (--measurement or --target)"};
    if (measurement) {
        if (!targetPath.empty())
            correction.target = dsp_panel::target_curve::curveOf(readTable(targetPath), 0);
        const fit::Correction corrected = fit::correctionFor(curve, correction);
        options.maxBoostDb = corrected.limitDb;
        const auto result = fit::fitTarget(corrected.curve, options);
        plan.fitted = result.bands;
        plan.summary = fit::summaryLines(fit::reportOf(result, detection, corrected, !targetPath.empty()));
    } else {
        const auto result = fit::fitTarget(curve, options);
        plan.fitted = result.bands;
        plan.summary = fit::summaryLines(fit::reportOf(result));
    }
    return plan;
}

void printFit(const FitPlan& plan, std::ostream& out) {
    for (std::size_t i = 0; i < plan.fitted.size(); ++i)
        out << bandLine(static_cast<int>(i), plan.fitted[i]);
    for (const auto& line : plan.summary)
        out << line << "\n";
}

Action applyFit(FitPlan plan) {
    return [plan = std::move(plan)](CommandTarget& session, std::ostream&) {
        const auto bands = dsp_panel::target_fit::bandsAfterFit(plan.fitted, panelBands(session.state()));
        for (std::size_t i = 0; i < bands.size(); ++i)
            session.setBand(static_cast<int>(i), bands[i]);
    };
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && lowercase(text.substr(text.size() - suffix.size())) == suffix;
}

// Keeps the device's sound as the panel's snapshot "before restore of FILE", in the panel's snapshot folder,
// so File > History can bring it back. The panel prunes the folder on its next snapshot.
void keepSnapshotBeforeRestore(const DeviceState& state, const std::string& backupPath, std::ostream& out) {
    namespace snapshots = dsp_panel::sound_snapshot;
    snapshots::Snapshot snapshot;
    snapshot.date = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    snapshot.trigger = snapshots::Trigger::BeforeRestore;
    snapshot.preset = state.preset.value_or(-1);
    snapshot.subject = std::filesystem::path(backupPath).filename().string();
    snapshot.sound.bands = panelBands(state);
    snapshot.sound.bypassed = state.bypassed.value_or(false);
    snapshot.sound.volume = state.volume.value_or(0);
    snapshot.sound.drcdre = dsp_panel::DRCDRCModel::fromJson(state.drcdre.toJsonString());
    snapshot.sound.compressor = dsp_panel::CompressorModel::fromJson(state.compressor.toJsonString());
    snapshot.sound.limiter = dsp_panel::LimiterModel::fromJson(state.limiter.toJsonString());
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
                      settings::organisation() + QLatin1Char('/') + settings::application() + QLatin1Char('/') +
                      QString::fromUtf8(snapshots::kFolderName));
    const QString filePath = folder.filePath(QString::fromStdString(snapshots::fileNameFor(snapshot)));
    const std::string text = snapshots::writeSnapshot(snapshot);
    QSaveFile file(filePath);
    if (!folder.mkpath(QStringLiteral(".")) || !file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) || !file.commit())
        throw FileError{"cannot keep a snapshot of the device in " + folder.path().toStdString() + "; nothing written"};
    out << "kept the device's sound as a snapshot: " << filePath.toStdString() << "\n";
}

void exportTo(const std::string& path, CommandTarget& session, std::ostream& out) {
    const auto state = session.state();
    const std::vector<dsp_panel::Peq> bands = panelBands(state);
    std::string text;
    if (endsWith(path, ".txt")) {
        text = dsp_panel::parametric_eq::writeParametricEq(bands);
    } else {
        dsp_panel::EqFileSnapshot snapshot;
        snapshot.preset = state.preset.value_or(-1);
        snapshot.bypassed = state.bypassed.value_or(false);
        snapshot.bands = bands;
        snapshot.volume = state.volume.value_or(0);
        snapshot.drcdre = dsp_panel::DRCDRCModel::fromJson(state.drcdre.toJsonString());
        snapshot.compressor = dsp_panel::CompressorModel::fromJson(state.compressor.toJsonString());
        snapshot.limiter = dsp_panel::LimiterModel::fromJson(state.limiter.toJsonString());
        text = dsp_panel::writeEqFile(snapshot);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file || !(file << text) || !file.flush())
        throw FileError{"cannot write " + path};
    out << "exported " << path << "\n";
}

Action exportCommand(const Arguments& args) {
    if (args.size() != 2)
        throw BadArgument{"export needs one FILE"};
    return [path = args[1]](CommandTarget& session, std::ostream& out) { exportTo(path, session, out); };
}

// ---- backup and restore ----

namespace backup = dsp_panel::device_backup;

// A command that ends short of success for a reason of its own.

// Set by Ctrl-C (and SIGTERM) while a backup or restore runs: the transfer stops at its next step and
// puts the device back, instead of the process ending with the device on another preset.
// Backup and restore switch presets and read them back on a link of their own: through the panel they
// would fight it over the device, so they need the port the panel holds.
DeviceSession& portOf(CommandTarget& target, const std::string& command) {
    if (DeviceSession* session = target.session())
        return *session;
    throw CommandFailure{kExitPortBusy, command + " needs the port, and the panel holds it: quit the panel first"};
}

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void onInterrupt(int) {
    interrupted = true;
}

class InterruptGuard {
public:
    InterruptGuard() {
        interrupted = false;
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        // No SA_RESTART: a question waiting for its answer ends at once.
        action.sa_flags = 0;
        sigaction(SIGINT, &action, &previousInt_);
        sigaction(SIGTERM, &action, &previousTerm_);
    }
    ~InterruptGuard() {
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
    }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

// What the transfer is doing, on standard error when a person watches it.
backup::TransferHooks transferHooks() {
    backup::TransferHooks hooks;
    hooks.cancelled = [] { return interrupted.load(); };
    if (isatty(STDERR_FILENO)) {
        hooks.progress = [](const backup::Progress& progress) {
            static constexpr std::array<const char*, 4> verbs{"reading", "writing", "writing back", "back to"};
            if (progress.done < progress.total)
                std::cerr << verbs[static_cast<std::size_t>(progress.step)] << " preset " << presetText(progress.preset)
                          << "\n";
        };
    }
    return hooks;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts)
        text += (text.empty() ? "" : "; ") + part;
    return text;
}

// The end of every transfer: the device where it was, or what differs.
void reportPutBack(const backup::PutBack& putBack, int preset, std::ostream& out) {
    if (!putBack.asItWas)
        throw CommandFailure{kExitDiffers, "the device did not end as it started: " + joined(putBack.differences)};
    out << "back on preset " << presetText(preset) << " with its working sound, as before\n";
}

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

Action backupCommand(const Arguments& args) {
    if (args.size() != 2)
        throw BadArgument{"backup needs one FILE"};
    // Opened before the device is touched: a folder that cannot take the file fails first.
    auto file = std::make_shared<QSaveFile>(QString::fromStdString(args[1]));
    if (!file->open(QIODevice::WriteOnly))
        throw FileError{"cannot write " + args[1]};
    return [file, path = args[1]](CommandTarget& target, std::ostream& out) {
        DeviceSession& session = portOf(target, "backup");
        InterruptGuard guard;
        LinkPresetDevice device(session, true);
        backup::BackupResult result = backup::PresetTransfer(device, transferHooks()).backup();
        if (result.ending == backup::Ending::Cancelled) {
            file->cancelWriting();
            reportPutBack(result.putBack, result.backup.activePreset, out);
            throw CommandFailure{kExitCancelled, "backup cancelled: no file written"};
        }
        if (result.ending == backup::Ending::Refused) {
            file->cancelWriting();
            reportPutBack(result.putBack, result.backup.activePreset, out);
            throw CommandFailure{kExitDiffers, result.refusal + "; no file written"};
        }
        result.backup.date = utcNow();
        const std::string text = backup::writeBackup(result.backup);
        if (file->write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
            !file->commit())
            throw FileError{"cannot write " + path};
        out << "saved presets 7-16 (Custom1-Custom10) to " << path << "\n";
        reportPutBack(result.putBack, result.backup.activePreset, out);
    };
}

// "7,9-11,Custom10": user presets by number, range or name, in order, each once.
std::vector<int> userPresetList(const std::string& text) {
    std::vector<int> chosen;
    const auto add = [&](int preset, const std::string& item) {
        if (!backup::isUserPreset(preset))
            throw BadArgument{"--presets: '" + item + "' is not a user preset (7-16, Custom1-Custom10)"};
        if (std::find(chosen.begin(), chosen.end(), preset) == chosen.end())
            chosen.push_back(preset);
    };
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        start = comma + 1;
        if (item.empty())
            throw BadArgument{"--presets: an empty item in '" + text + "'"};
        const auto dash = item.find('-');
        int first = 0, last = 0;
        const auto whole = [](std::string_view part, int& value) {
            const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
            return !part.empty() && error == std::errc() && end == part.data() + part.size();
        };
        if (dash != std::string::npos && whole(std::string_view(item).substr(0, dash), first) &&
            whole(std::string_view(item).substr(dash + 1), last)) {
            if (first > last)
                throw BadArgument{"--presets: '" + item + "' runs backwards"};
            for (int preset = first; preset <= last; ++preset)
                add(preset, item);
        } else {
            add(presetNumber(item), item);
        }
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

std::string readLimited(const std::string& path, std::size_t limit) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw FileError{"cannot read " + path};
    std::string bytes(limit + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

std::string changeText(const backup::PresetChange& change) {
    std::string text = "preset " + presetText(change.preset) + ": " + std::to_string(change.bands) +
                       (change.bands == 1 ? " band differs" : " bands differ");
    if (change.bypass)
        text += ", bypass";
    if (change.dynamics > 0)
        text +=
            ", " + std::to_string(change.dynamics) + (change.dynamics == 1 ? " dynamics value" : " dynamics values");
    return text;
}

std::string outcomeText(const backup::PresetOutcome& outcome, const char* done) {
    using Status = backup::PresetOutcome::Status;
    const std::string preset = "preset " + presetText(outcome.preset) + ": ";
    switch (outcome.status) {
    case Status::Unchanged:
        return preset + "already as in the backup";
    case Status::Verified:
        return preset + done + ", verified";
    case Status::Differs:
        return preset + done + ", differs: " + joined(outcome.differences);
    }
    return preset;
}

bool isYes(std::string answer) {
    answer.erase(0, answer.find_first_not_of(" \t\r"));
    answer.erase(answer.find_last_not_of(" \t\r") + 1);
    answer = lowercase(answer);
    return answer == "y" || answer == "yes";
}

Action restoreCommand(const Arguments& args, const Console& console) {
    std::string path;
    std::vector<int> chosen;
    bool yes = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--yes") {
            yes = true;
        } else if (args[i] == "--presets") {
            if (i + 1 == args.size())
                throw BadArgument{"--presets needs a LIST, e.g. 7,9-11"};
            chosen = userPresetList(args[++i]);
        } else if (args[i].starts_with("-")) {
            throw BadArgument{"unknown restore option '" + args[i] + "'"};
        } else if (path.empty()) {
            path = args[i];
        } else {
            throw BadArgument{"restore takes one FILE, '" + args[i] + "' is one too many"};
        }
    }
    if (path.empty())
        throw BadArgument{"restore needs a FILE"};
    if (!yes && !console.interactive)
        throw BadArgument{"restore asks before it writes, and standard input is not a terminal: add --yes"};
    if (chosen.empty()) {
        for (int preset = backup::kFirstUserPreset; preset <= backup::kLastUserPreset; ++preset)
            chosen.push_back(preset);
    }
    auto read = backup::readBackup(readLimited(path, backup::kMaxFileBytes));
    if (const auto* failure = std::get_if<backup::ReadFailure>(&read))
        throw FileError{path + ": " + backup::failureText(*failure)};
    return [file = std::get<backup::Backup>(std::move(read)), chosen, yes, console, path](CommandTarget& target,
                                                                                          std::ostream& out) {
        DeviceSession& session = portOf(target, "restore");
        InterruptGuard guard;
        // The device as the command found it, kept before anything is written.
        const DeviceState found = session.state();
        out << "backup " << path << " of " << file.date << "\n";
        const backup::ConfirmChanges confirm = [&](const std::vector<backup::PresetChange>& changes) {
            out << "will change:\n";
            for (const auto& change : changes)
                out << "  " << changeText(change) << "\n";
            bool go = yes;
            if (!go) {
                out << "write these presets to the device? [y/N] " << std::flush;
                const auto answer = console.readLine();
                go = answer && !interrupted && isYes(*answer);
            }
            if (go)
                keepSnapshotBeforeRestore(found, path, out);
            return go;
        };
        LinkPresetDevice device(session, true);
        const auto result = backup::PresetTransfer(device, transferHooks()).restore(file, chosen, confirm);
        if (result.ending == backup::Ending::Done && result.changes.empty())
            out << "every chosen preset is already as in the backup\n";
        for (const auto& outcome : result.presets) {
            if (outcome.status != backup::PresetOutcome::Status::Unchanged || result.ending == backup::Ending::Done)
                out << outcomeText(outcome, "restored") << "\n";
        }
        for (const auto& outcome : result.rolledBack)
            out << outcomeText(outcome, "written back as it was") << "\n";
        const int active = session.state().preset.value_or(-1);
        reportPutBack(result.putBack, active, out);
        if (result.ending == backup::Ending::Declined)
            throw CommandFailure{kExitCancelled, "nothing written"};
        if (result.ending == backup::Ending::Cancelled)
            throw CommandFailure{kExitCancelled, result.rolledBack.empty()
                                                     ? "restore cancelled before any preset was written"
                                                     : "restore cancelled: the presets restored so far were written "
                                                       "back as they were"};
        const auto differs = std::count_if(result.presets.begin(), result.presets.end(), [](const auto& outcome) {
            return outcome.status == backup::PresetOutcome::Status::Differs;
        });
        if (differs > 0)
            throw CommandFailure{kExitDiffers,
                                 std::to_string(differs) + " preset(s) read back differently from the backup"};
    };
}

// ---- running ----

int exitCodeOf(const SessionProblem& problem, std::string& message) {
    const std::string on = problem.port.empty() ? "" : " (" + problem.port + ")";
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
    case kPresetNotSwitched:
        message = "the device did not switch to the preset asked for" + on;
        return kExitNotAnswering;
    case kPortErrorCodeBase + QSerialPort::DeviceNotFoundError:
        message = "no such port" + on;
        return kExitNoDevice;
    default:
        message = "port error " + std::to_string(problem.code) + on;
        return kExitFailed;
    }
}

struct CommandLine {
    std::string port;
    bool simulator = false;
    bool verbose = false;
    bool direct = false;
    Arguments command;
};

CommandLine parseCommandLine(const Arguments& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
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
        } else if (argument.starts_with("-") && argument != "-h" && argument != "--help") {
            throw BadArgument{"unknown option '" + argument + "'"};
        } else {
            line.command.push_back(argument);
        }
    }
    if (line.simulator && !line.port.empty())
        throw BadArgument{"--simulator and --port exclude each other"};
    return line;
}

Action statusCommand(const Arguments& args) {
    if (args.size() != 1)
        throw BadArgument{"unexpected argument '" + args[1] + "'"};
    return [](CommandTarget& session, std::ostream& out) { printStatus(session.state(), out); };
}

Action dumpCommand(const Arguments& args) {
    if (args.size() == 2 && args[1] == "--json")
        return [](CommandTarget& session, std::ostream& out) { printJson(session.state(), out); };
    if (args.size() != 1)
        throw BadArgument{"unexpected argument '" + args[1] + "'"};
    return [](CommandTarget& session, std::ostream& out) { printTable(session.state(), out); };
}

Action presetCommand(const Arguments& args) {
    if (args.size() != 2)
        throw BadArgument{"preset needs one N or NAME"};
    const int preset = presetNumber(args[1]);
    return [preset](CommandTarget& session, std::ostream&) { session.selectPreset(preset); };
}

// After the preset's write and downloads were confirmed: the device sends the preset's bands and
// dynamics again, not its number.
Action presetReport(const Arguments& args) {
    return [preset = presetNumber(args[1])](CommandTarget& session, std::ostream& out) {
        auto state = session.state();
        state.preset = preset;
        printTable(state, out);
    };
}

Action savePresetCommand(const Arguments& args) {
    if (args.size() != 2)
        throw BadArgument{"save-preset needs one N or NAME"};
    const int preset = presetNumber(args[1]);
    if (preset < kFirstUserPreset || preset > kLastUserPreset)
        throw BadArgument{"preset '" + args[1] + "' is not a user preset (Custom1-Custom10, 7-16)"};
    return [preset](CommandTarget& session, std::ostream& out) {
        session.savePreset(preset);
        out << "saved to preset " << presetText(preset) << "\n";
    };
}

Action resetCommand(const Arguments& args) {
    if (args.size() != 1)
        throw BadArgument{"unexpected argument '" + args[1] + "'"};
    return [](CommandTarget& session, std::ostream& out) {
        session.resetBands();
        out << "every band flat\n";
    };
}

using CommandParser = Action (*)(const Arguments&);

}  // namespace

int run(const Arguments& arguments, std::ostream& out, std::ostream& err) {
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
    const Arguments& command = line.command;
    if (command.empty() || command[0] == "-h" || command[0] == "--help" || command[0] == "help") {
        out << kProgramHelp;
        return command.empty() ? kExitBadArgument : kExitOk;
    }
    const std::string& name = command[0];
    static const std::map<std::string, CommandParser, std::less<>> kCommands{
        {"status", statusCommand},
        {"dump", dumpCommand},
        {"set", setCommand},
        {"preset", presetCommand},
        {"save-preset", savePresetCommand},
        {"reset", resetCommand},
        {"import", importCommand},
        {"export", exportCommand},
        {"fit", nullptr},
        {"backup", backupCommand},
        {"restore", nullptr},
        {"library", nullptr},
    };
    const auto parser = kCommands.find(name);
    if (parser == kCommands.end()) {
        err << "z83ctl: unknown command '" << name << "' (see z83ctl --help)\n";
        return kExitBadArgument;
    }
    if (std::find_if(command.begin() + 1, command.end(), [](const auto& a) { return a == "--help" || a == "-h"; }) !=
        command.end()) {
        out << (name == "library" ? kLibraryHelp : kCommandHelp.at(name));
        return kExitOk;
    }
    if (name == "library")
        return runLibraryCommand(command, out, err);
    // The link's log and the file code's debug lines are for --verbose only: standard output
    // carries the command's result.
    const auto logged = [verbose = line.verbose, &err](std::string_view text) {
        if (verbose)
            err << text << "\n";
    };
    setLogSink([logged](LogTopic, std::string_view text) { logged(text); });
    dsp_panel::setDebugLogSink(logged);
    // Everything that can be checked without the device is checked before it is touched.
    Action action;
    Action afterSettling;
    try {
        if (name == "fit") {
            FitPlan plan = planFit(command);
            printFit(plan, out);
            if (!plan.apply)
                return kExitOk;  // a fit alone needs no device
            action = applyFit(std::move(plan));
        } else if (name == "restore") {
            action = restoreCommand(command, console);
        } else {
            action = parser->second(command);
        }
        if (name == "preset")
            afterSettling = presetReport(command);
    } catch (const BadArgument& bad) {
        err << "z83ctl: " << bad.message << "\n";
        return kExitBadArgument;
    } catch (const FileError& failure) {
        err << "z83ctl: " << failure.message << "\n";
        return kExitFileError;
    }

    std::unique_ptr<sim::Simulator> simulator;
    SerialModelOptions options;
    if (line.simulator) {
        // As in Tarn_DSP: answers in USB-sized chunks at the device's line rate.
        sim::SimulatorOptions simulatorOptions;
        simulatorOptions.chunkSizes = {64};
        simulatorOptions.baudRate = kDeviceBaudRate;
        simulator = std::make_unique<sim::Simulator>(simulatorOptions);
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
    if (!line.direct && !line.simulator)
        panelPort = BusTarget::runningPanelPort(QDBusConnection::sessionBus());
    const bool throughPanel = panelPort && (options.explicitPortPath.empty() || options.explicitPortPath == *panelPort);
    int code = kExitOk;
    {
        std::unique_ptr<DeviceSession> session;
        std::unique_ptr<CommandTarget> target;
        if (throughPanel) {
            target = std::make_unique<BusTarget>(QDBusConnection::sessionBus(), kPatience);
        } else {
            session = std::make_unique<DeviceSession>(std::make_shared<QtSerialPortFactory>(), options, kPatience);
            target = std::make_unique<DirectTarget>(*session);
        }
        std::string message;
        std::optional<SessionProblem> problem = target->connect();
        try {
            if (!problem) {
                action(*target, out);
                problem = target->settle();
            }
            if (!problem && afterSettling)
                afterSettling(*target, out);
        } catch (const SessionProblem& thrown) {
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
        if (session)
            session->disconnect();
        if (!message.empty())
            err << "z83ctl: " << message << "\n";
    }
    setLogSink({});
    dsp_panel::setDebugLogSink({});
    return code;
}

}  // namespace z83::cli
