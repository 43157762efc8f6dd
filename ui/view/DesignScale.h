#pragma once

#include <algorithm>
#include <cmath>

class QWidget;

namespace dsp_panel {

// Design-pixel scaling: every screen is laid out for 1920 x 1080. The factor follows the height of
// the panel's view, and its width where the height alone would make the screen wider than the view.
// `initialize` runs at every root build and every dynamics panel build.
class DesignScale {
public:
    static constexpr double kDesignHeight = 1080.0;
    static constexpr double kDesignWidth = 1920.0;
    // The factor for a view of `width` x `height`.
    static double scaleFor(double width, double height) {
        return std::min(height / kDesignHeight, width / kDesignWidth);
    }

    // Makes `root` the view whose size sets the factor (the panel's root view, which lies above
    // this layer and so is known here only by this mark).
    static void markRoot(QWidget* root);
    // Reads the height of the view that `context` belongs to (the marked root view).
    static void initialize(const QWidget* context);
    // For a known height, when no view is at hand (benches, pictures rendered off screen).
    static void initializeForHeight(double height);

    static double height() { return height_; }
    static double width() { return width_; }
    static double scale() { return scale_; }

private:
    static inline double height_ = kDesignHeight;
    static inline double width_ = kDesignWidth;
    static inline double scale_ = 1.0;
};

// `n` design pixels in logical pixels of the current view.
inline double px(double n) {
    return n * DesignScale::scale();
}

// The smallest text the panel draws, in logical pixels: below it letters cannot be read.
inline constexpr int kMinTextPx = 9;

// The pixel size of text of `n` design pixels, never below kMinTextPx.
inline int textPx(double n) {
    return std::max(kMinTextPx, static_cast<int>(std::lround(px(n))));
}

}  // namespace dsp_panel
