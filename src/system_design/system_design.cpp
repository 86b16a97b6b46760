// Start-up, the system design menu, the graph scale menu and leaving.
#include <string_view>

#include "shared/configuration.h"
#include "shared/error_screen.h"
#include "shared/menu.h"
#include "shared/program.h"
#include "shared/screen_frame.h"
#include "shared/session.h"
#include "system_design/design.h"
#include "system_design/design_flow.h"
#include "system_design/readout.h"

namespace vela::system_design {

std::string_view system_type_name(SystemType type) {
  return type == SystemType::sealed ? "Sealed" : "Vented";
}

DesignRecord driver_record(const DesignValues& v) {
  return {v.brand_name, v.model_number, v.fs, v.qts, v.qes, v.vas, v.vd, v.pe};
}

void take_driver_record(DesignValues& v, const DesignRecord& r) {
  v.brand_name = r.brand_name;
  v.model_number = r.model_number;
  v.fs = r.fs;
  v.qts = r.qts;
  v.qes = r.qes;
  v.vas = r.vas;
  v.vd = r.vd;
  v.pe = r.pe;
}

GraphPanel graph_panel(const Design& d, const std::string& date) {
  return {d.area_name, d.values.system_type, d.values.brand_name, d.values.model_number, date};
}

namespace {

constexpr ErrorScreenSettings error_settings{
    "System Design", "Press ENTER or ESCAPE key to return to SYSTEM DESIGN MENU", true};
// The error screen of leaving: its keys go on to the main menu.
constexpr ErrorScreenSettings leaving_error_settings{
    "Main Menu", "Press ENTER or ESCAPE key to return to MAIN MENU", true};

constexpr MenuEntry design_entries[] = {
    {4, "1. Sealed System Design"},
    {6, "2. Vented System Design"},
    {8, "3. RETURN to MAIN MENU"},
};
constexpr Menu design_menu{"Vented/Sealed System Design", "Main Menu", HelpLine::erase_b, HelpLine::correct_b,
                           design_entries};

constexpr MenuEntry scale_entries[] = {
    {4, "1. 14 dB vertical scale"},
    {6, "2. 35 dB vertical scale"},
    {8, "3. 70 dB vertical scale"},
    {10, "4. RETURN to SYSTEM DESIGN MENU"},
};
// The scale of each entry but the last, and the graph area name after the
// system type.
struct ScaleChoice {
  GraphScale scale;
  std::string_view area_suffix;
};
constexpr ScaleChoice scale_choices[] = {
    {GraphScale::db14, "/14 dB Graph     "},
    {GraphScale::db35, "/35 dB Graph     "},
    {GraphScale::db70, "/70 dB Graph     "},
};

// Text mode, the cursor hidden, the colours applied, the read-out keys off.
void text_screen_set_up(Design& d) {
  d.s.platform().select_text_mode();
  start_text_mode(d.s);
  apply_colors(d.s);
  set_readout_keys(d.s, d.graph, false);
}

// The graph scale menu: a scale chosen, or nothing for the way back.
bool graph_scale_menu(Design& d) {
  text_screen_set_up(d);
  const std::string type(system_type_name(d.values.system_type));
  const std::string area_name = type + " System Design   ";
  const int entry = choose(d.s, {area_name, "System Design Menu", HelpLine::erase_b, HelpLine::correct_b, scale_entries});
  if (entry == std::ssize(scale_entries)) return false;
  const ScaleChoice& c = scale_choices[entry - 1];
  d.values.graph_scale = d.response_scale = c.scale;
  d.area_name = type + std::string(c.area_suffix);
  return true;
}

// The graph scale menu and the graphs below it, until the way back to the
// system design menu.
void graph_selection(Design& d) {
  while (graph_scale_menu(d))
    if (run_graph(d) == GraphEnd::design_menu) return;
}

// The driver of this run is kept for the next. A record that cannot be
// written does not keep the user here: the error screen says why, and
// either of its keys goes on to the main menu without it.
[[noreturn]] void leave_program(Design& d) {
  blink_area_name(d.s, loading_text);
  try {
    write_design_record(d.s.platform().files(), driver_record(d.values));
  } catch (const std::exception& e) {
    show_error_screen(d.s, failure_code(e), leaving_error_settings);
  }
  hand_over(d.s, main_menu_program);
}

[[noreturn]] void system_design_menu(Design& d) {
  for (;;) {
    text_screen_set_up(d);
    const int entry = choose(d.s, design_menu);
    if (entry == std::ssize(design_entries)) leave_program(d);
    d.values.system_type = entry == 1 ? SystemType::sealed : SystemType::vented;
    graph_selection(d);
  }
}

}  // namespace

GraphEnd run_graph(Design& d) {
  const std::string date = d.s.platform().clock().date_text();
  draw_response_screen(d.s, d.graph, graph_panel(d, date), d.values.graph_scale);
  EntryStep first = EntryStep::data_source;
  for (;;) {
    if (!enter_and_plot(d, first)) return GraphEnd::selection;
    switch (graph_dialogue(d)) {
      case DialogueEnd::selection: return GraphEnd::selection;
      case DialogueEnd::design_menu: return GraphEnd::design_menu;
      case DialogueEnd::filter_question: first = EntryStep::filter_question; break;
      case DialogueEnd::data_source: first = EntryStep::data_source; break;
    }
  }
}

void run_system_design(Platform& platform) {
  Session s(platform, EditorVariant::hooked);
  Design d(s);
  start_text_mode(s);
  bool started = false;
  keep_running(s, error_settings, [&] {
    if (!started) {
      started = true;  // a missing record is shown once; the driver then starts blank
      take_driver_record(d.values, read_design_record(platform.files()));
    }
    load_configuration(s, true);
    system_design_menu(d);
  });
}

}  // namespace vela::system_design
