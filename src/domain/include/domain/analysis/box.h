#pragma once
// The four box types as wirings of one acoustic circuit.
#include <utility>
#include <vector>

#include "domain/analysis/circuit.h"
#include "domain/analysis/design.h"

namespace vela::analysis {

// The elements a box is wired from: the driver's branch (its electrical
// damping, its mechanical resistance, mass and compliance), each chamber's
// compliance with its losses (parallel parts), the port and the radiator.
struct BoxElements {
  Element cone;
  std::vector<Element> chamber;  // the box; a bandpass box's sealed rear chamber
  std::vector<Element> front;    // a bandpass box's vented front chamber
  Element port;
  Element radiator;
};

struct Wiring {
  Network network;
  Network::Part cone = -1, port = -1, radiator = -1;
  // The flows that radiate and their signs: the cone's front, less what the
  // port or the radiator takes from the box behind it.
  std::vector<std::pair<Network::Part, double>> radiating;
};

Wiring wire(BoxType type, const BoxElements& e);

}  // namespace vela::analysis
