#pragma once

class QWidget;

namespace dsp_panel {

// Design-pixel scaling: every screen is laid out for a height of 1080, and the factor follows the
// height of the panel's view. `initialize` runs at every root build and every dynamics panel build.
class ZOVuveDor {
public:
    static constexpr double kDesignHeight = 1080.0;

    // Reads the height of the view that `context` belongs to (the panel's root view).
    static void initialize(const QWidget* context);
    // For a known height, when no view is at hand (benches, pictures rendered off screen).
    static void initializeForHeight(double height);

    static double height() { return height_; }
    static double width() { return width_; }
    static double scale() { return scale_; }

private:
    static inline double height_ = kDesignHeight;
    static inline double width_ = 1920.0;
    static inline double scale_ = 1.0;
};

// `n` design pixels in logical pixels of the current view.
inline double px(double n) {
    return n * ZOVuveDor::scale();
}

}  // namespace dsp_panel
