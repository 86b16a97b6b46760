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

void run_form(Session& s, const Form& form) {
  std::vector<float> inputs(form.inputs.size(), 0.0f);
  std::vector<EntryField> fields;
  for (std::size_t i = 0; i < form.inputs.size(); ++i) {
    const FormInput& input = form.inputs[i];
    EntryField f = number_field(input.row, inputs[i], input.range);
    f.up = input.up_to;
    f.refused_to = input.refused_to;
    if (input.must_exceed >= 0)
      f.check = [&inputs, &input](float v) { return inputs[static_cast<std::size_t>(input.must_exceed)] > v; };
    fields.push_back(std::move(f));
  }
  draw_form(s, form);
  std::size_t first = 0;
  for (;;) {
    if (enter_fields(s, fields, first) != FieldsEnd::done) return;
    show_results(s, form, inputs);
    switch (ask_answer(s, form.recalculate_row, recalculate_length, false)) {
      case Answer::escape:
      case Answer::no: return;
      case Answer::up: first = fields.size() - 1; break;
      case Answer::yes:
        blank_answer(s, form.recalculate_row);
        first = 0;
        break;
    }
  }
}

}  // namespace vela::crossover
