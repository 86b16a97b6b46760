#pragma once
// VELA-3, the system design program: the design values it works with for
// the whole run, and its entry.
#include <array>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace vela::system_design {

// Every curve is computed at these many frequencies (indices 0 to 134).
inline constexpr int frequency_points = 135;

inline constexpr std::string_view unspecified_brand = "Brand Unspecified   ";  // 20 characters
inline constexpr std::string_view unspecified_model = "Model Unspecified   ";  // 20 characters
inline constexpr int name_width = 20;

enum class SystemType { sealed, vented };
// "Sealed" or "Vented".
std::string_view system_type_name(SystemType type);

// The vertical scale of a graph: three decibel spans and the power scale of
// the displacement-limited graph.
enum class GraphScale { db14, db35, db70, w1000 };

enum class GraphMode { response = 0, displacement_limited = 1 };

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
  GraphMode graph_mode = GraphMode::response;
  bool parameters_edited = false;
  bool missing_parameters = false;
  std::string last_graph_name;
};

// The levels of the last curve computed, as the read-out shows them.
struct CurveTables {
  std::array<float, frequency_points> db_table;     // dB; -100 where not computed
  std::array<float, frequency_points> watts_table;  // W; 0 where not computed
  CurveTables() { reset(); }
  void reset_db() { db_table.fill(-100.0f); }
  void reset_watts() { watts_table.fill(0.0f); }
  void reset() {
    reset_db();
    reset_watts();
  }
};

// The program: start-up, the system design menu and everything below it,
// until the hand-over to the main menu.
void run_system_design(Platform& platform);

}  // namespace vela::system_design
