#include "driver_files/model_entry.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console/field_sequence.h"
#include "domain/number_format.h"
#include "driver_files/model_form.h"
#include "driver_files/screen_parts.h"

namespace vela::driver_files {

namespace {

using driver_disk::Field;

constexpr int hint_row = 23;
constexpr int efficiency_row = 24;
constexpr int value_length = 10;

enum class PreStep { none, blank_hint, hint, blank_hint_and_efficiency, efficiency };

struct FieldRule {
  PreStep pre_step;
  std::string_view hint;  // printed at (23, 1) for PreStep::hint
};

constexpr std::string_view spl_hint = "To enter value in SPL (dB), place D or d after value and press ENTER.        ";

// One rule per numeric field, in record order.
const FieldRule rules[driver_disk::field_count] = {
    {PreStep::none, {}},        // Fs
    {PreStep::none, {}},        // Qts
    {PreStep::none, {}},        // Qes
    {PreStep::blank_hint, {}},  // Qms
    {PreStep::hint, "To enter value in CUBIC FEET, place F or f after value and press ENTER.     "},
    {PreStep::hint, "To enter value in SQUARE INCHES, place I or i after value and press ENTER.   "},
    {PreStep::blank_hint, {}},  // Re
    {PreStep::hint, "To enter value in CUBIC INCHES, place I or i after value and press ENTER.    "},
    {PreStep::hint, "To enter value in INCHES, place I or i after value and press ENTER.          "},
    {PreStep::blank_hint, {}},                 // Pe
    {PreStep::blank_hint_and_efficiency, {}},  // Le
    {PreStep::efficiency, spl_hint},
    {PreStep::blank_hint_and_efficiency, {}},  // EBP
    {PreStep::none, {}},
    {PreStep::none, {}},
    {PreStep::none, {}},
    {PreStep::none, {}},
};

const FieldRule& rule_of(Field f) { return rules[static_cast<std::size_t>(f)]; }

void efficiency_pre_step(Session& s, driver_disk::ModelRecord& r) {
  s.screen().write_at(hint_row, 1, spl_hint);
  float fs = r.value(Field::fs), vas = r.value(Field::vas), qes = r.value(Field::qes);
  if (fs == 0 || vas == 0 || qes == 0) return;
  float c = driver_disk::calculated_efficiency(fs, vas, qes);
  if (!driver_disk::mbf_holds(c)) return;  // too large for the record: nothing to offer
  if (r.value(Field::ref_eff) != 0)
    s.screen().write_at(efficiency_row, 1, "Calculated Ref Eff is" + printed_number(c) + "percent.");
  else
    r.value(Field::ref_eff) = c;
}

void pre_step(Session& s, Field f, driver_disk::ModelRecord& r) {
  const FieldRule& rule = rule_of(f);
  switch (rule.pre_step) {
    case PreStep::none: break;
    case PreStep::blank_hint: blank(s, hint_row, 1, 79); break;
    case PreStep::hint: s.screen().write_at(hint_row, 1, rule.hint); break;
    case PreStep::blank_hint_and_efficiency:
      blank(s, hint_row, 1, 79);
      blank(s, efficiency_row, 1, 50);
      break;
    case PreStep::efficiency: efficiency_pre_step(s, r); break;
  }
}

// A value typed with the field's unit letter is converted and shown
// converted before it is read.
double typed_value(Session& s, Field f, const std::string& typed) {
  std::optional<float> converted = driver_disk::converted_value(f, typed);
  if (!converted) return numeric_value(typed);
  std::string text = number_text(*converted);
  FormPosition p = value_position(f);
  blank(s, p.row, p.col, value_width);
  s.screen().write_at(p.row, p.col, text);
  return numeric_value(text);
}

// The 17 numeric fields and the comments. An empty text stores 0; otherwise
// only a positive value the record can hold is taken. Leaving Ref Eff
// forward derives EBP from Fs and Qes.
std::vector<EntryField> entry_fields(Session& s, driver_disk::ModelRecord& r) {
  std::vector<EntryField> fields;
  for (int i = 0; i < driver_disk::field_count; ++i) {
    const auto f = static_cast<Field>(i);
    FormPosition p = value_position(f);
    EntryField field{.row = p.row, .col = p.col, .clear_width = value_width, .max_length = value_length,
                     .value = &r.value(f), .range = {0, std::numeric_limits<float>::infinity(), true},
                     .empty = EmptyText::zero,
                     .before = [&s, &r, f] { pre_step(s, f, r); },
                     .read = [&s, f](const std::string& text) { return typed_value(s, f, text); },
                     .check = [](float v) { return driver_disk::mbf_holds(v); }};
    if (f == Field::ref_eff)
      field.on_accept = [&r](float) {
        if (r.value(Field::fs) == 0 || r.value(Field::qes) == 0) return;
        float ebp = driver_disk::calculated_ebp(r.value(Field::fs), r.value(Field::qes));
        if (driver_disk::mbf_holds(ebp)) r.value(Field::ebp) = ebp;
      };
    fields.push_back(std::move(field));
  }
  fields.push_back({.row = comments_position.row, .col = comments_position.col, .clear_width = value_width,
                    .max_length = driver_disk::comments_width,
                    .start_text = [&r] { return driver_disk::trim_right(r.comments); },
                    .take = [&r](const std::string& text) {
                      r.comments = driver_disk::fill(text, driver_disk::comments_width);
                      return true;
                    }});
  return fields;
}

}  // namespace

bool model_entry(Session& s, driver_disk::ModelRecord& r) {
  return enter_fields(s, entry_fields(s, r)) == FieldsEnd::done;
}

}  // namespace vela::driver_files
