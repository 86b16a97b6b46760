#pragma once
// The accepted values of a number: the one rule every entry field and the
// command line test a value with.
#include <limits>

namespace vela {

// Both ends belong to the range unless the low end is open; the top end
// always belongs to it. The default range takes every number.
struct Range {
  float low = -std::numeric_limits<float>::infinity();
  float high = std::numeric_limits<float>::infinity();
  bool low_open = false;
  constexpr bool contains(float v) const { return (low_open ? v > low : v >= low) && v <= high; }
};

}  // namespace vela
