#include "ui/view/NumberControlWidget.h"

#include "ui/generated/intl/S.h"
#include "ui/model/PeqPostList.h"
#include "ui/util/DebugLog.h"
#include "ui/util/FixedText.h"
#include "ui/util/LadderSearch.h"
#include "ui/util/TypedNumber.h"
#include "ui/view/DesignScale.h"
#include "ui/view/FocusRing.h"
#include "ui/view/NoticeSink.h"
#include "ui/view/PictureButton.h"
#include "ui/view/RebuildEvent.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace dsp_panel {

namespace {
// The rounded text box and the arrows: as large as its design size, and no larger, wherever it fits.
class DesignSizeBox : public QWidget {
public:
    using QWidget::QWidget;
    // `rescale` sets the maximum, so the preferred size follows the design scale.
    QSize sizeHint() const override { return maximumSize(); }
};

// The text box draws its own rounded background and, when focused, the focus ring on its edge: a style sheet
// would do the same, but Qt parses and matches one for each field at every polish, and builds its style sheet
// machinery for the first.
class RoundedField : public QLineEdit {
public:
    RoundedField(const QColor& background, QWidget* parent) : QLineEdit(parent), background_(background) {
        setFrame(false);
        QPalette colours = palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            colours.setColor(group, QPalette::Base, Qt::transparent);
            colours.setColor(group, QPalette::Text, Qt::white);
        }
        setPalette(colours);
        // The ring's width stays clear of the text, as it would inside a border.
        setTextMargins(kRingPx, kRingPx, kRingPx, kRingPx);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(background_);
            const int radius = qRound(px(8));
            // The background reaches the middle of the ring's width.
            constexpr double inset = kRingPx / 2.0;
            painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
            if (hasFocus())
                paintFocusRing(painter, QRectF(rect()), radius);
        }
        QLineEdit::paintEvent(event);
    }

private:
    static constexpr int kRingPx = 2;
    QColor background_;
};
}  // namespace

NumberControlWidget::NumberControlWidget(double value, const QColor& background, OnChange onChange, Options options,
                                         QWidget* parent)
    : QWidget(parent),
      value_(value),
      onChange_(std::move(onChange)),
      options_(std::move(options)),
      box_(new DesignSizeBox(this)),
      field_(new RoundedField(background, box_)),
      upButton_(new PictureButton(QStringLiteral("images/icon_up.png"), box_)),
      downButton_(new PictureButton(QStringLiteral("images/icon_down.png"), box_)),
      arrows_(new QVBoxLayout) {
    field_->setAlignment(Qt::AlignCenter);
    field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(field_, &QLineEdit::returnPressed, this, [this] { onSubmittedText(field_->text()); });
    field_->installEventFilter(this);
    // A file dragged onto the field goes to the window's drop target, not into the text.
    field_->setAcceptDrops(false);
    for (QAbstractButton* arrow : {upButton_, downButton_}) {
        arrow->setAutoRepeat(true);
        arrow->setAutoRepeatDelay(400);
        arrow->setAutoRepeatInterval(80);
    }
    connect(upButton_, &QAbstractButton::clicked, this, [this] { pressArrow(true); });
    connect(downButton_, &QAbstractButton::clicked, this, [this] { pressArrow(false); });

    arrows_->setContentsMargins(0, 0, 0, 0);
    arrows_->setSpacing(0);
    arrows_->addWidget(upButton_, 5);
    arrows_->addStretch(4);
    arrows_->addWidget(downButton_, 5);

    auto* row = new QHBoxLayout(box_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(field_, 4);
    row->addLayout(arrows_, 1);

    // The box keeps its design size and stands centred in whatever room the owner gives the control.
    auto* centre = new QHBoxLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(box_, 0, Qt::AlignCenter);
    box_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    rescale();
    setValue(value);
}

QSize NumberControlWidget::sizeHint() const {
    return {qRound(px(kWidth)), qRound(px(kHeight))};
}

QSize NumberControlWidget::minimumSizeHint() const {
    // Zero lets an owner's layout squeeze the control below its design size.
    return {0, 0};
}

// `onChange_` is not called, so an owner may call this from its own change handler. Text still
// being typed is replaced.
void NumberControlWidget::setValue(double value) {
    value_ = value;
    setText(format(value));
}

void NumberControlWidget::rescale() {
    // Where the owner's cell is smaller than the design size the box shrinks with it.
    box_->setMaximumSize(qRound(px(kWidth)), qRound(px(kHeight)));
    const int gap = qRound(px(6));
    arrows_->setContentsMargins(0, gap, 0, gap);
    updateGeometry();
    QFont font = field_->font();
    font.setPixelSize(textPx(19));
    field_->setFont(font);
}

bool NumberControlWidget::event(QEvent* event) {
    if (event->type() == RebuildEvent::eventType())
        rescale();
    return QWidget::event(event);
}

bool NumberControlWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_)
        return false;
    if (event->type() == QEvent::FocusOut) {
        // Text typed and left without Enter is taken as if Enter had been pressed when the user moves
        // on inside the window (Tab, a click, a menu). When the whole window loses focus the text
        // stays in the field for the user's return; that is also how a window being closed or
        // destroyed takes the focus, and its owner may be gone by then. A field being hidden is
        // left alone for the same reason.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Text that still equals the formatted value is not submitted, so tabbing through the
        // field reports no change.
        if (reason != Qt::ActiveWindowFocusReason && field_->isVisible() && field_->text() != format(value_))
            onSubmittedText(field_->text());
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            setText(format(value_));
            return true;
        }
        // True keeps the key from the field; false lets it edit the text as usual.
        return stepKey(*key);
    }
    return false;
}

bool NumberControlWidget::stepKey(const QKeyEvent& key) {
    const bool shift = key.modifiers().testFlag(Qt::ShiftModifier);
    switch (key.key()) {
    case Qt::Key_Up:
        stepBy(shift ? kCoarseSteps : 1);
        return true;
    case Qt::Key_Down:
        stepBy(shift ? -kCoarseSteps : -1);
        return true;
    case Qt::Key_PageUp:
        stepBy(kCoarseSteps);
        return true;
    case Qt::Key_PageDown:
        stepBy(-kCoarseSteps);
        return true;
    // With Shift, Home and End keep selecting text.
    case Qt::Key_Home:
    case Qt::Key_End:
        if (shift)
            return false;
        goToEnd(key.key() == Qt::Key_End);
        return true;
    default:
        return false;
    }
}

void NumberControlWidget::pressArrow(bool up) {
    // Text shorter than the unit, such as an emptied field, gives the arrows nothing to step from.
    if (text().size() < options_.ext.size())
        return;
    // `clicked` carries no modifiers, so Shift is asked for here.
    const int steps = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier) ? kCoarseSteps : 1;
    stepBy(up ? steps : -steps);
}

void NumberControlWidget::stepBy(int rungs) {
    // Without a readable number the step is dropped and the text stays.
    if (const auto value = stepped(rungs))
        acceptStep(*value);
}

void NumberControlWidget::goToEnd(bool highest) {
    acceptStep(highest ? options_.end : options_.start);
}

std::optional<double> NumberControlWidget::stepped(int rungs) const {
    const auto number = stepStart();
    if (!number)
        return std::nullopt;
    const std::vector<double>& ladder = options_.ladder;
    // Without a ladder, 11.9 with step 0.2 and end 12 gives 12.1, limited to 12. With one, `rungs`
    // counts positions on it.
    if (ladder.empty())
        return std::clamp(*number + rungs * options_.step, options_.start, options_.end);
    return ladder[stepLadderPosition(ladder, PeqPostList::positionOf(ladder, *number), rungs)];
}

std::optional<double> NumberControlWidget::stepStart() const {
    if (!options_.kilo)
        return parseDecimal(textWithoutUnit());
    const QString current = text();
    const QString kiloUnit = QLatin1Char('k') + options_.ext;
    // The longer unit is tested first since it ends in the plain one: "1.5kHz" gives 1500, "800Hz"
    // gives 800. A text with neither unit steps from 0.
    if (current.endsWith(kiloUnit)) {
        const auto number = parseDecimal(current.chopped(kiloUnit.size()));
        return number ? std::optional<double>(*number * 1000) : std::nullopt;
    }
    if (current.endsWith(options_.ext))
        return parseDecimal(current.chopped(options_.ext.size()));
    return 0.0;
}

void NumberControlWidget::acceptStep(double value) {
    if (options_.passesOnlyChanges && value == value_)
        return;
    accept(format(value), options_.passesShownValue ? shownValue(value, options_.decimals) : value);
}

void NumberControlWidget::onSubmittedText(const QString& text) {
    const auto number = readSubmission(text);
    if (!number)
        return;
    const double snapped = options_.snap ? options_.snap(*number, value_) : *number;
    // If 100.2 snaps to a present value of 100, nothing is reported, but the typed text still has
    // to give way to the formatted value.
    if (options_.passesOnlyChanges && snapped == value_) {
        debugLog(("onSubmittedText not found the close value : " + text).toStdString());
        setText(format(value_));
        return;
    }
    accept(format(snapped), snapped);
}

std::optional<double> NumberControlWidget::readTyped(const QString& text) const {
    const std::string symbol = options_.ext.toStdString();
    return readTypedNumber(text.toStdString(), TypedUnit{.symbol = symbol, .kilo = options_.kilo});
}

// Gives the number to accept, or nothing when the text was refused. A number out of range is not
// refused: with limits -24 and 12, typing 15 posts a notice and gives 12.
std::optional<double> NumberControlWidget::readSubmission(const QString& text) {
    const auto number = readTyped(text);
    if (!number) {
        setText(format(value_));
        // An emptied field is put back without a word: nothing was typed to refuse.
        if (!text.trimmed().isEmpty())
            notice(S::of().notice_not_a_number(text.trimmed()));
        return std::nullopt;
    }
    if (*number < options_.start) {
        notice(S::of().notice_value_lowest(format(options_.start)));
        return options_.start;
    }
    if (*number > options_.end) {
        notice(S::of().notice_value_highest(format(options_.end)));
        return options_.end;
    }
    return number;
}

QString NumberControlWidget::Options::text(double value) const {
    return format ? format(value) : toFixedText(value, decimals) + ext;
}

void NumberControlWidget::accept(const QString& text, double newValue) {
    // The text comes first: if `onChange_` calls `setValue`, the text written there is the one
    // that stays.
    setText(text);
    if (onChange_)
        onChange_(newValue);
}

void NumberControlWidget::setText(const QString& text) {
    field_->setText(text);
}

QString NumberControlWidget::text() const {
    return field_->text();
}

QString NumberControlWidget::textWithoutUnit() const {
    const QString current = text();
    // Cuts by length without checking that the unit is there: "-6.0dB" gives "-6.0". The lower
    // limit of 0 matters because `left` with a negative length returns the whole text.
    return current.left(std::max<qsizetype>(0, current.size() - options_.ext.size()));
}

void NumberControlWidget::notice(const QString& text) const {
    NoticeSink::post(this, text);
}

}  // namespace dsp_panel
