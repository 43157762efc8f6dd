#pragma once

// What the Z83 is, counted the same way everywhere: the host and the panel, z83ctl and the simulator all
// take these numbers from here. scripts/check-facts fails on a second definition elsewhere.
namespace z83::device {

// The equaliser's bands, numbered 0-30 on the wire and 1-31 on screen.
inline constexpr int kBandCount = 31;

// Filter types a band can hold (0 peaking, 1 low shelf, 2 high shelf; the device keeps 0-7).
inline constexpr int kFilterTypeCount = 8;

// Presets 0-6 are built in, 7-16 ("Custom1"-"Custom10") are the user's and can be saved, 17 is OFF.
inline constexpr int kPresetCount = 18;
inline constexpr int kFirstUserPreset = 7;
inline constexpr int kLastUserPreset = 16;
inline constexpr int kUserPresetCount = kLastUserPreset - kFirstUserPreset + 1;
inline constexpr int kOffPreset = 17;

// The volume register in 0.5 dB steps: 0 is -120 dB, this is 0 dB.
inline constexpr int kMaxVolumeValue = 240;

}  // namespace z83::device
