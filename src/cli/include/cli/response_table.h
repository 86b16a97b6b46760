#pragma once
// The response of a design at the 135 frequencies of the graph, as the
// design program computes it: each level unrounded and as the graph stores
// it (truncated to hundredths and clipped to the scale), and optionally the
// displacement-limited power, unclipped and as the power graph stores it.
#include <string>
#include <utility>
#include <vector>

#include "domain/acoustics.h"
#include "domain/design_parameters.h"

namespace vela::cli {

struct Design {
  SystemType type = SystemType::sealed;
  float fs = 0, qts = 0, vas = 0, vb = 0;
  float fill_factor = 1, absorption_q = 10;  // sealed
  float fb = 0, ql = 0;                      // vented
  float fp = 0, filter_q = 0;                // 0: no boost filter
  GraphScale scale = GraphScale::db70;
  bool power = false;
  float qes = 0, vd = 0, pe = 0;  // with power
};

struct ResponseRow {
  float hz;
  float db;            // as stored for the graph
  float db_unrounded;
  float watts = 0;     // as stored for the power graph
  float watts_unclipped = 0;
};

// All 135 rows; arithmetic failures fail with vela::Error as the program's do.
std::vector<ResponseRow> response_rows(const Design& d);

// The suggestions the prompts show, in the order they are shown: VBU, VBF
// (sealed) or VB4, VB6, FB4, FB6 (vented), in the number form without its
// leading blank; FB4 only when `with_box` (it needs Vb), and for a sealed
// design with its box the panel's Qtc/Fc text. A suggestion whose formula
// fails gets the failure's message in `failure` instead of a value.
struct Suggestion {
  std::string name;
  std::string value;
  std::string failure;
};
std::vector<Suggestion> suggestions(const Design& d, bool with_box);

}  // namespace vela::cli
