/*
 * Checks the marker on disk that records a restore in progress: which file, which presets were
 * chosen and which are already written. Saving replaces the previous marker, and taking it reads
 * and removes it in one go, so an unfinished restore is told once. Each test works in a temporary
 * folder of its own.
 */
#include "backup/RestoreMarker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace dsp_panel::device_backup {
namespace {

class RestoreMarkerTest : public ::testing::Test {
protected:
    // Clears leftovers of an earlier run under the same name and does not create the folder, so
    // the first save has to.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("z83-marker-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string data() const { return (folder_ / "Tarn" / "Tarn_DSP").string(); }
    std::filesystem::path folder_;
};

const RestoreMarker kHalfway{"device backup.xml", "2026-12-16T05:48:17Z", 3, {7, 9, 16}, {7}};

TEST_F(RestoreMarkerTest, ALeftMarkerIsReadOnceAndSaysWhatWasLeftToWrite) {
    ASSERT_EQ(saveRestoreMarker(data(), {"device backup.xml", "2026-12-16T05:48:17Z", 3, {7, 9, 16}, {}}), std::nullopt)
        << "the data folder is made when missing";
    ASSERT_EQ(saveRestoreMarker(data(), kHalfway), std::nullopt) << "brought up to date in place";
    EXPECT_EQ(takeRestoreMarker(data()), kHalfway);
    // Chosen less written: 7, 9 and 16 without 7.
    EXPECT_EQ(presetsLeft(kHalfway), (std::vector<int>{9, 16}));
    EXPECT_EQ(takeRestoreMarker(data()), std::nullopt) << "told once";
    EXPECT_FALSE(std::filesystem::exists(restoreMarkerPath(data())));
}

TEST_F(RestoreMarkerTest, ARestoreThatEndedLeavesNoMarker) {
    ASSERT_EQ(saveRestoreMarker(data(), kHalfway), std::nullopt);
    removeRestoreMarker(data());
    EXPECT_EQ(takeRestoreMarker(data()), std::nullopt);
}

// A marker that cannot be read still says that a restore did not finish, and is removed.
TEST_F(RestoreMarkerTest, ADamagedMarkerIsToldWithoutDetailsAndRemoved) {
    const std::string good = writeRestoreMarker(kHalfway);
    // Each text is the good marker with one thing spoiled, apart from the empty one. Preset 3
    // exists but is not a user slot; 18 is one past the last slot, 17.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"another first line", "Tarn_DSP restore 2\n" + good.substr(good.find('\n') + 1)},
        {"a line missing", good.substr(0, good.rfind("written="))},
        {"a line twice", good + "preset=4\n"},
        {"not a preset", std::string(good).replace(good.find("chosen=7"), 8, "chosen=x")},
        {"not a user preset", std::string(good).replace(good.find("chosen=7"), 8, "chosen=3")},
        {"a preset beyond the device's", std::string(good).replace(good.find("preset=3"), 8, "preset=18")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readRestoreMarker(c.text), std::nullopt);
        std::filesystem::create_directories(data());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the marker is taken.
        std::ofstream(restoreMarkerPath(data())) << c.text;
        // An empty marker, unlike nullopt, still says that one was there.
        EXPECT_EQ(takeRestoreMarker(data()), RestoreMarker{});
        EXPECT_FALSE(std::filesystem::exists(restoreMarkerPath(data())));
    }
    EXPECT_EQ(readRestoreMarker(good), kHalfway) << "the good one reads";
}

}  // namespace
}  // namespace dsp_panel::device_backup
