/*
 * Creates the process-wide registry on the first call to shared().
 */
#include "ui/controller/ControllerRegistry.h"

namespace dsp_panel {

ControllerRegistry& ControllerRegistry::shared() {
    static ControllerRegistry registry;
    return registry;
}

}  // namespace dsp_panel
