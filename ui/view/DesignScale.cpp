#include "ui/view/DesignScale.h"

#include <QWidget>

namespace dsp_panel {

namespace {
constexpr char kRootProperty[] = "dspPanelScalingRoot";
}  // namespace

void DesignScale::markRoot(QWidget* root) {
    root->setProperty(kRootProperty, true);
}

void DesignScale::initialize(const QWidget* context) {
    const QWidget* view = context;
    for (const QWidget* w = context; w; w = w->parentWidget()) {
        if (w->property(kRootProperty).toBool()) {
            view = w;
            break;
        }
    }
    // A view not laid out yet has only Qt's placeholder size (30 px high for a child), which would
    // scale every font to nothing; the build after its first resize sets the factor.
    if (!view || !view->testAttribute(Qt::WA_Resized) || view->height() <= 0)
        return;
    width_ = view->width();
    height_ = view->height();
    scale_ = view->width() > 0 ? scaleFor(view->width(), view->height()) : view->height() / kDesignHeight;
}

void DesignScale::initializeForHeight(double height) {
    height_ = height;
    scale_ = height / kDesignHeight;
}

}  // namespace dsp_panel
