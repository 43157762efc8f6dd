#include "ui/util/ImageUtil.h"
#include "tests/support/EventLoop.h"

#include <QFile>
#include <QObject>

#include <gtest/gtest.h>

#include <optional>

namespace dsp_panel {
namespace {

// The image plugins the process has loaded, by their libraries in its memory map.
bool anImagePluginIsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

QImage delivered(const QString& assetPath) {
    QObject context;
    std::optional<QImage> picture;
    ImageUtil::getImage(assetPath, &context, [&picture](const QImage& image) { picture = image; });
    EXPECT_FALSE(picture) << "never handed out inside the call";
    testsupport::processEventsUntil([&picture] { return picture.has_value(); });
    return picture.value_or(QImage());
}

struct PictureCase {
    const char* path;
    QSize size;
};

// Every packaged picture arrives whole, with its alpha, in the one format the painters draw fast; reading them
// loads none of Qt's image plugins (whose libraries the panel never needs) and each is decoded once.
TEST(ImageUtilTest, ThePackagedPicturesArriveWholeWithoutAnImagePlugin) {
    const PictureCase cases[] = {{"images/hor_thumb.png", {40, 20}},
                                 {"images/hor_slider_bg.png", {400, 8}},
                                 {"images/ver_slider_bg.png", {680, 115}},
                                 {"images/icon_up.png", {24, 24}},
                                 {"images/icon_down.png", {24, 24}}};
    for (const PictureCase& c : cases) {
        const QImage picture = delivered(QString::fromLatin1(c.path));
        EXPECT_EQ(picture.size(), c.size) << c.path;
        EXPECT_EQ(picture.format(), QImage::Format_ARGB32) << c.path;
        EXPECT_TRUE(picture.hasAlphaChannel()) << c.path;
        EXPECT_EQ(delivered(QString::fromLatin1(c.path)).constBits(), picture.constBits())
            << c.path << " decoded again";
    }
    EXPECT_FALSE(anImagePluginIsLoaded());
}

TEST(ImageUtilTest, AMissingPictureIsNullAndNothingArrivesForAContextThatIsGone) {
    EXPECT_TRUE(delivered(QStringLiteral("images/none.png")).isNull());
    bool called = false;
    {
        QObject context;
        ImageUtil::getImage(QStringLiteral("images/hor_thumb.png"), &context,
                            [&called](const QImage&) { called = true; });
    }
    testsupport::drainEvents();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace dsp_panel
