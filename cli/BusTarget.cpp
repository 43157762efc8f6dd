/*
 * Carries out commands as blocking D-Bus calls to the running panel and turns its error replies
 * into problems or failures. connect() polls the panel's properties until it is connected and not
 * loading, each setter uses one bus method, settle() asks for a flush and polls again, and state()
 * parses the JSON that the panel returns. The setters, settle() and state() go through call(),
 * which retries while the panel is loading. waitUntilReady() is what fills port_, so connect() has
 * to come first for a later problem to name the port.
 */
#include "cli/BusTarget.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QThread>

#include <nlohmann/json.hpp>

#include <charconv>

#include "cli/StateReport.h"
#include "cli/Z83Ctl.h"
#include "host/bridge/BusNames.h"
#include "host/link/ConnectCodes.h"

namespace z83::cli {

namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

// How often the state is asked for while the panel connects or downloads.
constexpr auto kPollInterval = 50ms;
// A call the panel does not answer within this time failed (a Flush waits for the device inside it).
constexpr int kCallTimeoutMs = 15000;

QString busText(const char* text) {
    return QString::fromLatin1(text);
}

// A record's value: the host writes its numbers as texts ("%f", "%d"), read without the locale.
double recordNumber(const Json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end())
        return 0;
    if (it->is_number())
        return it->get<double>();
    // A value that is neither number nor text becomes an empty text and so reads as 0.
    const std::string text = it->is_string() ? it->get<std::string>() : std::string{};
    double value = 0;
    // value stays 0 when nothing can be parsed, and a leading number is enough: "-6.50" gives
    // -6.5, "abc" gives 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Fits any record type with these five fields; the JSON key for releaseTime is "release".
template <class Record>
Record dynamicsOf(const Json& record) {
    Record stage;
    stage.attack = static_cast<float>(recordNumber(record, "attack"));
    stage.releaseTime = static_cast<float>(recordNumber(record, "release"));
    stage.threshold = static_cast<float>(recordNumber(record, "threshold"));
    stage.ratio = static_cast<float>(recordNumber(record, "ratio"));
    stage.depth = static_cast<float>(recordNumber(record, "depth"));
    return stage;
}

// The records of GetState (the same as `dump --json`) as the state a command reads.
DeviceState stateOf(const std::string& json) {
    // With exceptions off, broken JSON gives a discarded value, which is not an object, so the
    // caller gets a default state.
    const Json state = Json::parse(json, nullptr, false);
    DeviceState result;
    if (!state.is_object())
        return result;
    // An absent record becomes an empty object whose numbers read as 0, so once the JSON is an
    // object, bypassed, preset and volume are set even if their records are missing.
    const auto record = [&](const char* name) { return state.value(name, Json::object()); };
    result.port = state.value("port", std::string{});
    result.status = static_cast<std::uint64_t>(recordNumber(record("deviceStatus"), "deviceStatus"));
    result.bypassed = recordNumber(record("eqBypassed"), "eqBypassed") != 0;
    result.preset = static_cast<int>(recordNumber(record("presets"), "presets"));
    result.volume = static_cast<float>(recordNumber(record("volume"), "volume"));
    for (const Json& band : state.value("eqPoints", Json::array())) {
        EqPoint point;
        point.type = static_cast<std::int32_t>(recordNumber(band, "type"));
        point.freq = recordNumber(band, "freq");
        point.gain = recordNumber(band, "gain");
        point.q = recordNumber(band, "q");
        point.s = recordNumber(band, "s");
        result.bands.push_back(point);
    }
    result.drcdre = dynamicsOf<Crcdre>(record("drcdre"));
    result.compressor = dynamicsOf<Compressor>(record("compressor"));
    result.limiter = dynamicsOf<Limiter>(record("limiter"));
    return result;
}

// The panel has its own working directory, so a relative path must be resolved here: "eq.xml"
// typed in /tmp is sent as "/tmp/eq.xml".
QString absolute(const std::string& path) {
    return QDir::current().absoluteFilePath(QString::fromStdString(path));
}

}  // namespace

BusTarget::BusTarget(QDBusConnection connection, std::chrono::milliseconds patience)
    : connection_(std::move(connection)), patience_(patience) {}

std::optional<std::string> BusTarget::runningPanelPort(QDBusConnection connection) {
    // The order matters: interface() is null without a connection, and it is needed to ask for the
    // service name. A failed query reads as false, meaning no panel.
    if (!connection.isConnected() || !connection.interface() ||
        !connection.interface()->isServiceRegistered(busText(kBusServiceName)).value())
        return std::nullopt;
    QDBusMessage get =
        QDBusMessage::createMethodCall(busText(kBusServiceName), busText(kBusObjectPath),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << busText(kBusInterface) << QStringLiteral("Port");
    const QDBusMessage reply = connection.call(get, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    // Get wraps its result in a D-Bus variant, which has to be opened before the text can be read.
    return reply.arguments().front().value<QDBusVariant>().variant().toString().toStdString();
}

// Returns the reply's arguments or throws, so callers need no error check of their own.
QList<QVariant> BusTarget::call(const QString& method, const QList<QVariant>& arguments) const {
    QDBusMessage message = QDBusMessage::createMethodCall(busText(kBusServiceName), busText(kBusObjectPath),
                                                          busText(kBusInterface), method);
    message.setArguments(arguments);
    QDBusMessage reply = connection_.call(message, QDBus::Block, kCallTimeoutMs);
    // A download (another program's preset switch, a reconnect) closes the panel's edits for a moment.
    const QString loading = busText(kBusErrorPrefix) + QLatin1String("Loading");
    // The time runs from the first reply, so patience_ limits the retries and not the first call;
    // a retry already under way may still last up to kCallTimeoutMs.
    const auto deadline = std::chrono::steady_clock::now() + patience_;
    while (reply.type() == QDBusMessage::ErrorMessage && reply.errorName() == loading &&
           std::chrono::steady_clock::now() < deadline) {
        QThread::msleep(static_cast<unsigned long>(kPollInterval.count()));
        reply = connection_.call(message, QDBus::Block, kCallTimeoutMs);
    }
    if (reply.type() == QDBusMessage::ReplyMessage)
        return reply.arguments();
    const QString name = reply.errorName();
    const std::string text = reply.errorMessage().toStdString();
    const auto is = [&](const char* last) { return name == busText(kBusErrorPrefix) + QLatin1String(last); };
    // These two depend on the command and not on the link, so they become a CommandFailure with
    // its own exit code and the panel's message.
    if (is("InvalidArgument"))
        throw CommandFailure{kExitBadArgument, text};
    if (is("File"))
        throw CommandFailure{kExitFileError, text};
    if (is("NotConnected"))
        throw SessionProblem{kNoPortFoundCode, port_};
    // The panel went away, or neither it nor the device answered in time.
    throw SessionProblem{is("NotAnswering") ? kDeviceNotAnsweringCode : kSessionTimedOut, port_};
}

std::optional<SessionProblem> BusTarget::waitUntilReady() {
    const auto deadline = std::chrono::steady_clock::now() + patience_;
    for (;;) {
        // One GetAll reads port, connection state and loading together, so the decision below does
        // not mix values from different moments.
        QDBusMessage getAll =
            QDBusMessage::createMethodCall(busText(kBusServiceName), busText(kBusObjectPath),
                                           QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
        getAll << busText(kBusInterface);
        const QDBusMessage reply = connection_.call(getAll, QDBus::Block, kCallTimeoutMs);
        // An error reply ends the wait at once; only a panel that answers is polled again.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return SessionProblem{kSessionTimedOut, port_};
        const QVariantMap properties = qdbus_cast<QVariantMap>(reply.arguments().front());
        // Stored before the checks below, so the problems they return name the current port.
        port_ = properties.value(QStringLiteral("Port")).toString().toStdString();
        // A missing property reads as 0, which is neither connected nor greeting and so counts as
        // no link.
        const int status = properties.value(QStringLiteral("ConnectionState")).toInt();
        const bool loading = properties.value(QStringLiteral("Loading")).toBool();
        constexpr int kConnected = 2, kGreeting = 1;
        if (status == kConnected && !loading)
            return std::nullopt;
        // A panel without a link is like a search that found no device; one that greets or downloads is waited for.
        if (status != kConnected && status != kGreeting)
            return SessionProblem{kNoPortFoundCode, port_};
        // Tested after the state, so even with no patience a panel that is ready at the first poll
        // succeeds.
        if (std::chrono::steady_clock::now() > deadline)
            return SessionProblem{kSessionTimedOut, port_};
        QThread::msleep(static_cast<unsigned long>(kPollInterval.count()));
    }
}

std::optional<SessionProblem> BusTarget::connect() {
    return waitUntilReady();
}

std::optional<SessionProblem> BusTarget::settle() {
    // Only a SessionProblem becomes the return value; a CommandFailure thrown by call() passes on
    // to the caller.
    try {
        call(QStringLiteral("Flush"));
    } catch (const SessionProblem& problem) {
        return problem;
    }
    // A preset switch is followed by a download: its state is the preset's.
    return waitUntilReady();
}

DeviceState BusTarget::state() const {
    const auto reply = call(QStringLiteral("GetState"));
    // An empty reply is parsed as empty text and gives a default state.
    return stateOf(reply.isEmpty() ? std::string{} : reply.front().toString().toStdString());
}

void BusTarget::setBand(int index, const dsp_panel::Peq& band) {
    // The filter type travels as its name, not as its number.
    const QVariantMap values{
        {QStringLiteral("type"), QString::fromStdString(filterName(static_cast<int>(band.type)))},
        {QStringLiteral("freq"), band.freq},
        {QStringLiteral("gain"), band.gain},
        {QStringLiteral("q"), band.q},
    };
    // Bands count from 0 here and from 1 on the bus, so index 0 is sent as 1 and index 30 as 31.
    call(QStringLiteral("SetBand"), {index + 1, values});
}

void BusTarget::setVolume(int value) {
    // Turns half-decibel steps into decibels: 0 gives -120, 180 gives -30 and 240 gives 0.
    call(QStringLiteral("SetVolume"), {static_cast<double>(value) / 2.0 - 120.0});
}

void BusTarget::setBypass(bool on) {
    call(QStringLiteral("SetBypass"), {on});
}

void BusTarget::setDynamics(dsp_panel::DynamicsStage stage, std::string_view key, double value) {
    // Stage and key are passed with their lengths, since the text of a string_view need not end in
    // a null character.
    call(QStringLiteral("SetDynamics"),
         {QString::fromLatin1(dsp_panel::dynamicsStage(stage).fileNode.data(),
                              static_cast<qsizetype>(dsp_panel::dynamicsStage(stage).fileNode.size())),
          QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())), value});
}

void BusTarget::selectPreset(int preset) {
    call(QStringLiteral("SelectPreset"), {preset});
}

void BusTarget::savePreset(int preset) {
    call(QStringLiteral("SavePreset"), {preset});
}

void BusTarget::resetBands() {
    call(QStringLiteral("ResetBands"));
}

// Both imports use the same bus method with just the path; the bytes, bands and volume that
// callers pass are not used here.
void BusTarget::importXml(const std::string& path, const std::string&) {
    call(QStringLiteral("ImportFile"), {absolute(path)});
}

void BusTarget::importText(const std::string& path, const std::vector<dsp_panel::Peq>&, std::optional<int>) {
    call(QStringLiteral("ImportFile"), {absolute(path)});
}

}  // namespace z83::cli
