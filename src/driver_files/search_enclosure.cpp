// Choice 11: search models by enclosure volume, cut-off and alignment.
#include <array>
#include <functional>

#include "driver_files/screen_parts.h"
#include "driver_files/search_fit_table.h"
#include "driver_files/search_report.h"
#include "driver_files/search_run.h"
#include "driver_files/search_screen_parts.h"
#include "driver_files/searches.h"
#include "driver_files/working_state.h"
#include "shared/line_editor.h"
#include "shared/number_format.h"
#include "shared/screen_frame.h"

namespace vela::driver_files {

namespace {

constexpr std::string_view area_name = "Search Models by Box/F3";
constexpr std::string_view abort_text = "Abort Sort";
constexpr int output_row = 15;

const SearchLayout layout{6, 14, true};

// One item of the search criteria: where it is typed, how wide, its start
// text and whether a typed text is taken (storing it when it is).
struct SpecItem {
  int row;
  int max_length;
  std::function<std::string(const SystemSpecification&)> start_text;
  std::function<bool(const std::string&, SystemSpecification&)> accept;
};

// A number within [low, high] (low itself excluded when `above_low`).
std::function<bool(const std::string&, SystemSpecification&)> number_in(float SystemSpecification::*item,
                                                                         float low, float high,
                                                                         bool above_low) {
  return [=](const std::string& text, SystemSpecification& spec) {
    float v = static_cast<float>(numeric_value(text));
    bool low_ok = above_low ? v > low : v >= low;
    if (!low_ok || !(v <= high)) return false;
    spec.*item = v;
    return true;
  };
}

std::function<std::string(const SystemSpecification&)> number_start(float SystemSpecification::*item) {
  return [=](const SystemSpecification& spec) { return initial_text(spec.*item); };
}

const std::array<SpecItem, 4>& spec_items() {
  static const std::array<SpecItem, 4> items = {{
      {6, 10, number_start(&SystemSpecification::box_volume),
       number_in(&SystemSpecification::box_volume, 0, 100000, true)},
      {8, 10, number_start(&SystemSpecification::cutoff_f3),
       number_in(&SystemSpecification::cutoff_f3, 5, 1000, false)},
      {11, 3,
       [](const SystemSpecification& spec) {
         return spec.alignment ? std::string(alignment_code(*spec.alignment)) : std::string();
       },
       [](const std::string& text, SystemSpecification& spec) {
         std::optional<Alignment> a = alignment_of(text);
         if (a) spec.alignment = a;
         return a.has_value();
       }},
      {13, 5, number_start(&SystemSpecification::variance_percent),
       number_in(&SystemSpecification::variance_percent, 1, 100, false)},
  }};
  return items;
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

// The items from `first` on; false for Escape.
bool enter_items(Session& s, SystemSpecification& spec, std::size_t first) {
  const auto& items = spec_items();
  std::size_t i = first;
  while (i < items.size()) {
    const SpecItem& item = items[i];
    EditResult r = edit_field(s, item.row, entry_value_column, 12, item.start_text(spec), item.max_length);
    if (r.escape) return false;
    if (r.up) {
      if (i > 0) --i;
      continue;
    }
    if (item.accept(r.text, spec)) ++i;
  }
  return true;
}

// The criteria, the fit table and the output; nothing for Escape.
std::optional<Output> enter_specification(Session& s, SystemSpecification& spec, FitTable& table) {
  draw_entry(s);
  std::size_t first = 0;
  for (;;) {
    if (!enter_items(s, spec, first)) return std::nullopt;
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
    first = spec_items().size() - 1;  // back to the variance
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
