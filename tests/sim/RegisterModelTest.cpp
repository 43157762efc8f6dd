/*
 * Exercises the register model directly, with no terminal or frames between. The RegisterModel
 * tests each build a fresh model, change it through its write, select and save calls, then read it
 * back through getters or the two download blocks. Band writes take the byte form that bandPayload
 * builds, and the preset functions supply the sounds to compare with.
 */
#include <gtest/gtest.h>

#include "sim/Presets.h"
#include "sim/RegisterModel.h"

namespace {

using z83::sim::RegisterModel;

// Packs the six fields as 16-bit values, low byte first, 12 bytes in all: a freq of 0x0123 becomes
// 0x23, 0x01.
std::vector<std::uint8_t> bandPayload(int index, int type, int freq, int gain, int q, int s) {
    std::vector<std::uint8_t> payload;
    for (int field : {index, type, freq, gain, q, s}) {
        payload.push_back(static_cast<std::uint8_t>(field & 0xFF));
        payload.push_back(static_cast<std::uint8_t>((field >> 8) & 0xFF));
    }
    return payload;
}

TEST(SimulatorPresets, BuiltInSoundsAreDistinctShapedCurvesAndTheRestStartFlat) {
    const auto flat = z83::sim::flatSound();
    for (int p = 0; p < z83::sim::kBuiltInPresetCount; ++p) {
        const auto sound = z83::sim::builtInSound(p);
        EXPECT_NE(sound.bands, flat.bands) << "preset " << p;
        for (const auto& band : sound.bands)
            EXPECT_LE(band.gain, 180);
        // Comparing with the lower presets alone still covers each pair once.
        for (int other = 0; other < p; ++other)
            EXPECT_NE(sound, z83::sim::builtInSound(other));
    }
    const RegisterModel model;
    for (int p = z83::sim::kFirstUserPreset; p <= z83::sim::kOffPreset; ++p)
        EXPECT_EQ(model.preset(p), flat);
}

TEST(SimulatorPresets, FlatBandsSitAtTheirDefaultFrequencies) {
    const auto flat = z83::sim::flatSound();
    EXPECT_EQ(flat.bands[0], (z83::sim::Band{0, 1, 120, 16, 10}));
    EXPECT_EQ(flat.bands[17], (z83::sim::Band{0, 204, 120, 16, 10}));
    EXPECT_EQ(flat.bands[30], (z83::sim::Band{0, 360, 120, 16, 10}));
}

TEST(RegisterModel, SavingKeepsTheCurrentSoundInAUserPresetOnly) {
    RegisterModel model;
    ASSERT_TRUE(model.writeBand(bandPayload(5, 1, 200, 150, 20, 12)));
    model.writePass(1);
    ASSERT_TRUE(model.writeExtension(8, 33));
    // A copy, so the preset switches below cannot change it.
    const auto edited = model.sound();

    EXPECT_TRUE(model.savePreset(9));
    EXPECT_FALSE(model.savePreset(3)) << "built-in presets are read-only";
    EXPECT_FALSE(model.savePreset(17));

    ASSERT_TRUE(model.selectPreset(2));
    EXPECT_EQ(model.sound(), z83::sim::builtInSound(2));
    EXPECT_EQ(model.activePreset(), 2);
    ASSERT_TRUE(model.selectPreset(9));
    EXPECT_EQ(model.sound(), edited);
    // Loading 3 after the refused save shows that the refusal left the built-in sound alone.
    ASSERT_TRUE(model.selectPreset(3));
    EXPECT_EQ(model.sound(), z83::sim::builtInSound(3));
    // A refused selection must leave the active preset as it was, here 3.
    EXPECT_FALSE(model.selectPreset(18));
    EXPECT_EQ(model.activePreset(), 3);
}

TEST(RegisterModel, VolumeBelongsToTheDeviceNotToAPreset) {
    RegisterModel model;
    ASSERT_TRUE(model.writeExtension(0, 123));
    ASSERT_TRUE(model.selectPreset(5));
    EXPECT_EQ(model.extensionRegister(0), 123);
}

TEST(RegisterModel, RefusesAddressesTheDeviceDoesNotHave) {
    RegisterModel model;
    const auto before = model.sound();
    // Bands run from 0 to 30, so 31 is the first index past the end.
    EXPECT_FALSE(model.writeBand(bandPayload(31, 0, 1, 1, 1, 1)));
    // Two bytes hold only the index, so the payload is too short to be a band.
    EXPECT_FALSE(model.writeBand({0x01, 0x00}));
    EXPECT_FALSE(model.writeExtension(13, 1));
    EXPECT_EQ(model.sound(), before);
}

TEST(RegisterModel, BlocksFollowTheDownloadLayouts) {
    RegisterModel model;
    ASSERT_TRUE(model.writeBand(bandPayload(2, 2, 0x0123, 0x45, 0x10, 0x0A)));
    model.writePass(1);
    ASSERT_TRUE(model.writeExtension(0, 240));
    ASSERT_TRUE(model.writeExtension(12, 0x0234));

    const auto eq = model.eqBlock();
    // Four leading bytes, then 31 bands of 10 bytes: 314. The pass value sits in bytes 2 and 3,
    // low byte first.
    ASSERT_EQ(eq.size(), 4u + 31u * 10u);
    EXPECT_EQ(eq[2], 0x01);
    EXPECT_EQ(eq[3], 0x00);
    // Band 2 starts at byte 24. Its index is not stored, since the position gives it; the ten
    // bytes are the other five fields.
    const std::size_t band2 = 4 + 2 * 10;
    EXPECT_EQ(std::vector<std::uint8_t>(eq.begin() + band2, eq.begin() + band2 + 10),
              (std::vector<std::uint8_t>{0x02, 0x00, 0x23, 0x01, 0x45, 0x00, 0x10, 0x00, 0x0A, 0x00}));

    const auto extension = model.extensionBlock();
    // Thirteen registers of two bytes each, so register 12 starts at byte 24 and 0x0234 reads
    // 0x34, 0x02.
    ASSERT_EQ(extension.size(), 26u);
    EXPECT_EQ(extension[0], 240);
    EXPECT_EQ(extension[24], 0x34);
    EXPECT_EQ(extension[25], 0x02);
}

}  // namespace
