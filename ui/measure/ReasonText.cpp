/*
 * Turns a measurement Reason, a code with string arguments, into one sentence from the panel's
 * catalogue. The code indexes a table of catalogue methods to get a pattern, and the code's shape
 * decides how the arguments go into it. Some shapes first build an inner text (a file with its
 * line, or a sentence about the missing node) and fill that into an outer pattern. The catalogue
 * is asked again on each call and no text is kept here.
 */
#include "ui/measure/ReasonText.h"

#include "ui/generated/intl/S.h"

#include <array>
#include <cstddef>
#include <utility>

namespace dsp_panel::measure_window {

namespace {

using z83::measure::Reason;
using z83::measure::ReasonCode;
using z83::measure::ReasonShape;
using Text = QString (S::*)() const;

// Each code's text in the catalogue, in the order of the codes.
constexpr std::array<std::pair<ReasonCode, Text>, z83::measure::kReasonCodeCount> kTexts{{
    {ReasonCode::sampleRateOutOfRange, &S::measure_reason_sample_rate_out_of_range},
    {ReasonCode::levelTooHigh, &S::measure_reason_level_too_high},
    {ReasonCode::levelTooLow, &S::measure_reason_level_too_low},
    {ReasonCode::repeatsOutOfRange, &S::measure_reason_repeats_out_of_range},
    {ReasonCode::frequenciesOutOfRange, &S::measure_reason_frequencies_out_of_range},
    {ReasonCode::recordingTooShort, &S::measure_reason_recording_too_short},
    {ReasonCode::clipped, &S::measure_reason_clipped},
    {ReasonCode::silent, &S::measure_reason_silent},
    {ReasonCode::noSweepHeard, &S::measure_reason_no_sweep_heard},
    {ReasonCode::samplesLost, &S::measure_reason_samples_lost},
    {ReasonCode::driftTooLarge, &S::measure_reason_drift_too_large},
    {ReasonCode::driftLostSweep, &S::measure_reason_drift_lost_sweep},
    {ReasonCode::tailMissing, &S::measure_reason_tail_missing},
    {ReasonCode::tooQuiet, &S::measure_reason_too_quiet},
    {ReasonCode::skipped, &S::measure_reason_skipped},
    {ReasonCode::calibrationTooLarge, &S::measure_reason_calibration_too_large},
    {ReasonCode::calibrationNotText, &S::measure_reason_calibration_not_text},
    {ReasonCode::calibrationEmpty, &S::measure_reason_calibration_empty},
    {ReasonCode::calibrationBadRow, &S::measure_reason_calibration_bad_row},
    {ReasonCode::calibrationBadValue, &S::measure_reason_calibration_bad_value},
    {ReasonCode::calibrationNotIncreasing, &S::measure_reason_calibration_not_increasing},
    {ReasonCode::calibrationColumnCount, &S::measure_reason_calibration_column_count},
    {ReasonCode::calibrationCannotOpen, &S::measure_reason_calibration_cannot_open},
    {ReasonCode::calibrationUnreadable, &S::measure_reason_calibration_unreadable},
    {ReasonCode::fileNotRegular, &S::measure_reason_file_not_regular},
    {ReasonCode::fileDenied, &S::measure_reason_file_denied},
    {ReasonCode::fileWriteFailed, &S::measure_reason_file_write_failed},
    {ReasonCode::noAudioServer, &S::measure_reason_no_audio_server},
    {ReasonCode::serverStoppedAnswering, &S::measure_reason_server_stopped_answering},
    {ReasonCode::serverWentAway, &S::measure_reason_server_went_away},
    {ReasonCode::cancelled, &S::measure_reason_cancelled},
    {ReasonCode::noSuchOutput, &S::measure_reason_no_such_output},
    {ReasonCode::noSuchInput, &S::measure_reason_no_such_input},
    {ReasonCode::streamRefused, &S::measure_reason_stream_refused},
    {ReasonCode::linkRefused, &S::measure_reason_link_refused},
    {ReasonCode::outputFailed, &S::measure_reason_output_failed},
    {ReasonCode::inputFailed, &S::measure_reason_input_failed},
    {ReasonCode::outputSilent, &S::measure_reason_output_silent},
    {ReasonCode::inputSilent, &S::measure_reason_input_silent},
    {ReasonCode::soundStopped, &S::measure_reason_sound_stopped},
    {ReasonCode::simulatorSinkRefused, &S::measure_reason_simulator_sink_refused},
    {ReasonCode::simulatorSourceRefused, &S::measure_reason_simulator_source_refused},
    {ReasonCode::moduleNotFound, &S::measure_reason_module_not_found},
    {ReasonCode::moduleNotLoaded, &S::measure_reason_module_not_loaded},
    {ReasonCode::moduleNoEntryPoint, &S::measure_reason_module_no_entry_point},
    {ReasonCode::unexpected, &S::measure_reason_unexpected},
}};

// Checks that entry i holds the code with value i. A row left out is caught too: the array's size
// is fixed, so the last entry would be value-initialised with code 0, which does not match its
// index.
constexpr bool inOrder() {
    for (std::size_t i = 0; i < kTexts.size(); ++i)
        if (static_cast<std::size_t>(kTexts[i].first) != i)
            return false;
    return true;
}
// reasonText indexes the table by code without searching, so two swapped rows would show the wrong
// sentence; here they stop the build instead.
static_assert(inOrder(), "one text for each code, in the order of the codes");

// fillIn works on std::string, so the pattern goes to UTF-8 and the result comes back from it. The
// arguments must be UTF-8 as well, or names with other letters are garbled.
QString filled(const QString& pattern, const std::vector<std::string>& args) {
    return QString::fromStdString(z83::measure::fillIn(pattern.toStdString(), args));
}

// The audio server lacks the node asked for: which one, and the ones it has.
QString missingNode(const Reason& reason, bool outputs) {
    const S& s = S::of();
    const std::string wanted = reason.arg(0);
    const std::string others = reason.arg(1);
    // An empty name means the default node was wanted, so there is nothing to fill in and the head
    // is a fixed sentence.
    QString head =
        wanted.empty()
            ? (outputs ? s.measure_reason_no_default_output() : s.measure_reason_no_default_input())
            : filled(outputs ? s.measure_reason_no_such_output() : s.measure_reason_no_such_input(), {wanted});
    // The head is itself an argument of the outer pattern. With "USB" wanted and "A, B" present,
    // the first fill puts "USB" into the head, the second takes the head and "A, B"; with no
    // others, a pattern taking the head alone is used.
    if (others.empty())
        return filled(outputs ? s.measure_reason_no_other_outputs() : s.measure_reason_no_other_inputs(),
                      {head.toStdString()});
    return filled(outputs ? s.measure_reason_other_outputs() : s.measure_reason_other_inputs(),
                  {head.toStdString(), others});
}

}  // namespace

QString reasonText(const Reason& reason) {
    const S& s = S::of();
    // The lookup has no bounds check: the code must be one of the enumerators the table covers.
    const QString pattern = (s.*kTexts[static_cast<std::size_t>(reason.code)].second)();
    switch (z83::measure::shapeOf(reason.code)) {
    case ReasonShape::plain:
        return filled(pattern, reason.args);
    case ReasonShape::fileAndLine: {
        // The line number is optional; when it is empty, the file stands alone.
        const std::string line = reason.arg(1);
        const std::string where =
            line.empty() ? reason.arg(0) : filled(s.measure_reason_file_line(), {reason.arg(0), line}).toStdString();
        // File and line become one argument, so the pattern's later arguments move down by one:
        // {"mic.txt", "12", "abc"} becomes {"mic.txt" joined with "12", "abc"}.
        std::vector<std::string> args{where};
        // Without this check, begin() + 2 would point past the end of a shorter list.
        if (reason.args.size() > 2)
            args.insert(args.end(), reason.args.begin() + 2, reason.args.end());
        return filled(pattern, args);
    }
    case ReasonShape::outputs:
        return missingNode(reason, true);
    case ReasonShape::inputs:
        return missingNode(reason, false);
    }
    // The switch has no default, so a compiler that checks enum switches can point out a new
    // shape; until it has a case, it is filled like a plain one.
    return filled(pattern, reason.args);
}

}  // namespace dsp_panel::measure_window
