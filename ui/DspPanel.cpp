#include "ui/DspPanel.h"

#include "ui/controller/ControllerRegistry.h"
#include "ui/generated/intl/AppLocale.h"
#include "ui/generated/intl/S.h"
#include "ui/main/MyApp.h"
#include "ui/main/Snapshot.h"
#include "ui/peq_page/PEQPage.h"
#include "ui/peq_page/PageStyle.h"
#include "ui/peq_page/ShortcutsWindow.h"
#include "ui/view/ZOVuveDor.h"

#include <QSize>

namespace dsp_panel {

QWidget* createRootView(channel::BinaryMessenger& messenger, QWidget* parent) {
    auto* app = new MyApp(ControllerRegistry::shared(), messenger, AppLocale::fromSystem(), parent);
    armSnapshotFromEnvironment(*app);
    return app;
}

void onTextsChanged(QWidget* rootView, QObject* context, std::function<void()> action) {
    if (auto* app = qobject_cast<MyApp*>(rootView))
        QObject::connect(app, &MyApp::textsChanged, context, std::move(action));
}

HostMenuTexts hostMenuTexts() {
    const S& s = S::of();
    return HostMenuTexts{s.menu_file(),
                         s.menu_presets(),
                         s.menu_language(),
                         s.menu_export(),
                         s.menu_import(),
                         s.menu_quit(),
                         s.menu_follow_system(),
                         s.menu_edit(),
                         s.menu_help(),
                         s.menu_about(),
                         s.about_text(),
                         s.menu_shortcuts(),
                         s.title_simulator(),
                         s.title_device_on_port(),
                         PEQPage::presetEntries(),
                         s.preset_modified(),
                         s.tray_show_window(),
                         s.tray_hide_window(),
                         s.tray_bypass(),
                         s.tray_keep_running(),
                         s.tray_tooltip()};
}

void showShortcutsWindow(QWidget* rootView) {
    ShortcutsWindow::open(rootView);
}

int menuTextPixels(const QSize& windowSize, int floorPx) {
    return PageStyle::menuTextPixels(ZOVuveDor::scaleFor(windowSize.width(), windowSize.height()), floorPx);
}

}  // namespace dsp_panel
