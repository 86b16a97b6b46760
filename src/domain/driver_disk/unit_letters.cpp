// Values typed in other units than the record's, with a letter after them.
#include <cctype>
#include <cmath>

#include "domain/driver_disk.h"
#include "domain/number_format.h"

namespace vela::driver_disk {

namespace {

struct Conversion {
  char letter;  // upper case; 0 for none
  float (*convert)(float);
  int places;
};

// The conversions work in single precision, as the values they give are
// singles.
float cubic_feet_to_litres(float x) { return x * 28.32861f; }
float square_inches_to_square_metres(float x) { return x / 1550.0f; }
float cubic_inches_to_cubic_centimetres(float x) { return x * 16.387f; }
float inches_to_millimetres(float x) { return x * 25.4f; }
float spl_to_percent(float x) {
  float pressure = std::pow(10.0f, x / 20.0f) * 2e-5f;
  return pressure * pressure * 1.543401f;
}

Conversion conversion_of(Field f) {
  switch (f) {
    case Field::vas: return {'F', cubic_feet_to_litres, 1};
    case Field::sd: return {'I', square_inches_to_square_metres, 4};
    case Field::vd: return {'I', cubic_inches_to_cubic_centimetres, 1};
    case Field::xmax: return {'I', inches_to_millimetres, 1};
    case Field::ref_eff: return {'D', spl_to_percent, 2};
    default: return {0, nullptr, 0};
  }
}

}  // namespace

char unit_letter(Field f) { return conversion_of(f).letter; }

std::optional<float> converted_value(Field f, std::string_view typed) {
  char letter = unit_letter(f);
  if (letter == 0 || typed.empty() || std::toupper(static_cast<unsigned char>(typed.back())) != letter)
    return std::nullopt;
  return converted_number(f, single_value(typed.substr(0, typed.size() - 1)));
}

std::optional<float> converted_number(Field f, float typed_number) {
  Conversion c = conversion_of(f);
  if (c.letter == 0) return std::nullopt;
  return round_places_single(c.convert(typed_number), c.places);
}

}  // namespace vela::driver_disk
