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
        <source>Export file success to</source>
        <translation>Export file success to</translation>
    </message>
    <message id="fit_at_1khz">
        <source>at 1 kHz</source>
        <translation>at 1 kHz</translation>
    </message>
    <message id="fit_bass">
        <source>Bass shelf, dB below 105 Hz</source>
        <translation>Bass shelf, dB below 105 Hz</translation>
    </message>
    <message id="fit_cut_only">
        <source>Cut only</source>
        <translation>Cut only</translation>
    </message>
    <message id="fit_limited">
        <source>Needs up to %1 dB; limited to %2 dB</source>
        <translation>Needs up to %1 dB; limited to %2 dB</translation>
    </message>
    <message id="fit_max_boost">
        <source>Largest boost, dB</source>
        <translation>Largest boost, dB</translation>
    </message>
    <message id="fit_measurement_flat">
        <source>Measurement at %1 dB (%2): corrected toward a flat target</source>
        <translation>Measurement at %1 dB (%2): corrected toward a flat target</translation>
    </message>
    <message id="fit_measurement_target">
        <source>Measurement at %1 dB (%2): corrected toward the target file</source>
        <translation>Measurement at %1 dB (%2): corrected toward the target file</translation>
    </message>
    <message id="fit_midband">
        <source>200 Hz-2 kHz</source>
        <translation>200 Hz-2 kHz</translation>
    </message>
    <message id="fit_tilt">
        <source>Tilt, dB per octave around 1 kHz</source>
        <translation>Tilt, dB per octave around 1 kHz</translation>
    </message>
    <message id="fit_target">
        <source>Target</source>
        <translation>Target</translation>
    </message>
    <message id="fit_target_flat">
        <source>Flat</source>
        <translation>Flat</translation>
    </message>
    <message id="fit_target_choose">
        <source>Target file...</source>
        <translation>Target file...</translation>
    </message>
    <message id="fit_target_title">
        <source>Choose a target curve</source>
        <translation>Choose a target curve</translation>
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
    <message id="fit_preview_device_curve">
        <source>Device (fitted)</source>
        <translation>Device (fitted)</translation>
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
    <message id="fit_target_curve">
        <source>Target</source>
        <translation>Target</translation>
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
        <source>It would reset all of the EQs, confirm?</source>
        <translation>It would reset all of the EQs, confirm?</translation>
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
    <message id="notice_no_link">
        <source>Not connected: connect the device to edit</source>
        <translation>Not connected: connect the device to edit</translation>
    </message>
    <message id="notice_loading">
        <source>Reading the device's settings, one moment</source>
        <translation>Reading the device's settings, one moment</translation>
    </message>
    <message id="differ_text">
        <source>The device's settings differ from the panel's</source>
        <translation>The device's settings differ from the panel's</translation>
    </message>
    <message id="differ_keep">
        <source>Keep the device's</source>
        <translation>Keep the device's</translation>
    </message>
    <message id="differ_restore">
        <source>Restore mine</source>
        <translation>Restore mine</translation>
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
    <message id="level_volume">
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message id="level_peak">
        <source>Peak: EQ %1 dB, level %2 dBFS</source>
        <translation>Peak: EQ %1 dB, level %2 dBFS</translation>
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
</context>
</TS>
