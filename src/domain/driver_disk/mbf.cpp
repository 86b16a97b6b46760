// Microsoft Binary Format singles: byte 3 is the exponent biased by 129,
// byte 2 holds the sign in bit 7 and the top mantissa bits, bytes 1 and 0
// the rest of the mantissa; the leading 1 of the mantissa is not stored.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "domain/driver_disk.h"

namespace vela::driver_disk {

std::string mbf_bytes(float value) {
  std::string out(4, '\0');
  put_mbf(value, out.data());
  return out;
}

void put_mbf(float value, char* out) {
  std::fill_n(out, 4, '\0');
  if (std::isnan(value) || value == 0.0f) return;
  // A normal single whose exponent fits moves over bit for bit: the same
  // mantissa, the exponent 2 higher.
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t ieee_exponent = (bits >> 23) & 0xFF;
  if (ieee_exponent >= 1 && ieee_exponent <= 253) {
    out[0] = static_cast<char>(bits & 0xFF);
    out[1] = static_cast<char>((bits >> 8) & 0xFF);
    out[2] = static_cast<char>(((bits >> 16) & 0x7F) | ((bits >> 24) & 0x80));
    out[3] = static_cast<char>(ieee_exponent + 2);
    return;
  }
  bool negative = std::signbit(value);
  int exponent = 0;
  // |value| = fraction x 2^exponent with fraction in [0.5, 1), which is
  // (1 + m / 2^23) x 2^(e - 129) with e = exponent + 128.
  double fraction = std::frexp(std::fabs(static_cast<double>(value)), &exponent);
  int e = exponent + 128;
  std::uint32_t mantissa = 0;
  if (e < 1) return;  // below the smallest value the format holds
  if (e > 255 || std::isinf(value)) {
    e = 255;
    mantissa = 0x7FFFFF;
  } else {
    mantissa = static_cast<std::uint32_t>(std::ldexp(fraction, 24)) - 0x800000u;
  }
  out[0] = static_cast<char>(mantissa & 0xFF);
  out[1] = static_cast<char>((mantissa >> 8) & 0xFF);
  out[2] = static_cast<char>(((mantissa >> 16) & 0x7F) | (negative ? 0x80 : 0));
  out[3] = static_cast<char>(e);
}

float mbf_value(std::string_view bytes) {
  if (bytes.size() < 4) return 0.0f;
  auto byte = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
  std::uint32_t e = byte(3);
  if (e == 0) return 0.0f;
  std::uint32_t mantissa = byte(0) | (byte(1) << 8) | ((byte(2) & 0x7F) << 16);
  if (e >= 3) return std::bit_cast<float>(((byte(2) & 0x80) << 24) | ((e - 2) << 23) | mantissa);
  double magnitude = std::ldexp(1.0 + mantissa / 8388608.0, static_cast<int>(e) - 129);
  return static_cast<float>((byte(2) & 0x80) ? -magnitude : magnitude);
}

bool mbf_holds(double value) {
  if (value == 0) return true;
  const double magnitude = std::fabs(value);
  constexpr double smallest = 0x1p-128;         // 2^-128
  constexpr double largest = 0x1.fffffep+126;   // (2 - 2^-23) x 2^126
  return magnitude >= smallest && magnitude <= largest;  // false for NaN and infinity
}

}  // namespace vela::driver_disk
