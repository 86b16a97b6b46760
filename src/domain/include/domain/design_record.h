#pragma once
// The design record VELA-DA4: the driver of the last system design, kept
// from one run of the design program to the next. One 64-byte record: the
// brand name and the model number, each 20 characters blank-filled, then
// fs, qts, qes, vas, vd and pe as MBF singles.
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace vela {

inline constexpr std::string_view design_file = "VELA-DA4";
inline constexpr int design_record_length = 64;
inline constexpr int design_name_width = 20;

inline constexpr std::string_view unspecified_brand = "Brand Unspecified   ";  // 20 characters
inline constexpr std::string_view unspecified_model = "Model Unspecified   ";  // 20 characters

struct DesignRecord {
  std::string brand_name = std::string(unspecified_brand);
  std::string model_number = std::string(unspecified_model);
  float fs = 0, qts = 0, qes = 0, vas = 0, vd = 0, pe = 0;
  bool operator==(const DesignRecord&) const = default;
};

// The 64 bytes (names cut or blank-filled to 20).
std::string encode_design_record(const DesignRecord& record);
// A record from up to 64 bytes. What a damaged file holds never reaches the
// program as something it cannot work with: missing bytes read as blanks in
// the names and 0 in the numbers, control characters in a name as blanks,
// and a number that no driver has (not above 0, or outside 1E-06 to 1E+06)
// as 0, the value of a parameter not given.
DesignRecord decode_design_record(std::string_view bytes);

// Record 1 of VELA-DA4; fails with 53 when the file is missing (the file is
// supplied with the system and never created here).
DesignRecord read_design_record(FileSystem& files);
// Replaces the file whole with record 1 changed (53 when it is missing; on
// a failure the old file stays).
void write_design_record(FileSystem& files, const DesignRecord& record);

}  // namespace vela
