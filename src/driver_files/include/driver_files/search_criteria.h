#pragma once
// The parameter search's criteria: which of the 17 numeric fields are
// selected, their closed ranges, and the match test of one model.
#include <array>
#include <string>
#include <string_view>

#include "domain/driver_disk.h"

namespace vela::driver_files {

// Names and units of the 17 searchable fields, in field order. The note
// fields take their names from the current note descriptions and have no
// unit.
struct SearchField {
  std::string name;
  std::string_view unit;
};
using SearchFields = std::array<SearchField, driver_disk::field_count>;
SearchFields search_fields(const driver_disk::NoteDescriptions& notes);

struct FieldRange {
  bool selected = false;
  float lower_limit = 0;
  float upper_limit = 0;
};
using SearchCriteria = std::array<FieldRange, driver_disk::field_count>;

// What the match test says of one model. A model neither excluded nor
// missing lies inside every selected range.
enum class Match { inside, excluded, missing };

// Selected fields in field order: the first that holds 0 marks the model
// missing, the first outside its closed range excludes it; the test stops
// at either. `value_of(i)` gives field i (0 to 16) of the model.
template <typename ValueOf>
Match match_test(const SearchCriteria& criteria, ValueOf value_of) {
  for (int i = 0; i < driver_disk::field_count; ++i) {
    const FieldRange& range = criteria[static_cast<std::size_t>(i)];
    if (!range.selected) continue;
    float v = value_of(i);
    if (v == 0) return Match::missing;
    if (v > range.upper_limit || v < range.lower_limit) return Match::excluded;
  }
  return Match::inside;
}

// The result line of a parameter search: brand name and model number as
// stored (20 characters each), then "(MISSING DATA)" for a missing model.
std::string parameter_result_line(std::string_view brand_name, std::string_view model_number,
                                  Match match);

}  // namespace vela::driver_files
