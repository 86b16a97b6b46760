// Configure Screen Color: foreground, background and border, written to the
// configuration as soon as the border field is completed.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "console/field_sequence.h"
#include "console/screen_frame.h"
#include "domain/configuration.h"
#include "domain/number_format.h"
#include "other_activities/screens.h"

namespace vela::other_activities {
namespace {

constexpr std::string_view color_names[] = {
    "(0) Black", "(1) Blue",       "(2) Green",       "(3) Cyan",
    "(4) Red",   "(5) Magenta",    "(6) Brown",       "(7) White",
    "(8) Gray",  "(9) Light Blue", "(10) Light Green", "(11) Light Cyan",
    "(12) Light Red", "(13) Light Magenta", "(14) Yellow", "(15) Bright White",
};
constexpr int table_columns[] = {1, 20, 40, 60};
constexpr int table_first_row = 14;

enum FieldIndex { foreground, background, border };

struct ColorField {
  int row;
  int label_column;  // the labels end in column 45
  std::string_view label;
  int highest;  // the range is 0 to highest
  std::string_view range_message;
};

constexpr ColorField fields[] = {
    {7, 17, "Enter Foreground color (0-15)", 15, "          Foreground color must be between 0 and 15!          "},
    {8, 18, "Enter Background color (0-7)", 7, "          Background color must be between 0 and 7!           "},
    {9, 21, "Enter Border color (0-15)", 15, "            Border color must be between 0 and 15!           "},
};
constexpr std::string_view equal_colors_message =
    "       Background color can not equal foreground color!       ";
constexpr int field_column = 47, message_row = 12, message_column = 9;

void draw_fields_box(Session& s) {
  draw_box(s, 6, 10, 14, 65, BoxLines::double_line, 46);
  for (const ColorField& f : fields) s.screen().write_at(f.row, f.label_column, f.label);
}

void draw(Session& s) {
  draw_entry_screen(s, "Configure Screen Color");
  s.screen().write_at(4, 15, "ENTER THE FOREGROUND, BACKGROUND AND BORDER COLORS.");
  draw_fields_box(s);
  for (int n = 0; n < 16; ++n) s.screen().write_at(table_first_row + n % 4, table_columns[n / 4], color_names[n]);
}

void refuse(Session& s, std::string_view message) {
  s.platform().bell();
  s.screen().write_at(message_row, message_column, message);
}

}  // namespace

void configure_screen_color(Session& s) {
  s.config() = read_configuration(s.platform(), true);
  float tentative[] = {static_cast<float>(s.config().foreground_color),
                       static_cast<float>(s.config().background_color),
                       static_cast<float>(s.config().border_color)};
  draw(s);
  // An empty text asks again from the colour held; a refused number rings,
  // says why and is shown again as typed. A fractional entry is taken down
  // to the whole number below it.
  std::vector<EntryField> entries;
  for (const ColorField& field : fields) {
    float& held = tentative[&field - fields];
    EntryField e{.row = field.row, .col = field_column, .clear_width = 5, .max_length = 3, .value = &held,
                 .range = {0, static_cast<float>(field.highest)}, .empty = EmptyText::asks_again,
                 .retry = Retry::typed,
                 .start_text = [&held] { return number_text(held); },
                 .read = [](const std::string& text) { return std::floor(numeric_value(text)); },
                 .refused = [&s, &field](float v) {
                   refuse(s, v >= 0 && v <= static_cast<float>(field.highest) ? equal_colors_message
                                                                                : field.range_message);
                 }};
    if (&field == &fields[background])
      e.check = [&tentative](float v) { return v != tentative[foreground]; };
    entries.push_back(std::move(e));
  }
  if (enter_fields(s, entries) != FieldsEnd::done) return;
  s.config().foreground_color = static_cast<int>(tentative[foreground]);
  s.config().background_color = static_cast<int>(tentative[background]);
  s.config().border_color = static_cast<int>(tentative[border]);
  write_configuration(s.platform(), s.config());
  s.screen().clear();
  apply_colors(s);
  s.screen().clear();
}

}  // namespace vela::other_activities
