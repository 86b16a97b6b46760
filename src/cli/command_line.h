#pragma once
// The command line of the vela tool: subcommand words, then options and
// operands in any order. An option is written "--name value",
// "--name=value", a bare "--flag", or by its letter where it has one
// ("-o FILE", "-oFILE", "-h"); "--" ends the options, and "-" alone is an
// operand (standard input or output). "-h" and "--help" are known to every
// command. Every failure is a Failure naming what was wrong, so that the
// tool prints one line and ends with the status it carries.
#include <cstddef>
#include <iosfwd>
#include <limits>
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
  std::string_view name;        // without the leading dashes
  std::string_view value_name;  // empty for a flag
  std::string_view help;
  char letter = 0;  // the one-letter form, if any
};

// The option of every command that writes a file or standard output.
inline constexpr OptionSpec output_option{"output", "FILE", "write to FILE (- for standard output)", 'o'};

// The operands a command takes beside its options.
inline constexpr std::size_t any_number = std::numeric_limits<std::size_t>::max();
struct Operands {
  std::string_view command;  // names the command in a message: "graph", "drivers list"
  std::size_t least = 0;
  std::size_t most = 0;
  std::string_view missing = {};  // what a command line without enough of them is told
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
// an option given twice or a value for a flag is a usage failure. Unless
// help is asked for, the operands are counted: too few is "COMMAND:
// MISSING", one too many "COMMAND: unexpected operand WORD". Without
// `operands` any number is taken.
ParsedOptions parse_options(std::span<const std::string> args, std::span<const OptionSpec> specs);
ParsedOptions parse_options(std::span<const std::string> args, std::span<const OptionSpec> specs,
                            const Operands& operands);

// The operand rule alone, for a command that takes its first operand as a
// word of its own (the action of vela drivers).
void check_operands(std::span<const std::string> operands, const Operands& rule);

// A command's options parsed; where help is asked for, the help page of
// `help_text` and the specs is written to `out` instead and nothing is
// returned (the command is done).
std::optional<ParsedOptions> parse_command(std::span<const std::string> args, std::span<const OptionSpec> specs,
                                           const Operands& operands, std::ostream& out, std::string_view help_text);

// The lines of an option list for a help text, aligned, help included.
std::string option_help(std::span<const OptionSpec> specs);
// A command's help: its text, then "options:" and the option list.
std::string help_page(std::string_view text, std::span<const OptionSpec> specs);

// A number given to an option: the whole text must be a finite decimal
// number ("12abc" is refused), else a usage failure naming the option.
double option_number(std::string_view option, std::string_view text);

}  // namespace vela::cli
