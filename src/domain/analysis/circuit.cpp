/*
 * Solves a tree of series and parallel joins for one angular frequency. A part is an index into
 * the node list, so the parts of a join must be added before the join, and the last node added is
 * the whole network. solve relies on that order twice: it works out impedances from first to last,
 * then shares pressure and flow from last to first.
 */
#include "domain/analysis/circuit.h"

#include <cmath>
#include <stdexcept>

namespace vela::analysis {

// The frequency w must be above 0, since it divides the falling and compliance terms. A compliance
// that is not finite adds no spring term.
Complex Element::impedance(double w) const {
  Complex z(r + rising * w + falling / w, w * mass);
  if (std::isfinite(compliance)) z += Complex(0, -1 / (w * compliance));
  return z;
}

Network::Part Network::element(const Element& e) {
  nodes_.push_back({Kind::element, e, {}});
  return static_cast<Part>(nodes_.size() - 1);
}

Network::Part Network::series(std::vector<Part> parts) {
  nodes_.push_back({Kind::series, {}, std::move(parts)});
  return static_cast<Part>(nodes_.size() - 1);
}

Network::Part Network::parallel(std::vector<Part> parts) {
  nodes_.push_back({Kind::parallel, {}, std::move(parts)});
  return static_cast<Part>(nodes_.size() - 1);
}

void Network::solve(double w, Complex pressure, Solution& s) const {
  if (nodes_.empty()) throw std::logic_error("an empty network");
  const std::size_t n = nodes_.size();
  // Every vector is reset to the network's size, so one Solution can serve many frequencies.
  s.impedance.assign(n, Complex(0));
  s.open.assign(n, 0);
  s.flow.assign(n, Complex(0));
  s.across.assign(n, Complex(0));
  // Parts are built before the joins that hold them: impedances upwards.
  for (std::size_t i = 0; i < n; ++i) {
    const Node& node = nodes_[i];
    if (node.kind == Kind::element) {
      s.impedance[i] = node.element.impedance(w);
    } else if (node.kind == Kind::series) {
      for (Part p : node.parts) {
        s.impedance[i] += s.impedance[static_cast<std::size_t>(p)];
        // One open part opens the whole series. An open part's impedance stays 0 or incomplete, so
        // the open flag has to be tested before that number is used.
        s.open[i] = s.open[i] || s.open[static_cast<std::size_t>(p)];
      }
    } else {
      // Admittances add up: two parts of 2 give y = 1 and an impedance of 1. Open parts add
      // nothing, and a zero impedance shorts the join instead of being divided by. If no part
      // conducts, the join itself is open.
      Complex y(0);
      bool shorted = false;
      for (Part p : node.parts) {
        const auto k = static_cast<std::size_t>(p);
        if (s.open[k]) continue;
        if (s.impedance[k] == Complex(0)) shorted = true;
        else y += 1.0 / s.impedance[k];
      }
      if (shorted) s.impedance[i] = 0;
      else if (y == Complex(0)) s.open[i] = 1;
      else s.impedance[i] = 1.0 / y;
    }
  }
  // Pressures and flows downwards from the whole.
  s.across[n - 1] = pressure;
  s.flow[n - 1] = s.open[n - 1] ? Complex(0) : pressure / s.impedance[n - 1];
  // The test compares before it decrements, so the unsigned index runs from n - 1 down to 0 and
  // stops. Each join is reached before its parts, which need its flow and pressure.
  for (std::size_t i = n; i-- > 0;) {
    const Node& node = nodes_[i];
    if (node.kind == Kind::series) {
      for (Part p : node.parts) {
        const auto k = static_cast<std::size_t>(p);
        s.flow[k] = s.flow[i];
        // No flow passes an open series, so the open part carries the join's full pressure.
        s.across[k] = s.open[k] ? s.across[i] : s.flow[i] * s.impedance[k];
      }
    } else if (node.kind == Kind::parallel) {
      // A part without impedance takes the whole flow.
      bool shorted = false;
      for (Part p : node.parts) {
        const auto k = static_cast<std::size_t>(p);
        shorted = shorted || (!s.open[k] && s.impedance[k] == Complex(0));
      }
      for (Part p : node.parts) {
        const auto k = static_cast<std::size_t>(p);
        s.across[k] = s.across[i];
        if (s.open[k]) s.flow[k] = 0;
        else if (shorted) s.flow[k] = s.impedance[k] == Complex(0) ? s.flow[i] : Complex(0);
        else s.flow[k] = s.across[i] / s.impedance[k];
      }
    }
  }
}

}  // namespace vela::analysis
