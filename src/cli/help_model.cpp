/*
 * Runs the program's own --help in this process and parses what it prints into pages of usage
 * lines, options and blocks. read_tool drives it: the top page comes first, because its "commands"
 * block supplies the names whose help is fetched next, and the usage lines of those pages supply
 * the actions to ask about in turn. parse_page cuts a text into paragraphs and parse_paragraph
 * decides from the shape of each where it goes. Lines are views into the text while parsing, but
 * pages hold their own strings and outlast it.
 */
#include "cli/help_model.h"

#include <algorithm>
#include <sstream>

#include "cli/vela.h"

namespace vela::cli::help {

namespace {

std::size_t indentation(std::string_view line) {
  std::size_t n = line.find_first_not_of(' ');
  return n == std::string_view::npos ? line.size() : n;
}

std::string trimmed(std::string_view s) {
  std::size_t begin = s.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  std::size_t end = s.find_last_not_of(' ');
  return std::string(s.substr(begin, end - begin + 1));
}

bool blank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

// "term  text": the term and the text after the first run of two blanks or
// more; the whole line as the term when there is none.
std::pair<std::string, std::string> split_term(std::string_view line) {
  // The search for the gap starts after the indentation, or the leading blanks would count as one.
  // "  list  show all" gives "list" and "show all".
  std::size_t start = indentation(line);
  std::size_t gap = line.find("  ", start);
  if (gap == std::string_view::npos) return {trimmed(line), {}};
  return {trimmed(line.substr(start, gap - start)), trimmed(line.substr(gap))};
}

void append_text(std::string& text, std::string_view more) {
  if (more.empty()) return;
  if (!text.empty()) text += ' ';
  text += more;
}

using Lines = std::vector<std::string_view>;

// The lines must not be empty, since the first one sets the indentation that separates a new entry
// from continued text. With entries at column 2, a line at column 8 is added to the entry above.
std::vector<Entry> parse_entries(const Lines& lines) {
  std::vector<Entry> entries;
  std::size_t entry_indentation = indentation(lines.front());
  for (std::string_view line : lines) {
    if (indentation(line) <= entry_indentation || entries.empty()) {
      auto [term, text] = split_term(line);
      entries.push_back({term, text});
    } else {
      append_text(entries.back().text, trimmed(line));
    }
  }
  return entries;
}

// Sorts the words of a label by their dashes: "-o, --output FILE" gives short name "-o", name
// "--output" and value "FILE". "--output=FILE" yields the same name and value. Only the first word
// that fits neither name is kept as the value.
Option parse_option_label(std::string_view label) {
  Option o;
  std::istringstream words{std::string(label)};
  for (std::string word; words >> word;) {
    if (!word.empty() && word.back() == ',') word.pop_back();
    if (word.starts_with("--")) {
      std::size_t eq = word.find('=');
      o.name = word.substr(0, eq);
      if (eq != std::string::npos) o.value = word.substr(eq + 1);
    } else if (word.size() > 1 && word[0] == '-' && o.name.empty()) {
      o.short_name = word;
    } else if (o.value.empty()) {
      o.value = word;
    }
  }
  return o;
}

// Option lines may be indented differently ("  -o, --output FILE" beside
// "      --fs HZ"); a line indented to the text of the option above continues
// that text, any other line beginning with a dash is the next option.
void parse_options(const Lines& lines, std::vector<Option>& options) {
  std::size_t text_column = std::string_view::npos;
  for (std::string_view line : lines) {
    std::size_t start = indentation(line);
    // A dash alone does not start an option: at or beyond the text column it belongs to the text,
    // such as a wrapped "-1". After an option without text the column is npos, so there any line
    // with a dash starts a new one.
    bool continues = !options.empty() && (start >= text_column || !line.substr(start).starts_with("-"));
    if (continues) {
      append_text(options.back().text, trimmed(line));
      continue;
    }
    auto [label, text] = split_term(line);
    Option o = parse_option_label(label);
    o.text = text;
    options.push_back(std::move(o));
    // The search begins behind the label so that a text which also occurs inside the label is not
    // found there. For "  -o, --output FILE  the file" the column is 21.
    text_column = text.empty() ? std::string_view::npos : line.find(text, start + label.size());
  }
}

void parse_paragraph(const Lines& lines, Page& page) {
  std::string_view first = lines.front();
  if (first.starts_with("usage:")) {
    page.usages.push_back(trimmed(first.substr(6)));
    for (std::size_t i = 1; i < lines.size(); ++i) {
      std::string line = trimmed(lines[i]);
      // A usage line too long for one row wraps without repeating "vela", and is joined to the
      // usage before it. The first line has already been pushed, so back() exists.
      if (line.starts_with("vela")) page.usages.push_back(line);
      else append_text(page.usages.back(), line);
    }
    return;
  }
  bool headed = lines.size() > 1 && indentation(first) == 0 && first.ends_with(':');
  // One unindented line below is enough to make the paragraph prose, even if its first line ends
  // in a colon.
  for (std::size_t i = 1; headed && i < lines.size(); ++i) headed = indentation(lines[i]) > 0;
  if (headed) {
    Lines body(lines.begin() + 1, lines.end());
    std::string heading = trimmed(first.substr(0, first.size() - 1));
    if (heading == "options") {
      parse_options(body, page.options);
    } else {
      page.blocks.push_back({heading, {}, parse_entries(body)});
    }
    return;
  }
  // Without a heading, a gap of two blanks in the first line alone decides between entries and
  // prose.
  if (!split_term(first).second.empty()) {
    page.blocks.push_back({{}, {}, parse_entries(lines)});
    return;
  }
  Block prose;
  for (std::string_view line : lines) append_text(prose.text, trimmed(line));
  page.blocks.push_back(std::move(prose));
}

std::string help_text(std::vector<std::string> args) {
  std::ostringstream out, err;
  std::istringstream in;
  // The exit status and the error stream are dropped, so a call that fails before printing to out
  // yields an empty string. The empty input stream gives end of file to a command that reads it.
  run_vela(args, out, err, in);
  return out.str();
}

}  // namespace

// Names are compared with their dashes, as "--output" or "-o". The pointer leads into the options
// vector and is valid only until that changes.
const Option* Page::option(std::string_view name) const {
  for (const Option& o : options)
    if (o.name == name || (!o.short_name.empty() && o.short_name == name)) return &o;
  return nullptr;
}

const Page* Command::action_page(std::string_view action) const {
  for (const auto& [name, page] : action_pages)
    if (name == action) return &page;
  return nullptr;
}

const Command* Tool::command(std::string_view name) const {
  for (const Command& c : commands)
    if (c.name == name) return &c;
  return nullptr;
}

Page parse_page(std::string_view text) {
  Page page;
  Lines paragraph;
  auto flush = [&] {
    if (!paragraph.empty()) parse_paragraph(paragraph, page);
    paragraph.clear();
  };
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (blank(line)) flush();
    else paragraph.push_back(line);
  }
  // The last paragraph need not be followed by a blank line, so it is handed over here.
  flush();
  return page;
}

std::vector<Command> listed_commands(const Page& top) {
  std::vector<Command> commands;
  for (const Block& b : top.blocks) {
    if (b.heading != "commands") continue;
    for (const Entry& e : b.entries) {
      std::size_t space = e.term.find(' ');
      Command c;
      c.name = e.term.substr(0, space);
      if (space != std::string::npos) c.arguments = trimmed(e.term.substr(space));
      c.summary = e.text;
      commands.push_back(std::move(c));
    }
  }
  return commands;
}

Tool read_tool() {
  Tool tool;
  tool.page = parse_page(help_text({"--help"}));
  tool.commands = listed_commands(tool.page);
  for (Command& c : tool.commands) {
    std::string text = help_text({c.name, "--help"});
    c.page = parse_page(text);
    for (const std::string& action : actions(c.page)) {
      std::string own = help_text({c.name, action, "--help"});
      // An action gets a page only if its help differs from the command's; empty output means it
      // printed none.
      if (!own.empty() && own != text) c.action_pages.emplace_back(action, parse_page(own));
    }
  }
  return tool;
}

std::vector<std::string> usage_words(const std::string& usage) {
  std::istringstream in(usage);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  // "vela COMMAND" are not the command's own words.
  words.erase(words.begin(), words.begin() + std::min<std::size_t>(2, words.size()));
  return words;
}

std::string usage_action(const std::string& usage) {
  std::vector<std::string> words = usage_words(usage);
  if (words.empty()) return {};
  const std::string& w = words[0];
  // "export" passes, while "FILE", "[--all]" and "sealed|vented" do not, being operands, options
  // or alternatives. w[0] exists because stream extraction never yields an empty word.
  bool plain = w[0] != '-' && std::all_of(w.begin(), w.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
  return plain ? w : std::string();
}

std::vector<std::string> actions(const Page& page) {
  std::vector<std::string> found;
  for (const std::string& usage : page.usages) {
    std::string a = usage_action(usage);
    if (!a.empty() && std::find(found.begin(), found.end(), a) == found.end()) found.push_back(a);
  }
  return found;
}

}  // namespace vela::cli::help
