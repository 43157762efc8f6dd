// Draws the panel's five pictures and writes them as PNG into the folder given as the only argument
// (ui/assets/images). The PNGs are kept in the repository; run this again after changing a drawing.
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

QImage draw(int width, int height, const std::function<void(QPainter&)>& paint) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return image;
}

// Fader cap, twice as long (along the track) as it is thick; the grip line stands across the track.
QImage horThumb() {
    return draw(40, 20, [](QPainter& p) {
        QLinearGradient body(0, 0, 0, 20);
        body.setColorAt(0, QColor(0xF4, 0xF4, 0xF4));
        body.setColorAt(1, QColor(0xA8, 0xA8, 0xA8));
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
        p.setBrush(body);
        p.drawRoundedRect(QRectF(0.5, 0.5, 39, 19), 5, 5);
        p.setPen(QPen(QColor(0x9C, 0x00, 0x08), 2.5));
        p.drawLine(QPointF(20, 3.5), QPointF(20, 16.5));
    });
}

// Horizontal track of the dynamics sliders: a thin groove, stretched to the track's length.
QImage horSliderBg() {
    return draw(400, 8, [](QPainter& p) {
        QLinearGradient groove(0, 0, 0, 8);
        groove.setColorAt(0, QColor(0x12, 0x12, 0x12));
        groove.setColorAt(1, QColor(0x5A, 0x5A, 0x5A));
        p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
        p.setBrush(groove);
        p.drawRoundedRect(QRectF(0.5, 1.5, 399, 5), 2.5, 2.5);
    });
}

// Track of the band editor's gain slider, in the slider's own frame: the minimum (-24 dB) at the left.
// 136 : 23 length to thickness. The picture is 20 units long; a tick stands at 1, 4, 7 ... 19 units, where
// the thumb's centre stands for -24, -18 ... +12 dB, the 0 dB tick (13 units) longer than the others.
QImage verSliderBg() {
    constexpr int length = 680;
    constexpr int thickness = 115;
    constexpr double unit = length / 20.0;
    return draw(length, thickness, [&](QPainter& p) {
        const double mid = thickness / 2.0;
        QLinearGradient groove(0, mid - 7, 0, mid + 7);
        groove.setColorAt(0, QColor(0x0E, 0x0E, 0x0E));
        groove.setColorAt(1, QColor(0x4E, 0x4E, 0x4E));
        p.setPen(QPen(QColor(0x78, 0x78, 0x78), 2));
        p.setBrush(groove);
        p.drawRoundedRect(QRectF(unit * 0.6, mid - 7, length - unit * 1.2, 14), 7, 7);
        for (int k = 0; k < 7; ++k) {
            const double x = unit * (1 + 3 * k);
            const bool zeroDb = (k == 4);
            const double reach = zeroDb ? 48 : 34;
            p.setPen(QPen(zeroDb ? QColor(0xEC, 0xEC, 0xEC) : QColor(0xA0, 0xA0, 0xA0), zeroDb ? 5 : 3.5, Qt::SolidLine,
                          Qt::RoundCap));
            p.drawLine(QPointF(x, mid - reach), QPointF(x, mid - 14));
            p.drawLine(QPointF(x, mid + 14), QPointF(x, mid + reach));
        }
    });
}

// White arrow heads of the number controls.
QImage arrow(bool up) {
    return draw(24, 24, [up](QPainter& p) {
        QPainterPath head;
        if (up) {
            head.moveTo(12, 6);
            head.lineTo(21, 17);
            head.lineTo(3, 17);
        } else {
            head.moveTo(3, 7);
            head.lineTo(21, 7);
            head.lineTo(12, 18);
        }
        head.closeSubpath();
        p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::white);
        p.drawPath(head);
    });
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const std::pair<const char*, QImage> pictures[] = {
        {"hor_thumb.png", horThumb()}, {"hor_slider_bg.png", horSliderBg()}, {"ver_slider_bg.png", verSliderBg()},
        {"icon_up.png", arrow(true)},  {"icon_down.png", arrow(false)},
    };
    for (const auto& [name, image] : pictures) {
        if (!image.save(out.filePath(QString::fromLatin1(name)))) {
            std::fprintf(stderr, "cannot write %s\n", name);
            return 1;
        }
    }
    return 0;
}
