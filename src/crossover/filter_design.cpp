#include "crossover/filter_design.h"

#include <vector>

#include "crossover/fields.h"
#include "crossover/layout.h"
#include "crossover/networks.h"
#include "crossover/schematic.h"
#include "shared/form.h"
#include "shared/number_format.h"
#include "shared/session.h"

namespace vela::crossover {
namespace {

constexpr MenuEntry filter_entries[] = {
    {4, "1.  6 dB/octave Filter Design"},
    {6, "2.  12 dB/octave (-3 dB) Filter Design"},
    {8, "3.  12 dB/octave (-6 dB) Filter Design"},
    {10, "4.  18 dB/octave Filter Design"},
    {12, "5.  24 dB/octave Filter Design"},
    {14, "6.  RETURN to CROSSOVER MENU"},
};
constexpr Menu filter_menu = program_menu("Filter Network Design", crossover_menu_escape, filter_entries);

constexpr int load_row = 3;
constexpr int frequency_row = 4;
constexpr int first_component_row = 6;
constexpr Range load_range{0.1f, 1000};
constexpr Range frequency_range{10, 100000};
constexpr Range component_range{0.001f, 100000};
constexpr int answer_length = 3;  // component question and name

// The question rows follow the last component row at fixed distances.
struct QuestionRows {
  int question, name, value, recalculate;
  explicit QuestionRows(int last_component)
      : question(last_component + 2), name(last_component + 3), value(last_component + 4),
        recalculate(last_component + 6) {}
};

enum class Step { load, frequency, design, question, name, value, recalculate, leave };

class FilterCalculator {
 public:
  FilterCalculator(Session& s, const Network& network)
      : s_(s), network_(network), components_(components_of(network.id)),
        rows_(last_component_row(network.id)) {}

  void run() {
    draw();
    Step step = Step::load;
    while (step != Step::leave) step = perform(step);
  }

 private:
  Step perform(Step step) {
    switch (step) {
      case Step::load: return ask_load();
      case Step::frequency: return ask_frequency();
      case Step::design: return design();
      case Step::question: return ask_component_question();
      case Step::name: return ask_component_name();
      case Step::value: return ask_component_value();
      case Step::recalculate: return ask_recalculate();
      case Step::leave: break;
    }
    return Step::leave;
  }

  void draw() {
    draw_calculator_screen(s_, network_.title, filter_menu_escape, network_.schematic);
    write_label(s_, load_row, "Enter Termination Load (ohms)");
    write_label(s_, frequency_row, "Enter Crossover Frequency (Hz)");
    for (const Component* c : components_) write_label(s_, c->row, component_label(*c));
    write_label(s_, rows_.question, network_.component_question);
    write_label(s_, rows_.name, network_.name_prompt);
    write_label(s_, rows_.value, "Enter component value");
    write_label(s_, rows_.recalculate, recalculate_label);
  }

  // One numeric field; cursor up leads to `up`.
  Step ask_number(EntryField field, Step up, Step next) {
    field.up = leave_fields;
    switch (enter_fields(s_, {&field, 1})) {
      case FieldsEnd::done: return next;
      case FieldsEnd::up: return up;
      case FieldsEnd::escape: break;
    }
    return Step::leave;
  }

  Step ask_load() { return ask_number(number_field(load_row, load_, load_range), Step::load, Step::frequency); }

  Step ask_frequency() {
    return ask_number(number_field(frequency_row, frequency_, frequency_range), Step::load, Step::design);
  }

  Step design() {
    for (int row = first_component_row; row <= components_.back()->row; ++row) clear_value(s_, row);
    for (const Component* c : components_) show_value(s_, c->row, component_value(*c, load_, frequency_));
    return Step::question;
  }

  Step ask_component_question() {
    switch (ask_answer(s_, rows_.question, answer_length, true)) {
      case Answer::escape: return Step::leave;
      case Answer::up: return Step::frequency;
      case Answer::yes:
        blank_answer(s_, rows_.question);
        return Step::name;
      case Answer::no:
        blank_answer(s_, rows_.question);
        return Step::recalculate;
    }
    return Step::leave;
  }

  Step ask_component_name() {
    EditResult r = enter_text(s_, rows_.name, answer_length);
    if (r.escape) return Step::leave;
    if (r.up) return Step::question;
    named_ = find_component(network_.id, r.text);
    if (!named_) return Step::name;
    return Step::value;
  }

  // The value field starts empty after the name; a refused value is asked
  // again from the last value taken.
  Step ask_component_value() {
    value_shown_ = 0;
    EntryField field = number_field(rows_.value, component_value_, component_range);
    field.start_text = [this] { return initial_text(value_shown_); };
    field.refused = [this](float) { value_shown_ = component_value_; };
    Step step = ask_number(std::move(field), Step::name, Step::design);
    if (step == Step::design) retarget();
    return step;
  }

  // The frequency at which the named component takes the typed value; it is
  // used whatever it comes to.
  void retarget() {
    frequency_ = retargeted_frequency(*named_, load_, component_value_);
    clear_value(s_, rows_.name);
    clear_value(s_, rows_.value);
    show_value(s_, load_row, load_);
    show_value(s_, frequency_row, frequency_);
  }

  Step ask_recalculate() {
    switch (ask_answer(s_, rows_.recalculate, recalculate_length, false)) {
      case Answer::escape:
      case Answer::no: return Step::leave;
      case Answer::up: return Step::question;
      case Answer::yes:
        blank_answer(s_, rows_.recalculate);
        return Step::load;
    }
    return Step::leave;
  }

  Session& s_;
  const Network& network_;
  std::vector<const Component*> components_;
  QuestionRows rows_;
  float load_ = 0;
  float frequency_ = 0;
  const Component* named_ = nullptr;
  float component_value_ = 0;
  float value_shown_ = 0;
};

}  // namespace

void run_filter_calculator(Session& s, const Network& network) { FilterCalculator(s, network).run(); }

void filter_network_menu(Session& s) {
  run_menu(s, filter_menu, [&s](int entry) { run_filter_calculator(s, networks()[entry - 1]); });
}

}  // namespace vela::crossover
