// vela --complete: what the shells offer, read from the tool's help texts.
#include "cli/completion.h"

#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace vela::test {
namespace {

// The candidates of an answer without their descriptions.
std::string words_of(const std::string& answer) {
  std::string words;
  std::size_t start = 0;
  while (start < answer.size()) {
    std::size_t end = answer.find('\n', start);
    std::string line = answer.substr(start, end - start);
    words += line.substr(0, line.find('\t')) + " ";
    start = end + 1;
  }
  if (!words.empty()) words.pop_back();
  return words;
}

TEST(Completion, CandidatesOfTheRealTool) {
  const cli::help::Tool tool = cli::help::read_tool();
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{""}, "response curves graph drivers start --help -h --version"},
      {{"re"}, "response"},
      {{"cu"}, "curves"},
      // The box types of a usage line's first word "sealed|vented|pr|bandpass".
      {{"curves", ""}, "sealed vented pr bandpass"},
      {{"curves", "b"}, "bandpass"},
      {{"curves", "pr", "--pr-m"}, "--pr-mmd --pr-madd"},
      {{"curves", "pr", "--png", ""}, ":files"},
      {{"--"}, "--help --version"},
      {{"response", ""}, "sealed vented"},
      {{"response", "v"}, "vented"},
      {{"response", "vented", "--fo"}, "--format"},
      {{"response", "vented", "--format", ""}, "csv table"},
      {{"response", "vented", "--format", "t"}, "table"},
      {{"response", "sealed", "--scale", ""}, "14 35 70"},
      {{"response", "sealed", "--scale=3"}, "35"},
      {{"response", "sealed", "--filling", ""}, "y n"},
      // Options given are not offered again, "--name=value" ones included.
      {{"response", "sealed", "--filling", "y", "--scale=14", "--f"}, "--fs --fb --fp --filter-q --format"},
      // A number is not guessed at.
      {{"response", "sealed", "--fs", ""}, ""},
      {{"graph", ""}, ":files"},
      {{"graph", "--png", ""}, ":files"},
      {{"graph", "BOX1.GVR", "--png", "out.png", "--sc"}, "--scale"},
      {{"drivers", ""}, "list export import init"},
      {{"drivers", "import", "a.csv", ""}, ":files"},
      {{"drivers", "list", "--location", ""}, ":dirs"},
      {{"drivers", "list", "--location=D"}, ":dirs"},
      // An action with options of its own, also after options before it.
      {{"drivers", "export", "--f"}, "--format"},
      {{"drivers", "--location", "D", "export", "--format", ""}, "csv wdr"},
      {{"drivers", "list", "--"}, "--location --output --help"},
      {{"drivers", "list", "-o", ""}, ":files"},
      {{"start", "--p"}, "--prepare-only"},
      // After "--" only operands; an unknown command has nothing.
      {{"response", "--", "-"}, ""},
      {{"responses", ""}, ""},
  };
  for (const auto& [words, expected] : cases) {
    std::string joined;
    for (const std::string& w : words) joined += "[" + w + "]";
    EXPECT_EQ(words_of(cli::completions(tool, words)), expected) << joined;
  }
}

TEST(Completion, AnsweredByTheToolWithDescriptions) {
  VelaRun r = run_vela({"--complete", "drivers", "in"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "init\tmakes an empty driver data disk in an existing folder\n");
  EXPECT_EQ(run_vela({"--complete", "st"}).out, "start\tstart the suite in your own program directory\n");
  EXPECT_EQ(run_vela({"--complete"}).out, run_vela({"--complete", ""}).out);
}

}  // namespace
}  // namespace vela::test
