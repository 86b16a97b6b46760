/*
 * Joins the elements of a box into the acoustic network that Model solves, and notes which flows
 * radiate and with what sign. The outer series join must be added last, because Network::solve
 * takes the last node as the whole.
 */
#include "domain/analysis/box.h"

namespace vela::analysis {

namespace {

std::vector<Network::Part> parts_of(Network& n, const std::vector<Element>& elements) {
  std::vector<Network::Part> parts;
  for (const Element& e : elements) parts.push_back(n.element(e));
  return parts;
}

}  // namespace

Wiring wire(BoxType type, const BoxElements& e) {
  Wiring w;
  Network& n = w.network;
  w.cone = n.element(e.cone);
  std::vector<Network::Part> box = parts_of(n, e.chamber);
  switch (type) {
    case BoxType::sealed:
      n.series({w.cone, n.parallel(box)});
      w.radiating = {{w.cone, 1}};
      break;
    case BoxType::vented:
      box.push_back(w.port = n.element(e.port));
      n.series({w.cone, n.parallel(box)});
      // The port passes on the flow from the back of the cone, hence the minus: at very low
      // frequencies the two flows nearly cancel.
      w.radiating = {{w.cone, 1}, {w.port, -1}};
      break;
    case BoxType::radiator:
      box.push_back(w.radiator = n.element(e.radiator));
      n.series({w.cone, n.parallel(box)});
      w.radiating = {{w.cone, 1}, {w.radiator, -1}};
      break;
    case BoxType::bandpass: {
      std::vector<Network::Part> front = parts_of(n, e.front);
      front.push_back(w.port = n.element(e.port));
      const Network::Part rear = n.parallel(box);
      n.series({w.cone, rear, n.parallel(front)});
      // The cone sits between the two chambers, so only the port's flow is heard.
      w.radiating = {{w.port, 1}};
      break;
    }
  }
  return w;
}

}  // namespace vela::analysis
