#pragma once
// The five filter networks and the one table of their components: the
// constant of each component drives the design, the label and the
// re-targeting of the crossover frequency.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "crossover/schematic.h"

namespace vela::crossover {

enum class NetworkId { six_db, twelve_db_3, twelve_db_6, eighteen_db, twenty_four_db };
enum class Section { high_pass, low_pass };
enum class Kind { capacitor, inductor };

struct Component {
  NetworkId network;
  Section section;
  std::string_view name;
  Kind kind;
  float k;
  int row;  // the row of its value on the calculator screen
};

struct Network {
  NetworkId id;
  std::string_view title;
  std::string_view component_question;
  std::string_view name_prompt;
  Schematic schematic;
};

// In the order of the Filter Network Design menu.
std::span<const Network> networks();
// The components of one network, in the order of their rows.
std::vector<const Component*> components_of(NetworkId network);
// The row below which the questions of the calculator screen begin.
int last_component_row(NetworkId network);

// "High-Pass C1 (uF)", "Low-Pass L1 (mH)".
std::string component_label(const Component& c);

// K / (R * x) microfarads for a capacitor, (R / x) * K millihenries for an
// inductor, rounded to three decimals. With x the crossover frequency it is
// the component's value; with x a value typed for the component it is the
// crossover frequency that gives that value.
float design_value(const Component& c, float load, float x);
inline float component_value(const Component& c, float load, float frequency) {
  return design_value(c, load, frequency);
}
inline float retargeted_frequency(const Component& c, float load, float value) {
  return design_value(c, load, value);
}

// The component a typed name stands for: its exact name with the letter in
// either case ("C1", "c1"); nothing for any other text.
const Component* find_component(NetworkId network, std::string_view typed);

}  // namespace vela::crossover
