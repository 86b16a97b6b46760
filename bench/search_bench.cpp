// The parameter search of VELA-6 on a large driver data disk, run headless.
//
//   search_bench make DIR BRANDS MODELS   writes a program directory with a
//                                         driver data disk in DIR/DRIVERS
//   search_bench search DIR OUTPUT RUNS   runs choice 10 (Fs 28 to 32, Qts
//                                         .3 to .38) RUNS times to the screen
//                                         or the printer and prints the times
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "domain/configuration.h"
#include "domain/driver_disk.h"
#include "driver_files/driver_files.h"
#include "platform/error.h"
#include "platform/headless_platform.h"
#include "platform/keys.h"

namespace {

using namespace vela;
namespace dd = vela::driver_disk;

// A small deterministic generator, so that every disk made is the same.
struct Lcg {
  std::uint64_t state = 0x2545F4914F6CDD1DULL;
  double next() {  // 0 to 1
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  }
  float between(double low, double high) { return static_cast<float>(low + (high - low) * next()); }
};

dd::ModelRecord random_model(Lcg& g, long n) {
  dd::ModelRecord r;
  r.model_number = dd::normalized_name("M" + std::to_string(n));
  using F = dd::Field;
  r.value(F::fs) = g.between(15, 120);
  r.value(F::qts) = g.between(0.2, 1.2);
  r.value(F::qes) = r.value(F::qts) * g.between(1.05, 1.5);
  r.value(F::qms) = g.between(1.5, 10);
  r.value(F::vas) = g.between(5, 300);
  r.value(F::sd) = g.between(0.005, 0.09);
  r.value(F::re) = g.between(3, 8);
  r.value(F::vd) = g.between(5, 400);
  r.value(F::xmax) = g.next() < 0.1 ? 0 : g.between(1, 12);  // some left empty
  r.value(F::pe) = g.between(20, 400);
  r.value(F::le) = g.next() < 0.2 ? 0 : g.between(0.1, 2);
  r.value(F::ref_eff) = g.between(0.1, 2);
  r.value(F::ebp) = r.value(F::fs) / r.value(F::qes);
  r.comments = dd::fill("generated for the search benchmark", dd::comments_width);
  return r;
}

int make(const std::filesystem::path& dir, long brands, long models) {
  std::filesystem::create_directories(dir / "DRIVERS");
  FileSystem fs(dir);
  Configuration c;
  c.driver_data_location = "DRIVERS\\";
  fs.write_all("VELA-DA3", encode_configuration(c));
  fs.write_all("VELA-DA1", dd::encode_note_descriptions({"Cone", "Magnet (g)", "", ""}));
  dd::DriverDisk disk(fs, "DRIVERS\\");
  disk.initialise_directory();
  Lcg g;
  long n = 0;
  for (long b = 1; b <= brands; ++b) {
    std::string file = dd::model_file_name_for(b);
    disk.write_brand_entry(b, dd::normalized_name("BRAND " + std::to_string(b)), file);
    std::string bytes = dd::encode_model_header(models);
    for (long m = 0; m < models; ++m) bytes += dd::encode_model(random_model(g, ++n));
    fs.write_all(disk.full_name(file), bytes);
  }
  disk.write_directory_header(" " + std::to_string(brands), std::to_string(brands));
  std::printf("%ld brands x %ld models written to %s\n", brands, models, (dir / "DRIVERS").c_str());
  return 0;
}

struct Run {
  double ms;
  std::string searched, found;
};

std::string trimmed(std::string t) {
  t.erase(0, t.find_first_not_of(' '));
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

Run search_once(const std::filesystem::path& dir, bool printer) {
  HeadlessPlatform p(dir);
  // Choice 10: Fs selected, cursor down, Qts selected, the limits, the output.
  p.type("10\r ").key(key::down).type(" \r32\r28\r.38\r.3\r").type(printer ? "p\r" : "s\r");
  // ENTER at every pause of the screen listing; the spare ones only ask the
  // save question again.
  for (int i = 0; i < 40; ++i) p.key(key::enter);
  auto start = std::chrono::steady_clock::now();
  try {
    driver_files::run(p);
  } catch (const ScriptEnded&) {
  }
  auto end = std::chrono::steady_clock::now();
  // The counts stand after the labels of the totals on rows 21 and 22.
  auto count_after = [&](int row, const std::string& label) {
    std::string text = p.row_text(row);
    std::size_t at = text.find(label);
    return at == std::string::npos ? std::string("?") : trimmed(text.substr(at + label.size()));
  };
  return {std::chrono::duration<double, std::milli>(end - start).count(),
          count_after(21, "Total models searched:"), count_after(22, "Total models found:")};
}

int search(const std::filesystem::path& dir, bool printer, int runs) {
  std::vector<double> times;
  Run last{};
  for (int i = 0; i < runs; ++i) {
    last = search_once(dir, printer);
    times.push_back(last.ms);
  }
  std::sort(times.begin(), times.end());
  std::printf("search to the %s: models searched %s, found %s; median %.1f ms, best %.1f ms over %d runs\n",
              printer ? "printer" : "screen", last.searched.c_str(), last.found.c_str(), times[times.size() / 2],
              times.front(), runs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 4 && args[0] == "make") return make(args[1], std::stol(args[2]), std::stol(args[3]));
    if (args.size() == 4 && args[0] == "search")
      return search(args[1], args[2] == "printer", std::max(1, std::stoi(args[3])));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "search_bench: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr, "usage: search_bench make DIR BRANDS MODELS | search DIR screen|printer RUNS\n");
  return 2;
}
