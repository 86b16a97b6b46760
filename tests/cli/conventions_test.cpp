// The conventions every command shares: -h beside --help, -o FILE with -
// for standard output, --, one rule for operands, and a wrong command line
// as one line on standard error with status 2.
#include <gtest/gtest.h>

#include <filesystem>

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
        {"drivers", "-h"}, {"drivers", "export", "-h"}, {"start", "-h"}, {"--", "start", "--help"}}) {
    VelaRun r = run_vela(args);
    EXPECT_EQ(r.status, 0) << args.back();
    EXPECT_EQ(r.err, "") << args.back();
    EXPECT_EQ(r.out.rfind("usage: vela", 0), 0u) << r.out;
  }
  EXPECT_NE(run_vela({"response", "-h"}).out.find("-o, --output FILE"), std::string::npos);
  EXPECT_NE(run_vela({"drivers", "export", "-h"}).out.find("-o, --output FILE"), std::string::npos);
  EXPECT_EQ(run_vela({"drivers", "import", "-h"}).out.find("--output"), std::string::npos);
}

class Outputs : public ::testing::Test {
 protected:
  std::string path(const char* name) const { return (dir / name).string(); }
  ProgramDir dir;
};

TEST_F(Outputs, ATableGoesToTheNamedFileOrToStandardOutputForADash) {
  const std::vector<std::string> design = {"response", "vented", "--fs", "30", "--qts", ".4", "--vas", "100",
                                           "--vb",     "50",     "--fb", "30", "--ql",  "7"};
  const VelaRun plain = run_vela(design);
  ASSERT_EQ(plain.status, 0) << plain.err;
  std::vector<std::string> to_file = design;
  to_file.insert(to_file.end(), {"-o", path("table.csv")});
  const VelaRun written = run_vela(to_file);
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out + written.err, "");
  EXPECT_EQ(dir.read("table.csv"), plain.out);
  std::vector<std::string> to_dash = design;
  to_dash.insert(to_dash.end(), {"--output", "-"});
  EXPECT_EQ(run_vela(to_dash).out, plain.out);
  // A command that fails leaves an older file as it was.
  dir.write("table.csv", "older");
  std::vector<std::string> refused = to_file;
  refused[5] = "0";  // Qts out of range
  EXPECT_EQ(run_vela(refused).status, 2);
  EXPECT_EQ(dir.read("table.csv"), "older");
}

TEST_F(Outputs, AnExportGoesToTheNamedFile) {
  dir.make_folder("DRIVERS");
  ASSERT_EQ(run_vela({"drivers", "init", "--location", path("DRIVERS")}).status, 0);
  dir.write("in.csv", "brand,model,fs\nAcme,A-1,40\nAcme,A-2,41\n");
  ASSERT_EQ(run_vela({"drivers", "import", path("in.csv"), "--location", path("DRIVERS")}).status, 0);
  for (const char* action : {"export", "list"}) {
    const VelaRun plain = run_vela({"drivers", action, "--location", path("DRIVERS")});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const VelaRun written = run_vela({"drivers", action, "--location", path("DRIVERS"), "-o", path("out.csv")});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "") << action;
    EXPECT_EQ(dir.read("out.csv"), plain.out) << action;
  }
  // The action may follow its options.
  const VelaRun exported = run_vela({"drivers", "export", "--location", path("DRIVERS")});
  EXPECT_EQ(run_vela({"drivers", "-o", "-", "--location", path("DRIVERS"), "export"}).out, exported.out);
  dir.write("out.csv", "older");
  EXPECT_EQ(run_vela({"drivers", "export", "--location", path("NOWHERE"), "-o", path("out.csv")}).status, 1);
  EXPECT_EQ(dir.read("out.csv"), "older");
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
