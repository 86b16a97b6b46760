#pragma once
// VELA-3, the system design program: the design values it works with for
// the whole run, and its entry.
#include <string>
#include <string_view>

#include "domain/design_parameters.h"
#include "domain/design_record.h"
#include "platform/platform.h"

namespace vela::system_design {

// "Sealed" or "Vented".
std::string_view system_type_name(SystemType type);

// What the graph screen shows: the response graph or the
// displacement-limited power graph. The graph screen keeps it, with the
// tables of the last curve and the read-out.
enum class GraphMode { response, displacement };

// What the program works with from start to hand-over. Every value survives
// every return to a menu and every error screen; only the driver part (the
// names and fs, qts, qes, vas, vd, pe) is kept on disk between runs.
struct DesignValues {
  std::string brand_name = std::string(unspecified_brand);
  std::string model_number = std::string(unspecified_model);
  float fs = 0;   // resonance frequency, Hz
  float qts = 0;  // total Q
  float qes = 0;  // electrical Q
  float vas = 0;  // compliance volume, litres
  float vd = 0;   // volume displacement, cubic centimetres
  float pe = 0;   // thermal power rating, watts

  float vb = 0;  // box volume, litres
  float fb = 0;  // box tuning, Hz (vented)
  float ql = 0;  // box losses (vented)
  std::string filling;   // "Y", "N" or empty (sealed)
  float fill_factor = 0;   // 1.2 filled, 1 empty
  float absorption_q = 0;  // 5 filled, 10 empty
  float fp = 0;        // boost filter peak, Hz; 0 = no filter
  float filter_q = 0;  // boost filter shape; 0 = no filter

  SystemType system_type = SystemType::sealed;
  GraphScale graph_scale = GraphScale::db14;
  bool parameters_edited = false;
  bool missing_parameters = false;
  std::string last_graph_name;
};

// The design record's part of the values, both ways: the names and the six
// driver values.
DesignRecord driver_record(const DesignValues& v);
void take_driver_record(DesignValues& v, const DesignRecord& r);

// The program: start-up, the system design menu and everything below it,
// until the hand-over to the main menu.
void run_system_design(Platform& platform);

}  // namespace vela::system_design
