// Texts from the tool's input reach the terminal with control characters
// escaped.
#include "cli/messages.h"

#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace vela::test {
namespace {

TEST(Messages, ControlCharactersAndBrokenUtf8AreShownAsEscapes) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"\x1B]0;owned\x07", "\\x1B]0;owned\\x07"},     // retitling the terminal
      {"\x1B[2J", "\\x1B[2J"},                        // clearing it
      {"tab\there\r\n", "tab\\there\\r\\n"},
      {"del\x7F", "del\\x7F"},
      {"\xC2\x9B" "2J", "\\u009B2J"},                 // the one-character CSI
      {"left\xE2\x80\xAEright", "left\\u202Eright"},  // turning the line's direction
      {"\xFF\xC3", "\\xFF\\xC3"},                     // not UTF-8
      {"M\xC3\xBCller \xE2\x82\xAC 5\"", "M\xC3\xBCller \xE2\x82\xAC 5\""},  // printable text as it is
  };
  for (auto [text, shown_text] : cases) EXPECT_EQ(cli::shown(text), shown_text);
}

TEST(Messages, NoTextOfAnImportFileReachesTheTerminalRaw) {
  ProgramDir dir;
  dir.make_folder("DRIVERS");
  ASSERT_EQ(run_vela({"drivers", "init", "--location", (dir / "DRIVERS").string()}).status, 0);
  const std::string file = "bad\x1B[2J.csv";
  dir.write(file, "brand,model\x1B]0;owned\x07\nB,M\n");
  dir.write("rows.csv", "brand,model,fs\nB\x1B[2J,M,\nB,M,1\x1B[31m\n");
  VelaRun r = run_vela({"drivers", "import", (dir / file).string(), (dir / "rows.csv").string(), (dir / "none\x07").string(),
                        "--location", (dir / "DRIVERS").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(line_count(r.err), 4) << r.err;
  // The cast is needed where char is signed: a byte from 0x80 up would be negative there and fail
  // the comparison although it is no ASCII control character.
  for (char c : r.err) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << r.err;
  EXPECT_NE(r.err.find("bad\\x1B[2J.csv:1: unknown column \"model\\x1B]0;owned\\x07\""), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("rows.csv:2: brand: control character U+001B"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("rows.csv:3: fs 1\\x1B[31m: not a number"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("none\\x07: File not found"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vela::test
