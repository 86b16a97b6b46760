#include "cli/manual_page.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace vela::cli {

namespace {

using help::Page;

constexpr std::string_view exit_status_lead = "Exit status:";

// Text in roff: backslashes and dashes as themselves (a plain "-" may be set
// as a hyphen, which breaks a copied option).
std::string escaped(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
  }
  return out;
}

// A text line: one that would begin with a control character is guarded.
std::string text_line(std::string_view s) {
  std::string line = escaped(s);
  if (!line.empty() && (line[0] == '.' || line[0] == '\'')) line.insert(0, "\\&");
  return line + "\n";
}

std::string bold(std::string_view s) { return "\\fB" + escaped(s) + "\\fR"; }
std::string italic(std::string_view s) { return "\\fI" + escaped(s) + "\\fR"; }

bool literal(std::string_view s) {
  for (char c : s)
    if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' ||
          c == '_'))
      return false;
  return !s.empty();
}

// One word of a usage line: options and literal words in bold,
// placeholders (FILE, OUT.png) in italics, brackets and "..." plain.
std::string marked_word(std::string_view w) {
  std::size_t lead = 0;
  while (lead < w.size() && (w[lead] == '[' || w[lead] == '(')) ++lead;
  std::size_t end = w.size();
  while (end > lead && (w[end - 1] == ']' || w[end - 1] == ')' || w[end - 1] == '.' || w[end - 1] == ',')) --end;
  std::string_view core = w.substr(lead, end - lead);
  std::string marked;
  if (core.starts_with("-")) {
    std::size_t eq = core.find('=');
    marked = eq == std::string_view::npos ? bold(core) : bold(core.substr(0, eq + 1)) + italic(core.substr(eq + 1));
  } else if (core.find('|') != std::string_view::npos) {
    for (std::size_t start = 0;;) {
      std::size_t bar = core.find('|', start);
      marked += marked_word(core.substr(start, bar - start));
      if (bar == std::string_view::npos) break;
      marked += '|';
      start = bar + 1;
    }
  } else if (literal(core)) {
    marked = bold(core);
  } else if (!core.empty() && std::isupper(static_cast<unsigned char>(core[0]))) {
    marked = italic(core);
  } else {
    marked = escaped(core);
  }
  return escaped(w.substr(0, lead)) + marked + escaped(w.substr(end));
}

std::string marked_words(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string out;
  for (std::string w; in >> w;) out += (out.empty() ? "" : " ") + marked_word(w);
  return out;
}

// A sentence of the help ("the response table of a design") as the start
// of a paragraph.
std::string capitalized(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

std::string synopsis(const Page& page) {
  std::string out = ".nf\n";
  for (const std::string& u : page.usages) out += marked_words(u) + "\n";
  return out + ".fi\n";
}

std::string blocks(const Page& page) {
  std::string out;
  for (const help::Block& b : page.blocks) {
    if (b.heading == "commands" || b.text.starts_with(exit_status_lead)) continue;
    if (b.entries.empty()) {
      out += ".PP\n" + text_line(b.text);
      continue;
    }
    if (!b.heading.empty()) out += ".PP\n" + text_line(capitalized(b.heading) + ":");
    for (const help::Entry& e : b.entries) out += ".TP\n" + marked_words(e.term) + "\n" + text_line(e.text);
  }
  return out;
}

std::string options(const Page& page) {
  std::string out;
  for (const help::Option& o : page.options) {
    out += ".TP\n";
    if (!o.short_name.empty()) out += bold(o.short_name) + ", ";
    out += bold(o.name);
    if (!o.value.empty()) out += " " + marked_word(o.value);
    out += "\n" + text_line(o.text);
  }
  return out;
}

// The options of a command, or of each of its actions where an action has
// options of its own: as paragraphs of vela(1), or as the OPTIONS section of
// the command's own page.
std::string command_options(const help::Command& c, bool own_page) {
  std::vector<std::pair<std::string, const Page*>> lists;
  if (c.action_pages.empty()) {
    lists.emplace_back("", &c.page);
  } else {
    for (const std::string& action : help::actions(c.page)) {
      const Page* own = c.action_page(action);
      lists.emplace_back("vela " + c.name + " " + action, own ? own : &c.page);
    }
  }
  std::string out;
  for (const auto& [title, page] : lists) {
    if (page->options.empty()) continue;
    if (own_page) out += title.empty() ? "" : ".SS \"" + marked_words(title) + "\"\n";
    else out += ".PP\n" + (title.empty() ? std::string("Options:") : "Options of " + marked_words(title) + ":") + "\n";
    out += options(*page);
  }
  if (own_page && !out.empty()) out.insert(0, ".SH OPTIONS\n");
  return out;
}

std::string exit_status(const Page& top) {
  for (const help::Block& b : top.blocks)
    if (b.text.starts_with(exit_status_lead)) {
      std::string text = b.text.substr(exit_status_lead.size());
      return ".SH \"EXIT STATUS\"\n" + text_line(capitalized(text.substr(text.find_first_not_of(' '))));
    }
  return {};
}

// "The companion of the workbench." as the description of the NAME line.
std::string name_line(std::string_view name, std::string text) {
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return ".SH NAME\n" + escaped(name) + " \\- " + escaped(text) + "\n";
}

std::string first_prose(const Page& page) {
  for (const help::Block& b : page.blocks)
    if (b.entries.empty()) return b.text;
  return {};
}

std::string header(std::string_view name, std::string_view version) {
  std::string title;
  for (char c : name) title += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ".\\\" Made by the build from the help texts of vela.\n.TH " + escaped(title) + " 1 \"\" \"vela " +
         escaped(version) + "\" \"User Commands\"\n";
}

}  // namespace

std::string manual_page(const help::Tool& tool, std::string_view command, std::string_view extra,
                        std::string_view version) {
  std::string out;
  if (command.empty()) {
    out += header("vela", version) + name_line("vela", first_prose(tool.page));
    out += ".SH SYNOPSIS\n" + synopsis(tool.page);
    out += ".SH DESCRIPTION\n" + blocks(tool.page);
    if (!tool.page.options.empty()) out += ".SH OPTIONS\n" + options(tool.page);
    out += ".SH COMMANDS\n";
    for (const help::Command& c : tool.commands) {
      out += ".SS \"" + marked_words("vela " + c.name + " " + c.arguments) + "\"\n";
      out += text_line(capitalized(c.summary) + ".");
      out += ".PP\n" + synopsis(c.page) + blocks(c.page);
      out += command_options(c, false);
    }
  } else {
    const help::Command* c = tool.command(command);
    if (!c) throw std::invalid_argument("no command " + std::string(command));
    std::string name = "vela-" + c->name;
    out += header(name, version) + name_line(name, c->summary);
    out += ".SH SYNOPSIS\n" + synopsis(c->page);
    out += ".SH DESCRIPTION\n" + blocks(c->page);
    out += command_options(*c, true);
  }
  out += exit_status(tool.page);
  out += extra;
  if (!out.empty() && out.back() != '\n') out += '\n';
  return out;
}

}  // namespace vela::cli
