// The conventions every command shares: -h beside --help, -o FILE with -
// for standard output, --, one rule for operands, and a wrong command line
// as one line on standard error with status 2.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/chart.h"
#include "cli/command_line.h"
#include "cli_fixture.h"
#include "platform/graphics_screen.h"
#include "shared/driver_disk/driver_disk.h"
#include "shared/graph_image.h"

namespace vela::test {
namespace {

using cli::Failure;
using cli::Operands;
using cli::OptionSpec;
using cli::ParsedOptions;

constexpr OptionSpec specs[] = {{"location", "DIR", "where"}, {"replace", "", "replace"}, cli::output_option};

// The parse of a command line, or the message of its usage failure.
struct Outcome {
  std::map<std::string, std::string, std::less<>> values;
  std::vector<std::string> operands;
  std::string failure;
  bool operator==(const Outcome&) const = default;
};
Outcome parse(std::vector<std::string> args, const Operands& operands = {"cmd", 0, cli::any_number}) {
  try {
    ParsedOptions o = cli::parse_options(args, specs, operands);
    return {o.values, o.operands, ""};
  } catch (const Failure& f) {
    EXPECT_EQ(f.status, cli::status_usage_error) << f.message;
    return {{}, {}, f.message};
  }
}

TEST(CommandLine, OptionsByNameAndByLetter) {
  struct Case {
    std::vector<std::string> args;
    Outcome outcome;
  };
  const Case cases[] = {
      {{"-o", "out.csv", "a"}, {{{"output", "out.csv"}}, {"a"}, ""}},
      {{"-oout.csv"}, {{{"output", "out.csv"}}, {}, ""}},
      {{"--output=out.csv", "--replace"}, {{{"output", "out.csv"}, {"replace", ""}}, {}, ""}},
      {{"-o", "-"}, {{{"output", "-"}}, {}, ""}},
      {{"-h"}, {{{"help", ""}}, {}, ""}},
      {{"--help"}, {{{"help", ""}}, {}, ""}},
      {{"-", "--location", "-x"}, {{{"location", "-x"}}, {"-"}, ""}},  // a value may start with a dash
      // After -- everything is an operand.
      {{"--", "-o", "--help", "-"}, {{}, {"-o", "--help", "-"}, ""}},
      {{"-x"}, {{}, {}, "unknown option -x"}},
      {{"-hx"}, {{}, {}, "unknown option -hx"}},
      {{"--frob"}, {{}, {}, "unknown option --frob"}},
      {{"-o"}, {{}, {}, "--output needs a value (FILE)"}},
      {{"-o", "a", "--output", "b"}, {{}, {}, "--output is given twice"}},
      {{"--replace=yes"}, {{}, {}, "--replace takes no value"}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.args), c.outcome) << testing::PrintToString(c.args);
}

TEST(CommandLine, OneRuleForOperands) {
  const Operands one{"graph", 1, 1, "name one graph image file"};
  EXPECT_EQ(parse({}, one).failure, "graph: name one graph image file");
  EXPECT_EQ(parse({"a", "b", "c"}, one).failure, "graph: unexpected operand b");
  EXPECT_EQ(parse({"a"}, one).operands, std::vector<std::string>{"a"});
  EXPECT_EQ(parse({"--", "-b"}, one).operands, std::vector<std::string>{"-b"});
  EXPECT_EQ(parse({"x"}, {"start"}).failure, "start: unexpected operand x");
  // Help is answered whatever the operands.
  EXPECT_EQ(parse({"a", "b", "-h"}, one).failure, "");
  EXPECT_EQ(parse({"-h"}, one).failure, "");
}

TEST(CommandLine, HelpTextsNameTheLetters) {
  const std::string help = cli::option_help(specs);
  EXPECT_NE(help.find("  -o, --output FILE  "), std::string::npos) << help;
  EXPECT_NE(help.find("  -h, --help  "), std::string::npos) << help;
  EXPECT_NE(help.find("      --location DIR  "), std::string::npos) << help;
}

// Every command: a wrong command line is one line on standard error, status
// 2, nothing on standard output.
TEST(Conventions, AWrongCommandLineIsOneLineOnStandardError) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "vela: name a command (vela --help lists them)\n"},
      {{"--"}, "vela: name a command (vela --help lists them)\n"},
      {{"frob"}, "vela: unknown command frob (vela --help lists the commands)\n"},
      {{"drivers"}, "vela: drivers: name an action (list, export, import or init)\n"},
      {{"drivers", "list", "x", "--location", "."}, "vela: drivers list: unexpected operand x\n"},
      {{"drivers", "init", "--location", ".", "x"}, "vela: drivers init: unexpected operand x\n"},
      {{"drivers", "--location", ".", "list", "x"}, "vela: drivers list: unexpected operand x\n"},
      {{"drivers", "--", "list", "--location"}, "vela: drivers list: unexpected operand --location\n"},
      {{"drivers", "import", "a.csv", "-o", "b.csv"}, "vela: unknown option --output\n"},
      {{"response", "sealed", "vented"}, "vela: response: unexpected operand vented\n"},
      {{"response"}, "vela: response: say sealed or vented\n"},
      {{"graph", "A.GSR", "B.GSR"}, "vela: graph: unexpected operand B.GSR\n"},
      {{"start", "now"}, "vela: start: unexpected operand now\n"},
      {{"curves"}, "vela: curves: say sealed, vented, pr or bandpass\n"},
      {{"start", "-x"}, "vela: unknown option -x\n"},
      {{"graph", "A.GSR", "--png", "a.png", "-o", "b.png"},
       "vela: graph: --png and --output name the same picture: give one\n"},
  };
  for (const auto& [args, message] : cases) {
    VelaRun r = run_vela(args);
    EXPECT_EQ(r.status, 2) << message;
    EXPECT_EQ(r.err, message);
    EXPECT_EQ(r.out, "") << message;
  }
}

TEST(Conventions, HelpByEitherNameOnStandardOutput) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-h"}, {"--help"}, {"help"}, {"response", "-h"}, {"graph", "-h"},
        {"drivers", "-h"}, {"drivers", "export", "-h"}, {"start", "-h"}, {"curves", "-h"}, {"--", "start", "--help"}}) {
    VelaRun r = run_vela(args);
    EXPECT_EQ(r.status, 0) << args.back();
    EXPECT_EQ(r.err, "") << args.back();
    EXPECT_EQ(r.out.rfind("usage: vela", 0), 0u) << r.out;
  }
  EXPECT_NE(run_vela({"response", "-h"}).out.find("-o, --output FILE"), std::string::npos);
  EXPECT_NE(run_vela({"drivers", "export", "-h"}).out.find("-o, --output FILE"), std::string::npos);
  EXPECT_EQ(run_vela({"drivers", "import", "-h"}).out.find("--output"), std::string::npos);
  EXPECT_NE(run_vela({"curves", "-h"}).out.find("-o, --output FILE"), std::string::npos);
}

class Outputs : public ::testing::Test {
 protected:
  std::string path(const char* name) const { return (dir / name).string(); }
  // With -o FILE the command writes to FILE what it writes to standard
  // output without it, and standard error is the same; its status.
  int expect_written_as_printed(const std::vector<std::string>& args, const char* file) {
    const VelaRun plain = run_vela(args);
    EXPECT_NE(plain.out, "") << args[0];
    std::vector<std::string> to_file = args;
    to_file.insert(to_file.end(), {"-o", path(file)});
    const VelaRun written = run_vela(to_file);
    EXPECT_EQ(written.status, plain.status) << written.err;
    EXPECT_EQ(written.out, "") << args[0];
    EXPECT_EQ(written.err, plain.err) << args[0];
    EXPECT_EQ(dir.read(file), plain.out) << args[0];
    return plain.status;
  }
  ProgramDir dir;
};

TEST_F(Outputs, ATableGoesToTheNamedFileOrToStandardOutputForADash) {
  const std::vector<std::string> design = {"response", "vented", "--fs", "30", "--qts", ".4", "--vas", "100",
                                           "--vb",     "50",     "--fb", "30", "--ql",  "7"};
  EXPECT_EQ(expect_written_as_printed(design, "table.csv"), 0);
  std::vector<std::string> to_dash = design;
  to_dash.insert(to_dash.end(), {"--output", "-"});
  EXPECT_EQ(run_vela(to_dash).out, run_vela(design).out);
  // A command that fails leaves an older file as it was.
  dir.write("table.csv", "older");
  std::vector<std::string> refused = design;
  refused[5] = "0";  // Qts out of range
  refused.insert(refused.end(), {"-o", path("table.csv")});
  EXPECT_EQ(run_vela(refused).status, 2);
  EXPECT_EQ(dir.read("table.csv"), "older");
}

TEST_F(Outputs, AnExportGoesToTheNamedFile) {
  dir.make_folder("DRIVERS");
  ASSERT_EQ(run_vela({"drivers", "init", "--location", path("DRIVERS")}).status, 0);
  dir.write("in.csv", "brand,model,fs\nAcme,A-1,40\nAcme,A-2,41\n");
  ASSERT_EQ(run_vela({"drivers", "import", path("in.csv"), "--location", path("DRIVERS")}).status, 0);
  for (const char* action : {"export", "list"})
    EXPECT_EQ(expect_written_as_printed({"drivers", action, "--location", path("DRIVERS")}, "out.csv"), 0) << action;
  // The action may follow its options.
  const VelaRun exported = run_vela({"drivers", "export", "--location", path("DRIVERS")});
  EXPECT_EQ(run_vela({"drivers", "-o", "-", "--location", path("DRIVERS"), "export"}).out, exported.out);
  dir.write("out.csv", "older");
  EXPECT_EQ(run_vela({"drivers", "export", "--location", path("NOWHERE"), "-o", path("out.csv")}).status, 1);
  EXPECT_EQ(dir.read("out.csv"), "older");
}

TEST_F(Outputs, CurvesWriteTheTableToTheNamedFileAndChartsToStandardOutputForADash) {
  const std::vector<std::string> design = {"curves", "sealed", "--fs", "30", "--qes", ".45", "--qms",
                                           "3.6",    "--vas",  "100",  "--re", "6", "--vb",  "50"};
  // The notes on empty columns stay on standard error.
  EXPECT_EQ(expect_written_as_printed(design, "curves.csv"), 0);
  std::vector<std::string> args = design;
  args.insert(args.end(), {"--png", path("c.png"), "-o", path("other.csv")});
  const VelaRun both = run_vela(args);
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.err, "vela: --output names the file of the table or --summary; --png names the charts' file\n");
  if (!cli::charts_built()) GTEST_SKIP() << "built without cairo";
  args = design;
  args.insert(args.end(), {"--png", path("c.png")});
  ASSERT_EQ(run_vela(args).status, 0);
  args.back() = "-";
  const bool dash_before = std::filesystem::exists("-");
  const VelaRun piped = run_vela(args);
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, dir.read("c.png"));
  EXPECT_EQ(std::filesystem::exists("-"), dash_before);
}

TEST_F(Outputs, APictureToStandardOutputForADashAndNoFileCalledDash) {
  GraphicsScreen screen;
  screen.box(200, 20, 639, 160);
  dir.write("BOX1.GVR", graph_file_contents(screen));
  const VelaRun named = run_vela({"graph", path("BOX1.GVR"), "-o", path("box.png")});
  ASSERT_EQ(named.status, 0) << named.err;
  const std::string png = dir.read("box.png");
  EXPECT_EQ(png.substr(1, 3), "PNG");
  const bool dash_before = std::filesystem::exists("-");
  for (const char* option : {"--png", "-o", "--output"}) {
    const VelaRun r = run_vela({"graph", path("BOX1.GVR"), option, "-"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, png) << option;
  }
  EXPECT_EQ(std::filesystem::exists("-"), dash_before);
  EXPECT_EQ(run_vela({"graph", path("BOX1.GVR"), "-o", path("big.png"), "--scale", "2"}).status, 0);
  EXPECT_GT(dir.read("big.png").size(), png.size());
}

}  // namespace
}  // namespace vela::test
