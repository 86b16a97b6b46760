/*
 * Converts a driver's design values to and from one fixed-length record, and stores it as record 1
 * of the design file. The layout is two padded names followed by six four-byte numbers, and
 * encoder and decoder must agree on it. Decoding does not fail on short or odd bytes: it yields
 * spaces and zeros.
 */
#include "domain/design_record.h"

#include <algorithm>
#include <cmath>

#include "domain/driver_disk.h"

namespace vela {
namespace {

constexpr int numbers_offset = 2 * design_name_width;
constexpr double smallest_value = 1e-6;
constexpr double largest_value = 1e6;

// A number that is cut off, not finite or outside 1e-6 to 1e6 reads as 0. This also turns negative
// values into 0.
float stored_number(std::string_view bytes, int offset) {
  if (bytes.size() < static_cast<std::size_t>(offset + 4)) return 0;
  float v = driver_disk::mbf_value(bytes.substr(static_cast<std::size_t>(offset), 4));
  bool usable = std::isfinite(v) && v >= smallest_value && v <= largest_value;
  return usable ? v : 0.0f;
}

std::string stored_name(std::string_view bytes, int offset) {
  std::string name(design_name_width, ' ');
  for (int i = 0; i < design_name_width; ++i) {
    std::size_t at = static_cast<std::size_t>(offset + i);
    if (at >= bytes.size()) break;
    // The unsigned type keeps characters above 127 from being negative and taken for control
    // codes, which become spaces.
    unsigned char c = static_cast<unsigned char>(bytes[at]);
    name[static_cast<std::size_t>(i)] = c < 32 ? ' ' : static_cast<char>(c);
  }
  return name;
}

}  // namespace

std::string encode_design_record(const DesignRecord& r) {
  using driver_disk::fill;
  using driver_disk::mbf_bytes;
  return fill(r.brand_name, design_name_width) + fill(r.model_number, design_name_width) +
         mbf_bytes(r.fs) + mbf_bytes(r.qts) + mbf_bytes(r.qes) + mbf_bytes(r.vas) +
         mbf_bytes(r.vd) + mbf_bytes(r.pe);
}

DesignRecord decode_design_record(std::string_view bytes) {
  bytes = bytes.substr(0, std::min<std::size_t>(bytes.size(), design_record_length));
  DesignRecord r;
  r.brand_name = stored_name(bytes, 0);
  r.model_number = stored_name(bytes, design_name_width);
  // The same order as in encode_design_record; changing one alone would swap values silently.
  float* numbers[] = {&r.fs, &r.qts, &r.qes, &r.vas, &r.vd, &r.pe};
  for (int i = 0; i < 6; ++i) *numbers[i] = stored_number(bytes, numbers_offset + 4 * i);
  return r;
}

DesignRecord read_design_record(FileSystem& files) {
  files.require_file(design_file);
  RecordFile file(files, design_file, design_record_length);
  // Only bytes the file really holds are decoded, so the fields beyond the end of a short file
  // come out blank or 0.
  std::uintmax_t held = std::min<std::uintmax_t>(file.length_bytes(), design_record_length);
  return decode_design_record(std::string_view(file.read(1)).substr(0, held));
}

void write_design_record(FileSystem& files, const DesignRecord& record) {
  rewrite_record(files, design_file, design_record_length, 1, encode_design_record(record));
}

}  // namespace vela
