// The help texts read back as data, and the manual page written from them.
#include "cli/help_model.h"

#include <gtest/gtest.h>

#include "cli/manual_page.h"

namespace vela::test {
namespace {

using namespace cli::help;

// The forms a help text may take, some of which today's texts do not use
// (short options beside long ones, "--name=VALUE", a wrapped option text or
// usage line).
const char* const fixture_top =
    "usage: vela COMMAND [ARGUMENTS]\n"
    "\n"
    "The companion of the workbench.\n"
    "\n"
    "commands:\n"
    "  plot sealed|vented  a curve of a design\n"
    "  copy FILE           copies a file\n"
    "\n"
    "options:\n"
    "  -h, --help  show this help\n"
    "\n"
    "Exit status: 0 done, 2 the command line was wrong.\n";

// The third line is indented deeper than the second, which makes it the rest of the second usage
// and not a third one. The option texts wrap the same way, at the column where the text starts.
const char* const fixture_plot =
    "usage: vela plot sealed --fs HZ [-o FILE]\n"
    "       vela plot vented --fs HZ --fb HZ [-o FILE]\n"
    "              [--scale 14|35|70]\n"
    "\n"
    ".5 is written without its zero; the text goes on\n"
    "on a second line.\n"
    "\n"
    "sealed  a closed box\n"
    "vented  a box with a port, whose text\n"
    "        goes on here\n"
    "\n"
    "formats:\n"
    "  csv    values\n"
    "  table  aligned\n"
    "\n"
    "options:\n"
    "  -o, --output FILE     where the curve goes, - for standard output;\n"
    "                        an older file is replaced\n"
    "      --fs HZ           driver resonance\n"
    "      --scale=14|35|70  the scale\n"
    "  -h, --help            show this help\n";

// Built from the top page down: the command list parsed from it makes the entries, whose pages are
// then filled in by position, plot first and copy second. at() throws if the list came out
// shorter.
Tool fixture_tool() {
  Tool tool;
  tool.page = parse_page(fixture_top);
  tool.commands = listed_commands(tool.page);
  tool.commands.at(0).page = parse_page(fixture_plot);
  tool.commands.at(1).page = parse_page("usage: vela copy FILE\n");
  // Only "vented" gets a page of its own, and --fb is described only there. "sealed" has none, so
  // the manual page must take its options from the page of plot.
  tool.commands.at(0).action_pages.emplace_back(
      "vented", parse_page("usage: vela plot vented\n\noptions:\n  --fb HZ  the tuning\n  --help  show this help\n"));
  return tool;
}

TEST(HelpModel, PagesOfEveryForm) {
  Tool tool = fixture_tool();
  // Fatal on failure, because the lines below index both commands.
  ASSERT_EQ(tool.commands.size(), 2u);
  EXPECT_EQ(tool.commands[0].name, "plot");
  EXPECT_EQ(tool.commands[0].arguments, "sealed|vented");
  EXPECT_EQ(tool.commands[0].summary, "a curve of a design");
  EXPECT_EQ(tool.commands[1].arguments, "FILE");
  ASSERT_EQ(tool.page.options.size(), 1u);
  EXPECT_EQ(tool.page.options[0].short_name, "-h");

  const Page& p = tool.commands[0].page;
  // Three usage lines give two usages; the wrapped one is joined with a single space in place of
  // its indent.
  EXPECT_EQ(p.usages, (std::vector<std::string>{"vela plot sealed --fs HZ [-o FILE]",
                                                "vela plot vented --fs HZ --fb HZ [-o FILE] [--scale 14|35|70]"}));
  // The paragraph, the list without a heading and the formats list. Usage lines and options are
  // kept apart from the blocks.
  ASSERT_EQ(p.blocks.size(), 3u);
  EXPECT_EQ(p.blocks[0].text, ".5 is written without its zero; the text goes on on a second line.");
  ASSERT_EQ(p.blocks[1].entries.size(), 2u);
  EXPECT_EQ(p.blocks[1].entries[1].term, "vented");
  EXPECT_EQ(p.blocks[1].entries[1].text, "a box with a port, whose text goes on here");
  EXPECT_EQ(p.blocks[2].heading, "formats");
  EXPECT_EQ(p.blocks[2].entries.size(), 2u);

  ASSERT_EQ(p.options.size(), 4u);
  // Both spellings must lead to the same Option object, so the pointers are compared and not just
  // the contents.
  const Option* output = p.option("-o");
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(output, p.option("--output"));
  EXPECT_EQ(output->value, "FILE");
  EXPECT_EQ(output->text, "where the curve goes, - for standard output; an older file is replaced");
  // The equals sign of "--scale=14|35|70" belongs to neither the name nor the value.
  EXPECT_EQ(p.option("--scale")->value, "14|35|70");
  EXPECT_EQ(p.option("--fs")->short_name, "");
  // A usage line of this page names --fb, but its options list does not, and the lookup goes by
  // that list.
  EXPECT_EQ(p.option("--fb"), nullptr);
}

TEST(ManualPage, RoffOfTheFixture) {
  // An empty command name asks for the page of the whole tool; the third argument is roff text
  // that goes in after the exit status.
  std::string page = cli::manual_page(fixture_tool(), "", ".SH \"SEE ALSO\"\n", "9.99");
  // Each part is searched for on its own, so the order of sections is checked only where one part
  // spans several lines.
  const char* const expected_parts[] = {
      ".TH VELA 1 \"\" \"vela 9.99\" \"User Commands\"\n",
      ".SH NAME\nvela \\- the companion of the workbench\n",
      ".SS \"\\fBvela\\fR \\fBplot\\fR \\fBsealed\\fR|\\fBvented\\fR\"\n",
      // Usage: literal words and options bold, placeholders in italics.
      "\\fBvela\\fR \\fBplot\\fR \\fBvented\\fR \\fB\\-\\-fs\\fR \\fIHZ\\fR \\fB\\-\\-fb\\fR \\fIHZ\\fR "
      "[\\fB\\-o\\fR \\fIFILE\\fR] [\\fB\\-\\-scale\\fR \\fB14\\fR|\\fB35\\fR|\\fB70\\fR]\n",
      // A text line that would begin with a dot is no request.
      ".PP\n\\&.5 is written without its zero",
      ".TP\n\\fBvented\\fR\na box with a port, whose text goes on here\n",
      ".PP\nFormats:\n.TP\n\\fBcsv\\fR\nvalues\n",
      ".TP\n\\fB\\-o\\fR, \\fB\\-\\-output\\fR \\fIFILE\\fR\nwhere the curve goes, \\- for standard output;",
      // An action with options of its own: each action's options.
      ".PP\nOptions of \\fBvela\\fR \\fBplot\\fR \\fBsealed\\fR:\n.TP\n\\fB\\-o\\fR",
      ".PP\nOptions of \\fBvela\\fR \\fBplot\\fR \\fBvented\\fR:\n.TP\n\\fB\\-\\-fb\\fR \\fIHZ\\fR\nthe tuning\n",
      ".SH \"EXIT STATUS\"\n0 done, 2 the command line was wrong.\n.SH \"SEE ALSO\"\n",
  };
  for (const char* part : expected_parts) EXPECT_NE(page.find(part), std::string::npos) << part << "\n---\n" << page;
  // The command list and the exit status are sections of their own, not
  // paragraphs of the description.
  EXPECT_EQ(page.find("Exit status"), std::string::npos);
  // The searches heed case, so the heading "EXIT STATUS" expected above does not count as a find.
  EXPECT_EQ(page.find("Commands:"), std::string::npos);

  // The page of copy holds only a usage line, so the text after its name must come from the
  // summary in the top page's command list. A command not in that list throws.
  std::string copy = cli::manual_page(fixture_tool(), "copy", "", "9.99");
  EXPECT_NE(copy.find(".TH VELA\\-COPY 1"), std::string::npos);
  EXPECT_NE(copy.find(".SH NAME\nvela\\-copy \\- copies a file\n"), std::string::npos);
  EXPECT_THROW(cli::manual_page(fixture_tool(), "paste", "", "9.99"), std::invalid_argument);
}

}  // namespace
}  // namespace vela::test
