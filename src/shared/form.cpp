#include "shared/form.h"

#include <string>
#include <vector>

#include "shared/line_editor.h"
#include "shared/number_format.h"
#include "shared/session.h"

namespace vela {
namespace {

void write_label(Session& s, const Form& form, int row, std::string_view text, int label_end = 0) {
  const Label l = label_ending_at(label_end ? label_end : form.style.label_end, row, text);
  s.screen().write_at(l.row, l.col, l.text);
}

void draw_labels(Session& s, const Form& form) {
  if (form.style.reverse_headings) s.reverse();
  else s.normal();
  write_labels(s, form.headings);
  s.normal();
  for (const FormInput& input : form.inputs) write_label(s, form, input.row, input.label, input.label_end);
  for (const FormResult& result : form.results) write_label(s, form, result.row, result.label);
  write_label(s, form, form.recalculate_row, recalculate_label);
}

// A numeric input asks a refused text again from the value stored before;
// a choice input starts empty every time, and the choice is written over
// the answer.
std::vector<EntryField> entry_fields(Session& s, const Form& form, std::vector<float>& values) {
  const FormStyle& style = form.style;
  std::vector<EntryField> fields;
  for (std::size_t i = 0; i < form.inputs.size(); ++i) {
    const FormInput& input = form.inputs[i];
    float* stored = &values[i];
    if (input.choices.empty()) {
      EntryField f{.row = input.row, .col = style.field_column, .clear_width = style.number_width,
                   .max_length = style.number_length, .value = stored, .range = input.range,
                   .up = input.up, .refused_to = input.refused_to};
      if (input.must_exceed >= 0) {
        const float* greater = &values[static_cast<std::size_t>(input.must_exceed)];
        f.check = [greater](float v) { return *greater > v; };
      }
      fields.push_back(std::move(f));
      continue;
    }
    fields.push_back({.row = input.row, .col = style.field_column, .clear_width = style.choice_width,
                      .max_length = style.choice_length, .up = input.up, .refused_to = input.refused_to,
                      .take = [&s, &input, &style, stored](const std::string& text) {
                        const FormChoice* choice = chosen_option(input, text);
                        if (!choice) return false;
                        *stored = choice->value;
                        blank(s, input.row, style.field_column, style.choice_width);
                        s.screen().write_at(input.row, style.field_column, choice->shown);
                        return true;
                      }});
  }
  return fields;
}

void show_results(Session& s, const Form& form, std::span<const float> inputs) {
  const int col = form.style.field_column;
  for (const FormResult& result : form.results) blank(s, result.row, col, form.result_width);
  std::vector<float> values(form.results.size(), 0.0f);
  form.compute(inputs, values);
  for (std::size_t i = 0; i < values.size(); ++i) {
    float v = values[i];
    if (form.style.result_places) v = static_cast<float>(round_places(v, *form.style.result_places));
    if (form.beep_above && v > *form.beep_above) s.platform().bell();
    const int row = form.results[i].row;
    blank(s, row, col, form.result_width);
    s.screen().write_at(row, col, printed_number(v));
  }
}

}  // namespace

std::optional<float> accepted_value(const FormInput& input, std::string_view text) {
  const auto value = single_value(text);
  if (input.range.contains(value)) return value;
  return std::nullopt;
}

const FormChoice* chosen_option(const FormInput& input, std::string_view text) {
  for (const FormChoice& choice : input.choices)
    for (std::string_view answer : choice.answers)
      if (text == answer) return &choice;
  return nullptr;
}

void run_form(Session& s, const Form& form) {
  std::vector<float> values(form.inputs.size(), 0.0f);
  const std::vector<EntryField> fields = entry_fields(s, form, values);
  draw_labels(s, form);
  std::size_t first = 0;
  for (;;) {
    if (enter_fields(s, fields, first) != FieldsEnd::done) return;
    show_results(s, form, values);
    switch (ask_yes_no(s, form.recalculate_row, form.style.field_column, recalculate_length, true, 0)) {
      case Answer::yes:
        if (form.style.blanks_yes) blank(s, form.recalculate_row, form.style.field_column, 3);
        first = 0;
        break;
      case Answer::up: first = fields.size() - 1; break;
      case Answer::no:
      case Answer::escape: return;
    }
  }
}

}  // namespace vela
