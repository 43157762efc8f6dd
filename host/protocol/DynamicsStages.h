#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace z83 {

// The three dynamics stages of the extension module, in the order their blocks follow the volume.
enum class DynamicsStageId { Drcdre, Compressor, Limiter };

// A stage's fields, in the order the device lays them out and the JSON texts name them.
// The compressor has the first four, the limiter the first three.
enum class DynamicsField { Attack, Release, Threshold, Ratio, Depth };

inline constexpr std::size_t kDynamicsFieldCount = 5;
inline constexpr std::array<DynamicsField, kDynamicsFieldCount> kDynamicsFields{
    DynamicsField::Attack, DynamicsField::Release, DynamicsField::Threshold, DynamicsField::Ratio,
    DynamicsField::Depth};
inline constexpr std::array<const char*, kDynamicsFieldCount> kDynamicsFieldKeys{"attack", "release", "threshold",
                                                                                 "ratio", "depth"};

// The field a JSON text names ("attack", "release", "threshold", "ratio", "depth"); case matters.
std::optional<DynamicsField> dynamicsFieldNamed(std::string_view key);

struct DynamicsStageLayout {
    // Where the stage's block starts in the extension module's answer; the block holds one 16-bit
    // index per field, the first `fieldCount` fields in order.
    std::size_t blockOffset;
    std::size_t fieldCount;
    // The register each field is written to; only the first `fieldCount` are the stage's.
    std::array<std::uint8_t, kDynamicsFieldCount> registers;
    // The stage's threshold ladder, from a device index to dB.
    double (*threshold)(int index);

    std::size_t blockSize() const { return 2 * fieldCount; }
    bool has(DynamicsField field) const { return static_cast<std::size_t>(field) < fieldCount; }
    std::uint8_t registerOf(DynamicsField field) const { return registers[static_cast<std::size_t>(field)]; }
};

const DynamicsStageLayout& dynamicsStage(DynamicsStageId stage);

}  // namespace z83
