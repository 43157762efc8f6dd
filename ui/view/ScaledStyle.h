#pragma once

#include <QProxyStyle>

namespace dsp_panel {

// The toolkit's own controls (buttons, fields, spin and combo boxes, check boxes, tabs, lists, scroll bars) at
// the design's scale. Every length the application's style gives (margins, frames, indicators, spacing, the
// layouts' margins) and everything it adds around a control's contents grow with the factor, so a window of
// such controls at 3840 x 2160 looks as at 1920 x 1080, twice as big, and not like native controls with large
// letters. One style serves every window; the factor is the design scale that the windows' text follows.
class ScaledStyle final : public QProxyStyle {
public:
    // The one instance, over the application's style, kept until the application ends.
    static ScaledStyle& shared();

    [[nodiscard]] double factor() const { return factor_; }

    // Gives `window` and every widget in it this style at `factor` (1 at the design size); the widgets take
    // their new sizes at once.
    void apply(QWidget& window, double factor);

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;

private:
    ScaledStyle() = default;

    double factor_ = 1.0;
    // While set, the base style's own measures: what it adds around contents is worked out unscaled and then
    // scaled as a whole (its fixed sizes with its metrics), and a box with buttons drawn inside it (a spin box,
    // a combo box) is drawn at its native size and magnified, arrows and all.
    mutable bool native_ = false;
};

}  // namespace dsp_panel
