/*
 * Checks the panel's text catalogue: what the getters return in English and Simplified Chinese,
 * what a locale without a table gets, how locale tags turn into table names, and that Qt's own
 * dialogs change language with the panel. S::load() picks the table for a locale, returns the
 * catalogue and leaves it as the current one, which S::of() hands out. This state outlives a test,
 * so each test loads the locale whose texts it reads. One list of expected texts serves both
 * languages and the fallback, whose defaults are the English texts.
 */
#include "ui/generated/intl/S.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace dsp_panel {
namespace {

// One text in both languages. Nothing depends on the order of the rows. Texts are compared whole,
// with placeholders such as %1 still in them, since the getters take no arguments and fill nothing
// in.
struct MessageRow {
    // Only names the row in a failure's message; the getter decides what is read, so the two have
    // to be kept in step by hand.
    const char* key;
    // A pointer to a const member function, so one loop can call all the getters, and a renamed or
    // dropped getter stops the build instead of failing at run time.
    QString (S::*getter)() const;
    // Serves twice: as the text of the English table and as the default for a locale without a
    // table, so new wording has to go into both.
    const char* english;
    // UTF-8 bytes, to be decoded with fromUtf8; Latin-1 decoding would turn each Chinese character
    // into several wrong ones.
    const char* chinese;
};

// The comparison is exact, down to case: edit_volume reads "Volume" and volume reads "volume",
// though their Chinese is the same. A long text split over several literals is joined without a
// space, so a space between words has to stand inside one of the pieces.
static const MessageRow kMessages[] = {
    {"apply", &S::apply, "Apply", "应用"},
    {"cancel", &S::cancel, "Cancel", "取消"},
    {"classical", &S::classical, "Classical", "古典"},
    {"comp_attack", &S::comp_attack, "Comp Attack", "压缩器启动时间"},
    {"comp_ratio", &S::comp_ratio, "Comp Ratio", "压缩器比例"},
    {"comp_release", &S::comp_release, "Comp Release", "压缩器恢复时间"},
    {"comp_thr", &S::comp_thr, "Comp THR", "压缩器启动电平"},
    {"confirm", &S::confirm, "Confirm", "确认"},
    {"custom", &S::custom, "Custom", "自定义"},
    {"dance", &S::dance, "Dance", "舞曲"},
    {"drc_attack", &S::drc_attack, "DRCDRE Attack", "DRCDRE启动时间"},
    {"drc_depth", &S::drc_depth, "DRCDRE Depth", "DRCDRE深度"},
    {"drc_ratio", &S::drc_ratio, "DRCDRE Ratio", "DRCDRE比例"},
    {"drc_release", &S::drc_release, "DRCDRE Release", "DRCDRE恢复时间"},
    {"drc_thr", &S::drc_thr, "DRCDRE THR", "DRCDRE启动电平"},
    {"edit_ab", &S::edit_ab, "A/B", "A/B 对比"},
    {"edit_ab_in_use", &S::edit_ab_in_use, "A/B (%1 in use)", "A/B 对比（当前 %1）"},
    {"edit_ab_switch", &S::edit_ab_switch, "A/B switch", "A/B 切换"},
    {"edit_band", &S::edit_band, "Band %1", "频段 %1"},
    {"edit_band_freq", &S::edit_band_freq, "Band %1 frequency", "频段 %1 频率"},
    {"edit_band_gain", &S::edit_band_gain, "Band %1 gain", "频段 %1 增益"},
    {"edit_band_gain_freq", &S::edit_band_gain_freq, "Band %1 gain and frequency", "频段 %1 增益和频率"},
    {"edit_band_q", &S::edit_band_q, "Band %1 Q", "频段 %1 Q值"},
    {"edit_band_type", &S::edit_band_type, "Band %1 type", "频段 %1 类型"},
    {"edit_compressor_reset", &S::edit_compressor_reset, "Comp reset", "压缩器重置"},
    {"edit_drcdre_reset", &S::edit_drcdre_reset, "DRCDRE reset", "DRCDRE重置"},
    {"edit_import", &S::edit_import, "Import", "导入"},
    {"edit_limiter_reset", &S::edit_limiter_reset, "Limiter reset", "限幅器重置"},
    {"edit_redo", &S::edit_redo, "Redo", "重做"},
    {"edit_redo_step", &S::edit_redo_step, "Redo %1", "重做%1"},
    {"edit_sound", &S::edit_sound, "Sound", "音效"},
    {"edit_undo", &S::edit_undo, "Undo", "撤销"},
    {"edit_undo_step", &S::edit_undo_step, "Undo %1", "撤销%1"},
    {"edit_volume", &S::edit_volume, "Volume", "音量"},
    {"eq_settings_filter", &S::eq_settings_filter, "Equaliser settings", "均衡器设置"},
    {"export_eq", &S::export_eq, "EQ Export", "导出 EQ"},
    {"export_fail", &S::export_fail, "Export fail", "导出失败"},
    {"export_success", &S::export_success, "Export successful", "导出成功"},
    {"export_success_to", &S::export_success_to, "Exported to", "已导出到"},
    {"import_eq", &S::import_eq, "EQ Import", "导入 EQ"},
    {"import_file_error", &S::import_file_error, "Import fail", "导入失败"},
    {"import_file_success", &S::import_file_success, "Import successful", "导入成功"},
    {"import_preview_device_curve", &S::import_preview_device_curve, "Device (snapped)", "设备（对齐后）"},
    {"import_preview_difference", &S::import_preview_difference, "Largest difference from 20 Hz to 20 kHz: %1 dB",
     "20 Hz 至 20 kHz 内最大差值：%1 dB"},
    {"import_preview_file_curve", &S::import_preview_file_curve, "File (exact)", "文件（精确值）"},
    {"import_preview_filters", &S::import_preview_filters,
     "Filters: %1, into bands 1 to %1; the other bands are set to 0 dB",
     "滤波器：%1 个，写入第 1 至 %1 段；其余各段置为 0 dB"},
    {"import_preview_no_preamp", &S::import_preview_no_preamp, "The file has no preamp; the volume stays at %1 dB",
     "文件中没有前级增益，音量保持 %1 dB"},
    {"import_preview_preamp", &S::import_preview_preamp,
     "Set the volume for the headroom the bands need (%1 dB; the file says %2 dB): %3 dB → %4 dB",
     "按各频段所需的余量设置音量（需要 %1 dB，文件标明 %2 dB）：%3 dB → %4 dB"},
    {"import_preview_skipped", &S::import_preview_skipped, "Skipped lines: %1", "跳过的行：%1"},
    {"import_preview_title", &S::import_preview_title, "Import parametric EQ", "导入参数 EQ"},
    {"import_txt_bad_line", &S::import_txt_bad_line, "Line %1 is not a complete Preamp or Filter line.",
     "第 %1 行不是完整的 Preamp 或 Filter 行。"},
    {"import_txt_bad_number", &S::import_txt_bad_number, "Line %1: a number cannot be read.",
     "第 %1 行：无法读取数字。"},
    {"import_txt_bad_value", &S::import_txt_bad_value, "Line %1: a value is out of range.", "第 %1 行：数值超出范围。"},
    {"import_txt_no_filters", &S::import_txt_no_filters, "The file has no active filter.", "文件中没有启用的滤波器。"},
    {"import_txt_not_text", &S::import_txt_not_text, "The file is not UTF-8 or UTF-16 text.",
     "文件不是 UTF-8 或 UTF-16 文本。"},
    {"import_txt_too_many_filters", &S::import_txt_too_many_filters,
     "The file has %1 active filters; the device has 31 bands.", "文件中有 %1 个启用的滤波器，设备只有 31 段。"},
    {"import_txt_unsupported_filter", &S::import_txt_unsupported_filter,
     "Line %1: the filter type %2 is not supported (only PK, LS and HS).",
     "第 %1 行：不支持滤波器类型 %2（仅支持 PK、LS 和 HS）。"},
    {"info_reset_eq", &S::info_reset_eq, "Reset all 31 bands to flat? Ctrl+Z brings them back.",
     "将全部 31 个频段重置为平直？按 Ctrl+Z 可恢复。"},
    {"jazz", &S::jazz, "Jazz", "爵士"},
    {"limiter_attack", &S::limiter_attack, "Limiter Attack", "限幅器启动时间"},
    {"limiter_release", &S::limiter_release, "Limiter Release", "限幅器恢复时间"},
    {"limiter_thr", &S::limiter_thr, "Limiter THR", "限幅器启动电平"},
    {"off", &S::off, "OFF", "关闭"},
    {"menu_file", &S::menu_file, "File", "文件"},
    {"menu_presets", &S::menu_presets, "Presets", "预设"},
    {"menu_language", &S::menu_language, "Language", "语言"},
    {"menu_export", &S::menu_export, "Export settings to a file…", "导出设置到文件…"},
    {"menu_import", &S::menu_import, "Import settings or EQ file…", "导入设置或 EQ 文件…"},
    {"menu_quit", &S::menu_quit, "Quit", "退出"},
    {"menu_follow_system", &S::menu_follow_system, "Follow system", "跟随系统"},
    {"menu_edit", &S::menu_edit, "Edit", "编辑"},
    {"menu_help", &S::menu_help, "Help", "帮助"},
    {"menu_about", &S::menu_about, "About Tarn DSP", "关于 Tarn DSP"},
    {"title_simulator", &S::title_simulator, "simulator", "模拟器"},
    {"title_device_on_port", &S::title_device_on_port, "Z83 on %1", "Z83（%1）"},
    {"retry", &S::retry, "Retry", "重试"},
    {"bypass_hint", &S::bypass_hint, "Band edits have no effect while EQ Bypass is on",
     "EQ 直通开启时，频段编辑不生效"},
    {"device_not_found_help", &S::device_not_found_help,
     "The panel looked for the Z83 on the USB serial ports (/dev/ttyUSB*, /dev/ttyACM*) and found none. Check that the "
     "USB cable is plugged in and the device is switched on, and that your user is in the serial-port group "
     "(\"dialout\" on Debian and Ubuntu, \"uucp\" on Arch).",
     "面板在 USB 串口（/dev/ttyUSB*、/dev/ttyACM*）上没有找到 Z83。请检查 USB "
     "线是否连接、设备是否开机，以及当前用户是否在串口用户组中（Debian 和 Ubuntu 为 \"dialout\"，Arch 为 \"uucp\"）。"},
    {"import_reason_unreadable", &S::import_reason_unreadable,
     "The file cannot be read. Check that it exists and that you may read it.",
     "无法读取该文件。请确认文件存在且有读取权限。"},
    {"import_reason_too_large", &S::import_reason_too_large, "The file is larger than a settings file can be (1 MB).",
     "该文件超过设置文件的大小上限（1 MB）。"},
    {"import_reason_not_xml", &S::import_reason_not_xml, "The file is not XML.", "该文件不是 XML 文件。"},
    {"import_reason_not_ours", &S::import_reason_not_ours, "The file is XML but not a settings file of this program.",
     "该文件是 XML，但不是本程序的设置文件。"},
    {"import_reason_drop", &S::import_reason_drop, "Drop a single .xml, .txt or .csv file.",
     "请拖入单个 .xml、.txt 或 .csv 文件。"},
    {"import_reason_kind", &S::import_reason_kind, "Only .xml, .txt and .csv files can be imported.",
     "只能导入 .xml、.txt 和 .csv 文件。"},
    {"export_dialog_title", &S::export_dialog_title, "Export settings", "导出设置"},
    {"import_dialog_title", &S::import_dialog_title, "Import settings or EQ file", "导入设置或 EQ 文件"},
    {"all_supported_filter", &S::all_supported_filter, "All supported files", "所有支持的文件"},
    {"all_files_filter", &S::all_files_filter, "All files", "所有文件"},
    {"menu_shortcuts", &S::menu_shortcuts, "Keyboard shortcuts", "键盘快捷键"},
    {"close", &S::close, "Close", "关闭"},
    {"tip_connect", &S::tip_connect, "Connect to the device, or disconnect from it", "连接或断开设备"},
    {"tip_preset_selector", &S::tip_preset_selector, "Switch the device to a preset", "切换设备的预设"},
    {"tip_save_menu", &S::tip_save_menu, "Save the current settings to a user preset", "将当前设置保存到用户预设"},
    {"tip_reset_panel", &S::tip_reset_panel, "Reset this panel to its start values", "将此面板恢复为初始值"},
    {"tip_type_peaking", &S::tip_type_peaking, "Peaking filter (P)", "峰值滤波器（P）"},
    {"tip_type_low_shelf", &S::tip_type_low_shelf, "Low shelf filter (LS)", "低架滤波器（LS）"},
    {"tip_type_high_shelf", &S::tip_type_high_shelf, "High shelf filter (HS)", "高架滤波器（HS）"},
    {"parametric_text_filter", &S::parametric_text_filter, "Parametric EQ text", "参数 EQ 文本"},
    {"pop", &S::pop, "Pop", "流行"},
    {"rock", &S::rock, "Rock", "摇滚"},
    {"save_eq_to_device", &S::save_eq_to_device, "EQ Save", "保存 EQ"},
    {"save_file_tips", &S::save_file_tips, "The file format must be xml", "文件格式必须为xml"},
    {"select_eq", &S::select_eq, "EQ Select", "选择 EQ"},
    {"title_band", &S::title_band, "31 Band EQ", "31 段EQ"},
    {"title_connect", &S::title_connect, "Connect", "联机"},
    {"title_connectd", &S::title_connectd, "Connected", "已联机"},
    {"title_contacting", &S::title_contacting, "Connecting...", "联机中..."},
    {"title_device_not_found", &S::title_device_not_found, "Device not found!", "未找到设备!"},
    {"title_disconnecting", &S::title_disconnecting, "Disconnecting...", "断开连接..."},
    {"title_eq_bypass", &S::title_eq_bypass, "EQ Bypass", "EQ 直通"},
    {"title_bypassed", &S::title_bypassed, "Bypassed", "已直通"},
    {"title_eq_reset", &S::title_eq_reset, "EQ Reset", "EQ重置"},
    {"title_freq", &S::title_freq, "Freq", "频率"},
    {"title_gain", &S::title_gain, "Gain", "增益"},
    {"title_q", &S::title_q, "Q", "Q值"},
    {"title_type", &S::title_type, "Type", "类型"},
    {"volume", &S::volume, "volume", "音量"},
};

// The tags used here are plain ASCII, so Latin-1 decoding is enough. They come with either
// separator, as in zh_CN and zh-Hans-CN.
AppLocale locale(const char* tag) {
    return AppLocale::fromTag(QString::fromLatin1(tag));
}

TEST(CatalogueTest, EveryKeyReadsInEnglishAndSimplifiedChinese) {
    // Keeps a row from vanishing unnoticed; a new row means raising the count too. It counts only
    // this list, so a getter without a row here goes unchecked by it.
    ASSERT_EQ(std::size(kMessages), 117u);
    // The number beside each tag picks the column to compare with: 0 is English, 1 is Chinese.
    for (const auto& [tag, column] : {std::pair{"en", 0}, std::pair{"zh_CN", 1}}) {
        const S& s = S::load(locale(tag));
        // Matters most for English: without its table the defaults give the same texts, and the
        // comparisons below would still pass.
        ASSERT_TRUE(s.hasTable()) << tag;
        for (const MessageRow& row : kMessages) {
            // The inner parentheses are required, as a call binds more tightly than .*. EXPECT
            // goes on after a mismatch, so one run names every wrong text by tag and key.
            EXPECT_EQ((s.*row.getter)(), QString::fromUtf8(column == 0 ? row.english : row.chinese))
                << tag << " " << row.key;
        }
    }
}

// Qt's own dialogs follow the panel's language: the file dialog's labels come from Qt's table.
TEST(CatalogueTest, QtsOwnDialogsSpeakTheLanguageOfThePanel) {
    // translate() asks the translators installed at the time of the call, so each call of the
    // lambda shows the effect of the load just before it. When none of them knows the text, Qt
    // returns the source text itself.
    const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:").toStdString(); };
    S::load(AppLocale::fromTag(QStringLiteral("zh-CN")));
    EXPECT_EQ(lookIn(), "查找范围：");
    S::load(AppLocale::fromTag(QStringLiteral("en")));
    // Shows that the Chinese table no longer answers. It does not show that an English one is
    // installed, as the source text reads the same.
    EXPECT_EQ(lookIn(), "Look in:");
    // Loading Chinese a second time shows that switching away did not use its translation up.
    S::load(AppLocale::fromTag(QStringLiteral("zh-CN")));
    EXPECT_EQ(lookIn(), "查找范围：") << "switched back";
    // Leaves English behind, so that Qt's texts do not stay Chinese for whatever runs later in the
    // same process.
    S::load(AppLocale::fromTag(QStringLiteral("en")));
}

TEST(CatalogueTest, LocaleWithoutTableShowsEnglishDefaults) {
    // A missing table is not an error: the catalogue still loads, and name() keeps the locale
    // asked for, written with an underscore, rather than the English it falls back to.
    const S& s = S::load(locale("fr-FR"));
    EXPECT_FALSE(s.hasTable());
    EXPECT_EQ(s.name(), QStringLiteral("fr_FR"));
    for (const MessageRow& row : kMessages)
        EXPECT_EQ((s.*row.getter)(), QString::fromUtf8(row.english)) << row.key;
}

TEST(CatalogueTest, TableNameIsCanonicalLanguageAndCountry) {
    // The script Hans is dropped, letter case and separator are made uniform, a tag without a
    // country stays without one, and iw, the former code for Hebrew, becomes he.
    const struct {
        const char* tag;
        const char* name;
    } cases[] = {
        {"zh-Hans-CN", "zh_CN"}, {"ZH_cn", "zh_CN"}, {"en", "en"}, {"en-US", "en_US"}, {"iw-IL", "he_IL"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S::localeName(locale(c.tag)), QString::fromLatin1(c.name)) << c.tag;
    EXPECT_TRUE(S::load(locale("zh-Hans-CN")).hasTable());
    // of() takes no locale and gives the catalogue loaded last, so this check depends on the load
    // just above it.
    EXPECT_EQ(S::of().title_connect(), QStringLiteral("联机"));
}

TEST(CatalogueTest, BypassTitleReadsInEachLanguage) {
    // Each text is read in the same expression as its load, before the next load changes the
    // current catalogue.
    EXPECT_EQ(S::load(locale("zh_CN")).title_eq_bypass(), QStringLiteral("EQ 直通"));
    EXPECT_EQ(S::load(locale("en")).title_eq_bypass(), QStringLiteral("EQ Bypass"));
}

}  // namespace
}  // namespace dsp_panel
