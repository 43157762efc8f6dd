/*
 * Answers the host's "remote/..." calls by driving the same controllers as the panel's widgets,
 * and reports changes back. handle() finds the call in a table, parses its JSON text and runs the
 * entry; an entry that cannot proceed throws a Refusal, which becomes an error answer. A
 * measurement takes its own path because its answer comes later. In the other direction, each
 * watched controller triggers reportChanges(), which compares the present state with seen_ and
 * sends only the differences. seen_ stays empty until the first call is handled, and until then
 * nothing is reported.
 */
#include "ui/main/RemoteControl.h"

#include "ui/measure/MeasureWindow.h"

#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "device/DeviceFacts.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/Controllers.h"
#include "ui/controller/DeviceStatusController.h"
#include "ui/controller/DynamicsController.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/controller/VolumeController.h"
#include "ui/eqtext/ParametricEqWriter.h"
#include "ui/model/DynamicsStage.h"
#include "ui/peq_page/EqFileImport.h"
#include "ui/util/EqFileWriter.h"
#include "ui/util/FileUtil.h"
#include "ui/util/PanelSnap.h"

namespace dsp_panel {

namespace {

using Json = nlohmann::json;

constexpr const char* kPrefix = "remote/";
constexpr const char* kChangedMethod = "remote/changed";
using z83::device::kBandCount;
using z83::device::kFirstUserPreset;
using z83::device::kLastUserPreset;
using z83::device::kPresetCount;
// The band types a band may be given, by the names z83ctl and the bus use.
constexpr std::array<std::string_view, 3> kTypeNames{"peak", "lowshelf", "highshelf"};

// A refused call: the bus's error name (the last part) and the reason.
struct Refusal {
    // Only the pointer is kept, so the name must outlive the throw; the throwers pass
    // RemoteControl's constants.
    const char* name;
    std::string message;
};

// nlohmann reads a braced list of pairs that start with a string as an object, so this is
// {"ok":true} and not an array.
Json okAnswer() {
    return Json{{"ok", true}};
}

// The argument's member `key` as a number; a refusal when it is missing, no number or not finite.
double numberOf(const Json& argument, const char* key) {
    // Expects an object, which handle() has checked before any entry runs. Whole numbers pass too.
    const auto it = argument.find(key);
    if (it == argument.end() || !it->is_number() || !std::isfinite(it->get<double>()))
        throw Refusal{RemoteControl::kInvalidArgument, std::string(key) + " needs a finite number"};
    return it->get<double>();
}

// Both bounds are included, and a number written with a point, such as 3.0, is refused. The range
// is tested on 64 bits before narrowing: 4294967297 would otherwise wrap to 1 and pass as band 1.
int wholeOf(const Json& argument, const char* key, int low, int high) {
    const auto it = argument.find(key);
    if (it == argument.end() || !it->is_number_integer() || it->get<std::int64_t>() < low ||
        it->get<std::int64_t>() > high)
        throw Refusal{RemoteControl::kInvalidArgument,
                      std::string(key) + " is not " + std::to_string(low) + "-" + std::to_string(high)};
    return it->get<int>();
}

// Checks only that the member is a text; whether it names a known stage, key or file is left to
// the caller.
std::string textOf(const Json& argument, const char* key) {
    const auto it = argument.find(key);
    if (it == argument.end() || !it->is_string())
        throw Refusal{RemoteControl::kInvalidArgument, std::string(key) + " needs a text"};
    return it->get<std::string>();
}

// The type goes out as its number, while "remote/band" takes it by name. "s" is reported here but
// is not among the members that "remote/band" changes.
Json bandJson(const Peq& band) {
    return Json{{"type", band.type}, {"freq", band.freq}, {"gain", band.gain}, {"q", band.q}, {"s", band.s}};
}

// The member names are the stage's own field keys, the same ones "remote/dynamics" looks up.
// Starting from an object keeps a stage without parameters as {} instead of null.
Json dynamicsJson(const DynamicsStageController& stage) {
    Json values = Json::object();
    for (const auto& field : stage.stage().parameters)
        values[std::string(field.key)] = stage.value(field.param);
    return values;
}

// Picks the export format, and "EQ.TXT" counts as well. Imports go by the file's content instead.
bool endsWithTxt(const QString& path) {
    return path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive);
}

}  // namespace

// The controllers fetched here with get() have to be in the registry already. EditHistory is
// looked up with find() since the panel can run without one, and the code below tests it for null
// each time.
RemoteControl::RemoteControl(ControllerRegistry& registry, channel::BinaryMessenger& messenger, QObject* parent)
    : QObject(parent), registry_(registry), channel_(messenger, "dsp/channel") {
    const auto watch = [this](BaseController& controller) {
        // The same callback serves every controller: a notification says only that something
        // moved, and reportChanges() works out what.
        subscriptions_.push_back(controller.listen([this] { reportChanges(); }));
    };
    watch(registry_.get<PeqController>());
    watch(registry_.get<VolumeController>());
    watch(registry_.get<PresetsController>());
    watch(registry_.get<DeviceStatusController>());
    for (const DynamicsStage stage : kDynamicsStages)
        watch(dynamicsController(registry_, stage));
    if (auto* history = registry_.find<EditHistory>())
        watch(*history);
}

// The change report shares the prefix but travels from the panel to the host, so it is not
// accepted as a call.
bool RemoteControl::handles(const std::string& method) {
    return method.starts_with(kPrefix) && method != kChangedMethod;
}

// Reads the controllers afresh and does not use seen_. Without an EditHistory, "loading",
// "canUndo" and "canRedo" are false. The bands are listed in order, so the first element is the
// one "remote/band" calls 1.
std::string RemoteControl::stateJson() const {
    const auto& peq = registry_.get<PeqController>();
    const auto* history = registry_.find<EditHistory>();
    Json bands = Json::array();
    for (const Peq& band : peq.bands())
        bands.push_back(bandJson(band));
    Json state{
        {"status", registry_.get<DeviceStatusController>().record().deviceStatus},
        {"loading", history && history->gate().isLoading()},
        {"bypassed", peq.isBypassed()},
        // The bus has always carried the preset as a JSON number with a point ("preset": 7.0).
        {"preset", static_cast<double>(registry_.get<PresetsController>().record().presets)},
        {"volume", registry_.get<VolumeController>().record().volume},
        {"canUndo", history && history->canUndo()},
        {"canRedo", history && history->canRedo()},
        {"bands", std::move(bands)},
    };
    // Each stage sits at the top level under its fileNode, the text that "remote/dynamics" expects
    // as "stage".
    for (const DynamicsStage stage : kDynamicsStages)
        state[std::string(dynamicsStage(stage).fileNode)] = dynamicsJson(dynamicsController(registry_, stage));
    return state.dump();
}

// Replies exactly once for each call except "remote/measure", which measure() answers. On the
// first call the baseline in seen_ is taken before the entry runs, so changes made by that very
// call are already reported.
void RemoteControl::handle(const channel::MethodCall& call, const channel::MethodChannel::Reply& reply) {
    auto& peq = registry_.get<PeqController>();
    auto* history = registry_.find<EditHistory>();
    // An edit is refused as a click is, but the caller hears why instead of the status line.
    const auto mayEdit = [history] {
        // Without a history there is no gate to ask, and edits go through.
        if (!history)
            return;
        switch (history->gate().closedBecause()) {
        case EditGate::Reason::noLink:
            throw Refusal{kNotConnected, "the panel has no link to the device"};
        case EditGate::Reason::loading:
            throw Refusal{kLoading, "the device's state is being downloaded"};
        // A backup or restore ends like a download does: the caller may wait for it the same way.
        case EditGate::Reason::transfer:
            throw Refusal{kLoading, "the panel is backing up or restoring the device"};
        case EditGate::Reason::none:
            break;
        }
    };
    // The group lasts as long as the returned pointer, so the caller must hold it in a named
    // variable. A discarded result would be destroyed at the end of its statement, before the edit
    // is made.
    const auto group = [history](EditLabel::Kind kind) {
        return std::make_unique<EditGroup>(history, EditLabel{kind});
    };
    using Handler = std::function<Json(const Json&)>;
    // Built anew on each call because the entries capture this call's locals by reference; the
    // table must not outlive handle().
    const std::map<std::string, Handler, std::less<>> handlers{
        {"remote/state",
         [&](const Json&) {
             // Until the device's settings are in, the panel's are not the device's.
             if (history && history->gate().closedBecause() == EditGate::Reason::loading)
                 throw Refusal{kLoading, "the device's settings are being read"};
             return Json{{"ok", true}, {"state", Json::parse(stateJson())}};
         }},
        {"remote/band",
         [&](const Json& argument) {
             // A wrong band number is refused before the gate is asked, so the caller hears of it
             // even while edits are closed.
             const int number = wholeOf(argument, "band", 1, kBandCount);
             mayEdit();
             const auto bands = peq.bands();
             if (bands.size() < static_cast<std::size_t>(number))
                 throw Refusal{kLoading, "the device has not sent its bands yet"};
             // Works on a copy and changes only the members given, so {"band":3,"gain":-2} keeps
             // type, frequency and Q. A bad later member throws before setPeq(), and the band then
             // stays entirely as it was.
             Peq band = bands[static_cast<std::size_t>(number - 1)];
             if (argument.contains("type")) {
                 const std::string name = textOf(argument, "type");
                 const auto it = std::find(kTypeNames.begin(), kTypeNames.end(), name);
                 if (it == kTypeNames.end())
                     throw Refusal{kInvalidArgument, "unknown type '" + name + "' (peak, lowshelf, highshelf)"};
                 // The position in kTypeNames is the stored type, e.g. "highshelf" gives 2, so the
                 // order of that array must not change.
                 band.type = it - kTypeNames.begin();
             }
             if (argument.contains("freq"))
                 band.freq = snapTypedFrequency(numberOf(argument, "freq"));
             if (argument.contains("gain"))
                 band.gain = snapTypedGain(numberOf(argument, "gain"));
             if (argument.contains("q"))
                 band.q = snapTypedQ(numberOf(argument, "q"));
             const auto step = group(EditLabel::Kind::band);
             peq.setPeq(band, number - 1);
             return okAnswer();
         }},
        {"remote/volume",
         [&](const Json& argument) {
             // Snapped as a typed value is, so the volume set can differ slightly from the one
             // sent.
             const double db = snapTypedVolume(numberOf(argument, "volume"));
             mayEdit();
             registry_.get<VolumeController>().setVolume(db);
             return okAnswer();
         }},
        {"remote/bypass",
         [&](const Json& argument) {
             // Only a JSON boolean will do; 1 or "true" is refused.
             const auto on = argument.find("on");
             if (on == argument.end() || !on->is_boolean())
                 throw Refusal{kInvalidArgument, "on needs true or false"};
             mayEdit();
             peq.setBypassed(on->get<bool>());
             return okAnswer();
         }},
        {"remote/dynamics",
         [&](const Json& argument) {
             const std::string stageName = textOf(argument, "stage");
             const std::string key = textOf(argument, "key");
             // The stage has to be found first, as its parameter list decides which keys are
             // valid.
             const auto stage = std::find_if(kDynamicsStages.begin(), kDynamicsStages.end(),
                                             [&](DynamicsStage s) { return dynamicsStage(s).fileNode == stageName; });
             if (stage == kDynamicsStages.end())
                 throw Refusal{kInvalidArgument, "unknown stage '" + stageName + "' (drcdre, compressor, limiter)"};
             const auto fields = dynamicsStage(*stage).parameters;
             const auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.key == key; });
             // The refusal lists the keys this stage does have, joined by commas, with none before
             // the first.
             if (field == fields.end()) {
                 std::string known;
                 for (const auto& f : fields)
                     known += (known.empty() ? "" : ", ") + std::string(f.key);
                 throw Refusal{kInvalidArgument, "unknown " + stageName + " key '" + key + "' (" + known + ")"};
             }
             const double typed = numberOf(argument, "value");
             mayEdit();
             // Parameters on the ratio ladder are snapped to it; the others are snapped with their
             // own minimum and maximum.
             dynamicsController(registry_, *stage)
                 .set(field->param, field->onRatioLadder ? snapTypedRatio(typed)
                                                         : snapTypedDynamics({field->min, field->max}, typed));
             return okAnswer();
         }},
        {"remote/reset",
         [&](const Json&) {
             mayEdit();
             // Held until the entry returns, so that the whole reset falls inside one group.
             const auto step = group(EditLabel::Kind::eqReset);
             peq.resetEq();
             return okAnswer();
         }},
        {"remote/preset",
         [&](const Json& argument) {
             // Any preset may be chosen, counted from 0, whereas "remote/save" below accepts only
             // the user presets.
             const int preset = wholeOf(argument, "preset", 0, kPresetCount - 1);
             mayEdit();
             registry_.get<PresetsController>().choose(preset);
             return okAnswer();
         }},
        {"remote/save",
         [&](const Json& argument) {
             const int preset = wholeOf(argument, "preset", kFirstUserPreset, kLastUserPreset);
             mayEdit();
             // With a history the save goes through it, and the controller is called directly only
             // when there is none.
             if (history)
                 history->saveToPreset(preset);
             else
                 registry_.get<PresetsController>().savePresets(preset);
             return okAnswer();
         }},
        {"remote/import",
         [&](const Json& argument) {
             const QString path = QString::fromStdString(textOf(argument, "path"));
             mayEdit();
             // Refused here, before the import's own read: a pipe or a device would hold the bus and the window.
             const auto read = regular_file::read(FileUtil::systemPath(path), kMaxTextImportFileBytes);
             // The read yields either a failure or the bytes; std::get below would throw if the
             // failure were not ruled out first.
             if (const auto* failure = std::get_if<regular_file::Failure>(&read))
                 throw Refusal{kFile, failure->message};
             const auto& bytes = std::get<std::string>(read);
             // Skips white space and the three bytes of a UTF-8 byte order mark to find the first
             // real character. A '<' there means XML, whatever the file is called; a blank file
             // has no such character and goes to the parametric reader.
             const auto start = bytes.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
             if (start != std::string::npos && bytes[start] == '<') {
                 // The bytes read above only choose the format; the importer gets the path and
                 // does its own reading.
                 const XmlImport imported = readAndApplyEqFile(path, registry_);
                 if (!imported.ok)
                     throw Refusal{kFile, imported.message.toStdString()};
                 return okAnswer();
             }
             // Reading and applying are separate steps: a file that cannot be read as parametric
             // text is refused before any of it is applied.
             auto plan = readParametricImport(path, registry_);
             if (const auto* failure = std::get_if<QString>(&plan))
                 throw Refusal{kFile, failure->toStdString()};
             applyParametricImport(std::get<parametric_eq::ParametricImport>(plan), true, registry_,
                                   QFileInfo(path).fileName());
             return okAnswer();
         }},
        {"remote/export",
         [&](const Json& argument) {
             const QString path = QString::fromStdString(textOf(argument, "path"));
             // Does not ask the gate, as an export edits nothing. It writes what the panel holds
             // at this moment.
             const EqFileSnapshot snapshot = currentEqFileSnapshot(registry_);
             // The text format receives the bands alone, while the other one is given the whole
             // snapshot.
             const std::string text =
                 endsWithTxt(path) ? parametric_eq::writeParametricEq(snapshot.bands) : writeEqFile(snapshot);
             if (const auto failure = FileUtil::writeFile(path, text))
                 throw Refusal{kFile, failure->message};
             return okAnswer();
         }},
        {"remote/undo",
         [&](const Json&) {
             if (!history || !history->canUndo())
                 throw Refusal{kNothingToUndo, "nothing to undo"};
             history->undo();
             return okAnswer();
         }},
        {"remote/redo",
         [&](const Json&) {
             // Shares its error name with undo; the message tells the two apart.
             if (!history || !history->canRedo())
                 throw Refusal{kNothingToUndo, "nothing to redo"};
             history->redo();
             return okAnswer();
         }},
        {"remote/flush",
         [&](const Json&) {
             flushPendingSends(registry_);
             return okAnswer();
         }},
    };
    // The host serves a bus: from now on it hears of every change.
    if (!seen_)
        seen_ = seenNow();
    // Leaves before the table is consulted: its answer may come long after handle() has returned,
    // and its argument is not read.
    if (call.method == "remote/measure") {
        measure(reply);
        return;
    }
    Json answer;
    try {
        const auto handler = handlers.find(call.method);
        if (handler == handlers.end())
            throw Refusal{kInvalidArgument, "unknown call " + call.method};
        const std::string* text = channel::asText(call.argument);
        // A call without a text argument counts as {}, so "remote/state" needs none. With
        // exceptions turned off, malformed JSON yields a discarded value, which is no object and
        // is refused on the next lines together with arrays and plain numbers.
        const Json argument = text ? Json::parse(*text, nullptr, false) : Json::object();
        if (!argument.is_object())
            throw Refusal{kInvalidArgument, "the argument is no JSON object"};
        answer = handler->second(argument);
    } catch (const Refusal& refusal) {
        answer = Json{{"error", refusal.name}, {"message", refusal.message}};
    }
    reply(channel::Value{answer.dump()});
}

void RemoteControl::measure(const channel::MethodChannel::Reply& reply) {
    // Scripts drive the window the user has open, with its output, input and settings: the answer waits for
    // the sweep and its analysis and names the table written.
    auto* context = qobject_cast<QWidget*>(parent());
    // The window is found by object name among the parent's descendants. A missing parent, or one
    // that is no widget, ends in the same refusal as a closed window.
    auto* window = context ? context->findChild<measure_window::MeasureWindow*>(
                                 QString::fromLatin1(measure_window::MeasureWindow::kObjectName))
                           : nullptr;
    // May hold the reply by reference because it is called only while measure() is running.
    const auto refuse = [&reply](const std::string& message) {
        reply(channel::Value{Json{{"error", kMeasure}, {"message", message}}.dump()});
    };
    if (!window || !window->isVisible()) {
        refuse("File > Measure and correct is not open");
        return;
    }
    // Takes a copy of the reply, since the sweep ends after measure() has returned and the
    // caller's reference may be gone. An empty failure means success, and the path of the table is
    // then sent as "state".
    const bool started = window->measureForCaller([reply](const QString& path, const QString& failure) {
        reply(channel::Value{failure.isEmpty() ? Json{{"ok", true}, {"state", path.toStdString()}}.dump()
                                               : Json{{"error", kMeasure}, {"message", failure.toStdString()}}.dump()});
    });
    if (!started)
        refuse("the Measure window is busy or holds nine positions");
}

// The values fill Seen by position, so their order must match its members. Three of them are bools
// in a row, and swapping those would still compile.
RemoteControl::Seen RemoteControl::seenNow() const {
    const auto* history = registry_.find<EditHistory>();
    return {SoundState::capture(registry_),
            registry_.get<PresetsController>().record().presets,
            registry_.get<DeviceStatusController>().record().deviceStatus,
            history && history->gate().isLoading(),
            history && history->canUndo(),
            history && history->canRedo()};
}

void RemoteControl::reportChanges() {
    // Nobody has asked yet (no bus is served): nothing to tell.
    if (!seen_)
        return;
    const Seen now = seenNow();
    Json changed = Json::object();
    // Refers into seen_ itself, so seen_ may be replaced only after the last comparison.
    const Seen& before = *seen_;
    if (now.status != before.status)
        changed["status"] = now.status;
    if (now.loading != before.loading)
        changed["loading"] = now.loading;
    // Sent as stored, without the conversion to a double that stateJson() makes.
    if (now.preset != before.preset)
        changed["preset"] = now.preset;
    if (now.sound.bypassed != before.sound.bypassed)
        changed["bypassed"] = now.sound.bypassed;
    if (now.sound.volume != before.sound.volume)
        changed["volume"] = now.sound.volume;
    // Both flags are sent even if only one changed, so the receiver can replace the pair.
    if (now.canUndo != before.canUndo || now.canRedo != before.canRedo)
        changed["history"] = Json{{"canUndo", now.canUndo}, {"canRedo", now.canRedo}};
    Json bands = Json::array();
    for (std::size_t i = 0; i < now.sound.bands.size(); ++i) {
        // A band that did not exist before counts as changed, so the first arrival of the bands
        // lists them all. The numbers start at 1 as in "remote/band": differences at indexes 0 and
        // 4 give [1,5]. The values themselves are left to "remote/state".
        if (i >= before.sound.bands.size() || !(now.sound.bands[i] == before.sound.bands[i]))
            bands.push_back(static_cast<int>(i) + 1);
    }
    if (!bands.empty())
        changed["bands"] = std::move(bands);
    Json stages = Json::array();
    // Collects names only, like the band numbers above; the new values have to be fetched.
    const auto stageChanged = [&](const char* name, bool differs) {
        if (differs)
            stages.push_back(name);
    };
    stageChanged("drcdre", !(now.sound.drcdre == before.sound.drcdre));
    stageChanged("compressor", !(now.sound.compressor == before.sound.compressor));
    stageChanged("limiter", !(now.sound.limiter == before.sound.limiter));
    if (!stages.empty())
        changed["dynamics"] = std::move(stages);
    // Stored before sending, so a change that arrives during the send is compared with this state
    // and not reported twice. It is stored even when nothing differed, and then no message goes
    // out.
    seen_ = now;
    if (!changed.empty())
        channel_.invokeMethod(kChangedMethod, channel::Value{changed.dump()});
}

}  // namespace dsp_panel
