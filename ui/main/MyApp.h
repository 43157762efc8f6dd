#pragma once

#include "channel/BinaryMessenger.h"
#include "ui/generated/intl/AppLocale.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace dsp_panel {

namespace measure_window {
class MeasureWindow;
}

class ControllerRegistry;
class LoadingOverlay;
class PEQPage;
class RemoteControl;

// The panel's root view: the main screen, with its file flows, and the loading indicator above it. It
// keeps the locale in force and switches it when the host calls "update/locale" on "dsp/channel", and
// rebuilds (scale and texts) on every switch and every change of its height. The host's "remote/..." calls
// (the session bus) go to its RemoteControl. A measurement imported through the file flows opens in the
// Measure window's correction.
class MyApp : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kMethodChannel = "dsp/channel";

    // `deviceLocale` is the platform's locale at start.
    MyApp(ControllerRegistry& registry, channel::BinaryMessenger& messenger, AppLocale deviceLocale,
          QWidget* parent = nullptr);

    // en, then zh_CN; the first is the fallback.
    static const std::vector<AppLocale>& supportedLocales();

    const std::optional<AppLocale>& systemLocale() const { return systemLocale_; }
    const std::optional<AppLocale>& currentLocale() const { return currentLocale_; }
    // The supported locale that the last build resolved to.
    const AppLocale& resolvedLocale() const { return resolved_; }

    PEQPage* page() const { return page_; }
    LoadingOverlay* loading() const { return loading_; }

    // The host's "update/locale": 1 Chinese, 2 English, any other integer the system's locale.
    void onLocaleCall(const channel::Value& argument);

    // Shows the Measure window (File > Measure and correct…, or an imported measurement), or raises the one
    // open, after the host's `opening` hook (the simulator's audio node starts then).
    measure_window::MeasureWindow* openMeasureWindow();
    void setMeasureWindowOpening(std::function<void()> opening) { measureOpening_ = std::move(opening); }

signals:
    // The texts changed language (after the catalogue of the new locale is loaded).
    void textsChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    AppLocale resolve(const AppLocale& requested);
    void _changeLocale(const AppLocale& locale);  // NOLINT(readability-identifier-naming): the design's name

    ControllerRegistry& registry_;
    channel::BinaryMessenger& messenger_;
    AppLocale deviceLocale_;
    std::optional<AppLocale> systemLocale_;
    std::optional<AppLocale> currentLocale_;
    AppLocale resolved_;
    bool built_ = false;
    double builtScale_ = 0;  // the scale the widgets were last built or rebuilt for
    PEQPage* page_ = nullptr;
    LoadingOverlay* loading_ = nullptr;
    RemoteControl* remote_ = nullptr;  // the session bus's calls, passed on by the host
    channel::HandlerRegistration methodCalls_;
    std::function<void()> measureOpening_;
};

}  // namespace dsp_panel
