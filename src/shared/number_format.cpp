#include "shared/number_format.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace vela {
namespace {

// Digits and decimal exponent of |value| rounded to 7 significant digits:
// value = 0.d1d2...d7 x 10^exponent, trailing zeros dropped.
struct Decimal {
  std::string digits;
  int exponent;
};

Decimal to_decimal(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(std::fabs(value)));
  std::string digits;
  for (const char* p = buf; *p && *p != 'e'; ++p)
    if (std::isdigit(static_cast<unsigned char>(*p))) digits.push_back(*p);
  int exp10 = std::atoi(std::strchr(buf, 'e') + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return {digits, exp10 + 1};
}

}  // namespace

float to_single(double value) {
  constexpr float largest = std::numeric_limits<float>::max();
  // Half a unit of the last place above the largest single: a value below it
  // rounds to the largest single, one at or above it to an infinity.
  constexpr double overflow = 0x1.ffffffp127;
  constexpr float infinity = std::numeric_limits<float>::infinity();
  const double magnitude = std::fabs(value);
  if (magnitude >= overflow) return value < 0 ? -infinity : infinity;
  if (magnitude > largest) return value < 0 ? -largest : largest;
  return static_cast<float>(value);
}

std::string number_text(double value) {
  float v = to_single(value);
  if (std::isnan(v)) return " NaN";
  if (std::isinf(v)) return v < 0 ? "-INF" : " INF";
  std::string out = std::signbit(v) && v != 0 ? "-" : " ";
  if (v == 0) return " 0";
  Decimal d = to_decimal(v);
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent > 7 || d.exponent < -3) {
    out += d.digits.substr(0, 1);
    if (n > 1) out += "." + d.digits.substr(1);
    int e = d.exponent - 1;
    char buf[24];
    std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
    return out + buf;
  }
  if (d.exponent <= 0) return out + "." + std::string(static_cast<std::size_t>(-d.exponent), '0') + d.digits;
  if (n <= d.exponent) return out + d.digits + std::string(static_cast<std::size_t>(d.exponent - n), '0');
  return out + d.digits.substr(0, static_cast<std::size_t>(d.exponent)) + "." +
         d.digits.substr(static_cast<std::size_t>(d.exponent));
}

std::string printed_number(double value) { return number_text(value) + " "; }

std::string initial_text(double stored) { return stored == 0 ? std::string{} : number_text(stored); }

double numeric_value(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.push_back(text[i++]);
  bool digits = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    number.push_back(text[i++]);
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    number.push_back(text[i++]);
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      number.push_back(text[i++]);
      digits = true;
    }
  }
  if (!digits) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent.push_back(text[j++]);
    bool exp_digits = false;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
      exponent.push_back(text[j++]);
      exp_digits = true;
    }
    if (exp_digits) number += exponent;
  }
  return std::strtod(number.c_str(), nullptr);
}

double round_places(double x, int places) {
  double scale = std::pow(10.0, places);
  return std::floor(x * scale + 0.5) / scale;
}

float round_places_single(float x, int places) {
  float scale = 1;
  for (int i = 0; i < places; ++i) scale *= 10;
  float scaled = x * scale;
  return std::floor(scaled + 0.5f) / scale;
}

}  // namespace vela
