#include "ui/view/ScaledStyle.h"

#include <QApplication>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyleOption>
#include <QWidget>

#include <cmath>

namespace dsp_panel {

namespace {

// The controls whose size is their contents and what the style puts around them. Others (list rows, menus)
// take their size from their text, which follows the scale through the font already.
bool paddedAroundContents(QStyle::ContentsType type) {
    switch (type) {
    case QStyle::CT_PushButton:
    case QStyle::CT_CheckBox:
    case QStyle::CT_RadioButton:
    case QStyle::CT_ToolButton:
    case QStyle::CT_ComboBox:
    case QStyle::CT_SpinBox:
    case QStyle::CT_LineEdit:
    case QStyle::CT_TabBarTab:
    case QStyle::CT_ProgressBar:
        return true;
    default:
        return false;
    }
}

// The boxes whose buttons and arrows the base style draws at fixed sizes: they are drawn magnified.
bool magnified(QStyle::ComplexControl control, const QStyleOptionComplex* option) {
    return (control == QStyle::CC_SpinBox && qstyleoption_cast<const QStyleOptionSpinBox*>(option)) ||
           (control == QStyle::CC_ComboBox && qstyleoption_cast<const QStyleOptionComboBox*>(option));
}

int scaled(double length, double factor) {
    return static_cast<int>(std::lround(length * factor));
}

QRect scaled(const QRect& rect, double factor) {
    return {scaled(rect.x(), factor), scaled(rect.y(), factor), scaled(rect.width(), factor),
            scaled(rect.height(), factor)};
}

QSize scaled(const QSize& size, double factor) {
    return {scaled(size.width(), factor), scaled(size.height(), factor)};
}

// Calls `use` with a copy of `option` (a spin box's or a combo box's, as `magnified` found) for the control at
// its native size: `factor` times smaller.
template <class Use>
auto withNativeOption(QStyle::ComplexControl control, const QStyleOptionComplex& option, double factor, Use use) {
    const QRect rect = scaled(option.rect, 1 / factor);
    if (control == QStyle::CC_SpinBox) {
        QStyleOptionSpinBox copy(*qstyleoption_cast<const QStyleOptionSpinBox*>(&option));
        copy.rect = rect;
        return use(copy);
    }
    QStyleOptionComboBox copy(*qstyleoption_cast<const QStyleOptionComboBox*>(&option));
    copy.rect = rect;
    return use(copy);
}

}  // namespace

ScaledStyle& ScaledStyle::shared() {
    // Parented to the application: it outlives every window that uses it.
    static ScaledStyle* const style = [] {
        auto* made = new ScaledStyle;
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    return *style;
}

void ScaledStyle::apply(QWidget& window, double factor) {
    const bool changed = factor != factor_;
    factor_ = factor;
    // Setting the style again polishes each widget anew and drops the sizes it kept.
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (changed || widget->style() != this)
            widget->setStyle(this);
    if (changed || window.style() != this)
        window.setStyle(this);
}

int ScaledStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    const int native = QProxyStyle::pixelMetric(metric, option, widget);
    return native_ ? native : static_cast<int>(std::lround(native * factor_));
}

QSize ScaledStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                    const QWidget* widget) const {
    if (!paddedAroundContents(type) || native_)
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    const QScopedValueRollback native(native_, true);
    // The control at the design size, magnified (its smallest sizes too), but never less than its contents
    // with what the style puts around them magnified.
    const QSize design =
        scaled(QProxyStyle::sizeFromContents(type, option, scaled(contents, 1 / factor_), widget), factor_);
    const QSize around = QProxyStyle::sizeFromContents(type, option, contents, widget) - contents;
    return design.expandedTo(contents + scaled(around, factor_));
}

QRect ScaledStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                                  const QWidget* widget) const {
    if (native_ || !magnified(control, option))
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const QScopedValueRollback native(native_, true);
    return withNativeOption(control, *option, factor_, [&](const QStyleOptionComplex& small) {
        return scaled(QProxyStyle::subControlRect(control, &small, subControl, widget), factor_);
    });
}

void ScaledStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                     const QWidget* widget) const {
    if (native_ || !magnified(control, option)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QScopedValueRollback native(native_, true);
    painter->save();
    painter->scale(factor_, factor_);
    withNativeOption(control, *option, factor_, [&](const QStyleOptionComplex& small) {
        QProxyStyle::drawComplexControl(control, &small, painter, widget);
    });
    painter->restore();
}

}  // namespace dsp_panel
