#pragma once

#include <array>
#include <string_view>

namespace z83 {

// The message channels from the host to the UI module, in the order they are created.
enum class UiChannel {
    EqBypassed,
    EqPoints,
    Presets,
    Volume,
    Drcdre,
    Compressor,
    Limiter,
    DeviceStatus,
    ConnectErrorStatus,
    ExportTxt,
    ImportTxt,
    // The Edit menu's items; the panel answers with the method "edit/state".
    EditUndo,
    EditRedo,
    EditAB,
    // A preset chosen in the host's Presets menu, as an integer; the panel switches to it as its own
    // selector does, so waiting edits go out first.
    MenuPreset,
    // What the link is doing, as a record (LinkStatusRecord), whenever that changes.
    LinkStatus,
};

inline constexpr std::array<std::string_view, 16> kUiChannelNames{
    "com.tarn.dsp.update.bypassed",
    "com.tarn.dsp.update.eqpoints",
    "com.tarn.dsp.update.presets",
    "com.tarn.dsp.update.volume",
    "com.tarn.dsp.update.drcdre",
    "com.tarn.dsp.update.compressor",
    "com.tarn.dsp.update.limiter",
    "com.tarn.dsp.update.device_status",
    "com.tarn.dsp.update_connect_status",
    "com.tarn.dsp.export_txt",
    "com.tarn.dsp.import_txt",
    "com.tarn.dsp.edit_undo",
    "com.tarn.dsp.edit_redo",
    "com.tarn.dsp.edit_ab",
    "com.tarn.dsp.menu_preset",
    "com.tarn.dsp.update.link_status",
};

inline constexpr std::string_view channelName(UiChannel channel) {
    return kUiChannelNames[static_cast<std::size_t>(channel)];
}

// The method channel, both directions.
inline constexpr const char* kMethodChannelName = "dsp/channel";

}  // namespace z83
