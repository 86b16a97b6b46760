#include "shared/configuration.h"

#include "platform/error.h"
#include "shared/session.h"

namespace vela {
namespace {

void put_int16(std::string& out, int value) {
  auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

int get_int16(std::string_view bytes, std::size_t offset) {
  auto lo = static_cast<std::uint8_t>(bytes[offset]);
  auto hi = static_cast<std::uint8_t>(bytes[offset + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

std::string padded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace

std::string encode_configuration(const Configuration& config) {
  std::string out = padded(config.driver_data_location, location_width) +
                    padded(config.graph_data_location, location_width);
  put_int16(out, config.foreground_color);
  put_int16(out, config.background_color);
  put_int16(out, config.border_color);
  return out;
}

Configuration decode_configuration(std::string_view stored) {
  std::string record = padded(stored, configuration_record_length);
  Configuration c;
  c.driver_data_location = record.substr(0, location_width);
  c.graph_data_location = record.substr(location_width, location_width);
  int fg = get_int16(record, 122), bg = get_int16(record, 124), border = get_int16(record, 126);
  c.foreground_color = fg >= 0 && fg <= 15 ? fg : neutral_foreground;
  c.background_color = bg >= 0 && bg <= 7 ? bg : neutral_background;
  c.border_color = border >= 0 && border <= 15 ? border : neutral_border;
  if (c.foreground_color == c.background_color) {
    c.foreground_color = neutral_foreground;
    c.background_color = neutral_background;
    c.border_color = neutral_border;
  }
  return c;
}

std::string trim_location(std::string_view location) {
  auto end = location.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string{} : std::string(location.substr(0, end + 1));
}

void require_file(Platform& platform, std::string_view dos_name) {
  platform.files().require_file(dos_name);
}

std::string read_first_record(Platform& platform, std::string_view dos_name, int record_length) {
  std::string record = platform.files().read_start(dos_name, static_cast<std::size_t>(record_length));
  record.resize(static_cast<std::size_t>(record_length), ' ');
  return record;
}

Configuration read_configuration(Platform& platform, bool trim_locations) {
  Configuration c =
      decode_configuration(read_first_record(platform, configuration_file, configuration_record_length));
  if (trim_locations) {
    c.driver_data_location = trim_location(c.driver_data_location);
    c.graph_data_location = trim_location(c.graph_data_location);
  }
  return c;
}

void load_configuration(Session& session, bool trim_locations) {
  session.config() = read_configuration(session.platform(), trim_locations);
  apply_colors(session);
}

void apply_colors(Session& session) {
  session.normal();
  session.screen().set_border(session.config().border_color);
}

void apply_neutral_colors(Session& session) {
  session.config().foreground_color = neutral_foreground;
  session.config().background_color = neutral_background;
  session.config().border_color = neutral_border;
  apply_colors(session);
}

void write_configuration(Platform& platform, const Configuration& config) {
  rewrite_record(platform.files(), configuration_file, configuration_record_length, 1,
                 encode_configuration(config));
}

}  // namespace vela
