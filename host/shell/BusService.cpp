/*
 * Serves the panel's device on a D-Bus connection. A method call enters through handleMessage,
 * which checks its name and signature; all but Raise then go through callPanel to the panel as
 * "remote/..." calls and are answered later, from the channel's reply. The other way round,
 * onPanelChanged copies a change into properties_ and sends bus signals for it, and property reads
 * are answered from that copy without asking the panel. connection_ stays empty until publish
 * succeeds, and nothing is served or signalled before then. GetState does not use the copy:
 * stateJsonFromPanel builds its answer from the panel's full state.
 */
#include "host/shell/BusService.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDir>
#include <QFile>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

#include "host/bridge/ResponseDispatch.h"
#include "host/bridge/UiRequests.h"
#include "host/protocol/Log.h"
#include "host/protocol/ValueTables.h"
#include "host/records/StateJson.h"
#include "ui/DspPanel.h"

namespace z83 {

namespace {

using Json = nlohmann::json;

constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";
// The last parts of error names, which errorName puts behind the common prefix. An "error" text in
// the panel's reply goes through the same function, so the panel picks the ending of its own
// refusals.
constexpr const char* kInvalidArgument = "InvalidArgument";
constexpr const char* kNotAnswering = "NotAnswering";

QString errorName(const std::string& last) {
    return QString::fromLatin1(kBusErrorPrefix) + QString::fromStdString(last);
}

QDBusMessage invalid(const QDBusMessage& message, const QString& text) {
    return message.createErrorReply(errorName(kInvalidArgument), text);
}

// A missing key and a value that is not a number both read as 0, so callers can't tell them from a
// real 0.
double numberIn(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : 0.0;
}

// The value the device keeps for a band value the panel holds: its table's entry, as the device sends it.
double eqRung(const Json& band, const char* key, std::int64_t (ValueTables::*indexOf)(float) const,
              std::optional<double> (*get)(int)) {
    // Built once, on the first call, and shared by all later ones.
    static const ValueTables tables;
    const double value = numberIn(band, key);
    // The lookup takes a float, so the panel's double is narrowed first. With no entry found, the
    // result is that same float widened again: 0.1 would come back as about 0.100000001, not as
    // 0.1.
    const std::int64_t index = (tables.*indexOf)(static_cast<float>(value));
    const auto rung = index == ValueTables::kNotFound ? std::nullopt : get(static_cast<int>(index));
    return rung.value_or(static_cast<double>(static_cast<float>(value)));
}

// A dynamics stage as the device keeps the panel's values: each through the index the request writes.
template <class Record>
Record dynamicsRecord(DynamicsStageId stage, const Json& values) {
    static const ValueTables tables;
    // Starts at zero, so a field the stage's layout does not have is reported as 0 in the record.
    std::array<float, kDynamicsFieldCount> fields{};
    const DynamicsStageLayout& layout = dynamicsStage(stage);
    for (const DynamicsField field : kDynamicsFields) {
        if (!layout.has(field))
            continue;
        const auto position = static_cast<std::size_t>(field);
        const double value = numberIn(values, kDynamicsFieldKeys[position]);
        // Value to index to value again: the result is what the index stands for, which can differ
        // from the number the panel shows. Without an index the panel's number is kept, narrowed
        // to float.
        const auto index = dynamicsIndex(tables, stage, field, static_cast<float>(value));
        fields[position] = static_cast<float>(index ? dynamicsValue(layout, field, *index) : value);
    }
    Record record;
    record.attack = fields[static_cast<std::size_t>(DynamicsField::Attack)];
    record.releaseTime = fields[static_cast<std::size_t>(DynamicsField::Release)];
    record.threshold = fields[static_cast<std::size_t>(DynamicsField::Threshold)];
    record.ratio = fields[static_cast<std::size_t>(DynamicsField::Ratio)];
    record.depth = fields[static_cast<std::size_t>(DynamicsField::Depth)];
    return record;
}

// The band values SetBand takes, and whether each is a text (the type) or a number.
const std::map<QString, bool> kBandKeys{
    {QStringLiteral("type"), true},
    {QStringLiteral("freq"), false},
    {QStringLiteral("gain"), false},
    {QStringLiteral("q"), false},
};

// The number types a D-Bus variant can arrive as. A boolean is not among them, so SetBand refuses
// `true` for a gain instead of reading it as 1.
bool isNumber(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

}  // namespace

std::string stateJsonFromPanel(const std::string& panelState, const std::string& port) {
    // With exceptions turned off, unreadable text gives a discarded value, which is not an object.
    // The answer is then a record set at its defaults with only the port filled in.
    const Json state = Json::parse(panelState, nullptr, false);
    DeviceStateRecords records;
    records.port = port;
    if (!state.is_object())
        return deviceStateJsonString(records);
    records.status.status = state.value("status", std::uint64_t{0});
    records.bypassed.eqBypassed = state.value("bypassed", false) ? 1 : 0;
    // A preset not known yet reads as the first, as z83ctl prints it.
    records.presets.presets = std::max(state.value("preset", 0), 0);
    // The device's volume value v stands for v x 0.5 - 120 dB.
    records.volume.volume = ValueTables::getVolume(dsp_panel::volumeValueOf(numberIn(state, "volume")));
    // The records keep the order of the panel's list, so a band's position there is its position
    // in the answer. A state without a list of bands gives none.
    if (const auto bands = state.find("bands"); bands != state.end() && bands->is_array()) {
        for (const Json& band : *bands) {
            EqPoint point;
            point.type = band.value("type", 0);
            point.freq = eqRung(band, "freq", &ValueTables::indexOfFreq, &ValueTables::getFreq);
            point.gain = eqRung(band, "gain", &ValueTables::indexOfGain, &ValueTables::getGain);
            point.q = eqRung(band, "q", &ValueTables::indexOfQ, &ValueTables::getQ);
            point.s = eqRung(band, "s", &ValueTables::indexOfS, &ValueTables::getS);
            records.bands.push_back(point);
        }
    }
    // A stage the panel left out becomes an empty object, whose fields then all read as 0 before
    // the table lookup.
    const auto stage = [&](const char* name) { return state.value(name, Json::object()); };
    records.drcdre = dynamicsRecord<Crcdre>(DynamicsStageId::Drcdre, stage("drcdre"));
    records.compressor = dynamicsRecord<Compressor>(DynamicsStageId::Compressor, stage("compressor"));
    records.limiter = dynamicsRecord<Limiter>(DynamicsStageId::Limiter, stage("limiter"));
    return deviceStateJsonString(records);
}

BusService::BusService(channel::BinaryMessenger& hostEnd, Hooks hooks, QObject* parent)
    : QDBusVirtualObject(parent), channel_(hostEnd, "dsp/channel"), hooks_(std::move(hooks)) {}

BusService::~BusService() {
    // connection_ is set only after a complete publish, so an instance that failed to get the name
    // has nothing to withdraw here.
    if (connection_) {
        connection_->unregisterObject(QString::fromLatin1(kBusObjectPath));
        connection_->unregisterService(QString::fromLatin1(kBusServiceName));
    }
}

bool BusService::publish(QDBusConnection connection) {
    if (!connection.isConnected())
        return false;
    // The name first: a second panel must not serve an object nobody can find by name.
    if (!connection.registerService(QString::fromLatin1(kBusServiceName)))
        return false;
    // If the object can't be registered, the name is given back, so that callers do not find a
    // name with nothing behind it and another program can take it.
    if (!connection.registerVirtualObject(QString::fromLatin1(kBusObjectPath), this)) {
        connection.unregisterService(QString::fromLatin1(kBusServiceName));
        return false;
    }
    // Set last: handleMessage and emitSignal take a filled connection_ as the sign that both the
    // name and the object are registered.
    connection_ = connection;
    return true;
}

void BusService::followPanel() {
    // The reply may come after this object is gone; the QPointer then reads as null and the state
    // is dropped.
    const QPointer<BusService> self(this);
    channel_.invokeMethod("remote/state", channel::Value{std::string("{}")}, [self](const channel::Value& value) {
        const std::string* text = channel::asText(value);
        const Json reply = text ? Json::parse(*text, nullptr, false) : Json();
        if (!reply.is_object() || !reply.contains("state") || !reply["state"].is_object())
            return;
        // The full state is reshaped into a "remote/changed" message, so the starting values take
        // the same path as later changes. The two undo flags move into a "history" object, because
        // onPanelChanged looks for them there.
        Json state = reply["state"];
        state["history"] = Json{{"canUndo", state.value("canUndo", false)}, {"canRedo", state.value("canRedo", false)}};
        // In a change message "bands" is a list of band numbers, while in the state it holds band
        // objects. Left in, onPanelChanged would try to read those objects as integers. The stage
        // objects go too, since stage changes are announced under "dynamics".
        state.erase("bands");
        for (const char* stage : {"drcdre", "compressor", "limiter"})
            state.erase(stage);
        if (self)
            self->onPanelChanged(state.dump());
    });
}

bool BusService::raiseRunningPanel(QDBusConnection connection) {
    if (!connection.isConnected())
        return false;
    // This call blocks until the other program answers or the call times out. An error, such as
    // nobody owning the name, comes back as a different message type and gives false.
    const QDBusMessage reply = connection.call(
        QDBusMessage::createMethodCall(QString::fromLatin1(kBusServiceName), QString::fromLatin1(kBusObjectPath),
                                       QString::fromLatin1(kBusInterface), QStringLiteral("Raise")));
    return reply.type() == QDBusMessage::ReplyMessage;
}

QString BusService::introspect(const QString&) const {
    // The interface as the repository describes it; Qt adds the standard ones around it.
    QFile file(QStringLiteral(":/dbus/com.tarn.TarnDSP.Device.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString xml = QString::fromUtf8(file.readAll());
    // Cuts from the first opening tag to the end of the last closing one, so the surrounding root
    // element is left out and several interfaces would all be kept. If either tag is missing the
    // result is empty, as it is when the resource can't be opened.
    const auto start = xml.indexOf(QStringLiteral("<interface"));
    const QString end = QStringLiteral("</interface>");
    const auto stop = xml.lastIndexOf(end);
    return start < 0 || stop < start ? QString() : xml.mid(start, stop + end.size() - start);
}

// Needs connection_ to be set, which handleMessage checks before it gets here. The reply ends in
// one of three ways: no JSON object gives an internal error, an "error" key gives the panel's
// named error with its message, and anything else is a success, shaped by `answer` if there is one
// and otherwise empty.
void BusService::callPanel(const QDBusMessage& message, const std::string& method, const std::string& argument,
                           Answer answer) {
    // Tells Qt not to reply by itself when handleMessage returns, since the real answer comes from
    // the callback below.
    message.setDelayedReply(true);
    const QDBusConnection connection = *connection_;
    // The callback outlives this call, so it holds copies of the message, the connection and
    // `answer`. The check of `self` also protects `answer`: those of GetState and Flush use the
    // service's `this`.
    channel_.invokeMethod(
        method, channel::Value{argument},
        [self = QPointer<BusService>(this), message, connection, answer](const channel::Value& value) {
            if (!self)
                return;
            const std::string* text = channel::asText(value);
            const Json reply = text ? Json::parse(*text, nullptr, false) : Json();
            if (!reply.is_object()) {
                connection.send(
                    message.createErrorReply(QDBusError::InternalError, QStringLiteral("no answer from the panel")));
            } else if (const auto error = reply.find("error"); error != reply.end()) {
                connection.send(
                    message.createErrorReply(errorName(error->get<std::string>()),
                                             QString::fromStdString(reply.value("message", std::string{}))));
            } else {
                // A reply without "state" reaches `answer` as the text "null". Calls with no
                // `answer`, such as SetVolume, get an empty reply that only says the panel has
                // carried them out.
                connection.send(answer ? answer(message, reply.value("state", Json()).dump()) : message.createReply());
            }
        });
}

QDBusMessage BusService::flushed(const QDBusMessage& message) {
    // The panel has handed its waiting edits to the link; the device's confirmations follow.
    if (hooks_.finishWrites && !hooks_.finishWrites(kFlushBound))
        return message.createErrorReply(errorName(kNotAnswering), QStringLiteral("the device does not answer"));
    return message.createReply();
}

bool BusService::handleMessage(const QDBusMessage& message, const QDBusConnection&) {
    // Returning false leaves the message to Qt, which answers the caller with an error. Once this
    // function has replied, or has arranged a later reply, it must return true.
    if (message.type() != QDBusMessage::MethodCallMessage || !connection_)
        return false;
    if (message.interface() == QLatin1String(kPropertiesInterface))
        return handleProperties(message);
    // D-Bus lets a method call leave out its interface, so an empty one is accepted and the member
    // name alone decides.
    if (!message.interface().isEmpty() && message.interface() != QLatin1String(kBusInterface))
        return false;
    const QList<QVariant> args = message.arguments();
    // Numbers of every kind go to the panel as doubles, so a gain sent as the integer 3 becomes
    // 3.0.
    const auto toJson = [](const QVariant& value) -> Json {
        return value.metaType().id() == QMetaType::QString ? Json(value.toString().toStdString())
                                                           : Json(value.toDouble());
    };
    // A call and the signature it must have; `run` passes it on.
    struct Method {
        const char* signature;
        std::function<void()> run;
    };
    // Built anew for each call, because the entries capture this call's `message` and `args` by
    // reference. They run before handleMessage returns; whatever has to last until the panel
    // answers must be copied, as callPanel does with the message.
    const std::map<QString, Method> methods{
        {QStringLiteral("GetState"),
         {"",
          [&] {
              callPanel(message, "remote/state", "{}", [this](const QDBusMessage& call, const std::string& state) {
                  const std::string port = hooks_.port ? hooks_.port() : std::string{};
                  return call.createReply(QString::fromStdString(stateJsonFromPanel(state, port)));
              });
          }}},
        {QStringLiteral("SetBand"),
         {"ia{sv}",
          [&] {
              // The request is built in full before it is sent, so one bad entry refuses the whole
              // call and no part of it reaches the panel. Band 2 with freq 1000 becomes
              // {"band":2,"freq":1000.0}; an empty map sends the band number alone.
              Json request{{"band", args[0].toInt()}};
              const QVariantMap values = qdbus_cast<QVariantMap>(args[1]);
              // A QVariantMap is walked in key order, so with several bad entries the caller is
              // told of the first by name, not the first it wrote.
              for (auto it = values.begin(); it != values.end(); ++it) {
                  const auto key = kBandKeys.find(it.key());
                  if (key == kBandKeys.end()) {
                      connection_->send(invalid(
                          message, QStringLiteral("unknown band key '%1' (type, freq, gain, q)").arg(it.key())));
                      return;
                  }
                  const bool text = it.value().metaType().id() == QMetaType::QString;
                  // The first test catches a number for "type" or a text for the others; the
                  // second catches what is neither, such as a boolean. {"type": 5} is answered
                  // "type needs a text", {"q": "wide"} "q needs a number".
                  if (key->second != text || (!text && !isNumber(it.value()))) {
                      connection_->send(invalid(message, QStringLiteral("%1 needs %2")
                                                             .arg(it.key(), key->second ? QStringLiteral("a text")
                                                                                        : QStringLiteral("a number"))));
                      return;
                  }
                  request[it.key().toStdString()] = toJson(it.value());
              }
              callPanel(message, "remote/band", request.dump());
          }}},
        {QStringLiteral("SetVolume"),
         {"d",
          [&] {
              callPanel(message, "remote/volume", Json{{"volume", args[0].toDouble()}}.dump());
          }}},
        {QStringLiteral("SetBypass"),
         {"b",
          [&] {
              callPanel(message, "remote/bypass", Json{{"on", args[0].toBool()}}.dump());
          }}},
        {QStringLiteral("SetDynamics"),
         {"ssd",
          [&] {
              callPanel(message, "remote/dynamics",
                        Json{{"stage", args[0].toString().toStdString()},
                             {"key", args[1].toString().toStdString()},
                             {"value", args[2].toDouble()}}
                            .dump());
          }}},
        {QStringLiteral("ResetBands"), {"", [&] { callPanel(message, "remote/reset", "{}"); }}},
        {QStringLiteral("SelectPreset"),
         {"i",
          [&] {
              callPanel(message, "remote/preset", Json{{"preset", args[0].toInt()}}.dump());
          }}},
        {QStringLiteral("SavePreset"),
         {"i",
          [&] {
              callPanel(message, "remote/save", Json{{"preset", args[0].toInt()}}.dump());
          }}},
        {QStringLiteral("ImportFile"),
         {"s",
          [&] {
              // The panel runs elsewhere than the caller: a relative name would mean another file.
              if (QDir::isRelativePath(args[0].toString())) {
                  connection_->send(invalid(message, QStringLiteral("the path must be absolute")));
                  return;
              }
              callPanel(message, "remote/import", Json{{"path", args[0].toString().toStdString()}}.dump());
          }}},
        {QStringLiteral("ExportFile"),
         {"s",
          [&] {
              if (QDir::isRelativePath(args[0].toString())) {
                  connection_->send(invalid(message, QStringLiteral("the path must be absolute")));
                  return;
              }
              callPanel(message, "remote/export", Json{{"path", args[0].toString().toStdString()}}.dump());
          }}},
        {QStringLiteral("Measure"),
         {"",
          [&] {
              // The panel's "state" is a text here, and callPanel passes it on as dumped JSON,
              // still in quotes and escaped. Parsing it again gives the plain text; anything but a
              // text is answered with an empty string.
              callPanel(message, "remote/measure", "{}", [](const QDBusMessage& call, const std::string& path) {
                  const Json text = Json::parse(path, nullptr, false);
                  return call.createReply(QString::fromStdString(text.is_string() ? text.get<std::string>() : ""));
              });
          }}},
        {QStringLiteral("Undo"), {"", [&] { callPanel(message, "remote/undo", "{}"); }}},
        {QStringLiteral("Redo"), {"", [&] { callPanel(message, "remote/redo", "{}"); }}},
        {QStringLiteral("Flush"),
         {"",
          [&] {
              callPanel(message, "remote/flush", "{}",
                        [this](const QDBusMessage& call, const std::string&) { return flushed(call); });
          }}},
        {QStringLiteral("Raise"),
         {"",
          [&] {
              // Answered at once, without the panel's part in it: this is the reply
              // raiseRunningPanel waits for in the other process.
              if (hooks_.raise)
                  hooks_.raise();
              connection_->send(message.createReply());
          }}},
    };
    const auto method = methods.find(message.member());
    if (method == methods.end())
        return false;
    // The entries index `args` and convert its values without further checks, so the signature
    // must match exactly. SetVolume called with an integer is refused with "SetVolume takes (d),
    // not (i)". It counts as handled, because the error has been sent.
    if (message.signature() != QLatin1String(method->second.signature)) {
        connection_->send(
            invalid(message, QStringLiteral("%1 takes (%2), not (%3)")
                                 .arg(message.member(), QLatin1String(method->second.signature), message.signature())));
        return true;
    }
    method->second.run();
    return true;
}

// The port is asked from the hook at each read, the rest comes from the last values the panel
// told. Until the first of them arrives these are the defaults, for example -1 for the preset.
QVariantMap BusService::propertyMap() const {
    return {
        {QStringLiteral("ConnectionState"), properties_.connectionState},
        {QStringLiteral("Loading"), properties_.loading},
        {QStringLiteral("Port"), QString::fromStdString(hooks_.port ? hooks_.port() : std::string{})},
        {QStringLiteral("Preset"), properties_.preset},
        {QStringLiteral("Bypass"), properties_.bypass},
        {QStringLiteral("Volume"), properties_.volume},
        {QStringLiteral("CanUndo"), properties_.canUndo},
        {QStringLiteral("CanRedo"), properties_.canRedo},
    };
}

bool BusService::handleProperties(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    // The first argument of Get and GetAll names the interface meant. It is tested after the
    // signature, so by then it is known to be a string.
    const auto ours = [&] { return !args.isEmpty() && args[0].toString() == QLatin1String(kBusInterface); };
    QDBusMessage reply;
    if (message.member() == QLatin1String("Get") && message.signature() == QLatin1String("ss") && ours()) {
        const QVariantMap all = propertyMap();
        const auto it = all.find(args[1].toString());
        // Get must answer with a variant, hence the QDBusVariant around the value; a bare bool or
        // double would have the wrong signature.
        reply = it == all.end() ? message.createErrorReply(QDBusError::UnknownProperty, args[1].toString())
                                : message.createReply(QVariant::fromValue(QDBusVariant(*it)));
    } else if (message.member() == QLatin1String("GetAll") && message.signature() == QLatin1String("s") && ours()) {
        reply = message.createReply(propertyMap());
    } else if (message.member() == QLatin1String("Set")) {
        reply = message.createErrorReply(QDBusError::PropertyReadOnly,
                                         QStringLiteral("the properties are read-only; use the methods"));
    } else {
        reply = message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such interface or call"));
    }
    connection_->send(reply);
    return true;
}

void BusService::emitSignal(const char* name, const QVariantList& arguments) {
    // Before publish there is nobody to tell. onPanelChanged still updates properties_ in that
    // case, so a later publish starts from current values.
    if (!connection_)
        return;
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kBusObjectPath),
                                                     QString::fromLatin1(kBusInterface), QString::fromLatin1(name));
    signal.setArguments(arguments);
    connection_->send(signal);
}

void BusService::onPanelChanged(const std::string& json) {
    const Json changed = Json::parse(json, nullptr, false);
    if (!changed.is_object()) {
        logFormat(LogTopic::warning, "remote/changed : not a JSON object, ignored");
        return;
    }
    QVariantMap properties;
    // Handles one plain value. A key missing from the message leaves the stored value as it was
    // and sends nothing. A key that is present is announced even if its value is the same as
    // before. The JSON is converted to the type of the field passed in, which therefore also sets
    // the type seen on the bus.
    const auto take = [&](const char* key, auto& field, const char* property, const char* signal) {
        const auto it = changed.find(key);
        if (it == changed.end())
            return;
        field = it->get<std::decay_t<decltype(field)>>();
        properties.insert(QString::fromLatin1(property), QVariant::fromValue(field));
        if (signal)
            emitSignal(signal, {QVariant::fromValue(field)});
    };
    take("status", properties_.connectionState, "ConnectionState", "ConnectionStateChanged");
    // Loading has no signal of its own; callers learn of it through PropertiesChanged below.
    take("loading", properties_.loading, "Loading", nullptr);
    take("preset", properties_.preset, "Preset", "PresetChanged");
    take("bypassed", properties_.bypass, "Bypass", "BypassChanged");
    take("volume", properties_.volume, "Volume", "VolumeChanged");
    // Emitted after the stored value is updated, so bypass() already agrees with it, and also
    // without a bus connection, since the listener is in this program.
    if (changed.contains("bypassed"))
        emit bypassChanged(properties_.bypass);
    // The two flags travel together: one that is missing from "history" is taken as false, not
    // left as it was.
    if (const auto history = changed.find("history"); history != changed.end()) {
        properties_.canUndo = history->value("canUndo", false);
        properties_.canRedo = history->value("canRedo", false);
        properties.insert(QStringLiteral("CanUndo"), properties_.canUndo);
        properties.insert(QStringLiteral("CanRedo"), properties_.canRedo);
        emitSignal("HistoryChanged", {properties_.canUndo, properties_.canRedo});
    }
    // Only the numbers of the changed bands are sent, all in one signal; a caller reads the new
    // values with GetState. Stages below get one signal each, so a change to two stages sends
    // DynamicsChanged twice.
    if (const auto bands = changed.find("bands"); bands != changed.end()) {
        QList<int> numbers;
        for (const Json& band : *bands)
            numbers.append(band.get<int>());
        emitSignal("BandsChanged", {QVariant::fromValue(numbers)});
    }
    if (const auto stages = changed.find("dynamics"); stages != changed.end()) {
        for (const Json& stage : *stages)
            emitSignal("DynamicsChanged", {QString::fromStdString(stage.get<std::string>())});
    }
    // One PropertiesChanged covers all the values gathered above. Bands and stages are not
    // properties, so a message with only those sends none.
    if (!properties.isEmpty() && connection_) {
        // The panel's message carries no port, so it is read afresh and sent along when the
        // connection state is told. Callers that keep the properties would otherwise hold on to
        // the old port.
        if (properties.contains(QStringLiteral("ConnectionState")))
            properties.insert(QStringLiteral("Port"), propertyMap().value(QStringLiteral("Port")));
        QDBusMessage signal =
            QDBusMessage::createSignal(QString::fromLatin1(kBusObjectPath), QString::fromLatin1(kPropertiesInterface),
                                       QStringLiteral("PropertiesChanged"));
        // The last argument lists properties that changed without their new value being given; it
        // is empty because the values are all in the map.
        signal.setArguments({QString::fromLatin1(kBusInterface), properties, QStringList{}});
        connection_->send(signal);
    }
}

}  // namespace z83
