#pragma once
// The configuration record VELA-DA3: where the two data disks are and which
// screen colours to use.
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace vela {

class Session;

inline constexpr int configuration_record_length = 128;
inline constexpr int location_width = 61;

inline constexpr int neutral_foreground = 7;
inline constexpr int neutral_background = 0;
inline constexpr int neutral_border = 0;

struct Configuration {
  std::string driver_data_location;
  std::string graph_data_location;
  int foreground_color = neutral_foreground;
  int background_color = neutral_background;
  int border_color = neutral_border;
  bool operator==(const Configuration&) const = default;
};

// Record 1 as stored: each location padded with blanks to 61 bytes, then the
// three colours as signed 16-bit little-endian numbers.
std::string encode_configuration(const Configuration& config);
// Reads a record of up to 128 bytes; missing bytes count as blanks. Colours
// outside their ranges (foreground 0-15, background 0-7, border 0-15) are
// taken as the neutral colours, and a foreground left equal to the
// background takes the whole neutral set, so a damaged file never leaves
// the screen unreadable.
Configuration decode_configuration(std::string_view record);
// A location with its trailing blanks removed; leading blanks stay.
std::string trim_location(std::string_view location);

// Fails with 53 unless the file exists (it is opened for reading and closed).
void require_file(Platform& platform, std::string_view dos_name);
// Record 1 of a record file that must exist, bytes the file does not hold
// read as blanks. One open for reading both tests that the file is there (a
// missing one fails with 53) and reads it, and the file is never created.
std::string read_first_record(Platform& platform, std::string_view dos_name, int record_length);

// Reads record 1 of VELA-DA3. Programs that use the locations trim them.
Configuration read_configuration(Platform& platform, bool trim_locations);
// Reads the configuration into the session and applies its colours.
void load_configuration(Session& session, bool trim_locations = false);
void apply_colors(Session& session);
// Makes the neutral colours the session's current colours and applies them.
void apply_neutral_colors(Session& session);
// Requires VELA-DA3, then replaces it whole with record 1 changed (53 when
// it is missing; on a failure the old file stays).
void write_configuration(Platform& platform, const Configuration& config);

}  // namespace vela
