#include "ui/DspPanel.h"

#include <QLabel>

namespace dsp_panel {

QWidget* createRootView(channel::BinaryMessenger&, QWidget* parent) {
    auto* placeholder = new QLabel(QStringLiteral("Z83 DSP"), parent);
    placeholder->setAlignment(Qt::AlignCenter);
    return placeholder;
}

}  // namespace dsp_panel
