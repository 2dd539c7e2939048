#pragma once
// Conversions between logical and physical pixels.
#include <cstdint>

namespace brisel {

// v times the scale, halves away from zero, clamped to 32 bits; not a number gives 0.
std::int32_t to_physical(double logical, double scale);
// v over the scale, halves away from zero, clamped to 0..4294967295.
std::uint32_t to_logical(std::uint32_t physical, double scale);
// v truncated toward zero, clamped to 32 bits; not a number gives 0.
std::int32_t truncate_to_i32(double v);
std::int32_t clamp_to_i32(std::int64_t v);

}  // namespace brisel
