#include <string>

#include "shared/line_editor.h"
#include "shared/number_format.h"
#include "shared/screen_frame.h"
#include "shared/session.h"
#include "utilities/calculator.h"

namespace vela::utilities {
namespace {

constexpr std::string_view escape_text = "Utilities Menu";

// How a field was left.
enum class Leave { next, up, escape };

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

// A numeric field: a refused text asks again from the value stored before.
Leave enter_number(Session& s, const Input& input, float& stored) {
  for (;;) {
    EditResult r = edit_field(s, input.row, field_column, number_field_width, initial_text(stored),
                              number_field_width);
    if (r.escape) return Leave::escape;
    if (r.up) return Leave::up;
    if (auto value = accepted_value(input, r.text)) {
      stored = *value;
      return Leave::next;
    }
  }
}

// A choice field starts empty every time; the choice is written over the answer.
Leave enter_choice(Session& s, const Input& input, float& stored) {
  for (;;) {
    EditResult r = edit_field(s, input.row, field_column, choice_field_width, "", choice_max_length);
    if (r.escape) return Leave::escape;
    if (r.up) return Leave::up;
    if (const ChoiceOption* option = chosen_option(input, r.text)) {
      stored = option->value;
      s.screen().write_at(input.row, field_column, std::string(choice_field_width, ' '));
      s.screen().write_at(input.row, field_column, option->shown);
      return Leave::next;
    }
  }
}

Leave enter_input(Session& s, const Input& input, float& stored) {
  return input.choices.empty() ? enter_number(s, input, stored) : enter_choice(s, input, stored);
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
  const auto value = static_cast<float>(numeric_value(text));
  if (value >= input.min && value <= input.max) return value;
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
  draw_calculator(s, c);
  std::size_t field = 0;
  for (;;) {
    while (field < c.inputs.size()) {
      switch (enter_input(s, c.inputs[field], values[field])) {
        case Leave::escape: return;
        case Leave::up: field = field == 0 ? 0 : field - 1; break;
        case Leave::next: ++field; break;
      }
    }
    show_results(s, c, values);
    switch (ask_yes_no(s, c.recalculate_row, field_column, answer_max_length, true, 0)) {
      case Answer::yes: field = 0; break;
      case Answer::up: field = c.inputs.size() - 1; break;
      case Answer::no:
      case Answer::escape: return;
    }
  }
}

}  // namespace vela::utilities
