#pragma once

#include <QString>

#include <optional>

namespace dsp_panel {

// Reads a typed number without a unit, as readTypedNumber does: optional blanks around an optional sign,
// digits with an optional decimal point ("." or, as typed under a decimal-comma locale, ",") and an optional
// exponent. Anything else (digit groups such as "1,000.5" among it), and anything not finite, reads as nothing.
std::optional<double> parseDecimal(const QString& text);

// `value` with exactly `decimals` digits after the point, rounded to the nearest with halves away
// from zero, judged on the exact value of the double (0.125 gives 0.13, 1.005 gives 1.00).
QString toFixedText(double value, int decimals);

// The number a field showing `value` with `decimals` digits says: what a control passes on, so that a
// step computed as 0.3 - 0.1 reaches the model, the texts sent and the comparisons as the 0.2 shown.
double shownValue(double value, int decimals);

// The shortest text that reads back as `value`; a whole number keeps ".0" (0.42, 1.0, 128.0).
QString shortestText(double value);

}  // namespace dsp_panel
