// The questions on the prompt line after a curve is drawn: saving it, the
// displacement-limited power of the same system, and further curves.
#include "shared/line_editor.h"
#include "system_design/calculation.h"
#include "system_design/graph_saves.h"
#include "system_design/power_screen.h"
#include "system_design/readout.h"

namespace vela::system_design {
namespace {

// The steps of the dialogue, named by what each asks or does.
enum class Step {
  save_response,             // "Do you wish to save response graph?"
  response_name,             // the name it is saved under
  displacement_plot,         // "Do you wish to do a displacement limited plot?"
  put_response_aside,        // the response graph saved in TEMP.GPH
  new_power_axes,            // a new displacement-limited screen
  power_entries,             // Qes, Vd and Pe, then the power curve
  save_displacement,         // "Do you wish to save displace-limited graph?"
  displacement_name,         // the name it is saved under
  another_displacement,      // "Do another displacement limited plot?"
  superimpose_displacement,  // "Superimpose over previous graph?" on the power axes
  response_plot,             // "Do you wish to do a response plot?"
  superimpose_response,      // "Superimpose over previous graph?" on the response axes
  // What some answers do before the next question or entry.
  back_to_filter,   // cursor up from saving the response graph
  back_to_pe,       // cursor up from saving the power graph
  same_power_axes,  // another power curve over the one shown
  superimpose,      // another response curve over the one shown
  design_menu,      // no further response plot
  selection,        // Escape, or a new graph
};

struct Question {
  std::string_view text;
  int answer_col;
};
constexpr Question save_response{"Do you wish to save response graph? (Y/N)           ", 64};
constexpr Question displacement_plot{"Do you wish to do a displacement limited plot? (Y/N)", 75};
constexpr Question response_plot{"Do you wish to do a response plot? (Y/N)              ", 64};
constexpr Question superimpose_response{"Superimpose over previous graph? (Y/N)                ", 61};
constexpr Question save_displacement{"Do you wish to save displace-limited graph? (Y/N)    ", 72};
constexpr Question another_displacement{"Do another displacement limited plot? (Y/N)          ", 66};
constexpr Question superimpose_displacement{"Superimpose over previous graph? (Y/N)               ", 61};

constexpr std::string_view name_prompt = "Enter graph name (use DOS protocol):                ";
constexpr int name_col = 60;
constexpr int name_clear_width = 10;
constexpr int name_max_length = 8;

Answer ask(Design& d, const Question& q) {
  write_prompt(d, q.text);
  set_readout_keys(d.s, d.graph, true);
  return ask_yes_no(d.s, prompt_row, q.answer_col, 2, true);
}

// The step an answer leads to; Escape always leads to graph selection.
struct Answers {
  Step up, no, yes;
};
Step follow(Answer a, const Answers& to) {
  switch (a) {
    case Answer::up: return to.up;
    case Answer::no: return to.no;
    case Answer::yes: return to.yes;
    case Answer::escape: break;
  }
  return Step::selection;
}

enum class NameEntry { name, escape, up };
// The graph name, offered from the last one typed; an empty text asks again.
NameEntry enter_graph_name(Design& d) {
  write_prompt(d, name_prompt);
  set_readout_keys(d.s, d.graph, true);
  for (;;) {
    EditResult r = edit_field(d.s, prompt_row, name_col, name_clear_width,
                              d.values.last_graph_name, name_max_length);
    if (r.escape) return NameEntry::escape;
    if (r.up) return NameEntry::up;
    if (r.text.empty()) continue;
    d.values.last_graph_name = r.text;
    return NameEntry::name;
  }
}

// The name of a graph to save, then the save, and the step after it.
Step save_graph(Design& d, GraphKind kind, Step question, Step next) {
  switch (enter_graph_name(d)) {
    case NameEntry::escape: return Step::selection;
    case NameEntry::up: return question;
    case NameEntry::name: break;
  }
  switch (save_named_graph(d.s, d.values.last_graph_name, d.values.system_type, kind)) {
    case SaveResult::saved:
    case SaveResult::skipped: return next;
    case SaveResult::retry_name: return kind == GraphKind::response ? Step::response_name : Step::displacement_name;
    case SaveResult::escape: break;
  }
  return Step::selection;
}

}  // namespace

DialogueEnd graph_dialogue(Design& d) {
  DesignValues& v = d.values;
  GraphState& g = d.graph;
  Step step = Step::save_response;
  for (;;) {
    switch (step) {
      case Step::save_response: step = follow(ask(d, save_response), {Step::back_to_filter, Step::displacement_plot, Step::response_name}); break;
      case Step::response_name: step = save_graph(d, GraphKind::response, Step::save_response, Step::displacement_plot); break;
      case Step::displacement_plot: step = follow(ask(d, displacement_plot), {Step::save_response, Step::response_plot, Step::put_response_aside}); break;
      case Step::put_response_aside:
        if (!save_temporary_graph(d.s, g)) return DialogueEnd::selection;
        v.graph_scale = GraphScale::w1000;
        g.mode = GraphMode::displacement;
        step = Step::new_power_axes;
        break;
      case Step::new_power_axes: {
        const std::string date = d.s.platform().clock().date_text();
        draw_displacement_screen(d.s, g, graph_panel(d, date), select_graph_text);
        step = Step::power_entries;
        break;
      }
      case Step::power_entries:
        step = displacement_entries_and_plot(d, PowerEntry::qes) ? Step::save_displacement : Step::selection;
        break;
      case Step::save_displacement: step = follow(ask(d, save_displacement), {Step::back_to_pe, Step::another_displacement, Step::displacement_name}); break;
      case Step::displacement_name: step = save_graph(d, GraphKind::displacement, Step::save_displacement, Step::another_displacement); break;
      case Step::another_displacement: step = follow(ask(d, another_displacement), {Step::save_displacement, Step::response_plot, Step::superimpose_displacement}); break;
      case Step::superimpose_displacement:
        step = follow(ask(d, superimpose_displacement), {Step::another_displacement, Step::new_power_axes, Step::same_power_axes});
        break;
      case Step::response_plot: {
        const Step back = g.mode == GraphMode::response ? Step::displacement_plot : Step::another_displacement;
        step = follow(ask(d, response_plot), {back, Step::design_menu, Step::superimpose_response});
        break;
      }
      case Step::superimpose_response: step = follow(ask(d, superimpose_response), {Step::response_plot, Step::selection, Step::superimpose}); break;

      case Step::back_to_filter:
        hide_readout(d.s, g);
        return DialogueEnd::filter_question;
      case Step::back_to_pe:
        hide_readout(d.s, g);
        set_readout_keys(d.s, g, false);
        step = displacement_entries_and_plot(d, PowerEntry::pe) ? Step::save_displacement : Step::selection;
        break;
      case Step::same_power_axes:
        hide_readout(d.s, g);
        step = Step::power_entries;
        break;
      case Step::superimpose:
        if (g.mode == GraphMode::response) {
          hide_readout(d.s, g);
        } else {
          // The response graph as it was put aside, on its own scale.
          if (!load_temporary_graph(d.s)) return DialogueEnd::selection;
          g.mode = GraphMode::response;
          g.readout_shown = false;
          v.graph_scale = d.response_scale;
        }
        return DialogueEnd::data_source;
      case Step::design_menu: return DialogueEnd::design_menu;
      case Step::selection: return DialogueEnd::selection;
    }
  }
}

}  // namespace vela::system_design
