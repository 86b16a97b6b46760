/*
 * Maps 20-byte model numbers to non-negative values through an open-addressed hash table. Both
 * find and emplace pad or cut the text to a fixed key, hash it and probe forward to the key or a
 * free slot. The table stays at most half full, and the probing depends on that to end.
 */
#include "domain/number_index.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/error.h"

namespace vela::driver_disk {

namespace {

// The numbers of one brand often differ in a digit or two: every byte is
// mixed into every bit of the hash.
std::uint64_t hash_of(const char* bytes) {
  std::uint64_t a = 0, b = 0;
  std::uint32_t c = 0;
  std::memcpy(&a, bytes, 8);
  std::memcpy(&b, bytes + 8, 8);
  std::memcpy(&c, bytes + 16, 4);
  std::uint64_t h = a * 0x9E3779B97F4A7C15ull;
  h = (std::rotl(h, 31) ^ b) * 0xC2B2AE3D27D4EB4Full;
  h = (std::rotl(h, 29) ^ c) * 0x165667B19E3779F9ull;
  return h ^ (h >> 32);
}

}  // namespace

NumberIndex::NumberIndex(std::size_t expected) {
  // Doubling and rounding up to a power of two lets a mask replace division: 100 expected numbers
  // give 256 slots.
  if (expected > 0) slots_.resize(std::max<std::size_t>(16, std::bit_ceil(expected * 2)));
}

NumberIndex::Number NumberIndex::number_of(std::string_view number) {
  Number n;
  n.fill(' ');
  std::copy_n(number.begin(), std::min(number.size(), n.size()), n.begin());
  return n;
}

std::size_t NumberIndex::slot_of(const Number& number) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(hash_of(number.data())) & mask;; i = (i + 1) & mask)
    if (slots_[i].value_plus_one == 0 || slots_[i].number == number) return i;
}

long NumberIndex::find(std::string_view number) const {
  if (slots_.empty()) return -1;
  const Slot& s = slots_[slot_of(number_of(number))];
  return static_cast<long>(s.value_plus_one) - 1;
}

std::pair<long, bool> NumberIndex::emplace(std::string_view number, long value) {
  // Slots store the value plus one in 32 bits, with 0 marking a free slot.
  require(value >= 0 && value < 0xFFFFFFFFL, code::out_of_memory);
  const Number n = number_of(number);
  if (slots_.empty()) slots_.resize(16);
  std::size_t i = slot_of(n);
  if (slots_[i].value_plus_one != 0) return {static_cast<long>(slots_[i].value_plus_one) - 1, false};
  // The ninth entry in 16 slots doubles the table to 32, which moves the entries, so the slot is
  // looked up again.
  if ((size_ + 1) * 2 > slots_.size()) {
    grow();
    i = slot_of(n);
  }
  slots_[i] = {n, static_cast<std::uint32_t>(value + 1)};
  ++size_;
  return {value, true};
}

void NumberIndex::grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  for (const Slot& s : old)
    if (s.value_plus_one != 0) slots_[slot_of(s.number)] = s;
}

}  // namespace vela::driver_disk
