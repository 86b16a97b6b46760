#pragma once
// Model numbers (20 bytes as stored) looked up by their bytes: a value (a
// record's place, an index) for each number, in one flat table rather than
// a node per number, for the many thousands of models of one brand that an
// import or a store checks.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/driver_disk.h"

namespace vela::driver_disk {

class NumberIndex {
 public:
  // Room for `expected` numbers before the table grows.
  explicit NumberIndex(std::size_t expected = 0);

  // The value of a number (20 bytes; a shorter one is blank-filled, a
  // longer one cut), or -1 when the index lacks it.
  long find(std::string_view number) const;
  bool contains(std::string_view number) const { return find(number) >= 0; }
  // Adds the number with `value` (0 or more) unless it is there: the value
  // it has now, and whether it was added.
  std::pair<long, bool> emplace(std::string_view number, long value);
  std::size_t size() const { return size_; }

 private:
  using Number = std::array<char, name_width>;
  struct Slot {
    Number number;
    std::uint32_t value_plus_one = 0;  // 0 for an empty slot
  };
  static Number number_of(std::string_view number);
  std::size_t slot_of(const Number& number) const;  // where it is, or the empty slot it would take
  void grow();

  std::vector<Slot> slots_;  // none, or a power of two at most half full
  std::size_t size_ = 0;
};

}  // namespace vela::driver_disk
