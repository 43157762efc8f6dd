#pragma once

#include "tests/support/EventLoop.h"

#include <QLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The toolkit's controls of `window` follow the design's scale as its text does: with the panel (`app`) at
// 3840 x 2160 each is within a few pixels of twice its size at 1920 x 1080, and not only its text grew but what
// surrounds it, as did the layout's margins. A width may differ from twice by a tenth (the letters' widths do not
// scale exactly) and `widthSlackPx` more. The panel is left at 1920 x 1080.
inline void expectControlsGrowWithTheScale(QWidget& app, QWidget& window,
                                           const std::vector<std::pair<std::string, QWidget*>>& controls,
                                           int widthSlackPx) {
    struct Look {
        int text = 0;
        int margin = 0;
        std::vector<QSize> sizes;
    };
    const auto lookAt = [&](int width, int height) {
        app.resize(width, height);
        drainEvents();
        Look look{window.font().pixelSize(), window.layout()->contentsMargins().left(), {}};
        for (const auto& control : controls)
            look.sizes.push_back(control.second->sizeHint());
        return look;
    };
    const Look design = lookAt(1920, 1080);
    const Look doubled = lookAt(3840, 2160);
    app.resize(1920, 1080);
    drainEvents();

    ASSERT_EQ(doubled.text, 2 * design.text);
    EXPECT_NEAR(doubled.margin, 2 * design.margin, 1);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(controls[i].first);
        const QSize small = design.sizes[i];
        const QSize large = doubled.sizes[i];
        EXPECT_NEAR(large.height(), 2 * small.height(), 3);
        EXPECT_NEAR(large.width(), 2 * small.width(), 0.1 * small.width() + widthSlackPx);
        EXPECT_GE(large.height() - doubled.text, 2 * (small.height() - design.text) - 3);
    }
}

}  // namespace testsupport
