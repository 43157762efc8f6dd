/*
 * Ties the main window's menus, the UI panel and the device model together, and carries out the
 * end of the program. Menu choices go to the panel as channel messages or to the model as
 * requests; the panel's method calls arrive in one handler, which passes requests to the model and
 * menu state to the window. Preset and connection changes are queued to this object's thread
 * before they touch the window. The channel, model and backup flow exist only after
 * applicationDidFinishLaunching, so code that can run earlier tests for them. Quitting first lets
 * the panel flush, then waits a bounded time for device writes.
 */
#include "host/shell/AppDelegate.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "host/bridge/UiRequests.h"
#include "host/protocol/Log.h"
#include "host/shell/AppBridge.h"
#include "host/shell/ChannelNames.h"
#include "host/shell/DebugOutput.h"
#include "host/shell/DeviceBackupFlow.h"
#include "host/shell/MainWindow.h"
#include "ui/DspPanel.h"

namespace z83 {

namespace {

constexpr const char* kLocaleKey = "locale";

// The methods whose argument is a request text, in the order the names are compared.
struct JsonMethod {
    std::string_view name;
    std::string_view label;
    // A pointer to member, so one loop in handleMethodCall serves every row; a new text request of
    // this shape needs only a new row.
    void (UiRequests::*operation)(std::string_view json);
};

constexpr JsonMethod kJsonMethods[] = {
    {"update/peq", "update peq arguments ", &UiRequests::sendEqPointJsonToDevice},
    {"update/presets", "update presets arguments ", &UiRequests::sendPresetsJsonToDevice},
    {"save/presets", "save presets arguments ", &UiRequests::savePresetsJsonToDevice},
    {"update/volume", "update volume arguments ", &UiRequests::sendVolumeJsonToDevice},
    {"update/drcdre", "update drcdre arguments ", &UiRequests::sendDrcdreJsonToDevice},
    {"update/compressor", "update compressor arguments ", &UiRequests::sendCompressorJsonToDevice},
    {"update/limiter", "update limiter arguments ", &UiRequests::sendLimiterJsonToDevice},
    {"update/eq_bypassed", "update eq_bypassed arguments ", &UiRequests::sendEqBypassedJsonToDevice},
};

const channel::Value kEmptyText{std::string{}};

}  // namespace

AppDelegate::AppDelegate(MainWindow& window, channel::BinaryMessenger& hostEnd, AppBridge& bridge, QSettings& settings,
                         DeviceModelFactory makeModel, QObject* parent)
    : QObject(parent),
      window_(window),
      hostEnd_(hostEnd),
      bridge_(bridge),
      settings_(settings),
      makeModel_(std::move(makeModel)) {
    // Connects the items present now; an action added to the language or presets menu after
    // construction would have no handler.
    for (QAction* item : window_.languageMenu()->actions())
        connect(item, &QAction::triggered, this, [this, item] { onLanguageChanged(item); });
    for (QAction* item : window_.presetsMenu()->actions())
        connect(item, &QAction::triggered, this, [this, item] { onPresetChanged(item); });
    connect(window_.exportAction(), &QAction::triggered, this, &AppDelegate::onExport);
    connect(window_.importAction(), &QAction::triggered, this, &AppDelegate::onImport);
    for (const auto& [item, channelOfItem] :
         {std::pair{window_.undoAction(), UiChannel::EditUndo}, std::pair{window_.redoAction(), UiChannel::EditRedo},
          std::pair{window_.abAction(), UiChannel::EditAB}}) {
        // The lambda outlives the loop's temporary pairs, so it keeps its own copy of the channel.
        const UiChannel menuChannel = channelOfItem;
        connect(item, &QAction::triggered, this, [this, menuChannel] { bridge_.sendEditMenuMessage(menuChannel); });
    }
    connect(window_.quitAction(), &QAction::triggered, this, [this] { quit(); });
    window_.installEventFilter(this);
    // The device's preset, after a switch from the menu or the panel, ticks its menu item.
    bridge_.setPresetsObserver([this](int preset) {
        // The observer runs on whichever thread sends the preset, while menu items may be changed
        // only on the GUI thread, hence the queued call.
        QMetaObject::invokeMethod(
            this, [this, preset] { window_.markPreset(preset); }, Qt::QueuedConnection);
    });
}

AppDelegate::~AppDelegate() {
    // A transfer still running stops at its next step and the worker ends before the model goes.
    backupFlow_.reset();
    // The bridge is only referenced here and can outlive this object, and the observer captures
    // `this`, so it has to be taken out.
    bridge_.setPresetsObserver({});
}

void AppDelegate::applicationDidFinishLaunching() {
    // The channel comes first because initLocalizationMenu sends the stored locale through it.
    channel_.emplace(hostEnd_, kMethodChannelName);
    methodCalls_ = channel_->setMethodCallHandler(
        [this](const channel::MethodCall& call, const channel::MethodChannel::Reply& reply) {
            handleMethodCall(call, reply);
        });
    initLocalizationMenu();
    // Done before the model is made, because the bridge drops whatever is sent while it has no
    // messenger.
    bridge_.setBinaryMessenger(hostEnd_);
    model_ = makeModel_(bridge_);
    backupFlow_ = std::make_unique<DeviceBackupFlow>(*channel_, *model_, dsp_panel::createBackupScreen(window_));
    backupFlow_->beforeRestore = &dsp_panel::takeSnapshotBeforeRestore;
    backupFlow_->afterRestore = &dsp_panel::takeRestoredPresets;
    connect(window_.backUpDeviceAction(), &QAction::triggered, backupFlow_.get(), &DeviceBackupFlow::backUp);
    connect(window_.restoreDeviceAction(), &QAction::triggered, backupFlow_.get(), &DeviceBackupFlow::restore);
    connect(backupFlow_.get(), &DeviceBackupFlow::runningChanged, this, &AppDelegate::updateTransferItems);
    // The connection changes on the port's thread; the title, the transfer items and the port the bus reports
    // follow on the main thread (dropped if the delegate is gone by then).
    model_->setConnectionListener([this](const std::optional<std::string>& connectedPort) {
        QMetaObject::invokeMethod(
            this,
            [this, connectedPort] {
                connectedPort_ = connectedPort.value_or(std::string{});
                window_.showConnection(connectedPort);
                linkUp_ = connectedPort.has_value();
                updateTransferItems();
            },
            Qt::QueuedConnection);
    });
    // Started last, so the connection listener and the backup flow are in place before the first
    // connection change can arrive.
    model_->start();
}

bool AppDelegate::eventFilter(QObject* watched, QEvent* event) {
    // Once quitFinished_ is set, a close event passes through untouched, so the window can really
    // close while the application ends.
    if (watched != &window_ || event->type() != QEvent::Close || quitFinished_)
        return QObject::eventFilter(watched, event);
    // The window stays until the application ends, so nothing is torn down while edits still go out.
    event->ignore();
    // With a closeHides_ that answers true, closing only hides the window and the program keeps
    // running; otherwise closing means quitting. Returning true keeps the event from the window
    // either way.
    if (closeHides_ && closeHides_()) {
        window_.hide();
        return true;
    }
    quit();
    return true;
}

void AppDelegate::quit(std::chrono::milliseconds bound) {
    // quitting_ marks that a quit has begun, quitFinished_ that its last step has run. A second
    // request during the wait neither flushes again nor extends the deadline.
    if (quitting_)
        return;
    quitting_ = true;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    if (!channel_) {
        finishQuit(deadline);
        return;
    }
    // The panel answers after its flush; the "update/..." calls the flush made come first on the same
    // queue, so their writes are queued on the link by the time the answer arrives.
    const QPointer<AppDelegate> self(this);
    // The reply may arrive after the delegate is destroyed; the QPointer is null by then and the
    // reply does nothing.
    channel_->invokeMethod("app/flush", channel::Value{}, [self, deadline](const channel::Value&) {
        if (self)
            self->finishQuit(deadline);
    });
    // A panel that does not answer does not hold the quit either.
    QTimer::singleShot(bound, this, [this, deadline] { finishQuit(deadline); });
}

// Reached from the panel's reply and from the timer; whichever comes first does the work and the
// other returns at once.
void AppDelegate::finishQuit(std::chrono::steady_clock::time_point deadline) {
    if (quitFinished_)
        return;
    quitFinished_ = true;
    if (model_) {
        // The flush and the writes share one bound: with 2000 ms, a reply after 300 ms leaves
        // about 1700 ms for the writes. After the timer path the rest is zero or negative, which
        // is raised to 0.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (!model_->finishWrites(std::max(left, std::chrono::milliseconds{0})))
            logFormat(LogTopic::warning, "quitting with writes the device has not confirmed");
    }
    // Emitted even when writes stayed unconfirmed, so a silent device cannot keep the program
    // open.
    emit readyToQuit();
}

void AppDelegate::handleMethodCall(const channel::MethodCall& call, const channel::MethodChannel::Reply& reply) {
    writeDebugLine("method call : " + call.method);
    for (const JsonMethod& method : kJsonMethods) {
        if (call.method != method.name)
            continue;
        // asText gives null for an argument of another type; the request is then logged and
        // dropped, but the caller still gets its reply.
        if (const std::string* json = channel::asText(call.argument)) {
            writeDebugLine(std::string(method.label) + *json);
            if (model_)
                (model_->requests().*method.operation)(*json);
        } else {
            logFormat(LogTopic::warning, "%s : the argument is not a text, request ignored", call.method.c_str());
        }
        reply(kEmptyText);
        return;
    }
    if (call.method == "update/eq_reset") {
        if (model_)
            model_->requests().sendResetToDevice();
        reply(kEmptyText);
    } else if (call.method == "edit/state") {
        if (const std::string* json = channel::asText(call.argument))
            updateEditMenu(*json);
        reply(kEmptyText);
    } else if (call.method == "remote/changed") {
        if (const std::string* json = channel::asText(call.argument); json && remoteListener_)
            remoteListener_(*json);
    } else if (call.method == "device/connect") {
        if (model_)
            model_->connect();
    } else if (call.method == "device/disconnect") {
        if (model_)
            model_->disconnect();
        reply(kEmptyText);
    }
}

void AppDelegate::updateEditMenu(const std::string& stateJson) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so takes the warning path below.
    const auto state = nlohmann::json::parse(stateJson, nullptr, false);
    if (!state.is_object()) {
        logFormat(LogTopic::warning, "edit/state : not a JSON object, ignored");
        return;
    }
    // A key that is missing or not a string leaves the item's text as it was, so a partial state
    // is accepted.
    const auto text = [&](const char* key, QAction* item) {
        if (const auto it = state.find(key); it != state.end() && it->is_string())
            item->setText(QString::fromStdString(it->get<std::string>()));
    };
    const auto enabled = [&](const char* key, QAction* item) {
        if (const auto it = state.find(key); it != state.end() && it->is_boolean())
            item->setEnabled(it->get<bool>());
    };
    text("undo", window_.undoAction());
    text("redo", window_.redoAction());
    text("ab", window_.abAction());
    enabled("canUndo", window_.undoAction());
    enabled("canRedo", window_.redoAction());
    const auto modified = state.find("modifiedPreset");
    // Unlike the texts and flags, a missing or non-integer value is not left alone: it passes -1,
    // so each state text has to repeat the modified preset.
    window_.markModifiedPreset(modified != state.end() && modified->is_number_integer() ? modified->get<int>() : -1);
}

void AppDelegate::updateTransferItems() {
    // Both items need a live connection and no transfer in progress, so this runs again whenever
    // either changes.
    const bool available = linkUp_ && backupFlow_ && !backupFlow_->isRunning();
    window_.backUpDeviceAction()->setEnabled(available);
    window_.restoreDeviceAction()->setEnabled(available);
}

void AppDelegate::initLocalizationMenu() {
    // A first start, with nothing stored, uses code 0.
    const int code = settings_.value(kLocaleKey, 0).toInt();
    writeDebugLine("locale " + std::to_string(code));
    updateLocalizationMenu(code);
    sendLocale(code);
}

void AppDelegate::updateLocalizationMenu(int code) {
    for (QAction* item : window_.languageMenu()->actions()) {
        const int tag = MainWindow::tagOf(item);
        writeDebugLine("locale : " + std::to_string(code) + " tag : " + std::to_string(tag));
        // Sets every item, not just the chosen one, so the previous tick is cleared; a code
        // matching no tag leaves none ticked.
        item->setChecked(tag == code);
    }
}

void AppDelegate::sendLocale(int code) {
    if (channel_)
        channel_->invokeMethod("update/locale", channel::Value{std::int64_t{code}});
}

void AppDelegate::onLanguageChanged(QAction* item) {
    const int code = MainWindow::tagOf(item);
    sendLocale(code);
    settings_.setValue(kLocaleKey, code);
    // Writes the choice to storage now instead of at some later time, so it survives an abrupt
    // end.
    settings_.sync();
    // Ticks are set again from the code because clicking a checkable item can toggle it, and
    // choosing the current language must not untick it.
    updateLocalizationMenu(code);
}

// The panel switches presets the one way it always does, sending its waiting edits first.
void AppDelegate::onPresetChanged(QAction* item) {
    bridge_.sendMenuPreset(MainWindow::tagOf(item));
}

void AppDelegate::onExport() {
    // The menu is connected from construction on, so a click before launch has finished finds no
    // model and does nothing.
    if (model_)
        model_->requests().exportTxt();
}

void AppDelegate::onImport() {
    if (model_)
        model_->requests().importTxt();
}

}  // namespace z83
