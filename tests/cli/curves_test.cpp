// vela curves: the table's columns and empty fields, the figures, the
// driver from a driver data disk, the refusals, and the charts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <sstream>

#include "cli/chart.h"
#include "cli/chart_axes.h"
#include "cli/csv.h"
#include "cli/graph_png.h"
#include "cli_fixture.h"
#include "platform/image_pixels.h"

namespace vela::test {
namespace {

const std::vector<std::string> columns = {"hz", "spl_db", "phase_deg", "group_delay_ms", "excursion_mm",
                                          "port_velocity_ms", "radiator_excursion_mm", "impedance_ohm",
                                          "impedance_deg", "max_spl_db", "max_power_w"};

// Fs 30 Hz, Qes .45, Qms 3.6, Vas 100 L, Re 6 ohms, then more.
std::vector<std::string> args(std::vector<std::string> more) {
  std::vector<std::string> a = {"curves", "--fs", "30", "--qes", ".45", "--qms", "3.6", "--vas", "100", "--re", "6"};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

std::vector<std::string> vented(std::vector<std::string> more) {
  std::vector<std::string> a = args({"vented", "--vb", "50", "--fb", "30", "--sd", "0.05", "--xmax", "5", "--pe",
                                     "100", "--port-diameter", "100"});
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

std::map<std::string, std::string> figures(const std::string& csv) {
  std::map<std::string, std::string> named;
  auto rows = cli::csv::rows_of(csv);
  for (std::size_t i = 1; i < rows.size(); ++i) named[rows[i].at(0)] = rows[i].at(1);
  return named;
}

TEST(Curves, TableColumnsAndFrequencies) {
  VelaRun r = run_vela(vented({}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  auto rows = cli::csv::rows_of(r.out);
  ASSERT_EQ(rows.size(), 136u);  // the design program's 135 frequencies
  EXPECT_EQ(rows[0], columns);
  EXPECT_EQ(rows[1][0], "10");
  EXPECT_EQ(rows[135][0], "1000");
  EXPECT_EQ(rows[67][0], "98.5");
  for (const auto& row : rows) EXPECT_EQ(row.size(), columns.size());

  // Log spaced between --from and --to; at Fb the cone stands still and the
  // impedance is Re.
  r = run_vela(vented({"--from", "30", "--to", "120", "--points", "3"}));
  rows = cli::csv::rows_of(r.out);
  ASSERT_EQ(rows.size(), 4u) << r.err;
  EXPECT_EQ(rows[1][0], "30");
  EXPECT_EQ(rows[2][0], "60");
  EXPECT_EQ(rows[3][0], "120");
  EXPECT_EQ(rows[1][4], "0");
  EXPECT_EQ(rows[1][7], "6");
  EXPECT_EQ(rows[1][6], "");  // no radiator

  // An aligned table: the same fields, right-aligned under the headings.
  r = run_vela(vented({"--from", "30", "--to", "120", "--points", "3", "--format", "table"}));
  EXPECT_EQ(line_count(r.out), 4);
  std::istringstream header(r.out.substr(0, r.out.find('\n')));
  std::vector<std::string> words{std::istream_iterator<std::string>(header), {}};
  EXPECT_EQ(words, columns);
}

// A sealed driver without Sd, Xmax and Pe: the columns that need them are
// empty, each missing value is named once with the columns it leaves
// empty, and what a sealed box has not (a port, a radiator) is simply empty.
TEST(Curves, MissingValuesLeaveTheirColumnsEmpty) {
  VelaRun r = run_vela(args({"sealed", "--vb", "50", "--from", "20", "--to", "40", "--points", "2"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "vela: without Sd (--sd): excursion_mm, max_spl_db, max_power_w left empty\n"
            "vela: without Xmax (--xmax): max_spl_db, max_power_w left empty\n"
            "vela: without Pe (--pe): max_spl_db, max_power_w left empty\n");
  auto rows = cli::csv::rows_of(r.out);
  ASSERT_EQ(rows.size(), 3u);
  for (int col : {4, 5, 6, 9, 10}) EXPECT_EQ(rows[1][static_cast<std::size_t>(col)], "") << col;
  for (int col : {1, 2, 3, 7, 8}) EXPECT_NE(rows[1][static_cast<std::size_t>(col)], "") << col;
}

TEST(Curves, Summary) {
  VelaRun r = run_vela(vented({"--summary"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 17), "name,value\nf3_hz,");
  auto f = figures(r.out);
  for (const char* name : {"f3_hz", "f6_hz", "f10_hz", "fb_hz", "port_length_cm", "peak_excursion_mm",
                           "max_port_velocity_ms", "impedance_min_ohm", "impedance_min_hz", "impedance_peak_1_hz",
                           "impedance_peak_1_ohm", "impedance_peak_2_hz", "impedance_peak_2_ohm"})
    EXPECT_NE(f[name], "") << name;
  EXPECT_EQ(f["fb_hz"], "30");
  EXPECT_EQ(f["impedance_min_ohm"], "6");
  EXPECT_EQ(f["peak_radiator_excursion_mm"], "");
  // Tuned by its length, the port gives Fb back.
  r = run_vela(args({"vented", "--vb", "50", "--port-diameter", "100", "--port-length", f["port_length_cm"], "--summary"}));
  EXPECT_NEAR(std::stod(figures(r.out)["fb_hz"]), 30, 1e-3) << r.err;
  // A bandpass box has no passband level to cut off from.
  r = run_vela(args({"bandpass", "--vb", "20", "--vf", "15", "--fb", "60", "--summary"}));
  ASSERT_EQ(r.status, 0) << r.err;
  f = figures(r.out);
  EXPECT_EQ(f["f3_hz"], "");
  EXPECT_EQ(f["fb_hz"], "60");
}

// Each refusal is one line naming the option (or the missing value's
// option), status 2, and nothing on standard output.
TEST(Curves, Refusals) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {args({"sealed", "--vb", "50", "--fs", "0"}), "--fs is given twice"},
      {{"curves", "sealed", "--fs", "0", "--qes", ".45", "--qms", "3.6", "--vas", "100", "--re", "6", "--vb", "50"},
       "--fs 0: out of range, from 1 to 20000"},
      {args({"sealed", "--vb", "0.0001"}), "--vb 0.0001: out of range, from 0.001 to 100000"},
      {args({"sealed", "--vb", "50", "--points", "2.5"}), "--points 2.5: out of range, a whole number from 2 to 100000"},
      {args({"sealed", "--vb", "50", "--sd", "12abc"}), "--sd 12abc: not a number"},
      {args({"sealed"}), "--vb is required"},
      {args({"sealed", "--vb", "50", "--fb", "30"}), "--fb is for vented and bandpass boxes"},
      {args({"vented", "--vb", "50"}), "--fb is required (or --port-length with --port-diameter)"},
      {args({"vented", "--vb", "50", "--fb", "30", "--port-length", "20", "--port-diameter", "50"}),
       "--port-length tunes the port: give it or --fb, not both"},
      {args({"vented", "--vb", "50", "--fb", "30", "--port-diameter", "10"}),
       "--port-diameter 10: too narrow a port to tune this box to 30 Hz (its length would be -0.209813 cm)"},
      {args({"pr", "--vb", "50", "--pr-sd", "0.05", "--pr-mmd", "200"}), "--pr-cms is required"},
      {args({"bandpass", "--vb", "20", "--fb", "60"}), "--vf is required"},
      {{"curves", "sealed", "--fs", "30", "--qes", ".45", "--qms", "3.6", "--vas", "100", "--vb", "50"},
       "the design lacks Re (--re)"},
      {{"curves", "sealed", "--fs", "30", "--qts", ".4", "--vas", "100", "--re", "6", "--vb", "50"},
       "the design lacks Qes (--qes, or --qts with --qms), Qms (--qms, or --qts with --qes)"},
      {{"curves", "sealed", "--fs", "30", "--qts", ".5", "--qes", ".45", "--vas", "100", "--re", "6", "--vb", "50"},
       "--qts 0.5: must be below Qes (0.45)"},
      {args({"sealed", "--vb", "50", "--qts", ".3"}),
       "--qts 0.3 does not agree with --qes and --qms (they give 0.4): give two of the three"},
      {args({"sealed", "--vb", "50", "--volts", "2", "--watts", "1"}), "--watts sets the voltage: give it or --volts, not both"},
      {args({"sealed", "--vb", "50", "--from", "200", "--to", "100"}),
       "--from 200: the lowest frequency must lie below the highest (200 and 100 Hz)"},
      {args({"sealed", "--vb", "50", "--format", "xml"}), "--format xml: csv or table"},
      {args({"sealed", "--vb", "50", "--plot", "spl"}), "--plot goes with --png or --show"},
      {args({"sealed", "--vb", "50", "--png", "x.png", "--plot", "excursion"}), "--plot excursion: it needs Sd (--sd)"},
      {args({"sealed", "--vb", "50", "--png", "x.png", "--plot", "spl,port_velocity"}),
       "--plot port_velocity: a sealed box has no port"},
      {args({"sealed", "--vb", "50", "--png", "x.png", "--plot", "spl,loudness"}),
       "--plot spl,loudness: loudness is not a curve"},
      {args({"--vb", "50"}), "curves: say sealed, vented, pr or bandpass"},
      {args({"sealed", "spl", "--vb", "50"}), "curves: spl is a curve: name it after --show or in --plot"},
      {args({"sealed", "--vb", "50", "--location", "."}), "--location goes with --driver"},
  };
  for (const Case& t : cases) {
    VelaRun r = run_vela(t.args);
    EXPECT_EQ(r.status, 2) << t.line;
    EXPECT_EQ(r.err, "vela: " + t.line + "\n");
    EXPECT_EQ(r.out, "");
  }
}

// The driver from a driver data disk, its name found up to the slash that
// gives a brand; options fill in what the record lacks.
TEST(Curves, DriverFromADriverDataDisk) {
  ProgramDir dir;
  const std::string disk = (dir / "DISK").string();
  std::filesystem::create_directory(disk);
  ASSERT_EQ(run_vela({"drivers", "init", "--location", disk}).status, 0);
  const std::string csv =
      "brand,model,fs,qes,qms,vas,sd,re\n"
      "AUDIO/ONE,W-8/4,30,.45,3.6,100,,6\n"
      "AUDIO/ONE,W-10,30,.45,3.6,100,0.05,6\n";
  ASSERT_EQ(run_vela({"drivers", "import", "-", "--location", disk}, csv).status, 0);

  VelaRun from_disk =
      run_vela({"curves", "sealed", "--driver", "audio/one/w-10", "--location", disk, "--vb", "50", "--summary"});
  ASSERT_EQ(from_disk.status, 0) << from_disk.err;
  VelaRun typed = run_vela(args({"sealed", "--sd", "0.05", "--vb", "50", "--summary"}));
  EXPECT_EQ(from_disk.out, typed.out);

  // Without Sd the excursion is empty and named; --sd fills it in.
  VelaRun r = run_vela({"curves", "sealed", "--driver", "AUDIO/ONE/W-8/4", "--location", disk, "--vb", "50"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "vela: without Sd (--sd): excursion_mm, max_spl_db, max_power_w left empty");
  r = run_vela({"curves", "sealed", "--driver", "AUDIO/ONE/W-8/4", "--location", disk, "--vb", "50", "--sd", "0.05",
                "--summary"});
  EXPECT_EQ(r.out, typed.out);

  r = run_vela({"curves", "sealed", "--driver", "AUDIO/ONE/W-12", "--location", disk, "--vb", "50"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vela: --driver AUDIO/ONE/W-12: no such model in its brand on the driver data disk in " + disk + "\n");
  r = run_vela({"curves", "sealed", "--driver", "OTHER/W-10", "--location", disk, "--vb", "50"});
  EXPECT_EQ(r.err, "vela: --driver OTHER/W-10: no such brand on the driver data disk in " + disk + "\n");
  // A record without Re cannot be evaluated: the design names what it lacks.
  ASSERT_EQ(run_vela({"drivers", "import", "-", "--location", disk}, "brand,model,fs,qes,qms,vas\nX,Y,30,.45,3.6,100\n")
                .status,
            0);
  r = run_vela({"curves", "sealed", "--driver", "X/Y", "--location", disk, "--vb", "50"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "vela: the design with X Y lacks Re (--re)\n");
}

TEST(ChartAxes, DecadesAndSteps) {
  auto labels = [](const cli::Axis& a) {
    std::vector<std::string> l;
    for (const auto& t : a.ticks)
      if (!t.label.empty()) l.push_back(t.label);
    return l;
  };
  EXPECT_EQ(labels(cli::frequency_axis({10, 50, 985})), (std::vector<std::string>{"10", "100"}));
  EXPECT_EQ(labels(cli::frequency_axis({10, 1000, 20000})), (std::vector<std::string>{"10", "100", "1k", "10k"}));
  // Within less than two decades, 2 and 5 times them too.
  EXPECT_EQ(labels(cli::frequency_axis({15, 90})), (std::vector<std::string>{"20", "50"}));
  cli::Chart excursion{"", "mm", {10, 100}, {2.83, 0}};
  EXPECT_EQ(labels(cli::value_axis(excursion)), (std::vector<std::string>{"0", "0.5", "1", "1.5", "2", "2.5", "3"}));
  // A level axis reaches 60 dB below the top at most.
  cli::Chart level{"", "dB", {10, 20, 100}, {-200, 30, 90}};
  level.scale = cli::Chart::Scale::level;
  const cli::Axis a = cli::value_axis(level);
  EXPECT_GE(a.low, 20);
  EXPECT_LE(a.low, 30);
  EXPECT_GE(a.high, 90);
}

// The charts as files: a PNG of two charts side by side under the design's
// heading, an SVG when the name says so; a refused chart writes nothing.
TEST(CurvesCharts, PngAndSvgFiles) {
  if (!cli::charts_built()) GTEST_SKIP() << "built without cairo";
  ProgramDir dir;
  const std::string png = (dir / "four.png").string(), svg = (dir / "two.SVG").string();
  VelaRun r = run_vela(vented({"--png", png, "--plot", "spl,excursion,impedance,port_velocity"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  const std::string bytes = dir.read("four.png");
  ASSERT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  auto be32 = [&](std::size_t at) {
    return (std::uint8_t(bytes[at]) << 24) | (std::uint8_t(bytes[at + 1]) << 16) |
           (std::uint8_t(bytes[at + 2]) << 8) | std::uint8_t(bytes[at + 3]);
  };
  EXPECT_EQ(be32(16), 1520u);  // two charts of 760
  EXPECT_EQ(be32(20), 924u);   // a heading of 44 and two rows of 440

  r = run_vela(vented({"--png", svg, "--plot", "spl,group_delay"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string text = dir.read("two.SVG");
  EXPECT_EQ(text.substr(0, 5), "<?xml");
  EXPECT_NE(text.find("<svg"), std::string::npos);

  r = run_vela(vented({"--png", (dir / "none.png").string(), "--plot", "radiator_excursion"}));
  EXPECT_EQ(r.status, 2);
  EXPECT_FALSE(std::filesystem::exists(dir / "none.png"));
}

// One chart on the graphics screen: its labels are text of the character
// grid, the frame and the curve pixels of the plot between them.
TEST(CurvesCharts, GraphicsScreen) {
  if (!cli::charts_built()) GTEST_SKIP() << "built without cairo";
  cli::Chart line{"Line", "mm", {10, 100, 1000}, {0, 5, 10}};
  const GraphicsImage image = cli::chart_screen("Line (mm)  a test", line, "q: end");
  GraphicsScreen screen;
  screen.load_image(image);
  EXPECT_EQ(screen.text(1, 1, 17), "Line (mm)  a test");
  EXPECT_EQ(screen.text(25, 1, 6), "q: end");
  // Frequencies on row 24 under their grid lines: 10 Hz at the plot's left
  // edge (x 64, column 9), 100 Hz in the middle, 1k at the right.
  EXPECT_EQ(screen.text(24, 5, 6), "Hz 10 ");
  EXPECT_NE(screen.row_text(24).find(" 100 "), std::string::npos);
  EXPECT_EQ(screen.text(24, 78, 2), "1k");
  // Values right-aligned in columns 1 to 7 beside their grid lines: 0 to 12
  // in steps of 2 (10 and a little room).
  EXPECT_EQ(screen.text(2, 1, 8), "     12 ");
  EXPECT_EQ(screen.text(23, 1, 8), "      0 ");
  // The frame's corners, and the curve through 5 at 100 Hz: 5/12 of the
  // plot's 168 rows above its bottom at y 179, half way across at x 348.
  for (auto [x, y] : {std::pair{64, 11}, {631, 11}, {64, 179}, {631, 179}})
    EXPECT_EQ(image_pixels::pixel(image, x, y), 1) << x << "," << y;
  int lit = 0;
  for (int y = 107; y <= 110; ++y) lit += image_pixels::pixel(image, 348, y);
  EXPECT_GE(lit, 1);
  EXPECT_EQ(image_pixels::pixel(image, 348, 60), 0);
}

TEST(CurvesCharts, ShowNamesWhatItCannotShow) {
  VelaRun r = run_vela(args({"sealed", "--vb", "50", "--show", "excursion"}));
  EXPECT_EQ(r.status, cli::charts_built() ? 2 : 1);
  EXPECT_EQ(r.err, cli::charts_built() ? "vela: --show excursion: it needs Sd (--sd)\n"
                                       : "vela: this vela was built without cairo: --png and --show draw no charts\n");
}

}  // namespace
}  // namespace vela::test
