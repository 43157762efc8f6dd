#include "ui/view/ThemeHightButton.h"

#include "ui/main/RebuildEvent.h"
#include "ui/main/ZOVuveDor.h"
#include "ui/view/FocusRing.h"

#include <algorithm>
#include <cmath>

namespace dsp_panel {

ThemeHightButton::ThemeHightButton(const QString& label, std::function<void()> onPressed, const QColor& colour,
                                   QWidget* parent)
    : QPushButton(label, parent), colour_(colour) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
    restyle();
}

void ThemeHightButton::setColour(const QColor& colour) {
    if (colour == colour_)
        return;
    colour_ = colour;
    restyle();
}

bool ThemeHightButton::event(QEvent* event) {
    if (event->type() == RebuildEvent::eventType())
        restyle();
    return QPushButton::event(event);
}

void ThemeHightButton::restyle() {
    const int outline = std::max(1, static_cast<int>(std::lround(px(2))));
    setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: %2px solid %1;"
                                 " border-radius: %2px; font-weight: bold; font-size: %3px; padding: 0px; }"
                                 "QPushButton:focus { border-color: %4; }")
                      .arg(colour_.name(QColor::HexArgb))
                      .arg(outline)
                      .arg(textPx(12))
                      .arg(kFocusRingColour.name()));
}

}  // namespace dsp_panel
