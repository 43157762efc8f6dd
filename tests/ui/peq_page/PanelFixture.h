/*
 * Runs the real panel in-process against a recording host. SetUp hooks the debug log and the host
 * end of the method channel before it builds MyApp, then connects a device and clears both
 * records, so a test sees only what its own actions cause. Tests act through the page, the
 * controllers or hostSends, each host message being followed by a drain of the event queue. They
 * then read calls, log and the open dialogs. TearDown deletes the dialogs before the app and gives
 * the old log sink back last.
 */
#pragma once

#include "channel/BasicMessageChannel.h"
#include "channel/MethodChannel.h"
#include "tests/support/DeviceLink.h"
#include "tests/support/EventLoop.h"
#include "tests/support/OpenDialogs.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/generated/intl/AppLocale.h"
#include "ui/main/MyApp.h"
#include "ui/peq_page/CommonDialog.h"
#include "ui/peq_page/PEQPage.h"
#include "ui/util/DebugLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dsp_panel::testing {

// The whole panel at 1920 x 1080 on a messenger whose host end records every method call and the
// panel's debug lines.
class PanelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink_ = setDebugLogSink([this](std::string_view line) { log.emplace_back(line); });
        hostCalls_ = hostMethods.setMethodCallHandler(
            [this](const channel::MethodCall& call, const channel::MethodChannel::Reply&) { calls.push_back(call); });
        app = std::make_unique<MyApp>(registry, messenger.ui(), deviceLocale());
        app->resize(1920, 1080);
        app->show();
        testsupport::drainEvents();
        testsupport::connectAndLoad([this](const char* name, const channel::Value& value) { hostSends(name, value); });
        // Building the panel and loading the device may send calls and log lines of their own;
        // without these clears a test's counts would include them.
        calls.clear();
        log.clear();
    }

    void TearDown() override {
        // dialogs() looks them up through *app, so this has to run while the app still exists.
        for (CommonDialog* dialog : dialogs())
            delete dialog;
        app.reset();
        setDebugLogSink(previousSink_);
    }

    virtual AppLocale deviceLocale() const { return AppLocale::fromTag(QStringLiteral("en-US")); }

    PEQPage& page() const { return *app->page(); }
    template <class T>
    T& controller() const {
        return registry.get<T>();
    }

    void hostSendsLocale(const channel::Value& argument) {
        hostMethods.invokeMethod("update/locale", argument);
        testsupport::drainEvents();
    }
    void hostSends(const std::string& channelName, const channel::Value& message) {
        channel::BasicMessageChannel(messenger.host(), channelName).send(message);
        testsupport::drainEvents();
    }

    // The arguments of the method calls named `method` that reached the host, in order.
    std::vector<std::string> argumentsOf(const std::string& method) const {
        std::vector<std::string> texts;
        for (const auto& call : calls) {
            if (call.method != method)
                continue;
            const auto* text = channel::asText(call.argument);
            texts.push_back(text ? *text : std::string("<none>"));
        }
        return texts;
    }
    // Waits for the throttled sends to go out (they leave 300 ms after a change).
    bool waitForCalls(const std::string& method, size_t count) {
        // Calls recorded earlier in the test count too: after one send, waiting for a second needs
        // count 2, or a cleared calls vector.
        return testsupport::processEventsUntil([&] { return argumentsOf(method).size() >= count; });
    }

    // The message dialogs open over the panel, oldest first.
    std::vector<CommonDialog*> dialogs() const { return testsupport::openDialogs(*app); }

    channel::Messenger messenger;
    ControllerRegistry registry;
    channel::MethodChannel hostMethods{messenger.host(), "dsp/channel"};
    std::vector<channel::MethodCall> calls;
    std::vector<std::string> log;
    // Declared after the registry and the messenger it is built on, so it is destroyed before them
    // even when TearDown did not reset it.
    std::unique_ptr<MyApp> app;

private:
    DebugLogSink previousSink_;
    channel::HandlerRegistration hostCalls_;
};

}  // namespace dsp_panel::testing
