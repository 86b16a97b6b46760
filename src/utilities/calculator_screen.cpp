#include <string>

#include "shared/line_editor.h"
#include "shared/number_format.h"
#include "shared/screen_frame.h"
#include "shared/session.h"
#include "utilities/calculator.h"

namespace vela::utilities {
namespace {

constexpr std::string_view escape_text = "Utilities Menu";

int label_column(std::string_view text) {
  return label_end_column - static_cast<int>(text.size()) + 1;
}

void write_label(Session& s, const Label& label) {
  s.screen().write_at(label.row, label_column(label.text), label.text);
}

void write_heading(Session& s, const Label& heading) {
  s.reverse();
  write_label(s, heading);
  s.normal();
}

void draw_calculator(Session& s, const Calculator& c) {
  draw_screen(s, FrameVariant::menu, c.title, escape_text);
  draw_help_line(s, HelpLine::previous_long);
  draw_help_line(s, HelpLine::erase_b);
  draw_help_line(s, HelpLine::correct_b);
  write_heading(s, {c.top_row, parameter_heading});
  for (const Label& heading : c.headings) write_heading(s, heading);
  for (int row = c.top_row; row <= c.recalculate_row; ++row)
    s.screen().write_at(row, line_column, std::string(1, glyph::double_vertical));
  for (const Input& input : c.inputs) write_label(s, {input.row, input.label});
  for (const Label& result : c.results) write_label(s, result);
  write_label(s, {c.recalculate_row, recalculate_label});
}

// A numeric field asks a refused text again from the value stored before;
// a choice field starts empty every time, and the choice is written over
// the answer.
std::vector<EntryField> entry_fields(Session& s, const Calculator& c, std::vector<float>& values) {
  std::vector<EntryField> fields;
  for (std::size_t i = 0; i < c.inputs.size(); ++i) {
    const Input& input = c.inputs[i];
    float* stored = &values[i];
    if (input.choices.empty()) {
      fields.push_back({.row = input.row, .col = field_column, .clear_width = number_field_width,
                        .max_length = number_field_width, .value = stored, .range = input.range});
      continue;
    }
    fields.push_back({.row = input.row, .col = field_column, .clear_width = choice_field_width,
                      .max_length = choice_max_length,
                      .take = [&s, &input, stored](const std::string& text) {
                        const ChoiceOption* option = chosen_option(input, text);
                        if (!option) return false;
                        *stored = option->value;
                        s.screen().write_at(input.row, field_column, std::string(choice_field_width, ' '));
                        s.screen().write_at(input.row, field_column, option->shown);
                        return true;
                      }});
  }
  return fields;
}

// Every result is rounded to two places before it is shown.
std::vector<float> rounded_results(const Calculator& c, std::span<const float> inputs) {
  std::vector<float> values = c.compute(inputs);
  for (float& v : values) v = static_cast<float>(round_places(v, result_places));
  return values;
}

void show_results(Session& s, const Calculator& c, std::span<const float> inputs) {
  std::vector<float> values = rounded_results(c, inputs);
  for (std::size_t i = 0; i < c.results.size(); ++i) {
    const int row = c.results[i].row;
    if (c.beep_above && values[i] > *c.beep_above) s.platform().bell();
    s.screen().write_at(row, field_column, std::string(static_cast<std::size_t>(c.result_width), ' '));
    s.screen().write_at(row, field_column, printed_number(values[i]));
  }
}

}  // namespace

std::optional<float> accepted_value(const Input& input, std::string_view text) {
  const auto value = single_value(text);
  if (input.range.contains(value)) return value;
  return std::nullopt;
}

const ChoiceOption* chosen_option(const Input& input, std::string_view text) {
  for (const ChoiceOption& option : input.choices)
    for (std::string_view answer : option.answers)
      if (text == answer) return &option;
  return nullptr;
}

void run_calculator(Session& s, const Calculator& c) {
  std::vector<float> values(c.inputs.size(), 0.0f);
  const std::vector<EntryField> fields = entry_fields(s, c, values);
  draw_calculator(s, c);
  std::size_t first = 0;
  for (;;) {
    if (enter_fields(s, fields, first) != FieldsEnd::done) return;
    show_results(s, c, values);
    switch (ask_yes_no(s, c.recalculate_row, field_column, answer_max_length, true, 0)) {
      case Answer::yes: first = 0; break;
      case Answer::up: first = fields.size() - 1; break;
      case Answer::no:
      case Answer::escape: return;
    }
  }
}

}  // namespace vela::utilities
