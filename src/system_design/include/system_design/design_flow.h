#pragma once
// The parts of the design program's flow and what they share: the design
// values, the graph screen's state and what one calculation leaves for the
// next screens.
#include <optional>
#include <string>

#include "console/session.h"
#include "domain/acoustics.h"
#include "system_design/design.h"
#include "system_design/graph_screen.h"

namespace vela::system_design {

struct Design {
  explicit Design(Session& session) : s(session) {}
  Session& s;
  DesignValues values;
  GraphState graph;
  // The decibel scale chosen in the graph scale menu; graph_scale is the
  // power scale while the displacement-limited graph is shown.
  GraphScale response_scale = GraphScale::db14;
  // The graph area name on the status line, "Vented/14 dB Graph     ".
  std::string area_name;
  // The last sealed response calculation, which the sealed power reads, and
  // the Qtc/Fc text of the last sealed box entered.
  std::optional<SealedDesign> last_sealed;
  std::string qtc_fc;
};

// What the panel of a graph screen shows besides the entered values.
GraphPanel graph_panel(const Design& d, const std::string& date);

// Where the steps of the graph screens lead back to.
enum class GraphEnd {
  selection,    // the graph scale menu, entered through its full set-up
  design_menu,  // the system design menu
};

// The response screen for the chosen scale, the entry sequence, the
// calculation and the graph dialogue, until one of them leads back.
GraphEnd run_graph(Design& d);

// Entry steps where the sequence can start.
enum class EntryStep { data_source, filter_question };
// The entry sequence from `first` up to the drawn curve: true once the curve
// is plotted and its read-out shown, false for Escape (graph selection).
bool enter_and_plot(Design& d, EntryStep first);

// What follows a plotted response curve.
enum class DialogueEnd { selection, design_menu, filter_question, data_source };
DialogueEnd graph_dialogue(Design& d);

void write_prompt(Design& d, std::string_view prompt);

}  // namespace vela::system_design
