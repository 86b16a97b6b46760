#include "cli/completion.h"

#include <algorithm>

namespace vela::cli {

namespace {

using help::Command;
using help::Option;
using help::Page;

// What a placeholder of a usage line or an option asks for: one of the
// words of "a|b|c", a file (FILE, OUT.png), a folder (DIR), or nothing
// that can be offered (a number).
struct Placeholder {
  std::vector<std::string> choices;
  bool files = false;
  bool dirs = false;
};

Placeholder placeholder(std::string_view text) {
  Placeholder p;
  if (text.ends_with("...")) text.remove_suffix(3);
  if (text.find('|') != std::string_view::npos) {
    for (std::size_t start = 0;;) {
      std::size_t bar = text.find('|', start);
      p.choices.emplace_back(text.substr(start, bar - start));
      if (bar == std::string_view::npos) break;
      start = bar + 1;
    }
  } else if (text.find("DIR") != std::string_view::npos) {
    p.dirs = true;
  } else if (text.find("FILE") != std::string_view::npos || text.find('.') != std::string_view::npos) {
    p.files = true;
  }
  return p;
}

std::string strip_brackets(std::string w) {
  while (!w.empty() && (w.front() == '[' || w.front() == '(')) w.erase(w.begin());
  while (!w.empty() && (w.back() == ']' || w.back() == ')')) w.pop_back();
  return w;
}

// A usage line: the action word it begins with (empty for none) and the
// placeholders of its operands, options and their values left out.
struct Usage {
  std::string action;
  std::vector<std::string> operands;
};

Usage parse_usage(const Page& page, const std::string& line) {
  Usage u;
  std::vector<std::string> words = help::usage_words(line);
  u.action = help::usage_action(line);
  std::size_t i = u.action.empty() ? 0 : 1;
  for (; i < words.size(); ++i) {
    std::string w = strip_brackets(words[i]);
    if (w.empty() || w == "OPTIONS") continue;
    if (w.starts_with("-")) {
      const Option* o = page.option(w.substr(0, w.find('=')));
      if (o && !o->value.empty() && w.find('=') == std::string::npos) ++i;
      continue;
    }
    u.operands.push_back(w);
  }
  return u;
}

class Answer {
 public:
  explicit Answer(std::string_view prefix) : prefix_(prefix) {}
  void add(std::string_view word, std::string_view description = {}) {
    if (!word.starts_with(prefix_)) return;
    text_.append(word);
    if (!description.empty()) text_.append("\t").append(description);
    text_ += '\n';
  }
  void add(const Placeholder& p) {
    for (const std::string& c : p.choices) add(c);
    if (p.files) text_ += ":files\n";
    if (p.dirs) text_ += ":dirs\n";
  }
  bool empty() const { return text_.empty(); }
  std::string text() const { return text_; }

 private:
  std::string prefix_;
  std::string text_;
};

// The options of a page but those already given (an option is given once).
void add_options(Answer& a, const Page& page, std::span<const std::string> given) {
  auto is_given = [&](const std::string& name) {
    return !name.empty() && std::any_of(given.begin(), given.end(), [&](const std::string& w) {
             return w == name || (name.starts_with("--") && w.starts_with(name + "="));
           });
  };
  for (const Option& o : page.options) {
    if (is_given(o.name) || is_given(o.short_name)) continue;
    a.add(o.name, o.text);
    if (!o.short_name.empty()) a.add(o.short_name, o.text);
  }
}

std::string entry_text(const Page& page, std::string_view term) {
  for (const help::Block& b : page.blocks)
    for (const help::Entry& e : b.entries)
      if (e.term == term) return e.text;
  return {};
}

// The words before the cursor: options, their values, operands.
struct Scan {
  bool options_ended = false;
  const Option* awaiting = nullptr;  // the option whose value comes next
  std::vector<std::string> operands;
};

Scan scan_words(const Page& page, std::span<const std::string> words) {
  Scan s;
  for (const std::string& w : words) {
    if (s.awaiting) {
      s.awaiting = nullptr;
    } else if (!s.options_ended && w == "--") {
      s.options_ended = true;
    } else if (!s.options_ended && w.size() > 1 && w[0] == '-') {
      const Option* o = page.option(w);
      if (o && !o->value.empty()) s.awaiting = o;
    } else {
      s.operands.push_back(w);
    }
  }
  return s;
}

std::string command_words(const Command& c, std::span<const std::string> words) {
  const std::string& current = words.back();
  std::span<const std::string> before = words.first(words.size() - 1);
  // An action with a page of its own (its own options) is read by that page.
  Scan scan = scan_words(c.page, before);
  const Page* action_page = scan.operands.empty() ? nullptr : c.action_page(scan.operands[0]);
  if (action_page) scan = scan_words(*action_page, before);
  const Page& page = action_page ? *action_page : c.page;
  const auto& [options_ended, awaiting, operands] = scan;
  if (awaiting) {
    Answer a(current);
    a.add(placeholder(awaiting->value));
    return a.text();
  }
  if (!options_ended && current.starts_with("--") && current.find('=') != std::string::npos) {
    std::size_t eq = current.find('=');
    const Option* o = page.option(current.substr(0, eq));
    Answer a(current.substr(eq + 1));
    if (o) a.add(placeholder(o->value));
    return a.text();
  }
  Answer a(current);
  if (!options_ended && current.starts_with("-")) {
    add_options(a, page, before);
    return a.text();
  }

  std::vector<Usage> usages;
  for (const std::string& line : page.usages) usages.push_back(parse_usage(page, line));
  bool has_actions = std::any_of(usages.begin(), usages.end(), [](const Usage& u) { return !u.action.empty(); });
  if (has_actions && operands.empty()) {
    for (const Usage& u : usages)
      if (!u.action.empty()) a.add(u.action, entry_text(page, u.action));
  } else {
    std::size_t index = operands.size() - (has_actions ? 1 : 0);
    for (const Usage& u : usages) {
      if (has_actions && u.action != operands[0]) continue;
      if (index < u.operands.size()) a.add(placeholder(u.operands[index]));
      else if (!u.operands.empty() && u.operands.back().ends_with("...")) a.add(placeholder(u.operands.back()));
      break;
    }
  }
  if (a.empty() && !options_ended) add_options(a, page, before);
  return a.text();
}

}  // namespace

std::string completions(const help::Tool& tool, std::span<const std::string> words) {
  static const std::string nothing;
  if (words.empty()) words = std::span<const std::string>(&nothing, 1);
  if (words.size() == 1) {
    Answer a(words[0]);
    if (!words[0].starts_with("-"))
      for (const Command& c : tool.commands) a.add(c.name, c.summary);
    add_options(a, tool.page, {});
    return a.text();
  }
  const Command* c = tool.command(words[0]);
  return c ? command_words(*c, words.subspan(1)) : std::string();
}

}  // namespace vela::cli
