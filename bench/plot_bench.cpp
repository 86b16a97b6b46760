// Plotting of response curves on the design program's graph screen, run
// headless: the time from the last answer of the entries to the whole curve
// drawn with its read-out.
//
//   plot_bench ROUNDS   runs the program's calculation step ROUNDS times for
//                       a sealed and ROUNDS times for a vented box over the
//                       14 dB axes (the prompt, the derived values, 135
//                       points computed, stored, drawn and polled one by one,
//                       the read-out) and prints the CPU and wall times per
//                       curve (median and worst)
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "console/session.h"
#include "platform/headless_platform.h"
#include "system_design/calculation.h"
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

void plot_rounds(Design& d, int rounds, Times& times) {
  for (int r = 0; r < rounds; ++r) {
    hide_readout(d.s, d.graph);  // as cursor up from the save question leaves it
    double cpu0 = seconds(CLOCK_PROCESS_CPUTIME_ID), wall0 = seconds(CLOCK_MONOTONIC);
    plot_response(d);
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
  Design d(s);
  d.area_name = "Sealed/14 dB Graph     ";
  DesignValues& v = d.values;
  v.fs = 30, v.qts = 0.4f, v.vas = 100, v.vb = 50;
  v.fill_factor = 1, v.absorption_q = 10, v.fp = 25, v.filter_q = 1.2f;  // sealed, with a boost filter
  v.fb = 30, v.ql = 7;
  draw_response_screen(s, d.graph, graph_panel(d, "03-04-1988"), GraphScale::db14);

  Times sealed_times, vented_times;
  v.system_type = SystemType::sealed;
  plot_rounds(d, rounds, sealed_times);
  v.system_type = SystemType::vented;
  v.fp = 0, v.filter_q = 0;
  plot_rounds(d, rounds, vented_times);
  std::printf("one curve = the calculation step after the last answer: prompt, 135 points computed, stored,\n"
              "drawn and polled, the read-out shown\n");
  report("sealed curve, CPU", sealed_times.cpu);
  report("sealed curve, wall", sealed_times.wall);
  report("vented curve, CPU", vented_times.cpu);
  report("vented curve, wall", vented_times.wall);
  return 0;
}
