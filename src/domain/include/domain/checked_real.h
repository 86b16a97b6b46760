#pragma once
// Numbers that fail as the system's arithmetic fails. A Single is a
// single-precision value, a Double a double-precision one; each operation is
// done in its own precision and throws vela::Error instead of leaving an
// infinity or a NaN behind:
//   a zero divisor                      11 (division by zero)
//   a result beyond the precision      6 (overflow)
//   a square root of a negative value,
//   a logarithm of a value not above 0  5 (illegal function call)
// A result too small for the precision becomes 0 (or a denormal), as the
// system's arithmetic lets it.
//
// A Single never becomes a Double by itself (and back): the steps worked in
// double precision say so with widen() and narrow().
#include <cmath>

#include "domain/power.h"
#include "platform/error.h"

namespace vela {

template <class T>
class Checked {
 public:
  constexpr Checked(T value) : value_(value) {}  // NOLINT: a constant of the formula
  constexpr T value() const { return value_; }

  friend Checked operator+(Checked a, Checked b) { return finite(a.value_ + b.value_); }
  friend Checked operator-(Checked a, Checked b) { return finite(a.value_ - b.value_); }
  friend Checked operator*(Checked a, Checked b) { return finite(a.value_ * b.value_); }
  friend Checked operator/(Checked a, Checked b) {
    require(b.value_ != 0, code::division_by_zero);
    return finite(a.value_ / b.value_);
  }
  friend Checked operator-(Checked a) { return Checked(-a.value_); }
  friend bool operator==(Checked a, Checked b) { return a.value_ == b.value_; }
  friend auto operator<=>(Checked a, Checked b) { return a.value_ <=> b.value_; }

  // A value computed outside these operators, checked the same way.
  static Checked finite(T value) {
    require(std::isfinite(value), code::overflow);
    return Checked(value);
  }

 private:
  T value_;
};

using Single = Checked<float>;
using Double = Checked<double>;

inline Double widen(Single s) { return Double(static_cast<double>(s.value())); }
inline Single narrow(Double d) { return Single::finite(static_cast<float>(d.value())); }

template <class T>
Checked<T> sqrt(Checked<T> x) {
  require(x.value() >= 0, code::illegal_function_call);
  return Checked<T>(std::sqrt(x.value()));
}

// The natural logarithm.
template <class T>
Checked<T> ln(Checked<T> x) {
  require(x.value() > 0, code::illegal_function_call);
  return Checked<T>(std::log(x.value()));
}

// The power operator, exp(exponent * ln base) in the value's precision (see
// power.h). A zero base gives 0 for a positive exponent and fails as a
// division for a negative one; a negative base takes a whole exponent only.
template <class T>
Checked<T> power(Checked<T> base, Checked<T> exponent) {
  const T b = base.value(), e = exponent.value();
  if (b == 0) {
    if (e > 0) return Checked<T>(0);
    if (e == 0) return Checked<T>(1);
    throw Error(code::division_by_zero);
  }
  if (b < 0) {
    require(std::floor(e) == e, code::illegal_function_call);
    const Checked<T> magnitude = power(Checked<T>(-b), exponent);
    return std::fmod(e, T(2)) == 0 ? magnitude : -magnitude;
  }
  if constexpr (sizeof(T) == sizeof(float)) {
    return Checked<T>::finite(vela::power(b, e));
  } else {
    return Checked<T>::finite(std::exp(e * std::log(b)));
  }
}

// INT: the largest whole number not above the value.
template <class T>
Checked<T> whole(Checked<T> x) {
  return Checked<T>(std::floor(x.value()));
}

}  // namespace vela
