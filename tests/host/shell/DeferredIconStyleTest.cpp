#include "host/shell/DeferredIconStyle.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace z83 {
namespace {

// A base style that counts which standard icons it was asked for.
class CountingStyle final : public QProxyStyle {
public:
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion"))) {}
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        ++asked[icon];
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    mutable std::map<StandardPixmap, int> asked;
};

QImage pictureOf(const QIcon& icon) {
    return icon.pixmap(QSize(16, 16)).toImage();
}

// The overflow button's picture is read when first drawn, once, and is the base style's own; every other icon is
// the base style's at once.
TEST(DeferredIconStyleTest, TheOverflowPictureIsReadWhenFirstDrawn) {
    auto* base = new CountingStyle;
    const DeferredIconStyle style(base);
    const QIcon overflow = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    EXPECT_EQ(base->asked[QStyle::SP_ToolBarHorizontalExtensionButton], 0);
    const QImage drawn = pictureOf(overflow);
    pictureOf(overflow);
    EXPECT_EQ(base->asked[QStyle::SP_ToolBarHorizontalExtensionButton], 1);
    EXPECT_FALSE(overflow.isNull());
    ASSERT_FALSE(drawn.isNull());
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    EXPECT_EQ(drawn, pictureOf(fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)));

    style.standardIcon(QStyle::SP_DialogOkButton);
    EXPECT_EQ(base->asked[QStyle::SP_DialogOkButton], 1);
}

// Installed once however many windows are made, and the menu bar's overflow button draws its picture.
TEST(DeferredIconStyleTest, InstalledOnceTheMenuBarsOverflowButtonStillHasItsPicture) {
    DeferredIconStyle::install();
    QStyle* installed = QApplication::style();
    DeferredIconStyle::install();
    EXPECT_EQ(QApplication::style(), installed);
    ASSERT_NE(qobject_cast<DeferredIconStyle*>(installed), nullptr);

    QMainWindow window;
    auto* overflow = window.menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(overflow, nullptr);
    EXPECT_FALSE(pictureOf(overflow->icon()).isNull());
}

}  // namespace
}  // namespace z83
