#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLineEdit;
class QVBoxLayout;

namespace dsp_panel {

// A text field with an up and a down arrow beside it: the one control through which every number
// outside the graph is typed or stepped. The general form reads the field as a number followed by
// the unit `ext`, steps by `step` and keeps the value within `start` … `end`. The variants change
// how the text is read, stepped, snapped and shown.
//
// The owner calls `setValue` on every redraw; that replaces text typed but not yet submitted.
// Every accepted value leaves through `onChange`, synchronously inside the press, pan, Enter or the
// field's loss of focus to another control of the window; Escape puts the last accepted value back.
// Held arrows repeat; with Shift an arrow press steps ten times.
class NumberControlWidget : public QWidget {
    Q_OBJECT

public:
    using OnChange = std::function<void(double)>;

    struct Options {
        int asFiexed = 0;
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
    void performUp() { onPressUpOrDown(true); }
    void performDown() { onPressUpOrDown(false); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QLineEdit* field() const { return field_; }
    QAbstractButton* upButton() const { return upButton_; }
    QAbstractButton* downButton() const { return downButton_; }

protected:
    // One arrow step, worked out from the field's current text.
    virtual void onPressUpOrDown(bool up);
    // Reads the text the field holds when Enter is pressed.
    virtual void onSubmittedText(const QString& text);
    virtual QString format(double value) const;

    // Sets the field's text, then passes `newValue` on.
    void accept(const QString& text, double newValue);
    void setText(const QString& text);
    QString text() const;
    // The field's text without its last ext-length characters: the unit is cut by length.
    QString textWithoutUnit() const;
    // `text` without a final `ext` matched ignoring case; the whole text when it is not longer than `ext`.
    QString stripUnitIgnoringCase(const QString& text) const;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressArrow(bool up);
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
