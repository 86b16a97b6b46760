#include "cli/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>

namespace vela::cli {

void usage_failure(std::string message) { throw Failure{status_usage_error, std::move(message)}; }
void file_failure(std::string message) { throw Failure{status_file_error, std::move(message)}; }

std::optional<std::string> ParsedOptions::get(std::string_view name) const {
  auto it = values.find(name);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

const std::string& ParsedOptions::require(std::string_view name) const {
  auto it = values.find(name);
  if (it == values.end()) usage_failure("--" + std::string(name) + " is required");
  return it->second;
}

namespace {

const OptionSpec help_spec{"help", "", "show this help", 'h'};

const OptionSpec* find_spec(std::span<const OptionSpec> specs, std::string_view name) {
  if (name == help_spec.name) return &help_spec;
  for (const OptionSpec& s : specs)
    if (s.name == name) return &s;
  return nullptr;
}

const OptionSpec* find_letter(std::span<const OptionSpec> specs, char letter) {
  if (letter == help_spec.letter) return &help_spec;
  for (const OptionSpec& s : specs)
    if (s.letter != 0 && s.letter == letter) return &s;
  return nullptr;
}

// One option word at args[i]: its option and value, taking the next word as
// the value where the option needs one and the word holds none.
class OptionWords {
 public:
  OptionWords(std::span<const std::string> args, std::span<const OptionSpec> specs) : args_(args), specs_(specs) {}

  void read(std::size_t& i, ParsedOptions& parsed) const {
    const std::string& arg = args_[i];
    const OptionSpec* spec = nullptr;
    std::optional<std::string> attached;  // a value written in the same word
    if (arg[1] == '-') {
      std::string_view body = std::string_view(arg).substr(2);
      std::size_t eq = body.find('=');
      spec = find_spec(specs_, body.substr(0, eq));
      if (!spec) usage_failure("unknown option --" + std::string(body.substr(0, eq)));
      if (eq != std::string_view::npos) attached = std::string(body.substr(eq + 1));
      if (attached && spec->value_name.empty()) usage_failure("--" + std::string(spec->name) + " takes no value");
    } else {
      spec = find_letter(specs_, arg[1]);
      if (!spec || (arg.size() > 2 && spec->value_name.empty())) usage_failure("unknown option " + arg);
      if (arg.size() > 2) attached = arg.substr(2);
    }
    const std::string name(spec->name);
    if (parsed.has(name)) usage_failure("--" + name + " is given twice");
    std::string value;
    if (!spec->value_name.empty()) {
      if (attached) {
        value = std::move(*attached);
      } else {
        if (i + 1 >= args_.size())
          usage_failure("--" + name + " needs a value (" + std::string(spec->value_name) + ")");
        value = args_[++i];
      }
    }
    parsed.values.emplace(name, std::move(value));
  }

 private:
  std::span<const std::string> args_;
  std::span<const OptionSpec> specs_;
};

ParsedOptions parse_words(std::span<const std::string> args, std::span<const OptionSpec> specs) {
  ParsedOptions parsed;
  const OptionWords options(args, specs);
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_ended || arg.size() < 2 || arg[0] != '-') {
      parsed.operands.push_back(arg);
    } else if (arg == "--") {
      options_ended = true;
    } else {
      options.read(i, parsed);
    }
  }
  return parsed;
}

std::string option_label(const OptionSpec& s) {
  std::string l = s.letter ? std::string("  -") + s.letter + ", --" : std::string("      --");
  l += s.name;
  if (!s.value_name.empty()) l += " " + std::string(s.value_name);
  return l;
}

}  // namespace

ParsedOptions parse_options(std::span<const std::string> args, std::span<const OptionSpec> specs) {
  return parse_words(args, specs);
}

void check_operands(std::span<const std::string> operands, const Operands& rule) {
  const std::string command(rule.command);
  if (operands.size() < rule.least) usage_failure(command + ": " + std::string(rule.missing));
  if (operands.size() > rule.most) usage_failure(command + ": unexpected operand " + operands[rule.most]);
}

ParsedOptions parse_options(std::span<const std::string> args, std::span<const OptionSpec> specs,
                            const Operands& operands) {
  ParsedOptions parsed = parse_words(args, specs);
  if (!parsed.has(help_spec.name)) check_operands(parsed.operands, operands);
  return parsed;
}

std::optional<ParsedOptions> parse_command(std::span<const std::string> args, std::span<const OptionSpec> specs,
                                           const Operands& operands, std::ostream& out, std::string_view help_text) {
  ParsedOptions parsed = parse_options(args, specs, operands);
  if (!parsed.has(help_spec.name)) return parsed;
  out << help_page(help_text, specs);
  return std::nullopt;
}

std::string option_help(std::span<const OptionSpec> specs) {
  std::size_t width = option_label(help_spec).size();
  for (const OptionSpec& s : specs) width = std::max(width, option_label(s).size());
  std::string text;
  auto add = [&](const OptionSpec& s) {
    std::string l = option_label(s);
    text += l + std::string(width - l.size() + 2, ' ') + std::string(s.help) + "\n";
  };
  for (const OptionSpec& s : specs) add(s);
  add(help_spec);
  return text;
}

std::string help_page(std::string_view text, std::span<const OptionSpec> specs) {
  return std::string(text) + "options:\n" + option_help(specs);
}

double option_number(std::string_view option, std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
    usage_failure("--" + std::string(option) + " " + std::string(text) + ": not a number");
  return value;
}

}  // namespace vela::cli
