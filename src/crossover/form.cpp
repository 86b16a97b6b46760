#include "crossover/form.h"

#include <vector>

#include "crossover/layout.h"
#include "shared/session.h"

namespace vela::crossover {
namespace {

void draw_form(Session& s, const Form& form) {
  draw_calculator_screen(s, form.title, form.escape_text, form.schematic);
  s.normal();
  for (const Label& label : form.labels) s.screen().write_at(label.row, label.col, label.text);
}

void show_results(Session& s, const Form& form, std::span<const float> inputs) {
  for (int row : form.result_rows) clear_value(s, row);
  std::vector<float> results(form.result_rows.size(), 0.0f);
  form.compute(inputs, results);
  for (std::size_t i = 0; i < results.size(); ++i) show_value(s, form.result_rows[i], results[i]);
}

}  // namespace

bool accepts(const Form& form, int index, float value, std::span<const float> stored) {
  const FormInput& input = form.inputs[static_cast<std::size_t>(index)];
  if (!input.range.contains(value)) return false;
  return input.must_exceed < 0 || stored[static_cast<std::size_t>(input.must_exceed)] > value;
}

void run_form(Session& s, const Form& form) {
  const int count = static_cast<int>(form.inputs.size());
  std::vector<float> inputs(form.inputs.size(), 0.0f);
  draw_form(s, form);
  for (int index = 0;;) {
    if (index < count) {
      const FormInput& input = form.inputs[static_cast<std::size_t>(index)];
      auto& stored = inputs[static_cast<std::size_t>(index)];
      NumberEntry e = enter_number(s, input.row, stored);
      if (e.escape) return;
      if (e.up) {
        index = input.up_to;
      } else if (accepts(form, index, e.value, inputs)) {
        stored = e.value;
        ++index;
      } else {
        index = input.refused_to;
      }
      continue;
    }
    show_results(s, form, inputs);
    switch (ask_answer(s, form.recalculate_row, recalculate_length, false)) {
      case Answer::escape:
      case Answer::no: return;
      case Answer::up: index = count - 1; break;
      case Answer::yes:
        blank_answer(s, form.recalculate_row);
        index = 0;
        break;
    }
  }
}

}  // namespace vela::crossover
