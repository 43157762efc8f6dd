// How long the equaliser graph takes to repaint at 1920 x 1080 (graph area 1920 x 540), beside the cost
// of the curve computation alone. A drag repaints curve and markers over the cached background on every
// pointer move, so that repaint has to stay well under one frame at 60 Hz (16.7 ms).
#include "bench/BenchOutput.h"
#include "ui/model/Peq.h"
#include "ui/view/DesignScale.h"
#include "ui/view/PeqCurveBgPainter.h"
#include "ui/view/PeqCurvePainter.h"
#include "ui/view/PeqCurvePointPainter.h"
#include "ui/view/PeqPlotArea.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace dsp_panel;

const QSizeF kGraphSize(1920, 540);

// 31 bands at spread frequencies with a varied, clipping-free response.
PeqList sampleBands() {
    static const double freqs[] = {20.1, 24.8, 31.3, 40.1, 49.6, 62.5,  80.3,  101,   125,  161,  202,
                                   250,  315,  397,  500,  630,  794,   1000,  1260,  1590, 2000, 2520,
                                   3170, 4000, 5040, 6350, 8000, 10100, 12500, 16000, 20200};
    PeqList bands;
    for (int i = 0; i < 31; ++i)
        bands.push_back(std::make_shared<Peq>(Peq{i % 3, freqs[i], (i % 7) - 3.0, 1.0 + (i % 4) * 0.5, 10.0}));
    return bands;
}

QImage blankImage() {
    QImage image(kGraphSize.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

std::vector<PeqCurvePointPainter> markersOf(const PeqList& bands, int selected) {
    std::vector<PeqCurvePointPainter> markers;
    for (int i = 0; i < static_cast<int>(bands.size()); ++i)
        markers.emplace_back(*bands[i], i, selected);
    return markers;
}

void paintMarkers(QPainter& painter, const std::vector<PeqCurvePointPainter>& markers) {
    for (const PeqCurvePointPainter& marker : markers)
        marker.paint(painter, kGraphSize);
}

constexpr int kSelected = 17;

void BM_CurveComputationOnly(benchmark::State& state) {
    const PeqList bands = sampleBands();
    const PeqPlotArea area(kGraphSize);
    for (auto _ : state)
        benchmark::DoNotOptimize(PeqCurvePainter::calculateXY(bands, area));
}
BENCHMARK(BM_CurveComputationOnly)->Unit(benchmark::kMicrosecond);

// Everything from scratch: background, grid and labels, curve, 31 markers.
void BM_FullRepaint(benchmark::State& state) {
    const PeqList bands = sampleBands();
    const PeqCurveBgPainter background;
    QImage image = blankImage();
    for (auto _ : state) {
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        background.paint(painter, kGraphSize);
        PeqCurvePainter(bands).paint(painter, kGraphSize);
        paintMarkers(painter, markersOf(bands, kSelected));
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

// A frame while a band is dragged: the cached background image, the curve computed afresh, the
// dragged band's marker built afresh and the others as the widget keeps them.
void BM_DragRepaintOverCachedBackground(benchmark::State& state) {
    const PeqList bands = sampleBands();
    std::vector<PeqCurvePointPainter> markers = markersOf(bands, kSelected);
    const QImage cache = PeqCurveBgPainter().render(kGraphSize.toSize(), 1, QFont());
    QImage image = blankImage();
    for (auto _ : state) {
        QPainter painter(&image);
        painter.drawImage(0, 0, cache);
        painter.setRenderHint(QPainter::Antialiasing);
        PeqCurvePainter(bands).paint(painter, kGraphSize);
        markers[kSelected] = PeqCurvePointPainter(*bands[kSelected], kSelected, kSelected);
        paintMarkers(painter, markers);
    }
}
BENCHMARK(BM_DragRepaintOverCachedBackground)->Unit(benchmark::kMicrosecond);

// The pieces of a repaint alone. The curve stroked as one path across the graph, and in the pieces
// the widget keeps between frames.
void BM_CurveStrokeOnly(benchmark::State& state) {
    const PeqList bands = sampleBands();
    const QPainterPath path =
        PeqCurvePainter::curvePath(PeqCurvePainter::calculateXY(bands, PeqPlotArea(kGraphSize)), kGraphSize.height());
    QImage image = blankImage();
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.strokePath(path, QPen(QColor(0x9C, 0x00, 0x08), 1.5));
    }
}
BENCHMARK(BM_CurveStrokeOnly)->Unit(benchmark::kMicrosecond);

void BM_CurvePiecesStrokeOnly(benchmark::State& state) {
    const PeqList bands = sampleBands();
    const auto pieces = PeqCurvePainter(bands).shape(kGraphSize).pieces;
    QImage image = blankImage();
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PeqCurvePainter::stroke(painter, pieces);
    }
}
BENCHMARK(BM_CurvePiecesStrokeOnly)->Unit(benchmark::kMicrosecond);

// The markers as the widget keeps them between frames, and built afresh on every frame.
void BM_MarkersOnly(benchmark::State& state) {
    const std::vector<PeqCurvePointPainter> markers = markersOf(sampleBands(), kSelected);
    QImage image = blankImage();
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintMarkers(painter, markers);
    }
}
BENCHMARK(BM_MarkersOnly)->Unit(benchmark::kMicrosecond);

void BM_MarkersBuiltEachFrame(benchmark::State& state) {
    const PeqList bands = sampleBands();
    QImage image = blankImage();
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintMarkers(painter, markersOf(bands, kSelected));
    }
}
BENCHMARK(BM_MarkersBuiltEachFrame)->Unit(benchmark::kMicrosecond);

void BM_BackgroundBlitOnly(benchmark::State& state) {
    const QImage cache = PeqCurveBgPainter().render(kGraphSize.toSize(), 1, QFont());
    QImage image = blankImage();
    for (auto _ : state) {
        QPainter painter(&image);
        painter.drawImage(0, 0, cache);
    }
}
BENCHMARK(BM_BackgroundBlitOnly)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration, real and CPU, in milliseconds.
class TimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            times[run.benchmark_name()] = {run.GetAdjustedRealTime() / 1000.0, run.GetAdjustedCPUTime() / 1000.0};
        ConsoleReporter::ReportRuns(runs);
    }
    struct Times {
        double realMs;
        double cpuMs;
    };
    std::map<std::string, Times> times;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    DesignScale::initializeForHeight(1080);
    benchmark::Initialize(&argc, argv);
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("reference: one frame at 60 Hz = 16667 us; BM_CurveComputationOnly is the curve maths alone\n");
    using z83::bench::printFigure;
    constexpr double kFrameMs = 1000.0 / 60.0;
    printFigure("frame_at_60_hz_ms", kFrameMs);
    const auto full = reporter.times.find("BM_FullRepaint");
    const auto drag = reporter.times.find("BM_DragRepaintOverCachedBackground");
    if (full != reporter.times.end() && drag != reporter.times.end()) {
        printFigure("first_graph_paint_ms", full->second.realMs);
        printFigure("first_graph_paint_cpu_ms", full->second.cpuMs);
        printFigure("full_graph_repaint_ms", drag->second.realMs);
        printFigure("full_graph_repaint_cpu_ms", drag->second.cpuMs);
        // A frame of the graph repaints every layer; only the background comes from its cache. CPU
        // time: the machine's other work does not count against the repaint.
        z83::bench::printGoal("full_graph_repaint_cpu", z83::bench::Goal::AtMost, 2.0, drag->second.cpuMs, " ms");
    }
    return 0;
}
