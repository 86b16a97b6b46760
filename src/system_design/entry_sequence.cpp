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

// The steps of the sequence, named by what each asks or does.
enum class Step {
  data_source,        // "DATA:(E)nter, (D)ata disk or (S)ort file?"
  fs,                 // the driver values
  qts,
  vas,
  check_driver,       // a chosen model without Fs, Qts or Vas goes through them first
  box_volume,         // Vb, with the alignment suggestions
  tuning_or_filling,  // vented: Fb with its suggestions; sealed: the filling question
  losses_or_qtc_fc,   // vented: QL; sealed: the Qtc/Fc text shown
  filter_question,    // the boost filter, yes or no
  filter_peak,        // Fp
  filter_shape,       // its Q
  calculate,          // the curve computed and drawn
  escape,             // back to graph selection
};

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
      return Step::fs;
    }
    if (t == "d" || t == "D" || t == "s" || t == "S") {
      const bool data_disk = t == "d" || t == "D";
      SelectionEnd end = data_disk ? select_from_data_disk(d.s, d.values, d.area_name)
                                   : select_from_search_list(d.s, d.values, d.area_name);
      switch (end) {
        case SelectionEnd::chosen: return Step::check_driver;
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
  return Step::filter_question;
}

Step filter(Design& d) {
  write_prompt(d, filter_question);
  set_readout_keys(d.s, d.graph, false);
  bool sealed = d.values.system_type == SystemType::sealed;
  switch (ask_yes_no(d.s, prompt_row, 73, 2, true)) {
    case Answer::escape: return Step::escape;
    case Answer::up: return sealed ? Step::tuning_or_filling : Step::losses_or_qtc_fc;
    case Answer::yes: return Step::filter_peak;
    case Answer::no: break;
  }
  d.s.normal();
  for (int row : filter_rows) d.s.screen().write_at(row, value_col, "NONE");
  d.values.fp = 0;
  d.values.filter_q = 0;
  return Step::calculate;
}

}  // namespace

bool enter_and_plot(Design& d, EntryStep first) {
  DesignValues& v = d.values;
  const bool sealed = v.system_type == SystemType::sealed;
  show_escape_text(d.s, select_graph_text);
  Step step = first == EntryStep::data_source ? Step::data_source : Step::filter_question;
  for (;;) {
    switch (step) {
      case Step::data_source: step = data_source(d); break;
      case Step::fs: step = after(enter_parameter(d, Parameter::fs), Step::qts, Step::data_source); break;
      case Step::qts: step = after(enter_parameter(d, Parameter::qts), Step::vas, Step::fs); break;
      case Step::vas: step = after(enter_parameter(d, Parameter::vas), Step::check_driver, Step::qts); break;
      case Step::check_driver:
        if (v.missing_parameters) {
          v.missing_parameters = false;
          v.parameters_edited = false;
          step = Step::fs;
        } else {
          step = Step::box_volume;
        }
        break;
      case Step::box_volume:
        step = after(enter_parameter(d, Parameter::vb, box_volume_prompt(v)), Step::tuning_or_filling, Step::vas);
        break;
      case Step::tuning_or_filling:
        step = sealed ? after(enter_filling(d), Step::losses_or_qtc_fc, Step::check_driver)
                      : after(enter_parameter(d, Parameter::fb, tuning_prompt(v)), Step::losses_or_qtc_fc, Step::check_driver);
        break;
      case Step::losses_or_qtc_fc:
        step = sealed ? sealed_qtc_fc(d) : after(enter_parameter(d, Parameter::ql), Step::filter_question, Step::tuning_or_filling);
        break;
      case Step::filter_question: step = filter(d); break;
      case Step::filter_peak: step = after(enter_parameter(d, Parameter::fp), Step::filter_shape, Step::filter_question); break;
      case Step::filter_shape: step = after(enter_parameter(d, Parameter::filter_q), Step::calculate, Step::filter_peak); break;
      case Step::calculate:
        plot_response(d);
        return true;
      case Step::escape: return false;
    }
  }
}

}  // namespace vela::system_design
