/*
 * Paints and edits a horizontally scrolling row of equalizer band columns, with an overview bar
 * below them that doubles as the scrollbar. relayout works out the rectangles of one column;
 * painting, hit testing and the editor's placement shift them by columnX, so they agree as long as
 * geometry changes are made there. Edits go to the controller, and values are read back from it
 * instead of being cached here. A single number control, created on demand, serves the field being
 * typed in or stepped. A press is remembered in pressed_, which the moves, the repeat timer and
 * the release then act on.
 */
#include "ui/view/BandStrip.h"

#include "ui/controller/PeqController.h"
#include "ui/generated/intl/S.h"
#include "ui/model/PeqPostList.h"
#include "ui/util/DebugLog.h"
#include "ui/util/ImageUtil.h"
#include "ui/util/VerSliderParams.h"
#include "ui/view/BandStripAccessible.h"
#include "ui/view/DesignScale.h"
#include "ui/view/FocusRing.h"
#include "ui/view/MouseWheelDetector.h"
#include "ui/view/NumberFields.h"
#include "ui/view/RebuildEvent.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace dsp_panel {

namespace {
// The gain range covers the 18 units of the thumb's travel, and the seven labels of kScaleLabels
// divide the same 36 dB into steps of 6 dB. The limits and the labels must change together, or the
// thumb no longer points at the right label.
constexpr double kMinGain = -24.0;
constexpr double kMaxGain = 12.0;
constexpr double kGainStep = 0.2;
constexpr int kPageRungs = 10;
// A held field arrow repeats as the number controls' own arrows do.
constexpr int kRepeatDelay = 400;
// In milliseconds. The repeat timer starts with kRepeatDelay and its own handler switches to this
// interval at the first timeout.
constexpr int kRepeatInterval = 80;
const QColor kSelectedColour(0x9C, 0x00, 0x08);
const QColor kTypeHighlight(0xB4, 0x2E, 0x20);
const QColor kFieldColour(0x2b, 0x2b, 0x2b);
const QColor kOverviewTrack(0x3a, 0x3a, 0x3a);
const QColor kOverviewRange(0x8a, 0x8a, 0x8a);
const QColor kOverviewMark(0xd0, 0xd0, 0xd0);
// Indexed by the band's type number: 0, 1, 2. The parts Peaking, LowShelf and HighShelf must be
// consecutive and in this order too, because the code converts between part and type by
// subtracting Part::Peaking.
constexpr std::array<const char*, 3> kTypeLabels{"P", "LS", "HS"};
constexpr std::array<const char*, 7> kScaleLabels{"+12", "+6", "0", "-6", "-12", "-18", "-24"};
// Divisors of 6, the index of the last scale label, so that both end labels stay whichever stride
// is chosen. A stride of 4 would show +12 and -12 and drop -24.
constexpr std::array<int, 4> kLabelStrides{1, 2, 3, 6};
// The widest text a frequency field shows; a column is never narrower than it needs.
const QString kWidestFieldText = QStringLiteral("20.6kHz");

// Design sizes of a column (it is 110 px wide at its design size).
constexpr int kColumnWidth = 110;
constexpr int kOverviewThickness = 23;
constexpr int kOverviewArrow = 28;
constexpr int kBelowColumns = 34;
constexpr int kFieldWidth = 120;
constexpr int kFieldHeight = 40;

bool isField(BandStrip::Part part) {
    return part == BandStrip::Part::Gain || part == BandStrip::Part::Freq || part == BandStrip::Part::Q;
}

// The row of a field from the top: gain, frequency, Q. A part that is not a field also gives 2, so
// callers must pass a field.
int fieldIndex(BandStrip::Part field) {
    return field == BandStrip::Part::Gain ? 0 : field == BandStrip::Part::Freq ? 1 : 2;
}

// Parts other than Freq and Q get the gain's options; partText relies on this for the slider and
// the scale.
const NumberControlWidget::Options& fieldKind(BandStrip::Part field) {
    return field == BandStrip::Part::Freq ? number_fields::bandFrequency()
           : field == BandStrip::Part::Q  ? number_fields::bandQ()
                                          : number_fields::bandGain();
}

// For Freq and Q. Gain would get the Q ladder here, which is why stepValue deals with gain before
// it asks for a ladder.
const std::vector<double>& ladderOf(BandStrip::Part field) {
    return field == BandStrip::Part::Freq ? PeqPostList::eq_freq_list() : PeqPostList::eq_q_list();
}

// The position of the rung nearest to `value` (a tie goes to the lower).
int nearestPosition(const std::vector<double>& ladder, double value) {
    // upper_bound finds the first rung strictly above the value, so a value exactly on a rung has
    // that rung as `below` at distance 0. Between rungs 1.0 and 2.0, the value 1.5 gives 0.5 <=
    // 0.5 and takes 1.0. The ladder must be in ascending order.
    const auto above = std::upper_bound(ladder.begin(), ladder.end(), value);
    if (above == ladder.begin())
        return 0;
    if (above == ladder.end())
        return static_cast<int>(ladder.size()) - 1;
    const auto below = above - 1;
    return static_cast<int>((value - *below <= *above - value ? below : above) - ladder.begin());
}

// The index in a gain list that rises from -24 in steps of 0.2: 0 dB gives 24 / 0.2 = 120 and +12
// dB gives 180. Rounding absorbs the binary error of the division. The result is not limited here;
// stepValue clamps it to the list.
int gainPosition(double gain) {
    return static_cast<int>(std::lround((gain - kMinGain) / kGainStep));
}

// Built from the application's current font on each call, so a changed application font takes
// effect at the next layout or paint.
QFont sizedFont(double designPx, bool bold = false) {
    QFont font = QApplication::font();
    font.setPixelSize(textPx(designPx));
    font.setBold(bold);
    return font;
}

// The strip's text sizes in design pixels: the band numbers (bold) and the scale share one.
constexpr double kFieldTextPx = 19;
constexpr double kScaleTextPx = 12;
constexpr double kTypeTextPx = 11;

QFont numberFont() {
    return sizedFont(kScaleTextPx, true);
}
QFont typeFont() {
    return sizedFont(kTypeTextPx);
}
QFont scaleFont() {
    return sizedFont(kScaleTextPx);
}
QFont fieldFont() {
    return sizedFont(kFieldTextPx);
}

// What the layout needs of the strip's texts. Measuring a text shapes it anew every time, and the strip lays
// out again at every resize with the same fonts, so the texts are measured once for each set of fonts.
struct TextExtents {
    double widestField = 0;
    double widestScaleLabel = 0;
    double scaleLabelHeight = 0;
    QSizeF number;  // the widest band number's width, the number font's height
    std::array<double, 3> typeWidths{};
    double typeHeight = 0;
};

const TextExtents& textExtents() {
    // The fonts follow from the application's font and their pixel sizes alone (a new scale mostly rounds to
    // the same ones); a key of those, not the fonts themselves, is kept, since a font kept past the application
    // would outlive Qt's font cache.
    using FontsKey = std::pair<QString, std::array<int, 3>>;
    // An empty optional compares unequal to a key, so the first call measures. The returned
    // reference points at `measured`, which is overwritten once the fonts change, so a caller
    // should not keep it beyond its own work.
    static std::optional<FontsKey> measuredFor;
    static TextExtents measured;
    const FontsKey fonts{QApplication::font().key(), {textPx(kFieldTextPx), textPx(kScaleTextPx), textPx(kTypeTextPx)}};
    if (measuredFor == fonts)
        return measured;
    const QFontMetricsF field(fieldFont()), scale(scaleFont()), number(numberFont()), type(typeFont());
    TextExtents texts;
    texts.widestField = field.horizontalAdvance(kWidestFieldText);
    for (const char* label : kScaleLabels)
        texts.widestScaleLabel = std::max(texts.widestScaleLabel, scale.horizontalAdvance(QString::fromLatin1(label)));
    texts.scaleLabelHeight = scale.height();
    texts.number = QSizeF(number.horizontalAdvance(QStringLiteral("31")), number.height());
    for (std::size_t i = 0; i < kTypeLabels.size(); ++i)
        texts.typeWidths[i] = type.horizontalAdvance(QString::fromLatin1(kTypeLabels[i]));
    texts.typeHeight = type.height();
    measuredFor = fonts;
    measured = texts;
    return measured;
}

// A rectangle of `size` centred in `cell` horizontally, placed vertically by `align`.
QRectF placed(const QRectF& cell, QSizeF size, Qt::Alignment align) {
    // Cutting the size down to the cell keeps the result inside it: a button 31 px wide in a cell
    // of 25 px becomes 25 px wide and starts at the cell's left edge. Without a top or bottom flag
    // the result is centred vertically.
    size = size.boundedTo(cell.size());
    const double x = cell.left() + (cell.width() - size.width()) / 2;
    double y = cell.top() + (cell.height() - size.height()) / 2;
    if (align & Qt::AlignTop)
        y = cell.top();
    else if (align & Qt::AlignBottom)
        y = cell.bottom() - size.height();
    return {x, y, size.width(), size.height()};
}

// The field's box: the text on the left four fifths, the arrows on the last fifth.
QRectF textBox(const QRectF& field) {
    return {field.left(), field.top(), field.width() * 4 / 5, field.height()};
}

// The two arrows take 5/14 of the column's height each and leave 4/14 between them. In a field 40
// px high with a gap of 6 px, the column is 28 px high, the arrows 10 px each and the space
// between them 8 px, which belongs to neither arrow.
QRectF arrowBox(const QRectF& field, bool up) {
    const double gap = px(6);
    const QRectF column(field.left() + field.width() * 4 / 5, field.top() + gap, field.width() / 5,
                        std::max(0.0, field.height() - 2 * gap));
    const double arrow = column.height() * 5 / 14;
    return up ? QRectF(column.left(), column.top(), column.width(), arrow)
              : QRectF(column.left(), column.bottom() - arrow, column.width(), arrow);
}

// `half` is a quarter of the box's shorter side, so the triangle is as tall as that side and half
// as wide: a box of 28 x 23 gives 11.5 x 23.
void paintTriangle(QPainter& painter, const QRectF& box, bool pointsRight) {
    const double half = std::min(box.width(), box.height()) / 4;
    const QPointF centre = box.center();
    const double direction = pointsRight ? 1 : -1;
    QPainterPath triangle;
    triangle.moveTo(centre.x() + direction * half, centre.y());
    triangle.lineTo(centre.x() - direction * half, centre.y() - 2 * half);
    triangle.lineTo(centre.x() - direction * half, centre.y() + 2 * half);
    triangle.closeSubpath();
    painter.fillPath(triangle, Qt::white);
}
}  // namespace

// Walks up the gain rungs until one lies above `gain`, then takes the nearer neighbour, with a tie
// going to the lower. The rungs must ascend for the early break to be right. Values outside the
// range end on the end rungs: for -30 the first rung is already above and `below` is still -24;
// for +15 no rung is above and both neighbours are +12.
double BandStrip::snapGain(double gain) {
    double below = kMinGain;
    double above = kMaxGain;
    const int rungs = static_cast<int>(PeqPostList::eq_gain_list().size());
    for (int r = 0; r < rungs; ++r) {
        const double rung = PeqPostList::gainOfPosition(r);
        if (rung <= gain) {
            below = rung;
        } else {
            above = rung;
            break;
        }
    }
    const double snapped = gain - below <= above - gain ? below : above;
    // Rounding to a tenth removes binary residue, so 0.6000000000000001 becomes the double of 0.6.
    // The mouse handlers compare the result with the stored gain exactly, so the same rung has to
    // give the same double.
    return std::round(snapped * 10) / 10;
}

// The controller is kept as a reference and must outlive the strip. The listener and the timer's
// handler both capture `this`.
BandStrip::BandStrip(PeqController& controller, VisibleRange onVisibleRange, QWidget* parent)
    : QWidget(parent), controller_(controller), onVisibleRange_(std::move(onVisibleRange)) {
    installBandStripAccessibility();
    debugLog("initState");
    setFocusPolicy(Qt::StrongFocus);
    subscription_ = controller_.listen([this] { onControllerChanged(); });
    // Drives a held field arrow. The `arrow` check makes a timeout harmless when nothing is held
    // any more.
    connect(&repeat_, &QTimer::timeout, this, [this] {
        repeat_.setInterval(kRepeatInterval);
        if (pressed_.arrow != 0)
            stepField(pressed_.band, pressed_.part, pressed_.arrow > 0, true);
    });
    loadPictures();
    // A new widget already has a non-zero default width, so this first layout can call
    // onVisibleRange_ before the constructor returns. The callback must be ready for that.
    relayout();
}

BandStrip::~BandStrip() = default;

void BandStrip::loadPictures() {
    // Takes the member to fill as a pointer to member, so one loader serves the four pictures. A
    // picture may arrive after the first paint; the painting code skips a null image, and update()
    // brings the picture in once it is there.
    const auto load = [this](const char* path, QImage BandStrip::*target) {
        ImageUtil::getImage(QString::fromLatin1(path), this, [this, target](const QImage& picture) {
            this->*target = picture;
            update();
        });
    };
    load("images/hor_thumb.png", &BandStrip::thumbImage_);
    load("images/ver_slider_bg.png", &BandStrip::trackImage_);
    load("images/icon_up.png", &BandStrip::upImage_);
    load("images/icon_down.png", &BandStrip::downImage_);
}

// Recomputes the column from the widget's size and the fonts, then repairs what depends on it: the
// scroll position, the open editor and the reported range. It runs on a resize, a scroll and a
// rebuild event, and may be repeated freely.
void BandStrip::relayout() {
    const double w = width();
    const double h = height();

    // A column is as wide as its design size, or as the widest field text needs where the text
    // cannot shrink further; the columns that fit share the width.
    const TextExtents& texts = textExtents();
    // Works back from the text to the column: the text box is four fifths of the field, hence 5/4,
    // and px(4) is the margin that the field leaves in its column. A text 76 px wide needs (76 +
    // 6) * 5 / 4 = 102.5 px, plus the margin.
    const double readable = (texts.widestField + 6) * 5 / 4 + px(4);
    const double minimum = std::max(px(kColumnWidth), readable);
    // A width of 1000 px with a minimum of 110 px shows 9 columns of about 111 px. At least one
    // column is shown however narrow the strip is, and a zero width falls back to the minimum so
    // that columnWidth_ stays usable as a divisor.
    visible_ = std::clamp(static_cast<int>(w / minimum), 1, kBandCount);
    columnWidth_ = w > 0 ? w / visible_ : minimum;
    const double cw = columnWidth_;

    ColumnLayout c;
    // What is left after the gap under the upper part, the two gaps between the fields and the
    // room for the overview bar is split into eighths: five for the upper part, one for each of
    // the three field rows. With 480 px left, a row is 60 px and the upper part 300 px. A strip
    // too low for the gaps gets zero instead of negative sizes.
    const double rest = std::max(0.0, h - px(6) - 2 * px(16) - px(kBelowColumns));
    const double unit = rest / 8;
    const double upper = 5 * unit;

    // Upper part, left to right: the buttons (5), the slider (4), 5 px, the scale (3), 7 px.
    const double share = std::max(0.0, cw - px(5) - px(7)) / 12;
    // A column of 110 px less 12 px of gaps leaves 98 px, so a share is about 8.2 px: 40.8 px for
    // the buttons, 32.7 px for the slider and 24.5 px for the scale.
    double buttonsWidth = 5 * share;
    double sliderWidth = 4 * share;
    double scaleWidth = 3 * share;
    const double widestLabel = texts.widestScaleLabel;
    // The labels keep their readable size; the slider gives up the width they need.
    if (scaleWidth < widestLabel + 2) {
        // The slider loses exactly what the scale gains, so the column's total stays the same
        // until the slider is down to 1 px. With 32 px and 24 px and a label of 30 px, the scale
        // grows to 32 px and the slider shrinks to 24 px.
        sliderWidth = std::max(1.0, sliderWidth - (widestLabel + 2 - scaleWidth));
        scaleWidth = widestLabel + 2;
    }
    c.slider = QRectF(buttonsWidth, 0, sliderWidth, upper);
    c.scale = QRectF(buttonsWidth + sliderWidth + px(5), 0, scaleWidth, upper);

    // The button column: the number in a cell of weight 2, then P, LS and HS in cells of weight 1.
    const double cell = upper / 5;
    const QSizeF numberSize(std::max(px(31), texts.number.width() + 6), std::max(px(22), texts.number.height() + 2));
    // The drop of 13 px gives way on a low strip so that the number does not run into the P
    // button. With a double cell of 30 px and a number 22 px high, the drop is 8 px and the number
    // ends at 30 px, where the cell of P begins.
    c.number =
        placed(QRectF(0, std::min(px(13), std::max(0.0, 2 * cell - numberSize.height())), buttonsWidth, 2 * cell),
               numberSize, Qt::AlignTop);
    const std::array<double, 3> typeWidths{31, 31, 32};
    // P sits at the bottom of its cell and HS at the top of its own, which gathers the three
    // buttons around LS in the middle.
    const std::array<Qt::Alignment, 3> typePlaces{Qt::AlignBottom, Qt::AlignVCenter, Qt::AlignTop};
    for (int type = 0; type < 3; ++type) {
        const QSizeF size(std::max(px(typeWidths[type]), texts.typeWidths[type] + 4),
                          std::max(px(19), texts.typeHeight + 1));
        c.types[type] = placed(QRectF(0, (2 + type) * cell, buttonsWidth, cell), size, typePlaces[type]);
    }

    // The track picture takes the slider's height, less room for half a label at each end, so the
    // scale's outer labels stay inside the column.
    const double labelHeight = texts.scaleLabelHeight;
    c.pictureTop = labelHeight / 2;
    c.pictureLength = std::max(1.0, upper - labelHeight);
    const double u = c.pictureLength / VerSliderParams::kUnitsPerPicture;
    // Takes the smaller of the unit along the track and the unit that suits the slider's
    // thickness, so the thumb keeps its proportions when the track is stretched or squeezed. The
    // thumb's travel still uses `u`, not this unit.
    c.thumbUnit = std::min(u, VerSliderParams::unit(sliderWidth));
    // Neighbouring labels stand 3 * u * stride apart, and the first stride that leaves a label's
    // height plus 2 px wins. With u = 4 and a label 15 px high, stride 1 gives 12 px and is too
    // tight, stride 2 gives 24 px and shows +12, 0, -12 and -24. If none fits, the last stride
    // leaves just the two end labels.
    c.labelStride = kLabelStrides.back();
    for (int stride : kLabelStrides) {
        if (3 * u * stride >= labelHeight + 2) {
            c.labelStride = stride;
            break;
        }
    }

    // The fields: gain 6 px below the upper part, then frequency and Q, 16 px apart.
    const QSizeF fieldSize(std::min(px(kFieldWidth), cw - px(4)), std::min(px(kFieldHeight), unit));
    double rowTop = upper + px(6);
    for (int row = 0; row < 3; ++row) {
        c.fields[row] = placed(QRectF(0, rowTop, cw, unit), fieldSize, Qt::AlignVCenter);
        rowTop += unit + px(16);
    }
    // Stored before the editor is placed below, because partRect reads layout_.
    layout_ = c;

    // A wider strip shows more columns, so the old first band may lie too far right. Going from 5
    // to 8 visible columns at the right end moves first_ back by 3 and avoids empty columns.
    first_ = std::clamp(first_, 0, kBandCount - visible_);
    // An open editor follows its field. If its band has left the view, the typed text is committed
    // instead of being dropped.
    if (isEditing()) {
        if (editorBand_ >= first_ && editorBand_ <= lastVisible())
            editor_->setGeometry(partRect(editorBand_, editorPart_));
        else
            commitEditor();
    }
    reportVisibleRange();
    update();
}

double BandStrip::columnX(int band) const {
    return (band - first_) * columnWidth_;
}

// In widget coordinates, rounded to whole pixels. A band scrolled out of view gives an empty
// rectangle, so callers that need a place must bring the band into view first.
QRect BandStrip::partRect(int band, Part part) const {
    if (band < first_ || band > lastVisible())
        return {};
    QRectF r;
    switch (part) {
    case Part::Number:
        r = layout_.number;
        break;
    case Part::Type:
        r = layout_.types[0].united(layout_.types[1]).united(layout_.types[2]);
        break;
    case Part::Peaking:
    case Part::LowShelf:
    case Part::HighShelf:
        r = layout_.types[static_cast<int>(part) - static_cast<int>(Part::Peaking)];
        break;
    case Part::Slider:
        r = layout_.slider;
        break;
    case Part::Scale:
        r = layout_.scale;
        break;
    case Part::Gain:
    case Part::Freq:
    case Part::Q:
        r = layout_.fields[fieldIndex(part)];
        break;
    }
    return r.translated(columnX(band), 0).toRect();
}

QRect BandStrip::arrowRect(int band, Part field, bool up) const {
    if (!isField(field) || band < first_ || band > lastVisible())
        return {};
    return arrowBox(layout_.fields[fieldIndex(field)], up).translated(columnX(band), 0).toRect();
}

QRectF BandStrip::scaleLabelRect(int band, int k) const {
    if (band < first_ || band > lastVisible() || k % layout_.labelStride != 0)
        return {};
    const double u = layout_.pictureLength / VerSliderParams::kUnitsPerPicture;
    // Label k stands 1 + 3k units from the top of the picture: +12 at 1 unit, 0 at 7 and -24 at
    // 19. These are the places the thumb's centre reaches for the same gains, so this formula has
    // to match thumbCentre.
    const double centre = layout_.pictureTop + (1 + 3 * k) * u;
    const QFontMetricsF metrics(scaleFont());
    const double labelWidth = metrics.horizontalAdvance(QString::fromLatin1(kScaleLabels[k]));
    const QRectF& scale = layout_.scale;
    return {columnX(band) + scale.center().x() - labelWidth / 2, centre - metrics.height() / 2, labelWidth,
            metrics.height()};
}

QFont BandStrip::partFont(Part part) const {
    switch (part) {
    case Part::Number:
        return numberFont();
    case Part::Type:
    case Part::Peaking:
    case Part::LowShelf:
    case Part::HighShelf:
        return typeFont();
    case Part::Slider:
    case Part::Scale:
        return scaleFont();
    case Part::Gain:
    case Part::Freq:
    case Part::Q:
        return fieldFont();
    }
    return font();
}

QString BandStrip::partText(int band, Part part) const {
    const PeqList& bands = controller_.peqList();
    if (band < 0 || band >= static_cast<int>(bands.size()))
        return {};
    const Peq& peq = *bands[band];
    switch (part) {
    case Part::Number:
        return QString::number(band + 1);
    case Part::Type:
        // A type outside 0 to 2 has no label and reads as empty text.
        return peq.type >= 0 && peq.type < 3 ? QString::fromLatin1(kTypeLabels[peq.type]) : QString();
    case Part::Peaking:
    case Part::LowShelf:
    case Part::HighShelf:
        return QString::fromLatin1(kTypeLabels[static_cast<int>(part) - static_cast<int>(Part::Peaking)]);
    case Part::Slider:
    case Part::Scale:
    case Part::Gain:
    case Part::Freq:
    case Part::Q:
        // The slider and the scale read out the band's gain, since fieldKind and fieldValue treat
        // a part that is neither Freq nor Q as gain.
        return fieldKind(part).text(fieldValue(band, part));
    }
    return {};
}

// A band the controller's list does not hold reads as 0.
double BandStrip::fieldValue(int band, Part field) const {
    const PeqList& bands = controller_.peqList();
    if (band < 0 || band >= static_cast<int>(bands.size()))
        return 0;
    const Peq& peq = *bands[band];
    return field == Part::Freq ? peq.freq : field == Part::Q ? peq.q : peq.gain;
}

// The bar lies along the bottom edge and is thinner than the kBelowColumns room that relayout
// reserves, which leaves a gap under the fields.
QRect BandStrip::overviewRect() const {
    const double thickness = px(kOverviewThickness);
    return QRectF(0, height() - thickness, width(), thickness).toRect();
}

QRect BandStrip::leftArrowRect() const {
    const QRect bar = overviewRect();
    return {bar.left(), bar.top(), static_cast<int>(std::lround(px(kOverviewArrow))), bar.height()};
}

QRect BandStrip::rightArrowRect() const {
    const QRect bar = overviewRect();
    const int arrow = static_cast<int>(std::lround(px(kOverviewArrow)));
    // QRect::right() is the last pixel inside, hence the + 1. In a bar 500 px wide, right() is 499
    // and an arrow of 28 px starts at 472 and ends on 499.
    return {bar.right() + 1 - arrow, bar.top(), arrow, bar.height()};
}

// The bar between the arrows is divided into kBandCount equal slots, and the mark fills 60 % of
// its slot but at least 2 px. markAt and the handle in paintOverview use the same slots, so the
// three must change together.
QRect BandStrip::markRect(int band) const {
    const QRect bar = overviewRect();
    const double left = leftArrowRect().right() + 1;
    const double span = rightArrowRect().left() - left;
    const double slot = span / kBandCount;
    const double mark = std::max(2.0, slot * 0.6);
    return QRectF(left + slot * band + (slot - mark) / 2, bar.top() + bar.height() * 0.2, mark, bar.height() * 0.6)
        .toRect();
}

// The inverse of markRect. The clamp maps points over or beyond the arrows to the first or last
// band, so a drag may leave the bar without losing its target.
int BandStrip::markAt(double x) const {
    const double left = leftArrowRect().right() + 1;
    const double span = rightArrowRect().left() - left;
    return std::clamp(static_cast<int>((x - left) / (span / kBandCount)), 0, kBandCount - 1);
}

void BandStrip::scrollTo(int first) {
    first = std::clamp(first, 0, kBandCount - visible_);
    if (first == first_)
        return;
    first_ = first;
    // While this flag stays set, onControllerChanged jumps back to the selected band at the next
    // change, which would undo the scroll. first_ is already updated, so a notification raised by
    // the call sees the new position.
    if (controller_.isSelectSelectIndex()) {
        debugLog("setIsSelectSelectIndex(false)");
        controller_.setIsSelectSelectIndex();
    }
    relayout();
}

// Scrolls as little as possible: a band to the left becomes the first column, one to the right the
// last. With 5 columns visible, band 9 gives a first band of 5, and 5 to 9 are shown.
void BandStrip::ensureVisible(int band) {
    if (band < first_)
        scrollTo(band);
    else if (band > lastVisible())
        scrollTo(band - visible_ + 1);
}

void BandStrip::reportVisibleRange() {
    if (width() <= 0)
        return;
    const int last = lastVisible();
    if (first_ == reportedFirst_ && last == reportedLast_)
        return;
    // Remembered before the callback runs, so a callback that leads back into relayout does not
    // get the same range again.
    reportedFirst_ = first_;
    reportedLast_ = last;
    if (onVisibleRange_)
        onVisibleRange_(first_, last);
}

// Runs at each notification of the controller, including those caused by the strip's own edits, so
// it must cope with being called in the middle of a press or a step.
void BandStrip::onControllerChanged() {
    // A field that has the focus may hold half-typed text, which must not be overwritten by the
    // stored value. Without the focus the control follows the stored value, even while it is
    // hidden.
    if (editor_ && !editor_->field()->hasFocus())
        editor_->setValue(fieldValue(editorBand_, editorPart_));
    update();
    if (hasFocus())
        announceBandStripValue(this, focusBand_, focusPart_);
    if (!controller_.isSelectSelectIndex())
        return;
    // A band picked on the graph or by its number comes into view.
    const int selected = controller_.selectIndex();
    debugLog("showIndex:" + std::to_string(visible_));
    debugLog("offsetIndex:" + std::to_string(first_));
    // A band already in view leaves the scroll position alone. Otherwise it becomes the first
    // column, or stands further right when too few bands follow it to fill the strip.
    if (selected < first_ || selected > lastVisible()) {
        debugLog("jumpTo:");
        scrollTo(std::min(selected, kBandCount - visible_));
    }
}

bool BandStrip::isEditing() const {
    return editor_ && editor_->isVisible();
}

void BandStrip::setFocusPart(int band, Part part) {
    moveFocus(band, part);
}

// Moves the strip's inner focus, which is separate from Qt's widget focus. The band is clamped, so
// Left on the first band stays there, and a part outside kFocusParts, such as a single type
// button, becomes Type. The move is announced if something changed and the strip has the widget
// focus.
void BandStrip::moveFocus(int band, Part part) {
    band = std::clamp(band, 0, kBandCount - 1);
    if (std::find(kFocusParts.begin(), kFocusParts.end(), part) == kFocusParts.end())
        part = Part::Type;
    const bool moved = band != focusBand_ || part != focusPart_;
    focusBand_ = band;
    focusPart_ = part;
    ensureVisible(band);
    update();
    if (moved)
        announceFocus();
}

void BandStrip::announceFocus() {
    if (hasFocus())
        announceBandStripFocus(this, focusBand_, focusPart_);
}

// Editing

void BandStrip::setGain(int band, double gain) {
    controller_.setGain(gain, band);
}

void BandStrip::setType(int band, int type) {
    controller_.setType(type, band);
}

void BandStrip::cycleType(int band) {
    const PeqList& bands = controller_.peqList();
    if (band >= static_cast<int>(bands.size()))
        return;
    const auto type = bands[band]->type;
    // Goes 0, 1, 2 and back to 0; an unknown type also becomes 0.
    setType(band, type >= 0 && type < 2 ? static_cast<int>(type) + 1 : 0);
}

// A non-zero toEnd overrides `rungs`: negative takes the first rung, positive the last. Otherwise
// the value is first put on its nearest rung and then moved, stopping at the ends. A gain of 0 dB
// at position 120 with ten rungs up lands on position 130, which is 2 dB.
void BandStrip::stepValue(int band, Part field, int rungs, int toEnd) {
    if (field == Part::Gain) {
        const int last = static_cast<int>(PeqPostList::eq_gain_list().size()) - 1;
        const int position =
            toEnd != 0 ? (toEnd < 0 ? 0 : last) : std::clamp(gainPosition(fieldValue(band, field)) + rungs, 0, last);
        controller_.setGain(PeqPostList::gainOfPosition(position), band);
        return;
    }
    const std::vector<double>& ladder = ladderOf(field);
    const int last = static_cast<int>(ladder.size()) - 1;
    const int position = toEnd != 0 ? (toEnd < 0 ? 0 : last)
                                    : std::clamp(nearestPosition(ladder, fieldValue(band, field)) + rungs, 0, last);
    if (field == Part::Freq)
        controller_.setFreq(ladder[position], band);
    else
        controller_.setQ(ladder[position], band);
}

// Steps through the number control even when it is hidden, so the keyboard, the arrows, a drag and
// the wheel share the control's stepping rules. Its change callback passes the new value to the
// controller.
void BandStrip::stepField(int band, Part field, bool up, bool byArrow) {
    NumberControlWidget& control = editorFor(band, field);
    if (byArrow)
        (up ? control.upButton() : control.downButton())->click();
    else if (up)
        control.performUp();
    else
        control.performDown();
}

NumberControlWidget& BandStrip::editorFor(int band, Part field) {
    // Must come before editorBand_ and editorPart_ change: the commit writes to the band and field
    // they name, so a later commit would put the typed value into the wrong one.
    if (isEditing() && (band != editorBand_ || field != editorPart_))
        commitEditor();
    // The control's options are fixed when it is built, so another kind of field needs a new
    // control, while another band with the same field reuses it. deleteLater keeps the old one
    // alive until control returns to the event loop, in case one of its own signals led here.
    if (editor_ && editorPart_ != field) {
        editor_->hide();
        editor_->deleteLater();
        editor_ = nullptr;
    }
    editorBand_ = band;
    editorPart_ = field;
    if (!editor_) {
        const double value = fieldValue(band, field);
        // Looks up the band and the field when it is called instead of capturing them, because the
        // same control is later pointed at other bands.
        auto onChange = [this](double newValue) {
            switch (editorPart_) {
            case Part::Freq:
                controller_.setFreq(newValue, editorBand_);
                break;
            case Part::Q:
                controller_.setQ(newValue, editorBand_);
                break;
            default:
                controller_.setGain(newValue, editorBand_);
                break;
            }
        };
        editor_ = new NumberControlWidget(value, kFieldColour, onChange, fieldKind(field), this);
        editor_->hide();
        // Tab from the editor goes on to what follows the strip, Shift+Tab back to the strip.
        setTabOrder(this, editor_->field());
        editor_->field()->installEventFilter(this);
        connect(editor_->field(), &QLineEdit::returnPressed, this, [this] { closeEditor(true); });
    }
    // Makes a step start from the stored value, but leaves the text alone while somebody is typing
    // in the field.
    if (!(isEditing() && editor_->field()->hasFocus()))
        editor_->setValue(fieldValue(band, field));
    return *editor_;
}

void BandStrip::startEditing(int band, Part field, const QString& typed, bool selectAll) {
    // The band must be in view before the geometry is set, since partRect gives an empty rectangle
    // for a hidden one.
    ensureVisible(band);
    moveFocus(band, field);
    NumberControlWidget& control = editorFor(band, field);
    control.setGeometry(partRect(band, field));
    control.show();
    control.raise();
    QLineEdit* line = control.field();
    line->setFocus(Qt::OtherFocusReason);
    if (selectAll) {
        line->selectAll();
    } else {
        // The first typed character replaces the old text, and the cursor goes behind it so that
        // the next key continues the number. With selectAll, `typed` is ignored and the stored
        // value stays until it is typed over.
        line->setText(typed);
        line->end(false);
    }
}

void BandStrip::commitEditor() {
    if (!isEditing())
        return;
    // Enter takes the typed text the way the control reads it, and closes the editor.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers at once and passes through eventFilter. If the field emits returnPressed,
    // closeEditor(true) has already hidden the editor, and the call below finds nothing to do;
    // otherwise that call closes it.
    QApplication::sendEvent(editor_->field(), &enter);
    closeEditor(false);
}

// Closes without storing: text that should count must be committed beforehand.
void BandStrip::closeEditor(bool focusStrip) {
    if (!editor_ || !editor_->isVisible())
        return;
    // The stored value is shown again, so that moving the focus away takes nothing more.
    editor_->setValue(fieldValue(editorBand_, editorPart_));
    // The focus is taken back before the editor is hidden, because Qt would otherwise hand the
    // focus of a hidden widget to the next one in the tab order.
    if (focusStrip || editor_->isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
    editor_->hide();
    update();
}

// Called from the event loop after the focus change is complete. By then the focus may be back in
// the field or on another part of the control, and the editor stays open. Switching to another
// window does not lead here, so the editor also survives that.
void BandStrip::onEditorFocusLost() {
    if (!isEditing())
        return;
    QWidget* now = QApplication::focusWidget();
    if (now && (now == editor_ || editor_->isAncestorOf(now)))
        return;
    closeEditor(false);
}

bool BandStrip::eventFilter(QObject* watched, QEvent* event) {
    // The field of a replaced control can still send events until it is deleted; those take the
    // plain path.
    if (!editor_ || watched != editor_->field())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Escape:
            closeEditor(true);
            return true;
        case Qt::Key_Up:
            editor_->performUp();
            return true;
        case Qt::Key_Down:
            editor_->performDown();
            return true;
        // Calling event() directly bypasses this filter, whereas sendEvent would enter it again
        // and recurse.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The field takes Enter itself and then lets it go on to its parents; here it ends.
            editor_->field()->event(event);
            event->accept();
            return true;
        default:
            break;
        }
    } else if (event->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
        // The control takes what was typed when the focus leaves it; the editor closes after that.
        QTimer::singleShot(0, this, [this] { onEditorFocusLost(); });
    }
    return QWidget::eventFilter(watched, event);
}

// Painting

void BandStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int band = first_; band <= lastVisible(); ++band)
        paintColumn(painter, band);
    paintOverview(painter);
}

void BandStrip::paintColumn(QPainter& painter, int band) const {
    const PeqList& bands = controller_.peqList();
    if (band >= static_cast<int>(bands.size()))
        return;
    const Peq& peq = *bands[band];
    const double x = columnX(band);
    painter.save();
    // Keeps long texts, the thumb's halo and the focus ring from painting over the neighbouring
    // columns.
    painter.setClipRect(QRectF(x, 0, columnWidth_, height()));

    // The band number: outlined in white, filled dark red while it is the selected band.
    const bool selected = controller_.selectIndex() == band;
    const QColor outline = selected ? kSelectedColour : QColor(Qt::white);
    const double line = std::max(1.0, px(2));
    const QRectF number = layout_.number.translated(x, 0);
    painter.setPen(QPen(outline, line));
    painter.setBrush(selected ? QBrush(kSelectedColour) : Qt::NoBrush);
    // The pen is centred on the outline, so the rectangle is drawn in by half a line width to keep
    // the whole stroke inside the number's box.
    painter.drawRoundedRect(number.adjusted(line / 2, line / 2, -line / 2, -line / 2), line, line);
    painter.setFont(numberFont());
    painter.setPen(Qt::white);
    painter.drawText(number, Qt::AlignCenter, QString::number(band + 1));

    painter.setFont(typeFont());
    for (int type = 0; type < 3; ++type) {
        const QRectF button = layout_.types[type].translated(x, 0);
        if (peq.type == type)
            painter.fillRect(button, kTypeHighlight);
        painter.setPen(Qt::white);
        painter.drawText(button, Qt::AlignCenter, QString::fromLatin1(kTypeLabels[type]));
    }

    paintSlider(painter, band, x);
    painter.setFont(scaleFont());
    painter.setPen(Qt::white);
    for (int k = 0; k < static_cast<int>(kScaleLabels.size()); ++k) {
        const QRectF label = scaleLabelRect(band, k);
        // scaleLabelRect gives an empty rectangle for the labels that the stride skips.
        if (!label.isEmpty())
            painter.drawText(label, Qt::AlignCenter, QString::fromLatin1(kScaleLabels[k]));
    }
    for (Part field : {Part::Gain, Part::Freq, Part::Q})
        paintField(painter, band, field, x);

    if (hasFocus() && band == focusBand_) {
        const QRectF ring = QRectF(partRect(band, focusPart_)).adjusted(-2, -2, 2, 2);
        paintFocusRing(painter, ring, focusPart_ == Part::Type ? 2 : px(8));
    }
    painter.restore();
}

void BandStrip::paintSlider(QPainter& painter, int band, double x) const {
    const QRectF slider = layout_.slider.translated(x, 0);
    const double thickness = slider.width();
    const double u = layout_.pictureLength / VerSliderParams::kUnitsPerPicture;
    painter.save();
    // The slider's own frame: along the track upwards from the bottom, across it to the right.
    painter.translate(slider.left(), slider.bottom());
    painter.rotate(-90);
    // The gap between the slider's lower end and the picture, because x now runs upwards. A slider
    // of 300 px with a picture of 285 px placed 7.5 px from the top leaves 7.5 px here.
    const double pictureStart = slider.height() - layout_.pictureTop - layout_.pictureLength;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!trackImage_.isNull()) {
        const double across = VerSliderParams::kPictureShare * thickness;
        painter.drawImage(QRectF(pictureStart, (thickness - across) / 2, layout_.pictureLength, across), trackImage_);
    }
    const double gain = fieldValue(band, Part::Gain);
    const double t = std::clamp((gain - kMinGain) / (kMaxGain - kMinGain), 0.0, 1.0);
    // The centre travels from 1 to 19 units along the picture: -24 dB stands at 1, 0 dB at 1 + 18
    // * 2/3 = 13 and +12 dB at 19. thumbCentre and gainAt hold the same mapping, and a change to
    // one of them must reach the others or the thumb parts from the pointer.
    const QPointF centre(pictureStart + u + 18 * u * t, thickness / 2);
    const double thumb = layout_.thumbUnit;
    if (!thumbImage_.isNull())
        painter.drawImage(QRectF(centre.x() - 2 * thumb, centre.y() - thumb, 4 * thumb, 2 * thumb), thumbImage_);
    if (pressed_.band == band && pressed_.part == Part::Slider) {
        // A halo around the held thumb, so holding it shows.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 70));
        painter.drawEllipse(centre, 2 * thumb + 3, 2 * thumb + 3);
    }
    painter.restore();
}

// The thumb's place in widget coordinates. Here y grows downwards, so the travel is subtracted
// from the picture's lower end.
QPointF BandStrip::thumbCentre(int band, double gain) const {
    const QRectF slider = layout_.slider.translated(columnX(band), 0);
    const double u = layout_.pictureLength / VerSliderParams::kUnitsPerPicture;
    const double t = std::clamp((gain - kMinGain) / (kMaxGain - kMinGain), 0.0, 1.0);
    const double pictureBottom = slider.top() + layout_.pictureTop + layout_.pictureLength;
    return {slider.center().x(), pictureBottom - u - 18 * u * t};
}

// The inverse of thumbCentre: halfway along the travel gives t = 0.5 and so -24 + 18 = -6 dB. A
// point beyond the travel gives the end value. The result is not on a rung yet; the mouse handlers
// pass it through snapGain.
double BandStrip::gainAt(int band, double y) const {
    const QRectF slider = layout_.slider.translated(columnX(band), 0);
    const double u = layout_.pictureLength / VerSliderParams::kUnitsPerPicture;
    const double pictureBottom = slider.top() + layout_.pictureTop + layout_.pictureLength;
    const double t = std::clamp((pictureBottom - u - y) / (18 * u), 0.0, 1.0);
    return kMinGain + t * (kMaxGain - kMinGain);
}

void BandStrip::paintField(QPainter& painter, int band, Part field, double x) const {
    const QRectF box = layout_.fields[fieldIndex(field)].translated(x, 0);
    if (box.isEmpty())
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(kFieldColour);
    const double radius = px(8);
    painter.drawRoundedRect(box, radius, radius);
    painter.setFont(fieldFont());
    painter.setPen(Qt::white);
    painter.drawText(textBox(box), Qt::AlignCenter, partText(band, field));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (bool up : {true, false}) {
        const QImage& arrow = up ? upImage_ : downImage_;
        if (arrow.isNull())
            continue;
        const QRectF room = arrowBox(box, up);
        // A square box keeps the arrow picture from being stretched.
        const double side = std::min(room.width(), room.height());
        painter.drawImage(QRectF(room.center().x() - side / 2, room.center().y() - side / 2, side, side), arrow);
    }
}

void BandStrip::paintOverview(QPainter& painter) const {
    const QRect bar = overviewRect();
    painter.save();
    painter.fillRect(bar, kOverviewTrack);
    paintTriangle(painter, leftArrowRect(), false);
    paintTriangle(painter, rightArrowRect(), true);
    // The bands in view, as the scrollbar's handle around their marks.
    const double left = leftArrowRect().right() + 1;
    // `left` is a double, so the slot keeps its fraction. A whole-pixel slot would shift the
    // handle further from its marks with each band.
    const double slot = (rightArrowRect().left() - left) / kBandCount;
    const QRectF handle(left + first_ * slot, bar.top() + 2, visible_ * slot, bar.height() - 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kOverviewRange);
    painter.drawRoundedRect(handle, bar.height() / 4.0, bar.height() / 4.0);
    for (int band = 0; band < kBandCount; ++band) {
        const QRect mark = markRect(band);
        const bool selected = controller_.selectIndex() == band;
        painter.fillRect(mark, selected ? kTypeHighlight : kOverviewMark);
        if (hasFocus() && band == focusBand_) {
            painter.setPen(QPen(kFocusRingColour, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(mark).adjusted(-2, -2, 2, 2));
            painter.setPen(Qt::NoPen);
        }
    }
    painter.restore();
}

// Pointer

BandStrip::Hit BandStrip::hitTest(QPointF point) const {
    Hit hit;
    if (columnWidth_ <= 0)
        return hit;
    // A point exactly on the right edge gives the band after the last visible one, which the next
    // check turns into no hit. Callers recognise no hit by a negative band.
    const int band = first_ + static_cast<int>(point.x() / columnWidth_);
    if (band < first_ || band > lastVisible())
        return hit;
    const QPointF local = point - QPointF(columnX(band), 0);
    if (layout_.number.contains(local))
        return {band, Part::Number, 0};
    for (int type = 0; type < 3; ++type)
        if (layout_.types[type].contains(local))
            return {band, static_cast<Part>(static_cast<int>(Part::Peaking) + type), 0};
    if (layout_.slider.contains(local))
        return {band, Part::Slider, 0};
    for (Part field : {Part::Gain, Part::Freq, Part::Q}) {
        const QRectF box = layout_.fields[fieldIndex(field)];
        if (!box.contains(local))
            continue;
        // The arrows lie inside the field's box, so they are tested before the rest of the field
        // counts as text.
        if (arrowBox(box, true).contains(local))
            return {band, field, 1};
        if (arrowBox(box, false).contains(local))
            return {band, field, -1};
        return {band, field, 0};
    }
    // Whatever is left of the column, gaps included, counts as the scale: a press there does
    // nothing, and the wheel scrolls the columns.
    return {band, Part::Scale, 0};
}

void BandStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Taking the focus commits what was typed in the editor, which then closes.
    setFocus(Qt::MouseFocusReason);
    closeEditor(false);
    const QPointF point = event->position();
    pressPoint_ = lastPoint_ = point;
    panning_ = false;
    // Cleared before the branches below, so that a press on the overview or on empty room leaves
    // nothing held for the moves and the release.
    pressed_ = {};
    overviewPressed_ = false;
    if (overviewRect().contains(point.toPoint())) {
        if (leftArrowRect().contains(point.toPoint()))
            scrollTo(first_ - 1);
        else if (rightArrowRect().contains(point.toPoint()))
            scrollTo(first_ + 1);
        else {
            overviewPressed_ = true;
            // Scrolls just until the pointed band is in view; it does not centre it.
            ensureVisible(markAt(point.x()));
        }
        return;
    }
    const Hit hit = hitTest(point);
    if (hit.band < 0)
        return;
    switch (hit.part) {
    case Part::Number:
        // The keyboard follows the click: what is typed next goes to this band.
        moveFocus(hit.band, focusPart_);
        controller_.setSelectIndex(hit.band);
        break;
    case Part::Peaking:
    case Part::LowShelf:
    case Part::HighShelf:
        moveFocus(hit.band, Part::Type);
        setType(hit.band, static_cast<int>(hit.part) - static_cast<int>(Part::Peaking));
        break;
    case Part::Slider: {
        pressed_ = hit;
        moveFocus(hit.band, Part::Gain);
        // A press anywhere on the slider brings the thumb to the pointer, with no need to grab it.
        // An unchanged rung is not sent again.
        const double gain = snapGain(gainAt(hit.band, point.y()));
        if (gain != fieldValue(hit.band, Part::Gain))
            setGain(hit.band, gain);
        update();
        break;
    }
    case Part::Gain:
    case Part::Freq:
    case Part::Q:
        pressed_ = hit;
        moveFocus(hit.band, hit.part);
        if (hit.arrow != 0) {
            // The first step happens at the press, and the repeat follows after the long delay.
            // start() also puts the timer's interval back to kRepeatDelay after an earlier hold
            // had shortened it.
            stepField(hit.band, hit.part, hit.arrow > 0, true);
            repeat_.start(kRepeatDelay);
        }
        break;
    default:
        break;
    }
}

void BandStrip::mouseMoveEvent(QMouseEvent* event) {
    const QPointF point = event->position();
    if (overviewPressed_) {
        ensureVisible(markAt(point.x()));
        return;
    }
    if (pressed_.band < 0)
        return;
    if (pressed_.part == Part::Slider) {
        const double gain = snapGain(gainAt(pressed_.band, point.y()));
        if (gain != fieldValue(pressed_.band, Part::Gain))
            setGain(pressed_.band, gain);
        return;
    }
    // A held arrow is left to the repeat timer, so moving the pointer during the hold does not add
    // steps.
    if (!isField(pressed_.part) || pressed_.arrow != 0)
        return;
    // A vertical drag across a field steps it, one step per movement: up the screen is up.
    if (!panning_ && (point - pressPoint_).manhattanLength() < QApplication::startDragDistance())
        return;
    panning_ = true;
    // Measured from the previous movement. Until the drag distance is reached lastPoint_ stays at
    // the press, so the first step follows the direction of the whole drag so far. The length of a
    // movement does not matter, and a purely horizontal one does nothing.
    const double dy = point.y() - lastPoint_.y();
    lastPoint_ = point;
    if (dy != 0)
        stepField(pressed_.band, pressed_.part, dy < 0, false);
}

void BandStrip::mouseReleaseEvent(QMouseEvent* event) {
    repeat_.stop();
    // Copied before pressed_ is cleared, since the decision to open the editor still needs it.
    // panning_ is reset last for the same reason: it tells a click on the text, which opens the
    // editor, from a drag, which has already stepped the value.
    const Hit released = pressed_;
    pressed_ = {};
    overviewPressed_ = false;
    update();
    if (event->button() == Qt::LeftButton && isField(released.part) && released.arrow == 0 && !panning_)
        startEditing(released.band, released.part, {}, true);
    panning_ = false;
}

// Positive means rolled up or left. A trackpad event counts as one step whatever its length, with
// the vertical direction taking precedence over the horizontal one.
int BandStrip::wheelSteps(QWheelEvent* event) {
    // The trackpad reports how the content would scroll; with natural scrolling it is already turned.
    if (!event->pixelDelta().isNull()) {
        const QPoint delta = event->pixelDelta();
        const int along = delta.y() != 0 ? delta.y() : delta.x();
        const int sign = along > 0 ? 1 : along < 0 ? -1 : 0;
        // With natural scrolling the system has turned the sign, so it is turned back: a delta of
        // 30 gives 1 normally and -1 when inverted.
        return event->inverted() ? -sign : sign;
    }
    const QPoint notches = takeWheelNotches(wheelRemainder_, event->angleDelta());
    return notches.y() != 0 ? notches.y() : notches.x();
}

void BandStrip::wheelEvent(QWheelEvent* event) {
    // Accepted even when no whole step results, so that a parent does not scroll during the same
    // gesture.
    event->accept();
    const QPointF point = event->position();
    const int steps = wheelSteps(event);
    if (steps == 0)
        return;
    const Hit hit = overviewRect().contains(point.toPoint()) ? Hit{} : hitTest(point);
    if (hit.part == Part::Slider && hit.band >= 0) {
        for (int i = 0; i < std::abs(steps); ++i) {
            // Read again for each step, because setGain has just changed it. A gain of 0.25 goes
            // to 0.45 and snaps to 0.4; at +12 the limit keeps it at +12.
            const double gain = fieldValue(hit.band, Part::Gain);
            setGain(hit.band,
                    snapGain(steps > 0 ? std::min(gain + kGainStep, kMaxGain) : std::max(gain - kGainStep, kMinGain)));
        }
        return;
    }
    if (isField(hit.part) && hit.band >= 0) {
        for (int i = 0; i < std::abs(steps); ++i)
            stepField(hit.band, hit.part, steps > 0, false);
        return;
    }
    // Elsewhere the wheel scrolls the columns: rolled up or left, towards band 1.
    scrollTo(first_ - steps);
}

// Keys

void BandStrip::keyPressEvent(QKeyEvent* event) {
    // moveFocus admits only parts from kFocusParts, so this is a valid position, and Up and Down
    // stop at its two ends.
    const int index =
        static_cast<int>(std::find(kFocusParts.begin(), kFocusParts.end(), focusPart_) - kFocusParts.begin());
    const bool onValue = isField(focusPart_);
    switch (event->key()) {
    case Qt::Key_Left:
        moveFocus(focusBand_ - 1, focusPart_);
        return;
    case Qt::Key_Right:
        moveFocus(focusBand_ + 1, focusPart_);
        return;
    case Qt::Key_Up:
        moveFocus(focusBand_, kFocusParts[std::max(0, index - 1)]);
        return;
    case Qt::Key_Down:
        moveFocus(focusBand_, kFocusParts[std::min(static_cast<int>(kFocusParts.size()) - 1, index + 1)]);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (onValue) {
            // The columns may have been scrolled away from the focused band, so it is brought back
            // before its value changes out of sight.
            ensureVisible(focusBand_);
            stepValue(focusBand_, focusPart_, event->key() == Qt::Key_PageUp ? kPageRungs : -kPageRungs);
            return;
        }
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (onValue) {
            ensureVisible(focusBand_);
            // Home goes to the lowest rung and End to the highest.
            stepValue(focusBand_, focusPart_, 0, event->key() == Qt::Key_Home ? -1 : 1);
            return;
        }
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ensureVisible(focusBand_);
        if (onValue)
            startEditing(focusBand_, focusPart_, {}, true);
        else
            cycleType(focusBand_);
        return;
    case Qt::Key_P:
    case Qt::Key_L:
    case Qt::Key_H:
        // These letters set the type while the type buttons have the inner focus. On a value field
        // they fall through to the base class.
        if (!onValue) {
            ensureVisible(focusBand_);
            setType(focusBand_, event->key() == Qt::Key_P ? 0 : event->key() == Qt::Key_L ? 1 : 2);
            return;
        }
        break;
    default:
        break;
    }
    const QString text = event->text();
    // A character that can begin a number opens the editor with it, so typing on a focused field
    // needs no Enter first.
    if (onValue && text.size() == 1 && (text[0].isDigit() || text[0] == u'-' || text[0] == u'.' || text[0] == u',')) {
        startEditing(focusBand_, focusPart_, text, false);
        return;
    }
    QWidget::keyPressEvent(event);
}

void BandStrip::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The focus comes back to the bands in view, wherever the strip was scrolled meanwhile.
    if (focusBand_ < first_ || focusBand_ > lastVisible())
        focusBand_ = first_;
    // focusBand_ was set directly above instead of through moveFocus, so the repaint and the
    // announcement are done here, even when the band is unchanged.
    update();
    announceFocus();
}

void BandStrip::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void BandStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

bool BandStrip::event(QEvent* event) {
    // The layout is redone and the event still goes on to QWidget::event below.
    if (event->type() == RebuildEvent::eventType())
        relayout();
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        // Reported as handled also when there is no tip, after a tip from another part has been
        // hidden.
        return true;
    }
    return QWidget::event(event);
}

QString BandStrip::toolTipAt(QPoint point) const {
    const Hit hit = overviewRect().contains(point) ? Hit{} : hitTest(point);
    const S& s = S::of();
    switch (hit.part) {
    case Part::Number:
        // The band check keeps an empty hit, as used for the overview bar, from showing a band's
        // tip.
        return hit.band >= 0 ? s.tip_band(QString::number(hit.band + 1)) : QString();
    case Part::Peaking:
        return s.tip_type_peaking();
    case Part::LowShelf:
        return s.tip_type_low_shelf();
    case Part::HighShelf:
        return s.tip_type_high_shelf();
    default:
        return {};
    }
}

}  // namespace dsp_panel
