#pragma once
// The model form: brand and model number, the 17 numeric fields in two
// columns, the comments, with its box lines, inside the list frame.
#include <string_view>

#include "shared/driver_disk/driver_disk.h"
#include "shared/session.h"

namespace vela::driver_files {

struct FormPosition {
  int row;
  int col;
};

inline constexpr FormPosition model_number_position{5, 14};
// Columns blanked at a value position.
inline constexpr int value_width = 12;
inline constexpr FormPosition comments_position{17, 10};

// Where the value of a numeric field stands.
FormPosition value_position(driver_disk::Field f);

// Labels, lines and the brand name; the note labels are the note
// descriptions (an empty one shows no label).
void draw_model_form(Session& s, std::string_view brand_name, const driver_disk::NoteDescriptions& notes);
// Blanks the model number, the 17 values and the comments.
void blank_model_form(Session& s);
// The model number, every value that is not 0 as a printed number, and the
// comments.
void show_model(Session& s, const driver_disk::ModelRecord& record);

}  // namespace vela::driver_files
