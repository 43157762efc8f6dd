#include "ui/view/ThemeHightButton.h"

#include "ui/view/FocusRing.h"
#include "ui/view/RebuildEvent.h"
#include "ui/view/ZOVuveDor.h"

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
    // White is the plain state: a white outline and label. Any other colour marks the button, and a
    // dark red label alone is hard to read on the dark panel, so the colour fills the box instead.
    const bool marked = colour_ != QColor(Qt::white);
    setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: %3px solid %4;"
                                 " border-radius: %3px; font-weight: bold; font-size: %5px; padding: 0px; }"
                                 "QPushButton:focus { border-color: %6; }")
                      .arg(marked ? QStringLiteral("white") : colour_.name(QColor::HexArgb),
                           marked ? colour_.name(QColor::HexArgb) : QStringLiteral("transparent"))
                      .arg(outline)
                      .arg(colour_.name(QColor::HexArgb))
                      .arg(textPx(12))
                      .arg(kFocusRingColour.name()));
}

}  // namespace dsp_panel
