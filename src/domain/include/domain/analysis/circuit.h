#pragma once
// The acoustic circuit of a loudspeaker in its box: two-terminal elements
// (pressure across, volume velocity through) joined in series and in
// parallel. A network is built once and then solved at any angular
// frequency: the impedance of every part and the flow through it, for a
// pressure source across the whole.
#include <complex>
#include <limits>
#include <vector>

namespace vela::analysis {

using Complex = std::complex<double>;

// An element's impedance at angular frequency w:
//   r + rising * w + falling / w + j w mass + 1 / (j w compliance).
// An infinite compliance adds nothing (no spring); every other term is left
// out by a 0. "falling" makes the losses of a box, Q / (w C); "rising" those
// of a port, w M / Q.
struct Element {
  double r = 0;
  double rising = 0;
  double falling = 0;
  double mass = 0;
  double compliance = std::numeric_limits<double>::infinity();

  Complex impedance(double w) const;
};

class Network {
 public:
  using Part = int;

  Part element(const Element& e);
  // Parts built before, joined; each part belongs to one join.
  Part series(std::vector<Part> parts);
  Part parallel(std::vector<Part> parts);

  // What solve works in, kept between calls so that a sweep allocates once.
  // A part at its parallel resonance has no finite impedance: it is open,
  // takes no flow and holds the whole pressure of its series.
  struct Solution {
    std::vector<Complex> impedance;  // of each part (0 when open)
    std::vector<char> open;
    std::vector<Complex> flow;       // through each part
    std::vector<Complex> across;     // the pressure across each part
  };
  // The last part built is the whole network; `pressure` is across it.
  void solve(double w, Complex pressure, Solution& s) const;

 private:
  enum class Kind { element, series, parallel };
  struct Node {
    Kind kind;
    Element element;
    std::vector<Part> parts;
  };
  std::vector<Node> nodes_;
};

}  // namespace vela::analysis
