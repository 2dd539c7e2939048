/*
 * Converts pixel values by multiplying or dividing by the scale, rounding, and then saturating to
 * the target integer type.
 */
#include "layout/units.h"

#include <cmath>
#include <limits>

namespace brisel {

namespace {

// Casting a double that is out of range or not a number is undefined behaviour, so those cases are
// answered before the cast. NaN needs its own test because it fails both comparisons.
template <class T>
T saturate(double v) {
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (v >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(v);
}

}  // namespace

// 101 at scale 1.5 is 151.5 and gives 152; -2.5 at scale 1 gives -3.
std::int32_t to_physical(double logical, double scale) { return saturate<std::int32_t>(std::round(logical * scale)); }

// Scale 0 does not trap: 100 / 0 is infinity and gives the maximum, 0 / 0 is NaN and gives 0.
std::uint32_t to_logical(std::uint32_t physical, double scale) {
  return saturate<std::uint32_t>(std::round(physical / scale));
}

std::int32_t truncate_to_i32(double v) { return saturate<std::int32_t>(std::trunc(v)); }

std::int32_t clamp_to_i32(std::int64_t v) {
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v);
}

}  // namespace brisel
