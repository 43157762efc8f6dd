#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QKeyEvent;
class QLineEdit;
class QVBoxLayout;

namespace dsp_panel {

// A text field with an up and a down arrow beside it: the one control through which every number
// outside the graph is typed or stepped. The general form reads the field as a number followed by
// the unit `ext`, steps by `step` and keeps the value within `start` … `end`. The variants change
// how the text is read, stepped, snapped and shown.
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

    struct Options {
        int decimals = 0;
        QString ext;
        double step = 1.0;
        double start = 0.0;
        double end = 100.0;
    };

    NumberControlWidget(double value, const QColor& background, OnChange onChange, Options options,
                        QWidget* parent = nullptr);

    double value() const { return value_; }
    const Options& options() const { return options_; }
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
    // The value `rungs` steps from the field's current text, kept within the ends; none when the text
    // reads as no number.
    virtual std::optional<double> stepped(int rungs) const;
    // Shows a stepped value and passes it on.
    virtual void acceptStep(double value);
    // Reads the text the field holds when Enter is pressed.
    virtual void onSubmittedText(const QString& text);
    virtual QString format(double value) const;
    // The lowest and highest values the control takes.
    virtual double lowest() const { return options_.start; }
    virtual double highest() const { return options_.end; }
    // Whether typed text may say "k" for a thousand.
    virtual bool takesKilo() const { return false; }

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
    // The field's text without its last ext-length characters: the unit is cut by length.
    QString textWithoutUnit() const;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
    QColor background_;
    QWidget* box_;
    QLineEdit* field_;
    QAbstractButton* upButton_;
    QAbstractButton* downButton_;
    QVBoxLayout* arrows_;
};

}  // namespace dsp_panel
