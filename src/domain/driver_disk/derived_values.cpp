/*
 * Derives two rounded figures from driver parameters in single precision.
 */
#include <cmath>

#include "domain/driver_disk.h"
#include "domain/number_format.h"

namespace vela::driver_disk {

float calculated_efficiency(float fs, float vas, float qes) {
  float raw = fs * fs * fs * vas / qes * 9.6e-6f;
  // Rounds to a whole number first, leaving two decimals.
  return std::floor(raw + 0.5f) / 100.0f;
}

float calculated_ebp(float fs, float qes) { return round_places_single(fs / qes, 1); }

}  // namespace vela::driver_disk
