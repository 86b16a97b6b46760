#include "system_design/parameter_entry.h"

#include "shared/field_sequence.h"
#include "shared/line_editor.h"
#include "shared/number_format.h"
#include "system_design/readout.h"

namespace vela::system_design {
namespace {

constexpr int field_clear_width = 9;
constexpr int field_max_length = 8;
constexpr int filling_row = 14;
constexpr int filling_col = 9;
constexpr int filling_max_length = 3;

using V = DesignValues;

// In the order of the Parameter enumeration.
const ParameterField fields[] = {
    {"Enter Driver Resonant Frequency, Fs (Hertz)         ", 8, 9, {1, 20000}, &V::fs, true},
    {"Enter Driver Total Q, Qts                         ", 9, 9, {0.001f, 1000}, &V::qts, true},
    {"Enter Driver Compliance, Vas (liters)             ", 10, 9, {0.001f, 100000, true}, &V::vas, true},
    {"Enter Box Volume, Vb (L)", 13, 9, {0.001f, 100000}, &V::vb, false},
    {"Enter Box Tuning Freq, Fb (hertz)", 14, 9, {1, 20000}, &V::fb, false},
    {"Enter Box Losses, QL                               ", 15, 9, {0.1f, 100000}, &V::ql, false},
    {"Enter Filter Peak Boost frequency, Fp (hertz)       ", 18, 9, {1, 20000}, &V::fp, false},
    {"Enter Filter Shape, Q                               ", 19, 9, {0.01f, 100}, &V::filter_q, false},
    {"Enter Driver Electrical Q, QES                      ", 9, 11, {0.001f, 1000}, &V::qes, true},
    {"Enter Driver Total Volume Displacement, Vd (ccm)    ", 11, 11, {0.001f, 100000}, &V::vd, true},
    {"Enter Driver Thermal Power Rating, Pe (Watts)       ", 12, 11, {1, 1000}, &V::pe, true},
};

// A longer prompt written before leaves nothing behind these.
void clear_prompt_tail(Design& d) { d.s.screen().write_at(prompt_row, 52, std::string(26, ' ')); }

}  // namespace

const ParameterField& parameter_field(Parameter p) { return fields[static_cast<int>(p)]; }

void write_prompt(Design& d, std::string_view prompt) { write_prompt(d.s, prompt); }

void write_driver_names(Design& d) {
  d.s.normal();
  d.s.screen().write_at(4, 1, d.values.brand_name);
  d.s.screen().write_at(5, 1, d.values.model_number);
}

void apply_change_rule(Design& d, float old_value, float new_value) {
  DesignValues& v = d.values;
  if (v.parameters_edited || new_value == old_value) return;
  v.parameters_edited = true;
  v.brand_name = std::string(unspecified_brand);
  v.model_number = std::string(unspecified_model);
  write_driver_names(d);
}

EntryField parameter_entry_field(Design& d, Parameter p, std::string prompt) {
  const ParameterField& f = parameter_field(p);
  if (prompt.empty()) prompt = f.prompt;
  float& stored = d.values.*f.value;
  EntryField field{.row = f.row, .col = f.col, .clear_width = field_clear_width,
                   .max_length = field_max_length, .value = &stored,
                   .range = f.range, .up = leave_fields};
  const bool clears_tail = p == Parameter::vb || p == Parameter::fb;
  field.before = [&d, clears_tail, prompt] {
    set_readout_keys(d.s, d.graph, false);
    if (clears_tail) clear_prompt_tail(d);
    write_prompt(d, prompt);
  };
  if (f.driver_value) field.on_accept = [&d, &stored](float typed) { apply_change_rule(d, stored, typed); };
  return field;
}

EntryResult entry_result(FieldsEnd end) {
  switch (end) {
    case FieldsEnd::done: return EntryResult::accepted;
    case FieldsEnd::up: return EntryResult::up;
    case FieldsEnd::escape: break;
  }
  return EntryResult::escape;
}

EntryResult enter_parameter(Design& d, Parameter p, std::string_view prompt) {
  const EntryField field = parameter_entry_field(d, p, std::string(prompt));
  return entry_result(enter_fields(d.s, {&field, 1}));
}

EntryResult enter_filling(Design& d) {
  DesignValues& v = d.values;
  EntryField field{.row = filling_row, .col = filling_col, .clear_width = field_clear_width,
                   .max_length = filling_max_length, .up = leave_fields};
  field.start_text = [&v] { return v.filling; };
  field.before = [&d] {
    set_readout_keys(d.s, d.graph, false);
    clear_prompt_tail(d);
    write_prompt(d, "Enter Filling Material? (Y/N)                    ");
  };
  field.take = [&v](const std::string& text) {
    std::optional<Answer> a = yes_no_of(text);
    if (!a) return false;
    const bool filled = *a == Answer::yes;
    v.filling = filled ? "Y" : "N";
    v.fill_factor = filled ? 1.2f : 1.0f;
    v.absorption_q = filled ? 5.0f : 10.0f;
    return true;
  };
  return entry_result(enter_fields(d.s, {&field, 1}));
}

std::string box_volume_prompt(const DesignValues& v) {
  std::string prompt(parameter_field(Parameter::vb).prompt);
  if (v.system_type == SystemType::sealed)
    return prompt + "   VBU=" + suggestion_text(vbu_suggestion(v.qts, v.vas)) +
           "  VBF=" + suggestion_text(vbf_suggestion(v.qts, v.vas));
  return prompt + "   VB4=" + suggestion_text(vb4_suggestion(v.qts, v.vas)) +
         "  VB6=" + suggestion_text(vb6_suggestion(v.qts, v.vas));
}

std::string tuning_prompt(const DesignValues& v) {
  return std::string(parameter_field(Parameter::fb).prompt) + "   FB4=" +
         suggestion_text(fb4_suggestion(v.fs, v.vas, v.vb)) +
         "  FB6=" + suggestion_text(fb6_suggestion(v.fs, v.qts)) + "   ";
}

}  // namespace vela::system_design
