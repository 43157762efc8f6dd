/*
 * Drives a number field through its real line edit and arrow buttons, as a user would, and checks
 * the text it then shows and the numbers it hands to its owner's callback. The table-driven tests
 * build a fresh control with a known starting value for each row, so refused input shows up as the
 * starting text with nothing recorded. Single tests then cover what a row can't express: stepping
 * from unsubmitted text, focus, destruction, the debug log, scaling and drawing. The recorder is
 * declared before the control it serves because the callback points back into it. Scale, language
 * and debug sink are shared by the whole process, so a test that depends on one sets it itself.
 */
#include "ui/view/NumberControlWidget.h"
#include "ui/generated/intl/AppLocale.h"
#include "ui/generated/intl/S.h"
#include "ui/model/PeqPostList.h"
#include "ui/util/DebugLog.h"
#include "ui/view/DesignScale.h"
#include "ui/view/DynamicsPanel.h"
#include "ui/view/FocusRing.h"
#include "ui/view/NoticeSink.h"
#include "ui/view/NumberFields.h"
#include "ui/view/RebuildEvent.h"
#include "ui/view/TitleBarEditWidget.h"

#include <QAbstractButton>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// gtest finds this by looking in the namespace of QString, which is the global one, so it has to
// stay outside dsp_panel. With it, a failed text comparison prints readable text such as "3.2dB".
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace dsp_panel {
namespace {

// Records what a control passes on.
struct Changes {
    std::vector<double> values;
    // The returned callback holds a pointer to this object, so the object must stay in place and
    // outlive the control. Copying or moving it would leave the callback writing to the old one.
    NumberControlWidget::OnChange sink() {
        return [this](double v) { values.push_back(v); };
    }
};

// Deletes the old text before typing, so what Return submits is exactly the given text and not
// something like "1.0dB5". The keys go through Qt's event handling, so the field's own key
// handling takes part.
void typeAndSubmit(NumberControlWidget& control, const QString& text) {
    QLineEdit* field = control.field();
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// ASSERT_TRUE needs a function returning void, and on failure it returns from this helper alone:
// the failure is recorded, but the calling test carries on.
void show(QWidget& widget) {
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
}

struct SubmitCase {
    // Given as the user types it, with or without a unit and in either letter case.
    QString typed;
    // For refused input this is the control's starting text, since the field has to go back to it.
    QString shown;
    std::optional<double> passed;  // none: nothing may be passed
};

void PrintTo(const SubmitCase& c, std::ostream* os) {
    *os << c.typed.toStdString();
}

// Checks the shown text and the passed number separately because they can differ: a threshold
// typed as -3.2 shows "-3dB" but passes -3.2. The size check is an ASSERT so that front() is not
// reached on an empty vector.
void expectSubmission(NumberControlWidget& control, Changes& changes, const SubmitCase& c) {
    show(control);
    typeAndSubmit(control, c.typed);
    EXPECT_EQ(control.field()->text(), c.shown);
    if (c.passed) {
        ASSERT_EQ(changes.values.size(), 1u);
        EXPECT_DOUBLE_EQ(changes.values.front(), *c.passed);
    } else {
        EXPECT_TRUE(changes.values.empty());
    }
}

class GainSubmit : public ::testing::TestWithParam<SubmitCase> {};

// Snapping cuts toward zero in steps of 0.2, so 3.3 becomes 3.2 and -3.3 becomes -3.2, not -3.4. A
// value already on a step must stay there: 0.6 / 0.2 is 2.9999999999999996 in doubles, so cutting
// that quotient off plainly would turn 0.6 into 0.4. Values beyond the range land on its ends, -24
// and 12.
TEST_P(GainSubmit, SnapsDownToAFifthAndClamps) {
    Changes changes;
    NumberControlWidget control(1.0, Qt::darkGray, changes.sink(), number_fields::bandGain());
    expectSubmission(control, changes, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Typed, GainSubmit,
                         ::testing::Values(SubmitCase{"5", "5.0dB", 5.0}, SubmitCase{"3.3db", "3.2dB", 3.2},
                                           SubmitCase{"3.3DB", "3.2dB", 3.2}, SubmitCase{"0.6", "0.6dB", 0.6},
                                           SubmitCase{"-3.3", "-3.2dB", -3.2}, SubmitCase{"-1.4dB", "-1.4dB", -1.4},
                                           SubmitCase{"-30", "-24.0dB", -24.0}, SubmitCase{"13", "12.0dB", 12.0},
                                           SubmitCase{"11.99", "11.8dB", 11.8},
                                           SubmitCase{"abc", "1.0dB", std::nullopt},
                                           SubmitCase{"dB", "1.0dB", std::nullopt}));

class FreqSubmit : public ::testing::TestWithParam<SubmitCase> {};

// A bare number counts as hertz, so "1000" and "1k" reach the same rung. The nearest rung wins in
// either direction: 505 goes down to 500 and 20.4 goes up to 20.5. Input outside the ladder goes
// to its first or last rung, 19.7 or 20600.
TEST_P(FreqSubmit, SnapsToTheNearestRung) {
    Changes changes;
    NumberControlWidget control(125.0, Qt::darkGray, changes.sink(), number_fields::bandFrequency());
    expectSubmission(control, changes, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Typed, FreqSubmit,
                         ::testing::Values(SubmitCase{"1k", "1.00kHz", 1000.0},
                                           SubmitCase{"1.02kHz", "1.02kHz", 1020.0},
                                           SubmitCase{"1.025kHz", "1.02kHz", 1020.0},
                                           SubmitCase{"25kHz", "20.6kHz", 20600.0}, SubmitCase{"10", "19.7Hz", 19.7},
                                           SubmitCase{"505Hz", "500Hz", 500.0}, SubmitCase{"1000", "1.00kHz", 1000.0},
                                           SubmitCase{"20.4hz", "20.5Hz", 20.5}));

class QSubmit : public ::testing::TestWithParam<SubmitCase> {};

// The ladder's ends act as the limits: 0.1 becomes 0.4 and 200 becomes 128. Text that holds no
// number leaves the starting 1.0 and passes nothing.
TEST_P(QSubmit, SnapsToTheNearestRung) {
    Changes changes;
    NumberControlWidget control(1.0, Qt::darkGray, changes.sink(), number_fields::bandQ());
    expectSubmission(control, changes, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Typed, QSubmit,
                         ::testing::Values(SubmitCase{"0.43", "0.42", 0.42}, SubmitCase{"200", "128.0", 128.0},
                                           SubmitCase{"0.1", "0.4", 0.4}, SubmitCase{"2", "2.0", 2.0},
                                           SubmitCase{"q", "1.0", std::nullopt}));

class RatioSubmit : public ::testing::TestWithParam<SubmitCase> {};

// On a tie the lower rung wins: 3 lies midway between 2.8 and 3.2 and gives 2.8, and 65 lies
// midway between 30 and 100 and gives 30, while 70 is nearer to 100. Unlike the other ladders
// here, this one stays silent when the rung found is the current value, so both "4" and "4.1"
// restore "4.0" and pass nothing.
TEST_P(RatioSubmit, TakesTheCloseRungUnlessItIsTheValue) {
    Changes changes;
    NumberControlWidget control(4.0, Qt::darkGray, changes.sink(),
                                number_fields::ladder(PeqPostList::ratio_list(), 1, {}));
    expectSubmission(control, changes, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Typed, RatioSubmit,
                         ::testing::Values(SubmitCase{"3.1", "3.2", 3.2}, SubmitCase{"3", "2.8", 2.8},
                                           SubmitCase{"35", "30.0", 30.0}, SubmitCase{"70", "100.0", 100.0},
                                           SubmitCase{"65", "30.0", 30.0}, SubmitCase{"0.5", "1.0", 1.0},
                                           SubmitCase{"4", "4.0", std::nullopt}, SubmitCase{"4.1", "4.0", std::nullopt},
                                           SubmitCase{"x", "4.0", std::nullopt}));

// What each field takes when typed: the point or, as typed on a decimal-comma desktop, the comma; shown
// texts always use the point. Digit groups and a second separator are refused.
enum class Field { Gain, Freq, Q, Attack, Threshold, Ratio };

// Like SubmitCase, but it also names the field, so one table can cover all six kinds through
// makeField.
struct TypedCase {
    Field field;
    QString typed;
    QString shown;
    std::optional<double> passed;  // none: refused, nothing passed
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    // The enumerator's number is the index, so these names must keep the order of Field. A field
    // added or moved there needs the same change here and in the two like arrays further down.
    static const char* const names[] = {"gain", "freq", "Q", "attack", "threshold", "ratio"};
    *os << names[static_cast<int>(c.field)] << " typed " << c.typed.toStdString();
}

// Fixes the starting value of each kind of field. The tables depend on these numbers: refused
// attack text is expected to return to "35.0ms", and key steps are counted from here, so changing
// one means changing its rows. The control calls back into changes, which must outlive it.
std::unique_ptr<NumberControlWidget> makeField(Field field, Changes& changes) {
    // Builds a field with an even step from the range the dynamics panel uses, so the limits under
    // test are the panel's own. The range's min and max become the control's start and end.
    const auto row = [&](double value, const TitleBarEditWidget::Range& range) {
        return std::make_unique<NumberControlWidget>(value, Qt::darkGray, changes.sink(),
                                                     NumberControlWidget::Options{.decimals = range.decimals,
                                                                                  .ext = range.ext,
                                                                                  .step = range.step,
                                                                                  .start = range.min,
                                                                                  .end = range.max});
    };
    switch (field) {
    case Field::Gain:
        return std::make_unique<NumberControlWidget>(1.0, Qt::darkGray, changes.sink(), number_fields::bandGain());
    case Field::Freq:
        return std::make_unique<NumberControlWidget>(125.0, Qt::darkGray, changes.sink(),
                                                     number_fields::bandFrequency());
    case Field::Q:
        return std::make_unique<NumberControlWidget>(1.0, Qt::darkGray, changes.sink(), number_fields::bandQ());
    case Field::Attack:
        return row(35.0, dynamicsRange(dynamics_parameters::kAttack));
    case Field::Threshold:
        return row(-20.0, dynamicsRange(dynamics_parameters::kThreshold));
    case Field::Ratio:
        return std::make_unique<NumberControlWidget>(4.0, Qt::darkGray, changes.sink(),
                                                     number_fields::ladder(PeqPostList::ratio_list(), 1, {}));
    }
    // Each enumerator returns above, so this is reached only by a value outside the enum.
    return nullptr;
}

class TypedDecimal : public ::testing::TestWithParam<TypedCase> {};

// Reuses the submission check, so both spellings of a number must give the same text and the same
// value.
TEST_P(TypedDecimal, CommaOrPointIsTheDecimalPoint) {
    const TypedCase& c = GetParam();
    Changes changes;
    const auto control = makeField(c.field, changes);
    expectSubmission(*control, changes, SubmitCase{c.typed, c.shown, c.passed});
}

// The separator is read first, then the field's own rule applies: gain "1,5" is 1.5, which snaps
// to 1.4, while attack keeps 1.5. Frequency "1,5" is 1.5 Hz and so goes up to 19.7, but "1,5kHz"
// is 1500. A second separator refuses the text even where it could be a digit group, as in
// "1,000.5Hz". A negative number is still a number, so "-3,2" in the Q field is clamped to 0.4,
// not refused.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedDecimal,
    ::testing::Values(
        TypedCase{Field::Gain, "1,5", "1.4dB", 1.4}, TypedCase{Field::Gain, "1.5", "1.4dB", 1.4},
        TypedCase{Field::Gain, "-3,2", "-3.2dB", -3.2}, TypedCase{Field::Gain, "-3,2dB", "-3.2dB", -3.2},
        TypedCase{Field::Gain, ",6", "0.6dB", 0.6}, TypedCase{Field::Gain, "1,5,0", "1.0dB", std::nullopt},
        TypedCase{Field::Gain, "1.000,5", "1.0dB", std::nullopt},
        TypedCase{Field::Gain, "1,5.0", "1.0dB", std::nullopt}, TypedCase{Field::Gain, "1 5", "1.0dB", std::nullopt},
        TypedCase{Field::Gain, ",", "1.0dB", std::nullopt}, TypedCase{Field::Freq, "1,5kHz", "1.50kHz", 1500.0},
        TypedCase{Field::Freq, "1.5kHz", "1.50kHz", 1500.0}, TypedCase{Field::Freq, "40,9", "40.9Hz", 40.9},
        TypedCase{Field::Freq, "125,4Hz", "125Hz", 125.0}, TypedCase{Field::Freq, "1,5", "19.7Hz", 19.7},
        TypedCase{Field::Freq, "-3,2", "19.7Hz", 19.7}, TypedCase{Field::Freq, "1,000.5Hz", "125Hz", std::nullopt},
        TypedCase{Field::Freq, "1,0,2kHz", "125Hz", std::nullopt}, TypedCase{Field::Q, "1,5", "1.5", 1.5},
        TypedCase{Field::Q, "1.5", "1.5", 1.5}, TypedCase{Field::Q, "0,43", "0.42", 0.42},
        TypedCase{Field::Q, "-3,2", "0.4", 0.4}, TypedCase{Field::Q, "1,5,0", "1.0", std::nullopt},
        TypedCase{Field::Attack, "1,5", "1.5ms", 1.5}, TypedCase{Field::Attack, "1.5", "1.5ms", 1.5},
        TypedCase{Field::Attack, "2,5ms", "2.5ms", 2.5}, TypedCase{Field::Attack, "-3,2", "0.1ms", 0.1},
        TypedCase{Field::Attack, "2,5,0ms", "35.0ms", std::nullopt}, TypedCase{Field::Threshold, "-3,2", "-3dB", -3.2},
        TypedCase{Field::Threshold, "-3.2dB", "-3dB", -3.2}, TypedCase{Field::Threshold, "1,5", "0dB", 0.0},
        TypedCase{Field::Threshold, "-3,,2", "-20dB", std::nullopt}, TypedCase{Field::Ratio, "1,4", "1.4", 1.4},
        TypedCase{Field::Ratio, "1.4", "1.4", 1.4}, TypedCase{Field::Ratio, "3,3", "3.2", 3.2},
        TypedCase{Field::Ratio, "-3,2", "1.0", 1.0}, TypedCase{Field::Ratio, "3,2,0", "4.0", std::nullopt}));

// The keys of a field, in the field itself: one rung, ten rungs, the ends.
struct KeyCase {
    // Also decides the starting value, through makeField.
    Field field;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString shown;
    std::optional<double> passed;  // none: nothing may be passed
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    static const char* const names[] = {"gain", "freq", "Q", "attack", "threshold", "ratio"};
    *os << names[static_cast<int>(c.field)] << " key " << QKeySequence(c.key | c.modifiers).toString().toStdString();
}

class FieldKey : public ::testing::TestWithParam<KeyCase> {};

// No Return follows the key, so the step itself must pass the value. On an even scale ten steps
// are ten times the step: gain 1.0 + 10 × 0.2 = 3.0. On a ladder they are ten places in the list:
// ratio 4.0 is at index 10, so Page Down reaches index 0, which is 1.0.
TEST_P(FieldKey, StepsFromTheFieldsValue) {
    const KeyCase& c = GetParam();
    Changes changes;
    const auto control = makeField(c.field, changes);
    show(*control);
    control->field()->setFocus();
    QTest::keyClick(control->field(), c.key, c.modifiers);
    EXPECT_EQ(control->field()->text(), c.shown);
    if (c.passed) {
        ASSERT_EQ(changes.values.size(), 1u) << "one key press passes one value";
        EXPECT_DOUBLE_EQ(changes.values.front(), *c.passed);
    } else {
        EXPECT_TRUE(changes.values.empty());
    }
}

// Starting values: gain 1.0 dB, frequency 125 Hz, Q 1.0, attack 35.0 ms, threshold -20 dB, ratio 4.0.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldKey,
    ::testing::Values(
        KeyCase{Field::Gain, Qt::Key_Up, {}, "1.2dB", 1.2}, KeyCase{Field::Gain, Qt::Key_Down, {}, "0.8dB", 0.8},
        KeyCase{Field::Gain, Qt::Key_PageUp, {}, "3.0dB", 3.0},
        KeyCase{Field::Gain, Qt::Key_PageDown, {}, "-1.0dB", -1.0},
        KeyCase{Field::Gain, Qt::Key_Up, Qt::ShiftModifier, "3.0dB", 3.0},
        KeyCase{Field::Gain, Qt::Key_Home, {}, "-24.0dB", -24.0}, KeyCase{Field::Gain, Qt::Key_End, {}, "12.0dB", 12.0},
        KeyCase{Field::Freq, Qt::Key_Up, {}, "127Hz", 127.0}, KeyCase{Field::Freq, Qt::Key_Down, {}, "123Hz", 123.0},
        KeyCase{Field::Freq, Qt::Key_PageUp, {}, "152Hz", 152.0},
        KeyCase{Field::Freq, Qt::Key_PageDown, {}, "103Hz", 103.0},
        KeyCase{Field::Freq, Qt::Key_Home, {}, "19.7Hz", 19.7},
        KeyCase{Field::Freq, Qt::Key_End, {}, "20.6kHz", 20600.0}, KeyCase{Field::Q, Qt::Key_Up, {}, "1.06", 1.06},
        KeyCase{Field::Q, Qt::Key_Down, {}, "0.94", 0.94}, KeyCase{Field::Q, Qt::Key_PageUp, {}, "1.8", 1.8},
        KeyCase{Field::Q, Qt::Key_PageDown, {}, "0.56", 0.56}, KeyCase{Field::Q, Qt::Key_Home, {}, "0.4", 0.4},
        KeyCase{Field::Q, Qt::Key_End, {}, "128.0", 128.0}, KeyCase{Field::Attack, Qt::Key_Up, {}, "35.1ms", 35.1},
        KeyCase{Field::Attack, Qt::Key_PageDown, {}, "34.0ms", 34.0},
        KeyCase{Field::Attack, Qt::Key_Home, {}, "0.1ms", 0.1}, KeyCase{Field::Attack, Qt::Key_End, {}, "99.0ms", 99.0},
        KeyCase{Field::Threshold, Qt::Key_Down, {}, "-21dB", -21.0},
        KeyCase{Field::Threshold, Qt::Key_PageUp, {}, "-10dB", -10.0},
        KeyCase{Field::Threshold, Qt::Key_Home, {}, "-51dB", -51.0},
        KeyCase{Field::Threshold, Qt::Key_End, {}, "0dB", 0.0}, KeyCase{Field::Ratio, Qt::Key_Up, {}, "4.4", 4.4},
        KeyCase{Field::Ratio, Qt::Key_Down, {}, "3.6", 3.6}, KeyCase{Field::Ratio, Qt::Key_PageUp, {}, "8.0", 8.0},
        KeyCase{Field::Ratio, Qt::Key_PageDown, {}, "1.0", 1.0}, KeyCase{Field::Ratio, Qt::Key_End, {}, "100.0", 100.0},
        KeyCase{Field::Ratio, Qt::Key_Home, {}, "1.0", 1.0}));

// From 11.8, Page Up would reach 13.8 and is held at 12.0. The next Up can't move, yet 12.0 is
// passed a second time, so an owner must accept a repeated value.
TEST(NumberControl, KeysStopAtTheEndsAndLeaveOtherKeysToTheText) {
    Changes changes;
    NumberControlWidget gain(11.8, Qt::darkGray, changes.sink(), number_fields::bandGain());
    show(gain);
    gain.field()->setFocus();
    QTest::keyClick(gain.field(), Qt::Key_PageUp);
    QTest::keyClick(gain.field(), Qt::Key_Up);
    EXPECT_EQ(gain.field()->text(), "12.0dB");
    EXPECT_EQ(changes.values, (std::vector<double>{12.0, 12.0}));
    // Shift+Home still selects text, and typing still types.
    gain.field()->setCursorPosition(gain.field()->text().size());
    // With the cursor at the end, Shift+Home selects the whole text, so the typed "5" replaces it.
    // That digit is not submitted yet, which is why the record still holds two values.
    QTest::keyClick(gain.field(), Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(gain.field()->selectedText(), "12.0dB");
    QTest::keyClicks(gain.field(), "5");
    EXPECT_EQ(gain.field()->text(), "5");
    EXPECT_EQ(changes.values.size(), 2u);
}

// Typed units and values beyond the ends; the notice reaches the screen through the nearest sink.
struct NoticeCase {
    Field field;
    QString typed;
    QString shown;
    // Empty for refused text; a clamped value is still passed along with its notice.
    std::optional<double> passed;
    QString notice;  // empty: no notice
};

void PrintTo(const NoticeCase& c, std::ostream* os) {
    static const char* const names[] = {"gain", "freq", "Q", "attack", "threshold", "ratio"};
    *os << names[static_cast<int>(c.field)] << " typed " << c.typed.toStdString();
}

class TypedNotice : public ::testing::TestWithParam<NoticeCase> {
protected:
    // The expected notices are English sentences, so the language is set before each row and does
    // not depend on the machine or an earlier test.
    void SetUp() override { S::load(AppLocale::fromTag(QStringLiteral("en"))); }
};

// Puts the field two levels below the sink's owner, so a notice arrives only if it is handed up
// through the parents.
TEST_P(TypedNotice, ClampsOrRefusesAndSaysWhy) {
    const NoticeCase& c = GetParam();
    Changes changes;
    QWidget screen;
    std::vector<QString> notices;
    new NoticeSink(&screen, [&](const QString& text) { notices.push_back(text); });
    auto* holder = new QWidget(&screen);  // the field sits deeper than the sink's owner
    (new QVBoxLayout(&screen))->addWidget(holder);
    // The layout makes holder the control's parent while the unique_ptr still owns it. That works
    // because control is declared after screen: it is destroyed first and leaves its parent, so
    // the parent doesn't delete it again.
    auto control = makeField(c.field, changes);
    (new QVBoxLayout(holder))->addWidget(control.get());
    show(screen);
    typeAndSubmit(*control, c.typed);
    EXPECT_EQ(control->field()->text(), c.shown);
    if (c.passed) {
        ASSERT_EQ(changes.values.size(), 1u);
        EXPECT_DOUBLE_EQ(changes.values.front(), *c.passed);
    } else {
        EXPECT_TRUE(changes.values.empty());
    }
    // Compares the whole list, so a notice sent twice fails just as a missing one does.
    EXPECT_EQ(notices, c.notice.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.notice});
}

// Only clamping and refusal are announced. Snapping is silent: 440 becomes 437 with no notice. A
// clamp notice gives the limit as the field shows it, "20.6kHz" and not 20600, and a refusal
// quotes the text as typed. Another field's unit is refused, as with "3 dB" for a frequency. Blank
// text is refused as well, but without a notice.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedNotice,
    ::testing::Values(NoticeCase{Field::Freq, "1k", "1.00kHz", 1000.0, {}},
                      NoticeCase{Field::Freq, "1.5k", "1.50kHz", 1500.0, {}},
                      NoticeCase{Field::Freq, "2 kHz", "2.00kHz", 2000.0, {}},
                      NoticeCase{Field::Freq, " 440 HZ ", "437Hz", 437.0, {}},
                      NoticeCase{Field::Freq, "1,5 k", "1.50kHz", 1500.0, {}},
                      NoticeCase{Field::Freq, "50000", "20.6kHz", 20600.0, "20.6kHz is the highest"},
                      NoticeCase{Field::Freq, "25 kHz", "20.6kHz", 20600.0, "20.6kHz is the highest"},
                      NoticeCase{Field::Freq, "5", "19.7Hz", 19.7, "19.7Hz is the lowest"},
                      NoticeCase{Field::Freq, "1k5", "125Hz", std::nullopt, "\"1k5\" is not a number"},
                      NoticeCase{Field::Freq, "3 dB", "125Hz", std::nullopt, "\"3 dB\" is not a number"},
                      NoticeCase{Field::Gain, "-3 dB", "-3.0dB", -3.0, {}},
                      NoticeCase{Field::Gain, "+3", "3.0dB", 3.0, {}},
                      NoticeCase{Field::Gain, "2,4 DB", "2.4dB", 2.4, {}},
                      NoticeCase{Field::Gain, "+30", "12.0dB", 12.0, "12.0dB is the highest"},
                      NoticeCase{Field::Gain, "-30dB", "-24.0dB", -24.0, "-24.0dB is the lowest"},
                      NoticeCase{Field::Gain, "loud", "1.0dB", std::nullopt, "\"loud\" is not a number"},
                      NoticeCase{Field::Q, "200", "128.0", 128.0, "128.0 is the highest"},
                      NoticeCase{Field::Q, "0.1", "0.4", 0.4, "0.4 is the lowest"},
                      NoticeCase{Field::Attack, "120 ms", "99.0ms", 99.0, "99.0ms is the highest"},
                      NoticeCase{Field::Attack, "12,5 MS", "12.5ms", 12.5, {}},
                      NoticeCase{Field::Threshold, "-60", "-51dB", -51.0, "-51dB is the lowest"},
                      NoticeCase{Field::Ratio, "500", "100.0", 100.0, "100.0 is the highest"},
                      NoticeCase{Field::Ratio, "0.5", "1.0", 1.0, "1.0 is the lowest"},
                      NoticeCase{Field::Ratio, "x", "4.0", std::nullopt, "\"x\" is not a number"},
                      NoticeCase{Field::Gain, "  ", "1.0dB", std::nullopt, {}}));

// setText submits nothing, so the control's value is still 0.0 when the arrow is pressed. The
// result 1.6 shows that the step began at the typed 1.4; from the value it would have been 0.2.
TEST(NumberControl, ArrowStepsFromATypedDecimalComma) {
    Changes changes;
    NumberControlWidget gain(0.0, Qt::darkGray, changes.sink(), number_fields::bandGain());
    show(gain);
    gain.field()->setText("1,4dB");
    QTest::mouseClick(gain.upButton(), Qt::LeftButton);
    EXPECT_EQ(gain.field()->text(), "1.6dB");
    EXPECT_EQ(changes.values, (std::vector<double>{1.6}));
}

// The step of 0.1 does not bind typed values: 45.37 is passed in full although the field rounds it
// to "45.4ms". Only the limits change the number, so 120 gives 99.0 and 0 gives 0.1.
TEST(NumberControl, GeneralSubmissionIsClampedButNotSnapped) {
    Changes changes;
    NumberControlWidget attack(35.0, Qt::darkGray, changes.sink(),
                               {.decimals = 1, .ext = "ms", .step = 0.1, .start = 0.1, .end = 99.0});
    show(attack);
    typeAndSubmit(attack, "45.37");
    EXPECT_EQ(attack.field()->text(), "45.4ms");
    typeAndSubmit(attack, "120ms");
    EXPECT_EQ(attack.field()->text(), "99.0ms");
    typeAndSubmit(attack, "0MS");
    EXPECT_EQ(attack.field()->text(), "0.1ms");
    EXPECT_EQ(changes.values, (std::vector<double>{45.37, 99.0, 0.1}));
}

TEST(NumberControl, ArrowStepsFromTheFieldTextAndClamps) {
    Changes changes;
    NumberControlWidget threshold(-79.0, Qt::darkGray, changes.sink(),
                                  {.decimals = 0, .ext = "dB", .step = 1.0, .start = -80.0, .end = -40.0});
    show(threshold);
    QTest::mouseClick(threshold.downButton(), Qt::LeftButton);
    // The first press already reached the lower end, -79 - 1 = -80. This one stays there but
    // passes -80 again.
    QTest::mouseClick(threshold.downButton(), Qt::LeftButton);
    EXPECT_EQ(threshold.field()->text(), "-80dB");
    // Unsubmitted text is where the next step starts.
    threshold.field()->setText("-51XY");
    // The letters need not be the unit: the number before them, -51, is read and raised by one
    // step to -50. The control's own value plays no part.
    QTest::mouseClick(threshold.upButton(), Qt::LeftButton);
    EXPECT_EQ(threshold.field()->text(), "-50dB");
    EXPECT_EQ(changes.values, (std::vector<double>{-80.0, -80.0, -50.0}));
}

// Text typed and left without Enter counts as submitted; Escape puts the last accepted value back.
TEST(NumberControl, LeavingTheFieldSubmitsAndEscapeReverts) {
    Changes changes;
    QWidget window;
    // Declared before the control is made because the callback captures this variable by
    // reference. It reads the pointer only when a value arrives, by which time it is set.
    NumberControlWidget* gain = nullptr;
    // Like every owner, the test redraws the control with each value it accepts.
    gain = new NumberControlWidget(
        0.0, Qt::darkGray,
        [&](double value) {
            changes.values.push_back(value);
            gain->setValue(value);
        },
        number_fields::bandGain());
    auto* elsewhere = new QLineEdit;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(gain);
    layout->addWidget(elsewhere);
    show(window);
    window.activateWindow();
    // Focus moves only in an active window. Without the wait, Tab might not take the focus away,
    // and nothing would be submitted.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QLineEdit* field = gain->field();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "3.3");
    // Leaving by Tab takes the same path as Return, so 3.3 is snapped to 3.2 before it is passed.
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(elsewhere->hasFocus());
    EXPECT_EQ(changes.values, (std::vector<double>{3.2}));
    EXPECT_EQ(field->text(), "3.2dB");

    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "-6");
    // Goes back to 3.2, the value accepted above, and not to the 0.0 the field was built with.
    // After that the field no longer counts as edited, so the Tab that follows must not pass 3.2
    // again.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(field->text(), "3.2dB");
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(changes.values, (std::vector<double>{3.2})) << "a reverted field sends nothing on leaving";
}

// An owner destroyed while its field holds typed text (a panel rebuilt, the window closed) must not
// be called back from its own destruction.
TEST(NumberControl, AnOwnerDestroyedWhileTypingIsNotCalledBack) {
    Changes changes;
    // Held on the heap so the test can destroy the window at a chosen moment. The control becomes
    // its child through the layout and dies with it, so gain must not be used after the reset.
    auto owner = std::make_unique<QWidget>();
    auto* gain = new NumberControlWidget(0.0, Qt::darkGray, changes.sink(), number_fields::bandGain());
    (new QVBoxLayout(owner.get()))->addWidget(gain);
    show(*owner);
    owner->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(owner.get()));
    gain->field()->setFocus();
    gain->field()->selectAll();
    QTest::keyClicks(gain->field(), "5");
    // The field still has the focus and an unsubmitted "5" here. Leaving a field normally submits
    // its text, so the loss of focus during destruction is what could call the owner back.
    owner.reset();
    EXPECT_TRUE(changes.values.empty());
}

// Both directions are checked with one plain step between them: -60 + 10 = -50, then -49, then
// -59. Each press starts from the text the one before it left.
TEST(NumberControl, ShiftMakesAnArrowPressTenSteps) {
    Changes changes;
    NumberControlWidget threshold(-60.0, Qt::darkGray, changes.sink(),
                                  {.decimals = 0, .ext = "dB", .step = 1.0, .start = -80.0, .end = -40.0});
    show(threshold);
    QTest::mouseClick(threshold.upButton(), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(threshold.field()->text(), "-50dB");
    QTest::mouseClick(threshold.upButton(), Qt::LeftButton);
    EXPECT_EQ(threshold.field()->text(), "-49dB");
    QTest::mouseClick(threshold.downButton(), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(threshold.field()->text(), "-59dB");
}

// setValue wins over text the user has typed but not submitted, so an owner that redraws during
// typing discards that text.
TEST(NumberControl, OwnerRedrawReplacesUnsubmittedText) {
    Changes changes;
    NumberControlWidget gain(0.0, Qt::darkGray, changes.sink(), number_fields::bandGain());
    gain.field()->setText("7");
    gain.setValue(-3.2);
    EXPECT_EQ(gain.field()->text(), "-3.2dB");
}

// 11.9 + 0.2 would be 12.1 and is held at 12.0. A press at the top still calls the owner, unlike
// the ratio ladder, which stays silent at its end.
TEST(GainArrows, StopAtTheTopAndPassTheTopAgain) {
    Changes changes;
    NumberControlWidget gain(11.9, Qt::darkGray, changes.sink(), number_fields::bandGain());
    show(gain);
    QTest::mouseClick(gain.upButton(), Qt::LeftButton);
    EXPECT_EQ(gain.field()->text(), "12.0dB");
    QTest::mouseClick(gain.upButton(), Qt::LeftButton);
    EXPECT_EQ(gain.field()->text(), "12.0dB");
    EXPECT_EQ(changes.values, (std::vector<double>{12.0, 12.0}));
}

TEST(GainArrows, StepsPassTheShownValue) {
    Changes changes;
    NumberControlWidget gain(0.3, Qt::darkGray, changes.sink(), number_fields::bandGain());
    show(gain);
    // 0.3 - 0.2 is 0.09999999999999998 in doubles; the control passes the 0.1 it shows.
    QTest::mouseClick(gain.downButton(), Qt::LeftButton);
    EXPECT_EQ(gain.field()->text(), "0.1dB");
    ASSERT_EQ(changes.values.size(), 1u);
    // An exact comparison on purpose: EXPECT_DOUBLE_EQ accepts a difference of up to 4 units in
    // the last place, and 0.09999999999999998 is only 2 away from 0.1, so it would let the
    // unrounded result through.
    EXPECT_EQ(changes.values.front(), 0.1);
}

// "5" has one character and the unit "dB" has two, so the arrows leave the text alone and pass
// nothing. Return treats the same text differently and accepts it as 5.0.
TEST(GainArrows, TextShorterThanTheUnitIsNotStepped) {
    Changes changes;
    NumberControlWidget gain(3.0, Qt::darkGray, changes.sink(), number_fields::bandGain());
    show(gain);
    gain.field()->setText("5");
    QTest::mouseClick(gain.upButton(), Qt::LeftButton);
    QTest::mouseClick(gain.downButton(), Qt::LeftButton);
    EXPECT_EQ(gain.field()->text(), "5");
    EXPECT_TRUE(changes.values.empty());
}

// At the last rung Up passes 20600 again, while Down moves one place to 20200.
TEST(FreqArrows, LastRungStaysAndIsPassedAgain) {
    Changes changes;
    NumberControlWidget freq(20600.0, Qt::darkGray, changes.sink(), number_fields::bandFrequency());
    show(freq);
    EXPECT_EQ(freq.field()->text(), "20.6kHz");
    QTest::mouseClick(freq.upButton(), Qt::LeftButton);
    EXPECT_EQ(freq.field()->text(), "20.6kHz");
    QTest::mouseClick(freq.downButton(), Qt::LeftButton);
    EXPECT_EQ(freq.field()->text(), "20.2kHz");
    EXPECT_EQ(changes.values, (std::vector<double>{20600.0, 20200.0}));
}

// Return reads "1000" as 1000 Hz, but an arrow does not step from it that way. Even Down goes to
// the first rung, 19.7, and not to the rung below 1.00kHz.
TEST(FreqArrows, TextWithoutUnitStepsToTheFirstRung) {
    Changes changes;
    NumberControlWidget freq(1000.0, Qt::darkGray, changes.sink(), number_fields::bandFrequency());
    show(freq);
    freq.field()->setText("1000");
    QTest::mouseClick(freq.downButton(), Qt::LeftButton);
    EXPECT_EQ(freq.field()->text(), "19.7Hz");
    EXPECT_EQ(changes.values, (std::vector<double>{19.7}));
}

// An arrow does not look for the nearest rung as a typed value does. From 0.44 even Up lands on
// 0.4, which is lower, and only the second press climbs from there to 0.42.
TEST(QArrows, ValueOnNoRungJumpsToTheFirstRung) {
    Changes changes;
    NumberControlWidget q(0.44, Qt::darkGray, changes.sink(), number_fields::bandQ());
    show(q);
    QTest::mouseClick(q.upButton(), Qt::LeftButton);
    EXPECT_EQ(q.field()->text(), "0.4");
    QTest::mouseClick(q.upButton(), Qt::LeftButton);
    EXPECT_EQ(q.field()->text(), "0.42");
    EXPECT_EQ(changes.values, (std::vector<double>{0.4, 0.42}));
}

// At the last rung Up finds 100.0 again, which equals the value, so the owner hears nothing. Down
// goes one place to 30.0, the neighbour of 100 in this list.
TEST(RatioArrows, PassOnlyARungThatDiffersFromTheValue) {
    Changes changes;
    NumberControlWidget ratio(100.0, Qt::darkGray, changes.sink(),
                              number_fields::ladder(PeqPostList::ratio_list(), 1, {}));
    show(ratio);
    ratio.performUp();
    EXPECT_TRUE(changes.values.empty());
    ratio.performDown();
    EXPECT_EQ(ratio.field()->text(), "30.0");
    EXPECT_EQ(changes.values, (std::vector<double>{30.0}));
}

// The debug log follows a typed ratio to its rung, and says when the rung is the value already.
TEST(RatioDebugLog, FollowsATypedValueToItsRung) {
    std::vector<std::string> lines;
    // The new sink writes into the local lines, so the previous one is kept and put back before
    // the test ends. Otherwise later log calls would write to a vector that no longer exists.
    const DebugLogSink previous = setDebugLogSink([&](std::string_view line) { lines.emplace_back(line); });
    Changes changes;
    NumberControlWidget ratio(4.0, Qt::darkGray, changes.sink(),
                              number_fields::ladder(PeqPostList::ratio_list(), 1, {}));
    show(ratio);
    typeAndSubmit(ratio, "3.1");
    typeAndSubmit(ratio, "4");
    setDebugLogSink(previous);
    // Compared letter for letter, spelling included. 3.1 is on no rung (index -1) and is taken to
    // 3.2 at index 8. The callback never calls setValue, so the control's value is still 4.0 when
    // "4" is typed: that rung, index 10, is the value already, and only 3.2 has been passed.
    EXPECT_EQ(lines, (std::vector<std::string>{"onSumbittedText newValue : 3.1, index : -1",
                                               "onSumbittedText takeClose newValue : 3.2, index : 8, oldValue : 4.0",
                                               "onSumbittedText newValue : 4.0, index : 10",
                                               "onSubmittedText not found the close value : 4"}));
    EXPECT_EQ(changes.values, (std::vector<double>{3.2}));
}

// The ratio field's snap of a typed value: the nearest rung.
TEST(RatioTakeClose, KeepsToTheEndsAndPrefersTheLowerOnATie) {
    // Takes the snap function out of the field's options, so it can be called without a widget.
    // Its second argument is the field's current value.
    const auto takeClose = number_fields::ladder(PeqPostList::ratio_list(), 1, {}).snap;
    constexpr double value = 4.0;
    EXPECT_EQ(takeClose(0.2, value), 1.0);
    EXPECT_EQ(takeClose(500.0, value), 100.0);
    EXPECT_EQ(takeClose(8.4, value), 8.4);
    // 8.7 lies midway between 8.4 and 9.0, so the lower rung is taken. At 8.71 the distances are
    // 0.31 and 0.29, and the upper one wins.
    EXPECT_EQ(takeClose(8.7, value), 8.4);
    EXPECT_EQ(takeClose(8.71, value), 9.0);
}

TEST(NumberControl, LayoutFollowsTheScale) {
    DesignScale::initializeForHeight(540);
    // The callback is null because the test never submits or steps a value.
    NumberControlWidget gain(0.0, Qt::darkGray, nullptr, number_fields::bandGain());
    EXPECT_EQ(gain.sizeHint(), QSize(60, 20));
    DesignScale::initializeForHeight(1080);
    // The control was laid out at the earlier scale. The broadcast makes it take up the new one,
    // and twice the height gives twice the size, 60 × 20 to 120 × 40.
    broadcastRebuild(&gain);
    EXPECT_EQ(gain.sizeHint(), QSize(120, 40));
    EXPECT_EQ(gain.field()->font().pixelSize(), 19);
}

TEST(NumberControl, TheFieldDrawsItsRoundedBoxAndTheRingOnlyWhenFocused) {
    // The font size and the pixel columns tested below belong to this scale, so it is set here and
    // not taken over from another test.
    DesignScale::initializeForHeight(1080);
    const QColor background(0x20, 0x40, 0x60);
    QWidget window;
    QFont panelFont = window.font();
    panelFont.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    window.setFont(panelFont);
    // Built before it has a place in the window, as the panel's rows build their fields.
    auto* gain = new NumberControlWidget(0.0, background, nullptr, number_fields::bandGain());
    auto* other = new QLineEdit;
    auto* column = new QVBoxLayout(&window);
    column->addWidget(gain);
    column->addWidget(other);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QLineEdit* field = gain->field();
    // The families come down from the window once the field is placed in it, while the pixel size
    // stays the field's own. Both must hold together: inheriting the font must not undo the scaled
    // size.
    EXPECT_EQ(field->font().families(), panelFont.families());
    EXPECT_EQ(field->font().pixelSize(), 19);

    // Half the height keeps the samples at the straight part of the left edge, away from the
    // rounded corners.
    const int middle = field->height() / 2;
    // Renders the field anew on each call, so a sample shows the state at that moment.
    const auto pixel = [field](int x, int y) { return field->grab().toImage().pixelColor(x, y); };
    other->setFocus();
    // Lets pending focus and paint events run before the field is sampled.
    QCoreApplication::processEvents();
    EXPECT_EQ(pixel(4, middle), background) << "the box inside its edge";
    EXPECT_NE(pixel(0, 0), background) << "a rounded corner";
    EXPECT_NE(pixel(1, middle), kFocusRingColour) << "no ring without the focus";
    field->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(field->hasFocus());
    // Column 1 lies on the ring and column 4 inside it. The same two columns were sampled without
    // the focus, so a ring that is always drawn, or one that fills the box, would fail.
    EXPECT_EQ(pixel(1, middle), kFocusRingColour) << "the ring on the edge";
    EXPECT_EQ(pixel(4, middle), background) << "the ring leaves the box inside it";
}

}  // namespace
}  // namespace dsp_panel
