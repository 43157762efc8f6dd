<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="apply">
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message id="classical">
        <source>Classical</source>
        <translation>古典</translation>
    </message>
    <message id="comp_attack">
        <source>Comp Attack</source>
        <translation>压缩器启动时间</translation>
    </message>
    <message id="comp_ratio">
        <source>Comp Ratio</source>
        <translation>压缩器比例</translation>
    </message>
    <message id="comp_release">
        <source>Comp Release</source>
        <translation>压缩器恢复时间</translation>
    </message>
    <message id="comp_thr">
        <source>Comp THR</source>
        <translation>压缩器启动电平</translation>
    </message>
    <message id="confirm">
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message id="custom">
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message id="dance">
        <source>Dance</source>
        <translation>舞曲</translation>
    </message>
    <message id="drc_attack">
        <source>DRCDRE Attack</source>
        <translation>DRCDRE启动时间</translation>
    </message>
    <message id="drc_depth">
        <source>DRCDRE Depth</source>
        <translation>DRCDRE深度</translation>
    </message>
    <message id="drc_ratio">
        <source>DRCDRE Ratio</source>
        <translation>DRCDRE比例</translation>
    </message>
    <message id="drc_release">
        <source>DRCDRE Release</source>
        <translation>DRCDRE恢复时间</translation>
    </message>
    <message id="drc_thr">
        <source>DRCDRE THR</source>
        <translation>DRCDRE启动电平</translation>
    </message>
    <message id="edit_ab">
        <source>A/B</source>
        <translation>A/B 对比</translation>
    </message>
    <message id="edit_ab_in_use">
        <source>A/B (%1 in use)</source>
        <translation>A/B 对比（当前 %1）</translation>
    </message>
    <message id="edit_ab_switch">
        <source>A/B switch</source>
        <translation>A/B 切换</translation>
    </message>
    <message id="edit_band">
        <source>Band %1</source>
        <translation>频段 %1</translation>
    </message>
    <message id="edit_band_freq">
        <source>Band %1 frequency</source>
        <translation>频段 %1 频率</translation>
    </message>
    <message id="edit_band_gain">
        <source>Band %1 gain</source>
        <translation>频段 %1 增益</translation>
    </message>
    <message id="edit_band_gain_freq">
        <source>Band %1 gain and frequency</source>
        <translation>频段 %1 增益和频率</translation>
    </message>
    <message id="edit_band_q">
        <source>Band %1 Q</source>
        <translation>频段 %1 Q值</translation>
    </message>
    <message id="edit_band_type">
        <source>Band %1 type</source>
        <translation>频段 %1 类型</translation>
    </message>
    <message id="edit_compressor_reset">
        <source>Comp reset</source>
        <translation>压缩器重置</translation>
    </message>
    <message id="edit_drcdre_reset">
        <source>DRCDRE reset</source>
        <translation>DRCDRE重置</translation>
    </message>
    <message id="edit_import">
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message id="edit_limiter_reset">
        <source>Limiter reset</source>
        <translation>限幅器重置</translation>
    </message>
    <message id="edit_redo">
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message id="edit_redo_step">
        <source>Redo %1</source>
        <translation>重做%1</translation>
    </message>
    <message id="edit_sound">
        <source>Sound</source>
        <translation>音效</translation>
    </message>
    <message id="edit_undo">
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message id="edit_undo_step">
        <source>Undo %1</source>
        <translation>撤销%1</translation>
    </message>
    <message id="edit_volume">
        <source>Volume</source>
        <translation>音量</translation>
    </message>
    <message id="eq_settings_filter">
        <source>Equaliser settings</source>
        <translation>均衡器设置</translation>
    </message>
    <message id="export_eq">
        <source>EQ Export</source>
        <translation>导出 EQ</translation>
    </message>
    <message id="export_fail">
        <source>Export fail</source>
        <translation>导出失败</translation>
    </message>
    <message id="export_success">
        <source>Export successful</source>
        <translation>导出成功</translation>
    </message>
    <message id="export_success_to">
        <source>Exported to</source>
        <translation>已导出到</translation>
    </message>
    <message id="fit_column_label">
        <source>Which column holds the gain?</source>
        <translation>哪一列是增益？</translation>
    </message>
    <message id="fit_column_name">
        <source>Column %1</source>
        <translation>第 %1 列</translation>
    </message>
    <message id="fit_column_title">
        <source>Target curve</source>
        <translation>目标曲线</translation>
    </message>
    <message id="fit_error_curve">
        <source>Error</source>
        <translation>误差</translation>
    </message>
    <message id="fit_preview_bands">
        <source>%1 of %2 bands used, in order of frequency; the other bands are set to 0 dB</source>
        <translation>已使用 %2 段中的 %1 段，按频率排列；其余各段置为 0 dB</translation>
    </message>
    <message id="fit_fitted_eq_curve">
        <source>Fitted EQ</source>
        <translation>拟合的 EQ</translation>
    </message>
    <message id="fit_preview_errors">
        <source>Error from 20 Hz to 20 kHz: RMS %1 dB, largest %2 dB</source>
        <translation>20 Hz 至 20 kHz 误差：均方根 %1 dB，最大 %2 dB</translation>
    </message>
    <message id="fit_preview_title">
        <source>Fit to target curve</source>
        <translation>拟合目标曲线</translation>
    </message>
    <message id="fit_preview_weight">
        <source>Above 10 kHz the fit weighs errors a quarter as much; the volume stays at %1 dB</source>
        <translation>10 kHz 以上的误差在拟合中只计四分之一；音量保持 %1 dB</translation>
    </message>
    <message id="fit_progress">
        <source>Fitting the bands to the target curve…</source>
        <translation>正在将各段拟合到目标曲线…</translation>
    </message>
    <message id="fit_file_target_curve">
        <source>File's target</source>
        <translation>文件的目标曲线</translation>
    </message>
    <message id="import_eq">
        <source>EQ Import</source>
        <translation>导入 EQ</translation>
    </message>
    <message id="import_file_error">
        <source>Import fail</source>
        <translation>导入失败</translation>
    </message>
    <message id="import_file_success">
        <source>Import successful</source>
        <translation>导入成功</translation>
    </message>
    <message id="import_preview_device_curve">
        <source>Device (snapped)</source>
        <translation>设备（对齐后）</translation>
    </message>
    <message id="import_preview_difference">
        <source>Largest difference from 20 Hz to 20 kHz: %1 dB</source>
        <translation>20 Hz 至 20 kHz 内最大差值：%1 dB</translation>
    </message>
    <message id="import_preview_file_curve">
        <source>File (exact)</source>
        <translation>文件（精确值）</translation>
    </message>
    <message id="import_preview_filters">
        <source>Filters: %1, into bands 1 to %1; the other bands are set to 0 dB</source>
        <translation>滤波器：%1 个，写入第 1 至 %1 段；其余各段置为 0 dB</translation>
    </message>
    <message id="import_preview_no_preamp">
        <source>The file has no preamp; the volume stays at %1 dB</source>
        <translation>文件中没有前级增益，音量保持 %1 dB</translation>
    </message>
    <message id="import_preview_preamp">
        <source>Set the volume for the headroom the bands need (%1 dB; the file says %2 dB): %3 dB → %4 dB</source>
        <translation>按各频段所需的余量设置音量（需要 %1 dB，文件标明 %2 dB）：%3 dB → %4 dB</translation>
    </message>
    <message id="import_preview_skipped">
        <source>Skipped lines: %1</source>
        <translation>跳过的行：%1</translation>
    </message>
    <message id="import_preview_title">
        <source>Import parametric EQ</source>
        <translation>导入参数 EQ</translation>
    </message>
    <message id="import_txt_bad_line">
        <source>Line %1 is not a complete Preamp or Filter line.</source>
        <translation>第 %1 行不是完整的 Preamp 或 Filter 行。</translation>
    </message>
    <message id="import_txt_bad_number">
        <source>Line %1: a number cannot be read.</source>
        <translation>第 %1 行：无法读取数字。</translation>
    </message>
    <message id="import_txt_bad_value">
        <source>Line %1: a value is out of range.</source>
        <translation>第 %1 行：数值超出范围。</translation>
    </message>
    <message id="import_txt_no_filters">
        <source>The file has no active filter.</source>
        <translation>文件中没有启用的滤波器。</translation>
    </message>
    <message id="import_txt_not_text">
        <source>The file is not UTF-8 or UTF-16 text.</source>
        <translation>文件不是 UTF-8 或 UTF-16 文本。</translation>
    </message>
    <message id="import_txt_too_many_filters">
        <source>The file has %1 active filters; the device has 31 bands.</source>
        <translation>文件中有 %1 个启用的滤波器，设备只有 31 段。</translation>
    </message>
    <message id="import_txt_unsupported_filter">
        <source>Line %1: the filter type %2 is not supported (only PK, LS and HS).</source>
        <translation>第 %1 行：不支持滤波器类型 %2（仅支持 PK、LS 和 HS）。</translation>
    </message>
    <message id="info_reset_eq">
        <source>Reset all 31 bands to flat? Ctrl+Z brings them back.</source>
        <translation>将全部 31 个频段重置为平直？按 Ctrl+Z 可恢复。</translation>
    </message>
    <message id="jazz">
        <source>Jazz</source>
        <translation>爵士</translation>
    </message>
    <message id="limiter_attack">
        <source>Limiter Attack</source>
        <translation>限幅器启动时间</translation>
    </message>
    <message id="limiter_release">
        <source>Limiter Release</source>
        <translation>限幅器恢复时间</translation>
    </message>
    <message id="limiter_thr">
        <source>Limiter THR</source>
        <translation>限幅器启动电平</translation>
    </message>
    <message id="off">
        <source>OFF</source>
        <translation>关闭</translation>
    </message>
    <message id="parametric_text_filter">
        <source>Parametric EQ text</source>
        <translation>参数 EQ 文本</translation>
    </message>
    <message id="target_curve_filter">
        <source>Target curve (GraphicEQ or table)</source>
        <translation>目标曲线（GraphicEQ 或表格）</translation>
    </message>
    <message id="pop">
        <source>Pop</source>
        <translation>流行</translation>
    </message>
    <message id="rock">
        <source>Rock</source>
        <translation>摇滚</translation>
    </message>
    <message id="save_eq_to_device">
        <source>EQ Save</source>
        <translation>保存 EQ</translation>
    </message>
    <message id="save_file_tips">
        <source>The file format must be xml</source>
        <translation>文件格式必须为xml</translation>
    </message>
    <message id="select_eq">
        <source>EQ Select</source>
        <translation>选择 EQ</translation>
    </message>
    <message id="target_bad_number">
        <source>Line %1: a number cannot be read.</source>
        <translation>第 %1 行：无法读取数字。</translation>
    </message>
    <message id="target_bad_value">
        <source>Line %1: a frequency or gain is out of range.</source>
        <translation>第 %1 行：频率或增益超出范围。</translation>
    </message>
    <message id="target_column_count">
        <source>Line %1 does not have a frequency and a gain in as many columns as the first row.</source>
        <translation>第 %1 行没有与第一行同样列数的频率和增益。</translation>
    </message>
    <message id="target_empty">
        <source>The file has fewer than two points of frequency and gain.</source>
        <translation>文件中的频率和增益点少于两个。</translation>
    </message>
    <message id="target_ambiguous_comma">
        <source>Line %1: the commas could separate the columns or be decimal commas ("20,3,5"). Separate the columns with semicolons or tabs, or name them in a header line.</source>
        <translation>第 %1 行：逗号既可能分隔各列，也可能是小数点（"20,3,5"）。请用分号或制表符分隔各列，或在表头行中写明各列名称。</translation>
    </message>
    <message id="target_not_increasing">
        <source>Line %1: the frequency is not above the one before it.</source>
        <translation>第 %1 行：频率没有高于上一行。</translation>
    </message>
    <message id="target_too_large">
        <source>The file is larger than 8 MiB.</source>
        <translation>文件大于 8 MiB。</translation>
    </message>
    <message id="title_band">
        <source>31 Band EQ</source>
        <translation>31 段EQ</translation>
    </message>
    <message id="title_connect">
        <source>Connect</source>
        <translation>联机</translation>
    </message>
    <message id="title_connectd">
        <source>Connected</source>
        <translation>已联机</translation>
    </message>
    <message id="title_contacting">
        <source>Connecting...</source>
        <translation>联机中...</translation>
    </message>
    <message id="title_device_not_found">
        <source>Device not found!</source>
        <translation>未找到设备!</translation>
    </message>
    <message id="title_device_not_answering">
        <source>No answer from the device on %1. A device that was just plugged in may still be starting: the panel keeps trying. If it stays silent, check that this port is the Z83 and unplug and replug its cable.</source>
        <translation>%1 上的设备没有应答。刚插入的设备可能仍在启动，面板会继续尝试。若一直没有应答，请确认该端口是 Z83，并重新插拔数据线。</translation>
    </message>
    <message id="title_port_busy">
        <source>%1 is in use by another program. Close that program: the panel connects as soon as the port is free.</source>
        <translation>%1 正被另一个程序占用。请关闭该程序，端口空闲后面板会自动连接。</translation>
    </message>
    <message id="title_port_permission">
        <source>You may not open %1. Add your user to the serial-port group ("dialout" on Debian and Ubuntu, "uucp" on Arch), for example with: sudo usermod -aG dialout $USER. Then log out and log in again.</source>
        <translation>您没有打开 %1 的权限。请将您的用户加入串口用户组（Debian 和 Ubuntu 上为 "dialout"，Arch 上为 "uucp"），例如：sudo usermod -aG dialout $USER，然后注销并重新登录。</translation>
    </message>
    <message id="title_disconnecting">
        <source>Disconnecting...</source>
        <translation>断开连接...</translation>
    </message>
    <message id="title_eq_bypass">
        <source>EQ Bypass</source>
        <translation>EQ 直通</translation>
    </message>
    <message id="title_eq_reset">
        <source>EQ Reset</source>
        <translation>EQ重置</translation>
    </message>
    <message id="title_freq">
        <source>Freq</source>
        <translation>频率</translation>
    </message>
    <message id="title_gain">
        <source>Gain</source>
        <translation>增益</translation>
    </message>
    <message id="title_q">
        <source>Q</source>
        <translation>Q值</translation>
    </message>
    <message id="title_type">
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message id="volume">
        <source>volume</source>
        <translation>音量</translation>
    </message>
    <message id="menu_file">
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message id="menu_presets">
        <source>Presets</source>
        <translation>预设</translation>
    </message>
    <message id="menu_language">
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message id="menu_export">
        <source>Export settings to a file…</source>
        <translation>导出设置到文件…</translation>
    </message>
    <message id="menu_import">
        <source>Import settings or EQ file…</source>
        <translation>导入设置或 EQ 文件…</translation>
    </message>
    <message id="menu_quit">
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message id="menu_follow_system">
        <source>Follow system</source>
        <translation>跟随系统</translation>
    </message>
    <message id="menu_edit">
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message id="menu_help">
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message id="menu_about">
        <source>About Tarn DSP</source>
        <translation>关于 Tarn DSP</translation>
    </message>
    <message id="title_simulator">
        <source>simulator</source>
        <translation>模拟器</translation>
    </message>
    <message id="title_device_on_port">
        <source>Z83 on %1</source>
        <translation>Z83（%1）</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message id="saved_to_preset">
        <source>Saved to %1</source>
        <translation>已保存到 %1</translation>
    </message>
    <message id="confirm_overwrite_preset">
        <source>Save the current settings to %1? What %1 holds now is replaced.</source>
        <translation>将当前设置保存到 %1？%1 中原有的设置将被替换。</translation>
    </message>
    <message id="bypass_hint">
        <source>Band edits have no effect while EQ Bypass is on</source>
        <translation>EQ 直通开启时，频段编辑不生效</translation>
    </message>
    <message id="device_not_found_help">
        <source>The panel looked for the Z83 on the USB serial ports (/dev/ttyUSB*, /dev/ttyACM*) and found none. Check that the USB cable is plugged in and the device is switched on, and that your user is in the serial-port group ("dialout" on Debian and Ubuntu, "uucp" on Arch).</source>
        <translation>面板在 USB 串口（/dev/ttyUSB*、/dev/ttyACM*）上没有找到 Z83。请检查 USB 线是否连接、设备是否开机，以及当前用户是否在串口用户组中（Debian 和 Ubuntu 为 "dialout"，Arch 为 "uucp"）。</translation>
    </message>
    <message id="import_failed_file">
        <source>Import fail: %1</source>
        <translation>导入失败：%1</translation>
    </message>
    <message id="import_reason_unreadable">
        <source>The file cannot be read. Check that it exists and that you may read it.</source>
        <translation>无法读取该文件。请确认文件存在且有读取权限。</translation>
    </message>
    <message id="file_not_regular">
        <source>It is a folder, a pipe or a device, not a file.</source>
        <translation>它是文件夹、管道或设备，不是普通文件。</translation>
    </message>
    <message id="file_write_failed">
        <source>The file could not be written: the disk may be full or the folder read-only. A file that was there is kept as it was.</source>
        <translation>无法写入该文件：磁盘可能已满，或文件夹为只读。原有的文件保持不变。</translation>
    </message>
    <message id="import_reason_too_large">
        <source>The file is larger than a settings file can be (1 MB).</source>
        <translation>该文件超过设置文件的大小上限（1 MB）。</translation>
    </message>
    <message id="import_reason_table_too_large">
        <source>The file is larger than a table can be (8 MiB).</source>
        <translation>该文件超过表格文件的大小上限（8 MiB）。</translation>
    </message>
    <message id="import_reason_not_xml">
        <source>The file is not XML.</source>
        <translation>该文件不是 XML 文件。</translation>
    </message>
    <message id="import_reason_not_ours">
        <source>The file is XML but not a settings file of this program.</source>
        <translation>该文件是 XML，但不是本程序的设置文件。</translation>
    </message>
    <message id="import_reason_bad_text">
        <source>%1 reads "%2", which is no number this file can hold.</source>
        <translation>%1 的值为 "%2"，不是此文件可用的数字。</translation>
    </message>
    <message id="import_reason_missing">
        <source>The file has no %1.</source>
        <translation>文件中缺少 %1。</translation>
    </message>
    <message id="import_band_element">
        <source>band %1 %2</source>
        <translation>第 %1 段 %2</translation>
    </message>
    <message id="import_note_clamped">
        <source>%1 %2 set to %3</source>
        <translation>%1 %2 改为 %3</translation>
    </message>
    <message id="import_note_skipped">
        <source>band index %1 skipped</source>
        <translation>已跳过频段序号 %1</translation>
    </message>
    <message id="import_notes_more">
        <source>and %1 more</source>
        <translation>另有 %1 项</translation>
    </message>
    <message id="import_notes_separator">
        <source>, </source>
        <translation>，</translation>
    </message>
    <message id="import_success_with_notes">
        <source>Import successful; %1</source>
        <translation>导入成功；%1</translation>
    </message>
    <message id="import_filter_at_line">
        <source>line %1 %2</source>
        <translation>第 %1 行 %2</translation>
    </message>
    <message id="import_success_filters_skipped">
        <source>Import successful; %1 filters skipped</source>
        <translation>导入成功；已跳过 %1 个滤波器</translation>
    </message>
    <message id="import_preview_unsupported">
        <source>Left out, the bands cannot take them: %1</source>
        <translation>已略去（频段无法采用）：%1</translation>
    </message>
    <message id="import_reason_drop">
        <source>Drop a single .xml, .txt or .csv file.</source>
        <translation>请拖入单个 .xml、.txt 或 .csv 文件。</translation>
    </message>
    <message id="tip_connect">
        <source>Connect to the device, or disconnect from it</source>
        <translation>连接或断开设备</translation>
    </message>
    <message id="tip_preset_selector">
        <source>Switch the device to a preset</source>
        <translation>切换设备的预设</translation>
    </message>
    <message id="tip_save_menu">
        <source>Save the current settings to a user preset</source>
        <translation>将当前设置保存到用户预设</translation>
    </message>
    <message id="tip_reset_panel">
        <source>Reset this panel to its start values</source>
        <translation>将此面板恢复为初始值</translation>
    </message>
    <message id="tip_band">
        <source>Band %1: select it on the graph</source>
        <translation>第 %1 段：在图上选中</translation>
    </message>
    <message id="tip_type_peaking">
        <source>Peaking filter (P)</source>
        <translation>峰值滤波器（P）</translation>
    </message>
    <message id="tip_type_low_shelf">
        <source>Low shelf filter (LS)</source>
        <translation>低架滤波器（LS）</translation>
    </message>
    <message id="tip_type_high_shelf">
        <source>High shelf filter (HS)</source>
        <translation>高架滤波器（HS）</translation>
    </message>
    <message id="edit_preset">
        <source>Preset %1</source>
        <translation>预设 %1</translation>
    </message>
    <message id="edit_device_sound">
        <source>Device's settings</source>
        <translation>设备的设置</translation>
    </message>
    <message id="edit_panel_sound">
        <source>Restore my settings</source>
        <translation>恢复我的设置</translation>
    </message>
    <message id="preset_modified">
        <source>%1 (modified)</source>
        <translation>%1（已修改）</translation>
    </message>
    <message id="notice_edits_left">
        <source>%1's edits: Ctrl+Z</source>
        <translation>%1 的修改：按 Ctrl+Z 找回</translation>
    </message>
    <message id="notice_reset_undo">
        <source>EQ reset. Ctrl+Z brings the bands back</source>
        <translation>EQ 已重置。按 Ctrl+Z 可恢复各频段</translation>
    </message>
    <message id="notice_ab_started">
        <source>A/B on: B starts as a copy of A and takes your edits; press A/B again to hear A</source>
        <translation>A/B 已开启：B 先是 A 的副本，之后的编辑都改在 B 上；再按一次 A/B 可试听 A</translation>
    </message>
    <message id="notice_ab_slot">
        <source>Listening to %1</source>
        <translation>正在试听 %1</translation>
    </message>
    <message id="notice_no_link">
        <source>Not connected: connect the device to edit</source>
        <translation>未连接：请先连接设备再编辑</translation>
    </message>
    <message id="notice_loading">
        <source>Reading the device's settings, one moment</source>
        <translation>正在读取设备设置，请稍候</translation>
    </message>
    <message id="differ_text">
        <source>The device's sound differs from yours on %1: %2</source>
        <translation>设备的声音与您在%1上的不同：%2</translation>
    </message>
    <message id="differ_keep">
        <source>Keep the device's</source>
        <translation>保留设备的</translation>
    </message>
    <message id="differ_restore">
        <source>Restore mine</source>
        <translation>恢复我的</translation>
    </message>
    <message id="differ_text_other_preset">
        <source>The device is on %1, yours was on %2: %3</source>
        <translation>设备现在是%1，您的声音在%2上：%3</translation>
    </message>
    <message id="differ_text_preset_only">
        <source>The device is on %1, yours was on %2</source>
        <translation>设备现在是%1，您的声音在%2上</translation>
    </message>
    <message id="differ_restore_on">
        <source>Restore mine on %1</source>
        <translation>在%1上恢复我的</translation>
    </message>
    <message id="differ_text_no_preset">
        <source>The device's sound differs from yours: %1</source>
        <translation>设备的声音与您的不同：%1</translation>
    </message>
    <message id="confirm_disconnect">
        <source>Disconnect from the device? Edits are off until you connect again.</source>
        <translation>要断开与设备的连接吗？重新连接之前无法编辑。</translation>
    </message>
    <message id="disconnect">
        <source>Disconnect</source>
        <translation>断开</translation>
    </message>
    <message id="link_searching">
        <source>Looking for the device (%1)... check the cable</source>
        <translation>正在查找设备（%1）……请检查连接线</translation>
    </message>
    <message id="link_greeting">
        <source>Connecting to %1...</source>
        <translation>正在连接 %1……</translation>
    </message>
    <message id="link_connected">
        <source>Connected to Z83 on %1</source>
        <translation>已连接 %1 上的 Z83</translation>
    </message>
    <message id="link_simulator">
        <source>Simulator</source>
        <translation>模拟器</translation>
    </message>
    <message id="link_no_such_port">
        <source>Port %1 does not exist</source>
        <translation>端口 %1 不存在</translation>
    </message>
    <message id="link_permission">
        <source>No permission for %1: join the dialout group</source>
        <translation>无权访问 %1：请将用户加入 dialout 组</translation>
    </message>
    <message id="link_busy">
        <source>Port %1 is busy: another program has it open</source>
        <translation>端口 %1 正被其他程序占用</translation>
    </message>
    <message id="link_not_answering">
        <source>No answer from the device on %1</source>
        <translation>%1 上的设备没有应答</translation>
    </message>
    <message id="link_lost">
        <source>Device lost: searching again every %1 s</source>
        <translation>设备已断开：每 %1 秒重新查找一次</translation>
    </message>
    <message id="link_disconnected">
        <source>Disconnected</source>
        <translation>已断开</translation>
    </message>
    <message id="link_reading">
        <source>%1: reading the device's settings...</source>
        <translation>%1：正在读取设备的设置……</translation>
    </message>
    <message id="link_unreadable">
        <source>The device on %1 answers what the panel cannot read: check the port</source>
        <translation>%1 上的设备回答了面板无法读取的内容：请检查端口</translation>
    </message>
    <message id="level_volume">
        <source>Volume</source>
        <translation>音量</translation>
    </message>
    <message id="level_peak">
        <source>Peak: EQ %1 dB, level %2 dBFS</source>
        <translation>峰值：EQ %1 dB，电平 %2 dBFS</translation>
    </message>
    <message id="level_no_reading">
        <source>Volume and peak: no reading without the device</source>
        <translation>音量和峰值：未连接设备，无读数</translation>
    </message>
    <message id="level_may_clip">
        <source>May clip: %1 dB</source>
        <translation>可能削波：%1 dB</translation>
    </message>
    <message id="level_auto_preamp">
        <source>Auto preamp</source>
        <translation>自动前级</translation>
    </message>
    <message id="tip_auto_preamp">
        <source>Lower the volume just enough that the EQ's peak stays at 0 dBFS</source>
        <translation>将音量降低到刚好使 EQ 峰值不超过 0 dBFS</translation>
    </message>
    <message id="level_match_ab">
        <source>Level-matched A/B</source>
        <translation>A/B 电平匹配</translation>
    </message>
    <message id="tip_level_match_ab">
        <source>A/B also moves the volume so both sides sound equally loud</source>
        <translation>A/B 切换时同时调整音量，使两边响度相同</translation>
    </message>
    <message id="preset_modified_mark">
        <source>%1*</source>
        <translation>%1*</translation>
    </message>
    <message id="export_dialog_title">
        <source>Export settings</source>
        <translation>导出设置</translation>
    </message>
    <message id="import_dialog_title">
        <source>Import settings or EQ file</source>
        <translation>导入设置或 EQ 文件</translation>
    </message>
    <message id="all_supported_filter">
        <source>All supported files</source>
        <translation>所有支持的文件</translation>
    </message>
    <message id="all_files_filter">
        <source>All files</source>
        <translation>所有文件</translation>
    </message>
    <message id="import_reason_kind">
        <source>Only .xml, .txt and .csv files can be imported.</source>
        <translation>只能导入 .xml、.txt 和 .csv 文件。</translation>
    </message>
    <message id="about_text">
        <source>&lt;h3&gt;Tarn DSP %1&lt;/h3&gt;&lt;p&gt;Control panel for the DSP of the Z83 USB audio device.&lt;/p&gt;&lt;p&gt;Licence: %2&lt;/p&gt;&lt;p&gt;Built with Qt %3.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Tarn DSP %1&lt;/h3&gt;&lt;p&gt;Z83 USB 音频设备的 DSP 控制面板。&lt;/p&gt;&lt;p&gt;许可证：%2&lt;/p&gt;&lt;p&gt;基于 Qt %3 构建。&lt;/p&gt;</translation>
    </message>
    <message id="menu_shortcuts">
        <source>Keyboard shortcuts</source>
        <translation>键盘快捷键</translation>
    </message>
    <message id="shortcuts_keys">
        <source>Keys</source>
        <translation>按键</translation>
    </message>
    <message id="shortcuts_action">
        <source>Action</source>
        <translation>操作</translation>
    </message>
    <message id="shortcuts_menus">
        <source>Menus (anywhere in the window)</source>
        <translation>菜单（在窗口内任意位置）</translation>
    </message>
    <message id="shortcuts_band_strip">
        <source>Band strip (one Tab stop; the focused part has a ring)</source>
        <translation>频段条（一个 Tab 停靠点；获得焦点的部分带有边框）</translation>
    </message>
    <message id="shortcuts_graph">
        <source>Graph (click it or Tab to it)</source>
        <translation>曲线图（单击或按 Tab 进入）</translation>
    </message>
    <message id="shortcuts_fields">
        <source>Number fields (a band value being typed, the dynamics fields)</source>
        <translation>数值框（正在输入的频段数值、动态处理数值框）</translation>
    </message>
    <message id="key_import">
        <source>Import settings or an EQ file</source>
        <translation>导入设置或 EQ 文件</translation>
    </message>
    <message id="key_export">
        <source>Export the settings to a file</source>
        <translation>将设置导出到文件</translation>
    </message>
    <message id="key_strip_bands">
        <source>Previous / next band</source>
        <translation>上一个 / 下一个频段</translation>
    </message>
    <message id="key_strip_parts">
        <source>Move between a band's type, gain, frequency and Q</source>
        <translation>在频段的类型、增益、频率和 Q 值之间移动</translation>
    </message>
    <message id="key_strip_type">
        <source>On the type: choose the filter type</source>
        <translation>在类型上：选择滤波器类型</translation>
    </message>
    <message id="key_one_rung">
        <source>One step up / down</source>
        <translation>增加 / 减少一档</translation>
    </message>
    <message id="key_ten_rungs">
        <source>Ten steps up / down</source>
        <translation>增加 / 减少十档</translation>
    </message>
    <message id="key_ladder_ends">
        <source>Lowest / highest value</source>
        <translation>最小值 / 最大值</translation>
    </message>
    <message id="key_start_edit">
        <source>Start typing a value</source>
        <translation>开始输入数值</translation>
    </message>
    <message id="key_typed_characters">
        <source>0-9, minus, point</source>
        <translation>0-9、负号、小数点</translation>
    </message>
    <message id="key_commit">
        <source>Take the typed value</source>
        <translation>确认输入的数值</translation>
    </message>
    <message id="key_revert">
        <source>Go back to the value before typing</source>
        <translation>恢复输入前的数值</translation>
    </message>
    <message id="key_graph_freq">
        <source>Move the selected band one step down / up in frequency</source>
        <translation>将所选频段的频率降低 / 升高一档</translation>
    </message>
    <message id="key_graph_gain">
        <source>Raise / lower the selected band's gain one step</source>
        <translation>将所选频段的增益提高 / 降低一档</translation>
    </message>
    <message id="key_graph_gain_ten">
        <source>Raise / lower its gain ten steps</source>
        <translation>将其增益提高 / 降低十档</translation>
    </message>
    <message id="key_graph_q">
        <source>Raise / lower its Q one step</source>
        <translation>将其 Q 值提高 / 降低一档</translation>
    </message>
    <message id="key_graph_band">
        <source>Select the next / previous band</source>
        <translation>选择下一个 / 上一个频段</translation>
    </message>
    <message id="key_graph_wheel">
        <source>Change that point's gain</source>
        <translation>改变该点的增益</translation>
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
        <translation>在点上滚动鼠标滚轮</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message id="title_bypassed">
        <source>Bypassed</source>
        <translation>已直通</translation>
    </message>
    <message id="band_name">
        <source>Band %1</source>
        <translation>频段 %1</translation>
    </message>
    <message id="notice_value_highest">
        <source>%1 is the highest</source>
        <translation>%1 是最大值</translation>
    </message>
    <message id="notice_value_lowest">
        <source>%1 is the lowest</source>
        <translation>%1 是最小值</translation>
    </message>
    <message id="notice_not_a_number">
        <source>"%1" is not a number</source>
        <translation>“%1”不是数字</translation>
    </message>
    <message id="key_strip_type_letters">
        <source>On the type: peaking, low shelf, high shelf</source>
        <translation>在类型上：峰值、低架、高架</translation>
    </message>
    <message id="key_graph_freq_ten">
        <source>Move it ten steps down / up in frequency</source>
        <translation>将其频率降低 / 升高十档</translation>
    </message>
    <message id="menu_library">
        <source>Library of EQ files…</source>
        <translation>EQ 文件库…</translation>
    </message>
    <message id="menu_save_to_library">
        <source>Save current sound to library…</source>
        <translation>将当前声音保存到文件库…</translation>
    </message>
    <message id="key_library">
        <source>Find a file in the library of EQ files</source>
        <translation>在 EQ 文件库中查找文件</translation>
    </message>
    <message id="key_save_to_library">
        <source>Save the current sound to the library</source>
        <translation>将当前声音保存到文件库</translation>
    </message>
    <message id="library_title">
        <source>Library of EQ files</source>
        <translation>EQ 文件库</translation>
    </message>
    <message id="library_search_placeholder">
        <source>Search by name: words in any order, typos forgiven</source>
        <translation>按名称搜索：词序不限，可容错拼写</translation>
    </message>
    <message id="library_column_name">
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message id="library_column_folder">
        <source>Folder</source>
        <translation>文件夹</translation>
    </message>
    <message id="library_column_kind">
        <source>Kind</source>
        <translation>类型</translation>
    </message>
    <message id="library_kind_settings">
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message id="library_kind_parametric">
        <source>Parametric EQ</source>
        <translation>参数 EQ</translation>
    </message>
    <message id="library_kind_graphic">
        <source>GraphicEQ</source>
        <translation>GraphicEQ 曲线</translation>
    </message>
    <message id="library_kind_table">
        <source>Target or measurement</source>
        <translation>目标或测量曲线</translation>
    </message>
    <message id="library_folder">
        <source>Folder: %1</source>
        <translation>文件夹：%1</translation>
    </message>
    <message id="library_change_folder">
        <source>Change folder…</source>
        <translation>更改文件夹…</translation>
    </message>
    <message id="library_choose_folder">
        <source>Choose the library folder</source>
        <translation>选择文件库文件夹</translation>
    </message>
    <message id="library_apply">
        <source>Apply…</source>
        <translation>应用…</translation>
    </message>
    <message id="library_count">
        <source>%1 files</source>
        <translation>%1 个文件</translation>
    </message>
    <message id="library_matches">
        <source>%1 of %2 files</source>
        <translation>%2 个文件中的 %1 个</translation>
    </message>
    <message id="library_indexing">
        <source>Reading the folder…</source>
        <translation>正在读取文件夹…</translation>
    </message>
    <message id="library_no_match">
        <source>No file matches.</source>
        <translation>没有匹配的文件。</translation>
    </message>
    <message id="library_empty">
        <source>The library is empty: put EQ files in its folder, or save the current sound to it.</source>
        <translation>文件库为空：请将 EQ 文件放入其文件夹，或将当前声音保存到其中。</translation>
    </message>
    <message id="library_no_preview">
        <source>No preview: the file cannot be read as an EQ file.</source>
        <translation>无法预览：无法将该文件读取为 EQ 文件。</translation>
    </message>
    <message id="library_save_title">
        <source>Save current sound to library</source>
        <translation>将当前声音保存到文件库</translation>
    </message>
    <message id="library_save_name">
        <source>Name of the settings file:</source>
        <translation>设置文件的名称：</translation>
    </message>
    <message id="library_saved">
        <source>Saved to the library as %1</source>
        <translation>已保存到文件库：%1</translation>
    </message>
    <message id="library_save_failed">
        <source>The settings could not be written to the library folder %1.</source>
        <translation>无法将设置写入文件库文件夹 %1。</translation>
    </message>
    <message id="menu_history">
        <source>History…</source>
        <translation>历史记录…</translation>
    </message>
    <message id="history_title">
        <source>History: kept snapshots</source>
        <translation>历史记录：保留的快照</translation>
    </message>
    <message id="history_date">
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message id="history_event">
        <source>What happened</source>
        <translation>事件</translation>
    </message>
    <message id="history_preset">
        <source>Preset</source>
        <translation>预设</translation>
    </message>
    <message id="history_difference">
        <source>Difference from now</source>
        <translation>与当前的差异</translation>
    </message>
    <message id="history_restore">
        <source>Restore</source>
        <translation>恢复</translation>
    </message>
    <message id="history_connected">
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message id="history_before_save">
        <source>Before saving to %1</source>
        <translation>保存到 %1 之前</translation>
    </message>
    <message id="history_before_import">
        <source>Before import of %1</source>
        <translation>导入 %1 之前</translation>
    </message>
    <message id="history_before_restore">
        <source>Before restore of %1</source>
        <translation>恢复 %1 之前</translation>
    </message>
    <message id="history_before_backup">
        <source>Before backup to %1</source>
        <translation>备份到 %1 之前</translation>
    </message>
    <message id="history_overwritten">
        <source>%1 as it was before the save</source>
        <translation>保存前的 %1</translation>
    </message>
    <message id="history_overwritten_unknown">
        <source>What %1 held before is not known</source>
        <translation>%1 之前保存的内容未知</translation>
    </message>
    <message id="history_same">
        <source>same as now</source>
        <translation>与当前相同</translation>
    </message>
    <message id="history_one_band">
        <source>1 band</source>
        <translation>1 个频段</translation>
    </message>
    <message id="history_bands">
        <source>%1 bands</source>
        <translation>%1 个频段</translation>
    </message>
    <message id="history_volume">
        <source>volume %1 dB</source>
        <translation>音量 %1 dB</translation>
    </message>
    <message id="history_bypass_on">
        <source>bypass on</source>
        <translation>直通开</translation>
    </message>
    <message id="history_bypass_off">
        <source>bypass off</source>
        <translation>直通关</translation>
    </message>
    <message id="history_drcdre">
        <source>DRC/DRE</source>
        <translation>DRC/DRE 动态</translation>
    </message>
    <message id="history_compressor">
        <source>compressor</source>
        <translation>压缩器</translation>
    </message>
    <message id="history_limiter">
        <source>limiter</source>
        <translation>限幅器</translation>
    </message>
    <message id="history_skipped">
        <source>Skipped</source>
        <translation>已跳过</translation>
    </message>
    <message id="history_not_xml">
        <source>not XML, or cut short</source>
        <translation>不是 XML 或内容不完整</translation>
    </message>
    <message id="history_foreign">
        <source>not a snapshot of this program</source>
        <translation>不是本程序的快照</translation>
    </message>
    <message id="history_newer">
        <source>from a newer version of the program</source>
        <translation>来自更新版本的程序</translation>
    </message>
    <message id="history_damaged">
        <source>damaged</source>
        <translation>已损坏</translation>
    </message>
    <message id="history_too_large">
        <source>too large for a snapshot</source>
        <translation>文件过大，不是快照</translation>
    </message>
    <message id="history_empty">
        <source>No snapshots yet: one is kept on every connect and before every save, import and restore.</source>
        <translation>尚无快照：每次连接时以及每次保存、导入和恢复之前都会保留一份。</translation>
    </message>
    <message id="history_loading">
        <source>Reading the snapshots…</source>
        <translation>正在读取快照…</translation>
    </message>
    <message id="edit_snapshot">
        <source>Restore snapshot</source>
        <translation>恢复快照</translation>
    </message>
    <message id="notice_snapshot_restored">
        <source>Snapshot restored. Ctrl+Z brings back the sound before</source>
        <translation>已恢复快照。按 Ctrl+Z 可恢复之前的声音</translation>
    </message>
    <message id="notice_snapshot_failed">
        <source>Could not keep a snapshot: %1</source>
        <translation>无法保留快照：%1</translation>
    </message>
    <message id="history_separator">
        <source>, </source>
        <translation>、</translation>
    </message>
    <message id="menu_backup_device">
        <source>Back up device…</source>
        <translation>备份设备…</translation>
    </message>
    <message id="menu_restore_device">
        <source>Restore device…</source>
        <translation>恢复设备…</translation>
    </message>
    <message id="notice_transfer">
        <source>Backing up or restoring the device: editing waits until it is done</source>
        <translation>正在备份或恢复设备：完成后才能编辑</translation>
    </message>
    <message id="backup_title">
        <source>Back up device</source>
        <translation>备份设备</translation>
    </message>
    <message id="restore_title">
        <source>Restore device</source>
        <translation>恢复设备</translation>
    </message>
    <message id="backup_filter">
        <source>Device backups (*.xml)</source>
        <translation>设备备份 (*.xml)</translation>
    </message>
    <message id="backup_reading">
        <source>Reading %1 (%2 of %3)</source>
        <translation>正在读取 %1（第 %2 个，共 %3 个）</translation>
    </message>
    <message id="restore_reading">
        <source>Comparing %1 (%2 of %3)</source>
        <translation>正在比较 %1（第 %2 个，共 %3 个）</translation>
    </message>
    <message id="restore_writing">
        <source>Writing %1 (%2 of %3)</source>
        <translation>正在写入 %1（第 %2 个，共 %3 个）</translation>
    </message>
    <message id="transfer_rolling_back">
        <source>Writing %1 back as it was (%2 of %3)</source>
        <translation>正在将 %1 写回原样（第 %2 个，共 %3 个）</translation>
    </message>
    <message id="transfer_putting_back">
        <source>Putting the device back as it was</source>
        <translation>正在将设备恢复原状</translation>
    </message>
    <message id="backup_done">
        <source>Backed up %1 presets to %2</source>
        <translation>已将 %1 个预设备份到 %2</translation>
    </message>
    <message id="backup_cancelled">
        <source>The backup was cancelled; no file was written.</source>
        <translation>备份已取消，未写入文件。</translation>
    </message>
    <message id="backup_refused">
        <source>The backup stopped: %1. No file was written.</source>
        <translation>备份已停止：%1。未写入文件。</translation>
    </message>
    <message id="backup_write_failed">
        <source>The backup could not be written to %1.</source>
        <translation>无法将备份写入 %1。</translation>
    </message>
    <message id="transfer_put_back">
        <source>The device was put back as it was: the same preset and working sound, unsaved edits included.</source>
        <translation>设备已恢复原状：相同的预设和当前声音，包括未保存的修改。</translation>
    </message>
    <message id="transfer_not_put_back">
        <source>The device did not end as it started: %1</source>
        <translation>设备未能恢复到开始时的状态：%1</translation>
    </message>
    <message id="transfer_link_problem">
        <source>The device stopped answering (%1). It may not be as it was: once it is back, the panel compares it with its own settings.</source>
        <translation>设备停止响应（%1）。它可能未恢复原状：重新连接后，面板会将其与自身设置进行比较。</translation>
    </message>
    <message id="transfer_busy">
        <source>The device is busy (its settings are arriving, or it is not connected); try again in a moment.</source>
        <translation>设备正忙（正在读取其设置或未连接），请稍后再试。</translation>
    </message>
    <message id="restore_unreadable">
        <source>%1 cannot be restored from: %2. Nothing on the device was changed.</source>
        <translation>无法从 %1 恢复：%2。设备上没有任何更改。</translation>
    </message>
    <message id="restore_compare_intro">
        <source>These presets on the device differ from the backup of %1. Tick the ones to restore; the others stay as they are.</source>
        <translation>设备上的这些预设与 %1 的备份不同。勾选要恢复的预设，其他预设保持不变。</translation>
    </message>
    <message id="restore_col_preset">
        <source>Preset</source>
        <translation>预设</translation>
    </message>
    <message id="restore_col_bands">
        <source>Bands that differ</source>
        <translation>不同的频段</translation>
    </message>
    <message id="restore_col_other">
        <source>Other values that differ</source>
        <translation>其他不同的值</translation>
    </message>
    <message id="restore_other_bypass">
        <source>bypass</source>
        <translation>直通</translation>
    </message>
    <message id="restore_other_dynamics">
        <source>dynamics values: %1</source>
        <translation>%1 个动态参数</translation>
    </message>
    <message id="restore_other_none">
        <source>none</source>
        <translation>无</translation>
    </message>
    <message id="restore_button">
        <source>Restore</source>
        <translation>恢复</translation>
    </message>
    <message id="restore_nothing_differs">
        <source>Every preset on the device is already as in the backup; nothing was written.</source>
        <translation>设备上的所有预设都已与备份相同，未写入任何内容。</translation>
    </message>
    <message id="restore_report_title">
        <source>Restore report</source>
        <translation>恢复报告</translation>
    </message>
    <message id="restore_verified">
        <source>%1: restored, verified</source>
        <translation>%1：已恢复，已验证</translation>
    </message>
    <message id="restore_differs">
        <source>%1: restored, differs: %2</source>
        <translation>%1：已恢复，但不同：%2</translation>
    </message>
    <message id="restore_unchanged">
        <source>%1: already as in the backup</source>
        <translation>%1：已与备份相同</translation>
    </message>
    <message id="restore_rolled_back">
        <source>%1: written back as it was</source>
        <translation>%1：已写回原样</translation>
    </message>
    <message id="restore_rollback_differs">
        <source>%1: written back, differs: %2</source>
        <translation>%1：已写回，但不同：%2</translation>
    </message>
    <message id="restore_cancelled">
        <source>The restore was cancelled; the presets restored before it were written back as they were.</source>
        <translation>恢复已取消，之前已恢复的预设已写回原样。</translation>
    </message>
    <message id="restore_done">
        <source>Restored %1 presets from %2</source>
        <translation>已从 %2 恢复 %1 个预设</translation>
    </message>
    <message id="restore_done_one">
        <source>Restored 1 preset from %1</source>
        <translation>已从 %1 恢复 1 个预设</translation>
    </message>
    <message id="backup_stopped">
        <source>The device stopped answering (%1) halfway through the backup, and no file was written.</source>
        <translation>设备在备份中途停止响应（%1），未写入任何文件。</translation>
    </message>
    <message id="restore_stopped">
        <source>The device stopped answering (%1) halfway through the restore.</source>
        <translation>设备在恢复中途停止响应（%1）。</translation>
    </message>
    <message id="transfer_left_on">
        <source>It was left on %1.</source>
        <translation>设备停留在 %1。</translation>
    </message>
    <message id="transfer_left_switching">
        <source>It was switching from %1 to %2 and is on one of them.</source>
        <translation>设备正从 %1 切换到 %2，当前处于其中之一。</translation>
    </message>
    <message id="restore_stopped_nothing">
        <source>No preset was written. Once the device answers, run the restore again.</source>
        <translation>未写入任何预设。设备恢复响应后，请重新执行恢复。</translation>
    </message>
    <message id="restore_stopped_written">
        <source>Restored: %1.</source>
        <translation>已恢复：%1。</translation>
    </message>
    <message id="restore_stopped_rest">
        <source>Not written: %1. Once the device answers, choose File &gt; Restore device... again for these.</source>
        <translation>未写入：%1。设备恢复响应后，请再次选择“文件 &gt; 恢复设备...”来恢复这些预设。</translation>
    </message>
    <message id="restore_stopped_all">
        <source>Every chosen preset was written; only the way back to %1 did not end.</source>
        <translation>所有选中的预设均已写入；只有返回 %1 的步骤未完成。</translation>
    </message>
    <message id="transfer_working_sound_kept">
        <source>The working sound of %1, unsaved edits included, is kept in File &gt; History.</source>
        <translation>%1 的当前声音（包括未保存的修改）已保存在“文件 &gt; 历史”中。</translation>
    </message>
    <message id="restore_marker_failed">
        <source>The restore's marker could not be written: %1</source>
        <translation>无法写入恢复标记：%1</translation>
    </message>
    <message id="restore_unfinished_title">
        <source>A restore did not end</source>
        <translation>恢复未完成</translation>
    </message>
    <message id="restore_unfinished">
        <source>The restore of %1, begun %2, did not end: the device may be on another preset than %3.</source>
        <translation>于 %2 开始的 %1 恢复未完成：设备可能不在 %3 上。</translation>
    </message>
    <message id="restore_unfinished_unknown">
        <source>A restore of the device did not end: its presets may be half restored. Run the restore again.</source>
        <translation>设备的一次恢复未完成：其预设可能只恢复了一部分。请重新执行恢复。</translation>
    </message>
    <message id="restore_unfinished_rest">
        <source>Perhaps not written: %1. Choose File &gt; Restore device... again for these.</source>
        <translation>可能未写入：%1。请再次选择“文件 &gt; 恢复设备...”来恢复这些预设。</translation>
    </message>
    <message id="restore_unfinished_snapshot">
        <source>The sound before the restore is kept in File &gt; History.</source>
        <translation>恢复之前的声音已保存在“文件 &gt; 历史”中。</translation>
    </message>
    <message id="tray_show_window">
        <source>Show window</source>
        <translation>显示窗口</translation>
    </message>
    <message id="tray_hide_window">
        <source>Hide window</source>
        <translation>隐藏窗口</translation>
    </message>
    <message id="tray_bypass">
        <source>EQ bypass</source>
        <translation>EQ 直通</translation>
    </message>
    <message id="tray_keep_running">
        <source>Keep running in the tray when the window is closed</source>
        <translation>关闭窗口后在托盘中继续运行</translation>
    </message>
    <message id="tray_tooltip">
        <source>Tarn DSP: Z83 control panel</source>
        <translation>Tarn DSP：Z83 控制面板</translation>
    </message>
    <message id="menu_measure">
        <source>Measure and correct…</source>
        <translation>测量与校正…</translation>
    </message>
    <message id="key_measure">
        <source>Measure the sound and correct it</source>
        <translation>测量声音并校正</translation>
    </message>
    <message id="edit_correction">
        <source>Correction</source>
        <translation>校正</translation>
    </message>
    <message id="measure_title">
        <source>Measure and correct</source>
        <translation>测量与校正</translation>
    </message>
    <message id="measure_output">
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message id="measure_input">
        <source>Input (microphone)</source>
        <translation>输入（麦克风）</translation>
    </message>
    <message id="measure_channel">
        <source>Channel</source>
        <translation>声道</translation>
    </message>
    <message id="measure_channel_both">
        <source>Both</source>
        <translation>双声道</translation>
    </message>
    <message id="measure_channel_left">
        <source>Left</source>
        <translation>左声道</translation>
    </message>
    <message id="measure_channel_right">
        <source>Right</source>
        <translation>右声道</translation>
    </message>
    <message id="measure_calibration">
        <source>Calibration file</source>
        <translation>校准文件</translation>
    </message>
    <message id="measure_none">
        <source>None</source>
        <translation>无</translation>
    </message>
    <message id="measure_choose">
        <source>Choose…</source>
        <translation>选择…</translation>
    </message>
    <message id="measure_clear">
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message id="measure_sweep_length">
        <source>Sweep length</source>
        <translation>扫频长度</translation>
    </message>
    <message id="measure_length_quick">
        <source>Quick (1.4 s)</source>
        <translation>快速（1.4 秒）</translation>
    </message>
    <message id="measure_length_standard">
        <source>Standard (5.5 s)</source>
        <translation>标准（5.5 秒）</translation>
    </message>
    <message id="measure_length_long">
        <source>Long (22 s)</source>
        <translation>长（22 秒）</translation>
    </message>
    <message id="measure_level">
        <source>Level</source>
        <translation>电平</translation>
    </message>
    <message id="measure_check_level">
        <source>Check level</source>
        <translation>检查电平</translation>
    </message>
    <message id="measure_level_too_quiet">
        <source>too quiet</source>
        <translation>太小</translation>
    </message>
    <message id="measure_level_good">
        <source>good</source>
        <translation>合适</translation>
    </message>
    <message id="measure_level_too_loud">
        <source>too loud</source>
        <translation>太大</translation>
    </message>
    <message id="measure_level_reading">
        <source>Microphone peak %1 dBFS, headroom %2 dB, SNR about %3 dB</source>
        <translation>麦克风峰值 %1 dBFS，余量 %2 dB，信噪比约 %3 dB</translation>
    </message>
    <message id="measure_level_unchecked">
        <source>Check the level before measuring.</source>
        <translation>测量前请先检查电平。</translation>
    </message>
    <message id="measure_advice_good">
        <source>The level is good: measure.</source>
        <translation>电平合适：可以测量。</translation>
    </message>
    <message id="measure_advice_raise">
        <source>Too quiet: raise the volume.</source>
        <translation>太小：请调高音量。</translation>
    </message>
    <message id="measure_advice_closer">
        <source>Under the room's noise: move the microphone closer.</source>
        <translation>低于环境噪声：请将麦克风移近。</translation>
    </message>
    <message id="measure_advice_lower">
        <source>Too loud: lower the volume.</source>
        <translation>太大：请调低音量。</translation>
    </message>
    <message id="measure_advice_clipped">
        <source>The microphone clips: lower the volume (a clipped measurement is refused).</source>
        <translation>麦克风削波：请调低音量（削波的测量会被拒绝）。</translation>
    </message>
    <message id="measure_insist">
        <source>Measure even so</source>
        <translation>仍然测量</translation>
    </message>
    <message id="measure_positions">
        <source>Positions</source>
        <translation>测量位置</translation>
    </message>
    <message id="measure_position">
        <source>Position %1</source>
        <translation>位置 %1</translation>
    </message>
    <message id="measure_position_summary">
        <source>Position %1: peak %2 dBFS, SNR %3 dB</source>
        <translation>位置 %1：峰值 %2 dBFS，信噪比 %3 dB</translation>
    </message>
    <message id="measure_add_position">
        <source>Measure position %1</source>
        <translation>测量位置 %1</translation>
    </message>
    <message id="measure_again">
        <source>Measure again</source>
        <translation>重新测量</translation>
    </message>
    <message id="measure_drop">
        <source>Drop</source>
        <translation>删除</translation>
    </message>
    <message id="measure_open">
        <source>Open measurement…</source>
        <translation>打开测量…</translation>
    </message>
    <message id="measure_open_when_full">
        <source>Nine positions are measured: drop one to open %1.</source>
        <translation>已测量九个位置：请先删除一个，再打开 %1。</translation>
    </message>
    <message id="measure_open_while_sweeping">
        <source>A sweep is running: open %1 again once it has finished.</source>
        <translation>正在扫频：请在扫频结束后再打开 %1。</translation>
    </message>
    <message id="measure_average">
        <source>Average</source>
        <translation>平均</translation>
    </message>
    <message id="measure_tab_correction">
        <source>Correction</source>
        <translation>校正</translation>
    </message>
    <message id="measure_tab_verification">
        <source>Verification</source>
        <translation>验证</translation>
    </message>
    <message id="measure_curve_measured">
        <source>Measured</source>
        <translation>测量值</translation>
    </message>
    <message id="measure_curve_target">
        <source>Target</source>
        <translation>目标</translation>
    </message>
    <message id="measure_curve_after">
        <source>After correction</source>
        <translation>校正后</translation>
    </message>
    <message id="measure_curve_eq">
        <source>EQ curve</source>
        <translation>EQ 曲线</translation>
    </message>
    <message id="measure_curve_before">
        <source>Before</source>
        <translation>校正前</translation>
    </message>
    <message id="measure_curve_predicted">
        <source>Predicted</source>
        <translation>预测</translation>
    </message>
    <message id="measure_curve_verified">
        <source>Verified</source>
        <translation>验证测量</translation>
    </message>
    <message id="measure_range">
        <source>Range</source>
        <translation>校正范围</translation>
    </message>
    <message id="measure_range_speakers">
        <source>Speakers in a room</source>
        <translation>房间中的音箱</translation>
    </message>
    <message id="measure_range_headphones">
        <source>Headphones / near field</source>
        <translation>耳机 / 近场</translation>
    </message>
    <message id="measure_range_custom">
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message id="measure_smoothing">
        <source>Smoothing</source>
        <translation>平滑</translation>
    </message>
    <message id="measure_smoothing_variable">
        <source>Variable</source>
        <translation>可变</translation>
    </message>
    <message id="measure_smoothing_psychoacoustic">
        <source>Psychoacoustic</source>
        <translation>心理声学</translation>
    </message>
    <message id="measure_smoothing_octave">
        <source>1/%1 octave</source>
        <translation>1/%1 倍频程</translation>
    </message>
    <message id="measure_max_boost">
        <source>Largest boost</source>
        <translation>最大提升</translation>
    </message>
    <message id="measure_cut_only">
        <source>Cut only</source>
        <translation>仅衰减</translation>
    </message>
    <message id="measure_target_flat">
        <source>Flat</source>
        <translation>平直</translation>
    </message>
    <message id="measure_target_file">
        <source>Target file…</source>
        <translation>目标文件…</translation>
    </message>
    <message id="measure_target_house">
        <source>House curve</source>
        <translation>低音与倾斜曲线</translation>
    </message>
    <message id="measure_bass">
        <source>Bass shelf</source>
        <translation>低音搁架</translation>
    </message>
    <message id="measure_tilt">
        <source>Tilt</source>
        <translation>倾斜</translation>
    </message>
    <message id="measure_verify">
        <source>Verify</source>
        <translation>验证</translation>
    </message>
    <message id="measure_verify_position">
        <source>Verify position %1</source>
        <translation>验证位置 %1</translation>
    </message>
    <message id="measure_improve">
        <source>Improve</source>
        <translation>改进</translation>
    </message>
    <message id="measure_undo">
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message id="measure_placeholder">
        <source>Check the level, then measure one or more positions.</source>
        <translation>请先检查电平，然后测量一个或多个位置。</translation>
    </message>
    <message id="measure_checking">
        <source>Checking the level…</source>
        <translation>正在检查电平…</translation>
    </message>
    <message id="measure_measuring">
        <source>Measuring position %1…</source>
        <translation>正在测量位置 %1…</translation>
    </message>
    <message id="measure_verifying">
        <source>Verifying position %1 of %2…</source>
        <translation>正在验证位置 %1（共 %2 个）…</translation>
    </message>
    <message id="measure_next_verify">
        <source>Put the microphone at position %1, then press Verify.</source>
        <translation>请将麦克风放到位置 %1，然后按“验证”。</translation>
    </message>
    <message id="measure_fitting">
        <source>Fitting the correction…</source>
        <translation>正在拟合校正…</translation>
    </message>
    <message id="measure_cancelled">
        <source>Cancelled: nothing was changed.</source>
        <translation>已取消：未做任何更改。</translation>
    </message>
    <message id="measure_failed">
        <source>The measurement failed: %1</source>
        <translation>测量失败：%1</translation>
    </message>
    <message id="measure_save_failed">
        <source>The measurement could not be saved: %1</source>
        <translation>无法保存测量：%1</translation>
    </message>
    <message id="measure_applied">
        <source>Applied: the bands and the volume are one step of Undo.</source>
        <translation>已应用：频段与音量为一个撤销步骤。</translation>
    </message>
    <message id="measure_file_position">
        <source>position %1</source>
        <translation>位置 %1</translation>
    </message>
    <message id="measure_file_verification">
        <source>verification %1</source>
        <translation>验证 %1</translation>
    </message>
    <message id="measure_words_range">
        <source>Correction range %1-%2</source>
        <translation>校正范围 %1-%2</translation>
    </message>
    <message id="measure_words_errors">
        <source>Error in the range: before RMS %1 dB, largest %2 dB; after correction RMS %3 dB, largest %4 dB</source>
        <translation>范围内误差：校正前 RMS %1 dB，最大 %2 dB；校正后 RMS %3 dB，最大 %4 dB</translation>
    </message>
    <message id="measure_words_limited">
        <source>Needs up to %1 dB; limited to %2 dB</source>
        <translation>需要最多 %1 dB；限制为 %2 dB</translation>
    </message>
    <message id="measure_words_volume_lowered">
        <source>Volume %1 dB: lowered %2 dB for the boost</source>
        <translation>音量 %1 dB：为提升降低了 %2 dB</translation>
    </message>
    <message id="measure_words_volume_kept">
        <source>Volume stays at %1 dB</source>
        <translation>音量保持 %1 dB</translation>
    </message>
    <message id="measure_words_verified">
        <source>Verified: RMS %1 dB, largest %2 dB in the range; %3 dB closer than before</source>
        <translation>验证：范围内 RMS %1 dB，最大 %2 dB；比之前接近 %3 dB</translation>
    </message>
    <message id="measure_words_as_predicted">
        <source>The verified curve lies within %1 dB of the predicted &quot;After correction&quot;</source>
        <translation>验证曲线与预测的“校正后”相差不超过 %1 dB</translation>
    </message>
    <message id="measure_words_not_as_predicted">
        <source>The verified curve differs from the predicted &quot;After correction&quot; by up to %1 dB</source>
        <translation>验证曲线与预测的“校正后”最多相差 %1 dB</translation>
    </message>
    <message id="measure_words_refitted">
        <source>Improve: refitted from the verification</source>
        <translation>改进：已根据验证重新拟合</translation>
    </message>
    <message id="measure_words_not_refitted">
        <source>Improve: a refit would do no better; the correction stays</source>
        <translation>改进：重新拟合不会更好；保留当前校正</translation>
    </message>
    <message id="measure_words_not_improving">
        <source>This correction would not improve the range (RMS %1 dB after against %2 dB before): try a larger largest boost, another range, or measure through a flat EQ</source>
        <translation>此校正不会改善范围内的误差（校正后 RMS %1 dB，校正前 %2 dB）：请尝试更大的最大提升、换一个范围，或在平直的 EQ 下测量</translation>
    </message>
    <message id="measure_sending">
        <source>Sending the correction to the device…</source>
        <translation>正在将校正发送到设备…</translation>
    </message>
    <message id="measure_writes_timeout">
        <source>The device has not taken the correction yet, so nothing was measured: check its connection, then press Verify again.</source>
        <translation>设备尚未接收校正，因此未进行测量：请检查设备连接，然后再按“验证”。</translation>
    </message>
    <message id="measure_retry_nodes">
        <source>Start the desktop's audio server, then press Check level to look for its outputs and inputs again.</source>
        <translation>请启动桌面的音频服务器，然后按“检查电平”重新查找其输出和输入。</translation>
    </message>
    <message id="measure_retry">
        <source>Check the output, the microphone and their connections, then try again.</source>
        <translation>请检查输出、麦克风及其连接，然后重试。</translation>
    </message>
    <message id="measure_no_overlap">
        <source>%1 shares no frequencies with the positions already measured, so it cannot be averaged with them: drop them first, or open a measurement that covers the same frequencies.</source>
        <translation>%1 与已测量的位置没有共同的频率，无法与它们平均：请先删除这些位置，或打开覆盖相同频率的测量。</translation>
    </message>
    <message id="measure_reason_sample_rate_out_of_range">
        <source>The sample rate must be between 8000 and 384000 Hz; %1 Hz was asked.</source>
        <translation>采样率必须在 8000 到 384000 Hz 之间；所请求的是 %1 Hz。</translation>
    </message>
    <message id="measure_reason_level_too_high">
        <source>The sweep's level is at most %1 dBFS RMS; %2 dBFS was asked. Choose a lower level.</source>
        <translation>扫频电平最高为 %1 dBFS RMS；所请求的是 %2 dBFS。请选择更低的电平。</translation>
    </message>
    <message id="measure_reason_level_too_low">
        <source>The sweep's level is at least -80 dBFS RMS; %1 dBFS was asked.</source>
        <translation>扫频电平最低为 -80 dBFS RMS；所请求的是 %1 dBFS。</translation>
    </message>
    <message id="measure_reason_repeats_out_of_range">
        <source>Between 1 and %1 sweeps can be averaged; %2 were asked.</source>
        <translation>可平均 1 到 %1 次扫频；所请求的是 %2 次。</translation>
    </message>
    <message id="measure_reason_frequencies_out_of_range">
        <source>The frequencies of interest must run upward from above 0 Hz to below %1 Hz at this sample rate.</source>
        <translation>关注的频率必须由低到高，在此采样率下介于 0 Hz 以上与 %1 Hz 以下。</translation>
    </message>
    <message id="measure_reason_recording_too_short">
        <source>The recording (%1 s) is shorter than the signal played (%2 s). Record for the whole signal and its latency.</source>
        <translation>录音（%1 秒）比播放的信号（%2 秒）短。请录下整个信号及其延迟。</translation>
    </message>
    <message id="measure_reason_clipped">
        <source>The input clipped (peak %1 dBFS). Lower the input's gain or the sweep's level and measure again.</source>
        <translation>输入削波（峰值 %1 dBFS）。请降低输入增益或扫频电平，然后重新测量。</translation>
    </message>
    <message id="measure_reason_silent">
        <source>Nothing arrives at the input: the recording is silent. Check that the microphone is connected, chosen as the input and not muted.</source>
        <translation>输入端没有任何信号：录音为静音。请检查麦克风已连接、已选为输入且未静音。</translation>
    </message>
    <message id="measure_reason_no_sweep_heard">
        <source>No sweep was heard in the recording. Check that the output plays to the speaker that the microphone hears, that neither is muted, and raise the volume.</source>
        <translation>录音中没有听到扫频。请检查输出是否播放到麦克风所听到的扬声器、两者均未静音，并调高音量。</translation>
    </message>
    <message id="measure_reason_samples_lost">
        <source>The recording lost samples at %1 s (silence while the sweep played). Close programs that load the computer or the USB bus, or choose a larger audio buffer, and measure again.</source>
        <translation>录音在 %1 秒处丢失了采样（扫频播放时出现静音）。请关闭占用计算机或 USB 总线的程序，或选择更大的音频缓冲区，然后重新测量。</translation>
    </message>
    <message id="measure_reason_drift_too_large">
        <source>The input's clock runs %1 ppm off the output's (at most %2 ppm can be corrected). Check that the input and output run at the same sample rate.</source>
        <translation>输入的时钟与输出相差 %1 ppm（最多可校正 %2 ppm）。请检查输入与输出以相同的采样率运行。</translation>
    </message>
    <message id="measure_reason_drift_lost_sweep">
        <source>The sweep was lost when correcting the clock drift of %1 ppm. Measure again.</source>
        <translation>校正 %1 ppm 的时钟漂移时丢失了扫频。请重新测量。</translation>
    </message>
    <message id="measure_reason_tail_missing">
        <source>The recording does not hold every sweep and its tail (latency %1 s). Record longer.</source>
        <translation>录音未包含每次扫频及其尾音（延迟 %1 秒）。请录制更长时间。</translation>
    </message>
    <message id="measure_reason_too_quiet">
        <source>The measurement is too quiet: its signal-to-noise ratio over 100 Hz-10 kHz is %1 dB, %2 dB are needed. Raise the volume or the sweep's level, bring the microphone closer or quiet the room.</source>
        <translation>测量声音太小：100 Hz-10 kHz 内的信噪比为 %1 dB，需要 %2 dB。请调高音量或扫频电平、将麦克风移近，或让房间更安静。</translation>
    </message>
    <message id="measure_reason_skipped">
        <source>The recording skipped at %1 s (samples lost or repeated while the sweep played). Close programs that load the computer or the USB bus, or choose a larger audio buffer, and measure again.</source>
        <translation>录音在 %1 秒处跳变（扫频播放时采样丢失或重复）。请关闭占用计算机或 USB 总线的程序，或选择更大的音频缓冲区，然后重新测量。</translation>
    </message>
    <message id="measure_reason_calibration_too_large">
        <source>%1: the file is larger than a calibration file can be (1 MiB).</source>
        <translation>%1：文件超过校准文件的上限（1 MiB）。</translation>
    </message>
    <message id="measure_reason_calibration_not_text">
        <source>%1: the file is not text. Choose the microphone's calibration file.</source>
        <translation>%1：该文件不是文本。请选择麦克风的校准文件。</translation>
    </message>
    <message id="measure_reason_calibration_empty">
        <source>%1: the file holds no frequency and level. Choose the microphone's calibration file.</source>
        <translation>%1：文件中没有频率和电平。请选择麦克风的校准文件。</translation>
    </message>
    <message id="measure_reason_calibration_bad_row">
        <source>%1: expected a frequency and a level in dB (and perhaps a phase). The file is damaged.</source>
        <translation>%1：此处应为频率和以 dB 表示的电平（可能还有相位）。文件已损坏。</translation>
    </message>
    <message id="measure_reason_calibration_bad_value">
        <source>%1: a frequency or level out of range. The file is damaged.</source>
        <translation>%1：频率或电平超出范围。文件已损坏。</translation>
    </message>
    <message id="measure_reason_calibration_not_increasing">
        <source>%1: the frequency is not above the one before. The file is damaged.</source>
        <translation>%1：频率不高于上一行。文件已损坏。</translation>
    </message>
    <message id="measure_reason_calibration_column_count">
        <source>%1: another number of columns than the rows before. The file is damaged.</source>
        <translation>%1：列数与前面的行不同。文件已损坏。</translation>
    </message>
    <message id="measure_reason_calibration_cannot_open">
        <source>%1: the calibration file cannot be opened. Check its name and that it can be read.</source>
        <translation>%1：无法打开校准文件。请检查文件名以及文件是否可读。</translation>
    </message>
    <message id="measure_reason_calibration_unreadable">
        <source>%1: the calibration file cannot be read.</source>
        <translation>%1：无法读取校准文件。</translation>
    </message>
    <message id="measure_reason_file_not_regular">
        <source>%1 is not a regular file: it is a folder, a pipe or a device.</source>
        <translation>%1 不是普通文件：它是文件夹、管道或设备。</translation>
    </message>
    <message id="measure_reason_file_denied">
        <source>There is no permission to write %1.</source>
        <translation>没有写入 %1 的权限。</translation>
    </message>
    <message id="measure_reason_file_write_failed">
        <source>%1 could not be written (is the disk full?).</source>
        <translation>无法写入 %1（磁盘是否已满？）。</translation>
    </message>
    <message id="measure_reason_no_audio_server">
        <source>Measuring needs the PipeWire audio server; none answers on this desktop</source>
        <translation>测量需要 PipeWire 音频服务器；此桌面上没有服务器响应</translation>
    </message>
    <message id="measure_reason_server_stopped_answering">
        <source>The PipeWire audio server stopped answering</source>
        <translation>PipeWire 音频服务器停止了响应</translation>
    </message>
    <message id="measure_reason_server_went_away">
        <source>The PipeWire audio server went away: %1</source>
        <translation>PipeWire 音频服务器已断开：%1</translation>
    </message>
    <message id="measure_reason_cancelled">
        <source>The measurement was cancelled</source>
        <translation>测量已取消</translation>
    </message>
    <message id="measure_reason_no_such_output">
        <source>The audio server has no output &quot;%1&quot;</source>
        <translation>音频服务器没有输出“%1”</translation>
    </message>
    <message id="measure_reason_no_such_input">
        <source>The audio server has no input &quot;%1&quot;</source>
        <translation>音频服务器没有输入“%1”</translation>
    </message>
    <message id="measure_reason_stream_refused">
        <source>The audio server refused a stream for &quot;%1&quot;</source>
        <translation>音频服务器拒绝为“%1”创建音频流</translation>
    </message>
    <message id="measure_reason_link_refused">
        <source>The audio server refused to link a stream to &quot;%1&quot;</source>
        <translation>音频服务器拒绝将音频流连接到“%1”</translation>
    </message>
    <message id="measure_reason_output_failed">
        <source>The output &quot;%1&quot; failed: %2</source>
        <translation>输出“%1”出错：%2</translation>
    </message>
    <message id="measure_reason_input_failed">
        <source>The input &quot;%1&quot; failed: %2</source>
        <translation>输入“%1”出错：%2</translation>
    </message>
    <message id="measure_reason_output_silent">
        <source>The output &quot;%1&quot; did not play within %2 s (is it linked to a running device?)</source>
        <translation>输出“%1”在 %2 秒内没有播放（它是否连接到正在运行的设备？）</translation>
    </message>
    <message id="measure_reason_input_silent">
        <source>The input &quot;%1&quot; did not record within %2 s (is it linked to a running device?)</source>
        <translation>输入“%1”在 %2 秒内没有录音（它是否连接到正在运行的设备？）</translation>
    </message>
    <message id="measure_reason_sound_stopped">
        <source>The sound stopped: no audio came from the input &quot;%1&quot; for %2 s</source>
        <translation>声音中断：输入“%1”在 %2 秒内没有传来音频</translation>
    </message>
    <message id="measure_reason_simulator_sink_refused">
        <source>The audio server refused the simulator's sink</source>
        <translation>音频服务器拒绝了模拟器的输出设备</translation>
    </message>
    <message id="measure_reason_simulator_source_refused">
        <source>The audio server refused the simulator's source</source>
        <translation>音频服务器拒绝了模拟器的输入设备</translation>
    </message>
    <message id="measure_reason_module_not_found">
        <source>The audio module %1 could not be loaded (not found).</source>
        <translation>无法加载音频模块 %1（未找到）。</translation>
    </message>
    <message id="measure_reason_module_not_loaded">
        <source>The audio module %1 could not be loaded: %2</source>
        <translation>无法加载音频模块 %1：%2</translation>
    </message>
    <message id="measure_reason_module_no_entry_point">
        <source>The audio module %1 has no entry point %2.</source>
        <translation>音频模块 %1 没有入口点 %2。</translation>
    </message>
    <message id="measure_reason_unexpected">
        <source>Unexpected error: %1</source>
        <translation>意外错误：%1</translation>
    </message>
    <message id="measure_reason_file_line">
        <source>%1, line %2</source>
        <translation>%1，第 %2 行</translation>
    </message>
    <message id="measure_reason_no_default_output">
        <source>The audio server has no default output</source>
        <translation>音频服务器没有默认输出</translation>
    </message>
    <message id="measure_reason_no_default_input">
        <source>The audio server has no default input</source>
        <translation>音频服务器没有默认输入</translation>
    </message>
    <message id="measure_reason_other_outputs">
        <source>%1; its outputs are: %2</source>
        <translation>%1；可用的输出有：%2</translation>
    </message>
    <message id="measure_reason_other_inputs">
        <source>%1; its inputs are: %2</source>
        <translation>%1；可用的输入有：%2</translation>
    </message>
    <message id="measure_reason_no_other_outputs">
        <source>%1 and no other output</source>
        <translation>%1，也没有其他输出</translation>
    </message>
    <message id="measure_reason_no_other_inputs">
        <source>%1 and no other input</source>
        <translation>%1，也没有其他输入</translation>
    </message>
</context>
</TS>
