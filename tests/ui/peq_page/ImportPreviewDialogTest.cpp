// The import preview on its own: where its two curves lie on the graph, and its texts in both languages.
#include "ui/peq_page/ImportPreviewDialog.h"
#include "ui/generated/intl/S.h"
#include "ui/model/PeqPostList.h"
#include "ui/peq_page/ImportPreviewGraph.h"
#include "ui/view/DesignScale.h"
#include "ui/view/PeqPlotArea.h"

#include <QCheckBox>
#include <QImage>
#include <QPushButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace dsp_panel {
namespace {

using ::testing::ElementsAre;
using namespace parametric_eq;

// The 31 bands of an untouched device. Band i sits on rung 12 * i of the frequency ladder, so band
// 17 takes rung 204. The last rung read is 360, so the ladder needs at least 361 entries.
std::vector<Peq> flatBands() {
    std::vector<Peq> bands;
    for (int i = 0; i < 31; ++i)
        bands.push_back(Peq{0, PeqPostList::eq_freq_list()[static_cast<std::size_t>(12 * i)], 0.0, 1.0, 0.71});
    return bands;
}

// Runs the real import planner on a file with one peaking filter at 1000 Hz, flat bands and a
// current volume of -20 dB. An empty `preamp` stands for a file that names none. The four skipped
// lines give the summary a count to show.
ParametricImport onePeak(double gain, std::optional<double> preamp) {
    Document document;
    document.preamp = preamp;
    document.filters = {Filter{FilterKind::Peaking, 1000, gain, 1.0, 1}};
    document.skippedLines = 4;
    return planImport(document, flatBands(), -20.0);
}

bool looksLike(QColor pixel, QColor curve) {
    // Antialiased edges are the curve's colour dimmed towards the black background.
    const double p[] = {pixel.redF(), pixel.greenF(), pixel.blueF()};
    const double c[] = {curve.redF(), curve.greenF(), curve.blueF()};
    // The brightest channels give the dimming factor, and the other channels must follow it. For a
    // curve of (1.0, 0.5, 0.0), a pixel of (0.6, 0.3, 0.0) gives 0.6 and matches, while a grey
    // (0.6, 0.6, 0.6) misses green by 0.3. A black `curve` would divide by zero.
    const double scale = std::max({p[0], p[1], p[2]}) / std::max({c[0], c[1], c[2]});
    // Close to black every channel falls inside the 0.12 tolerance, so without this limit the
    // background would pass for the curve.
    if (scale < 0.5)
        return false;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(p[i] - c[i] * scale) > 0.12)
            return false;
    }
    return true;
}

// The highest row in which a pixel of `colour` lies within two pixels of column `x`.
std::optional<int> topmostRow(const QImage& image, int x, QColor colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int dx = -2; dx <= 2; ++dx) {
            if (looksLike(image.pixelColor(x + dx, y), colour))
                return y;
        }
    }
    return std::nullopt;
}

TEST(ImportPreviewDialogTest, TheFileCurveRisesAboveTheDeviceWhereTheDeviceStopsAt12Db) {
    ImportPreviewDialog dialog(onePeak(15.0, std::nullopt), {}, nullptr);
    ImportPreviewGraph* graph = dialog.graph();
    const QImage image = graph->grab().toImage();
    const PeqPlotArea area(graph->size());
    const int x = static_cast<int>(std::lround(area.xOfFreq(1000)));

    const auto file = topmostRow(image, x, ImportPreviewGraph::kFileCurve);
    const auto device = topmostRow(image, x, ImportPreviewGraph::kDeviceCurve);
    ASSERT_TRUE(file && device);
    // The row found is the upper edge of a stroke that has some thickness, hence three pixels of
    // slack.
    EXPECT_NEAR(*file, area.yOfGain(15.0), 3.0);
    EXPECT_NEAR(*device, area.yOfGain(12.0), 3.0);

    // Far from the peak both responses are flat: the device's curve lies on the 0 dB line.
    const int flatX = static_cast<int>(std::lround(area.xOfFreq(40)));
    const auto flat = topmostRow(image, flatX, ImportPreviewGraph::kDeviceCurve);
    ASSERT_TRUE(flat);
    EXPECT_NEAR(*flat, area.yOfGain(0.0), 3.0);
}

// The leftmost column holding a light (label) pixel in rows `top` to `bottom`, or none.
std::optional<int> leftmostLabelInk(const QImage& image, int top, int bottom) {
    // The search stops at a quarter of the width, so light pixels further right are not taken for
    // a label.
    for (int x = 0; x < image.width() / 4; ++x) {
        // The rows are clamped because the band around the first or last label can reach past the
        // image.
        for (int y = std::max(0, top); y <= std::min(image.height() - 1, bottom); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.redF() > 0.6 && c.greenF() > 0.6 && c.blueF() > 0.6)
                return x;
        }
    }
    return std::nullopt;
}

TEST(ImportPreviewDialogTest, GainLabelsKeepTheirMinusSignsInASmallWindow) {
    for (const double windowHeight : {1080.0, 720.0, 480.0, 360.0}) {
        // The scale must be set before the dialog is built and before px() is called below, so
        // that the widget and the expected row height are measured alike.
        DesignScale::initializeForHeight(windowHeight);
        ImportPreviewDialog dialog(onePeak(3.0, std::nullopt), {}, nullptr);
        ImportPreviewGraph* graph = dialog.graph();
        const QImage image = graph->grab().toImage();
        const double gutter = graph->labelGutter();
        const PeqPlotArea area(QSizeF(graph->width() - gutter, graph->height()));
        const int rowHeight = static_cast<int>(std::ceil(px(18)));
        for (int j = 0; j < 7; ++j) {
            // Seven labels share the plot's height in six equal parts: j = 0 is the top edge, j =
            // 6 the bottom.
            const double middle = area.top() + j * (area.bottom() - area.top()) / 6;
            const auto ink = leftmostLabelInk(image, static_cast<int>(middle) - rowHeight / 2,
                                              static_cast<int>(middle) + rowHeight / 2);
            ASSERT_TRUE(ink) << windowHeight << " label " << j;
            // A label cut at the edge starts in column 0; a whole one leaves a margin before its first stroke.
            EXPECT_GT(*ink, 0) << windowHeight << " label " << j;
            EXPECT_LT(*ink, gutter + area.left()) << windowHeight << " label " << j;
        }
    }
    // The scale outlives the dialogs, so the design height is put back for the tests that follow.
    DesignScale::initializeForHeight(DesignScale::kDesignHeight);
}

TEST(ImportPreviewDialogTest, SummaryAndPreampReadInEnglishAndChinese) {
    const auto plan = onePeak(15.0, -3.2);
    {
        ImportPreviewDialog dialog(plan, {}, nullptr);
        EXPECT_EQ(dialog.summary().join(u'|'),
                  QStringLiteral("Largest difference from 20 Hz to 20 kHz: %1 dB|"
                                 "Filters: 1, into bands 1 to 1; the other bands are set to 0 dB|Skipped lines: 4")
                      .arg(plan.largestDifferenceDb, 0, 'f', 2));
        // The file asks for 15 dB and the band stops at 12 dB, which leaves 3 dB at the peak.
        EXPECT_NEAR(plan.largestDifferenceDb, 3.0, 0.01);
        ASSERT_NE(dialog.preampBox(), nullptr);
        // The +15 dB peak lands on the gain ladder's top rung, +12 dB, which is what the volume makes room for.
        EXPECT_EQ(dialog.preampBox()->text(),
                  QStringLiteral("Set the volume for the headroom the bands need (-12.0 dB; "
                                 "the file says -3.2 dB): -20.0 dB → -32.0 dB"));
    }
    // The language is loaded before the second dialog is built, and English is loaded again at the
    // end because later tests compare English texts.
    S::load(AppLocale::fromTag(QStringLiteral("zh-CN")));
    {
        ImportPreviewDialog dialog(onePeak(3.0, std::nullopt), {}, nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("导入参数 EQ"));
        EXPECT_EQ(dialog.summary().join(u'|'), QStringLiteral("20 Hz 至 20 kHz 内最大差值：0.00 dB|"
                                                              "滤波器：1 个，写入第 1 至 1 段；其余各段置为 0 dB|"
                                                              "跳过的行：4|文件中没有前级增益，音量保持 -20.0 dB"));
        // Without a preamp in the file there is nothing to tick, so callers must expect a null
        // box. The summary gets a fourth part instead, saying that the volume stays.
        EXPECT_EQ(dialog.preampBox(), nullptr);
    }
    S::load(AppLocale::fromTag(QStringLiteral("en-US")));
}

// A fit's preview names its curves for what they are: the file's target, the EQ fitted to it, and the
// difference between them.
TEST(ImportPreviewDialogTest, AFitsLegendNamesTheFilesTargetAndTheFittedEqInEnglishAndChinese) {
    TargetFitPlan plan;
    plan.target = {{20, 1000, 20000}, {3, 0, -2}};
    plan.import.bands = flatBands();
    plan.summary = {QStringLiteral("summary")};
    const struct {
        const char* locale;
        QStringList legend;
    } cases[] = {
        {"en-US", {QStringLiteral("File's target"), QStringLiteral("Fitted EQ"), QStringLiteral("Error")}},
        {"zh-CN", {QStringLiteral("文件的目标曲线"), QStringLiteral("拟合的 EQ"), QStringLiteral("误差")}},
    };
    for (const auto& c : cases) {
        S::load(AppLocale::fromTag(QString::fromLatin1(c.locale)));
        const ImportPreviewDialog dialog(plan, {}, nullptr);
        EXPECT_EQ(dialog.graph()->legendNames(), c.legend) << c.locale;
    }
    S::load(AppLocale::fromTag(QStringLiteral("en-US")));
}

TEST(ImportPreviewDialogTest, ApplyHandsOverWhetherThePreampIsTicked) {
    for (const bool ticked : {true, false}) {
        // Starts empty, so a callback that did not run fails the comparison for false as well as
        // for true.
        std::optional<bool> applied;
        auto* dialog = new ImportPreviewDialog(
            onePeak(3.0, -1.0), [&](bool withPreamp) { applied = withPreamp; }, nullptr);
        // open() returns at once, where exec() would block before the test could press Apply.
        dialog->open();
        dialog->preampBox()->setChecked(ticked);
        dialog->applyButton()->click();
        EXPECT_EQ(applied, ticked);
    }
}

}  // namespace
}  // namespace dsp_panel
