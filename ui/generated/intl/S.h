/*
 * Supplies the panel's visible texts in the language in force. A caller takes the shared catalogue
 * from S::of(), which loads English if nothing was loaded yet, and calls a getter; the getter
 * passes its key and English default to the private text(), which asks the table first. S::load
 * replaces that one catalogue, so references to the previous one end there, and strings already
 * fetched keep their language until they are fetched again. Getters with parameters fill their own
 * place markers, while those without parameters hand any markers back open for the caller to fill.
 */
#pragma once

#include "ui/generated/intl/AppLocale.h"

#include <QString>

#include <memory>

// A declaration is enough here because the table is held by shared_ptr, which remembers how to
// delete its object from the moment it is created. S.cpp creates the tables and includes the full
// type, so users of this header need not.
class QTranslator;

namespace dsp_panel {

// The panel's text catalogue. Each getter returns its key's text in the message table of the
// locale in force, or the English text written here when that table is missing or lacks the key.
// The tables are the Qt Linguist files dsp_panel_<locale>.ts beside this file, embedded as .qm.
class S {
public:
    // The catalogue of the locale in force.
    static const S& of();
    // Makes `locale` the locale of all later lookups, loading its table when there is one, and puts Qt's
    // own dialogs into the same language.
    static const S& load(const AppLocale& locale);
    // "en", "zh_CN": the canonical name under which `load` looked for a table.
    static QString localeName(const AppLocale& locale);

    // Returns a reference into this catalogue, which the next load destroys. Copy the string if it
    // has to outlive a change of language, for instance to compare the old name with the new one.
    const QString& name() const { return name_; }
    // False when no table was found under exactly name(), or when it did not load; every getter
    // then gives its English text. True does not promise a complete translation, since text()
    // still falls back to English key by key.
    bool hasTable() const { return table_ != nullptr; }

    // Each getter is named by its key in the .ts tables.
    // NOLINTBEGIN(readability-identifier-naming)
    QString apply() const { return text("apply", "Apply"); }
    // The key is written a second time by hand as a string, and the compiler does not compare it
    // with the getter's name. A key that no table holds still builds and runs, but shows the
    // English text in every language, so a rename has to change the getter, the string and the
    // tables together.
    QString cancel() const { return text("cancel", "Cancel"); }
    QString classical() const { return text("classical", "Classical"); }
    QString comp_attack() const { return text("comp_attack", "Comp Attack"); }
    QString comp_ratio() const { return text("comp_ratio", "Comp Ratio"); }
    QString comp_release() const { return text("comp_release", "Comp Release"); }
    QString comp_thr() const { return text("comp_thr", "Comp THR"); }
    QString confirm() const { return text("confirm", "Confirm"); }
    QString custom() const { return text("custom", "Custom"); }
    QString dance() const { return text("dance", "Dance"); }
    QString drc_attack() const { return text("drc_attack", "DRCDRE Attack"); }
    QString drc_depth() const { return text("drc_depth", "DRCDRE Depth"); }
    QString drc_ratio() const { return text("drc_ratio", "DRCDRE Ratio"); }
    QString drc_release() const { return text("drc_release", "DRCDRE Release"); }
    QString drc_thr() const { return text("drc_thr", "DRCDRE THR"); }
    QString edit_ab() const { return text("edit_ab", "A/B"); }
    // Comes back with %1 open. Shown without a call to arg it would literally read "A/B (%1 in
    // use)"; filled with "B" it reads "A/B (B in use)".
    QString edit_ab_in_use() const { return text("edit_ab_in_use", "A/B (%1 in use)"); }
    QString edit_ab_switch() const { return text("edit_ab_switch", "A/B switch"); }
    QString edit_band() const { return text("edit_band", "Band %1"); }
    // The phrase for each field is a whole text with the number inside, rather than "Band %1" with
    // a word glued on. A translation can therefore put the number and the field in whatever order
    // its grammar needs, as long as %1 stays in it.
    QString edit_band_freq() const { return text("edit_band_freq", "Band %1 frequency"); }
    QString edit_band_gain() const { return text("edit_band_gain", "Band %1 gain"); }
    QString edit_band_gain_freq() const { return text("edit_band_gain_freq", "Band %1 gain and frequency"); }
    QString edit_band_q() const { return text("edit_band_q", "Band %1 Q"); }
    QString edit_band_type() const { return text("edit_band_type", "Band %1 type"); }
    QString edit_compressor_reset() const { return text("edit_compressor_reset", "Comp reset"); }
    QString edit_drcdre_reset() const { return text("edit_drcdre_reset", "DRCDRE reset"); }
    QString edit_import() const { return text("edit_import", "Import"); }
    QString edit_limiter_reset() const { return text("edit_limiter_reset", "Limiter reset"); }
    QString edit_redo() const { return text("edit_redo", "Redo"); }
    QString edit_redo_step() const { return text("edit_redo_step", "Redo %1"); }
    QString edit_sound() const { return text("edit_sound", "Sound"); }
    QString edit_undo() const { return text("edit_undo", "Undo"); }
    // Unlike edit_undo this needs an argument before it is shown. Filled with edit_band_gain for
    // band 3, for example, it reads "Undo Band 3 gain".
    QString edit_undo_step() const { return text("edit_undo_step", "Undo %1"); }
    QString edit_volume() const { return text("edit_volume", "Volume"); }
    QString eq_settings_filter() const { return text("eq_settings_filter", "Equaliser settings"); }
    QString export_eq() const { return text("export_eq", "EQ Export"); }
    QString export_fail() const { return text("export_fail", "Export fail"); }
    QString export_success() const { return text("export_success", "Export successful"); }
    QString export_success_to() const { return text("export_success_to", "Exported to"); }
    // Asked when a table has more than one column that could be the gain; the choices can be
    // labelled with fit_column_name, whose %1 takes the column, as in "Column 2".
    QString fit_column_label() const { return text("fit_column_label", "Which column holds the gain?"); }
    QString fit_column_name() const { return text("fit_column_name", "Column %1"); }
    QString fit_column_title() const { return text("fit_column_title", "Target curve"); }
    QString fit_error_curve() const { return text("fit_error_curve", "Error"); }
    // The English is the same sentence as SummaryWords::bands, whose markers summaryLines fills
    // with the used bands first and the total second: 12 and 31 give "12 of 31 bands used". Keep
    // the two sentences and their marker order in step, or the same fit is described differently
    // in two places.
    QString fit_preview_bands() const {
        return text("fit_preview_bands", "%1 of %2 bands used, in order of frequency; the other bands are set to 0 dB");
    }
    QString fit_fitted_eq_curve() const { return text("fit_fitted_eq_curve", "Fitted EQ"); }
    // Matches SummaryWords::errors: %1 is the RMS error and %2 the largest one, in the order
    // summaryLines passes them. The frequency range is fixed in the words, so the numbers must be
    // those of the full range and not of errorsOf with a lower upToHz.
    QString fit_preview_errors() const {
        return text("fit_preview_errors", "Error from 20 Hz to 20 kHz: RMS %1 dB, largest %2 dB");
    }
    QString fit_preview_title() const { return text("fit_preview_title", "Fit to target curve"); }
    // "10 kHz" and "a quarter" restate kLightWeightAboveHz and kLightWeight, and do not follow
    // them if they change. The quarter applies to the squared error: 2 dB off at 12 kHz adds 4 x
    // 0.25 = 1 to the sum, as much as 1 dB off at 1 kHz. %1 is the volume, which the text says is
    // left alone.
    QString fit_preview_weight() const {
        return text("fit_preview_weight",
                    "Above 10 kHz the fit weighs errors a quarter as much; the volume stays at %1 dB");
    }
    // The ellipsis is one character outside ASCII. text() decodes the English with fromUtf8, so
    // this header has to stay saved as UTF-8; in another encoding this and the other texts with
    // "…" or "→" would come out garbled.
    QString fit_progress() const { return text("fit_progress", "Fitting the bands to the target curve…"); }
    QString fit_file_target_curve() const { return text("fit_file_target_curve", "File's target"); }
    QString import_eq() const { return text("import_eq", "EQ Import"); }
    QString import_file_error() const { return text("import_file_error", "Import fail"); }
    QString import_file_success() const { return text("import_file_success", "Import successful"); }
    QString import_preview_device_curve() const { return text("import_preview_device_curve", "Device (snapped)"); }
    // The range belongs to the words, so the number for %1 has to be taken between 20 Hz and 20
    // kHz, even if the graph shows more or less than that.
    QString import_preview_difference() const {
        return text("import_preview_difference", "Largest difference from 20 Hz to 20 kHz: %1 dB");
    }
    QString import_preview_file_curve() const { return text("import_preview_file_curve", "File (exact)"); }
    // %1 stands here twice, and one call to arg fills both: 10 gives "Filters: 10, into bands 1 to
    // 10". A second call would find no marker left to fill.
    QString import_preview_filters() const {
        return text("import_preview_filters", "Filters: %1, into bands 1 to %1; the other bands are set to 0 dB");
    }
    // The counterpart of import_preview_preamp for a file that names no preamp. It has one marker,
    // the present volume, because nothing is going to move it.
    QString import_preview_no_preamp() const {
        return text("import_preview_no_preamp", "The file has no preamp; the volume stays at %1 dB");
    }
    // Four numbers, in this order: the headroom the bands need, the preamp the file states, the
    // volume now and the volume it would be set to. The first two may differ, since the need is
    // worked out for the bands and not copied from the file. A translation may move the markers
    // but must keep their numbers.
    QString import_preview_preamp() const {
        return text("import_preview_preamp",
                    "Set the volume for the headroom the bands need (%1 dB; the file says %2 dB): %3 dB → %4 dB");
    }
    QString import_preview_skipped() const { return text("import_preview_skipped", "Skipped lines: %1"); }
    QString import_preview_title() const { return text("import_preview_title", "Import parametric EQ"); }
    QString import_txt_bad_line() const {
        return text("import_txt_bad_line", "Line %1 is not a complete Preamp or Filter line.");
    }
    // Has the same English as target_bad_number but its own key, because the two belong to
    // different kinds of file. A correction in one table entry does not reach the other.
    QString import_txt_bad_number() const { return text("import_txt_bad_number", "Line %1: a number cannot be read."); }
    QString import_txt_bad_value() const { return text("import_txt_bad_value", "Line %1: a value is out of range."); }
    QString import_txt_no_filters() const { return text("import_txt_no_filters", "The file has no active filter."); }
    QString import_txt_not_text() const { return text("import_txt_not_text", "The file is not UTF-8 or UTF-16 text."); }
    // The file's count goes in %1, but the 31 is written into the text, as it is in info_reset_eq
    // and title_band. These do not follow kBandCount, so another number of bands means editing all
    // three here and in the tables.
    QString import_txt_too_many_filters() const {
        return text("import_txt_too_many_filters", "The file has %1 active filters; the device has 31 bands.");
    }
    // %1 is the line and %2 the type found there. The list of supported types is part of the words
    // and has to match what the reader of such files accepts.
    QString import_txt_unsupported_filter() const {
        return text("import_txt_unsupported_filter",
                    "Line %1: the filter type %2 is not supported (only PK, LS and HS).");
    }
    // Names Ctrl+Z outright instead of asking for the shortcut. The sentence is true only while
    // the reset can be undone as a step and undo stays on that key; notice_reset_undo makes the
    // same promise afterwards.
    QString info_reset_eq() const {
        return text("info_reset_eq", "Reset all 31 bands to flat? Ctrl+Z brings them back.");
    }
    QString jazz() const { return text("jazz", "Jazz"); }
    QString limiter_attack() const { return text("limiter_attack", "Limiter Attack"); }
    QString limiter_release() const { return text("limiter_release", "Limiter Release"); }
    QString limiter_thr() const { return text("limiter_thr", "Limiter THR"); }
    QString off() const { return text("off", "OFF"); }
    // A bare label with no file pattern in it. Whoever builds a dialog's filter has to add the
    // pattern, unlike with backup_filter, whose text already contains "(*.xml)".
    QString parametric_text_filter() const { return text("parametric_text_filter", "Parametric EQ text"); }
    QString target_curve_filter() const { return text("target_curve_filter", "Target curve (GraphicEQ or table)"); }
    QString pop() const { return text("pop", "Pop"); }
    QString rock() const { return text("rock", "Rock"); }
    QString save_eq_to_device() const { return text("save_eq_to_device", "EQ Save"); }
    QString save_file_tips() const { return text("save_file_tips", "The file format must be xml"); }
    QString select_eq() const { return text("select_eq", "EQ Select"); }
    QString target_bad_number() const { return text("target_bad_number", "Line %1: a number cannot be read."); }
    QString target_bad_value() const {
        return text("target_bad_value", "Line %1: a frequency or gain is out of range.");
    }
    QString target_column_count() const {
        return text("target_column_count",
                    "Line %1 does not have a frequency and a gain in as many columns as the first row.");
    }
    // Two points is also the least that fitTarget accepts, since between its points the target is
    // a line in log frequency. This message belongs before the fit, not after it.
    QString target_empty() const {
        return text("target_empty", "The file has fewer than two points of frequency and gain.");
    }
    // "Not above" covers equal frequencies too: 100 Hz followed by 100 Hz is refused just like 100
    // followed by 90. fitTarget requires increasing frequencies, and two gains at one frequency
    // would leave no single line to draw between the points.
    QString target_not_increasing() const {
        return text("target_not_increasing", "Line %1: the frequency is not above the one before it.");
    }
    // The example in the text has two readings: "20,3,5" can be 20.3 Hz at 5 dB or 20 Hz at 3.5
    // dB. Nothing in the row settles it, so the user is asked to change the separator or add a
    // header. The literals join into one string, which is why the first ends with a space.
    QString target_ambiguous_comma() const {
        return text("target_ambiguous_comma",
                    "Line %1: the commas could separate the columns or be decimal commas (\"20,3,5\"). Separate the "
                    "columns with semicolons or tabs, or name them in a header line.");
    }
    // The limit is spelled out here and again in import_reason_table_too_large. Both have to
    // change with it, in the tables as well as in the English.
    QString target_too_large() const { return text("target_too_large", "The file is larger than 8 MiB."); }
    QString title_band() const { return text("title_band", "31 Band EQ"); }
    QString title_connect() const { return text("title_connect", "Connect"); }
    // The key is spelled as the getter is, and tables must carry that same spelling. Respelling it
    // on one side alone makes the lookup miss, and "Connected" is then shown in English.
    QString title_connectd() const { return text("title_connectd", "Connected"); }
    QString title_contacting() const { return text("title_contacting", "Connecting..."); }
    QString title_device_not_found() const { return text("title_device_not_found", "Device not found!"); }
    // %1: the port's path.
    QString title_device_not_answering(const QString& port) const {
        // Fills in the port itself, so the result is ready to show and must not be given to arg
        // again. The wording allows for a device that is still starting, and promises further
        // attempts, so it suits a state in which the panel goes on trying.
        return text("title_device_not_answering", "No answer from the device on %1. A device that was just plugged in "
                                                  "may still be starting: the panel keeps trying. If it stays silent, "
                                                  "check that this port is the Z83 and unplug and replug its cable.")
            .arg(port);
    }
    // %1: the port's path.
    QString title_port_busy(const QString& port) const {
        // The port opens the sentence in English, but a translation may put %1 anywhere. The text
        // promises that the panel connects by itself once the port is free, so it fits only while
        // the search goes on.
        return text("title_port_busy", "%1 is in use by another program. Close that program: the panel connects as "
                                       "soon as the port is free.")
            .arg(port);
    }
    // %1: the port's path.
    QString title_port_permission(const QString& port) const {
        // arg replaces numbered markers alone, so "$USER" and the quoted group names reach the
        // user as typed. The command is meant to be copied: a translation should leave it
        // unchanged and keep the advice to log in again, since group membership is read at login.
        return text("title_port_permission", "You may not open %1. Add your user to the serial-port group (\"dialout\" "
                                             "on Debian and Ubuntu, \"uucp\" on Arch), for example with: sudo usermod "
                                             "-aG dialout $USER. Then log out and log in again.")
            .arg(port);
    }
    QString title_disconnecting() const { return text("title_disconnecting", "Disconnecting..."); }
    QString title_eq_bypass() const { return text("title_eq_bypass", "EQ Bypass"); }
    // The large word over the graph while bypass is on.
    QString title_bypassed() const { return text("title_bypassed", "Bypassed"); }
    QString title_eq_reset() const { return text("title_eq_reset", "EQ Reset"); }
    QString title_freq() const { return text("title_freq", "Freq"); }
    QString title_gain() const { return text("title_gain", "Gain"); }
    QString title_q() const { return text("title_q", "Q"); }
    QString title_type() const { return text("title_type", "Type"); }
    // In Qt a "&" in a menu text marks its access key. The English menu texts carry none, so an
    // access key has to come from the code that builds the menu or from a table entry.
    QString menu_file() const { return text("menu_file", "File"); }
    QString menu_presets() const { return text("menu_presets", "Presets"); }
    QString menu_language() const { return text("menu_language", "Language"); }
    QString menu_export() const { return text("menu_export", "Export settings to a file…"); }
    QString menu_import() const { return text("menu_import", "Import settings or EQ file…"); }
    QString menu_quit() const { return text("menu_quit", "Quit"); }
    QString menu_follow_system() const { return text("menu_follow_system", "Follow system"); }
    QString menu_edit() const { return text("menu_edit", "Edit"); }
    QString menu_help() const { return text("menu_help", "Help"); }
    QString menu_about() const { return text("menu_about", "About Tarn DSP"); }
    // Lower case, for use inside a line; link_simulator is the same word with a capital for
    // standing alone. They are separate keys because other languages may need two different forms.
    QString title_simulator() const { return text("title_simulator", "simulator"); }
    QString title_device_on_port() const { return text("title_device_on_port", "Z83 on %1"); }
    QString retry() const { return text("retry", "Retry"); }
    // %1: the user preset's name.
    QString saved_to_preset(const QString& preset) const { return text("saved_to_preset", "Saved to %1").arg(preset); }
    // %1: the user preset's name.
    QString confirm_overwrite_preset(const QString& preset) const {
        // The preset is named twice and one arg fills both places: "Save the current settings to
        // User 1? What User 1 holds now is replaced." A translation may use %1 once or more often
        // without a change here.
        return text("confirm_overwrite_preset", "Save the current settings to %1? What %1 holds now is replaced.")
            .arg(preset);
    }
    QString bypass_hint() const { return text("bypass_hint", "Band edits have no effect while EQ Bypass is on"); }
    QString device_not_found_help() const {
        // The port patterns and group names are fixed in the words. They do not follow the actual
        // search, so a change in where the panel looks has to be repeated here; link_searching, by
        // contrast, takes the port names through %1.
        return text("device_not_found_help",
                    "The panel looked for the Z83 on the USB serial ports (/dev/ttyUSB*, /dev/ttyACM*) and found none. "
                    "Check that the USB cable is plugged in and the device is switched on, and that your user is in "
                    "the serial-port group (\"dialout\" on Debian and Ubuntu, \"uucp\" on Arch).");
    }
    // %1: the file's name.
    QString import_failed_file(const QString& file) const {
        return text("import_failed_file", "Import fail: %1").arg(file);
    }
    QString import_reason_unreadable() const {
        return text("import_reason_unreadable",
                    "The file cannot be read. Check that it exists and that you may read it.");
    }
    QString file_not_regular() const {
        return text("file_not_regular", "It is a folder, a pipe or a device, not a file.");
    }
    // The last sentence is a promise to the user. It holds only if the code that writes keeps the
    // old file until the new one is complete, so do not use this text for a write that starts by
    // emptying the file.
    QString file_write_failed() const {
        return text("file_write_failed", "The file could not be written: the disk may be full or the folder read-only. "
                                         "A file that was there is kept as it was.");
    }
    // Settings files and tables have different limits, 1 MB here and 8 MiB in the next text, so
    // the reason has to be chosen by the kind of file being read.
    QString import_reason_too_large() const {
        return text("import_reason_too_large", "The file is larger than a settings file can be (1 MB).");
    }
    QString import_reason_table_too_large() const {
        return text("import_reason_table_too_large", "The file is larger than a table can be (8 MiB).");
    }
    QString import_reason_not_xml() const { return text("import_reason_not_xml", "The file is not XML."); }
    // For a file that parsed as XML but has other contents. import_reason_not_xml comes one step
    // earlier, when parsing itself fails.
    QString import_reason_not_ours() const {
        return text("import_reason_not_ours", "The file is XML but not a settings file of this program.");
    }
    // %1: the element, %2: its text as written.
    QString import_reason_bad_text(const QString& element, const QString& written) const {
        // Both strings go into one arg call, which replaces the markers in a single pass.
        // `written` is raw text from the file, and in a chain of calls an element containing "%2"
        // would be filled with it.
        return text("import_reason_bad_text", "%1 reads \"%2\", which is no number this file can hold.")
            .arg(element, written);
    }
    // %1: the element the file lacks.
    QString import_reason_missing(const QString& element) const {
        return text("import_reason_missing", "The file has no %1.").arg(element);
    }
    // %1: the band's number, %2: its value's name in the file.
    QString import_band_element(int band, const QString& element) const {
        // The number goes first, in its own call, because the form of arg that takes several
        // values takes strings. Each call fills the lowest marker left: 3 and "gain" give "band 3
        // %2" and then "band 3 gain". The result is lower case so that it can serve as the element
        // in a note.
        return text("import_band_element", "band %1 %2").arg(band).arg(element);
    }
    // %1: the element, %2: the file's text, %3: the value applied.
    QString import_note_clamped(const QString& element, const QString& written, const QString& value) const {
        // One pass matters here, since `written` is whatever the file holds. If it were "%3" and
        // the value 12, a chain of arg calls would turn both places into 12; the single call gives
        // "gain %3 set to 12" and shows the file's text as it was.
        return text("import_note_clamped", "%1 %2 set to %3").arg(element, written, value);
    }
    // %1: a band index outside the device's bands.
    QString import_note_skipped(const QString& index) const {
        // The index arrives as text and not as an int, so it is shown just as the caller has it,
        // even when it is no usable number.
        return text("import_note_skipped", "band index %1 skipped").arg(index);
    }
    // %1: how many notes are not listed.
    QString import_notes_more(int count) const { return text("import_notes_more", "and %1 more").arg(count); }
    // Between two notes of an import.
    QString import_notes_separator() const { return text("import_notes_separator", ", "); }
    // %1: what the import clamped or skipped.
    QString import_success_with_notes(const QString& notes) const {
        // Takes the notes already joined into one string: "band 3 gain 30 set to 24" and "band
        // index 40 skipped" give "Import successful; band 3 gain 30 set to 24, band index 40
        // skipped". arg does not search the text it has just inserted, so a "%1" inside a note
        // stays as it is.
        return text("import_success_with_notes", "Import successful; %1").arg(notes);
    }
    // %1: the line, %2: the filter type as written.
    QString import_filter_at_line(int line, const QString& type) const {
        return text("import_filter_at_line", "line %1 %2").arg(line).arg(type);
    }
    // %1: how many filters the import left out.
    QString import_success_filters_skipped(int count) const {
        return text("import_success_filters_skipped", "Import successful; %1 filters skipped").arg(count);
    }
    // %1: the filters left out, each as import_filter_at_line names it.
    QString import_preview_unsupported(const QString& filters) const {
        return text("import_preview_unsupported", "Left out, the bands cannot take them: %1").arg(filters);
    }
    // The three endings are named here and in import_reason_kind. Supporting another kind of file
    // means changing both texts and the tables. "Single" covers the other refusal, several files
    // dropped at once.
    QString import_reason_drop() const { return text("import_reason_drop", "Drop a single .xml, .txt or .csv file."); }
    QString tip_connect() const { return text("tip_connect", "Connect to the device, or disconnect from it"); }
    QString tip_preset_selector() const { return text("tip_preset_selector", "Switch the device to a preset"); }
    QString tip_save_menu() const { return text("tip_save_menu", "Save the current settings to a user preset"); }
    QString tip_reset_panel() const { return text("tip_reset_panel", "Reset this panel to its start values"); }
    // %1: the band's number.
    QString tip_band(const QString& band) const {
        // The number comes as a string, so the caller decides how it is written; this differs from
        // import_band_element, which takes an int.
        return text("tip_band", "Band %1: select it on the graph").arg(band);
    }
    // %1: the band's number; what a screen reader calls a band's column of editors.
    QString band_name(const QString& band) const { return text("band_name", "Band %1").arg(band); }
    // The letters in brackets are part of the text. Peaking is P here but PK in
    // import_txt_unsupported_filter, which speaks of the spelling in EQ files, so the two should
    // not be made alike.
    QString tip_type_peaking() const { return text("tip_type_peaking", "Peaking filter (P)"); }
    QString tip_type_low_shelf() const { return text("tip_type_low_shelf", "Low shelf filter (LS)"); }
    QString tip_type_high_shelf() const { return text("tip_type_high_shelf", "High shelf filter (HS)"); }
    // Lower case, as opposed to level_volume and edit_volume. The three keys let a translation
    // choose a form for each place.
    QString volume() const { return text("volume", "volume"); }
    // %1: the preset's name; the selector's short mark of a changed sound.
    QString preset_modified_mark() const { return text("preset_modified_mark", "%1*"); }
    QString level_volume() const { return text("level_volume", "Volume"); }
    // %1: the EQ's largest gain; %2: the peak level (volume + peak gain).
    QString level_peak() const { return text("level_peak", "Peak: EQ %1 dB, level %2 dBFS"); }
    // Takes the place of both the volume and the peak when there is no device to read them from,
    // and so has no markers: a number shown here would look like a reading.
    QString level_no_reading() const {
        return text("level_no_reading", "Volume and peak: no reading without the device");
    }
    // %1: how far the peak level is above 0 dBFS.
    QString level_may_clip() const { return text("level_may_clip", "May clip: %1 dB"); }
    QString level_auto_preamp() const { return text("level_auto_preamp", "Auto preamp"); }
    // The peak level is the volume plus the EQ's largest gain. With the volume at 0 dB and a peak
    // gain of +6 dB the level is +6 dBFS, so the volume has to go to -6 dB. At a volume of -10 dB
    // the same EQ peaks at -4 dBFS and nothing needs lowering.
    QString tip_auto_preamp() const {
        return text("tip_auto_preamp", "Lower the volume just enough that the EQ's peak stays at 0 dBFS");
    }
    QString level_match_ab() const { return text("level_match_ab", "Level-matched A/B"); }
    // Warns that switching sides changes the volume as well as the bands. Without matching, the
    // louder side tends to be judged the better one, which would spoil the comparison.
    QString tip_level_match_ab() const {
        return text("tip_level_match_ab", "A/B also moves the volume so both sides sound equally loud");
    }
    // %1: the preset's name.
    QString edit_preset() const { return text("edit_preset", "Preset %1"); }
    QString edit_device_sound() const { return text("edit_device_sound", "Device's settings"); }
    QString edit_panel_sound() const { return text("edit_panel_sound", "Restore my settings"); }
    // %1: the preset's name.
    QString preset_modified() const { return text("preset_modified", "%1 (modified)"); }
    // %1: the preset that was left with unsaved edits.
    QString notice_edits_left() const { return text("notice_edits_left", "%1's edits: Ctrl+Z"); }
    QString notice_reset_undo() const { return text("notice_reset_undo", "EQ reset. Ctrl+Z brings the bands back"); }
    // Describes the moment A/B starts, when both sides still sound the same and B is the one being
    // edited. For naming the side heard after a switch there is notice_ab_slot.
    QString notice_ab_started() const {
        return text("notice_ab_started",
                    "A/B on: B starts as a copy of A and takes your edits; press A/B again to hear A");
    }
    // %1 takes the side, as in "Listening to B". The letters passed in should be the ones that
    // notice_ab_started uses.
    QString notice_ab_slot() const { return text("notice_ab_slot", "Listening to %1"); }
    QString notice_no_link() const { return text("notice_no_link", "Not connected: connect the device to edit"); }
    QString notice_loading() const { return text("notice_loading", "Reading the device's settings, one moment"); }
    // %1: the field's highest value in the field's own format ("20.6kHz").
    QString notice_value_highest(const QString& value) const {
        // The value comes ready with its unit, so the text adds none: "20.6kHz is the highest".
        // Passing a bare number would lose the unit.
        return text("notice_value_highest", "%1 is the highest").arg(value);
    }
    // %1: the field's lowest value in the field's own format ("-24.0dB").
    QString notice_value_lowest(const QString& value) const {
        return text("notice_value_lowest", "%1 is the lowest").arg(value);
    }
    // %1: what was typed.
    QString notice_not_a_number(const QString& typed) const {
        // What the user typed goes in unchanged, between quotes. Text inserted by arg is not
        // searched again, so typing "%1" shows "%1".
        return text("notice_not_a_number", "\"%1\" is not a number").arg(typed);
    }
    // The differ_text texts cover different cases. This one is for the same preset on both sides:
    // %1 is the preset and %2 the list of differences. differ_text_other_preset names two presets
    // and a list, differ_text_preset_only two presets without a list, and differ_text_no_preset a
    // list alone.
    QString differ_text() const { return text("differ_text", "The device's sound differs from yours on %1: %2"); }
    QString differ_keep() const { return text("differ_keep", "Keep the device's"); }
    QString differ_restore() const { return text("differ_restore", "Restore mine"); }
    // The device's preset comes first and the panel's second, then the differences: "The device is
    // on Rock, yours was on Jazz: 3 bands". Swapping the first two would tell the user the
    // opposite of what is true.
    QString differ_text_other_preset() const {
        return text("differ_text_other_preset", "The device is on %1, yours was on %2: %3");
    }
    QString differ_text_preset_only() const {
        return text("differ_text_preset_only", "The device is on %1, yours was on %2");
    }
    // Goes with the texts in which the presets differ: the button then says on which preset the
    // user's sound will be restored. When both sides are on the same preset, differ_restore is
    // enough.
    QString differ_restore_on() const { return text("differ_restore_on", "Restore mine on %1"); }
    QString differ_text_no_preset() const {
        return text("differ_text_no_preset", "The device's sound differs from yours: %1");
    }
    QString confirm_disconnect() const {
        return text("confirm_disconnect", "Disconnect from the device? Edits are off until you connect again.");
    }
    QString disconnect() const { return text("disconnect", "Disconnect"); }
    // %1: the port names looked for.
    QString link_searching() const { return text("link_searching", "Looking for the device (%1)... check the cable"); }
    // %1: the port's path.
    QString link_greeting() const { return text("link_greeting", "Connecting to %1..."); }
    // %1: the port's path.
    QString link_connected() const { return text("link_connected", "Connected to Z83 on %1"); }
    // Has no marker because a simulator has no port to name. The link texts around it that contain
    // %1 return it open, whereas title_device_not_answering and its neighbours take the port as a
    // parameter and fill it themselves.
    QString link_simulator() const { return text("link_simulator", "Simulator"); }
    // %1: the port's path.
    QString link_no_such_port() const { return text("link_no_such_port", "Port %1 does not exist"); }
    // %1: the port's path.
    QString link_permission() const { return text("link_permission", "No permission for %1: join the dialout group"); }
    // %1: the port's path.
    QString link_busy() const { return text("link_busy", "Port %1 is busy: another program has it open"); }
    // %1: the port's path.
    QString link_not_answering() const { return text("link_not_answering", "No answer from the device on %1"); }
    // %1: seconds between searches.
    QString link_lost() const { return text("link_lost", "Device lost: searching again every %1 s"); }
    QString link_disconnected() const { return text("link_disconnected", "Disconnected"); }
    // %1: what the line says of the link ("Connected to Z83 on /dev/ttyUSB0", "Simulator").
    QString link_reading() const { return text("link_reading", "%1: reading the device's settings..."); }
    // %1: the port's path.
    QString link_unreadable() const {
        // For a port where something replies but the replies make no sense, which points to the
        // wrong port. It differs from link_not_answering, where nothing comes back at all.
        return text("link_unreadable", "The device on %1 answers what the panel cannot read: check the port");
    }

    // The file dialogs' titles and filters.
    QString export_dialog_title() const { return text("export_dialog_title", "Export settings"); }
    QString import_dialog_title() const { return text("import_dialog_title", "Import settings or EQ file"); }
    QString all_supported_filter() const { return text("all_supported_filter", "All supported files"); }
    QString all_files_filter() const { return text("all_files_filter", "All files"); }
    // The refusal for a file whose ending is not one of these three. It says nothing about the
    // contents, for which the other import_reason texts exist.
    QString import_reason_kind() const {
        return text("import_reason_kind", "Only .xml, .txt and .csv files can be imported.");
    }
    // %1: the version, %2: the licence, %3: the Qt version.
    QString about_text() const {
        return text("about_text", "<h3>Tarn DSP %1</h3><p>Control panel for the DSP of the Z83 USB audio device.</p>"
                                  "<p>Licence: %2</p><p>Built with Qt %3.</p>");
    }
    // The keyboard shortcuts window: its title, columns, sections and rows.
    QString close() const { return text("close", "Close"); }
    QString menu_shortcuts() const { return text("menu_shortcuts", "Keyboard shortcuts"); }
    QString shortcuts_keys() const { return text("shortcuts_keys", "Keys"); }
    QString shortcuts_action() const { return text("shortcuts_action", "Action"); }
    QString shortcuts_menus() const { return text("shortcuts_menus", "Menus (anywhere in the window)"); }
    // "One Tab stop" tells keyboard users that Tab enters the strip once and then leaves it.
    // Moving between bands and their parts is done with the keys listed under this heading.
    QString shortcuts_band_strip() const {
        return text("shortcuts_band_strip", "Band strip (one Tab stop; the focused part has a ring)");
    }
    QString shortcuts_graph() const { return text("shortcuts_graph", "Graph (click it or Tab to it)"); }
    QString shortcuts_fields() const {
        return text("shortcuts_fields", "Number fields (a band value being typed, the dynamics fields)");
    }
    QString key_import() const { return text("key_import", "Import settings or an EQ file"); }
    QString key_export() const { return text("key_export", "Export the settings to a file"); }
    // Two actions share a row, and their order around the slash has to match the order of the keys
    // shown beside it: here the key for the previous band comes first.
    QString key_strip_bands() const { return text("key_strip_bands", "Previous / next band"); }
    QString key_strip_parts() const {
        return text("key_strip_parts", "Move between a band's type, gain, frequency and Q");
    }
    QString key_strip_type() const { return text("key_strip_type", "On the type: choose the filter type"); }
    QString key_strip_type_letters() const {
        return text("key_strip_type_letters", "On the type: peaking, low shelf, high shelf");
    }
    // A step is one rung of a value's ladder and not a fixed amount, so the same words serve gain,
    // frequency and Q.
    QString key_one_rung() const { return text("key_one_rung", "One step up / down"); }
    QString key_ten_rungs() const { return text("key_ten_rungs", "Ten steps up / down"); }
    QString key_ladder_ends() const { return text("key_ladder_ends", "Lowest / highest value"); }
    QString key_start_edit() const { return text("key_start_edit", "Start typing a value"); }
    // Names keys and not an action, so it belongs in the column headed shortcuts_keys, beside
    // key_start_edit.
    QString key_typed_characters() const { return text("key_typed_characters", "0-9, minus, point"); }
    QString key_commit() const { return text("key_commit", "Take the typed value"); }
    // The opposite of key_commit. The value before typing is what returns, so the typed text must
    // not have been taken over before key_commit's key is pressed.
    QString key_revert() const { return text("key_revert", "Go back to the value before typing"); }
    QString key_graph_freq() const {
        return text("key_graph_freq", "Move the selected band one step down / up in frequency");
    }
    QString key_graph_freq_ten() const {
        return text("key_graph_freq_ten", "Move it ten steps down / up in frequency");
    }
    QString key_graph_gain() const { return text("key_graph_gain", "Raise / lower the selected band's gain one step"); }
    QString key_graph_gain_ten() const { return text("key_graph_gain_ten", "Raise / lower its gain ten steps"); }
    QString key_graph_q() const { return text("key_graph_q", "Raise / lower its Q one step"); }
    // Next comes before previous here, the other way round from key_strip_bands. The keys beside
    // this row have to be listed in that order too.
    QString key_graph_band() const { return text("key_graph_band", "Select the next / previous band"); }
    // "That point" refers to the words of key_wheel_over_point, which stand in the same row as the
    // keys. The two texts make sense only together.
    QString key_graph_wheel() const { return text("key_graph_wheel", "Change that point's gain"); }
    // The readout under the pointer over the graph: the frequency there and the curve's gain.
    QString graph_pointer_hz() const { return text("graph_pointer_hz", "%1 Hz  %2 dB"); }
    // The unit is in the text, so the caller has to scale the number: 1250 Hz goes in as 1.25 with
    // this one and as 1250 with graph_pointer_hz. The two spaces keep frequency and gain apart on
    // one line.
    QString graph_pointer_khz() const { return text("graph_pointer_khz", "%1 kHz  %2 dB"); }
    QString key_wheel_over_point() const { return text("key_wheel_over_point", "Mouse wheel over a point"); }

    // The library of EQ files: the File menu's items, the window and saving to it.
    QString menu_library() const { return text("menu_library", "Library of EQ files…"); }
    QString menu_save_to_library() const { return text("menu_save_to_library", "Save current sound to library…"); }
    QString key_library() const { return text("key_library", "Find a file in the library of EQ files"); }
    QString key_save_to_library() const { return text("key_save_to_library", "Save the current sound to the library"); }
    QString library_title() const { return text("library_title", "Library of EQ files"); }
    // Tells the user what the search forgives: with words in any order, "flat room" finds "Room
    // flat" too. The text has to change if the matching becomes stricter.
    QString library_search_placeholder() const {
        return text("library_search_placeholder", "Search by name: words in any order, typos forgiven");
    }
    QString library_column_name() const { return text("library_column_name", "Name"); }
    QString library_column_folder() const { return text("library_column_folder", "Folder"); }
    QString library_column_kind() const { return text("library_column_kind", "Kind"); }
    QString library_kind_settings() const { return text("library_kind_settings", "Settings"); }
    QString library_kind_parametric() const { return text("library_kind_parametric", "Parametric EQ"); }
    QString library_kind_graphic() const { return text("library_kind_graphic", "GraphicEQ"); }
    // One name for both, because a target and a measurement have the same form, a table of
    // frequencies and levels.
    QString library_kind_table() const { return text("library_kind_table", "Target or measurement"); }
    // %1: the library folder's path.
    QString library_folder() const { return text("library_folder", "Folder: %1"); }
    QString library_change_folder() const { return text("library_change_folder", "Change folder…"); }
    QString library_choose_folder() const { return text("library_choose_folder", "Choose the library folder"); }
    // Separate from apply(), which has no ellipsis. The ellipsis tells the user, by the usual
    // convention, that another step follows before anything changes.
    QString library_apply() const { return text("library_apply", "Apply…"); }
    // %1: how many files the library holds.
    QString library_count() const { return text("library_count", "%1 files"); }
    // %1: the files that match; %2: the files in the library.
    QString library_matches() const { return text("library_matches", "%1 of %2 files"); }
    QString library_indexing() const { return text("library_indexing", "Reading the folder…"); }
    // For a search without a hit in a library that does hold files. When there are no files at
    // all, library_empty says instead how to add some.
    QString library_no_match() const { return text("library_no_match", "No file matches."); }
    QString library_empty() const {
        return text("library_empty",
                    "The library is empty: put EQ files in its folder, or save the current sound to it.");
    }
    QString library_no_preview() const {
        return text("library_no_preview", "No preview: the file cannot be read as an EQ file.");
    }
    QString library_save_title() const { return text("library_save_title", "Save current sound to library"); }
    QString library_save_name() const { return text("library_save_name", "Name of the settings file:"); }
    // %1: the file's name.
    QString library_saved() const { return text("library_saved", "Saved to the library as %1"); }
    // %1: the library folder's path.
    QString library_save_failed() const {
        // %1 is the folder and not the file, since the advice is to look at the folder: a missing
        // or read-only one stops every save.
        return text("library_save_failed", "The settings could not be written to the library folder %1.");
    }
    // File > History: the automatic snapshots, what each was taken before, and how it differs from now.
    QString menu_history() const { return text("menu_history", "History…"); }
    QString history_title() const { return text("history_title", "History: kept snapshots"); }
    QString history_date() const { return text("history_date", "Date"); }
    QString history_event() const { return text("history_event", "What happened"); }
    QString history_preset() const { return text("history_preset", "Preset"); }
    QString history_difference() const { return text("history_difference", "Difference from now"); }
    QString history_restore() const { return text("history_restore", "Restore"); }
    QString history_connected() const { return text("history_connected", "Connected"); }
    // The "before" texts name the action that the snapshot came ahead of, so the sound in it is
    // the one that action was about to replace. %1 is what the action worked on, such as the
    // preset saved to.
    QString history_before_save() const { return text("history_before_save", "Before saving to %1"); }
    QString history_before_import() const { return text("history_before_import", "Before import of %1"); }
    QString history_before_restore() const { return text("history_before_restore", "Before restore of %1"); }
    QString history_before_backup() const { return text("history_before_backup", "Before backup to %1"); }
    // This snapshot holds what the preset contained before it was overwritten, not the sound being
    // worked on at the time. history_overwritten_unknown covers the case in which that content
    // could not be told.
    QString history_overwritten() const { return text("history_overwritten", "%1 as it was before the save"); }
    QString history_overwritten_unknown() const {
        return text("history_overwritten_unknown", "What %1 held before is not known");
    }
    // Stands alone when nothing differs. Otherwise the difference is put together from the parts
    // that follow, for example "3 bands, volume -6.0 dB, bypass on".
    QString history_same() const { return text("history_same", "same as now"); }
    // The singular has its own key because text() passes no count to the translator, so Qt's
    // plural forms do not come into play. A caller has to choose this one for 1 and history_bands
    // for other counts.
    QString history_one_band() const { return text("history_one_band", "1 band"); }
    QString history_bands() const { return text("history_bands", "%1 bands"); }
    QString history_volume() const { return text("history_volume", "volume %1 dB"); }
    // On and off are two whole texts instead of "bypass %1", so a translation can bend the words
    // as it needs.
    QString history_bypass_on() const { return text("history_bypass_on", "bypass on"); }
    QString history_bypass_off() const { return text("history_bypass_off", "bypass off"); }
    QString history_drcdre() const { return text("history_drcdre", "DRC/DRE"); }
    QString history_compressor() const { return text("history_compressor", "compressor"); }
    QString history_limiter() const { return text("history_limiter", "limiter"); }
    // Between the parts of a difference: "3 bands, bypass on".
    QString history_separator() const { return text("history_separator", ", "); }
    QString history_skipped() const { return text("history_skipped", "Skipped"); }
    // The reasons for skipping a snapshot start in lower case and end without a full stop, so they
    // can follow a word such as "Skipped" or stand inside a longer sentence.
    QString history_not_xml() const { return text("history_not_xml", "not XML, or cut short"); }
    QString history_foreign() const { return text("history_foreign", "not a snapshot of this program"); }
    // Set apart from "damaged" because the file may be perfectly good: a newer program can still
    // read it, so the user has no cause to delete it.
    QString history_newer() const { return text("history_newer", "from a newer version of the program"); }
    QString history_damaged() const { return text("history_damaged", "damaged"); }
    QString history_too_large() const { return text("history_too_large", "too large for a snapshot"); }
    QString history_empty() const {
        return text("history_empty",
                    "No snapshots yet: one is kept on every connect and before every save, import and restore.");
    }
    QString history_loading() const { return text("history_loading", "Reading the snapshots…"); }
    QString edit_snapshot() const { return text("edit_snapshot", "Restore snapshot"); }
    // Promises that restoring is itself undoable. The sound in force before has to be put on the
    // undo history when a snapshot is restored.
    QString notice_snapshot_restored() const {
        return text("notice_snapshot_restored", "Snapshot restored. Ctrl+Z brings back the sound before");
    }
    QString notice_snapshot_failed() const { return text("notice_snapshot_failed", "Could not keep a snapshot: %1"); }
    // Backing up and restoring the device's user presets (File > Back up device..., Restore device...).
    QString menu_backup_device() const { return text("menu_backup_device", "Back up device…"); }
    QString menu_restore_device() const { return text("menu_restore_device", "Restore device…"); }
    QString notice_transfer() const {
        return text("notice_transfer", "Backing up or restoring the device: editing waits until it is done");
    }
    QString backup_title() const { return text("backup_title", "Back up device"); }
    QString restore_title() const { return text("restore_title", "Restore device"); }
    // The pattern in brackets is part of the text, in the form Qt's file dialogs read. A
    // translation may change the words before it but has to keep "(*.xml)", or the dialog will not
    // list the backups.
    QString backup_filter() const { return text("backup_filter", "Device backups (*.xml)"); }
    // %1 is the preset, %2 its place and %3 the total. The place counts from 1, so three presets
    // run from "1 of 3" to "3 of 3". The progress texts for comparing, writing and rolling back
    // use the same order and can be filled by the same code.
    QString backup_reading() const { return text("backup_reading", "Reading %1 (%2 of %3)"); }
    QString restore_reading() const { return text("restore_reading", "Comparing %1 (%2 of %3)"); }
    QString restore_writing() const { return text("restore_writing", "Writing %1 (%2 of %3)"); }
    QString transfer_rolling_back() const {
        return text("transfer_rolling_back", "Writing %1 back as it was (%2 of %3)");
    }
    QString transfer_putting_back() const { return text("transfer_putting_back", "Putting the device back as it was"); }
    QString backup_done() const { return text("backup_done", "Backed up %1 presets to %2"); }
    QString backup_cancelled() const {
        return text("backup_cancelled", "The backup was cancelled; no file was written.");
    }
    // The full stop after %1 is in the text, so the reason has to come without one. "damaged"
    // gives "The backup stopped: damaged. No file was written."
    QString backup_refused() const { return text("backup_refused", "The backup stopped: %1. No file was written."); }
    QString backup_write_failed() const {
        return text("backup_write_failed", "The backup could not be written to %1.");
    }
    QString transfer_put_back() const {
        return text("transfer_put_back",
                    "The device was put back as it was: the same preset and working sound, unsaved edits included.");
    }
    // The opposite outcome to transfer_put_back. After a transfer one of them should be told,
    // because reading or writing presets moves the device away from the one the user was hearing.
    QString transfer_not_put_back() const {
        return text("transfer_not_put_back", "The device did not end as it started: %1");
    }
    // For a device that went silent, whose state can therefore not be checked. That is why it says
    // "may not be" where transfer_not_put_back states a known difference.
    QString transfer_link_problem() const {
        return text("transfer_link_problem", "The device stopped answering (%1). It may not be as it was: once it is "
                                             "back, the panel compares it with its own settings.");
    }
    QString transfer_busy() const {
        return text("transfer_busy",
                    "The device is busy (its settings are arriving, or it is not connected); try again in a moment.");
    }
    // %1 is the file and %2 the reason, again without its own full stop. The last sentence limits
    // this text to failures found before the first write.
    QString restore_unreadable() const {
        return text("restore_unreadable", "%1 cannot be restored from: %2. Nothing on the device was changed.");
    }
    // %1 says which backup is meant. Only presets that differ belong in the list under this text;
    // when none does, restore_nothing_differs takes its place.
    QString restore_compare_intro() const {
        return text("restore_compare_intro", "These presets on the device differ from the backup of %1. Tick the ones "
                                             "to restore; the others stay as they are.");
    }
    QString restore_col_preset() const { return text("restore_col_preset", "Preset"); }
    QString restore_col_bands() const { return text("restore_col_bands", "Bands that differ"); }
    QString restore_col_other() const { return text("restore_col_other", "Other values that differ"); }
    QString restore_other_bypass() const { return text("restore_other_bypass", "bypass"); }
    QString restore_other_dynamics() const { return text("restore_other_dynamics", "dynamics values: %1"); }
    // Fills the "other values" column when only bands differ, so that the cell is not left blank
    // and taken for missing information.
    QString restore_other_none() const { return text("restore_other_none", "none"); }
    QString restore_button() const { return text("restore_button", "Restore"); }
    QString restore_nothing_differs() const {
        return text("restore_nothing_differs",
                    "Every preset on the device is already as in the backup; nothing was written.");
    }
    QString restore_report_title() const { return text("restore_report_title", "Restore report"); }
    // A preset's line in the report is chosen by its outcome: restored and read back the same
    // (this one), restored but reading back differently, already the same, written back, or
    // written back with differences. The texts for the two differing cases have a second marker,
    // for what differs.
    QString restore_verified() const { return text("restore_verified", "%1: restored, verified"); }
    QString restore_differs() const { return text("restore_differs", "%1: restored, differs: %2"); }
    QString restore_unchanged() const { return text("restore_unchanged", "%1: already as in the backup"); }
    QString restore_rolled_back() const { return text("restore_rolled_back", "%1: written back as it was"); }
    QString restore_rollback_differs() const {
        return text("restore_rollback_differs", "%1: written back, differs: %2");
    }
    // States that the presets already restored were returned to what they held. Use it only after
    // that rollback has run; the restore_rolled_back lines then report each preset.
    QString restore_cancelled() const {
        return text("restore_cancelled",
                    "The restore was cancelled; the presets restored before it were written back as they were.");
    }
    QString restore_done() const { return text("restore_done", "Restored %1 presets from %2"); }
    // The markers shift against restore_done: there %1 is the count and %2 the source, here %1 is
    // the source. Passing the count first would give "Restored 1 preset from 1".
    QString restore_done_one() const { return text("restore_done_one", "Restored 1 preset from %1"); }
    QString backup_stopped() const {
        return text("backup_stopped",
                    "The device stopped answering (%1) halfway through the backup, and no file was written.");
    }
    QString restore_stopped() const {
        return text("restore_stopped", "The device stopped answering (%1) halfway through the restore.");
    }
    QString transfer_left_on() const { return text("transfer_left_on", "It was left on %1."); }
    // Used when the device fell silent in the middle of a switch. Whether it took the command
    // cannot be known, so both presets are named; transfer_left_on is for when the last preset is
    // certain.
    QString transfer_left_switching() const {
        return text("transfer_left_switching", "It was switching from %1 to %2 and is on one of them.");
    }
    // The texts after a stopped restore depend on how far it got. This one is for no preset
    // written, restore_stopped_written and restore_stopped_rest together for some, and
    // restore_stopped_all for every chosen preset written but the way back unfinished.
    QString restore_stopped_nothing() const {
        return text("restore_stopped_nothing",
                    "No preset was written. Once the device answers, run the restore again.");
    }
    QString restore_stopped_written() const { return text("restore_stopped_written", "Restored: %1."); }
    QString restore_stopped_rest() const {
        return text("restore_stopped_rest",
                    "Not written: %1. Once the device answers, choose File > Restore device... again for these.");
    }
    QString restore_stopped_all() const {
        return text("restore_stopped_all", "Every chosen preset was written; only the way back to %1 did not end.");
    }
    QString transfer_working_sound_kept() const {
        return text("transfer_working_sound_kept",
                    "The working sound of %1, unsaved edits included, is kept in File > History.");
    }
    QString restore_marker_failed() const {
        return text("restore_marker_failed", "The restore's marker could not be written: %1");
    }
    QString restore_unfinished_title() const { return text("restore_unfinished_title", "A restore did not end"); }
    // %1 is the backup being restored, %2 when it began and %3 the preset the device was expected
    // to be on. If these are not known, restore_unfinished_unknown says the same without markers.
    QString restore_unfinished() const {
        return text("restore_unfinished",
                    "The restore of %1, begun %2, did not end: the device may be on another preset than %3.");
    }
    QString restore_unfinished_unknown() const {
        return text("restore_unfinished_unknown",
                    "A restore of the device did not end: its presets may be half restored. Run the restore again.");
    }
    // Says "perhaps", unlike restore_stopped_rest: after a restore that never reported its end, a
    // preset on this list may have been written after all. Restoring it again does no harm, since
    // it gets the same values.
    QString restore_unfinished_rest() const {
        return text("restore_unfinished_rest",
                    "Perhaps not written: %1. Choose File > Restore device... again for these.");
    }
    QString restore_unfinished_snapshot() const {
        return text("restore_unfinished_snapshot", "The sound before the restore is kept in File > History.");
    }
    // The tray icon's menu and tooltip.
    QString tray_show_window() const { return text("tray_show_window", "Show window"); }
    // Paired with tray_show_window: the menu item has to change its text with the window's state,
    // or it would offer what has already happened.
    QString tray_hide_window() const { return text("tray_hide_window", "Hide window"); }
    QString tray_bypass() const { return text("tray_bypass", "EQ bypass"); }
    QString tray_keep_running() const {
        return text("tray_keep_running", "Keep running in the tray when the window is closed");
    }
    QString tray_tooltip() const { return text("tray_tooltip", "Tarn DSP: Z83 control panel"); }
    // The Measure window: measure, correct, apply and verify.
    QString menu_measure() const { return text("menu_measure", "Measure and correct…"); }
    QString key_measure() const { return text("key_measure", "Measure the sound and correct it"); }
    QString edit_correction() const { return text("edit_correction", "Correction"); }
    QString measure_title() const { return text("measure_title", "Measure and correct"); }
    QString measure_output() const { return text("measure_output", "Output"); }
    QString measure_input() const { return text("measure_input", "Input (microphone)"); }
    QString measure_channel() const { return text("measure_channel", "Channel"); }
    QString measure_channel_both() const { return text("measure_channel_both", "Both"); }
    QString measure_channel_left() const { return text("measure_channel_left", "Left"); }
    QString measure_channel_right() const { return text("measure_channel_right", "Right"); }
    QString measure_calibration() const { return text("measure_calibration", "Calibration file"); }
    QString measure_none() const { return text("measure_none", "None"); }
    QString measure_choose() const { return text("measure_choose", "Choose…"); }
    QString measure_clear() const { return text("measure_clear", "Clear"); }
    QString measure_sweep_length() const { return text("measure_sweep_length", "Sweep length"); }
    // The seconds are written into the names. If the length of a sweep changes, its label has to
    // change here and in the tables.
    QString measure_length_quick() const { return text("measure_length_quick", "Quick (1.4 s)"); }
    QString measure_length_standard() const { return text("measure_length_standard", "Standard (5.5 s)"); }
    QString measure_length_long() const { return text("measure_length_long", "Long (22 s)"); }
    QString measure_level() const { return text("measure_level", "Level"); }
    QString measure_check_level() const { return text("measure_check_level", "Check level"); }
    QString measure_level_too_quiet() const { return text("measure_level_too_quiet", "too quiet"); }
    QString measure_level_good() const { return text("measure_level_good", "good"); }
    QString measure_level_too_loud() const { return text("measure_level_too_loud", "too loud"); }
    // Peak, headroom and signal-to-noise ratio, in that order. Headroom is the distance from the
    // peak to full scale, so a peak of -12 dBFS leaves 12 dB. The ratio is called "about" because
    // a level check gives an estimate.
    QString measure_level_reading() const {
        return text("measure_level_reading", "Microphone peak %1 dBFS, headroom %2 dB, SNR about %3 dB");
    }
    QString measure_level_unchecked() const {
        return text("measure_level_unchecked", "Check the level before measuring.");
    }
    QString measure_advice_good() const { return text("measure_advice_good", "The level is good: measure."); }
    QString measure_advice_raise() const { return text("measure_advice_raise", "Too quiet: raise the volume."); }
    // Kept apart from measure_advice_raise: when the room's noise covers the signal, a closer
    // microphone raises the signal against the noise, while more input gain would raise both.
    QString measure_advice_closer() const {
        return text("measure_advice_closer", "Under the room's noise: move the microphone closer.");
    }
    QString measure_advice_lower() const { return text("measure_advice_lower", "Too loud: lower the volume."); }
    // Stronger than measure_advice_lower: a clipped recording has lost the shape of the wave and
    // is turned down with measure_reason_clipped, so going ahead would be wasted time.
    QString measure_advice_clipped() const {
        return text("measure_advice_clipped",
                    "The microphone clips: lower the volume (a clipped measurement is refused).");
    }
    QString measure_insist() const { return text("measure_insist", "Measure even so"); }
    QString measure_positions() const { return text("measure_positions", "Positions"); }
    QString measure_position() const { return text("measure_position", "Position %1"); }
    QString measure_position_summary() const {
        return text("measure_position_summary", "Position %1: peak %2 dBFS, SNR %3 dB");
    }
    // The number is that of the position about to be measured, so with two positions done the
    // button reads "Measure position 3".
    QString measure_add_position() const { return text("measure_add_position", "Measure position %1"); }
    QString measure_again() const { return text("measure_again", "Measure again"); }
    QString measure_drop() const { return text("measure_drop", "Drop"); }
    QString measure_open() const { return text("measure_open", "Open measurement…"); }
    // The limit is written as a word, "Nine", and does not follow any constant. %1 is the
    // measurement that could not be opened.
    QString measure_open_when_full() const {
        return text("measure_open_when_full", "Nine positions are measured: drop one to open %1.");
    }
    QString measure_open_while_sweeping() const {
        return text("measure_open_while_sweeping", "A sweep is running: open %1 again once it has finished.");
    }
    QString measure_average() const { return text("measure_average", "Average"); }
    QString measure_tab_correction() const { return text("measure_tab_correction", "Correction"); }
    QString measure_tab_verification() const { return text("measure_tab_verification", "Verification"); }
    QString measure_curve_measured() const { return text("measure_curve_measured", "Measured"); }
    QString measure_curve_target() const { return text("measure_curve_target", "Target"); }
    // measure_words_as_predicted and measure_words_not_as_predicted quote this label. A
    // translation has to use the same words in all three, or the sentences refer to a curve the
    // user cannot find.
    QString measure_curve_after() const { return text("measure_curve_after", "After correction"); }
    QString measure_curve_eq() const { return text("measure_curve_eq", "EQ curve"); }
    QString measure_curve_before() const { return text("measure_curve_before", "Before"); }
    QString measure_curve_predicted() const { return text("measure_curve_predicted", "Predicted"); }
    QString measure_curve_verified() const { return text("measure_curve_verified", "Verified"); }
    QString measure_range() const { return text("measure_range", "Range"); }
    QString measure_range_speakers() const { return text("measure_range_speakers", "Speakers in a room"); }
    QString measure_range_headphones() const { return text("measure_range_headphones", "Headphones / near field"); }
    QString measure_range_custom() const { return text("measure_range_custom", "Custom"); }
    QString measure_smoothing() const { return text("measure_smoothing", "Smoothing"); }
    QString measure_smoothing_variable() const { return text("measure_smoothing_variable", "Variable"); }
    QString measure_smoothing_psychoacoustic() const {
        return text("measure_smoothing_psychoacoustic", "Psychoacoustic");
    }
    // %1 is the denominator alone: 12 gives "1/12 octave". Passing a finished fraction would give
    // "1/1/12 octave".
    QString measure_smoothing_octave() const { return text("measure_smoothing_octave", "1/%1 octave"); }
    QString measure_max_boost() const { return text("measure_max_boost", "Largest boost"); }
    // What a largest boost of 0 dB amounts to. FitOptions::maxBoostDb allows that value, and the
    // bands can then only lower the curve, which costs no headroom.
    QString measure_cut_only() const { return text("measure_cut_only", "Cut only"); }
    QString measure_target_flat() const { return text("measure_target_flat", "Flat"); }
    QString measure_target_file() const { return text("measure_target_file", "Target file…"); }
    QString measure_target_house() const { return text("measure_target_house", "House curve"); }
    QString measure_bass() const { return text("measure_bass", "Bass shelf"); }
    QString measure_tilt() const { return text("measure_tilt", "Tilt"); }
    QString measure_verify() const { return text("measure_verify", "Verify"); }
    QString measure_verify_position() const { return text("measure_verify_position", "Verify position %1"); }
    QString measure_improve() const { return text("measure_improve", "Improve"); }
    QString measure_undo() const { return text("measure_undo", "Undo"); }
    QString measure_placeholder() const {
        return text("measure_placeholder", "Check the level, then measure one or more positions.");
    }
    QString measure_checking() const { return text("measure_checking", "Checking the level…"); }
    QString measure_measuring() const { return text("measure_measuring", "Measuring position %1…"); }
    QString measure_verifying() const { return text("measure_verifying", "Verifying position %1 of %2…"); }
    // Tells the user to press Verify, the words of measure_verify. The name in this sentence and
    // the one on the button have to agree in each language; measure_writes_timeout repeats it as
    // well.
    QString measure_next_verify() const {
        return text("measure_next_verify", "Put the microphone at position %1, then press Verify.");
    }
    QString measure_fitting() const { return text("measure_fitting", "Fitting the correction…"); }
    // True only if cancelling comes before anything is sent to the device, so it should not be
    // shown for a stop after the correction was applied.
    QString measure_cancelled() const { return text("measure_cancelled", "Cancelled: nothing was changed."); }
    QString measure_failed() const { return text("measure_failed", "The measurement failed: %1"); }
    QString measure_save_failed() const {
        return text("measure_save_failed", "The measurement could not be saved: %1");
    }
    // Tells the user that one Undo takes back bands and volume together. Recorded as two steps,
    // the first Undo would leave the old bands with the new volume or the other way round.
    QString measure_applied() const {
        return text("measure_applied", "Applied: the bands and the volume are one step of Undo.");
    }
    QString measure_file_position() const { return text("measure_file_position", "position %1"); }
    QString measure_file_verification() const { return text("measure_file_verification", "verification %1"); }
    // There is no unit in the text, so both ends bring their own: "40 Hz" and "16 kHz" give
    // "Correction range 40 Hz-16 kHz".
    QString measure_words_range() const { return text("measure_words_range", "Correction range %1-%2"); }
    // Two pairs in the order RMS, largest: first before the correction, then after it. Filled with
    // 4.1, 9.0, 1.2 and 3.5 it reads as an improvement; exchanging the pairs would report the
    // opposite.
    QString measure_words_errors() const {
        return text("measure_words_errors",
                    "Error in the range: before RMS %1 dB, largest %2 dB; after correction RMS %3 dB, largest %4 dB");
    }
    // The same English as SummaryWords::limited, which summaryLines adds when the need is more
    // than 0.05 dB above the limit. %1 is the boost needed and %2 the one allowed, for example 9.2
    // and 6.0.
    QString measure_words_limited() const {
        return text("measure_words_limited", "Needs up to %1 dB; limited to %2 dB");
    }
    // %1 is the new volume and %2 the distance it moved, given without a minus because "lowered"
    // already says the direction: from -10 to -14 dB reads "Volume -14.0 dB: lowered 4.0 dB for
    // the boost".
    QString measure_words_volume_lowered() const {
        return text("measure_words_volume_lowered", "Volume %1 dB: lowered %2 dB for the boost");
    }
    QString measure_words_volume_kept() const { return text("measure_words_volume_kept", "Volume stays at %1 dB"); }
    QString measure_words_verified() const {
        return text("measure_words_verified",
                    "Verified: RMS %1 dB, largest %2 dB in the range; %3 dB closer than before");
    }
    QString measure_words_as_predicted() const {
        return text("measure_words_as_predicted",
                    "The verified curve lies within %1 dB of the predicted \"After correction\"");
    }
    // Shares its marker with measure_words_as_predicted, so the same deviation goes into whichever
    // of the two is chosen. "Up to" means the largest deviation, not an average.
    QString measure_words_not_as_predicted() const {
        return text("measure_words_not_as_predicted",
                    "The verified curve differs from the predicted \"After correction\" by up to %1 dB");
    }
    QString measure_words_refitted() const {
        return text("measure_words_refitted", "Improve: refitted from the verification");
    }
    QString measure_words_not_refitted() const {
        return text("measure_words_not_refitted", "Improve: a refit would do no better; the correction stays");
    }
    // Here the RMS after the correction is %1 and the one before is %2, the reverse of
    // measure_words_errors. Code that fills both texts cannot pass its numbers in the same order.
    QString measure_words_not_improving() const {
        return text("measure_words_not_improving",
                    "This correction would not improve the range (RMS %1 dB after against %2 dB before): try a larger "
                    "largest boost, another range, or measure through a flat EQ");
    }
    QString measure_sending() const { return text("measure_sending", "Sending the correction to the device…"); }
    // Measuring while the device still plays the old bands would verify the wrong sound. That is
    // why the text says nothing was measured and asks for another try.
    QString measure_writes_timeout() const {
        return text("measure_writes_timeout", "The device has not taken the correction yet, so nothing was measured: "
                                              "check its connection, then press Verify again.");
    }
    // Quotes the button of measure_check_level, because pressing it also looks for the outputs and
    // inputs again. Translate the name the same way in both places.
    QString measure_retry_nodes() const {
        return text(
            "measure_retry_nodes",
            "Start the desktop's audio server, then press Check level to look for its outputs and inputs again.");
    }
    QString measure_retry() const {
        return text("measure_retry", "Check the output, the microphone and their connections, then try again.");
    }
    // An average needs frequencies that all positions cover. One reaching from 20 to 200 Hz and
    // another from 500 Hz to 20 kHz have none in common, so the new file, named in %1, is left
    // out.
    QString measure_no_overlap() const {
        return text("measure_no_overlap",
                    "%1 shares no frequencies with the positions already measured, so it cannot be averaged with them: "
                    "drop them first, or open a measurement that covers the same frequencies.");
    }
    QString measure_reason_sample_rate_out_of_range() const {
        return text("measure_reason_sample_rate_out_of_range",
                    "The sample rate must be between 8000 and 384000 Hz; %1 Hz was asked.");
    }
    // The limit is %1 and what was asked is %2. measure_reason_level_too_low has its limit of -80
    // in the words, so there the asked level is %1.
    QString measure_reason_level_too_high() const {
        return text("measure_reason_level_too_high",
                    "The sweep's level is at most %1 dBFS RMS; %2 dBFS was asked. Choose a lower level.");
    }
    QString measure_reason_level_too_low() const {
        return text("measure_reason_level_too_low", "The sweep's level is at least -80 dBFS RMS; %1 dBFS was asked.");
    }
    QString measure_reason_repeats_out_of_range() const {
        return text("measure_reason_repeats_out_of_range", "Between 1 and %1 sweeps can be averaged; %2 were asked.");
    }
    // %1 depends on the sample rate. A recording holds nothing above half its rate, so at 48000 Hz
    // the limit cannot be higher than 24000 Hz.
    QString measure_reason_frequencies_out_of_range() const {
        return text("measure_reason_frequencies_out_of_range",
                    "The frequencies of interest must run upward from above 0 Hz to below %1 Hz at this sample rate.");
    }
    // The recording must be longer than the signal because the sound arrives late: a signal of 5.5
    // s with 0.2 s of latency ends 5.7 s into the recording. %1 is the recorded length and %2 the
    // played one.
    QString measure_reason_recording_too_short() const {
        return text("measure_reason_recording_too_short", "The recording (%1 s) is shorter than the signal played (%2 "
                                                          "s). Record for the whole signal and its latency.");
    }
    QString measure_reason_clipped() const {
        return text("measure_reason_clipped",
                    "The input clipped (peak %1 dBFS). Lower the input's gain or the sweep's level and measure again.");
    }
    QString measure_reason_silent() const {
        return text("measure_reason_silent", "Nothing arrives at the input: the recording is silent. Check that the "
                                             "microphone is connected, chosen as the input and not muted.");
    }
    // Differs from measure_reason_silent: here the input delivers sound but the sweep is not in
    // it. The microphone works, so the advice turns to the output, the speaker and the volume.
    QString measure_reason_no_sweep_heard() const {
        return text("measure_reason_no_sweep_heard",
                    "No sweep was heard in the recording. Check that the output plays to the speaker that the "
                    "microphone hears, that neither is muted, and raise the volume.");
    }
    // Recognised by silence in the middle of the sweep. measure_reason_skipped is for a recording
    // that jumps without going silent. In both, %1 is the moment in seconds.
    QString measure_reason_samples_lost() const {
        return text("measure_reason_samples_lost",
                    "The recording lost samples at %1 s (silence while the sweep played). Close programs that load the "
                    "computer or the USB bus, or choose a larger audio buffer, and measure again.");
    }
    // %1 is the drift found and %2 the most that can be corrected. Small drifts matter: 100 ppm
    // over a sweep of 5.5 s at 48000 Hz shifts its end by about 26 samples.
    QString measure_reason_drift_too_large() const {
        return text("measure_reason_drift_too_large",
                    "The input's clock runs %1 ppm off the output's (at most %2 ppm can be corrected). Check that the "
                    "input and output run at the same sample rate.");
    }
    QString measure_reason_drift_lost_sweep() const {
        return text("measure_reason_drift_lost_sweep",
                    "The sweep was lost when correcting the clock drift of %1 ppm. Measure again.");
    }
    // The tail is the sound still fading after the sweep, and the latency pushes it further back.
    // A recording that stops with the playback cuts it off, which is why the latency is quoted.
    QString measure_reason_tail_missing() const {
        return text("measure_reason_tail_missing",
                    "The recording does not hold every sweep and its tail (latency %1 s). Record longer.");
    }
    // %1 is the ratio reached and %2 the one needed. The band is named because noise outside 100
    // Hz to 10 kHz does not count in this figure.
    QString measure_reason_too_quiet() const {
        return text("measure_reason_too_quiet",
                    "The measurement is too quiet: its signal-to-noise ratio over 100 Hz-10 kHz is %1 dB, %2 dB are "
                    "needed. Raise the volume or the sweep's level, bring the microphone closer or quiet the room.");
    }
    QString measure_reason_skipped() const {
        return text("measure_reason_skipped",
                    "The recording skipped at %1 s (samples lost or repeated while the sweep played). Close programs "
                    "that load the computer or the USB bus, or choose a larger audio buffer, and measure again.");
    }
    QString measure_reason_calibration_too_large() const {
        return text("measure_reason_calibration_too_large",
                    "%1: the file is larger than a calibration file can be (1 MiB).");
    }
    QString measure_reason_calibration_not_text() const {
        return text("measure_reason_calibration_not_text",
                    "%1: the file is not text. Choose the microphone's calibration file.");
    }
    QString measure_reason_calibration_empty() const {
        return text("measure_reason_calibration_empty",
                    "%1: the file holds no frequency and level. Choose the microphone's calibration file.");
    }
    QString measure_reason_calibration_bad_row() const {
        return text("measure_reason_calibration_bad_row",
                    "%1: expected a frequency and a level in dB (and perhaps a phase). The file is damaged.");
    }
    QString measure_reason_calibration_bad_value() const {
        return text("measure_reason_calibration_bad_value",
                    "%1: a frequency or level out of range. The file is damaged.");
    }
    QString measure_reason_calibration_not_increasing() const {
        return text("measure_reason_calibration_not_increasing",
                    "%1: the frequency is not above the one before. The file is damaged.");
    }
    QString measure_reason_calibration_column_count() const {
        return text("measure_reason_calibration_column_count",
                    "%1: another number of columns than the rows before. The file is damaged.");
    }
    // For a file that would not open, so the advice is about its name and permissions.
    // measure_reason_calibration_unreadable is for one that failed while being read.
    QString measure_reason_calibration_cannot_open() const {
        return text("measure_reason_calibration_cannot_open",
                    "%1: the calibration file cannot be opened. Check its name and that it can be read.");
    }
    QString measure_reason_calibration_unreadable() const {
        return text("measure_reason_calibration_unreadable", "%1: the calibration file cannot be read.");
    }
    QString measure_reason_file_not_regular() const {
        return text("measure_reason_file_not_regular", "%1 is not a regular file: it is a folder, a pipe or a device.");
    }
    QString measure_reason_file_denied() const {
        return text("measure_reason_file_denied", "There is no permission to write %1.");
    }
    QString measure_reason_file_write_failed() const {
        return text("measure_reason_file_write_failed", "%1 could not be written (is the disk full?).");
    }
    // Ends without a full stop, as the texts about the audio server do, so that it can follow "The
    // measurement failed: " or be continued by another text.
    QString measure_reason_no_audio_server() const {
        return text("measure_reason_no_audio_server",
                    "Measuring needs the PipeWire audio server; none answers on this desktop");
    }
    QString measure_reason_server_stopped_answering() const {
        return text("measure_reason_server_stopped_answering", "The PipeWire audio server stopped answering");
    }
    QString measure_reason_server_went_away() const {
        return text("measure_reason_server_went_away", "The PipeWire audio server went away: %1");
    }
    QString measure_reason_cancelled() const {
        return text("measure_reason_cancelled", "The measurement was cancelled");
    }
    QString measure_reason_no_such_output() const {
        return text("measure_reason_no_such_output", "The audio server has no output \"%1\"");
    }
    QString measure_reason_no_such_input() const {
        return text("measure_reason_no_such_input", "The audio server has no input \"%1\"");
    }
    QString measure_reason_stream_refused() const {
        return text("measure_reason_stream_refused", "The audio server refused a stream for \"%1\"");
    }
    QString measure_reason_link_refused() const {
        return text("measure_reason_link_refused", "The audio server refused to link a stream to \"%1\"");
    }
    QString measure_reason_output_failed() const {
        return text("measure_reason_output_failed", "The output \"%1\" failed: %2");
    }
    QString measure_reason_input_failed() const {
        return text("measure_reason_input_failed", "The input \"%1\" failed: %2");
    }
    // %2 is how long the start was waited for. This is about a stream that did not begin; one that
    // began and then broke off is reported with measure_reason_sound_stopped.
    QString measure_reason_output_silent() const {
        return text("measure_reason_output_silent",
                    "The output \"%1\" did not play within %2 s (is it linked to a running device?)");
    }
    QString measure_reason_input_silent() const {
        return text("measure_reason_input_silent",
                    "The input \"%1\" did not record within %2 s (is it linked to a running device?)");
    }
    QString measure_reason_sound_stopped() const {
        return text("measure_reason_sound_stopped", "The sound stopped: no audio came from the input \"%1\" for %2 s");
    }
    QString measure_reason_simulator_sink_refused() const {
        return text("measure_reason_simulator_sink_refused", "The audio server refused the simulator's sink");
    }
    QString measure_reason_simulator_source_refused() const {
        return text("measure_reason_simulator_source_refused", "The audio server refused the simulator's source");
    }
    // The module texts follow the steps of loading: the file was not found, it was found but
    // refused with the loader's reason in %2, or it loaded without the function named in %2.
    QString measure_reason_module_not_found() const {
        return text("measure_reason_module_not_found", "The audio module %1 could not be loaded (not found).");
    }
    QString measure_reason_module_not_loaded() const {
        return text("measure_reason_module_not_loaded", "The audio module %1 could not be loaded: %2");
    }
    QString measure_reason_module_no_entry_point() const {
        return text("measure_reason_module_no_entry_point", "The audio module %1 has no entry point %2.");
    }
    QString measure_reason_unexpected() const { return text("measure_reason_unexpected", "Unexpected error: %1"); }
    // Builds the place that other messages take as their %1: file first, then line, counted as an
    // editor shows it. Fill this one before putting it into the other text.
    QString measure_reason_file_line() const { return text("measure_reason_file_line", "%1, line %2"); }
    QString measure_reason_no_default_output() const {
        return text("measure_reason_no_default_output", "The audio server has no default output");
    }
    QString measure_reason_no_default_input() const {
        return text("measure_reason_no_default_input", "The audio server has no default input");
    }
    // Extends another message, which goes in as %1: it can give 'The audio server has no output
    // "X"; its outputs are: A, B'. That first part contains a name from outside, so fill both
    // markers in one arg call; in a chain, a "%2" in the name would be replaced too.
    QString measure_reason_other_outputs() const {
        return text("measure_reason_other_outputs", "%1; its outputs are: %2");
    }
    QString measure_reason_other_inputs() const {
        return text("measure_reason_other_inputs", "%1; its inputs are: %2");
    }
    // The ending for an empty list, where "its outputs are:" would have nothing after it. With
    // measure_reason_no_default_output it reads "The audio server has no default output and no
    // other output".
    QString measure_reason_no_other_outputs() const {
        return text("measure_reason_no_other_outputs", "%1 and no other output");
    }
    QString measure_reason_no_other_inputs() const {
        return text("measure_reason_no_other_inputs", "%1 and no other input");
    }
    // NOLINTEND(readability-identifier-naming)

private:
    // Private so that catalogues are made in load alone, which keeps the shared one the only one
    // in use. make_unique cannot reach it, so load calls new and hands the object straight to
    // inForce(). `table` may be null, which means English throughout.
    S(QString name, std::shared_ptr<const QTranslator> table);
    // Returns the owning pointer itself and not the catalogue, because load has to replace what it
    // owns. It is empty until the first load, a case of() checks. Being a static inside the
    // function, it is created on first use, so texts asked for early do not depend on the order in
    // which files are initialised.
    static std::unique_ptr<S>& inForce();

    // Looks `key` up by id in the table and returns the translation if it is not empty; otherwise
    // it decodes `english` as UTF-8. An entry left blank in a table therefore shows English and
    // not a gap, and an intentionally empty translation is not possible. Markers are returned
    // untouched in both cases.
    QString text(const char* key, const char* english) const;

    // The canonical name without the script, so a locale given as "zh_Hans_CN" is kept as "zh_CN".
    // It is set even when no table exists for it: the name then says the language asked for, while
    // the texts are English.
    QString name_;
    // Null when there is no table. It is const because lookups only read, and shared so that a
    // copy of the catalogue would use the same loaded table instead of reading it again.
    std::shared_ptr<const QTranslator> table_;
};

}  // namespace dsp_panel
