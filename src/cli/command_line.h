#pragma once
// The command line of the vela tool: subcommand words, then long options
// ("--name value", "--name=value" or a bare "--flag") and operands. Every
// failure is a Failure naming what was wrong, so that the tool prints one
// line and ends with the status it carries.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vela::cli {

// Exit statuses.
inline constexpr int status_ok = 0;
inline constexpr int status_file_error = 1;
inline constexpr int status_usage_error = 2;

// What ends a command early: the one-line message (without the "vela: "
// prefix) and the exit status.
struct Failure {
  int status;
  std::string message;
};
[[noreturn]] void usage_failure(std::string message);
[[noreturn]] void file_failure(std::string message);

struct OptionSpec {
  std::string_view name;       // without the leading dashes
  std::string_view value_name; // empty for a flag
  std::string_view help;
};

struct ParsedOptions {
  std::map<std::string, std::string, std::less<>> values;  // flags hold ""
  std::vector<std::string> operands;

  bool has(std::string_view name) const { return values.find(name) != values.end(); }
  std::optional<std::string> get(std::string_view name) const;
  // The value of a required option; a usage failure names it when missing.
  const std::string& require(std::string_view name) const;
};

// Parses arguments against the specs: an unknown option, a missing value,
// an option given twice or a value for a flag is a usage failure. "--"
// ends the options; "-" alone is an operand. "--help" is always known.
ParsedOptions parse_options(std::span<const std::string> args, std::span<const OptionSpec> specs);

// The lines of an option list for a help text, aligned.
std::string option_help(std::span<const OptionSpec> specs);

// A number given to an option: the whole text must be a finite decimal
// number ("12abc" is refused), else a usage failure naming the option.
double option_number(std::string_view option, std::string_view text);

}  // namespace vela::cli
