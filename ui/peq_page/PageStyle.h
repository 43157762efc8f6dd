#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

namespace dsp_panel {

// Colours and shared measures of the main screen.
namespace page_style {

inline constexpr double kBoxWidthPx = 110;

inline const QColor kBackground{0x16, 0x16, 0x16};
inline const QColor kDarkBox{0x2A, 0x2A, 0x2C};
inline const QColor kGreyBox{0x4A, 0x4A, 0x4E};
inline const QColor kAccent{0xB4, 0x2E, 0x20};
inline const QColor kBypassOn{0xFF, 0x30, 0x30};
// The A/B button's text in each slot, so the slot in use shows at a glance.
inline const QColor kSlotA{0x5C, 0xC8, 0xFF};
inline const QColor kSlotB{0xFF, 0xB8, 0x30};

// `base` at `designPx` design pixels.
QFont font(const QFont& base, double designPx);
// `base` in the panel's families: Latin text in DejaVu, Chinese in the simplified-Chinese cut of Noto CJK (not
// the Japanese one a generic family may pick). Every text the panel shows asks for the same families, so one
// fallback list and one engine per size serve all of it.
QFont withPanelFamilies(QFont base);
// The size of the text of the host's menus and of the shortcuts window, in design pixels.
inline constexpr double kMenuTextPx = 18;
// The pixel size of menu text at `scale` (design pixels to logical pixels): it grows with the window as
// the screen's text does and never falls below `floorPx`, the desktop's own menu text.
int menuTextPixels(double scale, int floorPx);
// Draws `widget`'s text in `colour`, enabled or not, as a style sheet's "color" would, without the style sheet
// (each is parsed and matched for its widget alone, at every polish).
void setTextColour(QWidget& widget, const QColor& colour);
// The grey rounded box of the bottom bar's buttons and menus.
void paintGreyBox(QPainter& painter, const QRect& rect);
// A rounded dark box (band box, dynamics panels).
void paintDarkBox(QPainter& painter, const QRect& rect);

// The panel's colours for what the toolkit draws itself: message boxes, file dialogs, progress
// dialogs, the windows beside the main screen, tooltips.
QPalette darkPalette();
// The menu bar and its menus in the panel's colours (a style sheet, which a menu bar follows on every
// desktop style).
QString menuStyleSheet();
// The style sheet of the panel's own dialogs: dark, light text.
QString dialogStyleSheet();

// The text of the dialogs that the file flows open over the panel (the import preview, the fit's question
// and its progress), in logical pixels: it grows with the window as the screen's text does, never below 12.
inline constexpr double kDialogTextPx = 20;
int dialogTextPixels();
// Gives `dialog`, a window of its own, the panel's font (`panelFont`, whose families carry the Chinese cut)
// at the dialogs' text size, which every control in it inherits: a window takes neither from the panel.
void setDialogFont(QWidget& dialog, const QFont& panelFont);

}  // namespace page_style

}  // namespace dsp_panel
