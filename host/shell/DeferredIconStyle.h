#pragma once

#include <QProxyStyle>

namespace z83 {

// The application's style with one change: the menu bar's overflow button, which shows only when the menus do
// not fit, reads its picture when it is first drawn rather than when the bar is made. Made with the bar, the
// picture has Qt read three PNG files, asking every image plugin (and so loading each one's library) first,
// before the window's first frame.
class DeferredIconStyle final : public QProxyStyle {
    Q_OBJECT

public:
    // Takes `base`, the style it draws with.
    explicit DeferredIconStyle(QStyle* base);

    // Makes the application's present style the base of one, once, before a window's menu bar is made.
    static void install();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace z83
