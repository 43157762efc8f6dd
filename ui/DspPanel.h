#pragma once

#include "channel/BinaryMessenger.h"

class QWidget;

namespace dsp_panel {

// Builds the panel's root view. The panel talks to the host only through `messenger`, the UI end of
// the channels; the host puts the returned view into its main window and takes ownership of it.
QWidget* createRootView(channel::BinaryMessenger& messenger, QWidget* parent = nullptr);

}  // namespace dsp_panel
