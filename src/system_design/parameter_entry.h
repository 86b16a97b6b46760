#pragma once
// The numeric parameter fields of the graph screens and the one routine
// that enters them, with the change rule for driver values.
#include <string>
#include <string_view>

#include "shared/field_sequence.h"
#include "shared/range.h"
#include "system_design/design_flow.h"

namespace vela::system_design {

enum class Parameter { fs, qts, vas, vb, fb, ql, fp, filter_q, qes, vd, pe };

struct ParameterField {
  std::string_view prompt;  // the box and tuning prompts get their suggestions added
  int row;
  int col;
  Range range;  // the accepted values
  float DesignValues::*value;
  bool driver_value;  // typed changes fall under the change rule
};

const ParameterField& parameter_field(Parameter p);

enum class EntryResult { accepted, escape, up };
EntryResult entry_result(FieldsEnd end);

// The field of the field sequence that enters a parameter: its prompt
// (`prompt` where not empty) written before every try, the read-out keys
// off, and the change rule for driver values. Cursor up and Escape leave.
EntryField parameter_entry_field(Design& d, Parameter p, std::string prompt = {});

// Prompt at (23, 22), then the field edited from its stored value (8
// characters) until a value in range is typed; Escape and cursor up store
// nothing. `prompt` replaces the field's own prompt where not empty.
EntryResult enter_parameter(Design& d, Parameter p, std::string_view prompt = {});

// A typed driver value that differs from the one held: the first such
// change since the driver was chosen makes the driver unnamed.
void apply_change_rule(Design& d, float old_value, float new_value);

// Writes the brand name at (4, 1) and the model number at (5, 1).
void write_driver_names(Design& d);

// The filling question of a sealed box; Y or N sets the filling values.
EntryResult enter_filling(Design& d);

// The prompts with their suggestions.
std::string box_volume_prompt(const DesignValues& v);
std::string tuning_prompt(const DesignValues& v);

}  // namespace vela::system_design
