#include "driver_files/model_form.h"

#include <string>

#include "driver_files/screen_parts.h"
#include "driver_files/working_state.h"
#include "shared/number_format.h"
#include "shared/screen_frame.h"

namespace vela::driver_files {

namespace {

using driver_disk::Field;

constexpr int left_value_column = 14;
constexpr int right_value_column = 51;
constexpr int first_value_row = 7;
constexpr int left_fields = 9;  // Fs to Xmax; Pe to note 4 on the right

constexpr Label labels[] = {
    {4, 8, "BRAND"},         {5, 8, "MODEL"},        {7, 6, "Fs (Hz)"},      {8, 10, "Qts"},
    {9, 10, "Qes"},          {10, 10, "Qms"},        {11, 1, "Vas (liters)"}, {12, 4, "Sd (sq m)"},
    {13, 4, "Re (ohms)"},    {14, 5, "Vd (ccm)"},    {15, 4, "Xmax (mm)"},   {7, 40, "Pe (Watts)"},
    {8, 43, "Le (mH)"},      {9, 43, "Eff (%)"},     {10, 42, "EBP (Hz)"},   {17, 1, "Comments"},
};

struct Divider {
  int col;
  int first_row;
  int last_row;
};
constexpr Divider dividers[] = {{13, 4, 15}, {36, 7, 15}, {50, 7, 15}, {9, 17, 17}};

struct Junction {
  int row;
  int col;
  char ch;
};
constexpr Junction junctions[] = {
    {6, 13, glyph::cross},      {6, 36, glyph::branch_down}, {6, 50, glyph::branch_down},
    {16, 13, glyph::branch_up}, {16, 36, glyph::branch_up},  {16, 50, glyph::branch_up},
    {16, 9, glyph::branch_down}, {18, 9, glyph::branch_up},
};

}  // namespace

FormPosition value_position(Field f) {
  int i = static_cast<int>(f);
  if (i < left_fields) return {first_value_row + i, left_value_column};
  return {first_value_row + i - left_fields, right_value_column};
}

void draw_model_form(Session& s, std::string_view brand_name, const driver_disk::NoteDescriptions& notes) {
  Screen& screen = s.screen();
  write_labels(s, labels);
  screen.write_at(4, 14, brand_name);
  for (int k = 0; k < driver_disk::note_count; ++k) {
    const std::string& note = notes[static_cast<std::size_t>(k)];
    if (!note.empty()) screen.write_at(11 + k, 50 - static_cast<int>(note.size()), note);
  }
  for (const Divider& d : dividers)
    for (int row = d.first_row; row <= d.last_row; ++row) screen.write_at(row, d.col, std::string(1, glyph::vertical));
  for (int row : {6, 16, 18}) draw_rule(s, row);
  for (const Junction& j : junctions) screen.write_at(j.row, j.col, std::string(1, j.ch));
}

void blank_model_form(Session& s) {
  blank(s, model_number_position.row, model_number_position.col, 25);
  for (int i = 0; i < driver_disk::field_count; ++i) {
    FormPosition p = value_position(static_cast<Field>(i));
    blank(s, p.row, p.col, value_width);
  }
  blank(s, comments_position.row, comments_position.col, driver_disk::comments_width);
}

void show_model(Session& s, const driver_disk::ModelRecord& record) {
  Screen& screen = s.screen();
  screen.write_at(model_number_position.row, model_number_position.col, record.model_number);
  for (int i = 0; i < driver_disk::field_count; ++i) {
    float v = record.values[static_cast<std::size_t>(i)];
    if (v == 0.0f) continue;
    FormPosition p = value_position(static_cast<Field>(i));
    screen.write_at(p.row, p.col, printed_number(v));
  }
  blank(s, comments_position.row, comments_position.col, driver_disk::comments_width);
  screen.write_at(comments_position.row, comments_position.col, record.comments);
}

}  // namespace vela::driver_files
