// The panel's device on the session bus, against the real panel in this process: every call goes through
// the panel's controllers (shown at once, a step of the history, sent to the device), each kind of change
// is signalled, the properties follow, and a bad argument is refused with nothing changed.
#include <gtest/gtest.h>

#include <QAction>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "host/bridge/BusNames.h"
#include "host/shell/BusService.h"
#include "tests/e2e/PanelFixture.h"
#include "tests/support/SpecialFiles.h"
#include "ui/controller/DynamicsController.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/controller/VolumeController.h"
#include "ui/util/RegularFile.h"

namespace z83::e2e {
namespace {

// The signals of the device object that reach a second connection, as (name, arguments).
class SignalLog : public QObject {
    Q_OBJECT
public:
    // Kept in order of arrival. It grows only while the event loop runs, so a test has to wait
    // with eventually() before it looks here.
    std::vector<std::pair<QString, QList<QVariant>>> seen;
    bool has(const QString& name) const {
        // Only the name is compared, so a signal left over from an earlier step would count as
        // well. Tests that expect a fresh one clear seen before the call.
        return std::any_of(seen.begin(), seen.end(), [&](const auto& s) { return s.first == name; });
    }
public slots:
    // Taking the whole message lets one slot serve signals of every signature. member() is the
    // signal's name.
    void onSignal(const QDBusMessage& message) { seen.emplace_back(message.member(), message.arguments()); }
};

// Inside this namespace the plain name BusService means this fixture, so the class under test has
// to be written z83::BusService. Service, panel and client share one process, and a call is
// answered only while the event loop runs.
class BusService : public PanelFixture {
protected:
    void SetUp() override {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus: run under dbus-run-session (the package dbus-daemon)";
        launchAndConnect();
        // The hooks capture the fixture and ask the delegate at the time of each call, so they
        // follow a port that changes later. The fixture has to outlive the service.
        service_ = std::make_unique<z83::BusService>(
            hostEnd(), z83::BusService::Hooks{[this] { ++raised_; }, [this] { return delegate().connectedPort(); },
                                              [this](std::chrono::milliseconds bound) {
                                                  return delegate().model()->finishWrites(bound);
                                              }});
        ASSERT_TRUE(service_->publish(QDBusConnection::sessionBus()));
        // The listener dereferences service_ on each change of the panel, so it must be taken away
        // before the service is destroyed. TearDown keeps that order.
        delegate().setRemoteListener([this](const std::string& json) { service_->onPanelChanged(json); });
        service_->followPanel();
        // A caller of its own, as z83ctl is: its calls pass through the bus daemon.
        client_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("bus-test-client")));
        ASSERT_TRUE(client_->isConnected());
        // The empty signal name subscribes to every signal of the interface, so the log also sees
        // signals that a test did not ask for.
        ASSERT_TRUE(client_->connect(QString::fromLatin1(kBusServiceName), QString::fromLatin1(kBusObjectPath),
                                     QString::fromLatin1(kBusInterface), QString(), &log_,
                                     SLOT(onSignal(QDBusMessage))));
        // The property is read through the client, so a test body starts only after the name, the
        // object and the connected state have been seen from the bus side.
        ASSERT_TRUE(eventually([&] { return property("ConnectionState").toInt() == 2; }));
    }

    // googletest runs this even when SetUp skipped or stopped halfway, so each member may still be
    // null here.
    void TearDown() override {
        // Disconnecting only removes the name from Qt's table. The connection closes when the last
        // QDBusConnection that refers to it is gone, which is why client_ is reset as well.
        if (client_)
            QDBusConnection::disconnectFromBus(QStringLiteral("bus-test-client"));
        client_.reset();
        // A service exists only if SetUp got past the launch, so the test for it also keeps a
        // skipped run from reaching for the delegate.
        if (service_)
            delegate().setRemoteListener({});
        service_.reset();
    }

    // Calls a method as a program on the bus does and runs the event loop until the answer is there.
    QDBusMessage call(const QString& method, const QList<QVariant>& arguments = {}) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(QString::fromLatin1(kBusServiceName), QString::fromLatin1(kBusObjectPath),
                                           QString::fromLatin1(kBusInterface), method);
        message.setArguments(arguments);
        // A blocking call would hold up the very thread that has to answer it, because the service
        // lives in this process. The call is therefore sent asynchronously and the loop is run
        // until the reply arrives.
        QDBusPendingCall pending = client_->asyncCall(message);
        // The result is not checked. If the wait runs out, reply() gives a message of type
        // InvalidMessage, which fails a caller's check for a reply as well as one for an error.
        eventually([&] { return pending.isFinished(); });
        return pending.reply();
    }

    // Reads the property anew over the bus each time, so it can be polled inside eventually().
    QVariant property(const char* name) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(QString::fromLatin1(kBusServiceName), QString::fromLatin1(kBusObjectPath),
                                           QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        message << QString::fromLatin1(kBusInterface) << QString::fromLatin1(name);
        QDBusPendingCall pending = client_->asyncCall(message);
        eventually([&] { return pending.isFinished(); });
        const QDBusMessage reply = pending.reply();
        // Get answers with a D-Bus variant, which arrives as a QDBusVariant and is unwrapped here.
        // Without an answer the result is an invalid QVariant, which reads as 0 or false, so a
        // polling caller simply tries again.
        return reply.arguments().isEmpty() ? QVariant() : reply.arguments().front().value<QDBusVariant>().variant();
    }

    std::unique_ptr<z83::BusService> service_;
    std::unique_ptr<QDBusConnection> client_;
    SignalLog log_;
    int raised_ = 0;
};

// One call with the three places where its effect must appear: the controllers, a signal and,
// where there is one, a property.
struct ChangeCase {
    const char* name;
    QString method;
    QList<QVariant> arguments;
    // Evaluated right after the reply without waiting, so it must already be true by then.
    std::function<bool()> panelShows;  // the panel's controllers hold the change
    QString signal;                    // the signal that tells it
    const char* property;              // the property that follows, or null
    QVariant propertyValue;
};

// The cases share one panel and run in order, each starting from what the ones before left.
TEST_F(BusService, EachChangeShowsInThePanelIsSignalledAndReachesTheDevice) {
    const std::vector<ChangeCase> cases{
        {"band",
         QStringLiteral("SetBand"),
         {5, QVariantMap{{QStringLiteral("type"), QStringLiteral("lowshelf")},
                         {QStringLiteral("freq"), 1003.0},
                         {QStringLiteral("gain"), -3.3},
                         {QStringLiteral("q"), 1.3}}},
         [] {
             // The bus counts bands from 1 and bands() from 0, so band 5 is index 4. The values
             // held are not all those sent: 1003 becomes 1000 and -3.3 becomes -3.2, while 1.3
             // stays. The gain is compared with a tolerance because -3.2 has no exact binary form.
             const auto band = peq().bands()[4];
             return band.type == 1 && band.freq == 1000.0 && std::abs(band.gain + 3.2) < 1e-9 && band.q == 1.3;
         },
         QStringLiteral("BandsChanged"),
         nullptr,
         {}},
        {"volume",
         QStringLiteral("SetVolume"),
         {-20.3},
         [] { return volume().record().volume == -20.5; },
         QStringLiteral("VolumeChanged"),
         "Volume",
         -20.5},
        {"bypass",
         QStringLiteral("SetBypass"),
         {true},
         [] { return peq().isBypassed(); },
         QStringLiteral("BypassChanged"),
         "Bypass",
         true},
        {"dynamics",
         QStringLiteral("SetDynamics"),
         {QStringLiteral("limiter"), QStringLiteral("threshold"), -4.0},
         [] { return limiter().record().threshold == -4.0; },
         QStringLiteral("DynamicsChanged"),
         nullptr,
         {}},
        {"reset",
         QStringLiteral("ResetBands"),
         {},
         [] {
             // The first case left band 5 at a gain of -3.2, so this is false until the reset has
             // been carried out.
             const auto bands = peq().bands();
             return std::all_of(bands.begin(), bands.end(), [](const auto& b) { return b.gain == 0.0; });
         },
         QStringLiteral("BandsChanged"),
         "CanUndo",
         true},
        {"preset",
         QStringLiteral("SelectPreset"),
         {1},
         [] { return presets().record().presets == 1; },
         QStringLiteral("PresetChanged"),
         "Preset",
         1},
        {"save",
         QStringLiteral("SavePreset"),
         {8},
         [] { return presets().record().presets == 8; },
         QStringLiteral("PresetChanged"),
         "Preset",
         8},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Two cases expect BandsChanged and two expect PresetChanged. Without clearing, the later
        // one of each pair would pass on the earlier one's signal.
        log_.seen.clear();
        const QDBusMessage reply = call(c.method, c.arguments);
        // A failure here ends the test, as the later cases build on this one.
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        // Shown at once: the panel carried the call out before it answered.
        EXPECT_TRUE(c.panelShows());
        // The signal travels to the client separately from the reply, so it is waited for and not
        // expected at once.
        EXPECT_TRUE(eventually([&] { return log_.has(c.signal); })) << c.signal.toStdString();
        if (c.property) {
            EXPECT_TRUE(eventually([&] { return property(c.property) == c.propertyValue; }))
                << c.property << " is " << property(c.property).toString().toStdString();
        }
        ASSERT_EQ(call(QStringLiteral("Flush")).type(), QDBusMessage::ReplyMessage);
        // deviceMatchesPanel() gives a result with a message, but eventually() passes on only a
        // bool. It is therefore called again for the text if the check fails.
        EXPECT_TRUE(eventually([&] { return bool(deviceMatchesPanel()); })) << deviceMatchesPanel().message();
    }
}

TEST_F(BusService, AChangeOverTheBusIsUndoneWithTheEditMenusUndo) {
    // Band 10 on the bus is index 9 here. The old gain is read and not assumed, so the undo is
    // checked against what the panel really held.
    const double before = peq().bands()[9].gain;
    log_.seen.clear();
    ASSERT_EQ(call(QStringLiteral("SetBand"), {10, QVariantMap{{QStringLiteral("gain"), 7.0}}}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(peq().bands()[9].gain, 7.0);
    // Without a step in the history the menu's Undo would have nothing to take back, and the wait
    // below could only run out.
    ASSERT_TRUE(history().canUndo());
    EXPECT_TRUE(eventually([&] { return log_.has(QStringLiteral("HistoryChanged")); }));
    EXPECT_TRUE(eventually([&] { return property("CanUndo").toBool(); }));
    // The menu's item reaches the panel as a message, as when the user chooses it.
    window().undoAction()->trigger();
    EXPECT_TRUE(eventually([&] { return peq().bands()[9].gain == before; }));
    // And the bus's Redo puts it back, its Undo takes it away again.
    ASSERT_EQ(call(QStringLiteral("Redo")).type(), QDBusMessage::ReplyMessage);
    // No wait is needed here, unlike after the menu's item: the bus call is answered once the
    // panel has carried it out.
    EXPECT_EQ(peq().bands()[9].gain, 7.0);
    ASSERT_EQ(call(QStringLiteral("Undo")).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(peq().bands()[9].gain, before);
    EXPECT_TRUE(eventually([&] { return property("CanRedo").toBool(); }));
    ASSERT_EQ(call(QStringLiteral("Flush")).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(eventually([&] { return bool(deviceMatchesPanel()); })) << deviceMatchesPanel().message();
}

struct RefusalCase {
    const char* name;
    QString method;
    QList<QVariant> arguments;
    // The D-Bus error name, which a caller can act on, and not the message text.
    QString error;
};

TEST_F(BusService, ABadArgumentIsRefusedByNameAndChangesNothing) {
    const QString invalid = QStringLiteral("com.tarn.TarnDSP.Error.InvalidArgument");
    // Bands 0 and 32 lie just outside the range 1 to 31. Types count too: the text "1" is not
    // taken for a number. Infinity and NaN are valid D-Bus doubles, so the bus itself lets them
    // through. Redo with nothing to redo uses the NothingToUndo name as well.
    const std::vector<RefusalCase> cases{
        {"band 0", QStringLiteral("SetBand"), {0, QVariantMap{{QStringLiteral("gain"), 1.0}}}, invalid},
        {"band 32", QStringLiteral("SetBand"), {32, QVariantMap{{QStringLiteral("gain"), 1.0}}}, invalid},
        {"unknown band key", QStringLiteral("SetBand"), {3, QVariantMap{{QStringLiteral("colour"), 1.0}}}, invalid},
        {"gain as text",
         QStringLiteral("SetBand"),
         {3, QVariantMap{{QStringLiteral("gain"), QStringLiteral("1")}}},
         invalid},
        {"unknown type",
         QStringLiteral("SetBand"),
         {3, QVariantMap{{QStringLiteral("type"), QStringLiteral("notch")}}},
         invalid},
        {"gain not finite",
         QStringLiteral("SetBand"),
         {3, QVariantMap{{QStringLiteral("gain"), std::numeric_limits<double>::infinity()}}},
         invalid},
        {"volume not a number", QStringLiteral("SetVolume"), {std::numeric_limits<double>::quiet_NaN()}, invalid},
        {"volume as text", QStringLiteral("SetVolume"), {QStringLiteral("-20")}, invalid},
        {"limiter has no depth",
         QStringLiteral("SetDynamics"),
         {QStringLiteral("limiter"), QStringLiteral("depth"), 1.0},
         invalid},
        {"unknown stage",
         QStringLiteral("SetDynamics"),
         {QStringLiteral("gate"), QStringLiteral("threshold"), 1.0},
         invalid},
        {"preset 18", QStringLiteral("SelectPreset"), {18}, invalid},
        {"save to a sound preset", QStringLiteral("SavePreset"), {3}, invalid},
        {"relative import", QStringLiteral("ImportFile"), {QStringLiteral("eq.xml")}, invalid},
        {"missing file",
         QStringLiteral("ImportFile"),
         {QStringLiteral("/nonexistent/eq.xml")},
         QStringLiteral("com.tarn.TarnDSP.Error.File")},
        {"nothing to redo", QStringLiteral("Redo"), {}, QStringLiteral("com.tarn.TarnDSP.Error.NothingToUndo")},
    };
    // Taken once for all cases, so the comparison after the loop covers them together. A
    // difference there does not tell which case caused it.
    const QDBusMessage before = call(QStringLiteral("GetState"));
    ASSERT_EQ(before.type(), QDBusMessage::ReplyMessage);
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QDBusMessage reply = call(c.method, c.arguments);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(reply.errorName(), c.error) << reply.errorMessage().toStdString();
    }
    EXPECT_EQ(call(QStringLiteral("GetState")).arguments(), before.arguments());
    // The state could be equal and a refused call still have added an empty step, so the history
    // is checked on its own. The fixture starts each test with a new panel, and nothing here may
    // have filled it.
    EXPECT_FALSE(history().canUndo());
}

TEST_F(BusService, StatePropertiesAndFilesAreThePanels) {
    ASSERT_EQ(call(QStringLiteral("SetBand"), {2, QVariantMap{{QStringLiteral("gain"), -6.0}}}).type(),
              QDBusMessage::ReplyMessage);
    const QDBusMessage state = call(QStringLiteral("GetState"));
    ASSERT_EQ(state.type(), QDBusMessage::ReplyMessage);
    // GetState answers with a single string that holds the JSON.
    const auto json = nlohmann::json::parse(state.arguments().front().toString().toStdString());
    EXPECT_EQ(json["port"], delegate().connectedPort());
    // Numbers are written as text with six decimals, so the gain -6.0 of band 2, at index 1, is
    // "-6.000000". A comparison with a JSON number would fail.
    EXPECT_EQ(json["eqPoints"][1]["gain"], "-6.000000");
    EXPECT_EQ(json["deviceStatus"]["deviceStatus"], "2");
    EXPECT_EQ(property("Port").toString().toStdString(), delegate().connectedPort());
    EXPECT_EQ(property("Preset").toInt(), presets().record().presets);
    EXPECT_EQ(property("Volume").toDouble(), volume().record().volume);
    EXPECT_EQ(property("Loading").toBool(), false);

    // An export, a change, then the import of the export: the band comes back as one step.
    const QTemporaryDir files;
    // An absolute path, which ImportFile insists on: the refusal test above sends a relative one.
    const QString path = files.filePath(QStringLiteral("eq.xml"));
    ASSERT_EQ(call(QStringLiteral("ExportFile"), {path}).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(call(QStringLiteral("SetBand"), {2, QVariantMap{{QStringLiteral("gain"), 4.0}}}).type(),
              QDBusMessage::ReplyMessage);
    // Counted after the second edit, so the difference below is the import's alone.
    const int steps = history().count();
    ASSERT_EQ(call(QStringLiteral("ImportFile"), {path}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(peq().bands()[1].gain, -6.0);
    // However many bands the file sets, one Undo must take the whole import back.
    EXPECT_EQ(history().count(), steps + 1);

    ASSERT_EQ(call(QStringLiteral("Raise")).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(raised_, 1);
}

// ImportFile and ExportFile take only regular files, answer at once, and an export that cannot be written
// whole is an error that leaves the file that was there.
TEST_F(BusService, AFileThatIsNoRegularFileOrCannotBeWrittenIsAFileErrorAtOnce) {
    const QString fileError = QStringLiteral("com.tarn.TarnDSP.Error.File");
    const QTemporaryDir files;
    const QDBusMessage before = call(QStringLiteral("GetState"));
    for (const auto& special : testsupport::specialFiles()) {
        for (const char* method : {"ImportFile", "ExportFile"}) {
            SCOPED_TRACE(std::string(method) + " of " + special.name);
            const QString path =
                files.filePath(QStringLiteral("%1-%2.xml")
                                   .arg(QString::fromLatin1(method))
                                   .arg(QString::fromLatin1(special.name).replace(u' ', u'_').replace(u'/', u'_')));
            if (!special.make(path.toStdString()))
                continue;
            const testsupport::Watchdog watchdog(std::string(method) + " of " + special.name);
            const QDBusMessage reply = call(QString::fromLatin1(method), {path});
            if (special.isLink && std::string_view(method) == "ExportFile") {
                // The link is replaced by the export; the pipe it named stays a pipe.
                EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
                EXPECT_TRUE(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
                EXPECT_FALSE(QFileInfo(path + QStringLiteral(".fifo")).isFile());
                continue;
            }
            EXPECT_EQ(reply.errorName(), fileError);
            EXPECT_TRUE(reply.errorMessage().contains(QStringLiteral("not a regular file")))
                << reply.errorMessage().toStdString();
        }
    }
    // A sparse file far beyond any table's size is refused by its size, unread.
    const QString huge = files.filePath(QStringLiteral("huge.xml"));
    ASSERT_TRUE(QFile(huge).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile(huge).resize(qint64{1} << 30));
    const QDBusMessage tooLarge = call(QStringLiteral("ImportFile"), {huge});
    EXPECT_EQ(tooLarge.errorName(), fileError);
    EXPECT_TRUE(tooLarge.errorMessage().contains(QStringLiteral("larger than 8 MiB")))
        << tooLarge.errorMessage().toStdString();
    EXPECT_EQ(call(QStringLiteral("GetState")).arguments(), before.arguments());
    EXPECT_FALSE(history().canUndo());

    // A full disk: the earlier export stays as it was and nothing else is left beside it.
    const QString exported = files.filePath(QStringLiteral("good.xml"));
    ASSERT_EQ(call(QStringLiteral("ExportFile"), {exported}).type(), QDBusMessage::ReplyMessage);
    QFile good(exported);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray goodBytes = good.readAll();
    const QStringList names = QDir(files.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    ASSERT_EQ(call(QStringLiteral("SetBand"), {2, QVariantMap{{QStringLiteral("gain"), 4.0}}}).type(),
              QDBusMessage::ReplyMessage);
    {
        const dsp_panel::regular_file::ScopedWriteFault full(
            [](dsp_panel::regular_file::WriteStep step, const std::string&) {
                return step == dsp_panel::regular_file::WriteStep::write ? ENOSPC : 0;
            });
        const QDBusMessage failed = call(QStringLiteral("ExportFile"), {exported});
        EXPECT_EQ(failed.errorName(), fileError);
        EXPECT_TRUE(failed.errorMessage().contains(QStringLiteral("No space left on device")))
            << failed.errorMessage().toStdString();
    }
    QFile after(exported);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), goodBytes);
    EXPECT_EQ(QDir(files.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), names);
}

TEST_F(BusService, IntrospectionIsTheRepositorysDescriptionAndPropertiesAreReadOnly) {
    // Built by hand because call() always addresses the device's own interface, and Introspect
    // belongs to a standard one.
    QDBusMessage introspect = QDBusMessage::createMethodCall(
        QString::fromLatin1(kBusServiceName), QString::fromLatin1(kBusObjectPath),
        QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    QDBusPendingCall pending = client_->asyncCall(introspect);
    ASSERT_TRUE(eventually([&] { return pending.isFinished(); }));
    // value(0) gives an invalid QVariant when the reply has no arguments. The text is then empty
    // and each part below is reported as not found.
    const QString xml = pending.reply().arguments().value(0).toString();
    // The parts are matched as plain text, so spacing and the order of the attributes count.
    for (const char* part :
         {"<interface name=\"com.tarn.TarnDSP.Device\">", "<method name=\"SetBand\">",
          "<property name=\"ConnectionState\" type=\"i\" access=\"read\"/>", "<signal name=\"BandsChanged\">"})
        EXPECT_TRUE(xml.contains(QString::fromLatin1(part))) << part;

    QDBusMessage set =
        QDBusMessage::createMethodCall(QString::fromLatin1(kBusServiceName), QString::fromLatin1(kBusObjectPath),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    // Set takes the interface, the property and a variant. A bare double would go out with another
    // signature and could be refused for that, which would say nothing about the property being
    // read-only.
    set << QString::fromLatin1(kBusInterface) << QStringLiteral("Volume") << QVariant::fromValue(QDBusVariant(-10.0));
    QDBusPendingCall refused = client_->asyncCall(set);
    ASSERT_TRUE(eventually([&] { return refused.isFinished(); }));
    EXPECT_EQ(refused.reply().type(), QDBusMessage::ErrorMessage);
    // An error reply alone would not show that the volume stayed, so the controller is asked as
    // well.
    EXPECT_NE(volume().record().volume, -10.0);
}

}  // namespace
}  // namespace z83::e2e

#include "BusServiceTest.moc"
