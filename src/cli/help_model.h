#pragma once
// The tool's help texts read back as data: its commands, and for each the
// usage lines, paragraphs and options its --help prints. The manual pages
// and the shell completion are made from this, so that they say what --help
// says and take in a new command or option without being edited.
//
// A help text is paragraphs separated by blank lines:
// - "usage: vela ..." and further lines "       vela ...": the usage lines;
// - a line ending in ':' followed by indented lines: a list under that
//   heading; under "options:" the lines are options ("  -o, --output FILE
//   text" or "  --flag  text"), any other heading holds entries;
// - entries: lines "term  text" (two blanks or more between), each further
//   line indented deeper continuing the text of the entry above;
// - anything else is prose.
#include <string>
#include <string_view>
#include <vector>

namespace vela::cli::help {

struct Option {
  std::string short_name;  // "-o", or empty
  std::string name;        // "--output"
  std::string value;       // "FILE", empty for a flag
  std::string text;
};

struct Entry {
  std::string term;  // "list", "response sealed|vented"
  std::string text;
};

// A paragraph: prose (text) or entries, under the heading it may have.
struct Block {
  std::string heading;  // "commands" for "commands:", else empty
  std::string text;
  std::vector<Entry> entries;
};

struct Page {
  std::vector<std::string> usages;  // "vela graph FILE [--png OUT.png]"
  std::vector<Block> blocks;
  std::vector<Option> options;

  // By its long or short name; nullptr when there is none.
  const Option* option(std::string_view name) const;
};

Page parse_page(std::string_view text);

struct Command {
  std::string name;       // "response"
  std::string arguments;  // "sealed|vented"
  std::string summary;    // "the response table of a design (and its power)"
  Page page;
  // The actions whose own --help ("vela drivers export --help") says other
  // than the command's, with their pages.
  std::vector<std::pair<std::string, Page>> action_pages;

  // The page of an action that has one of its own, else nullptr.
  const Page* action_page(std::string_view action) const;
};

struct Tool {
  Page page;  // vela --help
  std::vector<Command> commands;

  const Command* command(std::string_view name) const;
};

// The commands the entries of the top page's "commands:" list name, with
// their summaries and empty pages.
std::vector<Command> listed_commands(const Page& top);

// This tool, from its help texts: vela --help, then each listed command's
// --help, by running it in this process.
Tool read_tool();

// The words of a usage line after "vela COMMAND", one a token.
std::vector<std::string> usage_words(const std::string& usage);

// The word a usage line begins with after "vela COMMAND" when it is a plain
// lower-case word (an action such as "export"), else empty.
std::string usage_action(const std::string& usage);

// The actions of a page's usage lines, each once, in their order.
std::vector<std::string> actions(const Page& page);

}  // namespace vela::cli::help
