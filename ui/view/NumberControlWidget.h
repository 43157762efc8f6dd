#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QKeyEvent;
class QLineEdit;
class QVBoxLayout;

namespace dsp_panel {

// A text field with an up and a down arrow beside it: the one control through which every number
// outside the graph is typed or stepped. What tells one kind of number from another is its Options:
// the unit `ext`, the ends `start` … `end`, a `step` or a ladder of rungs to step along, the format and
// how a typed value snaps. The dynamics rows describe theirs with a range; NumberFields.h holds the
// band's gain, frequency and Q and the ladder rows' kind.
//
// The owner calls `setValue` on every redraw; that replaces text typed but not yet submitted.
// Every accepted value leaves through `onChange`, synchronously inside the press, pan, key, Enter or the
// field's loss of focus to another control of the window; Escape puts the last accepted value back.
// Held arrows repeat; with Shift an arrow press steps ten times. In the field, Up and Down step one
// rung, PageUp and PageDown (or Shift with Up and Down) ten, Home and End go to the ends.
//
// Typed text may carry blanks, a decimal comma, the unit in any case and, for frequencies, "k" for a
// thousand. A typed value beyond the ends is kept at the end it passed, and text that is no number is
// refused; both are said in a short notice through NoticeSink.
class NumberControlWidget : public QWidget {
    Q_OBJECT

public:
    using OnChange = std::function<void(double)>;

    // One kind of number: its unit, ends and steps, how its values look and how a typed value snaps.
    struct Options {
        int decimals = 0;
        QString ext{};
        double step = 1.0;
        double start = 0.0;
        double end = 100.0;
        // The rungs a step moves along, ascending; empty: a step adds `step`. A value on no rung steps
        // to the first rung.
        std::vector<double> ladder{};
        // How a value is shown; none: `decimals` digits after the point, then `ext`.
        std::function<QString(double)> format{};
        // What a typed value within the ends becomes, given the control's value; none: the value itself.
        std::function<double(double typed, double current)> snap{};
        // Typed text may say "k" for a thousand ("1k", "1.5 kHz"). A step then reads the unit by name
        // ("kHz" a thousand, "Hz" one): text in neither unit reads as no rung and steps to the first.
        bool kilo = false;
        // A step passes the value as shown, rounded to `decimals`, and not the sum it computed.
        bool passesShownValue = false;
        // A step or a typed value that lands on the control's value passes nothing.
        bool passesOnlyChanges = false;

        // `value` as the field shows it.
        QString text(double value) const;
    };

    NumberControlWidget(double value, const QColor& background, OnChange onChange, Options options,
                        QWidget* parent = nullptr);

    double value() const { return value_; }
    // Shows `value` in this control's format.
    void setValue(double value);

    // The arrows' steps without the arrows' text-length guard; a pan over the control calls them.
    void performUp() { stepBy(1); }
    void performDown() { stepBy(-1); }
    // `rungs` steps up (or down, when negative) from the field's text, as that many arrow presses would.
    void stepBy(int rungs);
    // Goes to the highest or the lowest value the control takes.
    void goToEnd(bool highest);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QLineEdit* field() const { return field_; }
    QAbstractButton* upButton() const { return upButton_; }
    QAbstractButton* downButton() const { return downButton_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The value `rungs` steps from the field's current text, kept within the ends; none when the text
    // reads as no number.
    std::optional<double> stepped(int rungs) const;
    // The number a step starts from: the field's text read in its unit.
    std::optional<double> stepStart() const;
    // Shows a stepped value and passes it on.
    void acceptStep(double value);
    // Reads the text the field holds when Enter is pressed.
    void onSubmittedText(const QString& text);
    // What a person typed, as a number in the field's unit; none when it is no number.
    std::optional<double> readTyped(const QString& text) const;
    // The typed number kept within the ends, saying so when it was beyond one; on text that is no
    // number, puts the last accepted value back, says so and gives none.
    std::optional<double> readSubmission(const QString& text);
    // Sets the field's text, then passes `newValue` on.
    void accept(const QString& text, double newValue);
    // A short message for the user, shown by the screen.
    void notice(const QString& text) const;
    void setText(const QString& text);
    QString text() const;
    QString format(double value) const { return options_.text(value); }
    // The field's text without its last ext-length characters: the unit is cut by length.
    QString textWithoutUnit() const;
    void pressArrow(bool up);
    // The field's keys: steps and ends. True when the key was one of them.
    bool stepKey(const QKeyEvent& key);
    // Sizes in design pixels; redone on every rebuild of the root.
    void rescale();

    // Arrow presses with Shift held step this many times.
    static constexpr int kCoarseSteps = 10;
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 40;

    double value_;
    OnChange onChange_;
    Options options_;
    QWidget* box_;
    QLineEdit* field_;
    QAbstractButton* upButton_;
    QAbstractButton* downButton_;
    QVBoxLayout* arrows_;
};

}  // namespace dsp_panel
