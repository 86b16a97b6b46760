#include "cli/vela.h"

#include "cli/messages.h"

#include <iostream>

#include "build_version.h"
#include "cli/command_line.h"
#include "cli/completion.h"
#include "cli/context.h"

namespace vela::cli {

namespace {

const char* const help_text =
    "usage: vela COMMAND [ARGUMENTS]\n"
    "\n"
    "The companion of the VELA loudspeaker design workbench.\n"
    "\n"
    "commands:\n"
    "  response sealed|vented  the response table of a design (and its power)\n"
    "  curves TYPE             SPL, excursion, port air speed, impedance, group\n"
    "                          delay and maximum output of four box types\n"
    "  graph FILE              a saved graph as a PNG file, or on this terminal\n"
    "  drivers ACTION          list, export, import or init a driver data disk\n"
    "  start                   start the suite in your own program directory\n"
    "\n"
    "vela COMMAND --help (or -h) lists the options of a command. Options and\n"
    "operands come in any order; -- ends the options. Where a command writes\n"
    "a file or standard output, -o FILE (--output FILE) names the file and -\n"
    "standard output. A failure is one line on standard error.\n"
    "\n"
    "options:\n"
    "  -h, --help  show this help\n"
    "  --version   show the version of the suite\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written or a line was\n"
    "refused, 2 the command line was wrong or a value out of its range.\n";

const char* const licence_text =
    "Copyright (C) 2026 the VELA developers.\n"
    "Licence GPL-2.0-or-later: GNU GPL version 2 or later <https://www.gnu.org/licenses/>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

struct Command {
  std::string_view name;
  int (*run)(const Context&);
};

constexpr Command commands[] = {
    {"response", run_response}, {"curves", run_curves}, {"graph", run_graph}, {"drivers", run_drivers}, {"start", run_start}};

}  // namespace

void Context::report(const std::string& message) const { err << "vela: " << shown(message) << "\n"; }

int run_vela(std::span<const std::string> args, std::ostream& out, std::ostream& err, std::istream& in,
             bool err_is_terminal) {
  if (!args.empty() && args[0] == "--") args = args.subspan(1);
  Context c{args.empty() ? args : args.subspan(1), out, err, in, err_is_terminal};
  if (args.empty()) {
    c.report("name a command (vela --help lists them)");
    return status_usage_error;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    out << help_text;
    return status_ok;
  }
  if (args[0] == "--version") {
    out << "vela " << suite_version << "\n" << licence_text;
    return status_ok;
  }
  // The shells' completion scripts ask here (not listed in the help).
  if (args[0] == "--complete") {
    out << completions(help::read_tool(), args.subspan(1));
    return status_ok;
  }
  for (const Command& command : commands) {
    if (args[0] != command.name) continue;
    try {
      int status = command.run(c);
      out.flush();
      if (!out) {
        c.report("standard output: write failed");
        return status_file_error;
      }
      return status;
    } catch (const Failure& f) {
      out.flush();
      c.report(f.message);
      return f.status;
    } catch (const Error& e) {
      // A failure of the file layer no command words itself.
      out.flush();
      c.report(error_text("", e));
      return status_file_error;
    } catch (const std::exception& e) {
      // Memory or threads the system would not give.
      out.flush();
      c.report(e.what());
      return status_file_error;
    }
  }
  c.report("unknown command " + args[0] + " (vela --help lists the commands)");
  return status_usage_error;
}

}  // namespace vela::cli
