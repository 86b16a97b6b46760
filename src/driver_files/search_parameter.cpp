// Choice 10: search models by parameter ranges.
#include <cmath>
#include <limits>

#include "driver_files/screen_parts.h"
#include "driver_files/search_criteria.h"
#include "driver_files/search_report.h"
#include "driver_files/search_run.h"
#include "driver_files/search_screen_parts.h"
#include "driver_files/searches.h"
#include "driver_files/working_state.h"
#include "platform/keys.h"
#include "shared/field_sequence.h"
#include "shared/line_editor.h"
#include "shared/number_format.h"
#include "shared/screen_frame.h"

namespace vela::driver_files {

namespace {

constexpr std::string_view area_name = "Search Models by Parameters";
constexpr std::string_view range_area_name = "Specify search range";
constexpr std::string_view abort_text = "Abort Sort";
constexpr std::string_view selected_mark = "SELECTED-->";
constexpr int name_column = 12;
constexpr int first_name_row = 3;
constexpr int upper_row = 11;
constexpr int lower_row = 13;
constexpr int limit_length = 10;

const SearchLayout layout{3, 17, false};

int field_row(int i) { return first_name_row + i; }

// The selection wait: keys are read until one the screen answers comes.
int selection_key(Session& s) {
  s.platform().discard_keys();
  for (;;) {
    int k = s.platform().poll_key();
    if (k == key::escape || k == key::up || k == key::down || k == key::space || k == key::enter)
      return k;
  }
}

// The selection screen; false for Escape.
bool select_fields(Session& s, const SearchFields& fields, SearchCriteria& criteria) {
  draw_screen(s, FrameVariant::menu, area_name, menu_escape_text);
  draw_help_line(s, HelpLine::highlight);
  draw_help_line(s, HelpLine::select_deselect);
  draw_help_line(s, HelpLine::finished);
  for (int i = 0; i < driver_disk::field_count; ++i)
    s.screen().write_at(field_row(i), name_column, fields[static_cast<std::size_t>(i)].name);
  int current = 0;
  for (;;) {
    const std::string& name = fields[static_cast<std::size_t>(current)].name;
    s.reverse();
    s.screen().write_at(field_row(current), name_column, name);
    int k = selection_key(s);
    s.normal();
    s.screen().write_at(field_row(current), name_column, name);
    switch (k) {
      case key::escape: return false;
      case key::enter: return true;
      case key::down: current = (current + 1) % driver_disk::field_count; break;
      case key::up: current = (current + driver_disk::field_count - 1) % driver_disk::field_count; break;
      default: {
        FieldRange& range = criteria[static_cast<std::size_t>(current)];
        range.selected = !range.selected;
        s.screen().write_at(field_row(current), 1,
                            range.selected ? std::string(selected_mark) : std::string(selected_mark.size(), ' '));
      }
    }
  }
}

// Upper and lower limit of one field, each greater than 0; an upper limit
// below the lower one asks both again, from the values typed. False for
// Escape.
bool enter_range(Session& s, FieldRange& range) {
  constexpr Range above_zero{0, std::numeric_limits<float>::max(), true};
  const EntryField limits[] = {
      {.row = upper_row, .col = entry_value_column, .clear_width = 12, .max_length = limit_length,
       .value = &range.upper_limit, .range = above_zero},
      {.row = lower_row, .col = entry_value_column, .clear_width = 12, .max_length = limit_length,
       .value = &range.lower_limit, .range = above_zero},
  };
  do {
    if (enter_fields(s, limits) == FieldsEnd::escape) return false;
  } while (range.upper_limit < range.lower_limit);
  return true;
}

void draw_range_screen(Session& s) {
  draw_entry_screen(s, range_area_name, area_name);
  draw_entry_box(s, 5, 15, "SPECIFY SEARCH RANGE",
                 {{7, "Search Parameter"}, {9, "Unit of Measure"}, {upper_row, "Upper Search Limit"},
                  {lower_row, "Lower Search Limit"}});
}

// The limits of every selected field; false for Escape.
bool enter_ranges(Session& s, const SearchFields& fields, SearchCriteria& criteria) {
  for (std::size_t i = 0; i < criteria.size(); ++i) {
    if (!criteria[i].selected) continue;
    blank(s, 7, entry_value_column, 17);
    s.screen().write_at(7, entry_value_column, fields[i].name);
    blank(s, 9, entry_value_column, 17);
    s.screen().write_at(9, entry_value_column, fields[i].unit);
    blank(s, upper_row, entry_value_column, 12);
    blank(s, lower_row, entry_value_column, 12);
    if (!enter_range(s, criteria[i])) return false;
  }
  return true;
}

// The output question; nothing for Escape.
std::optional<Output> choose_output(Session& s) {
  s.screen().write_at(17, 14, "Print to (S)creen or (P)rinter? (S/P):");
  for (;;) {
    EditResult r = edit_field(s, 17, 53, 4, "", 3);
    if (r.escape) return std::nullopt;
    if (auto out = output_of(r.text)) return out;
  }
}

std::vector<std::string> criteria_lines(const SearchFields& fields, const SearchCriteria& criteria) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < criteria.size(); ++i)
    if (criteria[i].selected)
      lines.push_back(driver_disk::parameter_criterion(fields[i].name, criteria[i].lower_limit,
                                                       criteria[i].upper_limit, fields[i].unit));
  return lines;
}

// The search, its totals and the save offer; true to start again.
bool run_parameter_search(Session& s, const SearchFields& fields, const SearchCriteria& criteria,
                          Output out) {
  show_area_name(s, area_name);
  show_escape_text(s, abort_text);
  blank_rows(s, 5, 17, 1, 66);
  blank(s, 21, 1, 79);
  blank_rows(s, 22, 23, 1, 66);
  s.screen().locate(layout.first_row, 1);
  if (out == Output::printer)
    output_lines(s, out, parameter_report_header(s.platform().clock().date_text(), fields, criteria));
  ModelTest test = [&criteria](const driver_disk::ModelFile& models, long k,
                               const driver_disk::BrandEntry& brand) -> std::optional<std::string> {
    Match m = match_test(criteria, [&](int i) { return models.value(k, static_cast<driver_disk::Field>(i)); });
    if (m == Match::excluded) return std::nullopt;
    return parameter_result_line(brand.brand_name, models.model_number(k), m);
  };
  SearchResult result = run_search(s, out, layout, test);
  if (result.no_brands) return false;
  return finish_search(s, result, criteria_lines(fields, criteria), 5);
}

}  // namespace

void search_by_parameter(Session& s, const driver_disk::NoteDescriptions& notes) {
  for (;;) {
    SearchFields fields = search_fields(notes);
    SearchCriteria criteria{};
    if (!select_fields(s, fields, criteria)) return;
    draw_range_screen(s);
    if (!enter_ranges(s, fields, criteria)) continue;
    std::optional<Output> out = choose_output(s);
    if (!out) continue;
    if (!run_parameter_search(s, fields, criteria, *out)) return;
  }
}

}  // namespace vela::driver_files
