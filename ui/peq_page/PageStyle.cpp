/*
 * Builds the panel's shared look from colour constants and design-pixel sizes: fonts, rounded
 * boxes, a dark palette and style sheets for menus and dialogs. The functions keep no state
 * between calls; each returns a value or changes the widget or painter it is given. The palette
 * and both style sheets draw on the same colours, so changing one constant can alter all of them.
 */
#include "ui/peq_page/PageStyle.h"

#include "ui/view/DesignScale.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace dsp_panel::page_style {

QFont font(const QFont& base, double designPx) {
    QFont result = base;
    result.setPixelSize(textPx(designPx));
    return result;
}

// Replaces the whole family list. Order matters: the second family supplies glyphs that the first
// lacks, such as Chinese characters.
QFont withPanelFamilies(QFont base) {
    base.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    return base;
}

// Rounds before applying the floor: with a floor of 12, a scaled size of 9.4 gives 12 and one of
// 13.5 gives 14.
int menuTextPixels(double scale, int floorPx) {
    return std::max(floorPx, static_cast<int>(std::lround(kMenuTextPx * scale)));
}

void setTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    // Covers the disabled group too, so a disabled widget keeps this colour instead of turning
    // grey.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, colour);
    widget.setPalette(palette);
}

namespace {
// Leaves the painter's antialiasing, pen and brush changed; a caller that needs the old ones must
// save and restore them.
void paintBox(QPainter& painter, const QRect& rect, const QColor& colour, double radiusPx) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const double radius = px(radiusPx);
    // The half-pixel inset keeps the smoothed edge inside `rect`: 100 by 40 is drawn as 99 by 39.
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
}  // namespace

void paintGreyBox(QPainter& painter, const QRect& rect) {
    paintBox(painter, rect, kGreyBox, 6);
}

void paintDarkBox(QPainter& painter, const QRect& rect) {
    paintBox(painter, rect, kDarkBox, 12);
}

namespace {
const QColor kText{0xE8, 0xE8, 0xE8};
const QColor kDimText{0x80, 0x80, 0x80};
const QColor kField{0x20, 0x20, 0x22};
const QColor kHighlight{0x3A, 0x6E, 0xA5};
}  // namespace

QPalette darkPalette() {
    QPalette palette;
    const std::pair<QPalette::ColorRole, QColor> colours[] = {
        {QPalette::Window, kDarkBox},
        {QPalette::WindowText, kText},
        {QPalette::Base, kField},
        {QPalette::AlternateBase, kDarkBox},
        {QPalette::Text, kText},
        {QPalette::Button, kGreyBox},
        {QPalette::ButtonText, kText},
        {QPalette::BrightText, Qt::white},
        {QPalette::ToolTipBase, kDarkBox},
        {QPalette::ToolTipText, kText},
        {QPalette::PlaceholderText, kDimText},
        {QPalette::Highlight, kHighlight},
        {QPalette::HighlightedText, Qt::white},
        {QPalette::Link, kSlotA},
        {QPalette::Light, kGreyBox.lighter(130)},
        {QPalette::Midlight, kGreyBox},
        {QPalette::Mid, kDarkBox},
        {QPalette::Dark, kBackground},
        {QPalette::Shadow, Qt::black},
    };
    // Without a group, setColor writes all colour groups, so this loop must run before the
    // disabled overrides below.
    for (const auto& [role, colour] : colours)
        palette.setColor(role, colour);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, kDimText);
    return palette;
}

QString menuStyleSheet() {
    // The arguments fill %1 to %6 by position, so their order must match the numbers.
    return QStringLiteral("QMenuBar { background: %1; color: %3; }"
                          "QMenuBar::item { background: transparent; padding: 2px 8px; }"
                          "QMenuBar::item:selected, QMenuBar::item:pressed { background: %2; }"
                          "QMenu { background: %4; color: %3; border: 1px solid %2; }"
                          "QMenu::item { padding: 4px 24px; }"
                          "QMenu::item:selected { background: %5; }"
                          "QMenu::item:disabled { color: %6; }"
                          "QMenu::separator { height: 1px; background: %2; margin: 4px 8px; }")
        .arg(kBackground.name(), kGreyBox.name(), kText.name(), kDarkBox.name(), kHighlight.name(), kDimText.name());
}

QString dialogStyleSheet() {
    return QStringLiteral("QDialog { background: %1; } QLabel, QCheckBox { color: %2; }")
        .arg(kDarkBox.name(), kText.name());
}

int dialogTextPixels() {
    return std::max(12, textPx(kDialogTextPx));
}

// Starts from the panel's font, not the dialog's own. The pixel size is fixed until the next call.
void setDialogFont(QWidget& dialog, const QFont& panelFont) {
    QFont text = panelFont;
    text.setPixelSize(dialogTextPixels());
    dialog.setFont(text);
}

}  // namespace dsp_panel::page_style
