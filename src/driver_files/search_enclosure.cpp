// Choice 11: search models by enclosure volume, cut-off and alignment.
#include <vector>

#include "console/field_sequence.h"
#include "console/line_editor.h"
#include "console/screen_frame.h"
#include "domain/number_format.h"
#include "driver_files/screen_parts.h"
#include "driver_files/search_fit_table.h"
#include "driver_files/search_report.h"
#include "driver_files/search_run.h"
#include "driver_files/search_screen_parts.h"
#include "driver_files/searches.h"
#include "driver_files/working_state.h"

namespace vela::driver_files {

namespace {

constexpr std::string_view area_name = "Search Models by Box/F3";
constexpr std::string_view abort_text = "Abort Sort";
constexpr int output_row = 15;

const SearchLayout layout{6, 14, true};

constexpr int item_width = 12;  // blanks before each try

// The four items of the search criteria.
std::vector<EntryField> spec_fields(SystemSpecification& spec) {
  auto number = [](int row, int max_length, float& stored, Range range) {
    return EntryField{.row = row, .col = entry_value_column, .clear_width = item_width,
                      .max_length = max_length, .value = &stored, .range = range};
  };
  EntryField alignment{
      .row = 11, .col = entry_value_column, .clear_width = item_width, .max_length = 3,
      .start_text = [&spec] { return spec.alignment ? std::string(alignment_code(*spec.alignment)) : std::string(); },
      .take = [&spec](const std::string& text) {
        std::optional<Alignment> a = alignment_of(text);
        if (a) spec.alignment = a;
        return a.has_value();
      }};
  return {number(6, 10, spec.box_volume, {0, 100000, true}), number(8, 10, spec.cutoff_f3, {5, 1000}),
          std::move(alignment), number(13, 5, spec.variance_percent, {1, 100})};
}

void draw_entry(Session& s) {
  draw_entry_screen(s, area_name, menu_escape_text);
  draw_entry_box(s, 4, 17, "SPECIFY SYSTEM SPECIFICATIONS",
                 {{6, "Box  Volume (liters)"},
                  {8, "System Cut-off (Hz)"},
                  {10, "SB2, VB4 or VB6 Alignment"},
                  {11, "Enter (2/4/6)"},
                  {13, "Parameter Variance (1-100 %)"},
                  {output_row, "List to (S)creen or (P)rinter"}});
}

// The criteria, the fit table and the output; nothing for Escape.
std::optional<Output> enter_specification(Session& s, SystemSpecification& spec, FitTable& table) {
  draw_entry(s);
  const std::vector<EntryField> fields = spec_fields(spec);
  std::size_t first = 0;
  for (;;) {
    if (enter_fields(s, fields, first) == FieldsEnd::escape) return std::nullopt;
    write_blinking(s, output_row, entry_value_column, "One Moment...");
    table = compute_fit_table(spec);
    blank(s, output_row, entry_value_column, 15);
    s.screen().write_at(output_row, entry_value_column, "    ");
    for (;;) {
      EditResult r = edit_line(s, "", 3);
      if (r.escape) return std::nullopt;
      if (r.up) break;
      if (auto out = output_of(r.text)) return out;
      blank(s, output_row, entry_value_column + 4, 4);
      s.screen().locate(output_row, entry_value_column + 4);
    }
    blank(s, output_row, entry_value_column, 15);
    first = fields.size() - 1;  // back to the variance
  }
}

void draw_screen_header(Session& s, const SystemSpecification& spec) {
  std::string_view name = spec.alignment ? alignment_name(*spec.alignment) : "";
  s.screen().write_at(3, 1,
                      "Vb(l)=" + printed_number(spec.box_volume) + "     F3(Hz)=" + printed_number(spec.cutoff_f3) +
                          "     Align= " + std::string(name) + "     Var(%)=" +
                          printed_number(spec.variance_percent));
  s.screen().write_at(4, 1, box_columns);
  draw_rule(s, 5);
}

// The search, its totals and the save offer; true for the entry screen again.
bool run_box_search(Session& s, const SystemSpecification& spec, const FitTable& table, Output out) {
  show_escape_text(s, abort_text);
  blank_rows(s, 3, 19, 1, 79);
  blank(s, 21, 1, 79);
  blank_rows(s, 22, 23, 1, 66);
  if (out == Output::printer)
    output_lines(s, out, box_report_header(s.platform().clock().date_text(), spec));
  else
    draw_screen_header(s, spec);
  ModelTest test = [&table](const driver_disk::ModelFile& models, long k,
                            const driver_disk::BrandEntry& brand) -> std::optional<std::string> {
    using driver_disk::Field;
    if (!table.fits(models.value(k, Field::fs), models.value(k, Field::qts), models.value(k, Field::vas)))
      return std::nullopt;
    return box_result_line(brand.brand_name, models.model_number(k), models.value(k, Field::ref_eff),
                           models.value(k, Field::sd));
  };
  SearchResult result = run_search(s, out, layout, test);
  if (result.no_brands) return false;
  std::string_view name = spec.alignment ? alignment_name(*spec.alignment) : "";
  return finish_search(s, result,
                       driver_disk::box_criteria(spec.box_volume, spec.cutoff_f3, name, spec.variance_percent), 7);
}

}  // namespace

void search_by_enclosure(Session& s) {
  SystemSpecification spec;
  FitTable table;
  for (;;) {
    std::optional<Output> out = enter_specification(s, spec, table);
    if (!out) return;
    if (!run_box_search(s, spec, table, *out)) return;
  }
}

}  // namespace vela::driver_files
