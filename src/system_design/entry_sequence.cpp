// The entry sequence of a design: the data source, the driver, the box,
// the filter, and the start of the calculation.
#include "shared/line_editor.h"
#include "shared/screen_frame.h"
#include "system_design/calculation.h"
#include "system_design/driver_selection.h"
#include "system_design/parameter_entry.h"
#include "system_design/readout.h"

namespace vela::system_design {
namespace {

enum class Step { d, e, f, g, h, i, j, k, l, m, n, p, escape };

constexpr std::string_view data_source_question =
    "DATA:(E)nter, (D)ata disk or (S)ort file? (E/D/S)         ";
constexpr std::string_view filter_question =
    "Do You Wish to Use An Auxilary boost filter? (Y/N) ";
constexpr int qtc_fc_row = 15;
constexpr int filter_rows[] = {18, 19};
constexpr int value_col = 9;

// The step an entry result leads to.
Step after(EntryResult r, Step next, Step up) {
  switch (r) {
    case EntryResult::accepted: return next;
    case EntryResult::up: return up;
    case EntryResult::escape: break;
  }
  return Step::escape;
}

Step data_source(Design& d) {
  write_prompt(d, data_source_question);
  set_readout_keys(d.s, d.graph, false);
  for (;;) {
    EditResult r = edit_field(d.s, prompt_row, 72, 3, "", 2);
    if (r.escape) return Step::escape;
    if (r.up) {
      write_prompt(d, data_source_question);
      continue;
    }
    const std::string& t = r.text;
    if (t == "e" || t == "E") {
      d.values.parameters_edited = false;
      return Step::e;
    }
    if (t == "d" || t == "D" || t == "s" || t == "S") {
      const bool data_disk = t == "d" || t == "D";
      SelectionEnd end = data_disk ? select_from_data_disk(d.s, d.values, d.area_name)
                                   : select_from_search_list(d.s, d.values, d.area_name);
      switch (end) {
        case SelectionEnd::chosen: return Step::h;
        case SelectionEnd::graph_selection: return Step::escape;
        case SelectionEnd::not_chosen: break;
      }
      write_prompt(d, data_source_question);
    }
  }
}

Step sealed_qtc_fc(Design& d) {
  const DesignValues& v = d.values;
  SealedBox box{v.fs, v.qts, v.vas, v.vb, v.fill_factor, v.absorption_q, {}};
  d.qtc_fc = qtc_fc_text(box);
  d.s.normal();
  d.s.screen().write_at(qtc_fc_row, value_col, std::string(11, ' '));
  d.s.screen().write_at(qtc_fc_row, value_col, d.qtc_fc);
  return Step::l;
}

Step filter(Design& d) {
  write_prompt(d, filter_question);
  set_readout_keys(d.s, d.graph, false);
  bool sealed = d.values.system_type == SystemType::sealed;
  switch (ask_yes_no(d.s, prompt_row, 73, 2, true)) {
    case Answer::escape: return Step::escape;
    case Answer::up: return sealed ? Step::j : Step::k;
    case Answer::yes: return Step::m;
    case Answer::no: break;
  }
  d.s.normal();
  for (int row : filter_rows) d.s.screen().write_at(row, value_col, "NONE");
  d.values.fp = 0;
  d.values.filter_q = 0;
  return Step::p;
}

}  // namespace

bool enter_and_plot(Design& d, EntryStep first) {
  DesignValues& v = d.values;
  const bool sealed = v.system_type == SystemType::sealed;
  show_escape_text(d.s, select_graph_text);
  Step step = first == EntryStep::data_source ? Step::d : Step::l;
  for (;;) {
    switch (step) {
      case Step::d: step = data_source(d); break;
      case Step::e: step = after(enter_parameter(d, Parameter::fs), Step::f, Step::d); break;
      case Step::f: step = after(enter_parameter(d, Parameter::qts), Step::g, Step::e); break;
      case Step::g: step = after(enter_parameter(d, Parameter::vas), Step::h, Step::f); break;
      case Step::h:
        if (v.missing_parameters) {
          v.missing_parameters = false;
          v.parameters_edited = false;
          step = Step::e;
        } else {
          step = Step::i;
        }
        break;
      case Step::i:
        step = after(enter_parameter(d, Parameter::vb, box_volume_prompt(v)), Step::j, Step::g);
        break;
      case Step::j:
        step = sealed ? after(enter_filling(d), Step::k, Step::h)
                      : after(enter_parameter(d, Parameter::fb, tuning_prompt(v)), Step::k, Step::h);
        break;
      case Step::k:
        step = sealed ? sealed_qtc_fc(d) : after(enter_parameter(d, Parameter::ql), Step::l, Step::j);
        break;
      case Step::l: step = filter(d); break;
      case Step::m: step = after(enter_parameter(d, Parameter::fp), Step::n, Step::l); break;
      case Step::n: step = after(enter_parameter(d, Parameter::filter_q), Step::p, Step::m); break;
      case Step::p:
        plot_response(d);
        return true;
      case Step::escape: return false;
    }
  }
}

}  // namespace vela::system_design
