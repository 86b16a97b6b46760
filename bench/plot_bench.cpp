// Plotting of response curves on the design program's graph screen, run
// headless: the time from the start of a plot to the whole curve drawn.
//
//   plot_bench ROUNDS   plots ROUNDS sealed and ROUNDS vented curves of 135
//                       points over the 14 dB axes, each computed point by
//                       point as the program does, and prints the CPU and
//                       wall times per curve (median and worst)
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless_platform.h"
#include "shared/session.h"
#include "system_design/acoustics.h"
#include "system_design/graph_screen.h"
#include "system_design/readout.h"

namespace {

using namespace vela;
using namespace vela::system_design;

double seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Times {
  std::vector<double> cpu, wall;
};

template <typename Level>
void plot_rounds(Session& s, GraphState& g, int rounds, Level level, Times& times) {
  for (int r = 0; r < rounds; ++r) {
    double cpu0 = seconds(CLOCK_PROCESS_CPUTIME_ID), wall0 = seconds(CLOCK_MONOTONIC);
    hide_readout(s, g);
    g.reset_levels();
    for (int i = 0; i < grid_points; ++i)
      if (plot_response_level(s, g, GraphScale::db14, i, level(i))) break;
    show_readout(s, g);
    times.cpu.push_back(seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0);
    times.wall.push_back(seconds(CLOCK_MONOTONIC) - wall0);
  }
}

void report(const char* name, std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::printf("%-22s median %8.1f us   worst %8.1f us   (%zu curves)\n", name, v[v.size() / 2] * 1e6,
              v.back() * 1e6, v.size());
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  if (rounds < 1) rounds = 1;
  std::filesystem::path dir = std::filesystem::temp_directory_path();
  HeadlessPlatform platform(dir);
  Session s(platform, EditorVariant::hooked);
  GraphState g;
  draw_response_screen(s, g, {"Sealed/14 dB Graph     ", SystemType::sealed, "Brand", "Model", "03-04-1988"},
                       GraphScale::db14);
  show_readout(s, g);

  SealedBox sealed_box{30, 0.4f, 100, 50, 1, 10, boost_filter(25, 1.2f)};
  SealedDesign sealed = sealed_design(sealed_box);
  VentedBox vented_box{30, 0.4f, 100, 50, 30, 7, boost_filter(0, 0)};
  VentedDesign vented = vented_design(vented_box);

  Times sealed_times, vented_times;
  plot_rounds(s, g, rounds, [&](int i) { return sealed_level(sealed, i); }, sealed_times);
  plot_rounds(s, g, rounds, [&](int i) { return vented_level(vented, i); }, vented_times);
  std::printf("one curve = 135 points computed, stored, drawn and polled; the read-out hidden before and shown after\n");
  report("sealed curve, CPU", sealed_times.cpu);
  report("sealed curve, wall", sealed_times.wall);
  report("vented curve, CPU", vented_times.cpu);
  report("vented curve, wall", vented_times.wall);
  return 0;
}
