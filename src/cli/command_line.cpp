#include "cli/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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

const OptionSpec help_spec{"help", "", "show this help"};

const OptionSpec* find_spec(std::span<const OptionSpec> specs, std::string_view name) {
  if (name == help_spec.name) return &help_spec;
  for (const OptionSpec& s : specs)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace

ParsedOptions parse_options(std::span<const std::string> args, std::span<const OptionSpec> specs) {
  ParsedOptions parsed;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_ended || arg.size() < 2 || arg[0] != '-') {
      parsed.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    if (arg[1] != '-') usage_failure("unknown option " + arg + " (options are written --name)");
    std::string_view body = std::string_view(arg).substr(2);
    std::size_t eq = body.find('=');
    std::string name(body.substr(0, eq));
    const OptionSpec* spec = find_spec(specs, name);
    if (!spec) usage_failure("unknown option --" + name);
    if (parsed.has(name)) usage_failure("--" + name + " is given twice");
    std::string value;
    if (spec->value_name.empty()) {
      if (eq != std::string_view::npos) usage_failure("--" + name + " takes no value");
    } else if (eq != std::string_view::npos) {
      value = std::string(body.substr(eq + 1));
    } else {
      if (i + 1 >= args.size()) usage_failure("--" + name + " needs a value (" + std::string(spec->value_name) + ")");
      value = args[++i];
    }
    parsed.values.emplace(std::move(name), std::move(value));
  }
  return parsed;
}

std::string option_help(std::span<const OptionSpec> specs) {
  auto label = [](const OptionSpec& s) {
    std::string l = "  --" + std::string(s.name);
    if (!s.value_name.empty()) l += " " + std::string(s.value_name);
    return l;
  };
  std::size_t width = label(help_spec).size();
  for (const OptionSpec& s : specs) width = std::max(width, label(s).size());
  std::string text;
  auto add = [&](const OptionSpec& s) {
    std::string l = label(s);
    text += l + std::string(width - l.size() + 2, ' ') + std::string(s.help) + "\n";
  };
  for (const OptionSpec& s : specs) add(s);
  add(help_spec);
  return text;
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
