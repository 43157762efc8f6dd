<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="apply">
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="classical">
        <source>Classical</source>
        <translation>Classical</translation>
    </message>
    <message id="comp_attack">
        <source>Comp Attack</source>
        <translation>Comp Attack</translation>
    </message>
    <message id="comp_ratio">
        <source>Comp Ratio</source>
        <translation>Comp Ratio</translation>
    </message>
    <message id="comp_release">
        <source>Comp Release</source>
        <translation>Comp Release</translation>
    </message>
    <message id="comp_thr">
        <source>Comp THR</source>
        <translation>Comp THR</translation>
    </message>
    <message id="confirm">
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message id="custom">
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message id="dance">
        <source>Dance</source>
        <translation>Dance</translation>
    </message>
    <message id="drc_attack">
        <source>DRCDRE Attack</source>
        <translation>DRCDRE Attack</translation>
    </message>
    <message id="drc_depth">
        <source>DRCDRE Depth</source>
        <translation>DRCDRE Depth</translation>
    </message>
    <message id="drc_ratio">
        <source>DRCDRE Ratio</source>
        <translation>DRCDRE Ratio</translation>
    </message>
    <message id="drc_release">
        <source>DRCDRE Release</source>
        <translation>DRCDRE Release</translation>
    </message>
    <message id="drc_thr">
        <source>DRCDRE THR</source>
        <translation>DRCDRE THR</translation>
    </message>
    <message id="edit_ab">
        <source>A/B</source>
        <translation>A/B</translation>
    </message>
    <message id="edit_ab_in_use">
        <source>A/B (%1 in use)</source>
        <translation>A/B (%1 in use)</translation>
    </message>
    <message id="edit_ab_switch">
        <source>A/B switch</source>
        <translation>A/B switch</translation>
    </message>
    <message id="edit_band">
        <source>Band %1</source>
        <translation>Band %1</translation>
    </message>
    <message id="edit_band_freq">
        <source>Band %1 frequency</source>
        <translation>Band %1 frequency</translation>
    </message>
    <message id="edit_band_gain">
        <source>Band %1 gain</source>
        <translation>Band %1 gain</translation>
    </message>
    <message id="edit_band_gain_freq">
        <source>Band %1 gain and frequency</source>
        <translation>Band %1 gain and frequency</translation>
    </message>
    <message id="edit_band_q">
        <source>Band %1 Q</source>
        <translation>Band %1 Q</translation>
    </message>
    <message id="edit_band_type">
        <source>Band %1 type</source>
        <translation>Band %1 type</translation>
    </message>
    <message id="edit_compressor_reset">
        <source>Comp reset</source>
        <translation>Comp reset</translation>
    </message>
    <message id="edit_drcdre_reset">
        <source>DRCDRE reset</source>
        <translation>DRCDRE reset</translation>
    </message>
    <message id="edit_import">
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message id="edit_limiter_reset">
        <source>Limiter reset</source>
        <translation>Limiter reset</translation>
    </message>
    <message id="edit_redo">
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message id="edit_redo_step">
        <source>Redo %1</source>
        <translation>Redo %1</translation>
    </message>
    <message id="edit_sound">
        <source>Sound</source>
        <translation>Sound</translation>
    </message>
    <message id="edit_undo">
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message id="edit_undo_step">
        <source>Undo %1</source>
        <translation>Undo %1</translation>
    </message>
    <message id="edit_volume">
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message id="eq_settings_filter">
        <source>Equaliser settings</source>
        <translation>Equaliser settings</translation>
    </message>
    <message id="export_eq">
        <source>EQ Export</source>
        <translation>EQ Export</translation>
    </message>
    <message id="export_fail">
        <source>Export fail</source>
        <translation>Export fail</translation>
    </message>
    <message id="export_success">
        <source>Export successful</source>
        <translation>Export successful</translation>
    </message>
    <message id="export_success_to">
        <source>Exported to</source>
        <translation>Exported to</translation>
    </message>
    <message id="fit_column_label">
        <source>Which column holds the gain?</source>
        <translation>Which column holds the gain?</translation>
    </message>
    <message id="fit_column_name">
        <source>Column %1</source>
        <translation>Column %1</translation>
    </message>
    <message id="fit_column_title">
        <source>Target curve</source>
        <translation>Target curve</translation>
    </message>
    <message id="fit_error_curve">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="fit_preview_bands">
        <source>%1 of %2 bands used, in order of frequency; the other bands are set to 0 dB</source>
        <translation>%1 of %2 bands used, in order of frequency; the other bands are set to 0 dB</translation>
    </message>
    <message id="fit_fitted_eq_curve">
        <source>Fitted EQ</source>
        <translation>Fitted EQ</translation>
    </message>
    <message id="fit_preview_errors">
        <source>Error from 20 Hz to 20 kHz: RMS %1 dB, largest %2 dB</source>
        <translation>Error from 20 Hz to 20 kHz: RMS %1 dB, largest %2 dB</translation>
    </message>
    <message id="fit_preview_title">
        <source>Fit to target curve</source>
        <translation>Fit to target curve</translation>
    </message>
    <message id="fit_preview_weight">
        <source>Above 10 kHz the fit weighs errors a quarter as much; the volume stays at %1 dB</source>
        <translation>Above 10 kHz the fit weighs errors a quarter as much; the volume stays at %1 dB</translation>
    </message>
    <message id="fit_progress">
        <source>Fitting the bands to the target curve…</source>
        <translation>Fitting the bands to the target curve…</translation>
    </message>
    <message id="fit_file_target_curve">
        <source>File's target</source>
        <translation>File's target</translation>
    </message>
    <message id="import_eq">
        <source>EQ Import</source>
        <translation>EQ Import</translation>
    </message>
    <message id="import_file_error">
        <source>Import fail</source>
        <translation>Import fail</translation>
    </message>
    <message id="import_file_success">
        <source>Import successful</source>
        <translation>Import successful</translation>
    </message>
    <message id="import_preview_device_curve">
        <source>Device (snapped)</source>
        <translation>Device (snapped)</translation>
    </message>
    <message id="import_preview_difference">
        <source>Largest difference from 20 Hz to 20 kHz: %1 dB</source>
        <translation>Largest difference from 20 Hz to 20 kHz: %1 dB</translation>
    </message>
    <message id="import_preview_file_curve">
        <source>File (exact)</source>
        <translation>File (exact)</translation>
    </message>
    <message id="import_preview_filters">
        <source>Filters: %1, into bands 1 to %1; the other bands are set to 0 dB</source>
        <translation>Filters: %1, into bands 1 to %1; the other bands are set to 0 dB</translation>
    </message>
    <message id="import_preview_no_preamp">
        <source>The file has no preamp; the volume stays at %1 dB</source>
        <translation>The file has no preamp; the volume stays at %1 dB</translation>
    </message>
    <message id="import_preview_preamp">
        <source>Set the volume for the headroom the bands need (%1 dB; the file says %2 dB): %3 dB → %4 dB</source>
        <translation>Set the volume for the headroom the bands need (%1 dB; the file says %2 dB): %3 dB → %4 dB</translation>
    </message>
    <message id="import_preview_skipped">
        <source>Skipped lines: %1</source>
        <translation>Skipped lines: %1</translation>
    </message>
    <message id="import_preview_title">
        <source>Import parametric EQ</source>
        <translation>Import parametric EQ</translation>
    </message>
    <message id="import_txt_bad_line">
        <source>Line %1 is not a complete Preamp or Filter line.</source>
        <translation>Line %1 is not a complete Preamp or Filter line.</translation>
    </message>
    <message id="import_txt_bad_number">
        <source>Line %1: a number cannot be read.</source>
        <translation>Line %1: a number cannot be read.</translation>
    </message>
    <message id="import_txt_bad_value">
        <source>Line %1: a value is out of range.</source>
        <translation>Line %1: a value is out of range.</translation>
    </message>
    <message id="import_txt_no_filters">
        <source>The file has no active filter.</source>
        <translation>The file has no active filter.</translation>
    </message>
    <message id="import_txt_not_text">
        <source>The file is not UTF-8 or UTF-16 text.</source>
        <translation>The file is not UTF-8 or UTF-16 text.</translation>
    </message>
    <message id="import_txt_too_many_filters">
        <source>The file has %1 active filters; the device has 31 bands.</source>
        <translation>The file has %1 active filters; the device has 31 bands.</translation>
    </message>
    <message id="import_txt_unsupported_filter">
        <source>Line %1: the filter type %2 is not supported (only PK, LS and HS).</source>
        <translation>Line %1: the filter type %2 is not supported (only PK, LS and HS).</translation>
    </message>
    <message id="info_reset_eq">
        <source>Reset all 31 bands to flat? Ctrl+Z brings them back.</source>
        <translation>Reset all 31 bands to flat? Ctrl+Z brings them back.</translation>
    </message>
    <message id="jazz">
        <source>Jazz</source>
        <translation>Jazz</translation>
    </message>
    <message id="limiter_attack">
        <source>Limiter Attack</source>
        <translation>Limiter Attack</translation>
    </message>
    <message id="limiter_release">
        <source>Limiter Release</source>
        <translation>Limiter Release</translation>
    </message>
    <message id="limiter_thr">
        <source>Limiter THR</source>
        <translation>Limiter THR</translation>
    </message>
    <message id="off">
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message id="parametric_text_filter">
        <source>Parametric EQ text</source>
        <translation>Parametric EQ text</translation>
    </message>
    <message id="target_curve_filter">
        <source>Target curve (GraphicEQ or table)</source>
        <translation>Target curve (GraphicEQ or table)</translation>
    </message>
    <message id="pop">
        <source>Pop</source>
        <translation>Pop</translation>
    </message>
    <message id="rock">
        <source>Rock</source>
        <translation>Rock</translation>
    </message>
    <message id="save_eq_to_device">
        <source>EQ Save</source>
        <translation>EQ Save</translation>
    </message>
    <message id="save_file_tips">
        <source>The file format must be xml</source>
        <translation>The file format must be xml</translation>
    </message>
    <message id="select_eq">
        <source>EQ Select</source>
        <translation>EQ Select</translation>
    </message>
    <message id="target_bad_number">
        <source>Line %1: a number cannot be read.</source>
        <translation>Line %1: a number cannot be read.</translation>
    </message>
    <message id="target_bad_value">
        <source>Line %1: a frequency or gain is out of range.</source>
        <translation>Line %1: a frequency or gain is out of range.</translation>
    </message>
    <message id="target_column_count">
        <source>Line %1 does not have a frequency and a gain in as many columns as the first row.</source>
        <translation>Line %1 does not have a frequency and a gain in as many columns as the first row.</translation>
    </message>
    <message id="target_empty">
        <source>The file has fewer than two points of frequency and gain.</source>
        <translation>The file has fewer than two points of frequency and gain.</translation>
    </message>
    <message id="target_ambiguous_comma">
        <source>Line %1: the commas could separate the columns or be decimal commas ("20,3,5"). Separate the columns with semicolons or tabs, or name them in a header line.</source>
        <translation>Line %1: the commas could separate the columns or be decimal commas ("20,3,5"). Separate the columns with semicolons or tabs, or name them in a header line.</translation>
    </message>
    <message id="target_not_increasing">
        <source>Line %1: the frequency is not above the one before it.</source>
        <translation>Line %1: the frequency is not above the one before it.</translation>
    </message>
    <message id="target_too_large">
        <source>The file is larger than 8 MiB.</source>
        <translation>The file is larger than 8 MiB.</translation>
    </message>
    <message id="title_band">
        <source>31 Band EQ</source>
        <translation>31 Band EQ</translation>
    </message>
    <message id="title_connect">
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message id="title_connectd">
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message id="title_contacting">
        <source>Connecting...</source>
        <translation>Connecting...</translation>
    </message>
    <message id="title_device_not_found">
        <source>Device not found!</source>
        <translation>Device not found!</translation>
    </message>
    <message id="title_device_not_answering">
        <source>No answer from the device on %1. A device that was just plugged in may still be starting: the panel keeps trying. If it stays silent, check that this port is the Z83 and unplug and replug its cable.</source>
        <translation>No answer from the device on %1. A device that was just plugged in may still be starting: the panel keeps trying. If it stays silent, check that this port is the Z83 and unplug and replug its cable.</translation>
    </message>
    <message id="title_port_busy">
        <source>%1 is in use by another program. Close that program: the panel connects as soon as the port is free.</source>
        <translation>%1 is in use by another program. Close that program: the panel connects as soon as the port is free.</translation>
    </message>
    <message id="title_port_permission">
        <source>You may not open %1. Add your user to the serial-port group ("dialout" on Debian and Ubuntu, "uucp" on Arch), for example with: sudo usermod -aG dialout $USER. Then log out and log in again.</source>
        <translation>You may not open %1. Add your user to the serial-port group ("dialout" on Debian and Ubuntu, "uucp" on Arch), for example with: sudo usermod -aG dialout $USER. Then log out and log in again.</translation>
    </message>
    <message id="title_disconnecting">
        <source>Disconnecting...</source>
        <translation>Disconnecting...</translation>
    </message>
    <message id="title_eq_bypass">
        <source>EQ Bypass</source>
        <translation>EQ Bypass</translation>
    </message>
    <message id="title_eq_reset">
        <source>EQ Reset</source>
        <translation>EQ Reset</translation>
    </message>
    <message id="title_freq">
        <source>Freq</source>
        <translation>Freq</translation>
    </message>
    <message id="title_gain">
        <source>Gain</source>
        <translation>Gain</translation>
    </message>
    <message id="title_q">
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message id="title_type">
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message id="volume">
        <source>volume</source>
        <translation>volume</translation>
    </message>
    <message id="menu_file">
        <source>File</source>
        <translation>File</translation>
    </message>
    <message id="menu_presets">
        <source>Presets</source>
        <translation>Presets</translation>
    </message>
    <message id="menu_language">
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message id="menu_export">
        <source>Export settings to a file…</source>
        <translation>Export settings to a file…</translation>
    </message>
    <message id="menu_import">
        <source>Import settings or EQ file…</source>
        <translation>Import settings or EQ file…</translation>
    </message>
    <message id="menu_quit">
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message id="menu_follow_system">
        <source>Follow system</source>
        <translation>Follow system</translation>
    </message>
    <message id="menu_edit">
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message id="menu_help">
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message id="menu_about">
        <source>About Tarn DSP</source>
        <translation>About Tarn DSP</translation>
    </message>
    <message id="title_simulator">
        <source>simulator</source>
        <translation>simulator</translation>
    </message>
    <message id="title_device_on_port">
        <source>Z83 on %1</source>
        <translation>Z83 on %1</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message id="saved_to_preset">
        <source>Saved to %1</source>
        <translation>Saved to %1</translation>
    </message>
    <message id="confirm_overwrite_preset">
        <source>Save the current settings to %1? What %1 holds now is replaced.</source>
        <translation>Save the current settings to %1? What %1 holds now is replaced.</translation>
    </message>
    <message id="bypass_hint">
        <source>Band edits have no effect while EQ Bypass is on</source>
        <translation>Band edits have no effect while EQ Bypass is on</translation>
    </message>
    <message id="device_not_found_help">
        <source>The panel looked for the Z83 on the USB serial ports (/dev/ttyUSB*, /dev/ttyACM*) and found none. Check that the USB cable is plugged in and the device is switched on, and that your user is in the serial-port group ("dialout" on Debian and Ubuntu, "uucp" on Arch).</source>
        <translation>The panel looked for the Z83 on the USB serial ports (/dev/ttyUSB*, /dev/ttyACM*) and found none. Check that the USB cable is plugged in and the device is switched on, and that your user is in the serial-port group ("dialout" on Debian and Ubuntu, "uucp" on Arch).</translation>
    </message>
    <message id="import_failed_file">
        <source>Import fail: %1</source>
        <translation>Import fail: %1</translation>
    </message>
    <message id="import_reason_unreadable">
        <source>The file cannot be read. Check that it exists and that you may read it.</source>
        <translation>The file cannot be read. Check that it exists and that you may read it.</translation>
    </message>
    <message id="file_not_regular">
        <source>It is a folder, a pipe or a device, not a file.</source>
        <translation>It is a folder, a pipe or a device, not a file.</translation>
    </message>
    <message id="file_write_failed">
        <source>The file could not be written: the disk may be full or the folder read-only. A file that was there is kept as it was.</source>
        <translation>The file could not be written: the disk may be full or the folder read-only. A file that was there is kept as it was.</translation>
    </message>
    <message id="import_reason_too_large">
        <source>The file is larger than a settings file can be (1 MB).</source>
        <translation>The file is larger than a settings file can be (1 MB).</translation>
    </message>
    <message id="import_reason_table_too_large">
        <source>The file is larger than a table can be (8 MiB).</source>
        <translation>The file is larger than a table can be (8 MiB).</translation>
    </message>
    <message id="import_reason_not_xml">
        <source>The file is not XML.</source>
        <translation>The file is not XML.</translation>
    </message>
    <message id="import_reason_not_ours">
        <source>The file is XML but not a settings file of this program.</source>
        <translation>The file is XML but not a settings file of this program.</translation>
    </message>
    <message id="import_reason_bad_text">
        <source>%1 reads "%2", which is no number this file can hold.</source>
        <translation>%1 reads "%2", which is no number this file can hold.</translation>
    </message>
    <message id="import_reason_missing">
        <source>The file has no %1.</source>
        <translation>The file has no %1.</translation>
    </message>
    <message id="import_band_element">
        <source>band %1 %2</source>
        <translation>band %1 %2</translation>
    </message>
    <message id="import_note_clamped">
        <source>%1 %2 set to %3</source>
        <translation>%1 %2 set to %3</translation>
    </message>
    <message id="import_note_skipped">
        <source>band index %1 skipped</source>
        <translation>band index %1 skipped</translation>
    </message>
    <message id="import_notes_more">
        <source>and %1 more</source>
        <translation>and %1 more</translation>
    </message>
    <message id="import_notes_separator">
        <source>, </source>
        <translation>, </translation>
    </message>
    <message id="import_success_with_notes">
        <source>Import successful; %1</source>
        <translation>Import successful; %1</translation>
    </message>
    <message id="import_filter_at_line">
        <source>line %1 %2</source>
        <translation>line %1 %2</translation>
    </message>
    <message id="import_success_filters_skipped">
        <source>Import successful; %1 filters skipped</source>
        <translation>Import successful; %1 filters skipped</translation>
    </message>
    <message id="import_preview_unsupported">
        <source>Left out, the bands cannot take them: %1</source>
        <translation>Left out, the bands cannot take them: %1</translation>
    </message>
    <message id="import_reason_drop">
        <source>Drop a single .xml, .txt or .csv file.</source>
        <translation>Drop a single .xml, .txt or .csv file.</translation>
    </message>
    <message id="tip_connect">
        <source>Connect to the device, or disconnect from it</source>
        <translation>Connect to the device, or disconnect from it</translation>
    </message>
    <message id="tip_preset_selector">
        <source>Switch the device to a preset</source>
        <translation>Switch the device to a preset</translation>
    </message>
    <message id="tip_save_menu">
        <source>Save the current settings to a user preset</source>
        <translation>Save the current settings to a user preset</translation>
    </message>
    <message id="tip_reset_panel">
        <source>Reset this panel to its start values</source>
        <translation>Reset this panel to its start values</translation>
    </message>
    <message id="tip_band">
        <source>Band %1: select it on the graph</source>
        <translation>Band %1: select it on the graph</translation>
    </message>
    <message id="tip_type_peaking">
        <source>Peaking filter (P)</source>
        <translation>Peaking filter (P)</translation>
    </message>
    <message id="tip_type_low_shelf">
        <source>Low shelf filter (LS)</source>
        <translation>Low shelf filter (LS)</translation>
    </message>
    <message id="tip_type_high_shelf">
        <source>High shelf filter (HS)</source>
        <translation>High shelf filter (HS)</translation>
    </message>
    <message id="edit_preset">
        <source>Preset %1</source>
        <translation>Preset %1</translation>
    </message>
    <message id="edit_device_sound">
        <source>Device's settings</source>
        <translation>Device's settings</translation>
    </message>
    <message id="edit_panel_sound">
        <source>Restore my settings</source>
        <translation>Restore my settings</translation>
    </message>
    <message id="preset_modified">
        <source>%1 (modified)</source>
        <translation>%1 (modified)</translation>
    </message>
    <message id="notice_edits_left">
        <source>%1's edits: Ctrl+Z</source>
        <translation>%1's edits: Ctrl+Z</translation>
    </message>
    <message id="notice_reset_undo">
        <source>EQ reset. Ctrl+Z brings the bands back</source>
        <translation>EQ reset. Ctrl+Z brings the bands back</translation>
    </message>
    <message id="notice_ab_started">
        <source>A/B on: B starts as a copy of A and takes your edits; press A/B again to hear A</source>
        <translation>A/B on: B starts as a copy of A and takes your edits; press A/B again to hear A</translation>
    </message>
    <message id="notice_ab_slot">
        <source>Listening to %1</source>
        <translation>Listening to %1</translation>
    </message>
    <message id="notice_no_link">
        <source>Not connected: connect the device to edit</source>
        <translation>Not connected: connect the device to edit</translation>
    </message>
    <message id="notice_loading">
        <source>Reading the device's settings, one moment</source>
        <translation>Reading the device's settings, one moment</translation>
    </message>
    <message id="differ_text">
        <source>The device's sound differs from yours on %1: %2</source>
        <translation>The device's sound differs from yours on %1: %2</translation>
    </message>
    <message id="differ_keep">
        <source>Keep the device's</source>
        <translation>Keep the device's</translation>
    </message>
    <message id="differ_restore">
        <source>Restore mine</source>
        <translation>Restore mine</translation>
    </message>
    <message id="differ_text_other_preset">
        <source>The device is on %1, yours was on %2: %3</source>
        <translation>The device is on %1, yours was on %2: %3</translation>
    </message>
    <message id="differ_text_preset_only">
        <source>The device is on %1, yours was on %2</source>
        <translation>The device is on %1, yours was on %2</translation>
    </message>
    <message id="differ_restore_on">
        <source>Restore mine on %1</source>
        <translation>Restore mine on %1</translation>
    </message>
    <message id="differ_text_no_preset">
        <source>The device's sound differs from yours: %1</source>
        <translation>The device's sound differs from yours: %1</translation>
    </message>
    <message id="confirm_disconnect">
        <source>Disconnect from the device? Edits are off until you connect again.</source>
        <translation>Disconnect from the device? Edits are off until you connect again.</translation>
    </message>
    <message id="disconnect">
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message id="link_searching">
        <source>Looking for the device (%1)... check the cable</source>
        <translation>Looking for the device (%1)... check the cable</translation>
    </message>
    <message id="link_greeting">
        <source>Connecting to %1...</source>
        <translation>Connecting to %1...</translation>
    </message>
    <message id="link_connected">
        <source>Connected to Z83 on %1</source>
        <translation>Connected to Z83 on %1</translation>
    </message>
    <message id="link_simulator">
        <source>Simulator</source>
        <translation>Simulator</translation>
    </message>
    <message id="link_no_such_port">
        <source>Port %1 does not exist</source>
        <translation>Port %1 does not exist</translation>
    </message>
    <message id="link_permission">
        <source>No permission for %1: join the dialout group</source>
        <translation>No permission for %1: join the dialout group</translation>
    </message>
    <message id="link_busy">
        <source>Port %1 is busy: another program has it open</source>
        <translation>Port %1 is busy: another program has it open</translation>
    </message>
    <message id="link_not_answering">
        <source>No answer from the device on %1</source>
        <translation>No answer from the device on %1</translation>
    </message>
    <message id="link_lost">
        <source>Device lost: searching again every %1 s</source>
        <translation>Device lost: searching again every %1 s</translation>
    </message>
    <message id="link_disconnected">
        <source>Disconnected</source>
        <translation>Disconnected</translation>
    </message>
    <message id="link_reading">
        <source>%1: reading the device's settings...</source>
        <translation>%1: reading the device's settings...</translation>
    </message>
    <message id="link_unreadable">
        <source>The device on %1 answers what the panel cannot read: check the port</source>
        <translation>The device on %1 answers what the panel cannot read: check the port</translation>
    </message>
    <message id="level_volume">
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message id="level_peak">
        <source>Peak: EQ %1 dB, level %2 dBFS</source>
        <translation>Peak: EQ %1 dB, level %2 dBFS</translation>
    </message>
    <message id="level_no_reading">
        <source>Volume and peak: no reading without the device</source>
        <translation>Volume and peak: no reading without the device</translation>
    </message>
    <message id="level_may_clip">
        <source>May clip: %1 dB</source>
        <translation>May clip: %1 dB</translation>
    </message>
    <message id="level_auto_preamp">
        <source>Auto preamp</source>
        <translation>Auto preamp</translation>
    </message>
    <message id="tip_auto_preamp">
        <source>Lower the volume just enough that the EQ's peak stays at 0 dBFS</source>
        <translation>Lower the volume just enough that the EQ's peak stays at 0 dBFS</translation>
    </message>
    <message id="level_match_ab">
        <source>Level-matched A/B</source>
        <translation>Level-matched A/B</translation>
    </message>
    <message id="tip_level_match_ab">
        <source>A/B also moves the volume so both sides sound equally loud</source>
        <translation>A/B also moves the volume so both sides sound equally loud</translation>
    </message>
    <message id="preset_modified_mark">
        <source>%1*</source>
        <translation>%1*</translation>
    </message>
    <message id="export_dialog_title">
        <source>Export settings</source>
        <translation>Export settings</translation>
    </message>
    <message id="import_dialog_title">
        <source>Import settings or EQ file</source>
        <translation>Import settings or EQ file</translation>
    </message>
    <message id="all_supported_filter">
        <source>All supported files</source>
        <translation>All supported files</translation>
    </message>
    <message id="all_files_filter">
        <source>All files</source>
        <translation>All files</translation>
    </message>
    <message id="import_reason_kind">
        <source>Only .xml, .txt and .csv files can be imported.</source>
        <translation>Only .xml, .txt and .csv files can be imported.</translation>
    </message>
    <message id="about_text">
        <source>&lt;h3&gt;Tarn DSP %1&lt;/h3&gt;&lt;p&gt;Control panel for the DSP of the Z83 USB audio device.&lt;/p&gt;&lt;p&gt;Licence: %2&lt;/p&gt;&lt;p&gt;Built with Qt %3.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Tarn DSP %1&lt;/h3&gt;&lt;p&gt;Control panel for the DSP of the Z83 USB audio device.&lt;/p&gt;&lt;p&gt;Licence: %2&lt;/p&gt;&lt;p&gt;Built with Qt %3.&lt;/p&gt;</translation>
    </message>
    <message id="menu_shortcuts">
        <source>Keyboard shortcuts</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message id="shortcuts_keys">
        <source>Keys</source>
        <translation>Keys</translation>
    </message>
    <message id="shortcuts_action">
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message id="shortcuts_menus">
        <source>Menus (anywhere in the window)</source>
        <translation>Menus (anywhere in the window)</translation>
    </message>
    <message id="shortcuts_band_strip">
        <source>Band strip (one Tab stop; the focused part has a ring)</source>
        <translation>Band strip (one Tab stop; the focused part has a ring)</translation>
    </message>
    <message id="shortcuts_graph">
        <source>Graph (click it or Tab to it)</source>
        <translation>Graph (click it or Tab to it)</translation>
    </message>
    <message id="shortcuts_fields">
        <source>Number fields (a band value being typed, the dynamics fields)</source>
        <translation>Number fields (a band value being typed, the dynamics fields)</translation>
    </message>
    <message id="key_import">
        <source>Import settings or an EQ file</source>
        <translation>Import settings or an EQ file</translation>
    </message>
    <message id="key_export">
        <source>Export the settings to a file</source>
        <translation>Export the settings to a file</translation>
    </message>
    <message id="key_strip_bands">
        <source>Previous / next band</source>
        <translation>Previous / next band</translation>
    </message>
    <message id="key_strip_parts">
        <source>Move between a band's type, gain, frequency and Q</source>
        <translation>Move between a band's type, gain, frequency and Q</translation>
    </message>
    <message id="key_strip_type">
        <source>On the type: choose the filter type</source>
        <translation>On the type: choose the filter type</translation>
    </message>
    <message id="key_one_rung">
        <source>One step up / down</source>
        <translation>One step up / down</translation>
    </message>
    <message id="key_ten_rungs">
        <source>Ten steps up / down</source>
        <translation>Ten steps up / down</translation>
    </message>
    <message id="key_ladder_ends">
        <source>Lowest / highest value</source>
        <translation>Lowest / highest value</translation>
    </message>
    <message id="key_start_edit">
        <source>Start typing a value</source>
        <translation>Start typing a value</translation>
    </message>
    <message id="key_typed_characters">
        <source>0-9, minus, point</source>
        <translation>0-9, minus, point</translation>
    </message>
    <message id="key_commit">
        <source>Take the typed value</source>
        <translation>Take the typed value</translation>
    </message>
    <message id="key_revert">
        <source>Go back to the value before typing</source>
        <translation>Go back to the value before typing</translation>
    </message>
    <message id="key_graph_freq">
        <source>Move the selected band one step down / up in frequency</source>
        <translation>Move the selected band one step down / up in frequency</translation>
    </message>
    <message id="key_graph_gain">
        <source>Raise / lower the selected band's gain one step</source>
        <translation>Raise / lower the selected band's gain one step</translation>
    </message>
    <message id="key_graph_gain_ten">
        <source>Raise / lower its gain ten steps</source>
        <translation>Raise / lower its gain ten steps</translation>
    </message>
    <message id="key_graph_q">
        <source>Raise / lower its Q one step</source>
        <translation>Raise / lower its Q one step</translation>
    </message>
    <message id="key_graph_band">
        <source>Select the next / previous band</source>
        <translation>Select the next / previous band</translation>
    </message>
    <message id="key_graph_wheel">
        <source>Change that point's gain</source>
        <translation>Change that point's gain</translation>
    </message>
    <message id="graph_pointer_hz">
        <source>%1 Hz  %2 dB</source>
        <translation>%1 Hz  %2 dB</translation>
    </message>
    <message id="graph_pointer_khz">
        <source>%1 kHz  %2 dB</source>
        <translation>%1 kHz  %2 dB</translation>
    </message>
    <message id="key_wheel_over_point">
        <source>Mouse wheel over a point</source>
        <translation>Mouse wheel over a point</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="title_bypassed">
        <source>Bypassed</source>
        <translation>Bypassed</translation>
    </message>
    <message id="band_name">
        <source>Band %1</source>
        <translation>Band %1</translation>
    </message>
    <message id="notice_value_highest">
        <source>%1 is the highest</source>
        <translation>%1 is the highest</translation>
    </message>
    <message id="notice_value_lowest">
        <source>%1 is the lowest</source>
        <translation>%1 is the lowest</translation>
    </message>
    <message id="notice_not_a_number">
        <source>"%1" is not a number</source>
        <translation>"%1" is not a number</translation>
    </message>
    <message id="key_strip_type_letters">
        <source>On the type: peaking, low shelf, high shelf</source>
        <translation>On the type: peaking, low shelf, high shelf</translation>
    </message>
    <message id="key_graph_freq_ten">
        <source>Move it ten steps down / up in frequency</source>
        <translation>Move it ten steps down / up in frequency</translation>
    </message>
    <message id="menu_library">
        <source>Library of EQ files…</source>
        <translation>Library of EQ files…</translation>
    </message>
    <message id="menu_save_to_library">
        <source>Save current sound to library…</source>
        <translation>Save current sound to library…</translation>
    </message>
    <message id="key_library">
        <source>Find a file in the library of EQ files</source>
        <translation>Find a file in the library of EQ files</translation>
    </message>
    <message id="key_save_to_library">
        <source>Save the current sound to the library</source>
        <translation>Save the current sound to the library</translation>
    </message>
    <message id="library_title">
        <source>Library of EQ files</source>
        <translation>Library of EQ files</translation>
    </message>
    <message id="library_search_placeholder">
        <source>Search by name: words in any order, typos forgiven</source>
        <translation>Search by name: words in any order, typos forgiven</translation>
    </message>
    <message id="library_column_name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="library_column_folder">
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message id="library_column_kind">
        <source>Kind</source>
        <translation>Kind</translation>
    </message>
    <message id="library_kind_settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="library_kind_parametric">
        <source>Parametric EQ</source>
        <translation>Parametric EQ</translation>
    </message>
    <message id="library_kind_graphic">
        <source>GraphicEQ</source>
        <translation>GraphicEQ</translation>
    </message>
    <message id="library_kind_table">
        <source>Target or measurement</source>
        <translation>Target or measurement</translation>
    </message>
    <message id="library_folder">
        <source>Folder: %1</source>
        <translation>Folder: %1</translation>
    </message>
    <message id="library_change_folder">
        <source>Change folder…</source>
        <translation>Change folder…</translation>
    </message>
    <message id="library_choose_folder">
        <source>Choose the library folder</source>
        <translation>Choose the library folder</translation>
    </message>
    <message id="library_apply">
        <source>Apply…</source>
        <translation>Apply…</translation>
    </message>
    <message id="library_count">
        <source>%1 files</source>
        <translation>%1 files</translation>
    </message>
    <message id="library_matches">
        <source>%1 of %2 files</source>
        <translation>%1 of %2 files</translation>
    </message>
    <message id="library_indexing">
        <source>Reading the folder…</source>
        <translation>Reading the folder…</translation>
    </message>
    <message id="library_no_match">
        <source>No file matches.</source>
        <translation>No file matches.</translation>
    </message>
    <message id="library_empty">
        <source>The library is empty: put EQ files in its folder, or save the current sound to it.</source>
        <translation>The library is empty: put EQ files in its folder, or save the current sound to it.</translation>
    </message>
    <message id="library_no_preview">
        <source>No preview: the file cannot be read as an EQ file.</source>
        <translation>No preview: the file cannot be read as an EQ file.</translation>
    </message>
    <message id="library_save_title">
        <source>Save current sound to library</source>
        <translation>Save current sound to library</translation>
    </message>
    <message id="library_save_name">
        <source>Name of the settings file:</source>
        <translation>Name of the settings file:</translation>
    </message>
    <message id="library_saved">
        <source>Saved to the library as %1</source>
        <translation>Saved to the library as %1</translation>
    </message>
    <message id="library_save_failed">
        <source>The settings could not be written to the library folder %1.</source>
        <translation>The settings could not be written to the library folder %1.</translation>
    </message>
    <message id="menu_history">
        <source>History…</source>
        <translation>History…</translation>
    </message>
    <message id="history_title">
        <source>History: kept snapshots</source>
        <translation>History: kept snapshots</translation>
    </message>
    <message id="history_date">
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message id="history_event">
        <source>What happened</source>
        <translation>What happened</translation>
    </message>
    <message id="history_preset">
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message id="history_difference">
        <source>Difference from now</source>
        <translation>Difference from now</translation>
    </message>
    <message id="history_restore">
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message id="history_connected">
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message id="history_before_save">
        <source>Before saving to %1</source>
        <translation>Before saving to %1</translation>
    </message>
    <message id="history_before_import">
        <source>Before import of %1</source>
        <translation>Before import of %1</translation>
    </message>
    <message id="history_before_restore">
        <source>Before restore of %1</source>
        <translation>Before restore of %1</translation>
    </message>
    <message id="history_before_backup">
        <source>Before backup to %1</source>
        <translation>Before backup to %1</translation>
    </message>
    <message id="history_overwritten">
        <source>%1 as it was before the save</source>
        <translation>%1 as it was before the save</translation>
    </message>
    <message id="history_overwritten_unknown">
        <source>What %1 held before is not known</source>
        <translation>What %1 held before is not known</translation>
    </message>
    <message id="history_same">
        <source>same as now</source>
        <translation>same as now</translation>
    </message>
    <message id="history_one_band">
        <source>1 band</source>
        <translation>1 band</translation>
    </message>
    <message id="history_bands">
        <source>%1 bands</source>
        <translation>%1 bands</translation>
    </message>
    <message id="history_volume">
        <source>volume %1 dB</source>
        <translation>volume %1 dB</translation>
    </message>
    <message id="history_bypass_on">
        <source>bypass on</source>
        <translation>bypass on</translation>
    </message>
    <message id="history_bypass_off">
        <source>bypass off</source>
        <translation>bypass off</translation>
    </message>
    <message id="history_drcdre">
        <source>DRC/DRE</source>
        <translation>DRC/DRE</translation>
    </message>
    <message id="history_compressor">
        <source>compressor</source>
        <translation>compressor</translation>
    </message>
    <message id="history_limiter">
        <source>limiter</source>
        <translation>limiter</translation>
    </message>
    <message id="history_skipped">
        <source>Skipped</source>
        <translation>Skipped</translation>
    </message>
    <message id="history_not_xml">
        <source>not XML, or cut short</source>
        <translation>not XML, or cut short</translation>
    </message>
    <message id="history_foreign">
        <source>not a snapshot of this program</source>
        <translation>not a snapshot of this program</translation>
    </message>
    <message id="history_newer">
        <source>from a newer version of the program</source>
        <translation>from a newer version of the program</translation>
    </message>
    <message id="history_damaged">
        <source>damaged</source>
        <translation>damaged</translation>
    </message>
    <message id="history_too_large">
        <source>too large for a snapshot</source>
        <translation>too large for a snapshot</translation>
    </message>
    <message id="history_empty">
        <source>No snapshots yet: one is kept on every connect and before every save, import and restore.</source>
        <translation>No snapshots yet: one is kept on every connect and before every save, import and restore.</translation>
    </message>
    <message id="history_loading">
        <source>Reading the snapshots…</source>
        <translation>Reading the snapshots…</translation>
    </message>
    <message id="edit_snapshot">
        <source>Restore snapshot</source>
        <translation>Restore snapshot</translation>
    </message>
    <message id="notice_snapshot_restored">
        <source>Snapshot restored. Ctrl+Z brings back the sound before</source>
        <translation>Snapshot restored. Ctrl+Z brings back the sound before</translation>
    </message>
    <message id="notice_snapshot_failed">
        <source>Could not keep a snapshot: %1</source>
        <translation>Could not keep a snapshot: %1</translation>
    </message>
    <message id="history_separator">
        <source>, </source>
        <translation>, </translation>
    </message>
    <message id="menu_backup_device">
        <source>Back up device…</source>
        <translation>Back up device…</translation>
    </message>
    <message id="menu_restore_device">
        <source>Restore device…</source>
        <translation>Restore device…</translation>
    </message>
    <message id="notice_transfer">
        <source>Backing up or restoring the device: editing waits until it is done</source>
        <translation>Backing up or restoring the device: editing waits until it is done</translation>
    </message>
    <message id="backup_title">
        <source>Back up device</source>
        <translation>Back up device</translation>
    </message>
    <message id="restore_title">
        <source>Restore device</source>
        <translation>Restore device</translation>
    </message>
    <message id="backup_filter">
        <source>Device backups (*.xml)</source>
        <translation>Device backups (*.xml)</translation>
    </message>
    <message id="backup_reading">
        <source>Reading %1 (%2 of %3)</source>
        <translation>Reading %1 (%2 of %3)</translation>
    </message>
    <message id="restore_reading">
        <source>Comparing %1 (%2 of %3)</source>
        <translation>Comparing %1 (%2 of %3)</translation>
    </message>
    <message id="restore_writing">
        <source>Writing %1 (%2 of %3)</source>
        <translation>Writing %1 (%2 of %3)</translation>
    </message>
    <message id="transfer_rolling_back">
        <source>Writing %1 back as it was (%2 of %3)</source>
        <translation>Writing %1 back as it was (%2 of %3)</translation>
    </message>
    <message id="transfer_putting_back">
        <source>Putting the device back as it was</source>
        <translation>Putting the device back as it was</translation>
    </message>
    <message id="backup_done">
        <source>Backed up %1 presets to %2</source>
        <translation>Backed up %1 presets to %2</translation>
    </message>
    <message id="backup_cancelled">
        <source>The backup was cancelled; no file was written.</source>
        <translation>The backup was cancelled; no file was written.</translation>
    </message>
    <message id="backup_refused">
        <source>The backup stopped: %1. No file was written.</source>
        <translation>The backup stopped: %1. No file was written.</translation>
    </message>
    <message id="backup_write_failed">
        <source>The backup could not be written to %1.</source>
        <translation>The backup could not be written to %1.</translation>
    </message>
    <message id="transfer_put_back">
        <source>The device was put back as it was: the same preset and working sound, unsaved edits included.</source>
        <translation>The device was put back as it was: the same preset and working sound, unsaved edits included.</translation>
    </message>
    <message id="transfer_not_put_back">
        <source>The device did not end as it started: %1</source>
        <translation>The device did not end as it started: %1</translation>
    </message>
    <message id="transfer_link_problem">
        <source>The device stopped answering (%1). It may not be as it was: once it is back, the panel compares it with its own settings.</source>
        <translation>The device stopped answering (%1). It may not be as it was: once it is back, the panel compares it with its own settings.</translation>
    </message>
    <message id="transfer_busy">
        <source>The device is busy (its settings are arriving, or it is not connected); try again in a moment.</source>
        <translation>The device is busy (its settings are arriving, or it is not connected); try again in a moment.</translation>
    </message>
    <message id="restore_unreadable">
        <source>%1 cannot be restored from: %2. Nothing on the device was changed.</source>
        <translation>%1 cannot be restored from: %2. Nothing on the device was changed.</translation>
    </message>
    <message id="restore_compare_intro">
        <source>These presets on the device differ from the backup of %1. Tick the ones to restore; the others stay as they are.</source>
        <translation>These presets on the device differ from the backup of %1. Tick the ones to restore; the others stay as they are.</translation>
    </message>
    <message id="restore_col_preset">
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message id="restore_col_bands">
        <source>Bands that differ</source>
        <translation>Bands that differ</translation>
    </message>
    <message id="restore_col_other">
        <source>Other values that differ</source>
        <translation>Other values that differ</translation>
    </message>
    <message id="restore_other_bypass">
        <source>bypass</source>
        <translation>bypass</translation>
    </message>
    <message id="restore_other_dynamics">
        <source>dynamics values: %1</source>
        <translation>dynamics values: %1</translation>
    </message>
    <message id="restore_other_none">
        <source>none</source>
        <translation>none</translation>
    </message>
    <message id="restore_button">
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message id="restore_nothing_differs">
        <source>Every preset on the device is already as in the backup; nothing was written.</source>
        <translation>Every preset on the device is already as in the backup; nothing was written.</translation>
    </message>
    <message id="restore_report_title">
        <source>Restore report</source>
        <translation>Restore report</translation>
    </message>
    <message id="restore_verified">
        <source>%1: restored, verified</source>
        <translation>%1: restored, verified</translation>
    </message>
    <message id="restore_differs">
        <source>%1: restored, differs: %2</source>
        <translation>%1: restored, differs: %2</translation>
    </message>
    <message id="restore_unchanged">
        <source>%1: already as in the backup</source>
        <translation>%1: already as in the backup</translation>
    </message>
    <message id="restore_rolled_back">
        <source>%1: written back as it was</source>
        <translation>%1: written back as it was</translation>
    </message>
    <message id="restore_rollback_differs">
        <source>%1: written back, differs: %2</source>
        <translation>%1: written back, differs: %2</translation>
    </message>
    <message id="restore_cancelled">
        <source>The restore was cancelled; the presets restored before it were written back as they were.</source>
        <translation>The restore was cancelled; the presets restored before it were written back as they were.</translation>
    </message>
    <message id="restore_done">
        <source>Restored %1 presets from %2</source>
        <translation>Restored %1 presets from %2</translation>
    </message>
    <message id="restore_done_one">
        <source>Restored 1 preset from %1</source>
        <translation>Restored 1 preset from %1</translation>
    </message>
    <message id="backup_stopped">
        <source>The device stopped answering (%1) halfway through the backup, and no file was written.</source>
        <translation>The device stopped answering (%1) halfway through the backup, and no file was written.</translation>
    </message>
    <message id="restore_stopped">
        <source>The device stopped answering (%1) halfway through the restore.</source>
        <translation>The device stopped answering (%1) halfway through the restore.</translation>
    </message>
    <message id="transfer_left_on">
        <source>It was left on %1.</source>
        <translation>It was left on %1.</translation>
    </message>
    <message id="transfer_left_switching">
        <source>It was switching from %1 to %2 and is on one of them.</source>
        <translation>It was switching from %1 to %2 and is on one of them.</translation>
    </message>
    <message id="restore_stopped_nothing">
        <source>No preset was written. Once the device answers, run the restore again.</source>
        <translation>No preset was written. Once the device answers, run the restore again.</translation>
    </message>
    <message id="restore_stopped_written">
        <source>Restored: %1.</source>
        <translation>Restored: %1.</translation>
    </message>
    <message id="restore_stopped_rest">
        <source>Not written: %1. Once the device answers, choose File &gt; Restore device... again for these.</source>
        <translation>Not written: %1. Once the device answers, choose File &gt; Restore device... again for these.</translation>
    </message>
    <message id="restore_stopped_all">
        <source>Every chosen preset was written; only the way back to %1 did not end.</source>
        <translation>Every chosen preset was written; only the way back to %1 did not end.</translation>
    </message>
    <message id="transfer_working_sound_kept">
        <source>The working sound of %1, unsaved edits included, is kept in File &gt; History.</source>
        <translation>The working sound of %1, unsaved edits included, is kept in File &gt; History.</translation>
    </message>
    <message id="restore_marker_failed">
        <source>The restore's marker could not be written: %1</source>
        <translation>The restore's marker could not be written: %1</translation>
    </message>
    <message id="restore_unfinished_title">
        <source>A restore did not end</source>
        <translation>A restore did not end</translation>
    </message>
    <message id="restore_unfinished">
        <source>The restore of %1, begun %2, did not end: the device may be on another preset than %3.</source>
        <translation>The restore of %1, begun %2, did not end: the device may be on another preset than %3.</translation>
    </message>
    <message id="restore_unfinished_unknown">
        <source>A restore of the device did not end: its presets may be half restored. Run the restore again.</source>
        <translation>A restore of the device did not end: its presets may be half restored. Run the restore again.</translation>
    </message>
    <message id="restore_unfinished_rest">
        <source>Perhaps not written: %1. Choose File &gt; Restore device... again for these.</source>
        <translation>Perhaps not written: %1. Choose File &gt; Restore device... again for these.</translation>
    </message>
    <message id="restore_unfinished_snapshot">
        <source>The sound before the restore is kept in File &gt; History.</source>
        <translation>The sound before the restore is kept in File &gt; History.</translation>
    </message>
    <message id="tray_show_window">
        <source>Show window</source>
        <translation>Show window</translation>
    </message>
    <message id="tray_hide_window">
        <source>Hide window</source>
        <translation>Hide window</translation>
    </message>
    <message id="tray_bypass">
        <source>EQ bypass</source>
        <translation>EQ bypass</translation>
    </message>
    <message id="tray_keep_running">
        <source>Keep running in the tray when the window is closed</source>
        <translation>Keep running in the tray when the window is closed</translation>
    </message>
    <message id="tray_tooltip">
        <source>Tarn DSP: Z83 control panel</source>
        <translation>Tarn DSP: Z83 control panel</translation>
    </message>
    <message id="menu_measure">
        <source>Measure and correct…</source>
        <translation>Measure and correct…</translation>
    </message>
    <message id="key_measure">
        <source>Measure the sound and correct it</source>
        <translation>Measure the sound and correct it</translation>
    </message>
    <message id="edit_correction">
        <source>Correction</source>
        <translation>Correction</translation>
    </message>
    <message id="measure_title">
        <source>Measure and correct</source>
        <translation>Measure and correct</translation>
    </message>
    <message id="measure_output">
        <source>Output</source>
        <translation>Output</translation>
    </message>
    <message id="measure_input">
        <source>Input (microphone)</source>
        <translation>Input (microphone)</translation>
    </message>
    <message id="measure_channel">
        <source>Channel</source>
        <translation>Channel</translation>
    </message>
    <message id="measure_channel_both">
        <source>Both</source>
        <translation>Both</translation>
    </message>
    <message id="measure_channel_left">
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message id="measure_channel_right">
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message id="measure_calibration">
        <source>Calibration file</source>
        <translation>Calibration file</translation>
    </message>
    <message id="measure_none">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="measure_choose">
        <source>Choose…</source>
        <translation>Choose…</translation>
    </message>
    <message id="measure_clear">
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message id="measure_sweep_length">
        <source>Sweep length</source>
        <translation>Sweep length</translation>
    </message>
    <message id="measure_length_quick">
        <source>Quick (1.4 s)</source>
        <translation>Quick (1.4 s)</translation>
    </message>
    <message id="measure_length_standard">
        <source>Standard (5.5 s)</source>
        <translation>Standard (5.5 s)</translation>
    </message>
    <message id="measure_length_long">
        <source>Long (22 s)</source>
        <translation>Long (22 s)</translation>
    </message>
    <message id="measure_level">
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message id="measure_check_level">
        <source>Check level</source>
        <translation>Check level</translation>
    </message>
    <message id="measure_level_too_quiet">
        <source>too quiet</source>
        <translation>too quiet</translation>
    </message>
    <message id="measure_level_good">
        <source>good</source>
        <translation>good</translation>
    </message>
    <message id="measure_level_too_loud">
        <source>too loud</source>
        <translation>too loud</translation>
    </message>
    <message id="measure_level_reading">
        <source>Microphone peak %1 dBFS, headroom %2 dB, SNR about %3 dB</source>
        <translation>Microphone peak %1 dBFS, headroom %2 dB, SNR about %3 dB</translation>
    </message>
    <message id="measure_level_unchecked">
        <source>Check the level before measuring.</source>
        <translation>Check the level before measuring.</translation>
    </message>
    <message id="measure_advice_good">
        <source>The level is good: measure.</source>
        <translation>The level is good: measure.</translation>
    </message>
    <message id="measure_advice_raise">
        <source>Too quiet: raise the volume.</source>
        <translation>Too quiet: raise the volume.</translation>
    </message>
    <message id="measure_advice_closer">
        <source>Under the room's noise: move the microphone closer.</source>
        <translation>Under the room's noise: move the microphone closer.</translation>
    </message>
    <message id="measure_advice_lower">
        <source>Too loud: lower the volume.</source>
        <translation>Too loud: lower the volume.</translation>
    </message>
    <message id="measure_advice_clipped">
        <source>The microphone clips: lower the volume (a clipped measurement is refused).</source>
        <translation>The microphone clips: lower the volume (a clipped measurement is refused).</translation>
    </message>
    <message id="measure_insist">
        <source>Measure even so</source>
        <translation>Measure even so</translation>
    </message>
    <message id="measure_positions">
        <source>Positions</source>
        <translation>Positions</translation>
    </message>
    <message id="measure_position">
        <source>Position %1</source>
        <translation>Position %1</translation>
    </message>
    <message id="measure_position_summary">
        <source>Position %1: peak %2 dBFS, SNR %3 dB</source>
        <translation>Position %1: peak %2 dBFS, SNR %3 dB</translation>
    </message>
    <message id="measure_add_position">
        <source>Measure position %1</source>
        <translation>Measure position %1</translation>
    </message>
    <message id="measure_again">
        <source>Measure again</source>
        <translation>Measure again</translation>
    </message>
    <message id="measure_drop">
        <source>Drop</source>
        <translation>Drop</translation>
    </message>
    <message id="measure_open">
        <source>Open measurement…</source>
        <translation>Open measurement…</translation>
    </message>
    <message id="measure_open_when_full">
        <source>Nine positions are measured: drop one to open %1.</source>
        <translation>Nine positions are measured: drop one to open %1.</translation>
    </message>
    <message id="measure_open_while_sweeping">
        <source>A sweep is running: open %1 again once it has finished.</source>
        <translation>A sweep is running: open %1 again once it has finished.</translation>
    </message>
    <message id="measure_average">
        <source>Average</source>
        <translation>Average</translation>
    </message>
    <message id="measure_tab_correction">
        <source>Correction</source>
        <translation>Correction</translation>
    </message>
    <message id="measure_tab_verification">
        <source>Verification</source>
        <translation>Verification</translation>
    </message>
    <message id="measure_curve_measured">
        <source>Measured</source>
        <translation>Measured</translation>
    </message>
    <message id="measure_curve_target">
        <source>Target</source>
        <translation>Target</translation>
    </message>
    <message id="measure_curve_after">
        <source>After correction</source>
        <translation>After correction</translation>
    </message>
    <message id="measure_curve_eq">
        <source>EQ curve</source>
        <translation>EQ curve</translation>
    </message>
    <message id="measure_curve_before">
        <source>Before</source>
        <translation>Before</translation>
    </message>
    <message id="measure_curve_predicted">
        <source>Predicted</source>
        <translation>Predicted</translation>
    </message>
    <message id="measure_curve_verified">
        <source>Verified</source>
        <translation>Verified</translation>
    </message>
    <message id="measure_range">
        <source>Range</source>
        <translation>Range</translation>
    </message>
    <message id="measure_range_speakers">
        <source>Speakers in a room</source>
        <translation>Speakers in a room</translation>
    </message>
    <message id="measure_range_headphones">
        <source>Headphones / near field</source>
        <translation>Headphones / near field</translation>
    </message>
    <message id="measure_range_custom">
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message id="measure_smoothing">
        <source>Smoothing</source>
        <translation>Smoothing</translation>
    </message>
    <message id="measure_smoothing_variable">
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
    <message id="measure_smoothing_psychoacoustic">
        <source>Psychoacoustic</source>
        <translation>Psychoacoustic</translation>
    </message>
    <message id="measure_smoothing_octave">
        <source>1/%1 octave</source>
        <translation>1/%1 octave</translation>
    </message>
    <message id="measure_max_boost">
        <source>Largest boost</source>
        <translation>Largest boost</translation>
    </message>
    <message id="measure_cut_only">
        <source>Cut only</source>
        <translation>Cut only</translation>
    </message>
    <message id="measure_target_flat">
        <source>Flat</source>
        <translation>Flat</translation>
    </message>
    <message id="measure_target_file">
        <source>Target file…</source>
        <translation>Target file…</translation>
    </message>
    <message id="measure_target_house">
        <source>House curve</source>
        <translation>House curve</translation>
    </message>
    <message id="measure_bass">
        <source>Bass shelf</source>
        <translation>Bass shelf</translation>
    </message>
    <message id="measure_tilt">
        <source>Tilt</source>
        <translation>Tilt</translation>
    </message>
    <message id="measure_verify">
        <source>Verify</source>
        <translation>Verify</translation>
    </message>
    <message id="measure_verify_position">
        <source>Verify position %1</source>
        <translation>Verify position %1</translation>
    </message>
    <message id="measure_improve">
        <source>Improve</source>
        <translation>Improve</translation>
    </message>
    <message id="measure_undo">
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message id="measure_placeholder">
        <source>Check the level, then measure one or more positions.</source>
        <translation>Check the level, then measure one or more positions.</translation>
    </message>
    <message id="measure_checking">
        <source>Checking the level…</source>
        <translation>Checking the level…</translation>
    </message>
    <message id="measure_measuring">
        <source>Measuring position %1…</source>
        <translation>Measuring position %1…</translation>
    </message>
    <message id="measure_verifying">
        <source>Verifying position %1 of %2…</source>
        <translation>Verifying position %1 of %2…</translation>
    </message>
    <message id="measure_next_verify">
        <source>Put the microphone at position %1, then press Verify.</source>
        <translation>Put the microphone at position %1, then press Verify.</translation>
    </message>
    <message id="measure_fitting">
        <source>Fitting the correction…</source>
        <translation>Fitting the correction…</translation>
    </message>
    <message id="measure_cancelled">
        <source>Cancelled: nothing was changed.</source>
        <translation>Cancelled: nothing was changed.</translation>
    </message>
    <message id="measure_failed">
        <source>The measurement failed: %1</source>
        <translation>The measurement failed: %1</translation>
    </message>
    <message id="measure_save_failed">
        <source>The measurement could not be saved: %1</source>
        <translation>The measurement could not be saved: %1</translation>
    </message>
    <message id="measure_applied">
        <source>Applied: the bands and the volume are one step of Undo.</source>
        <translation>Applied: the bands and the volume are one step of Undo.</translation>
    </message>
    <message id="measure_file_position">
        <source>position %1</source>
        <translation>position %1</translation>
    </message>
    <message id="measure_file_verification">
        <source>verification %1</source>
        <translation>verification %1</translation>
    </message>
    <message id="measure_words_range">
        <source>Correction range %1-%2</source>
        <translation>Correction range %1-%2</translation>
    </message>
    <message id="measure_words_errors">
        <source>Error in the range: before RMS %1 dB, largest %2 dB; after correction RMS %3 dB, largest %4 dB</source>
        <translation>Error in the range: before RMS %1 dB, largest %2 dB; after correction RMS %3 dB, largest %4 dB</translation>
    </message>
    <message id="measure_words_limited">
        <source>Needs up to %1 dB; limited to %2 dB</source>
        <translation>Needs up to %1 dB; limited to %2 dB</translation>
    </message>
    <message id="measure_words_volume_lowered">
        <source>Volume %1 dB: lowered %2 dB for the boost</source>
        <translation>Volume %1 dB: lowered %2 dB for the boost</translation>
    </message>
    <message id="measure_words_volume_kept">
        <source>Volume stays at %1 dB</source>
        <translation>Volume stays at %1 dB</translation>
    </message>
    <message id="measure_words_verified">
        <source>Verified: RMS %1 dB, largest %2 dB in the range; %3 dB closer than before</source>
        <translation>Verified: RMS %1 dB, largest %2 dB in the range; %3 dB closer than before</translation>
    </message>
    <message id="measure_words_as_predicted">
        <source>The verified curve lies within %1 dB of the predicted &quot;After correction&quot;</source>
        <translation>The verified curve lies within %1 dB of the predicted &quot;After correction&quot;</translation>
    </message>
    <message id="measure_words_not_as_predicted">
        <source>The verified curve differs from the predicted &quot;After correction&quot; by up to %1 dB</source>
        <translation>The verified curve differs from the predicted &quot;After correction&quot; by up to %1 dB</translation>
    </message>
    <message id="measure_words_refitted">
        <source>Improve: refitted from the verification</source>
        <translation>Improve: refitted from the verification</translation>
    </message>
    <message id="measure_words_not_refitted">
        <source>Improve: a refit would do no better; the correction stays</source>
        <translation>Improve: a refit would do no better; the correction stays</translation>
    </message>
    <message id="measure_words_not_improving">
        <source>This correction would not improve the range (RMS %1 dB after against %2 dB before): try a larger largest boost, another range, or measure through a flat EQ</source>
        <translation>This correction would not improve the range (RMS %1 dB after against %2 dB before): try a larger largest boost, another range, or measure through a flat EQ</translation>
    </message>
    <message id="measure_sending">
        <source>Sending the correction to the device…</source>
        <translation>Sending the correction to the device…</translation>
    </message>
    <message id="measure_writes_timeout">
        <source>The device has not taken the correction yet, so nothing was measured: check its connection, then press Verify again.</source>
        <translation>The device has not taken the correction yet, so nothing was measured: check its connection, then press Verify again.</translation>
    </message>
    <message id="measure_retry_nodes">
        <source>Start the desktop's audio server, then press Check level to look for its outputs and inputs again.</source>
        <translation>Start the desktop's audio server, then press Check level to look for its outputs and inputs again.</translation>
    </message>
    <message id="measure_retry">
        <source>Check the output, the microphone and their connections, then try again.</source>
        <translation>Check the output, the microphone and their connections, then try again.</translation>
    </message>
    <message id="measure_no_overlap">
        <source>%1 shares no frequencies with the positions already measured, so it cannot be averaged with them: drop them first, or open a measurement that covers the same frequencies.</source>
        <translation>%1 shares no frequencies with the positions already measured, so it cannot be averaged with them: drop them first, or open a measurement that covers the same frequencies.</translation>
    </message>
    <message id="measure_reason_sample_rate_out_of_range">
        <source>The sample rate must be between 8000 and 384000 Hz; %1 Hz was asked.</source>
        <translation>The sample rate must be between 8000 and 384000 Hz; %1 Hz was asked.</translation>
    </message>
    <message id="measure_reason_level_too_high">
        <source>The sweep's level is at most %1 dBFS RMS; %2 dBFS was asked. Choose a lower level.</source>
        <translation>The sweep's level is at most %1 dBFS RMS; %2 dBFS was asked. Choose a lower level.</translation>
    </message>
    <message id="measure_reason_level_too_low">
        <source>The sweep's level is at least -80 dBFS RMS; %1 dBFS was asked.</source>
        <translation>The sweep's level is at least -80 dBFS RMS; %1 dBFS was asked.</translation>
    </message>
    <message id="measure_reason_repeats_out_of_range">
        <source>Between 1 and %1 sweeps can be averaged; %2 were asked.</source>
        <translation>Between 1 and %1 sweeps can be averaged; %2 were asked.</translation>
    </message>
    <message id="measure_reason_frequencies_out_of_range">
        <source>The frequencies of interest must run upward from above 0 Hz to below %1 Hz at this sample rate.</source>
        <translation>The frequencies of interest must run upward from above 0 Hz to below %1 Hz at this sample rate.</translation>
    </message>
    <message id="measure_reason_recording_too_short">
        <source>The recording (%1 s) is shorter than the signal played (%2 s). Record for the whole signal and its latency.</source>
        <translation>The recording (%1 s) is shorter than the signal played (%2 s). Record for the whole signal and its latency.</translation>
    </message>
    <message id="measure_reason_clipped">
        <source>The input clipped (peak %1 dBFS). Lower the input's gain or the sweep's level and measure again.</source>
        <translation>The input clipped (peak %1 dBFS). Lower the input's gain or the sweep's level and measure again.</translation>
    </message>
    <message id="measure_reason_silent">
        <source>Nothing arrives at the input: the recording is silent. Check that the microphone is connected, chosen as the input and not muted.</source>
        <translation>Nothing arrives at the input: the recording is silent. Check that the microphone is connected, chosen as the input and not muted.</translation>
    </message>
    <message id="measure_reason_no_sweep_heard">
        <source>No sweep was heard in the recording. Check that the output plays to the speaker that the microphone hears, that neither is muted, and raise the volume.</source>
        <translation>No sweep was heard in the recording. Check that the output plays to the speaker that the microphone hears, that neither is muted, and raise the volume.</translation>
    </message>
    <message id="measure_reason_samples_lost">
        <source>The recording lost samples at %1 s (silence while the sweep played). Close programs that load the computer or the USB bus, or choose a larger audio buffer, and measure again.</source>
        <translation>The recording lost samples at %1 s (silence while the sweep played). Close programs that load the computer or the USB bus, or choose a larger audio buffer, and measure again.</translation>
    </message>
    <message id="measure_reason_drift_too_large">
        <source>The input's clock runs %1 ppm off the output's (at most %2 ppm can be corrected). Check that the input and output run at the same sample rate.</source>
        <translation>The input's clock runs %1 ppm off the output's (at most %2 ppm can be corrected). Check that the input and output run at the same sample rate.</translation>
    </message>
    <message id="measure_reason_drift_lost_sweep">
        <source>The sweep was lost when correcting the clock drift of %1 ppm. Measure again.</source>
        <translation>The sweep was lost when correcting the clock drift of %1 ppm. Measure again.</translation>
    </message>
    <message id="measure_reason_tail_missing">
        <source>The recording does not hold every sweep and its tail (latency %1 s). Record longer.</source>
        <translation>The recording does not hold every sweep and its tail (latency %1 s). Record longer.</translation>
    </message>
    <message id="measure_reason_too_quiet">
        <source>The measurement is too quiet: its signal-to-noise ratio over 100 Hz-10 kHz is %1 dB, %2 dB are needed. Raise the volume or the sweep's level, bring the microphone closer or quiet the room.</source>
        <translation>The measurement is too quiet: its signal-to-noise ratio over 100 Hz-10 kHz is %1 dB, %2 dB are needed. Raise the volume or the sweep's level, bring the microphone closer or quiet the room.</translation>
    </message>
    <message id="measure_reason_skipped">
        <source>The recording skipped at %1 s (samples lost or repeated while the sweep played). Close programs that load the computer or the USB bus, or choose a larger audio buffer, and measure again.</source>
        <translation>The recording skipped at %1 s (samples lost or repeated while the sweep played). Close programs that load the computer or the USB bus, or choose a larger audio buffer, and measure again.</translation>
    </message>
    <message id="measure_reason_calibration_too_large">
        <source>%1: the file is larger than a calibration file can be (1 MiB).</source>
        <translation>%1: the file is larger than a calibration file can be (1 MiB).</translation>
    </message>
    <message id="measure_reason_calibration_not_text">
        <source>%1: the file is not text. Choose the microphone's calibration file.</source>
        <translation>%1: the file is not text. Choose the microphone's calibration file.</translation>
    </message>
    <message id="measure_reason_calibration_empty">
        <source>%1: the file holds no frequency and level. Choose the microphone's calibration file.</source>
        <translation>%1: the file holds no frequency and level. Choose the microphone's calibration file.</translation>
    </message>
    <message id="measure_reason_calibration_bad_row">
        <source>%1: expected a frequency and a level in dB (and perhaps a phase). The file is damaged.</source>
        <translation>%1: expected a frequency and a level in dB (and perhaps a phase). The file is damaged.</translation>
    </message>
    <message id="measure_reason_calibration_bad_value">
        <source>%1: a frequency or level out of range. The file is damaged.</source>
        <translation>%1: a frequency or level out of range. The file is damaged.</translation>
    </message>
    <message id="measure_reason_calibration_not_increasing">
        <source>%1: the frequency is not above the one before. The file is damaged.</source>
        <translation>%1: the frequency is not above the one before. The file is damaged.</translation>
    </message>
    <message id="measure_reason_calibration_column_count">
        <source>%1: another number of columns than the rows before. The file is damaged.</source>
        <translation>%1: another number of columns than the rows before. The file is damaged.</translation>
    </message>
    <message id="measure_reason_calibration_cannot_open">
        <source>%1: the calibration file cannot be opened. Check its name and that it can be read.</source>
        <translation>%1: the calibration file cannot be opened. Check its name and that it can be read.</translation>
    </message>
    <message id="measure_reason_calibration_unreadable">
        <source>%1: the calibration file cannot be read.</source>
        <translation>%1: the calibration file cannot be read.</translation>
    </message>
    <message id="measure_reason_file_not_regular">
        <source>%1 is not a regular file: it is a folder, a pipe or a device.</source>
        <translation>%1 is not a regular file: it is a folder, a pipe or a device.</translation>
    </message>
    <message id="measure_reason_file_denied">
        <source>There is no permission to write %1.</source>
        <translation>There is no permission to write %1.</translation>
    </message>
    <message id="measure_reason_file_write_failed">
        <source>%1 could not be written (is the disk full?).</source>
        <translation>%1 could not be written (is the disk full?).</translation>
    </message>
    <message id="measure_reason_no_audio_server">
        <source>Measuring needs the PipeWire audio server; none answers on this desktop</source>
        <translation>Measuring needs the PipeWire audio server; none answers on this desktop</translation>
    </message>
    <message id="measure_reason_server_stopped_answering">
        <source>The PipeWire audio server stopped answering</source>
        <translation>The PipeWire audio server stopped answering</translation>
    </message>
    <message id="measure_reason_server_went_away">
        <source>The PipeWire audio server went away: %1</source>
        <translation>The PipeWire audio server went away: %1</translation>
    </message>
    <message id="measure_reason_cancelled">
        <source>The measurement was cancelled</source>
        <translation>The measurement was cancelled</translation>
    </message>
    <message id="measure_reason_no_such_output">
        <source>The audio server has no output &quot;%1&quot;</source>
        <translation>The audio server has no output &quot;%1&quot;</translation>
    </message>
    <message id="measure_reason_no_such_input">
        <source>The audio server has no input &quot;%1&quot;</source>
        <translation>The audio server has no input &quot;%1&quot;</translation>
    </message>
    <message id="measure_reason_stream_refused">
        <source>The audio server refused a stream for &quot;%1&quot;</source>
        <translation>The audio server refused a stream for &quot;%1&quot;</translation>
    </message>
    <message id="measure_reason_link_refused">
        <source>The audio server refused to link a stream to &quot;%1&quot;</source>
        <translation>The audio server refused to link a stream to &quot;%1&quot;</translation>
    </message>
    <message id="measure_reason_output_failed">
        <source>The output &quot;%1&quot; failed: %2</source>
        <translation>The output &quot;%1&quot; failed: %2</translation>
    </message>
    <message id="measure_reason_input_failed">
        <source>The input &quot;%1&quot; failed: %2</source>
        <translation>The input &quot;%1&quot; failed: %2</translation>
    </message>
    <message id="measure_reason_output_silent">
        <source>The output &quot;%1&quot; did not play within %2 s (is it linked to a running device?)</source>
        <translation>The output &quot;%1&quot; did not play within %2 s (is it linked to a running device?)</translation>
    </message>
    <message id="measure_reason_input_silent">
        <source>The input &quot;%1&quot; did not record within %2 s (is it linked to a running device?)</source>
        <translation>The input &quot;%1&quot; did not record within %2 s (is it linked to a running device?)</translation>
    </message>
    <message id="measure_reason_sound_stopped">
        <source>The sound stopped: no audio came from the input &quot;%1&quot; for %2 s</source>
        <translation>The sound stopped: no audio came from the input &quot;%1&quot; for %2 s</translation>
    </message>
    <message id="measure_reason_simulator_sink_refused">
        <source>The audio server refused the simulator's sink</source>
        <translation>The audio server refused the simulator's sink</translation>
    </message>
    <message id="measure_reason_simulator_source_refused">
        <source>The audio server refused the simulator's source</source>
        <translation>The audio server refused the simulator's source</translation>
    </message>
    <message id="measure_reason_module_not_found">
        <source>The audio module %1 could not be loaded (not found).</source>
        <translation>The audio module %1 could not be loaded (not found).</translation>
    </message>
    <message id="measure_reason_module_not_loaded">
        <source>The audio module %1 could not be loaded: %2</source>
        <translation>The audio module %1 could not be loaded: %2</translation>
    </message>
    <message id="measure_reason_module_no_entry_point">
        <source>The audio module %1 has no entry point %2.</source>
        <translation>The audio module %1 has no entry point %2.</translation>
    </message>
    <message id="measure_reason_unexpected">
        <source>Unexpected error: %1</source>
        <translation>Unexpected error: %1</translation>
    </message>
    <message id="measure_reason_file_line">
        <source>%1, line %2</source>
        <translation>%1, line %2</translation>
    </message>
    <message id="measure_reason_no_default_output">
        <source>The audio server has no default output</source>
        <translation>The audio server has no default output</translation>
    </message>
    <message id="measure_reason_no_default_input">
        <source>The audio server has no default input</source>
        <translation>The audio server has no default input</translation>
    </message>
    <message id="measure_reason_other_outputs">
        <source>%1; its outputs are: %2</source>
        <translation>%1; its outputs are: %2</translation>
    </message>
    <message id="measure_reason_other_inputs">
        <source>%1; its inputs are: %2</source>
        <translation>%1; its inputs are: %2</translation>
    </message>
    <message id="measure_reason_no_other_outputs">
        <source>%1 and no other output</source>
        <translation>%1 and no other output</translation>
    </message>
    <message id="measure_reason_no_other_inputs">
        <source>%1 and no other input</source>
        <translation>%1 and no other input</translation>
    </message>
</context>
</TS>
