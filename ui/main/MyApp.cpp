/*
 * Builds the panel's root widget and routes the host's method calls to the parts that answer them.
 * build() is the one place where scale and texts are brought up to date: the constructor runs it
 * before the page exists, and locale switches and resizes run it again. It loads the catalogue
 * first and tells the widgets only if the texts or the scale really differ. The device locale seen
 * by the first build() is kept apart from the current one, so that the host can switch back to it.
 */
#include "ui/main/MyApp.h"

#include "channel/MethodChannel.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/Controllers.h"
#include "ui/controller/EditHistory.h"
#include "ui/generated/intl/S.h"
#include "ui/main/RemoteControl.h"
#include "ui/measure/MeasureWindow.h"
#include "ui/peq_page/EqFileExchange.h"
#include "ui/peq_page/PEQPage.h"
#include "ui/peq_page/PageStyle.h"
#include "ui/util/DebugLog.h"
#include "ui/view/DesignScale.h"
#include "ui/view/LoadingOverlay.h"
#include "ui/view/RebuildEvent.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace dsp_panel {
namespace {

// Used for the log only: an argument that is neither an integer nor a text is written as "null".
std::string argumentText(const channel::Value& value) {
    if (const auto* number = channel::asInteger(value))
        return std::to_string(*number);
    if (const auto* text = channel::asText(value))
        return *text;
    return "null";
}

const AppLocale kEnglish{QStringLiteral("en"), {}, {}};
const AppLocale kChinese{QStringLiteral("zh"), QStringLiteral("CN"), {}};

}  // namespace

MyApp::MyApp(ControllerRegistry& registry, channel::BinaryMessenger& messenger, AppLocale deviceLocale, QWidget* parent)
    : QWidget(parent), registry_(registry), messenger_(messenger), deviceLocale_(std::move(deviceLocale)) {
    // Both come before any child is created; Qt hands the font on to children made with this
    // widget as their parent.
    DesignScale::markRoot(this);
    setFont(page_style::withPanelFamilies(font()));

    // Registered before page_ and remote_ exist, hence the null tests in the handler. The
    // registration is kept in a member because the handler captures this.
    methodCalls_ =
        channel::MethodChannel(messenger_, kMethodChannel)
            .setMethodCallHandler(
                [this, &registry](const channel::MethodCall& call, const channel::MethodChannel::Reply& reply) {
                    if (call.method == "update/locale") {
                        onLocaleCall(call.argument);
                    } else if (call.method == "app/flush") {
                        // The flushed edits' calls go out before this answer, so the host has them when it quits.
                        debugLog("flush before quit");
                        flushPendingSends(registry);
                        reply(channel::Value{std::string{}});
                    } else if (call.method == "transfer/begin") {
                        // The waiting edits go out before the answer, so the transfer finds them on the device.
                        const bool begun = registry.get<EditHistory>().beginTransfer();
                        // A transfer that did not begin is answered with 0 and sends nothing out.
                        if (begun)
                            flushPendingSends(registry);
                        reply(channel::Value{std::int64_t{begun ? 1 : 0}});
                    } else if (call.method == "transfer/end") {
                        registry.get<EditHistory>().endTransfer();
                        if (const auto* notice = channel::asText(call.argument); notice && !notice->empty() && page_)
                            page_->showNotice(QString::fromStdString(*notice));
                    } else if (remote_ && RemoteControl::handles(call.method)) {
                        remote_->handle(call, reply);
                    }
                });

    // The catalogue has to be loaded before the page is constructed, since no rebuild is broadcast
    // while page_ is null.
    build();
    loading_ = new LoadingOverlay(this);
    page_ = new PEQPage(registry, messenger_, this);
    remote_ = new RemoteControl(registry, messenger_, this);  // the page has registered the controllers
    page_->setFileFlows(
        std::make_unique<EqFileExchange>(*page_, *loading_, registry, messenger_, std::make_unique<QtEqFilePicker>(),
                                         [this](const QString& fileName, const target_curve::TargetCurve& measurement) {
                                             measure_window::MeasureWindow* window = openMeasureWindow();
                                             // The correction view is shown only when the window
                                             // accepted the measurement.
                                             if (window->openMeasurement(fileName, measurement))
                                                 window->showView(measure_window::MeasureWindow::View::correction);
                                         }));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_);
    // The page was created after the overlay and so lies above it, as Qt stacks later siblings on
    // top. The overlay is not in the layout either, so raise() is what brings it to the front.
    loading_->raise();
}

measure_window::MeasureWindow* MyApp::openMeasureWindow() {
    // Calling an empty std::function throws, and the hook is optional.
    if (measureOpening_)
        measureOpening_();
    return measure_window::MeasureWindow::open(registry_, this);
}

const std::vector<AppLocale>& MyApp::supportedLocales() {
    static const std::vector<AppLocale> locales = {kEnglish, kChinese};
    return locales;
}

void MyApp::onLocaleCall(const channel::Value& argument) {
    debugLog("receive locale change !! arguments : " + argumentText(argument));
    // A missing or textual code leaves the locale as it is.
    const auto* code = channel::asInteger(argument);
    if (!code)
        return;
    if (*code == 1) {
        debugLog("change to chinese");
        _changeLocale(kChinese);
    } else if (*code == 2) {
        debugLog("change to english");
        _changeLocale(kEnglish);
    } else {
        debugLog("change to follow system");
        if (systemLocale_)
            _changeLocale(*systemLocale_);
    }
}

void MyApp::_changeLocale(const AppLocale& locale) {
    debugLog("_changeToLocale " + locale.toString().toStdString());
    currentLocale_ = locale;
    build();
}

AppLocale MyApp::resolve(const AppLocale& requested) {
    // Only the first request is kept, which is the device locale from the constructor's build().
    // Later switches must not overwrite it, or "follow system" would have nothing to return to.
    if (!systemLocale_)
        systemLocale_ = requested;
    for (const AppLocale& supported : supportedLocales()) {
        if (supported.sameLanguageAndCountry(*currentLocale_))
            return supported;
    }
    return supportedLocales().front();
}

void MyApp::build() {
    if (!currentLocale_)
        currentLocale_ = deviceLocale_;
    DesignScale::initialize(this);
    const AppLocale resolved = resolve(*currentLocale_);
    // Compares what the locales resolve to, not what was asked for. A device set to "de" falls
    // back to en; when the host then sends 2, the resolved locale is still en, so nothing is
    // reloaded or rebuilt.
    const bool textsChange = !built_ || !(resolved == resolved_);
    if (textsChange) {
        resolved_ = resolved;
        S::load(resolved_);
        emit textsChanged();
    }
    built_ = true;
    // Every widget restyles on a rebuild: only a new scale or new texts are worth one.
    const bool scaleChanges = DesignScale::scale() != builtScale_;
    builtScale_ = DesignScale::scale();
    if (page_ && (textsChange || scaleChanges))
        broadcastRebuild(this);
}

void MyApp::resizeEvent(QResizeEvent* event) {
    const QSize size = event->size();
    // Dragging a window edge delivers many of these events, and those that leave the scale
    // unchanged stop here.
    if (DesignScale::scaleFor(size.width(), size.height()) != DesignScale::scale())
        build();
}

}  // namespace dsp_panel
