#include "ui/DspPanel.h"

#include "ui/controller/ControllerRegistry.h"
#include "ui/main/AppLocale.h"
#include "ui/main/MyApp.h"
#include "ui/main/Snapshot.h"

namespace dsp_panel {

QWidget* createRootView(channel::BinaryMessenger& messenger, QWidget* parent) {
    auto* app = new MyApp(ControllerRegistry::shared(), messenger, AppLocale::fromQLocale(QLocale::system()), parent);
    armSnapshotFromEnvironment(*app);
    return app;
}

}  // namespace dsp_panel
