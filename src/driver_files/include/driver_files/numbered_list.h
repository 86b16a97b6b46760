#pragma once
// The numbered list of brands or models, 19 to a page, from which the user
// picks one by its number (or which is only shown). Each page is read from
// the disk as it is shown.
#include <optional>
#include <string>

#include "console/numbered_list.h"
#include "console/session.h"
#include "domain/driver_disk.h"

namespace vela::driver_files {

// Column of the stored names: brands 5, models 6.
inline constexpr int brand_name_column = 5;
inline constexpr int model_name_column = 6;

// Shows the stored names of `table` (at least one entry) from row 3. In
// select mode returns the number chosen (1 up), or nothing for Escape; in
// list-only mode always nothing.
std::optional<long> numbered_list(Session& s, const driver_disk::TablePages& table, int name_column,
                                  ListMode mode);

// A brand picked from the directory, its names without trailing blanks.
struct SelectedBrand {
  long number = 0;
  driver_disk::BrandEntry entry;  // as stored
  std::string name;
  std::string file_name;
};

// The brand list in select mode on the current screen. With no brands it
// shows "NO BRANDS IN DIRECTORY" and gives nothing, as it does on Escape,
// and "Brand no longer in Directory" when another copy has shortened the
// directory below the entry chosen. The list area is blanked afterwards.
std::optional<SelectedBrand> choose_brand(Session& s);
// The model list of a brand in select mode; "NO MODELS IN THE BRAND" when
// it has none. Gives the model number (1 up).
std::optional<long> choose_model(Session& s, const SelectedBrand& brand);
// Blanks the list area: columns 1 to 25 of rows 3 to 21.
void blank_list_area(Session& s);

}  // namespace vela::driver_files
